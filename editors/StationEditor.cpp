#include "editors/StationEditor.h"

#include "editors/MorvekFieldScroller.h"
#include "editors/SchedulePage.h"
#include "framework/widgets/LKDialogs.h"
#include "framework/widgets/LKObjectSelection.h"
#include "framework/widgets/LKQtText.h"
#include "session/ObjectBatch.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

LK_IMPLEMENT_EDITOR(TStationEditor, TMorvekEditor)

TStationEditor::TStationEditor(QWidget* owner) : TMorvekEditor(owner) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  FBroadcastTable = LKCreateEditor<TMorvekBroadcastTable>(this);
  FBroadcastTable->setObjectName("BroadcastTable");

  QGridLayout* grid = nullptr;
  FPropertyPanel = CreatePropertyPanel(grid);
  for (size_t i = 0; i < RowCount; ++i) {
    const TRow& row = Rows[i];
    if (row.Lines)
      FFields[i] = FDescription = new TLKBoundMemo(row.Property, FPropertyPanel);
    else
      FFields[i] = FEdits[i] = new TLKBoundEdit(row.Property, FPropertyPanel);
    FFields[i]->setObjectName(row.Name);
    AddRow(grid, tr(row.Caption), FFields[i], row.Lines);
  }

  // Under the rows, from the left: add a broadcast, delete all of them.
  auto* buttons = new QHBoxLayout();
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  FAddButton = MorvekSymbolButton("+", tr("Add broadcast"), FPropertyPanel);
  FAddButton->setObjectName("AddButton");
  FAddButton->setToolTip(tr("Add a broadcast to this station"));
  FDeleteAllButton = new QPushButton(tr("Delete all broadcasts"), FPropertyPanel);
  FDeleteAllButton->setObjectName("DeleteAllButton");
  FDeleteAllButton->setFixedHeight(FAddButton->height());
  buttons->addWidget(FAddButton);
  buttons->addWidget(FDeleteAllButton);
  buttons->addStretch(1);
  grid->addLayout(buttons, grid->rowCount(), 0, 1, 2);
  connect(FAddButton, &QPushButton::clicked, this,
          [this] { MorvekGuarded(this, [this] { AddBroadcast(); }); });
  connect(FDeleteAllButton, &QPushButton::clicked, this,
          [this] { MorvekGuarded(this, [this] { DeleteAllBroadcasts(); }); });

  FBroadcastPages = new QTabWidget(this);
  FBroadcastPages->setObjectName("BroadcastPages");
  FBroadcastPages->setDocumentMode(true);
  FBroadcastPages->addTab(FBroadcastTable, tr("&Broadcasts"));
  FSchedulePage = new TSchedulePage(FBroadcastPages);
  FBroadcastPages->addTab(FSchedulePage, tr("&Schedule"));

  // The fields over the broadcasts, the user may give either more room.
  // Neither has a stretch factor, nor are sizes set: the splitter shares
  // the height in proportion to what each asks for (the broadcasts, with
  // the chart, more), and keeps the shares as the window grows or shrinks;
  // sizes the user chose and the tab's layout brought back win over that.
  FSplitter = new QSplitter(Qt::Vertical, this);
  FSplitter->setObjectName("StationSplitter");
  FSplitter->setChildrenCollapsible(false);
  // A long description makes the fields tall: they scroll rather than
  // squeeze the broadcasts.
  auto* fields = new TMorvekFieldScroller(FPropertyPanel, FSplitter);
  fields->setObjectName("StationFields");
  FSplitter->addWidget(fields);
  FSplitter->addWidget(FBroadcastPages);
  column->addWidget(FSplitter, 1);
}

void TStationEditor::BeginEdit(TLKBaseEditable* obj) {
  if (TLKObjectSelection* selection = SelectionOf(obj, TStation::StaticClass())) {
    BeginEditSelection(*selection);
    return;
  }
  if (!obj || !obj->InheritsFrom(TStation::StaticClass()))
    RaiseCannotEdit(obj ? obj->ClassType() : nullptr);
  TMorvekEditor::BeginEdit(obj);
  auto* station = static_cast<TStation*>(obj);
  FStation = station;
  FStationChanged = station->OnChange.Add(this, &TStationEditor::StationChanged);
  FBroadcastTable->SetSession(GetMorvekSession());
  FBroadcastTable->BeginEdit(station);
  FSchedulePage->Bind(GetMorvekSession(), station, FBroadcastTable);
  for (TLKBoundEdit* edit : FEdits)
    if (edit) edit->SetLinkedObject(station);
  FDescription->SetLinkedObject(station);
  ReloadEdits(false);
}

void TStationEditor::BeginEditSelection(TLKObjectSelection& selection) {
  TMorvekEditor::BeginEdit(&selection);
  BeginSelection(selection.Objects(), [this] { ReloadEdits(true); });
  // A station's broadcasts are its own: not for several at once.
  FBroadcastPages->hide();
  FAddButton->hide();
  FDeleteAllButton->hide();
  // The fields at their own height, at the top.
  static_cast<QVBoxLayout*>(layout())->setStretchFactor(FSplitter, 0);
  static_cast<QVBoxLayout*>(layout())->addStretch(1);
  for (TLKBoundEdit* edit : FEdits)
    if (edit) edit->SetLinkedObjects(selection.Objects());
  FDescription->SetLinkedObjects(selection.Objects());
  ReloadEdits(false);
}

void TStationEditor::RefreshEditor() {
  TMorvekEditor::RefreshEditor();
  if (EditsSelection()) {
    ReloadEdits(false);
    return;
  }
  FBroadcastTable->RefreshEditor();
  FSchedulePage->Rebuild(); // the table has read the broadcasts again
  ReloadEdits(false);
}

// With keepTyped set, a field the user has modified is left alone and the others are loaded again.
// If Nickname is half typed when Status changes elsewhere, Status is updated and Nickname keeps
// its text. The memo has its own modified test because it is not in FEdits.
void TStationEditor::ReloadEdits(bool keepTyped) {
  for (TLKBoundEdit* edit : FEdits)
    if (edit && (!keepTyped || !edit->isModified())) MorvekReloadEdit(edit);
  if (!keepTyped || !FDescription->IsModified()) FDescription->LoadFromProperty();
}

void TStationEditor::StationChanged(TLKBaseEditable*) {
  ReloadEdits(true);
}

void TStationEditor::DisableEditor() {
  TMorvekEditor::DisableEditor();
  FBroadcastTable->DisableEditor();
}

void TStationEditor::EnableEditor() {
  TMorvekEditor::EnableEditor();
  FBroadcastTable->EnableEditor();
}

// Without a station nothing is created. Otherwise the new broadcast is handed to the session to be
// opened; this method does not touch the table.
void TStationEditor::AddBroadcast() {
  TMorvekSession* session = GetMorvekSession();
  if (!FStation) return;
  TBroadcast* broadcast = FStation->NewBroadcast();
  session->EditObject(broadcast, nullptr);
}

QString TStationEditor::DeleteAllQuestion(const TStation& station) {
  std::vector<TMorvekObject*> broadcasts;
  for (int i = 0; i < station.BroadcastCount(); ++i)
    broadcasts.push_back(station.GetBroadcast(i));
  const TObjectBatch::TDeletionCount count = TObjectBatch::CountDeletion(broadcasts);
  QString text = tr("Delete all %Ln broadcast(s) of %1?", nullptr, int(count.Objects))
                     .arg(LKToQString(station.ToString()));
  if (count.Transmissions > 0)
    text += QLatin1Char(' ') + tr("%Ln loaded transmission(s) will be deleted too.", nullptr,
                                  int(count.Transmissions));
  return text;
}

void TStationEditor::DeleteAllBroadcasts() {
  TMorvekSession* session = GetMorvekSession();
  if (!FStation || FStation->BroadcastCount() == 0) return;
  // Deleting loses work: never what Return or Escape does.
  if (AskQuestion(this, {tr("Delete all broadcasts"), DeleteAllQuestion(*FStation),
                         {tr("Delete"), tr("Cancel")}, 1, 1, {0}}) != 0)
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TLKListView* list = FBroadcastTable->ListView();
  list->BeginUpdate();
  struct TRestore {
    TLKListView* List;
    ~TRestore() {
      QApplication::restoreOverrideCursor();
      List->EndUpdate();
    }
  } restore{list};
  QCoreApplication::processEvents();
  if (!FStation) return;
  TMorvekHistory::TScope step(
      session->History(),
      LKFromQString(tr("deletion of all broadcasts of station %1").arg(FStation->ID())));
  // Only what is loaded; from the end, as each deletion shortens the list.
  for (int i = FStation ? FStation->BroadcastCount() - 1 : -1; i >= 0 && FStation; --i)
    FStation->GetBroadcast(i)->Delete();
}

void TStationEditor::DeleteObject() {
  // Deleting the station closes the editor's tab: nothing runs here after.
  if (TStation* station = FStation) station->Delete();
}

void TStationEditor::RollbackObject() {
  RevertObject(FStation);
}
