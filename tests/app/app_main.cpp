// One QApplication for every test of the application shell, headless, with
// the settings of a private configuration directory and an in-memory secret
// store.
#include "app/Application.h"
#include "app/ReviewDialog.h"
#include "app/Messages.h"
#include "app/MorvekConfig.h"
#include "app/UserState.h"
#include "tests/app/MemorySecretStore.h"
#include "editors/MorvekEditors.h"
#include "framework/widgets/LKTranslations.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace {


// Each test starts with no remembered layout, filters or choices, and no
// journal of unsent work: what one test leaves must not steer the next.
class TFreshUserState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    UserState().clear();
    std::error_code ec;
    std::filesystem::remove_all(XDG->GetDataDirectory(), ec);
  }
};

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  namespace fs = std::filesystem;
  const fs::path home =
      fs::temp_directory_path() / ("morvek-app-tests-" + std::to_string(getpid()));
  fs::create_directories(home);
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  static TMemorySecretStore store;
  InitSettings(&store);
  // A headless screen of a usual desktop (1920x1080) rather than the
  // offscreen default of 800x600, which the window would be fitted to.
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
    const fs::path screens = home / "screens.json";
    std::ofstream(screens) << R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1920,
                                  "height": 1080, "logicalDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + screens.c_str());
  }
  // The tests read the English texts, whatever the desktop speaks.
  LKChooseLanguage("en");
  int status = 0;
  {
    TMorvekApplication app(argc, argv);
    // As the program does: refused values reach the (recorded) message box,
    // and the session's requests to edit find the object editors.
    InstallControlErrorReporter();
    RegisterMorvekEditors();
    // Uploads go ahead when the review allows them, unless a test reviews
    // for itself.
    TReviewDialog::SetRunner([](TReviewDialog& review) {
      return review.UploadButton()->isEnabled() ? TReviewDialog::UploadChosen
                                                : TReviewDialog::Cancelled;
    });
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TFreshUserState);
    status = RUN_ALL_TESTS();
  }
  FinalizeSettings();
  fs::remove_all(home);
  return status;
}
