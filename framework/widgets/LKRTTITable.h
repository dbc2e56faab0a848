// LKRTTITable: TLKRTTITable, the object table control. It is an editor that
// lists objects of one class as a table, one row per object and one column
// per chosen property, read through the class's property table. For base
// objects it follows what it lists: a row goes when its object is
// destroyed, and traced columns follow property changes.
//
// Every cell's text comes from CellText (FormatCellText of GetPropertyText).
// Rows either hold the texts FillRow wrote (the default), or, with live rows
// (SetLiveRows), hold nothing: the view asks CellText when it draws, sorts or
// filters a cell, so a long list costs no copies.
#pragma once

#include "framework/widgets/LKEditor.h"
#include "framework/widgets/LKListView.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class ELKRTTITableError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TLKRTTITable : public TLKEditor {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  // --- added hooks, in this order of declaration
  // Builds the columns; the base makes one per property of the class.
  virtual void CreateColumns();
  // A row was double-clicked.
  virtual void ItemActivated(TLKListItem* row);
  // The display text of a cell from the text of its property.
  virtual std::string FormatCellText(int32_t column, std::string text);
  // The class of the listed objects.
  virtual const TLKClass* GetObjectClass() const = 0;
  // A listed object fired OnChange.
  virtual void ObjectChanged(TLKListItem* row, TLKBaseEditable* obj);
  // Rewrites one traced cell.
  virtual void UpdateCell(TLKListItem* row, int32_t propIndex, const TLKVariant& newValue,
                          TLKListColumn* column);
  // Binds row to obj and writes all its cells.
  virtual void FillRow(TLKListItem* row, TLKBaseEditable* obj);

  void RefreshEditor() override;

  void AddColumn(const std::string& caption, int32_t propIndex, bool trace);
  // Removes every column, and with them their traces.
  void ClearColumns();
  void AddObject(TLKBaseEditable* obj);
  // A row for obj at index of the rows' own order (the end past it).
  void InsertObject(int index, TLKBaseEditable* obj);
  void ClearRows();
  int32_t IndexOfProperty(const std::string& name) const;
  int32_t IndexOfPropInfo(const PropInfo* prop) const;
  std::string GetPropertyText(const TLKBaseEditable* obj, const PropInfo* prop) const;
  // The display text of column c for obj: FormatCellText of the text of the
  // column's property, empty for a column without one. The one way a cell
  // gets its text.
  std::string CellText(const TLKBaseEditable* obj, int column);
  void TraceObject(TLKBaseObject* obj);
  // Room for count more rows and traces (before adding many).
  void ReserveRows(size_t count);
  void UntraceObject(TLKBaseObject* obj);

  bool Traceable() const { return FTraceable; }
  bool LiveRows() const { return FLiveRows; }
  int32_t PropCount() const { return static_cast<int32_t>(FPropList.size()); }
  const PropInfo* Prop(int32_t index) const { return FPropList.at(static_cast<size_t>(index)); }
  TLKListView* ListView() const { return FListView; }
  // Traced columns: property name and column, in the order traced.
  const std::vector<std::pair<std::string, TLKListColumn*>>& TracedColumns() const {
    return FTracedColumns;
  }

protected:
  // A constructor cannot ask its descendant's GetObjectClass: the descendant
  // passes the same class it answers there.
  TLKRTTITable(QWidget* owner, const TLKClass* objectClass);
  // Live rows (before any row): FillRow binds a row and has it drawn anew,
  // writing no texts, and AddObject traces nothing: a descendant that sets
  // it follows its objects' changes and destruction itself (once for all
  // rows, through the notifications of whoever owns the objects) and calls
  // FillRow on a change and RemoveRowsOf on a destruction.
  void SetLiveRows(bool live) { FLiveRows = live; }
  // Deletes every row of obj.
  void RemoveRowsOf(const TLKBaseEditable* obj);

public:
  ~TLKRTTITable() override;

private:
  // The subscriptions of a traced object.
  struct TWatch {
    TLKSubscription Destruction, PropUpdate, Change;
  };
  void Watch(TLKBaseObject* obj, TWatch& w);
  void WatchPropUpdates(TLKBaseObject* obj, TWatch& w);
  template <class F> void ForEachWatch(F f);
  void RowRemoval(TLKBaseEditable* sender);
  void PropertyChanged(TLKBaseEditable* sender, const std::string& name, const PropInfo* prop,
                       const TLKVariant& oldValue, const TLKVariant& newValue);
  void ObjectChangeNotified(TLKBaseEditable* sender);
  void ListDblClick();
  void ListDeletion(TLKListItem* row);

  bool FTraceable = false;
  bool FLiveRows = false;
  std::vector<const PropInfo*> FPropList;
  std::vector<std::pair<std::string, TLKListColumn*>> FTracedColumns;
  TLKListView* FListView;
  // Every traced object, however often it is listed (or not at all:
  // TraceObject called directly).
  std::unordered_map<TLKBaseObject*, TWatch> FWatches;
};
