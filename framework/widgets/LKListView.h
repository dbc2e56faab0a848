// LKListView: TLKListView, a report-style list: columns with caption,
// width, auto-size flag and an integer tag; rows with a caption, sub-item
// texts and a data reference; whole-row selection; double-click and
// row-deletion notifications; a context menu of the commands for the
// selected rows; a begin/end update bracket. A QTreeView over
// a flat model of its own; the columns, rows, model and proxy have headers
// of their own.
#pragma once

#include "framework/LKBase.h"
#include "framework/widgets/LKListColumn.h"
#include "framework/widgets/LKListItem.h"
#include "framework/widgets/LKListModel.h"
#include "framework/widgets/LKListProxy.h"

#include <QTreeView>

class QAction;
class QMenu;

#include <cstdint>
#include <deque>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class TLKListView : public QTreeView {
  Q_OBJECT
public:
  explicit TLKListView(QWidget* parent = nullptr);
  ~TLKListView() override;

  // --- columns
  int ColumnCount() const { return static_cast<int>(FColumns.size()); }
  TLKListColumn* Column(int index) const;
  TLKListColumn* AddColumn();
  int IndexOfColumn(const TLKListColumn* column) const; // -1 when not a column of this list
  void ClearColumns();

  // --- rows
  int Count() const {
    DropGoneRows();
    return static_cast<int>(FRows.size());
  }
  TLKListItem* Item(int index) const;
  int IndexOf(const TLKListItem* item) const;
  // Appends an empty row.
  TLKListItem* Add();
  // What a row without texts of its own shows in a column (see
  // TLKListItem); none: empty cells.
  using TTextSource = std::function<std::string(const TLKListItem& row, int column)>;
  void SetTextSource(TTextSource source);
  // The text of a cell (as TLKListItem::Text).
  std::string CellText(const TLKListItem* item, int column) const;
  // The row's cells may read otherwise now (its data changed): the view
  // draws them again, sorts and filters the row anew.
  void InvalidateRow(TLKListItem* item);
  // Puts an empty row at index (at the end for an index past it).
  TLKListItem* Insert(int index);
  // The first row whose data reference is data (O(1) on average), or none.
  TLKListItem* FindData(const TLKBaseEditable* data) const;
  // Every row whose data reference is data, in row order.
  std::vector<TLKListItem*> FindAllData(const TLKBaseEditable* data) const;
  // Removes one row; OnDeletion is told first. Inside an update bracket the
  // row loses its data at once and is gone from every answer of the list;
  // the view drops all such rows together when the bracket closes.
  void Delete(TLKListItem* item);
  // Removes every row; OnDeletion is told of each, first to last.
  void Clear();

  // Room for count more rows, so that adding them allocates no index.
  void Reserve(size_t count);

  void SetData(TLKListItem* item, TLKBaseEditable* data);
  void SetCaption(TLKListItem* item, std::string text);
  // Drops the row's own texts: it shows the text source's again.
  void ClearTexts(TLKListItem* item);
  // Empties the sub-items, keeping room for capacity of them.
  void ClearSubItems(TLKListItem* item, size_t capacity = 0);
  void AddSubItem(TLKListItem* item, std::string text);
  // Sets sub-item index, appending empty ones up to it when missing.
  void SetSubItem(TLKListItem* item, int index, std::string text);

  // --- sorting and filtering (what the user asks for; the rows keep their
  // own order underneath)
  // Sorts by column (-1: the rows' own order), ascending or not; the
  // header shows it. A click on a header sorts by that column, again the
  // other way.
  void SortBy(int column, Qt::SortOrder order);
  int SortColumn() const { return FSortColumn; }
  Qt::SortOrder SortOrder() const { return FSortOrder; }
  // Shows only the rows with text (ignoring case) in any column.
  void SetFilterText(const QString& text);
  QString FilterText() const;
  // The rows shown (those that match the filter).
  int VisibleCount() const;
  // The row shown at position i (in the order shown).
  TLKListItem* VisibleItem(int i) const;
  // Remembered widths by column caption: a column of that caption gets its
  // width (and no auto-size) whenever columns are built; a width the user
  // drags is remembered. The sort is remembered by caption too.
  std::map<std::string, int> Widths() const { return FWidths; }
  void SetWidths(const std::map<std::string, int>& widths);
  std::string SortCaption() const;
  void SetSort(const std::string& caption, Qt::SortOrder order);
  // Return on a row, like a double click.
  std::function<void()> OnActivate;
  // The value a cell sorts by when its text is no plain number (a time,
  // say): true with value set when it has one. Cells with a value sort as
  // numbers, before the others.
  std::function<bool(int column, const std::string& text, long double& value)> SortValue;

  // How many rows an auto-sized column measures at most, from the first
  // row in view on (what a user sees, as the header's resize precision):
  // measuring every row of a long list costs seconds.
  static constexpr int AutoSizeSample = 100;

  // Rows are selected several at a time (Shift and Ctrl with a click or
  // the arrows, Ctrl+A); one of them is the current row.
  // The current row when it is selected, else the first selected row in row
  // order, or none: what a list of one selected row answered.
  TLKListItem* Selected() const;
  // Every selected row, in row order.
  std::vector<TLKListItem*> SelectedItems() const;
  // Every selected row, in the order shown (sorted and filtered as shown).
  std::vector<TLKListItem*> SelectedVisibleItems() const;
  // Makes item the current row and the only selected one (none: nothing
  // selected).
  void SetSelected(TLKListItem* item);

  // The selected rows as a spreadsheet pastes them: a line of the captions
  // of the shown columns, then one line per row, cells separated by tabs,
  // columns and rows in the order shown; a tab or line break inside a cell
  // reads as a space. Empty when nothing is selected.
  QString SelectionText() const;
  // The same as an HTML table.
  QString SelectionHtml() const;
  // Puts both on the clipboard (Ctrl+C in the list).
  void CopySelection();

  // What Delete does to the selected rows (the key in the list and the
  // command of its context menu); none: the list offers no deletion.
  void SetDeleteHandler(std::function<void()> handler);
  QAction* DeleteAction() const { return FDeleteAction; }

  // The context menu (the right button, the Menu key, Shift+F10) holds the
  // commands for the selected rows that the owner offers: Open (what Return
  // does, offered with OnActivate), Delete, Roll back, then Copy (always).
  // Each item is enabled only when it applies to the selection as the menu
  // opens; a disabled item's status tip says why.
  // Why a command does not apply to the selected rows now, in the user's
  // words; empty: it applies.
  using TUnavailable = std::function<QString()>;
  // What Roll back does to the selected rows; none: the list offers none.
  void SetRollBackHandler(std::function<void()> handler, TUnavailable unavailable);
  // Shows the menu at pos (the view's viewport coordinates), each item set
  // for the selection now; it closes as menus do (Escape answers nothing).
  void PopupContextMenu(const QPoint& pos);
  QMenu* ContextMenu() const { return FMenu; }
  QAction* OpenAction() const { return FOpenAction; }
  QAction* RollBackAction() const { return FRollBackAction; }
  QAction* CopyAction() const { return FCopyAction; }

  // Changes between BeginUpdate and the matching EndUpdate reach the view at
  // once when the bracket closes: new rows in one insertion, changed texts
  // in one repaint, deleted rows in one removal (a few ranges, or a reset
  // that keeps the selection and the current row when they are many).
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return FUpdateCount > 0; }

  // Notifications: a double click anywhere in the list; a row about to go
  // (whatever removes it).
  std::function<void()> OnDblClick;
  std::function<void(TLKListItem*)> OnDeletion;

  TLKListModel* Model() const { return FModel; }

protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class TLKListColumn;
  friend class TLKListModel;
  friend class TLKListProxy;

  int Position(const TLKListItem* item) const { return static_cast<int>(item->FSeq - FBaseSeq); }
  // The row's position, also while deleted rows wait (-1: not a row here).
  int RawIndexOf(const TLKListItem* item) const;
  // Rows deleted inside the bracket leave the row vector and the view now
  // (an answer by position needs them gone first).
  void DropGoneRows() const {
    if (FGoneCount > 0 && !FDropping) const_cast<TLKListView*>(this)->RemoveGoneRows();
  }
  void RemoveGoneRows();
  // The ranges of shown rows that are gone, or none when a reset is cheaper.
  bool GoneRanges(std::vector<std::pair<int, int>>& ranges) const;
  void ResetWithoutGone();
  // Drops the gone rows from FRows in one pass, renumbering the rest.
  void CompactRows();
  void IndexData(TLKListItem* item);
  void UnindexData(TLKListItem* item);
  void RowChanged(TLKListItem* item, int column);
  void ColumnChanged(TLKListColumn* column);
  // A measure that may also narrow columns (the rows changed) or, after a
  // scroll, one that only widens them: widths that shrink and grow while
  // a user scrolls would make the columns jump.
  void ScheduleAutoSize(bool growOnly = false);
  // A change to the shown rows from row first on: auto-sized columns measure
  // again when it reaches what they measured.
  void ShownRowsChanged(int first);
  void AutoSizeColumns();
  // The first shown row an auto-size measures, and one past the last.
  std::pair<int, int> AutoSizeRange() const;
  void Commit();
  // The shown rows and columns of the selection, in the order shown.
  std::vector<int> SelectedShownRows() const;
  std::vector<int> ShownColumns() const;

  TLKListModel* FModel;
  TLKListProxy* FProxy;
  int FSortColumn = -1;
  Qt::SortOrder FSortOrder = Qt::AscendingOrder;
  std::string FSortCaption; // remembered, applied when its column appears
  std::map<std::string, int> FWidths;
  bool FApplyingWidths = false;
  // A width counts as the user's only while a button is down on the header:
  // other resizes while a button is down (a tab clicked open, the window
  // dragged larger) are the list's own.
  bool FHeaderPressed = false;
  std::vector<std::unique_ptr<TLKListColumn>> FColumns;
  // Rows in order. A row's position is its sequence number less the base:
  // rows leave either end in O(1), which is how a container frees its
  // objects; from the middle, the shorter side is renumbered.
  std::deque<TLKListItem*> FRows;
  int64_t FBaseSeq = 0;
  std::unordered_map<const TLKBaseEditable*, TLKListItem*> FByData; // first row of each data
  // Rows the view knows of: rows appended inside the update bracket join
  // when it closes.
  int FCommitted = 0;
  int FUpdateCount = 0;
  int FGoneCount = 0;     // deleted rows still in FRows (all committed ones)
  bool FDropping = false; // inside RemoveGoneRows: answers take the rows as they are
  // More gone ranges than this go in one reset instead: every removal
  // signal costs the proxy and the view a pass over all rows.
  static constexpr size_t MaxGoneRanges = 16;
  int FDirtyFirst = -1, FDirtyLast = -1;
  bool FAutoSizePending = false;
  bool FAutoSizeGrowOnly = false;
  int FMeasuredEnd = 0; // one past the last shown row the last auto-size measured
  TTextSource FTextSource;
  std::function<void()> FDeleteHandler;
  QAction* FDeleteAction = nullptr;
  std::function<void()> FRollBackHandler;
  TUnavailable FRollBackUnavailable;
  QMenu* FMenu = nullptr;
  QAction* FOpenAction = nullptr;
  QAction* FRollBackAction = nullptr;
  QAction* FCopyAction = nullptr;
  // Sets the menu's items for the selection now.
  void PrepareMenu();
  // Where a menu opened with the keyboard appears, in viewport coordinates.
  QPoint KeyboardMenuPoint() const;
  // An item enabled, with what it does as its tip, or disabled with why not.
  static void SetApplies(QAction* action, const QString& why, const QString& what);
};
