// The main window's desktop conventions: File > Quit and Help > About.
#include "app/AboutBox.h"
#include "app/Application.h"
#include "app/MainForm.h"
#include "app/Messages.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

void TMainForm::CreateQuitAction(QMenu* file) {
  file->addSeparator();
  FFileQuit = file->addAction(QIcon::fromTheme("application-exit"), "&Quit");
  FFileQuit->setObjectName("FileQuit");
  FFileQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  FFileQuit->setShortcutContext(Qt::WindowShortcut);
  FFileQuit->setMenuRole(QAction::QuitRole);
  FFileQuit->setStatusTip("Close the editor (unsent changes are asked about first)");
  // As the window's close button: typed input, a call under way and unsent
  // changes are all seen to by the close guard.
  connect(FFileQuit, &QAction::triggered, this, [this] { close(); });
}

void TMainForm::CreateHelpMenu() {
  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("HelpMenu");
  FHelpAbout = help->addAction("&About Morvek Editor");
  FHelpAbout->setObjectName("HelpAbout");
  FHelpAbout->setMenuRole(QAction::AboutRole);
  FHelpAbout->setStatusTip("The version, the libraries and the folders of the editor");
  connect(FHelpAbout, &QAction::triggered, this,
          [this] { LKGuarded([this] { HelpAboutExecute(); }); });
}

void TMainForm::HelpAboutExecute() {
  ShowMessageBox(this, TMessageKind::Information, "About Morvek Editor", AboutText());
}
