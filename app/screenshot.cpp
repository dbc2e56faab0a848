// morvek-screenshot FILE.png: the picture of the main window that the
// package's AppStream metadata shows. The real window, offscreen, against an
// in-process sandbox with its sample data: logged in, the base data loaded,
// a station with broadcasts open. Made by the build (never installed); its
// settings and data go to the folders the environment names, which the
// build points at a folder of its own.
#include "app/Application.h"
#include "app/DatabaseCommands.h"
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/MorvekConfig.h"
#include "editors/MorvekEditors.h"
#include "sandbox/SandboxServer.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

void Settle() {
  for (int i = 0; i < 5; ++i)
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    // untranslated: a build tool's diagnostic
    std::fprintf(stderr, "usage: morvek-screenshot FILE.png\n");
    return 2;
  }
  const std::string out = argv[1];
  // The desktop's store stays out: no password is looked up or kept.
  TNoSecretStore store;
  InitSettings(&store);
  int status = 0;
  {
    TMorvekApplication app(argc, argv);
    InstallControlErrorReporter();
    RegisterMorvekEditors();
    // A message would cover the window: it fails the picture instead.
    std::string message;
    SetMessageBox([&](QWidget*, TMessageKind, const QString& title, const QString& text) {
      message = (title + ": " + text).toStdString(); // untranslated: a diagnostic line
    });

    morvek::sandbox::SandboxOptions options;
    options.seed = true;
    options.passwordIterations = 1000;
    morvek::sandbox::SandboxServer server(options);
    server.Start();
    Config->SetAPIURL(server.BaseURL());
    // untranslated: the sample server's login
    Config->SetUserName("demo");
    Config->SetPassword("demo");
    Config->SetStorePassword(false);

    auto form = std::make_unique<TMainForm>();
    form->resize(1100, 640);
    form->show();
    Settle();
    form->Database().LoginConnectExecute();
    form->Database().DatabaseRefreshExecute();
    Settle();
    // The station with the most broadcasts, in its tab.
    TStation* shown = nullptr;
    for (TStation* s : form->Session().Stations().Items()) {
      s->LoadBroadcasts();
      if (!shown || s->BroadcastCount() > shown->BroadcastCount()) shown = s;
    }
    if (shown) form->Session().EditObject(shown, nullptr);
    Settle();

    if (!message.empty()) {
      // untranslated: a build tool's diagnostic
      std::fprintf(stderr, "morvek-screenshot: %s\n", message.c_str());
      status = 1;
    } else if (!shown) {
      // untranslated: a build tool's diagnostic
      std::fprintf(stderr, "morvek-screenshot: the sample data has no station\n");
      status = 1;
    } else if (!form->grab().toImage().save(QString::fromStdString(out), "PNG")) {
      // untranslated: a build tool's diagnostic
      std::fprintf(stderr, "morvek-screenshot: cannot write %s\n", out.c_str());
      status = 1;
    }
    form.reset();
    SetMessageBox(nullptr);
  }
  return status;
}
