// MorvekEditor: the common base of the editors of database objects: the tool
// panel with the roll-back and delete buttons, typed access to the
// application's session, the roll-back procedure and a caption-label helper.
#pragma once

#include "framework/widgets/LKBoundControls.h"
#include "framework/widgets/LKEditor.h"
#include "framework/widgets/LKMnemonics.h"
#include "session/MorvekSession.h"

#include <exception>
#include <functional>
#include <set>
#include <string>
#include <vector>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;
class TLKObjectSelection;

// Shows the message of an error that left a handler of the editors' own
// controls (a click, a choice) through the controls' error reporter, which
// the application routes to its error box. Nothing crosses Qt's event code.
void MorvekReportException(QWidget* control, std::exception_ptr error);
template <class F> void MorvekGuarded(QWidget* control, F&& handler) {
  try {
    handler();
  } catch (...) {
    MorvekReportException(control, std::current_exception());
  }
}

// A square push button with a symbol caption: 25 x 25 pixels, or larger
// when the font needs it.
QPushButton* MorvekSymbolButton(const QString& caption, const QString& accessibleName,
                                QWidget* parent);
// Reloads a bound edit; unless it has the focus, it shows the start of a
// text too long for it (not the end, where loading leaves the cursor).
void MorvekReloadEdit(TLKBoundEdit* edit);
// Takes a child widget out of its parent's layout and off the screen now,
// and frees it once the current event is done: it may be the sender of the
// signal being handled.
void MorvekDisposeLater(QWidget* widget);

class TMorvekEditor : public TLKEditor {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  // --- added hooks, in this order of declaration
  // The delete button was clicked; the base does nothing.
  virtual void DeleteObject() {}
  // The roll-back button was clicked; the base does nothing.
  virtual void RollbackObject() {}

  // Refuses a session that is not a TMorvekSession (none is accepted).
  void SetSession(TLKSession* session) override;
  // One step of the session's history, all or nothing (MorvekSetOnAll).
  void StoreOnAll(const std::vector<TLKBaseObject*>& objects, const PropInfo& prop,
                  const TLKVariant& value) override;

  // The session as a TMorvekSession, or ELKEditorNeedsSession.
  TMorvekSession* GetMorvekSession() const;
  // Brings obj back to its state in the database and shows it again. A
  // locally created object cannot be: the "Error" box says so and it stays
  // changed. Other errors pass on.
  void RevertObject(TMorvekObject* obj);
  // A caption label for a field, owned by parent.
  QLabel* CreateLabel(const QString& caption, QWidget* parent);

  // Editing a selection of several objects (BeginEdit was given a
  // TLKObjectSelection): the fields set a value on all of them as one step,
  // and what concerns one object only (roll back, delete, the child lists)
  // is hidden.
  bool EditsSelection() const { return FEditsSelection; }

  // The fields in their visual order, then the child lists and their
  // buttons, then the header's roll-back and delete buttons.
  std::vector<QWidget*> FocusOrder() const override;
  // The captions of the fields (CreateLabel), in the order made.
  std::vector<QLabel*> FieldLabels() const;

  QWidget* ToolPanel() const { return FToolPanel; }
  QPushButton* RollbackButton() const { return FRollbackButton; }
  QPushButton* DeleteButton() const { return FDeleteButton; }

protected:
  explicit TMorvekEditor(QWidget* owner);

  // obj as a selection of objects of cls (or of a class derived from it);
  // none when it is none.
  static TLKObjectSelection* SelectionOf(TLKBaseEditable* obj, const TLKClass* cls);
  // Starts editing a selection: hides roll back and delete, and runs reload
  // once, after the current event, whenever any of objects has changed
  // (a store on thousands reloads the fields once).
  void BeginSelection(const std::vector<TLKBaseObject*>& objects, std::function<void()> reload);

  // Puts the tool panel at the right end of row, the editor's top area.
  void PlaceToolPanel(QBoxLayout* row);
  // The usual top area: a grid of caption labels (at least 200 pixels wide)
  // and fields (at least 250 wide; text fields as wide as the window
  // allows) with the tool panel at its right, within the style's margins.
  QWidget* CreatePropertyPanel(QGridLayout*& grid);
  // Adds a captioned field as the next row of grid; the field is named for
  // assistive technology after its caption. A tall field (of several lines)
  // has its label level with its first line.
  QLabel* AddRow(QGridLayout* grid, const QString& caption, QWidget* field, bool tall = false);

  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Gives each field caption a letter of its own in the window (Alt and
  // the letter goes to the field); a field made of several controls passes
  // the focus to its first.
  void MarkFieldLabels();
  void SelectionObjectChanged(TLKBaseEditable* sender);
  bool FEditsSelection = false;
  bool FReloadQueued = false;
  // A change seen while a merge (an undo, a roll-back) runs: the fields are
  // read once it has ended, not at each of its pauses (each read asks every
  // selected object).
  bool FReloadAfterMerge = false;
  TLKSubscription FMergeEnd;
  std::function<void()> FSelectionReload;
  std::vector<TLKSubscription> FSelectionChanged;
  QPushButton* FDeleteButton;
  QPushButton* FRollbackButton;
  QWidget* FToolPanel;
  std::vector<QPointer<QLabel>> FFieldLabels;
  // Fields made of several controls, which pass a label's focus on.
  std::set<const QWidget*> FFieldGroups;
};

// The smallest widths of the caption column and of a field.
constexpr int MorvekLabelWidth = 200;
constexpr int MorvekFieldWidth = 250;
// Makes field at least MorvekFieldWidth wide, and never narrower than its
// contents need (a large font).
void MorvekSetFieldWidth(QWidget* field);
