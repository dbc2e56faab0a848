// UndoCommands: Undo and Redo of the Edit menu and the tool bar, named for
// the step they take back or do again. Ctrl+Z stays with a text field while
// something is being typed into it.
#pragma once

#include <QObject>

class QAction;
class QMainWindow;
class QToolBar;
class TCommandRunner;
class TMorvekSession;

class TUndoCommands : public QObject {
  Q_OBJECT
public:
  // Adds the Edit menu to window (in front of its Window menu) and the
  // actions to mainBar; follows session's history until this goes, which
  // must be before the session.
  TUndoCommands(QMainWindow* window, TMorvekSession& session, TCommandRunner& commands,
                QToolBar* mainBar);
  ~TUndoCommands() override;

  QAction* EditUndo() const { return FEditUndo; }
  QAction* EditRedo() const { return FEditRedo; }

private:
  void UpdateActions();

  TMorvekSession& FSession;
  TCommandRunner& FCommands;
  QAction* FEditUndo = nullptr;
  QAction* FEditRedo = nullptr;
};
