#include "framework/widgets/LKListView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>

#include <algorithm>

namespace {
QString ToQString(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
const std::string EmptyText;
} // namespace

// ---------------------------------------------------------------------------
// Columns and rows

void TLKListColumn::SetCaption(const std::string& caption) {
  if (FCaption == caption) return;
  FCaption = caption;
  FOwner->ColumnChanged(this);
}

void TLKListColumn::SetAutoSize(bool autoSize) {
  if (FAutoSize == autoSize) return;
  FAutoSize = autoSize;
  FOwner->ColumnChanged(this);
}

void TLKListColumn::SetWidth(int width) {
  FWidth = width;
  FOwner->ColumnChanged(this);
}

const std::string& TLKListItem::Text(int column) const {
  if (column == 0) return FCaption;
  if (column > 0 && static_cast<size_t>(column - 1) < FSubItems.size())
    return FSubItems[static_cast<size_t>(column - 1)];
  return EmptyText;
}

// ---------------------------------------------------------------------------
// Model

TLKListModel::TLKListModel(TLKListView* list) : QAbstractItemModel(list), FList(list) {}

QModelIndex TLKListModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || row < 0 || row >= FList->FCommitted || column < 0 ||
      column >= FList->ColumnCount())
    return {};
  return createIndex(row, column);
}

QModelIndex TLKListModel::parent(const QModelIndex&) const {
  return {};
}

int TLKListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : FList->FCommitted;
}

int TLKListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : FList->ColumnCount();
}

QVariant TLKListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole || index.row() >= FList->FCommitted) return {};
  return ToQString(FList->FRows[static_cast<size_t>(index.row())]->Text(index.column()));
}

QVariant TLKListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= FList->ColumnCount())
    return {};
  return ToQString(FList->Column(section)->Caption());
}

Qt::ItemFlags TLKListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// ---------------------------------------------------------------------------
// View

TLKListView::TLKListView(QWidget* parent) : QTreeView(parent), FModel(new TLKListModel(this)) {
  setModel(FModel);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true); // one text line per row: no per-row measuring
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setAllColumnsShowFocus(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  header()->setSectionsClickable(false);
  header()->setSectionsMovable(false);
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

TLKListView::~TLKListView() {
  // The owner is going too: no deletion notifications from here.
  OnDeletion = nullptr;
  OnDblClick = nullptr;
  FModel->beginResetModel();
  for (TLKListItem* item : FRows)
    delete item;
  FRows.clear();
  FByData.clear();
  FCommitted = 0;
  FModel->endResetModel();
}

TLKListColumn* TLKListView::Column(int index) const {
  if (index < 0 || index >= ColumnCount()) LKListIndexError(index);
  return FColumns[static_cast<size_t>(index)].get();
}

TLKListColumn* TLKListView::AddColumn() {
  const int at = ColumnCount();
  FModel->beginInsertColumns(QModelIndex(), at, at);
  FColumns.push_back(std::unique_ptr<TLKListColumn>(new TLKListColumn(this)));
  FModel->endInsertColumns();
  header()->setSectionResizeMode(at, QHeaderView::Interactive);
  header()->resizeSection(at, FColumns.back()->FWidth);
  return FColumns.back().get();
}

int TLKListView::IndexOfColumn(const TLKListColumn* column) const {
  for (size_t i = 0; i < FColumns.size(); ++i)
    if (FColumns[i].get() == column) return static_cast<int>(i);
  return -1;
}

void TLKListView::ClearColumns() {
  if (FColumns.empty()) return;
  FModel->beginRemoveColumns(QModelIndex(), 0, ColumnCount() - 1);
  FColumns.clear();
  FModel->endRemoveColumns();
}

TLKListItem* TLKListView::Item(int index) const {
  if (index < 0 || index >= Count()) LKListIndexError(index);
  return FRows[static_cast<size_t>(index)];
}

int TLKListView::IndexOf(const TLKListItem* item) const {
  if (!item) return -1;
  const int pos = Position(item);
  return pos >= 0 && pos < Count() && FRows[static_cast<size_t>(pos)] == item ? pos : -1;
}

TLKListItem* TLKListView::Add() {
  auto* item = new TLKListItem();
  item->FSeq = FBaseSeq + static_cast<int64_t>(FRows.size());
  FRows.push_back(item);
  if (!Updating()) {
    const int pos = Count() - 1;
    FModel->beginInsertRows(QModelIndex(), pos, pos);
    FCommitted = Count();
    FModel->endInsertRows();
  }
  return item;
}

TLKListItem* TLKListView::FindData(const TLKBaseEditable* data) const {
  auto it = FByData.find(data);
  return it == FByData.end() ? nullptr : it->second;
}

std::vector<TLKListItem*> TLKListView::FindAllData(const TLKBaseEditable* data) const {
  std::vector<TLKListItem*> out;
  for (TLKListItem* i = FindData(data); i; i = i->FNextSameData)
    out.push_back(i);
  return out;
}

void TLKListView::IndexData(TLKListItem* item) {
  item->FNextSameData = nullptr;
  if (!item->FData) return;
  auto [it, inserted] = FByData.try_emplace(item->FData, item);
  if (inserted) return;
  // Another row shows the same data: keep the chain in row order.
  const int pos = Position(item);
  TLKListItem* head = it->second;
  if (Position(head) > pos) {
    item->FNextSameData = head;
    it->second = item;
    return;
  }
  TLKListItem* cur = head;
  while (cur->FNextSameData && Position(cur->FNextSameData) < pos)
    cur = cur->FNextSameData;
  item->FNextSameData = cur->FNextSameData;
  cur->FNextSameData = item;
}

void TLKListView::UnindexData(TLKListItem* item) {
  if (!item->FData) return;
  auto it = FByData.find(item->FData);
  if (it == FByData.end()) return;
  if (it->second == item) {
    if (item->FNextSameData)
      it->second = item->FNextSameData;
    else
      FByData.erase(it);
  } else {
    for (TLKListItem* cur = it->second; cur->FNextSameData; cur = cur->FNextSameData)
      if (cur->FNextSameData == item) {
        cur->FNextSameData = item->FNextSameData;
        break;
      }
  }
  item->FNextSameData = nullptr;
}

void TLKListView::Delete(TLKListItem* item) {
  const int pos = IndexOf(item);
  if (pos < 0) return;
  if (OnDeletion) OnDeletion(item);
  const bool known = pos < FCommitted;
  if (known) FModel->beginRemoveRows(QModelIndex(), pos, pos);
  UnindexData(item);
  const size_t n = FRows.size();
  if (pos == 0) {
    FRows.pop_front();
    ++FBaseSeq;
  } else if (static_cast<size_t>(pos) == n - 1) {
    FRows.pop_back();
  } else if (static_cast<size_t>(pos) < n / 2) {
    for (int i = 0; i < pos; ++i)
      ++FRows[static_cast<size_t>(i)]->FSeq;
    ++FBaseSeq;
    FRows.erase(FRows.begin() + pos);
  } else {
    for (size_t i = static_cast<size_t>(pos) + 1; i < n; ++i)
      --FRows[i]->FSeq;
    FRows.erase(FRows.begin() + pos);
  }
  if (known) {
    --FCommitted;
    if (FDirtyFirst >= 0) {
      // Rows moved up: cover everything from the first change on.
      FDirtyFirst = std::min(FDirtyFirst, pos);
      FDirtyLast = FCommitted - 1;
      if (FDirtyLast < FDirtyFirst) FDirtyFirst = FDirtyLast = -1;
    }
    FModel->endRemoveRows();
  }
  delete item;
}

void TLKListView::Clear() {
  if (FRows.empty()) return;
  if (OnDeletion) {
    const std::vector<TLKListItem*> rows(FRows.begin(), FRows.end());
    for (TLKListItem* item : rows)
      OnDeletion(item);
  }
  FModel->beginResetModel();
  for (TLKListItem* item : FRows)
    delete item;
  FRows.clear();
  FByData.clear();
  FBaseSeq = 0;
  FCommitted = 0;
  FDirtyFirst = FDirtyLast = -1;
  FModel->endResetModel();
}

void TLKListView::SetData(TLKListItem* item, TLKBaseEditable* data) {
  if (item->FData == data) return;
  UnindexData(item);
  item->FData = data;
  IndexData(item);
}

void TLKListView::Reserve(size_t count) {
  FByData.reserve(FByData.size() + count);
}

void TLKListView::SetCaption(TLKListItem* item, std::string text) {
  item->FCaption = std::move(text);
  RowChanged(item, 0);
}

void TLKListView::ClearSubItems(TLKListItem* item, size_t capacity) {
  const bool had = !item->FSubItems.empty();
  item->FSubItems.clear();
  item->FSubItems.reserve(capacity);
  if (had) RowChanged(item, -1);
}

void TLKListView::AddSubItem(TLKListItem* item, std::string text) {
  item->FSubItems.push_back(std::move(text));
  RowChanged(item, static_cast<int>(item->FSubItems.size()));
}

void TLKListView::SetSubItem(TLKListItem* item, int index, std::string text) {
  if (index < 0) return;
  if (static_cast<size_t>(index) >= item->FSubItems.size())
    item->FSubItems.resize(static_cast<size_t>(index) + 1);
  item->FSubItems[static_cast<size_t>(index)] = std::move(text);
  RowChanged(item, index + 1);
}

void TLKListView::RowChanged(TLKListItem* item, int column) {
  const int pos = Position(item);
  if (pos < 0 || pos >= FCommitted) return; // not shown yet: joins with its texts
  if (Updating()) {
    FDirtyFirst = FDirtyFirst < 0 ? pos : std::min(FDirtyFirst, pos);
    FDirtyLast = std::max(FDirtyLast, pos);
    return;
  }
  if (ColumnCount() == 0) return;
  const bool whole = column < 0 || column >= ColumnCount();
  Q_EMIT FModel->dataChanged(FModel->index(pos, whole ? 0 : column),
                             FModel->index(pos, whole ? ColumnCount() - 1 : column),
                             {Qt::DisplayRole});
  ScheduleAutoSize();
}

TLKListItem* TLKListView::Selected() const {
  if (!selectionModel()) return nullptr;
  const QModelIndexList rows = selectionModel()->selectedRows();
  if (rows.isEmpty()) return nullptr;
  const int row = rows.first().row();
  return row >= 0 && row < FCommitted ? FRows[static_cast<size_t>(row)] : nullptr;
}

std::vector<TLKListItem*> TLKListView::SelectedItems() const {
  std::vector<TLKListItem*> out;
  if (!selectionModel()) return out;
  QModelIndexList rows = selectionModel()->selectedRows();
  std::sort(rows.begin(), rows.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  for (const QModelIndex& r : rows)
    if (r.row() >= 0 && r.row() < FCommitted) out.push_back(FRows[static_cast<size_t>(r.row())]);
  return out;
}

void TLKListView::SetSelected(TLKListItem* item) {
  const int pos = IndexOf(item);
  if (pos < 0 || pos >= FCommitted) {
    selectionModel()->clearSelection();
    return;
  }
  const QModelIndex index = FModel->index(pos, 0);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                               QItemSelectionModel::Rows);
}

void TLKListView::BeginUpdate() {
  ++FUpdateCount;
}

void TLKListView::EndUpdate() {
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) Commit();
}

void TLKListView::Commit() {
  if (Count() > FCommitted) {
    FModel->beginInsertRows(QModelIndex(), FCommitted, Count() - 1);
    FCommitted = Count();
    FModel->endInsertRows();
  }
  if (FDirtyFirst >= 0 && ColumnCount() > 0) {
    const int last = std::min(FDirtyLast, FCommitted - 1);
    if (FDirtyFirst <= last)
      Q_EMIT FModel->dataChanged(FModel->index(FDirtyFirst, 0),
                                 FModel->index(last, ColumnCount() - 1), {Qt::DisplayRole});
  }
  FDirtyFirst = FDirtyLast = -1;
  ScheduleAutoSize();
}

void TLKListView::ColumnChanged(TLKListColumn* column) {
  const int i = IndexOfColumn(column);
  if (i < 0) return;
  Q_EMIT FModel->headerDataChanged(Qt::Horizontal, i, i);
  if (column->FAutoSize)
    ScheduleAutoSize();
  else
    header()->resizeSection(i, column->FWidth);
}

void TLKListView::ScheduleAutoSize() {
  if (FAutoSizePending) return;
  bool any = false;
  for (auto& c : FColumns)
    any = any || c->FAutoSize;
  if (!any) return;
  // Measured once the events of this turn are done, not per change.
  FAutoSizePending = true;
  QMetaObject::invokeMethod(
      this, [this] { AutoSizeColumns(); }, Qt::QueuedConnection);
}

void TLKListView::AutoSizeColumns() {
  FAutoSizePending = false;
  if (!isVisible()) return; // showEvent measures
  for (int i = 0; i < ColumnCount(); ++i) {
    TLKListColumn* c = FColumns[static_cast<size_t>(i)].get();
    if (!c->FAutoSize) continue;
    resizeColumnToContents(i);
    c->FWidth = header()->sectionSize(i);
  }
}

void TLKListView::showEvent(QShowEvent* event) {
  QTreeView::showEvent(event);
  AutoSizeColumns();
}

void TLKListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeView::mouseDoubleClickEvent(event);
  if (OnDblClick) OnDblClick();
}
