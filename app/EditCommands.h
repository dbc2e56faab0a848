// EditCommands: Copy values and Paste values of the Edit menu. Copy values
// keeps every uploaded, editable value of the one current object (of the
// focused list or editor) by name, and puts them on the clipboard as
// "Name<tab>Value" lines for people; Paste values gives them to every
// selected object of the same kind, as one step of the history.
#pragma once

#include "session/ObjectBatch.h"

#include <QObject>
#include <QString>

#include <vector>

class QAction;
class QMainWindow;
class QWidget;
class TCommandRunner;
class TLKListView;
class TMorvekObject;
class TMorvekSession;

class TEditCommands : public QObject {
  Q_OBJECT
public:
  // Adds the two commands to window's Edit menu (made after the File menu
  // when there is none yet).
  TEditCommands(QMainWindow* window, TMorvekSession& session, TCommandRunner& commands);
  ~TEditCommands() override;

  QAction* EditCopyValues() const { return FCopyValues; }
  QAction* EditPasteValues() const { return FPasteValues; }

  // Copies the values of the focused list's current object or the focused
  // editor's object; false, saying why, when there is none.
  bool CopyValues();
  // Pastes onto the focused list's selected objects or the focused
  // editor's object; false, saying why, when nothing is copied, there is
  // nothing to paste onto or the kinds differ.
  bool PasteValues();
  const TObjectBatch::TCopiedValues& Copied() const { return FCopied; }

  // The objects a command works on, from the focused control inwards out:
  // a list's current row and its selected rows, or an editor's object.
  struct TTargets {
    TMorvekObject* Current = nullptr;
    std::vector<TMorvekObject*> Selected;
    TLKListView* List = nullptr; // the list they are rows of, if any
  };
  static TTargets TargetsOf(QWidget* focus);

private:
  void Refuse(const QString& title, const QString& text);

  QMainWindow* FWindow;
  TMorvekSession& FSession;
  TCommandRunner& FCommands;
  QAction* FCopyValues = nullptr;
  QAction* FPasteValues = nullptr;
  TObjectBatch::TCopiedValues FCopied;
};
