#include "app/UndoCommands.h"

#include "app/Application.h"
#include "app/CommandRunner.h"
#include "session/MorvekSession.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

namespace {
// A text field (of one line or several) keeps Ctrl+Z for what is being
// typed into it; once its text is stored (or untouched) the keys go to the
// window's Undo and Redo.
class TUndoKeys : public QObject {
public:
  explicit TUndoKeys(QWidget* window) : QObject(window), FWindow(window) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != FWindow) return false;
    // A text of several lines gets the key in its viewport.
    auto* memo = qobject_cast<QTextEdit*>(widget);
    if (!memo && widget->parentWidget()) memo = qobject_cast<QTextEdit*>(widget->parentWidget());
    auto* edit = qobject_cast<QLineEdit*>(widget);
    const bool typing = edit ? edit->isModified() : memo && memo->document()->isModified();
    if ((!edit && !memo) || typing) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->matches(QKeySequence::Undo) && !key->matches(QKeySequence::Redo) &&
        QKeySequence(key->keyCombination()) != QKeySequence(Qt::CTRL | Qt::Key_Y))
      return false;
    event->ignore(); // not the field's: the shortcut fires
    return true;
  }

private:
  QWidget* FWindow;
};
} // namespace

TUndoCommands::TUndoCommands(QMainWindow* window, TMorvekSession& session, TCommandRunner& commands,
                             QToolBar* mainBar)
    : FSession(session), FCommands(commands) {
  QMenuBar* bar = window->menuBar();
  // Between the File and the Window menu.
  auto* edit = new QMenu(tr("&Edit"), bar);
  edit->setObjectName("EditMenu");
  if (QMenu* windowMenu = bar->findChild<QMenu*>("WindowMenu"))
    bar->insertMenu(windowMenu->menuAction(), edit);
  else
    bar->addMenu(edit);
  FEditUndo = new QAction(QIcon::fromTheme("edit-undo", CommandIcon("undo")), tr("Undo"), window);
  FEditUndo->setObjectName("EditUndo");
  FEditUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  FEditRedo = new QAction(QIcon::fromTheme("edit-redo", CommandIcon("redo")), tr("Redo"), window);
  FEditRedo->setObjectName("EditRedo");
  FEditRedo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  TMorvekHistory& history = FSession.History();
  // Undo and redo change objects: never while a call merges its reply.
  connect(FEditUndo, &QAction::triggered, this, [this] {
    if (FCommands.MayStart()) LKGuarded([this] { FSession.History().Undo(); });
  });
  connect(FEditRedo, &QAction::triggered, this, [this] {
    if (FCommands.MayStart()) LKGuarded([this] { FSession.History().Redo(); });
  });
  edit->addAction(FEditUndo);
  edit->addAction(FEditRedo);
  mainBar->addAction(FEditUndo);
  mainBar->addAction(FEditRedo);
  qApp->installEventFilter(new TUndoKeys(window));
  // One edit is one step: what one event changed closes once it is done.
  history.OnStepOpened = [this] {
    QTimer::singleShot(0, this, [this] { FSession.History().EndStep(); });
  };
  history.OnChanged = [this] { UpdateActions(); };
  UpdateActions();
}

TUndoCommands::~TUndoCommands() {
  // The session's end clears its history: nothing may call back into a
  // part that is going.
  FSession.History().OnChanged = nullptr;
  FSession.History().OnStepOpened = nullptr;
}

void TUndoCommands::UpdateActions() {
  const TMorvekHistory& history = FSession.History();
  const bool undo = history.CanUndo(), redo = history.CanRedo();
  FEditUndo->setEnabled(undo);
  FEditRedo->setEnabled(redo);
  //: %1: the step that is taken back, as the edit named it
  FEditUndo->setText(undo ? tr("Undo %1").arg(QString::fromStdString(history.UndoLabel()))
                          : tr("Undo"));
  //: %1: the step that is done again, as the edit named it
  FEditRedo->setText(redo ? tr("Redo %1").arg(QString::fromStdString(history.RedoLabel()))
                          : tr("Redo"));
  // The tool buttons keep a short caption; their tips name the step.
  FEditUndo->setIconText(tr("Undo"));
  FEditRedo->setIconText(tr("Redo"));
  for (QAction* a : {FEditUndo, FEditRedo}) {
    a->setToolTip(a->text());
    a->setStatusTip(a->text());
  }
}
