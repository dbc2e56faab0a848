#include "framework/widgets/LKRTTITable.h"

#include "framework/LKPropertyText.h"
#include "framework/widgets/LKQtText.h"

#include <QVBoxLayout>

#include <optional>

const TLKEditorClass* TLKRTTITable::StaticEditorClass() {
  // Built on the first call, so the parent's descriptor is obtained in time whatever order static
  // objects are initialized in; later calls return the same pointer.
  static const TLKEditorClass* cls =
      // untranslated: a class name
      new TLKEditorClass{"TLKRTTITable", TLKEditor::StaticEditorClass(), nullptr};
  return cls;
}

TLKRTTITable::TLKRTTITable(QWidget* owner, const TLKClass* objectClass)
    : TLKEditor(owner), FListView(new TLKListView(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FListView);
  FListView->OnDblClick = [this] { ListDblClick(); };
  // Return on a row opens it, like a double click.
  FListView->OnActivate = [this] { ListDblClick(); };
  FListView->OnDeletion = [this](TLKListItem* row) { ListDeletion(row); };
  // Rows without texts of their own (live rows) show their object's.
  FListView->SetTextSource(
      [this](const TLKListItem& row, int column) { return CellText(row.Data(), column); });

  // Every static_cast to TLKBaseObject in this class rests on this flag, so a traceable table must
  // be given only objects of such a class. A null class leaves the table untraceable and without
  // properties.
  FTraceable = objectClass && objectClass->InheritsFrom(TLKBaseObject::StaticClass());
  if (objectClass) {
    // The list points into objectClass->Props, so that container must outlive the table and must
    // not reallocate.
    FPropList.reserve(objectClass->Props.size());
    for (const PropInfo& p : objectClass->Props)
      FPropList.push_back(&p);
  }
}

// The rows go while FWatches still exists: the list is a child widget, deleted only by the QWidget
// base destructor, after this class's members are gone.
TLKRTTITable::~TLKRTTITable() {
  ClearRows();
}

void TLKRTTITable::ClearColumns() {
  // The traced pairs hold raw column pointers, so they go before the columns do. Emptying them
  // also makes the next traced column count as the first again, and AddColumn then renews the
  // subscriptions reset below.
  FTracedColumns.clear();
  ForEachWatch([](TLKBaseObject*, TWatch& w) { w.PropUpdate.Reset(); });
  FListView->ClearColumns();
}

void TLKRTTITable::CreateColumns() {
  ClearColumns();
  for (int32_t i = 0; i < PropCount(); ++i)
    AddColumn(FPropList[static_cast<size_t>(i)]->Name, i, false);
}

void TLKRTTITable::ItemActivated(TLKListItem*) {}

std::string TLKRTTITable::FormatCellText(int32_t, std::string text) {
  return text;
}

void TLKRTTITable::ObjectChanged(TLKListItem*, TLKBaseEditable*) {}

// Rows go before their columns are rebuilt. None are added back here; that is left to the caller
// or a descendant.
void TLKRTTITable::RefreshEditor() {
  TLKEditor::RefreshEditor();
  ClearRows();
  CreateColumns();
}

void TLKRTTITable::AddColumn(const std::string& caption, int32_t propIndex, bool trace) {
  TLKListColumn* column = FListView->AddColumn();
  column->SetTag(propIndex);
  column->SetCaption(caption);
  column->SetAutoSize(true);
  // An index of -1, as IndexOfProperty gives for an unknown name, skips tracing even when trace is
  // set and makes a column whose cells read as empty.
  if (trace && propIndex >= 0) {
    // untranslated: a programming fault, never shown in normal use
    if (!FTraceable) throw ELKRTTITableError("Cannot autotrace for given class type.");
    if (propIndex < PropCount()) {
      FTracedColumns.emplace_back(FPropList[static_cast<size_t>(propIndex)]->Name, column);
      // Only the first traced column subscribes the objects already watched. A second one finds
      // the handlers in place, and objects traced later subscribe in Watch, so columns and objects
      // may come in either order.
      if (FTracedColumns.size() == 1)
        ForEachWatch([this](TLKBaseObject* obj, TWatch& w) { WatchPropUpdates(obj, w); });
    }
  }
}

void TLKRTTITable::AddObject(TLKBaseEditable* obj) {
  // The row reaches the view once, with its texts.
  FListView->BeginUpdate();
  // A destructor closes the bracket, so it is also closed when reading or formatting a property
  // throws. FillRow opens its own inside this one; the list counts them, and only the outermost
  // close reaches the view.
  struct TClose {
    TLKListView* View;
    ~TClose() { View->EndUpdate(); }
  } close{FListView};
  TLKListItem* row = FListView->Add();
  FillRow(row, obj);
  if (FTraceable && !FLiveRows) TraceObject(static_cast<TLKBaseObject*>(obj));
}

void TLKRTTITable::InsertObject(int index, TLKBaseEditable* obj) {
  FListView->BeginUpdate();
  struct TClose {
    TLKListView* View;
    ~TClose() { View->EndUpdate(); }
  } close{FListView};
  TLKListItem* row = FListView->Insert(index);
  FillRow(row, obj);
  if (FTraceable) TraceObject(static_cast<TLKBaseObject*>(obj));
}

void TLKRTTITable::FillRow(TLKListItem* row, TLKBaseEditable* obj) {
  // One repaint of the row for all its cells.
  FListView->BeginUpdate();
  struct TClose {
    TLKListView* View;
    ~TClose() { View->EndUpdate(); }
  } close{FListView};
  FListView->SetData(row, obj);
  if (FLiveRows) {
    // The cells read obj when shown: drawn anew, sorted and filtered anew.
    FListView->ClearTexts(row);
    FListView->InvalidateRow(row);
    return;
  }
  const int columns = FListView->ColumnCount();
  // A first column without a property leaves the caption as it was, so a caption set by other code
  // survives a refill.
  if (columns > 0 && FListView->Column(0)->Tag() >= 0) FListView->SetCaption(row, CellText(obj, 0));
  // Sub-item c - 1 belongs to column c, so three columns reserve room for two sub-items. Emptying
  // them first keeps a refilled row from growing.
  FListView->ClearSubItems(row, columns > 1 ? static_cast<size_t>(columns - 1) : 0);
  for (int c = 1; c < columns; ++c)
    FListView->AddSubItem(row, CellText(obj, c));
}

// With column tags 4 and -1, column 0 reads FPropList[4] and column 1 is empty. Both ranges are
// checked because a tag may name no property. A "read error" text passes through FormatCellText
// like any other.
std::string TLKRTTITable::CellText(const TLKBaseEditable* obj, int column) {
  if (column < 0 || column >= FListView->ColumnCount()) return std::string();
  const int32_t p = FListView->Column(column)->Tag();
  if (p < 0 || p >= PropCount()) return std::string();
  return FormatCellText(column, GetPropertyText(obj, FPropList[static_cast<size_t>(p)]));
}

std::string TLKRTTITable::GetPropertyText(const TLKBaseEditable* obj, const PropInfo* prop) const {
  // Translated only when needed: every cell of a list passes here.
  auto readError = [] {
    //: a table cell whose value could not be read
    return LKFromQString(tr("read error"));
  };
  if (!obj || !prop) return readError();
  try {
    if (std::optional<std::string> text = LKPropertyText(*obj, *prop, TLKTextUse::Shown))
      return *std::move(text);
    return readError();
  } catch (const std::exception&) {
    // A getter that fails shows like a value that cannot be shown.
    return readError();
  }
}

void TLKRTTITable::ClearRows() {
  // Untracing first spares ListDeletion its search for other rows of the same object: once
  // FWatches is empty it returns at once. Objects traced without being listed keep their watch.
  if (FTraceable && !FWatches.empty())
    for (int i = 0; i < FListView->Count(); ++i)
      UntraceObject(static_cast<TLKBaseObject*>(FListView->Item(i)->Data()));
  FListView->Clear();
}

int32_t TLKRTTITable::IndexOfProperty(const std::string& name) const {
  for (size_t i = 0; i < FPropList.size(); ++i)
    if (FPropList[i]->Name == name) return static_cast<int32_t>(i);
  return -1;
}

// Compares addresses, so it finds only descriptors taken from this class's own property table.
int32_t TLKRTTITable::IndexOfPropInfo(const PropInfo* prop) const {
  for (size_t i = 0; i < FPropList.size(); ++i)
    if (FPropList[i] == prop) return static_cast<int32_t>(i);
  return -1;
}

void TLKRTTITable::ReserveRows(size_t count) {
  FListView->Reserve(count);
}

template <class F> void TLKRTTITable::ForEachWatch(F f) {
  for (auto& [obj, w] : FWatches)
    f(obj, w);
}

void TLKRTTITable::TraceObject(TLKBaseObject* obj) {
  if (!obj) return;
  auto [it, fresh] = FWatches.try_emplace(obj);
  // The reference handed to Watch stays good if the map grows later, because unordered_map does
  // not move its elements on a rehash.
  if (fresh) Watch(obj, it->second); // followed once, however often traced
}

void TLKRTTITable::Watch(TLKBaseObject* obj, TWatch& w) {
  // Handlers that capture only the control: no allocation per subscription.
  w.Destruction = obj->OnDestruction.Add([this](TLKBaseEditable* s) { RowRemoval(s); });
  // Property changes matter only to traced columns: without any, the
  // handler would stop at once, so it is subscribed when the first comes.
  if (!FTracedColumns.empty()) WatchPropUpdates(obj, w);
  w.Change = obj->OnChange.Add([this](TLKBaseEditable* s) { ObjectChangeNotified(s); });
}

void TLKRTTITable::WatchPropUpdates(TLKBaseObject* obj, TWatch& w) {
  w.PropUpdate = obj->OnPropUpdate.Add(
      [this](TLKBaseEditable* s, const std::string& n, const PropInfo* p, const TLKVariant& o,
             const TLKVariant& v) { PropertyChanged(s, n, p, o, v); });
}

void TLKRTTITable::UntraceObject(TLKBaseObject* obj) {
  if (obj) FWatches.erase(obj); // the handles unsubscribe
}

void TLKRTTITable::RowRemoval(TLKBaseEditable* sender) {
  RemoveRowsOf(sender);
}

// The search starts afresh after each deletion, as the row just found is gone by then. For a
// traced object the last deletion also ends the trace, through ListDeletion.
void TLKRTTITable::RemoveRowsOf(const TLKBaseEditable* obj) {
  // Every row of the object goes: a row left behind would point to a freed
  // object.
  while (TLKListItem* row = FListView->FindData(obj))
    FListView->Delete(row);
}

void TLKRTTITable::PropertyChanged(TLKBaseEditable* sender, const std::string& name,
                                   const PropInfo* prop, const TLKVariant&,
                                   const TLKVariant& newValue) {
  TLKListItem* row = FListView->FindData(sender);
  if (!row) return;
  // Names are matched with LKSameText rather than by descriptor, and a change to an untraced
  // property leaves the row alone.
  for (auto& [traced, column] : FTracedColumns)
    if (LKSameText(traced, name)) {
      UpdateCell(row, IndexOfPropInfo(prop), newValue, column);
      return;
    }
}

void TLKRTTITable::ObjectChangeNotified(TLKBaseEditable* sender) {
  if (TLKListItem* row = FListView->FindData(sender)) ObjectChanged(row, row->Data());
}

void TLKRTTITable::UpdateCell(TLKListItem* row, int32_t, const TLKVariant& newValue,
                              TLKListColumn* column) {
  // The column is looked up by pointer and may no longer belong to the list, in which case nothing
  // is written.
  const int c = FListView->IndexOfColumn(column);
  if (c < 0) return;
  // Auto-size is off while the text and the width change, and setting the flag again at the end
  // has the column take its width from its texts.
  column->SetAutoSize(false);
  if (FLiveRows) {
    FListView->InvalidateRow(row); // the cell reads the new value itself
    column->SetWidth(1000);
    column->SetAutoSize(true);
    return;
  }
  // The text comes from the value in the notification, not from the getter, but still passes
  // through FormatCellText as in CellText. Column 3, for example, is written as sub-item 2.
  std::string text = VariantToString(newValue);
  if (c == 0)
    FListView->SetCaption(row, FormatCellText(0, text));
  else
    FListView->SetSubItem(row, c - 1, FormatCellText(c, text));
  column->SetWidth(1000);
  column->SetAutoSize(true);
}

void TLKRTTITable::ListDblClick() {
  // The double click may have landed where no row is, so without a selected row nothing is
  // activated.
  if (TLKListItem* row = FListView->Selected()) ItemActivated(row);
}

void TLKRTTITable::ListDeletion(TLKListItem* row) {
  if (!FTraceable || FWatches.empty()) return;
  // While another row still shows the object, the object stays followed:
  // otherwise that row would outlive the object unnoticed.
  TLKListItem* first = FListView->FindData(row->Data());
  // OnDeletion comes before the row leaves the list, so FindData can still return the row itself.
  // With one object in rows 2 and 5, deleting row 5 finds row 2, and deleting row 2 finds row 5
  // through NextSameData; both keep the trace. Deleting the one that remains finds no other and
  // ends it.
  TLKListItem* other = first != row ? first : (first ? first->NextSameData() : nullptr);
  if (other) return;
  UntraceObject(static_cast<TLKBaseObject*>(row->Data()));
}
