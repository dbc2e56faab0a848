// One QApplication for every test of the views and editors, which are
// registered as the program registers them; headless unless told otherwise.
#include "editors/MorvekEditors.h"
#include "framework/widgets/LKTranslations.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // QApplication takes the locale from the environment; floats in cells use
  // the process's decimal separator, which the tests expect to be '.'.
  std::setlocale(LC_NUMERIC, "C");
  // The tests read the English texts, whatever the desktop speaks.
  LKChooseLanguage("en");
  LKInstallTranslations();
  RegisterMorvekEditors();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
