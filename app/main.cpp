// Start-up and exit: the command line first (--help and --version need no
// display and touch no file), the settings before any window, the
// application and its main window (which then opens a transaction file
// named on the command line), and the settings saved (with their backup)
// once the window has closed.
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "app/MorvekConfig.h"
#include "app/Messages.h"
#include "editors/MorvekEditors.h"

#include <QFile>
#include <QFileInfo>
#include <QSessionManager>

#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char** argv) {
  const TCommandLine commandLine = ParseCommandLine(argc, argv);
  if (!commandLine.Start) {
    std::fputs(commandLine.Output.c_str(), stdout);
    std::fputs(commandLine.ErrorOutput.c_str(), stderr);
    return commandLine.ExitCode;
  }
  try {
    InitSettings();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  int status = 0;
  {
    TMorvekApplication app(argc, argv);
    InstallControlErrorReporter();
    RegisterMorvekEditors();
    auto form = std::make_unique<TMainForm>();
    // Ended from outside (SIGTERM, the desktop session ending): no question,
    // the journal keeps the unsent work.
    app.OnTerminationSignal([&] { form->CloseKeepingUnsentWork(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest,
                     [&](QSessionManager&) { form->CloseKeepingUnsentWork(); });
    form->show();
    form->CheckForUnsentWork();
    // After the journals: a file named on the command line is opened as
    // File > Open transaction... opens it (its work waits for a Connect).
    if (commandLine.TransactionFile)
      form->OpenTransactionFileAtStart(
          QFileInfo(QFile::decodeName(commandLine.TransactionFile->c_str())).absoluteFilePath());
    status = app.exec();
  }
  try {
    FinalizeSettings();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return status;
}
