/*
 * Edits one transmission, or several at once as a selection, through a panel of bound fields and,
 * for a single one, a row per group. BeginEdit links the fields and subscribes to the
 * transmission's change and destruction; a selection goes through BeginEditSelection, which hides
 * the call sign and the groups and leaves FTransmission unset. RefreshEditor and EnableEditor fill
 * the class box and rebuild the rows. FGroupEditors mirrors the order of the transmission's
 * groups: the row handlers keep it in step, and SyncGroups, queued after a change, rebuilds the
 * rows if the two still differ.
 */
#include "editors/TransmissionEditor.h"

#include "editors/MorvekFieldScroller.h"
#include "framework/widgets/LKObjectSelection.h"

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

LK_IMPLEMENT_EDITOR(TTransmissionEditor, TMorvekEditor)

TTransmissionEditor::TTransmissionEditor(QWidget* owner) : TMorvekEditor(owner) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  QGridLayout* grid = nullptr;
  FPropertyPanel = CreatePropertyPanel(grid);
  // untranslated: a property name
  FTimestampEditor = new TMorvekDateTimeEditor("Timestamp", FPropertyPanel);
  FTimestampEditor->setObjectName("TimestampEditor");
  FCallsignEditor = new TMorvekExtendedStringEditor(FPropertyPanel);
  FCallsignEditor->setObjectName("CallsignEditor");
  FCallsignEditor->SetCaption(QString());
  // A text: it grows with the window like the other text fields.
  FCallsignEditor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  FRecordingURLEdit = new TLKBoundEdit("RecordingURL", FPropertyPanel);
  FRecordingURLEdit->setObjectName("RecordingURLEdit");
  FRemarksEdit = new TLKBoundMemo("Remarks", FPropertyPanel); // untranslated: a property name
  FRemarksEdit->setObjectName("RemarksEdit");
  FClassBox = new TLKBoundComboBox(FPropertyPanel);
  FClassBox->setObjectName("ClassBox");
  AddRow(grid, tr("Timestamp"), FTimestampEditor);
  FCallsignLabel = AddRow(grid, tr("Callsign"), FCallsignEditor, true);
  FCallsignEditor->SetAccessibleBaseName(tr("Callsign"));
  AddRow(grid, tr("Recording url"), FRecordingURLEdit);
  MarkNotUploaded(grid, FRecordingURLEdit, FRecordingURLEdit->PropertyName(),
                  tr("The server's import does not take a transmission's recording url: a change "
                     "of it is not sent when you upload."));
  AddRow(grid, tr("Remarks"), FRemarksEdit, true);
  MarkNotUploaded(grid, FRemarksEdit, FRemarksEdit->PropertyName(),
                  tr("The server's import does not take a transmission's remarks: a change of "
                     "it is not sent when you upload."));
  AddRow(grid, tr("Transmission class"), FClassBox);
  // QComboBox sends activated only for a choice by the user, so the setCurrentIndex calls in
  // SelectClass do not come back as a ClassChosen.
  connect(FClassBox, &QComboBox::activated, this,
          [this](int index) { MorvekGuarded(this, [&] { ClassChosen(index); }); });

  // The groups, one row each, and under them the box that adds one.
  FGroupBox = new QScrollArea(this);
  FGroupBox->setObjectName("GroupBox");
  FGroupBox->setFrameShape(QFrame::NoFrame);
  FGroupBox->setWidgetResizable(true);
  FGroupRows = new QWidget(FGroupBox);
  FGroupRows->setObjectName("GroupRows");
  FGroupLayout = new QVBoxLayout(FGroupRows);
  // Level with the labels above, at the style's margin.
  FGroupLayout->setContentsMargins(style()->pixelMetric(QStyle::PM_LayoutLeftMargin), 0, 0, 0);
  FGroupLayout->setSpacing(0);
  FGroupTypeBox = new TLKBoundComboBox(FGroupRows);
  FGroupTypeBox->setObjectName("GroupTypeBox");
  FGroupTypeBox->setAccessibleName(tr("Group type to add"));
  MorvekSetFieldWidth(FGroupTypeBox);
  FGroupTypeBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The box and the stretch are the layout's permanent last items; LayOutGroups inserts the group
  // rows in front of them.
  FGroupLayout->addWidget(FGroupTypeBox, 0, Qt::AlignLeft);
  FGroupLayout->addStretch(1);
  FGroupBox->setWidget(FGroupRows);
  connect(FGroupTypeBox, &QComboBox::activated, this,
          [this](int index) { MorvekGuarded(this, [&] { GroupTypeChosen(index); }); });

  column->addWidget(new TMorvekFieldScroller(FPropertyPanel, this));
  column->addWidget(FGroupBox, 1);
}

// Adds the hint only if the model knows the property and flags it as not uploaded, so the model's
// flag decides, not the call. The field must already be in the grid, hence the calls after AddRow.
void TTransmissionEditor::MarkNotUploaded(QGridLayout* grid, QWidget* field,
                                          const std::string& property, const QString& why) {
  const TLKValueInfo* value = LKFindValue(TTransmission::StaticClass(), property);
  if (!value || value->Uploaded) return;
  field->setToolTip(why);
  field->setAccessibleDescription(why);
  auto* hint = new QLabel(tr("not sent on upload"), FPropertyPanel);
  hint->setObjectName("NotSentHint");
  hint->setToolTip(why);
  hint->setContentsMargins(6, 4, 0, 0);
  QPalette palette = hint->palette();
  palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
  hint->setPalette(palette);
  // Looks up where the field was placed, so that the hint lands beside it: a field in row 3 gets
  // its hint in row 3, column 2.
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(grid->indexOf(field), &row, &column, &rows, &columns);
  grid->addWidget(hint, row, 2, Qt::AlignLeft | Qt::AlignTop);
}

// The rows hold callbacks that capture this editor; they have to be cut before it goes.
TTransmissionEditor::~TTransmissionEditor() {
  RemoveGroupEditors();
}

void TTransmissionEditor::BeginEdit(TLKBaseEditable* obj) {
  if (TLKObjectSelection* selection = SelectionOf(obj, TTransmission::StaticClass())) {
    BeginEditSelection(*selection);
    return;
  }
  // Anything but a transmission ends here, null included. The static_cast below relies on
  // RaiseCannotEdit not returning.
  if (!obj || !obj->InheritsFrom(TTransmission::StaticClass()))
    RaiseCannotEdit(obj ? obj->ClassType() : nullptr);
  GetMorvekSession();
  TMorvekEditor::BeginEdit(obj);
  auto* transmission = static_cast<TTransmission*>(obj);
  FTransmission = transmission;
  FTransmissionGone =
      transmission->OnDestruction.Add(this, &TTransmissionEditor::TransmissionDestroyed);
  FTransmissionChanged =
      transmission->OnChange.Add(this, &TTransmissionEditor::TransmissionChanged);
  FTimestampEditor->SetLinkedObject(transmission);
  // Points into the transmission itself, not to an object of its own, which is why
  // TransmissionDestroyed has to make the editor forget it.
  FCallsignEditor->SetExtendedString(&transmission->Callsign());
  FRecordingURLEdit->SetLinkedObject(transmission);
  FRemarksEdit->SetLinkedObject(transmission);
  RefreshEditor();
}

void TTransmissionEditor::BeginEditSelection(TLKObjectSelection& selection) {
  GetMorvekSession();
  TMorvekEditor::BeginEdit(&selection);
  // The callback reloads with keepTyped set, so text being typed survives, and tests the class box
  // again because the number of groups may have changed.
  BeginSelection(selection.Objects(), [this] {
    ReloadFields(true);
    UpdateClassBoxEnabled();
  });
  FCallsignLabel->hide();
  FCallsignEditor->hide();
  FGroupBox->hide();
  // The hidden group box no longer takes up the spare height; without this stretch the property
  // panel would be spread over it.
  static_cast<QVBoxLayout*>(layout())->addStretch(1);
  const std::vector<TLKBaseObject*>& objects = selection.Objects();
  FTimestampEditor->SetLinkedObjects(objects);
  FRecordingURLEdit->SetLinkedObjects(objects);
  FRemarksEdit->SetLinkedObjects(objects);
  // Picking a class stores it on all through the box's own link.
  FClassBox->SetPropertyName("TransmissionClass");
  FClassBox->SetLinkedObjects(objects);
  RefreshEditor();
  // Needed here because RebuildGroups, called by RefreshEditor, returns early without a single
  // transmission and so never gets to this update.
  UpdateClassBoxEnabled();
}

// Loads everything afresh, and in contrast to TransmissionChanged it also overwrites text that is
// still being typed.
void TTransmissionEditor::RefreshEditor() {
  TMorvekEditor::RefreshEditor();
  RemoveGroupEditors();
  FillClassBox();
  RebuildGroups();
  ReloadFields(false);
}

// Fills the class box before subscribing to added classes. DisableEditor drops that subscription,
// so this fill also picks up the classes that were added in the meantime.
void TTransmissionEditor::EnableEditor() {
  TMorvekEditor::EnableEditor();
  FillClassBox();
  FClassAdded = GetMorvekSession()->OnNodeAdded.Add(this, &TTransmissionEditor::ClassAdded,
                                                    TTransmissionClass::StaticClass());
  RebuildGroups();
  UpdateClassBoxEnabled();
}

// Takes away the rows and the class subscription, but the fields stay linked and changes of the
// transmission still arrive; SyncGroups checks for this state so as not to bring the rows back.
void TTransmissionEditor::DisableEditor() {
  RemoveGroupEditors();
  FClassAdded.Reset();
  TMorvekEditor::DisableEditor();
}

// With keepTyped, a url or remarks field that the user has modified is left alone: while a url is
// half typed, a change of the class reloads the other fields but not that one. Without it, both
// are overwritten.
void TTransmissionEditor::ReloadFields(bool keepTyped) {
  if (!FTransmission && !EditsSelection()) return;
  FTimestampEditor->Reload(keepTyped);
  // The call sign editor writes every keystroke: while it does, it shows
  // the string already.
  if (!EditsSelection() && !FCallsignEditor->Storing()) FCallsignEditor->ReloadControls();
  if (!keepTyped || !FRecordingURLEdit->isModified()) MorvekReloadEdit(FRecordingURLEdit);
  if (!keepTyped || !FRemarksEdit->IsModified()) FRemarksEdit->LoadFromProperty();
  SelectClass();
}

// SelectClass has to come last: clearing drops the current item, and Qt may make the first item
// added current by itself, which would show a class the transmission does not have.
void TTransmissionEditor::FillClassBox() {
  TMorvekSession* session = GetMorvekSession();
  FClassBox->setUpdatesEnabled(false);
  FClassBox->ClearItems();
  for (TTransmissionClass* cls : session->TransmissionClasses().Items())
    FClassBox->AddObjectItem(cls->ToString(), cls);
  FClassBox->setUpdatesEnabled(true);
  SelectClass();
}

void TTransmissionEditor::SelectClass() {
  if (EditsSelection()) {
    FClassBox->LoadFromProperty(); // "(several values)" where they differ
    return;
  }
  TTransmission* transmission = FTransmission;
  TTransmissionClass* current = transmission ? transmission->TransmissionClass() : nullptr;
  // Stays -1 if the transmission has no class or its class is not in the box; setCurrentIndex(-1)
  // then shows no choice.
  int found = -1;
  for (int i = 0; i < FClassBox->count() && found < 0; ++i)
    if (current && FClassBox->ItemObject(i) == current) found = i;
  FClassBox->setCurrentIndex(found);
}

// Appended at the end; the next FillClassBox puts the items into the session's order.
void TTransmissionEditor::ClassAdded(TLKBaseEditable*, TTransmissionClass* node) {
  FClassBox->AddObjectItem(node->ToString(), node);
}

// Makes the rows anew from the transmission's groups and refills the type box. Item 0 is the
// prompt with a null object, so the class's table k sits at index k + 1: three tables give four
// items, and index 2 is GetTable(1). GroupTypeChosen relies on this when it ignores index 0.
void TTransmissionEditor::RebuildGroups() {
  RemoveGroupEditors();
  TTransmission* transmission = FTransmission;
  if (!transmission) return;
  for (int i = 0; i < transmission->GroupCount(); ++i)
    FGroupEditors.push_back(CreateGroupEditor(transmission->GetGroup(i)));
  FGroupTypeBox->setUpdatesEnabled(false);
  FGroupTypeBox->ClearItems();
  FGroupTypeBox->AddObjectItem(tr("Select group type to add").toStdString(), nullptr);
  if (TTransmissionClass* cls = transmission->TransmissionClass())
    for (int i = 0; i < cls->TableCount(); ++i)
      FGroupTypeBox->AddObjectItem(cls->GetTable(i)->ToString(), cls->GetTable(i));
  FGroupTypeBox->setCurrentIndex(0);
  FGroupTypeBox->setUpdatesEnabled(true);
  LayOutGroups();
  UpdateClassBoxEnabled();
}

void TTransmissionEditor::RemoveGroupEditors() {
  std::vector<TTransmissionGroupEditor*> editors;
  // Empties FGroupEditors before any row is touched, so a call that comes back into this editor
  // meanwhile finds no half-removed rows.
  editors.swap(FGroupEditors);
  for (TTransmissionGroupEditor* e : editors) {
    // The callbacks go before SetGroup(nullptr), so that nothing the row does from here until its
    // disposal can reach this editor.
    e->OnGroupDeleting = nullptr;
    e->OnButtonDownClick = nullptr;
    e->OnButtonUpClick = nullptr;
    e->SetGroup(nullptr);
    MorvekDisposeLater(e);
  }
}

// The new row is neither in FGroupEditors nor in the layout yet: the caller adds it to the list
// and then calls LayOutGroups.
TTransmissionGroupEditor* TTransmissionEditor::CreateGroupEditor(TTransmissionGroup* group) {
  auto* editor = new TTransmissionGroupEditor(FGroupRows);
  editor->setObjectName("GroupEditor");
  editor->OnGroupDeleting = [this](TTransmissionGroupEditor* sender) { GroupDeleting(sender); };
  editor->OnButtonDownClick = [this](TTransmissionGroupEditor* sender) { MoveGroup(sender, 1); };
  editor->OnButtonUpClick = [this](TTransmissionGroupEditor* sender) { MoveGroup(sender, -1); };
  editor->SetClassTable(group->ClassTable());
  editor->SetGroup(group);
  // A child created under a parent that is already visible stays hidden until it is shown.
  editor->show();
  return editor;
}

void TTransmissionEditor::LayOutGroups() {
  // The rows in list order, from the top; the group-type box under them.
  for (TTransmissionGroupEditor* e : FGroupEditors)
    FGroupLayout->removeWidget(e);
  // Rows take the indexes from 0 up and push the type box and the stretch behind them: with two
  // rows, the box is at 2 and the stretch at 3.
  for (size_t i = 0; i < FGroupEditors.size(); ++i)
    FGroupLayout->insertWidget(static_cast<int>(i), FGroupEditors[i], 0, Qt::AlignLeft);
}

void TTransmissionEditor::UpdateClassBoxEnabled() {
  // The class lays the groups out: it is fixed while there are any (in
  // any of the transmissions edited).
  if (EditsSelection()) {
    // An empty selection leaves the box disabled. Otherwise one transmission with groups is enough
    // to lock it: group counts of 0, 0 and 2 give false.
    bool free = !FClassBox->LinkedObjects().empty();
    for (TLKBaseObject* obj : FClassBox->LinkedObjects())
      free = free && static_cast<TTransmission*>(obj)->GroupCount() == 0;
    FClassBox->setEnabled(free);
    return;
  }
  TTransmission* transmission = FTransmission;
  FClassBox->setEnabled(transmission && transmission->GroupCount() == 0);
}

void TTransmissionEditor::GroupTypeChosen(int index) {
  TTransmission* transmission = FTransmission;
  // Back to "Select group type to add" whatever happens.
  struct TReselect {
    QComboBox* Box;
    ~TReselect() { Box->setCurrentIndex(0); }
  } reselect{FGroupTypeBox};
  if (index <= 0 || !transmission) return;
  auto* table = static_cast<TTransmissionClassTable*>(FGroupTypeBox->ItemObject(index));
  if (!table) return;
  // If this reports a change, TransmissionChanged only queues SyncGroups, which by the time it
  // runs finds the new row in the list and has nothing to rebuild.
  TTransmissionGroup* group = transmission->AddGroup(table);
  FGroupEditors.push_back(CreateGroupEditor(group));
  LayOutGroups();
  UpdateClassBoxEnabled();
}

// Stores the class for a single transmission only. With a selection FTransmission is unset and
// this returns, as the box's own link does the storing.
void TTransmissionEditor::ClassChosen(int index) {
  TTransmission* transmission = FTransmission;
  if (!transmission) return;
  auto* cls = static_cast<TTransmissionClass*>(FClassBox->ItemObject(index));
  // Refused: SelectClass sets the box back to the class the transmission really has.
  if (transmission->GroupCount() > 0 || !cls) {
    SelectClass();
    return;
  }
  // The old rows let go of their groups before the class changes; RebuildGroups then offers the
  // tables of the new class.
  RemoveGroupEditors();
  transmission->SetTransmissionClass(cls);
  RebuildGroups();
}

// Moves a row and its group by one place, by being 1 or -1. With three rows, the last one moved
// down gives j = 3 and is refused. For neighbours a swap and a move come to the same; a larger
// step would not keep FGroupEditors in line with a model that shifts the groups in between.
void TTransmissionEditor::MoveGroup(TTransmissionGroupEditor* sender, int by) {
  TTransmission* transmission = FTransmission;
  auto it = std::find(FGroupEditors.begin(), FGroupEditors.end(), sender);
  if (!transmission || it == FGroupEditors.end()) return;
  const int i = static_cast<int>(it - FGroupEditors.begin());
  const int j = i + by;
  // The first group cannot move up, the last not down.
  if (j < 0 || j >= static_cast<int>(FGroupEditors.size())) return;
  std::swap(FGroupEditors[static_cast<size_t>(i)], FGroupEditors[static_cast<size_t>(j)]);
  transmission->MoveGroup(i, j);
  LayOutGroups();
}

// Only takes the row out of the list and the layout; the group itself is not deleted here. A
// sender that is no longer in the list is ignored.
void TTransmissionEditor::GroupDeleting(TTransmissionGroupEditor* sender) {
  auto it = std::find(FGroupEditors.begin(), FGroupEditors.end(), sender);
  if (it == FGroupEditors.end()) return;
  FGroupEditors.erase(it);
  // The rows below move up at once, closing the gap.
  FGroupLayout->removeWidget(sender);
  sender->hide();
  UpdateClassBoxEnabled();
}

// Reloads the fields at once but puts off the rows. FSyncPending merges a burst: three changes
// before control returns to the event loop reload the fields three times and queue one SyncGroups.
void TTransmissionEditor::TransmissionChanged(TLKBaseEditable*) {
  ReloadFields(true);
  if (FSyncPending) return;
  FSyncPending = true;
  // Having this editor as context drops the call if the editor is destroyed first. The flag is
  // cleared before the sync, so a change during it can queue another.
  QTimer::singleShot(0, this, [this] {
    FSyncPending = false;
    SyncGroups();
  });
}

void TTransmissionEditor::SyncGroups() {
  TTransmission* transmission = FTransmission;
  // A disabled editor without rows is left as it is; EnableEditor builds them when it is needed
  // again.
  if (!transmission || (!EditorEnabled() && FGroupEditors.empty())) return;
  bool same = static_cast<int>(FGroupEditors.size()) == transmission->GroupCount();
  // Compares pointers place by place, so a new order counts as a difference even with equal
  // numbers: rows for A, B against groups B, A are rebuilt. Rows that match are kept, along with
  // whatever is being typed in them.
  for (int i = 0; same && i < transmission->GroupCount(); ++i)
    same = FGroupEditors[static_cast<size_t>(i)]->Group() == transmission->GetGroup(i);
  if (!same) MorvekGuarded(this, [this] { RebuildGroups(); });
}

void TTransmissionEditor::TransmissionDestroyed(TLKBaseEditable*) {
  // The call sign is part of the transmission.
  FCallsignEditor->ForgetExtendedString();
  FTransmissionGone.Reset();
}

// Does nothing without a single transmission, as with a selection.
void TTransmissionEditor::DeleteObject() {
  // Deleting the transmission closes the editor's tab: nothing runs here
  // after.
  if (TTransmission* transmission = FTransmission) transmission->Delete();
}

void TTransmissionEditor::RollbackObject() {
  RevertObject(FTransmission);
}
