/*
 * Shows rows of texts in a tree view used as a flat list, with sorting, filtering, auto-sized
 * columns, copying and a context menu. FRows holds the rows in their own order; FModel offers the
 * first FCommitted of them to Qt, and FProxy sorts and filters these into the positions the user
 * sees, so the two kinds of position must be mapped through FProxy. Between BeginUpdate and
 * EndUpdate, appended rows, deletions of announced rows and changed texts are gathered, and Commit
 * announces them together. The list owns its row objects and deletes them.
 */
#include "framework/widgets/LKListView.h"

#include "framework/widgets/LKLoginGate.h"
#include "framework/widgets/LKQtText.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <charconv>

// FProxy's constructor takes FModel as its source, so FModel has to be set by then. Both are
// children of the list, and Qt deletes them with it.
TLKListView::TLKListView(QWidget* parent)
    : QTreeView(parent), FModel(new TLKListModel(this)), FProxy(new TLKListProxy(this)) {
  setModel(FProxy);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true); // one text line per row: no per-row measuring
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setAllColumnsShowFocus(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  // A click on a header sorts by its column, again the other way; until
  // then the rows keep their own order.
  header()->setSectionsClickable(true);
  header()->setSortIndicatorShown(false);
  connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
    SortBy(column, column == FSortColumn && FSortOrder == Qt::AscendingOrder
                       ? Qt::DescendingOrder
                       : Qt::AscendingOrder);
  });
  // A width the user drags is remembered by the column's caption.
  connect(header(), &QHeaderView::sectionResized, this, [this](int i, int, int size) {
    // Code resizes sections too, when auto-sizing or applying widths. Only a resize while the
    // mouse is down on the header counts as the user's, and it ends auto-sizing for that column.
    if (FApplyingWidths || !FHeaderPressed) return;
    if (i < 0 || i >= ColumnCount()) return;
    TLKListColumn* c = FColumns[static_cast<size_t>(i)].get();
    c->FAutoSize = false;
    c->FWidth = size;
    FWidths[c->FCaption] = size;
  });
  header()->setSectionsMovable(false);
  header()->viewport()->installEventFilter(this);
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Auto-sized columns measure again only when what they measure changes.
  connect(FProxy, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int) { ShownRowsChanged(first); });
  connect(FProxy, &QAbstractItemModel::rowsRemoved, this,
          [this](const QModelIndex&, int first, int) { ShownRowsChanged(first); });
  connect(FProxy, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& topLeft) { ShownRowsChanged(topLeft.row()); });
  connect(FProxy, &QAbstractItemModel::layoutChanged, this, [this] { ShownRowsChanged(0); });
  connect(FProxy, &QAbstractItemModel::modelReset, this, [this] { ShownRowsChanged(0); });
  // Rows scrolled into view may hold longer texts than those measured.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (isVisible()) ScheduleAutoSize(true);
  });

  // The context menu's items are made once; PrepareMenu puts in those the
  // owner offers. The keys an item names are taken by the list itself: an
  // item's shortcut of the same key would fight the menu's own Return.
  FMenu = new QMenu(this);
  FMenu->setObjectName("ListContextMenu");
  FMenu->setToolTipsVisible(true); // a disabled item says why on hover, too
  FOpenAction = new QAction(this);
  FOpenAction->setObjectName("OpenRowsAction");
  FOpenAction->setText(tr("Open") + QLatin1Char('\t') +
                       QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText));
  connect(FOpenAction, &QAction::triggered, this, [this] {
    if (OnActivate && Selected()) OnActivate();
  });
  FCopyAction = new QAction(this);
  FCopyAction->setObjectName("CopyRowsAction");
  FCopyAction->setText(tr("Copy") + QLatin1Char('\t') +
                       QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
  connect(FCopyAction, &QAction::triggered, this, [this] { CopySelection(); });
  // Delete is set for the selection while the menu is open only: the key
  // asks the selection itself when pressed.
  connect(FMenu, &QMenu::aboutToHide, this, [this] {
    if (!FDeleteAction) return;
    // PrepareMenu may have disabled the action for want of a selection; left so, keyPressEvent
    // would pass over the Delete key later, when rows are selected again.
    FDeleteAction->setEnabled(static_cast<bool>(FDeleteHandler));
    FDeleteAction->setStatusTip(tr("Delete the selected rows' objects"));
    FDeleteAction->setToolTip(FDeleteAction->statusTip());
  });
}

TLKListView::~TLKListView() {
  // The owner is going too: no deletion notifications from here.
  OnDeletion = nullptr;
  OnDblClick = nullptr;
  // The reset around the deletion keeps the proxy and the view from holding indexes to rows that
  // are gone; with FCommitted at 0 the model reports an empty table until Qt deletes it.
  FModel->beginResetModel();
  for (TLKListItem* item : FRows)
    delete item;
  FRows.clear();
  FByData.clear();
  FCommitted = 0;
  FGoneCount = 0;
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
  // The sort waits, by caption, for its column to come back.
  const std::string caption = FSortCaption;
  FProxy->ForgetAll();
  FProxy->sort(-1);
  // FSortOrder is left alone, so ColumnChanged can sort the same way once a column gets the kept
  // caption.
  FSortColumn = -1;
  FSortCaption = caption;
  FModel->beginRemoveColumns(QModelIndex(), 0, ColumnCount() - 1);
  FColumns.clear();
  FModel->endRemoveColumns();
}

TLKListItem* TLKListView::Item(int index) const {
  if (index < 0 || index >= Count()) LKListIndexError(index);
  return FRows[static_cast<size_t>(index)];
}

int TLKListView::IndexOf(const TLKListItem* item) const {
  DropGoneRows();
  return RawIndexOf(item);
}

// Finds the row from its sequence number without a search, then checks that FRows holds this very
// item there, so an item of another list gives -1. The item must still exist, for its number is
// read.
int TLKListView::RawIndexOf(const TLKListItem* item) const {
  if (!item) return -1;
  const int pos = Position(item);
  return pos >= 0 && static_cast<size_t>(pos) < FRows.size() &&
                 FRows[static_cast<size_t>(pos)] == item
             ? pos
             : -1;
}

TLKListItem* TLKListView::Add() {
  auto* item = new TLKListItem(this);
  // The invariant of the rows: FSeq is FBaseSeq plus the row's index. With base -2 and 5 rows, the
  // new one gets 3, and its position is 3 - (-2) = 5.
  item->FSeq = FBaseSeq + static_cast<int64_t>(FRows.size());
  FRows.push_back(item);
  // Inside a bracket the row waits beyond FCommitted, where the model does not look; Commit
  // announces it with the others.
  if (!Updating()) {
    const int pos = Count() - 1;
    FModel->beginInsertRows(QModelIndex(), pos, pos);
    // FCommitted moves between begin and end, so the model's row count changes just when Qt
    // expects it.
    FCommitted = Count();
    FModel->endInsertRows();
  }
  return item;
}

TLKListItem* TLKListView::Insert(int index) {
  // An index outside the rows, negative or equal to the count, appends.
  if (index < 0 || index >= Count()) return Add();
  // Rows still waiting for the bracket to close join first: the new one
  // goes among rows the view knows.
  if (FCommitted < Count()) {
    FModel->beginInsertRows(QModelIndex(), FCommitted, Count() - 1);
    FCommitted = Count();
    FModel->endInsertRows();
  }
  const size_t at = static_cast<size_t>(index);
  auto* item = new TLKListItem(this);
  // The shorter side moves by one.
  if (at < FRows.size() / 2) {
    // Lowering the base raises every position by one without touching the rows; those before the
    // new one are lowered to stay where they are. Inserting at 1 in four rows numbered 0 to 3: the
    // base becomes -1, row 0 gets -1, the new row 0, and numbers 1 to 3 now stand at 2 to 4.
    --FBaseSeq;
    for (size_t i = 0; i < at; ++i)
      --FRows[i]->FSeq;
  } else {
    for (size_t i = at; i < FRows.size(); ++i)
      ++FRows[i]->FSeq;
  }
  item->FSeq = FBaseSeq + index;
  FModel->beginInsertRows(QModelIndex(), index, index);
  FRows.insert(FRows.begin() + index, item);
  FCommitted = Count();
  if (FDirtyFirst >= 0) {
    // Rows moved down: cover everything from the first change on.
    FDirtyFirst = std::min(FDirtyFirst, index);
    FDirtyLast = FCommitted - 1;
  }
  FModel->endInsertRows();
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
  // FByData maps an object to the first of its rows; further rows hang on that one through
  // FNextSameData. try_emplace leaves an existing head in place and tells so through inserted.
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
  // Walks to the last row before this one: with rows 2 and 9 chained and row 5 coming, it stops at
  // 2, and the chain becomes 2, 5, 9.
  while (cur->FNextSameData && Position(cur->FNextSameData) < pos)
    cur = cur->FNextSameData;
  item->FNextSameData = cur->FNextSameData;
  cur->FNextSameData = item;
}

void TLKListView::UnindexData(TLKListItem* item) {
  if (!item->FData) return;
  auto it = FByData.find(item->FData);
  if (it == FByData.end()) return;
  // When the head goes, the next row with the same data becomes the head; without one the entry
  // goes, so FindData cannot return a freed row.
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
  const int pos = RawIndexOf(item);
  if (pos < 0 || item->FGone) return;
  FProxy->Forget(item);
  // The callback still sees the item with its data and texts, which are cleared or freed below.
  // pos was taken before the call, so the callback must not add or remove rows.
  if (OnDeletion) OnDeletion(item);
  // A row Qt has not been told of can go at once, without signals, even inside a bracket.
  const bool known = pos < FCommitted;
  if (known && Updating()) {
    // The object may be freed right after this: nothing may read it through
    // the row again, while the view still counts the row until the bracket
    // closes.
    UnindexData(item);
    item->FData = nullptr;
    item->FTexts.reset();
    item->FGone = true;
    ++FGoneCount;
    return;
  }
  if (known) FModel->beginRemoveRows(QModelIndex(), pos, pos);
  UnindexData(item);
  const size_t n = FRows.size();
  if (pos == 0) {
    FRows.pop_front();
    ++FBaseSeq;
  } else if (static_cast<size_t>(pos) == n - 1) {
    FRows.pop_back();
  } else if (static_cast<size_t>(pos) < n / 2) {
    // Mirrors Insert: raising the base lowers every position, and the rows before pos are raised
    // to keep theirs. Deleting row 2 of six numbered 0 to 5 gives rows 0 and 1 the numbers 1 and 2
    // with base 1, so they stay at 0 and 1, and number 3 now stands at 2.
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

// Works at once, in a bracket too: the reset takes in waiting additions, gone rows and changed
// texts, so the counters start anew and Commit finds nothing of them left to do.
void TLKListView::Clear() {
  if (FRows.empty()) return;
  if (OnDeletion) {
    // Rows deleted inside the bracket were told of then.
    std::vector<TLKListItem*> rows;
    rows.reserve(FRows.size());
    for (TLKListItem* item : FRows)
      if (!item->FGone) rows.push_back(item);
    for (TLKListItem* item : rows)
      OnDeletion(item);
  }
  FModel->beginResetModel();
  FProxy->ForgetAll();
  for (TLKListItem* item : FRows)
    delete item;
  FRows.clear();
  FByData.clear();
  FBaseSeq = 0;
  FCommitted = 0;
  FGoneCount = 0;
  FDirtyFirst = FDirtyLast = -1;
  FModel->endResetModel();
}

// Moves the kept rows forward over the gone ones in one pass, deletes these and numbers the rest
// anew from 0: of A, a gone row and C, C ends at index 1 with FSeq 1. Delete marks only announced
// rows as gone, so their count comes off FCommitted. It sends no signals itself and has to run
// inside a model reset.
void TLKListView::CompactRows() {
  size_t out = 0;
  for (size_t i = 0; i < FRows.size(); ++i) {
    TLKListItem* item = FRows[i];
    if (item->FGone) {
      delete item;
      continue;
    }
    item->FSeq = static_cast<int64_t>(out);
    FRows[out++] = item;
  }
  FCommitted -= FGoneCount;
  FGoneCount = 0;
  FRows.resize(out);
  FBaseSeq = 0;
}

// Lists the gone rows as ranges of neighbours: rows 3, 4 and 9 give (9,9), (3,4). It answers false
// when there are more than MaxGoneRanges of them, in row order or in the sorted view, and the
// caller then resets the model.
bool TLKListView::GoneRanges(std::vector<std::pair<int, int>>& ranges) const {
  ranges.clear();
  for (int r = 0; r < FCommitted; ++r) {
    if (!FRows[static_cast<size_t>(r)]->FGone) continue;
    if (!ranges.empty() && ranges.back().second == r - 1)
      ranges.back().second = r;
    else if (ranges.size() == MaxGoneRanges)
      return false;
    else
      ranges.emplace_back(r, r);
  }
  if (FProxy->sortColumn() >= 0) {
    // Sorted, one range of rows may lie scattered in the view: it is the
    // ranges there that cost.
    std::vector<int> shown;
    for (auto [first, last] : ranges)
      for (int r = first; r <= last; ++r)
        if (const QModelIndex i = FProxy->mapFromSource(FModel->index(r, 0)); i.isValid())
          shown.push_back(i.row());
    std::sort(shown.begin(), shown.end());
    size_t runs = 0;
    // A run begins where a shown row does not follow the one before: rows 4, 5 and 8 make two.
    // Rows the filter hides have no shown position and do not count.
    for (size_t i = 0; i < shown.size(); ++i)
      if (i == 0 || shown[i] != shown[i - 1] + 1)
        if (++runs > MaxGoneRanges) return false;
  }
  std::reverse(ranges.begin(), ranges.end()); // the last first: positions before stay
  return true;
}

void TLKListView::RemoveGoneRows() {
  if (FGoneCount == 0) return;
  FDropping = true;
  // FDropping marks the removal under way; this destructor clears it on every way out, an
  // exception included.
  struct TDone {
    bool& Flag;
    ~TDone() { Flag = false; }
  } done{FDropping};
  // Where the current row goes when it is among them: the nearest row kept
  // above it as shown, else below, as when one row goes.
  TLKListItem* current = nullptr;
  bool currentGone = false;
  if (selectionModel() && currentIndex().isValid()) {
    const int shownRow = currentIndex().row();
    auto itemAt = [this](int shown) -> TLKListItem* {
      const int r = FProxy->mapToSource(FProxy->index(shown, 0)).row();
      return r >= 0 && r < FCommitted ? FRows[static_cast<size_t>(r)] : nullptr;
    };
    TLKListItem* was = itemAt(shownRow);
    currentGone = was && was->FGone;
    if (currentGone) {
      // Goes up first, then down, past rows that are gone too. The item is remembered, not its
      // position, since positions are about to change.
      for (int r = shownRow - 1; r >= 0 && !current; --r)
        if (TLKListItem* i = itemAt(r); i && !i->FGone) current = i;
      for (int r = shownRow + 1, n = FProxy->rowCount(); r < n && !current; ++r)
        if (TLKListItem* i = itemAt(r); i && !i->FGone) current = i;
    }
  }
  // Changed texts waiting for the bracket: from the first of them on.
  int dirtyFirst = FDirtyFirst;
  // Each gone row above the first change moves it up by one: with the change at 10 and rows 2 and
  // 3 gone, it will be at 8.
  if (dirtyFirst >= 0)
    for (int r = 0; r < FDirtyFirst && r < FCommitted; ++r)
      if (FRows[static_cast<size_t>(r)]->FGone) --dirtyFirst;
  std::vector<std::pair<int, int>> ranges;
  if (GoneRanges(ranges)) {
    // Each pass brings FSeq and both counts up to date before endRemoveRows, whose signal runs
    // slots that may read the list.
    for (auto [first, last] : ranges) {
      FModel->beginRemoveRows(QModelIndex(), first, last);
      for (int r = first; r <= last; ++r)
        delete FRows[static_cast<size_t>(r)];
      FRows.erase(FRows.begin() + first, FRows.begin() + last + 1);
      for (size_t r = static_cast<size_t>(first); r < FRows.size(); ++r)
        FRows[r]->FSeq = FBaseSeq + static_cast<int64_t>(r);
      FCommitted -= last - first + 1;
      FGoneCount -= last - first + 1;
      FModel->endRemoveRows();
    }
  } else {
    ResetWithoutGone();
  }
  if (dirtyFirst >= 0) {
    // Set only now, when the positions hold for the rows that are left. The end is stretched to
    // the last announced row, because the old last change may have moved.
    FDirtyFirst = dirtyFirst;
    FDirtyLast = FCommitted - 1;
    if (FDirtyLast < FDirtyFirst) FDirtyFirst = FDirtyLast = -1;
  }
  if (currentGone && selectionModel()) {
    // NoUpdate moves the current row without selecting it; with no row kept, the invalid index
    // leaves none current.
    const QModelIndex index =
        current ? FProxy->mapFromSource(FModel->index(RawIndexOf(current), 0)) : QModelIndex();
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  }
}

void TLKListView::ResetWithoutGone() {
  // A reset forgets the selection, the current row and the scroll: they are
  // kept by row and put back.
  std::vector<TLKListItem*> selected;
  TLKListItem* current = nullptr;
  if (selectionModel()) {
    for (int shown : SelectedShownRows()) {
      const int r = FProxy->mapToSource(FProxy->index(shown, 0)).row();
      // Remembered as items, since CompactRows gives rows new positions; gone ones are left out,
      // as it frees them.
      if (r >= 0 && r < FCommitted && !FRows[static_cast<size_t>(r)]->FGone)
        selected.push_back(FRows[static_cast<size_t>(r)]);
    }
    if (currentIndex().isValid()) {
      const int r = FProxy->mapToSource(currentIndex()).row();
      if (r >= 0 && r < FCommitted && !FRows[static_cast<size_t>(r)]->FGone)
        current = FRows[static_cast<size_t>(r)];
    }
  }
  const int scroll = verticalScrollBar()->value();
  FModel->beginResetModel();
  CompactRows();
  FModel->endResetModel();
  if (!selectionModel()) return;
  auto shownOf = [this](const TLKListItem* item) {
    return FProxy->mapFromSource(FModel->index(Position(item), 0)).row();
  };
  if (current)
    selectionModel()->setCurrentIndex(FProxy->index(shownOf(current), 0),
                                      QItemSelectionModel::NoUpdate);
  std::vector<int> rows;
  rows.reserve(selected.size());
  for (const TLKListItem* item : selected)
    if (const int r = shownOf(item); r >= 0) rows.push_back(r);
  std::sort(rows.begin(), rows.end());
  QItemSelection selection;
  const int lastColumn = std::max(0, ColumnCount() - 1);
  // Joins neighbouring rows into one range: 2, 3, 4 and 8 become 2 to 4 and 8. The whole selection
  // is then put back in a single call.
  for (size_t i = 0; i < rows.size();) {
    size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
      ++j;
    selection.select(FProxy->index(rows[i], 0), FProxy->index(rows[j], lastColumn));
    i = j + 1;
  }
  if (!selection.isEmpty())
    selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  // Put back last, because setting the current row can scroll the view.
  verticalScrollBar()->setValue(scroll);
}

// UnindexData looks the entry up by the old data, so it must run before FData changes. No cell is
// announced as changed here; a caller whose text source reads the data tells the view through
// InvalidateRow.
void TLKListView::SetData(TLKListItem* item, TLKBaseEditable* data) {
  if (item->FData == data || item->FGone) return;
  UnindexData(item);
  item->FData = data;
  IndexData(item);
}

void TLKListView::Reserve(size_t count) {
  FByData.reserve(FByData.size() + count);
}

void TLKListView::SetTextSource(TTextSource source) {
  FTextSource = std::move(source);
  if (FCommitted > 0 && ColumnCount() > 0) {
    // Keys made from the old source's texts are stale; they go before dataChanged, on which the
    // proxy may sort and filter anew.
    FProxy->ForgetAll();
    Q_EMIT FModel->dataChanged(FModel->index(0, 0),
                               FModel->index(FCommitted - 1, ColumnCount() - 1),
                               {Qt::DisplayRole});
  }
}

// Drawing, sorting, filtering and copying read their cells here. A row with texts of its own
// answers from them alone; a missing sub-item is empty and does not fall back to the text source.
// With one sub-item, column 1 gives it and column 2 an empty text.
std::string TLKListView::CellText(const TLKListItem* item, int column) const {
  if (item->FGone) return std::string();
  if (const TLKListItem::TTexts* texts = item->FTexts.get()) {
    if (column == 0) return texts->Caption;
    if (column > 0 && static_cast<size_t>(column - 1) < texts->SubItems.size())
      return texts->SubItems[static_cast<size_t>(column - 1)];
    return std::string();
  }
  if (!FTextSource || column < 0 || column >= ColumnCount()) return std::string();
  return FTextSource(*item, column);
}

void TLKListView::InvalidateRow(TLKListItem* item) {
  RowChanged(item, -1);
}

void TLKListView::ClearTexts(TLKListItem* item) {
  if (!item->FTexts) return;
  item->FTexts.reset();
  RowChanged(item, -1);
}

void TLKListView::SetCaption(TLKListItem* item, std::string text) {
  item->OwnTexts().Caption = std::move(text);
  RowChanged(item, 0);
}

void TLKListView::ClearSubItems(TLKListItem* item, size_t capacity) {
  auto& subItems = item->OwnTexts().SubItems;
  const bool had = !subItems.empty();
  subItems.clear();
  subItems.reserve(capacity);
  if (had) RowChanged(item, -1);
}

void TLKListView::AddSubItem(TLKListItem* item, std::string text) {
  auto& subItems = item->OwnTexts().SubItems;
  subItems.push_back(std::move(text));
  // The size after the push is the new text's column, as sub-item 0 stands in column 1.
  RowChanged(item, static_cast<int>(subItems.size()));
}

void TLKListView::SetSubItem(TLKListItem* item, int index, std::string text) {
  if (index < 0) return;
  auto& subItems = item->OwnTexts().SubItems;
  // Fills up with empty texts as far as index: setting 3 in a row with one sub-item leaves 1 and 2
  // empty.
  if (static_cast<size_t>(index) >= subItems.size()) subItems.resize(static_cast<size_t>(index) + 1);
  subItems[static_cast<size_t>(index)] = std::move(text);
  RowChanged(item, index + 1);
}

// column is the changed one, or -1 for the whole row. The sort key goes before any return or
// signal, because a later sort would otherwise compare by the old text.
void TLKListView::RowChanged(TLKListItem* item, int column) {
  FProxy->Forget(item);
  if (item->FGone) return;
  const int pos = Position(item);
  if (pos < 0 || pos >= FCommitted) return; // not shown yet: joins with its texts
  if (Updating()) {
    // Keeps one range over all changes: rows 7 and 3 give 3 to 7, and Commit announces it once,
    // unchanged rows between included.
    FDirtyFirst = FDirtyFirst < 0 ? pos : std::min(FDirtyFirst, pos);
    FDirtyLast = std::max(FDirtyLast, pos);
    return;
  }
  if (ColumnCount() == 0) return;
  const bool whole = column < 0 || column >= ColumnCount();
  Q_EMIT FModel->dataChanged(FModel->index(pos, whole ? 0 : column),
                             FModel->index(pos, whole ? ColumnCount() - 1 : column),
                             {Qt::DisplayRole});
}

TLKListItem* TLKListView::Selected() const {
  if (!selectionModel()) return nullptr;
  const QModelIndex current = currentIndex();
  // The current row wins if it is selected; it can be current without that, for instance after a
  // deletion moved it. Otherwise the first selected row in row order is taken.
  if (current.isValid() && selectionModel()->isSelected(current)) {
    const int r = FProxy->mapToSource(current).row();
    if (r >= 0 && r < FCommitted && !FRows[static_cast<size_t>(r)]->FGone)
      return FRows[static_cast<size_t>(r)];
  }
  std::vector<TLKListItem*> rows = SelectedItems();
  return rows.empty() ? nullptr : rows.front();
}

std::vector<int> TLKListView::SelectedShownRows() const {
  std::vector<int> out;
  if (!selectionModel()) return out;
  // From the selection's ranges: asking the selection row by row costs a
  // scan of every range per row.
  const int shown = FProxy->rowCount();
  std::vector<char> seen(static_cast<size_t>(shown), 0);
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    if (range.parent().isValid()) continue;
    for (int r = std::max(0, range.top()); r <= range.bottom() && r < shown; ++r)
      seen[static_cast<size_t>(r)] = 1;
  }
  for (int r = 0; r < shown; ++r)
    if (seen[static_cast<size_t>(r)]) out.push_back(r);
  return out;
}

std::vector<TLKListItem*> TLKListView::SelectedItems() const {
  std::vector<int> rows;
  for (int shown : SelectedShownRows())
    rows.push_back(FProxy->mapToSource(FProxy->index(shown, 0)).row());
  // Mapped positions come in shown order; sorting them gives the rows' own order, whatever column
  // the view is sorted by. SelectedVisibleItems keeps the shown order.
  std::sort(rows.begin(), rows.end());
  std::vector<TLKListItem*> out;
  out.reserve(rows.size());
  for (int r : rows)
    if (r >= 0 && r < FCommitted && !FRows[static_cast<size_t>(r)]->FGone)
      out.push_back(FRows[static_cast<size_t>(r)]);
  return out;
}

std::vector<TLKListItem*> TLKListView::SelectedVisibleItems() const {
  DropGoneRows(); // shown positions without the rows that went
  std::vector<TLKListItem*> out;
  for (int shown : SelectedShownRows())
    if (TLKListItem* item = VisibleItem(shown)) out.push_back(item);
  return out;
}

// Selects this one row and makes it current. A null item, one not in the list, or one not
// announced yet clears the selection and leaves the current row as it is.
void TLKListView::SetSelected(TLKListItem* item) {
  const int pos = IndexOf(item);
  if (pos < 0 || pos >= FCommitted) {
    selectionModel()->clearSelection();
    return;
  }
  const QModelIndex index = FProxy->mapFromSource(FModel->index(pos, 0));
  if (!index.isValid()) { // filtered out
    selectionModel()->clearSelection();
    return;
  }
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                               QItemSelectionModel::Rows);
}

std::vector<int> TLKListView::ShownColumns() const {
  std::vector<int> out;
  for (int v = 0; v < header()->count(); ++v) {
    const int logical = header()->logicalIndex(v);
    if (logical >= 0 && logical < ColumnCount() && !header()->isSectionHidden(logical))
      out.push_back(logical);
  }
  return out;
}

namespace {
// A cell on one line of its own: what separates cells and rows is no text.
QString OneLine(const std::string& text) {
  QString s = LKToQString(text);
  for (QChar& c : s)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
  return s;
}
} // namespace

QString TLKListView::SelectionText() const {
  const std::vector<TLKListItem*> rows = SelectedVisibleItems();
  if (rows.empty()) return QString();
  const std::vector<int> columns = ShownColumns();
  QString out;
  // Writes one line from whatever cell answers for a column: first the captions, then each row,
  // with tabs between cells and a newline at the end.
  auto line = [&](auto cell) {
    for (size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) out += QLatin1Char('\t');
      out += OneLine(cell(columns[i]));
    }
    out += QLatin1Char('\n');
  };
  line([this](int c) { return FColumns[static_cast<size_t>(c)]->Caption(); });
  for (TLKListItem* row : rows)
    line([this, row](int c) { return CellText(row, c); });
  return out;
}

QString TLKListView::SelectionHtml() const {
  const std::vector<TLKListItem*> rows = SelectedVisibleItems();
  if (rows.empty()) return QString();
  const std::vector<int> columns = ShownColumns();
  QString out = QStringLiteral("<table>\n<tr>");
  for (int c : columns)
    out += QStringLiteral("<th>") + OneLine(FColumns[static_cast<size_t>(c)]->Caption()).toHtmlEscaped() +
           QStringLiteral("</th>");
  out += QStringLiteral("</tr>\n");
  for (TLKListItem* row : rows) {
    out += QStringLiteral("<tr>");
    for (int c : columns)
      out += QStringLiteral("<td>") + OneLine(CellText(row, c)).toHtmlEscaped() + QStringLiteral("</td>");
    out += QStringLiteral("</tr>\n");
  }
  out += QStringLiteral("</table>\n");
  return out;
}

void TLKListView::CopySelection() {
  const QString text = SelectionText();
  if (text.isEmpty()) return;
  auto* data = new QMimeData;
  data->setText(text);
  data->setHtml(SelectionHtml());
  // Both forms go on the clipboard, which takes over data; the pasting program picks one.
  QGuiApplication::clipboard()->setMimeData(data);
}

// Can be called again: the action is made once, with the first real handler, and later calls only
// swap the handler and enable or disable the action.
void TLKListView::SetDeleteHandler(std::function<void()> handler) {
  FDeleteHandler = std::move(handler);
  if (FDeleteHandler && !FDeleteAction) {
    FDeleteAction = new QAction(tr("Delete"), this);
    FDeleteAction->setObjectName("DeleteRowsAction");
    FDeleteAction->setStatusTip(tr("Delete the selected rows' objects"));
    // The key itself is taken in keyPressEvent; the menu shows it.
    FDeleteAction->setShortcut(QKeySequence(Qt::Key_Delete));
    FDeleteAction->setShortcutContext(Qt::WidgetShortcut);
    connect(FDeleteAction, &QAction::triggered, this, [this] {
      if (FDeleteHandler && selectionModel() && selectionModel()->hasSelection()) FDeleteHandler();
    });
    addAction(FDeleteAction);
  }
  if (FDeleteAction) FDeleteAction->setEnabled(static_cast<bool>(FDeleteHandler));
}

// unavailable gives the reason why the selection cannot be rolled back, or an empty text. The
// action stays when the handler is emptied; PrepareMenu then leaves it out.
void TLKListView::SetRollBackHandler(std::function<void()> handler, TUnavailable unavailable) {
  FRollBackHandler = std::move(handler);
  FRollBackUnavailable = std::move(unavailable);
  if (!FRollBackAction) {
    FRollBackAction = new QAction(tr("Roll back"), this);
    FRollBackAction->setObjectName("RollBackRowsAction");
    // The server's values are fetched for it.
    TLKLoginGate::Mark(FRollBackAction, tr("roll back changes"));
    connect(FRollBackAction, &QAction::triggered, this, [this] {
      if (FRollBackHandler && selectionModel() && selectionModel()->hasSelection())
        FRollBackHandler();
    });
  }
}

// given is the reason the command does not fit the selection, empty when there is none; a refusal
// by the login gate takes its place. The action is enabled only without a reason, and its tips
// show the reason or else what the command does.
void TLKListView::SetApplies(QAction* action, const QString& given, const QString& what) {
  // A command that needs the server waits for a login whatever the rows.
  const QString refusal = TLKLoginGate::Refusal(action);
  const QString why = refusal.isEmpty() ? given : refusal;
  action->setEnabled(why.isEmpty());
  action->setStatusTip(why.isEmpty() ? what : why);
  action->setToolTip(action->statusTip());
}

void TLKListView::PrepareMenu() {
  // clear deletes what the menu itself owns, such as the separator; the commands are children of
  // the list and stay.
  FMenu->clear();
  const bool any = selectionModel() && selectionModel()->hasSelection();
  if (OnActivate) {
    SetApplies(FOpenAction, any ? QString() : tr("Select a row to open"),
               tr("Open the selected rows' objects, as Return or a double click does"));
    FMenu->addAction(FOpenAction);
  }
  if (FDeleteAction && FDeleteHandler) {
    SetApplies(FDeleteAction, any ? QString() : tr("Select the rows to delete"),
               tr("Delete the selected rows' objects"));
    FMenu->addAction(FDeleteAction);
  }
  if (FRollBackAction && FRollBackHandler) {
    QString why = any ? QString() : tr("Select the rows whose changes to roll back");
    if (why.isEmpty() && FRollBackUnavailable) why = FRollBackUnavailable();
    SetApplies(FRollBackAction, why, tr("Roll back the changes of the selected rows' objects"));
    FMenu->addAction(FRollBackAction);
  }
  if (!FMenu->isEmpty()) FMenu->addSeparator();
  SetApplies(FCopyAction, any ? QString() : tr("Select the rows to copy"),
             tr("Copy the selected rows, for a spreadsheet or a text"));
  FMenu->addAction(FCopyAction);
}

void TLKListView::PopupContextMenu(const QPoint& pos) {
  PrepareMenu();
  // popup, not exec: the list's events go on while the menu is open.
  FMenu->popup(viewport()->mapToGlobal(pos));
}

void TLKListView::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (FMenu->isVisible()) return; // the Menu key: the list opened it already
  if (event->reason() == QContextMenuEvent::Mouse) {
    PopupContextMenu(viewport()->mapFromGlobal(event->globalPos()));
    return;
  }
  PopupContextMenu(KeyboardMenuPoint());
}

QPoint TLKListView::KeyboardMenuPoint() const {
  // By the current row, where the eyes are; the top corner without one.
  const QRect row = visualRect(currentIndex());
  // A current row scrolled out of view would put the menu outside the list, so the corner serves
  // then as well.
  if (row.isValid() && viewport()->rect().intersects(row))
    return QPoint(row.left() + 8, row.bottom());
  return QPoint(8, 8);
}

void TLKListView::BeginUpdate() {
  ++FUpdateCount;
}

// Brackets nest: with two open, the first EndUpdate brings the count from 2 to 1 and the second
// commits. One call too many is passed over.
void TLKListView::EndUpdate() {
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) Commit();
}

// The order counts. Gone rows lie among the announced ones and shift what follows, so they go
// first; the waiting rows then join; the changed range, which RemoveGoneRows brought to the new
// positions, is announced last.
void TLKListView::Commit() {
  RemoveGoneRows();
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
}

void TLKListView::ColumnChanged(TLKListColumn* column) {
  const int i = IndexOfColumn(column);
  if (i < 0) return;
  // A remembered width stands in for auto-sizing: after the user dragged "Name" to 120, a rebuilt
  // column with that caption and SetAutoSize(true) comes out 120 wide with the flag off.
  if (auto w = FWidths.find(column->FCaption); w != FWidths.end() && column->FAutoSize) {
    column->FAutoSize = false;
    column->FWidth = w->second;
  }
  // A sort that waits by caption starts here; SortBy sets FSortColumn, so later changes do not
  // start it again.
  if (FSortColumn < 0 && !FSortCaption.empty() && column->FCaption == FSortCaption)
    SortBy(i, FSortOrder);
  Q_EMIT FModel->headerDataChanged(Qt::Horizontal, i, i);
  if (column->FAutoSize)
    ScheduleAutoSize();
  else
    header()->resizeSection(i, column->FWidth);
}

void TLKListView::ScheduleAutoSize(bool growOnly) {
  if (FAutoSizePending) {
    // One measuring waits at a time. If either request is a full one, the pending one becomes
    // full, since that can narrow columns as well.
    FAutoSizeGrowOnly = FAutoSizeGrowOnly && growOnly;
    return;
  }
  FAutoSizeGrowOnly = growOnly;
  bool any = false;
  for (auto& c : FColumns)
    any = any || c->FAutoSize;
  if (!any) return;
  // Measured once the events of this turn are done, not per change.
  FAutoSizePending = true;
  // The queued call is tied to the list, so Qt drops it if the list is destroyed first.
  QMetaObject::invokeMethod(
      this, [this] { AutoSizeColumns(); }, Qt::QueuedConnection);
}

void TLKListView::ShownRowsChanged(int first) {
  if (!isVisible()) return; // showEvent measures
  // Rows beyond what was measured and beyond the view (a long list growing
  // at its end) change no width. The first row in view from the scroll bar:
  // asking the view would lay out every row now.
  int top = verticalScrollBar()->value();
  // The scroll bar counts rows in one mode and pixels in the other: 320 pixels with a font 16 high
  // give about row 20.
  if (verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
    top /= std::max(1, fontMetrics().height());
  const int end = top + std::max(AutoSizeSample, viewport()->height() / std::max(1, fontMetrics().height()) + 1);
  if (first < std::max(FMeasuredEnd, end)) ScheduleAutoSize();
}

std::pair<int, int> TLKListView::AutoSizeRange() const {
  const int shown = FProxy->rowCount();
  const QModelIndex top = indexAt(QPoint(0, 0));
  const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
  const int first = top.isValid() ? top.row() : 0;
  // indexAt finds nothing at the bottom when the rows end above it; then the range runs to the
  // last row. Otherwise it covers at least AutoSizeSample rows from the first, or as many as there
  // are.
  const int inView = bottom.isValid() ? bottom.row() + 1 : shown;
  return {first, std::min(shown, std::max(inView, first + AutoSizeSample))};
}

void TLKListView::AutoSizeColumns() {
  // Both flags are cleared before the return below, or a list hidden at that moment would not
  // schedule a measuring again.
  FAutoSizePending = false;
  const bool growOnly = FAutoSizeGrowOnly;
  FAutoSizeGrowOnly = false;
  if (!isVisible()) return; // showEvent measures
  // The widest text among the rows a user sees (and a bounded number below
  // them), or the caption with its sort indicator.
  const auto [first, end] = AutoSizeRange();
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  for (int i = 0; i < ColumnCount(); ++i) {
    TLKListColumn* c = FColumns[static_cast<size_t>(i)].get();
    if (!c->FAutoSize) continue;
    int width = header()->isHidden() ? 0 : header()->sectionSizeHint(i);
    for (int r = first; r < end; ++r) {
      const QModelIndex index = FProxy->index(r, i);
      width = std::max(width, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    if (growOnly && width <= header()->sectionSize(i)) continue;
    header()->resizeSection(i, width);
    c->FWidth = header()->sectionSize(i);
  }
  // A grow-only pass keeps the farther reach of earlier ones: with 80 rows measured before and 60
  // now, a change in row 70 still counts as measured.
  FMeasuredEnd = std::max(end, growOnly ? FMeasuredEnd : 0);
}

void TLKListView::SortBy(int column, Qt::SortOrder order) {
  // A column past the last means no sort, as -1 does, and the rows return to their own order.
  if (column >= ColumnCount()) column = -1;
  FSortColumn = column;
  FSortOrder = order;
  FSortCaption = column >= 0 ? FColumns[static_cast<size_t>(column)]->FCaption : std::string();
  FProxy->sort(column, order);
  header()->setSortIndicatorShown(column >= 0);
  if (column >= 0) header()->setSortIndicator(column, order);
  // The indicator takes room in the header: auto-sized columns make it.
  ScheduleAutoSize();
}

std::string TLKListView::SortCaption() const {
  return FSortCaption;
}

void TLKListView::SetSort(const std::string& caption, Qt::SortOrder order) {
  FSortOrder = order;
  for (int i = 0; i < ColumnCount(); ++i)
    if (FColumns[static_cast<size_t>(i)]->FCaption == caption) {
      SortBy(i, order);
      return;
    }
  // SortBy empties FSortCaption when given -1, so the caption has to be stored after it.
  SortBy(-1, order);
  FSortCaption = caption; // applied when the column comes
}

void TLKListView::SetFilterText(const QString& text) {
  FProxy->SetFilterText(text);
}

QString TLKListView::FilterText() const {
  return FProxy->FilterText();
}

int TLKListView::VisibleCount() const {
  DropGoneRows();
  return FProxy->rowCount();
}

TLKListItem* TLKListView::VisibleItem(int i) const {
  DropGoneRows();
  const int row = FProxy->mapToSource(FProxy->index(i, 0)).row();
  return row >= 0 && row < FCommitted && !FRows[static_cast<size_t>(row)]->FGone
             ? FRows[static_cast<size_t>(row)]
             : nullptr;
}

void TLKListView::SetWidths(const std::map<std::string, int>& widths) {
  // Widths of captions no column has yet wait here until ColumnChanged meets them.
  FWidths = widths;
  // Keeps the sectionResized slot from taking these resizes for the user's.
  FApplyingWidths = true;
  for (int i = 0; i < ColumnCount(); ++i) {
    TLKListColumn* c = FColumns[static_cast<size_t>(i)].get();
    auto w = FWidths.find(c->FCaption);
    if (w == FWidths.end()) continue;
    c->FAutoSize = false;
    c->FWidth = w->second;
    header()->resizeSection(i, w->second);
  }
  FApplyingWidths = false;
}

void TLKListView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    CopySelection();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && FDeleteAction &&
      FDeleteAction->isEnabled()) {
    // trigger runs the action's slot, which checks the selection; with the action disabled, the
    // key goes on to the tests below and Qt's own handling.
    FDeleteAction->trigger();
    event->accept();
    return;
  }
  // The keyboard's ways to the context menu (the platform may send the
  // Menu key's as a context menu event too; the menu opens once).
  if ((event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier) ||
      (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
    PopupContextMenu(KeyboardMenuPoint());
    event->accept();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && OnActivate &&
      event->modifiers() == Qt::NoModifier) {
    OnActivate();
    return;
  }
  QTreeView::keyPressEvent(event);
}

bool TLKListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == header()->viewport()) {
    if (event->type() == QEvent::MouseButtonPress)
      FHeaderPressed = true;
    else if (event->type() == QEvent::MouseButtonRelease)
      FHeaderPressed = false;
  }
  // The base's answer is passed on, so the header still gets its events and only the button's
  // state is noted.
  return QTreeView::eventFilter(watched, event);
}

void TLKListView::showEvent(QShowEvent* event) {
  QTreeView::showEvent(event);
  // Makes up for the measurings skipped while the list was hidden.
  AutoSizeColumns();
}

void TLKListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeView::mouseDoubleClickEvent(event);
  if (OnDblClick) OnDblClick();
}
