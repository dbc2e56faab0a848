#include "framework/widgets/LKTranslations.h"

#include <QCoreApplication>
#include <QTranslator>

static void InitTranslationResources() {
  Q_INIT_RESOURCE(translations);
}

void LKInstallTranslations() {
  static QTranslator* english = nullptr;
  if (english || !QCoreApplication::instance()) return;
  InitTranslationResources();
  english = new QTranslator(QCoreApplication::instance());
  // Built in; a load that fails would only leave the plurals as the source
  // writes them.
  if (english->load(":/i18n/morvek_en.qm")) QCoreApplication::installTranslator(english);
}
