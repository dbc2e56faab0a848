// Start-up and exit: the language and the command line first (--help and --version need no
// display and touch no file), the settings before any window, the
// application and its main window (which then opens a transaction file
// named on the command line), and the settings saved (with their backup)
// once the window has closed. The secret store answers on the GUI thread
// and is shut down as soon as the window has closed: nothing it still waits
// for may keep the program alive.
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "app/UnsentWorkKeeper.h"
#include "app/MorvekConfig.h"
#include "app/Messages.h"
#include "app/SecretStore.h"
#include "app/SecretStoreDelivery.h"
#include "editors/MorvekEditors.h"
#include "framework/widgets/LKTranslations.h"

#include <QFile>
#include <QFileInfo>
#include <QSessionManager>

#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char** argv) {
  // The desktop's language already for --help and the command line's errors.
  LKChooseLanguage({});
  const TCommandLine commandLine = ParseCommandLine(argc, argv);
  if (!commandLine.Start) {
    std::fputs(commandLine.Output.c_str(), stdout);
    std::fputs(commandLine.ErrorOutput.c_str(), stderr);
    return commandLine.ExitCode;
  }
  TSecretStore secrets;
  try {
    InitSettings(&secrets);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  // The language chosen in the settings wins over the desktop's.
  if (!Config->Language().empty()) LKChooseLanguage(Config->Language());
  int status = 0;
  {
    TMorvekApplication app(argc, argv);
    InstallControlErrorReporter();
    RegisterMorvekEditors();
    auto form = std::make_unique<TMainForm>();
    secrets.SetDelivery(GuiThreadDelivery(app));
    // Ended from outside (SIGTERM, the desktop session ending): no question,
    // the journal keeps the unsent work.
    app.OnTerminationSignal([&] { form->CloseKeepingUnsentWork(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest,
                     [&](QSessionManager&) { form->CloseKeepingUnsentWork(); });
    form->show();
    form->UnsentWork().CheckForUnsentWork();
    // After the journals: a file named on the command line is opened as
    // File > Open transaction... opens it (its work waits for a Connect).
    if (commandLine.TransactionFile)
      form->UnsentWork().OpenTransactionFileAtStart(
          QFileInfo(QFile::decodeName(commandLine.TransactionFile->c_str())).absoluteFilePath());
    status = app.exec();
    secrets.Shutdown();
  }
  try {
    FinalizeSettings();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return status;
}
