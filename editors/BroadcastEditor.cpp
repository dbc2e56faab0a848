#include "editors/BroadcastEditor.h"

#include "editors/MorvekFieldScroller.h"
#include "editors/ObjectNames.h"
#include "editors/ScheduleChartColours.h"
#include "framework/widgets/LKDialogs.h"
#include "framework/widgets/LKObjectSelection.h"
#include "framework/widgets/LKQtText.h"
#include "schedule/MorvekSchedule.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Takes the length from the string rather than from a terminator, so an embedded zero byte does
// not cut the text short.
QString Text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
} // namespace

LK_IMPLEMENT_EDITOR(TBroadcastEditor, TMorvekEditor)

TBroadcastEditor::TBroadcastEditor(QWidget* owner) : TMorvekEditor(owner) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  FTransmissionTable = LKCreateEditor<TMorvekTransmissionTable>(this);
  FTransmissionTable->setObjectName("TransmissionTable");

  // Times, type and the tool panel.
  QGridLayout* grid = nullptr;
  FPropertyPanel = CreatePropertyPanel(grid);
  FStartEditor = new TMorvekDateTimeEditor("BroadcastStart", FPropertyPanel);
  FStartEditor->setObjectName("StartEditor");
  FEndEditor = new TMorvekDateTimeEditor("BroadcastEnd", FPropertyPanel);
  FEndEditor->setObjectName("EndEditor");
  FEndHint = FEndEditor->toolTip();
  // Shown while the end is before the start: the colour alone would not
  // tell everyone.
  FEndSign = FEndEditor->addAction(style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                   QLineEdit::TrailingPosition);
  FEndSign->setObjectName("EndBeforeStartSign");
  FEndSign->setVisible(false);
  FUndefinedEndBox = new TLKBoundCheckBox("BroadcastEndUndefined", tr("undefined end"), FPropertyPanel);
  FUndefinedEndBox->setObjectName("UndefinedEndBox");
  FUndefinedEndBox->setContentsMargins(6, 0, 0, 0);
  // An end is typed only while every broadcast edited has one (the box
  // partly checked over several: some have none).
  connect(FUndefinedEndBox, &QCheckBox::stateChanged, this,
          [this](int state) { FEndEditor->setEnabled(state == Qt::Unchecked); });
  // The items in the order of the type's values, each carrying its
  // identifier: the bound box stores the one picked.
  FTypeBox = new TLKBoundComboBox("BroadcastType", FPropertyPanel);
  FTypeBox->setObjectName("TypeBox");
  const TLKEnumTypeInfo* type = TypeInfoOfBroadcastType();
  for (TBroadcastType t : {btContinous, btData})
    FTypeBox->AddValueItem(GetEnumValueCaption(type, t),
                           type->Names[static_cast<size_t>(t - type->Low)]);
  FTypeBox->setToolTip(Text(GetEnumValueDescription(type, btContinous) + "\n" +
                            GetEnumValueDescription(type, btData)));
  AddRow(grid, tr("Start time"), FStartEditor);
  // The end and its "undefined end" box share a row, the box right of the
  // field however wide the window.
  auto* endRow = new QWidget(FPropertyPanel);
  endRow->setObjectName("EndRow");
  auto* endLayout = new QHBoxLayout(endRow);
  endLayout->setContentsMargins(0, 0, 0, 0);
  endLayout->setSpacing(0);
  MorvekSetFieldWidth(FEndEditor);
  FEndEditor->setAccessibleName(tr("End time"));
  endLayout->addWidget(FEndEditor);
  endLayout->addWidget(FUndefinedEndBox);
  endLayout->addStretch(1);
  AddRow(grid, tr("End time"), endRow)->setBuddy(FEndEditor);
  //: the field that holds the broadcast's type (data or continuous)
  AddRow(grid, tr("Type"), FTypeBox);
  AddConfirmedRow(grid);

  // The frequency rows, and the button that adds one under them.
  FFrequencyBox = new QScrollArea(this);
  FFrequencyBox->setObjectName("FrequencyBox");
  FFrequencyBox->setFrameShape(QFrame::NoFrame);
  FFrequencyBox->setWidgetResizable(true);
  FFrequencyBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FFrequencyRows = new QWidget(FFrequencyBox);
  FFrequencyRows->setObjectName("FrequencyRows");
  FFrequencyLayout = new QVBoxLayout(FFrequencyRows);
  // Level with the labels above, at the style's margin.
  const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
  FFrequencyLayout->setContentsMargins(margin, 0, 0, 4);
  FFrequencyLayout->setSpacing(0);
  FAddFrequencyButton = new QPushButton(tr("Add frequency"), FFrequencyRows);
  FAddFrequencyButton->setObjectName("AddFrequencyButton");
  FFrequencyLayout->addWidget(FAddFrequencyButton, 0, Qt::AlignLeft);
  FFrequencyLayout->addStretch(1);
  FFrequencyBox->setWidget(FFrequencyRows);
  connect(FAddFrequencyButton, &QPushButton::clicked, this,
          [this] { MorvekGuarded(this, [this] { AddFrequency(); }); });

  // The transmission buttons, above the transmission table.
  FButtonPanel = new QWidget(this);
  FButtonPanel->setObjectName("ButtonPanel");
  auto* buttons = new QHBoxLayout(FButtonPanel);
  buttons->setContentsMargins(margin, 0, 0, 0);
  buttons->setSpacing(0);
  FAddButton = MorvekSymbolButton("+", tr("Add transmission"), FButtonPanel);
  FAddButton->setObjectName("AddButton");
  FAddButton->setToolTip(tr("Add a transmission to this broadcast"));
  FDeleteAllButton = new QPushButton(tr("Delete all transmissions"), FButtonPanel);
  FDeleteAllButton->setObjectName("DeleteAllButton");
  FDeleteAllButton->setFixedHeight(FAddButton->height());
  buttons->addWidget(FAddButton);
  buttons->addWidget(FDeleteAllButton);
  buttons->addStretch(1);
  connect(FAddButton, &QPushButton::clicked, this,
          [this] { MorvekGuarded(this, [this] { AddTransmission(); }); });
  connect(FDeleteAllButton, &QPushButton::clicked, this,
          [this] { MorvekGuarded(this, [this] { DeleteAllTransmissions(); }); });

  column->addWidget(new TMorvekFieldScroller(FPropertyPanel, this));
  column->addWidget(FFrequencyBox);
  column->addWidget(FButtonPanel);
  column->addWidget(FTransmissionTable, 1);
  UpdateFrequencyBoxHeight();
}

TBroadcastEditor::~TBroadcastEditor() = default;

void TBroadcastEditor::AddConfirmedRow(QGridLayout* grid) {
  // Stored when clicked, like every bound control: an edit of the broadcast
  // with its undo step, journal entry and review line.
  FConfirmedBox = new TLKBoundCheckBox("Confirmed", // untranslated: a property name
                                       tr("Confirmed"), FPropertyPanel);
  FConfirmedBox->setObjectName("ConfirmedBox");
  FConfirmedBox->setAccessibleName(tr("Confirmed"));
  FConfirmedBox->setToolTip(tr("The broadcast is confirmed"));
  grid->addWidget(FConfirmedBox, grid->rowCount(), 1, Qt::AlignLeft | Qt::AlignVCenter);
}

void TBroadcastEditor::BeginEdit(TLKBaseEditable* obj) {
  if (TLKObjectSelection* selection = SelectionOf(obj, TBroadcast::StaticClass())) {
    BeginEditSelection(*selection);
    return;
  }
  if (!obj || !obj->InheritsFrom(TBroadcast::StaticClass()))
    RaiseCannotEdit(obj ? obj->ClassType() : nullptr);
  TMorvekSession* session = GetMorvekSession();
  TMorvekEditor::BeginEdit(obj);
  auto* broadcast = static_cast<TBroadcast*>(obj);
  FBroadcast = broadcast;
  FBroadcastChanged = broadcast->OnChange.Add(this, &TBroadcastEditor::BroadcastChanged);
  FTransmissionTable->SetSession(session);
  FTransmissionTable->BeginEdit(broadcast);
  FStartEditor->SetLinkedObject(broadcast);
  FEndEditor->SetLinkedObject(broadcast);
  FUndefinedEndBox->SetLinkedObject(broadcast);
  FConfirmedBox->SetLinkedObject(broadcast);
  FTypeBox->SetLinkedObject(broadcast);
  // A broadcast in which transmissions were heard is a data broadcast.
  if (broadcast->TransmissionCount() >= 1) broadcast->SetBroadcastType(btData);
}

void TBroadcastEditor::BeginEditSelection(TLKObjectSelection& selection) {
  GetMorvekSession();
  TMorvekEditor::BeginEdit(&selection);
  BeginSelection(selection.Objects(), [this] {
    ReloadFields(true);
    UpdateTypeBoxEnabled();
  });
  FFrequencyBox->hide();
  FButtonPanel->hide();
  FTransmissionTable->hide();
  static_cast<QVBoxLayout*>(layout())->addStretch(1);
  const std::vector<TLKBaseObject*>& objects = selection.Objects();
  FStartEditor->SetLinkedObjects(objects);
  FEndEditor->SetLinkedObjects(objects);
  FUndefinedEndBox->SetLinkedObjects(objects);
  FConfirmedBox->SetLinkedObjects(objects);
  FTypeBox->SetLinkedObjects(objects);
  UpdateTypeBoxEnabled();
}

void TBroadcastEditor::UpdateTypeBoxEnabled() {
  bool free = true;
  for (TLKBaseObject* obj : FTypeBox->LinkedObjects())
    free = free && static_cast<TBroadcast*>(obj)->TransmissionCount() == 0;
  FTypeBox->setEnabled(free);
}

void TBroadcastEditor::EndEdit() {
  RemoveFrequencyEditors();
  FBroadcastChanged.Reset();
  TMorvekEditor::EndEdit();
}

void TBroadcastEditor::RefreshEditor() {
  TMorvekEditor::RefreshEditor();
  if (EditsSelection()) {
    ReloadFields(false);
    UpdateTypeBoxEnabled();
    return;
  }
  FTransmissionTable->RefreshEditor();
  RemoveFrequencyEditors();
  TBroadcast* broadcast = FBroadcast;
  if (!broadcast) return;
  UpdateTypeBoxEnabled();
  for (int i = 0; i < broadcast->FrequencyCount(); ++i)
    AddFrequencyEditor(broadcast->GetFrequency(i));
  FRowsBuilt = true;
  ReloadFields(false);
}

void TBroadcastEditor::ReloadFields(bool keepTyped) {
  if (!FBroadcast && !EditsSelection()) return;
  FTypeBox->LoadFromProperty();
  // Text being typed into a time stays until its editing is done, and text
  // the field refused until it is mended or taken back.
  FEndEditor->Reload(keepTyped);
  FUndefinedEndBox->LoadFromProperty();
  FConfirmedBox->LoadFromProperty();
  FStartEditor->Reload(keepTyped);
  UpdateEndMark();
}

void TBroadcastEditor::UpdateEndMark() {
  bool before = false;
  for (TLKBaseObject* obj : FEndEditor->LinkedObjects())
    before = before || ScheduleEndsBeforeStart(*static_cast<TBroadcast*>(obj));
  // Text the field refused has its own mark and tool tip, which stay.
  if (FEndEditor->MarkedRefused()) return;
  FEndMarked = before;
  if (before) {
    QPalette colours;
    colours.setColor(QPalette::Text, TScheduleChartColours::Problem(FEndEditor->palette()));
    FEndEditor->setPalette(colours);
    const QString why = tr("The end is before the start.");
    FEndEditor->setToolTip(why + "\n" + FEndHint);
    FEndEditor->setAccessibleDescription(why);
    FEndSign->setToolTip(why);
  } else {
    FEndEditor->setPalette(QPalette()); // the window's colours again
    FEndEditor->setToolTip(FEndHint);
    FEndEditor->setAccessibleDescription(QString());
  }
  FEndSign->setVisible(before);
}

// Rows are matched to frequencies by pointer: with three frequencies and rows for two of them, one
// row is added and the existing two stay, with whatever is being edited in them.
void TBroadcastEditor::BroadcastChanged(TLKBaseEditable*) {
  TBroadcast* broadcast = FBroadcast;
  if (!broadcast) return;
  ReloadFields(true);
  // Frequencies that arrived (a reload) get their rows; those that went
  // have removed theirs.
  if (FRowsBuilt && dynamic_cast<TMorvekSession*>(Session())) {
    for (int i = 0; i < broadcast->FrequencyCount(); ++i) {
      TFrequency* f = broadcast->GetFrequency(i);
      if (std::none_of(FFrequencyEditors.begin(), FFrequencyEditors.end(),
                       [f](TFrequencyEditor* e) { return e->Frequency() == f; }))
        AddFrequencyEditor(f);
    }
  }
  for (TFrequencyEditor* e : FFrequencyEditors)
    e->ReloadControls();
}

void TBroadcastEditor::EnableEditor() {
  TMorvekEditor::EnableEditor();
  if (!EditsSelection()) FTransmissionTable->EnableEditor();
  RefreshEditor();
}

void TBroadcastEditor::DisableEditor() {
  TMorvekEditor::DisableEditor();
  if (!EditsSelection()) FTransmissionTable->DisableEditor();
}

// Makes one row and returns it. The caller must make sure the frequency has no row yet, as nothing
// here checks for a duplicate.
TFrequencyEditor* TBroadcastEditor::AddFrequencyEditor(TFrequency* frequency) {
  TMorvekSession* session = GetMorvekSession();
  auto* editor = LKCreateEditor<TFrequencyEditor>(FFrequencyRows);
  try {
    editor->SetSession(session);
    editor->OnFrequencyDeleting = [this](TFrequencyEditor* sender) { FrequencyDeleting(sender); };
    editor->OnFrequencyChanged = [this](TFrequencyEditor* sender) { FrequencyChanged(sender); };
    editor->BeginEdit(frequency);
    editor->EnableEditor();
  } catch (...) {
    // The row already has a parent and would otherwise linger as a stray child; it has not entered
    // the list yet.
    delete editor;
    throw;
  }
  editor->setFixedWidth(std::max(editor->minimumWidth(), editor->sizeHint().width()) + 100);
  // Below the last row, above the button.
  FFrequencyLayout->insertWidget(static_cast<int>(FFrequencyEditors.size()), editor, 0,
                                 Qt::AlignLeft);
  editor->show();
  // Appended only after the insert, since the old size is the new row's index. With two rows the
  // insert goes to index 2, where the button was, and the button moves to 3.
  FFrequencyEditors.push_back(editor);
  UpdateFrequencyBoxHeight();
  // More rows than the box shows: the new one, and the button under it,
  // come into view once the rows are laid out.
  QTimer::singleShot(0, FFrequencyBox,
                     [this] { FFrequencyBox->ensureWidgetVisible(FAddFrequencyButton, 0, 4); });
  return editor;
}

void TBroadcastEditor::RemoveFrequencyEditors() {
  // The list is emptied before any row is closed, so code that runs meanwhile finds no half-closed
  // rows in it.
  std::vector<TFrequencyEditor*> editors;
  editors.swap(FFrequencyEditors);
  for (TFrequencyEditor* e : editors) {
    // Callbacks are cut first, so closing a row cannot be taken for a deletion or a change of its
    // frequency.
    e->OnFrequencyDeleting = nullptr;
    e->OnFrequencyChanged = nullptr;
    e->DisableEditor();
    e->EndEdit();
    MorvekDisposeLater(e);
  }
  UpdateFrequencyBoxHeight();
}

// Takes the row out of the list and the layout but does not destroy it, as the call comes from the
// row itself. A row no longer listed is ignored.
void TBroadcastEditor::FrequencyDeleting(TFrequencyEditor* sender) {
  auto it = std::find(FFrequencyEditors.begin(), FFrequencyEditors.end(), sender);
  if (it == FFrequencyEditors.end()) return;
  FFrequencyEditors.erase(it);
  // The rows below move up at once, closing the gap.
  FFrequencyLayout->removeWidget(sender);
  sender->hide();
  UpdateFrequencyBoxHeight();
}

void TBroadcastEditor::FrequencyChanged(TFrequencyEditor*) {
  // A frequency has no change flag: its broadcast is what gets uploaded.
  if (TBroadcast* broadcast = FBroadcast) broadcast->NotifyChange();
}

// Shows at most two rows, measured by the tallest, plus the button; beyond that the box scrolls.
// With rows of 30 and a button of 24, one row gives 58, while three would need 118 and are held to
// 88.
void TBroadcastEditor::UpdateFrequencyBoxHeight() {
  int rows = 0, rowHeight = 0;
  for (TFrequencyEditor* e : FFrequencyEditors) {
    const int h = e->sizeHint().height();
    rows += h;
    rowHeight = std::max(rowHeight, h);
  }
  const int button = FAddFrequencyButton->sizeHint().height();
  const int limit = 2 * rowHeight + button + 4;
  FFrequencyBox->setFixedHeight(std::min(rows + button + 4, limit));
}

void TBroadcastEditor::AddFrequency() {
  // Called ahead of NewFrequency, so that if it throws, no frequency has been made that lacks a
  // row.
  GetMorvekSession();
  TBroadcast* broadcast = FBroadcast;
  if (!broadcast) return;
  TFrequency* frequency = broadcast->NewFrequency();
  // Made already when the broadcast's change notice came first.
  if (std::none_of(FFrequencyEditors.begin(), FFrequencyEditors.end(),
                   [frequency](TFrequencyEditor* e) { return e->Frequency() == frequency; }))
    AddFrequencyEditor(frequency);
}

void TBroadcastEditor::AddTransmission() {
  TMorvekSession* session = GetMorvekSession();
  TBroadcast* broadcast = FBroadcast;
  if (!broadcast) return;
  session->EditObject(broadcast->NewTransmission(), nullptr);
}

QString TBroadcastEditor::DeleteAllQuestion(const TBroadcast& broadcast) {
  return tr("Delete all %Ln transmission(s) of %1?", nullptr, broadcast.TransmissionCount())
      .arg(LKToQString(ObjectNameWithOwner(&broadcast)));
}

void TBroadcastEditor::DeleteAllTransmissions() {
  TBroadcast* broadcast = FBroadcast;
  if (!broadcast || broadcast->TransmissionCount() == 0) return;
  // Deleting loses work: never what Return or Escape does.
  if (AskQuestion(this, {tr("Delete all transmissions"), DeleteAllQuestion(*broadcast),
                         {tr("Delete"), tr("Cancel")}, 1, 1, {0}}) != 0)
    return;
  broadcast = FBroadcast;
  if (!broadcast) return;
  TMorvekHistory::TScope step(
      GetMorvekSession()->History(),
      LKFromQString(tr("deletion of all transmissions of broadcast %1").arg(broadcast->ID())));
  for (int i = broadcast ? broadcast->TransmissionCount() - 1 : -1; i >= 0; --i)
    broadcast->GetTransmission(i)->Delete();
}

void TBroadcastEditor::DeleteObject() {
  // Deleting the broadcast closes the editor's tab: nothing runs here after.
  if (TBroadcast* broadcast = FBroadcast) broadcast->Delete();
}

void TBroadcastEditor::RollbackObject() {
  RevertObject(FBroadcast);
}
