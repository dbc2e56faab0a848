// LKRTTITable: an editor that lists objects of one class as a table, one row
// per object and one column per chosen property, read through the class's
// property table. For base objects it follows what it lists: a row goes
// when its object is destroyed, and traced columns follow property changes.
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
  void TraceObject(TLKBaseObject* obj);
  // Room for count more rows and traces (before adding many).
  void ReserveRows(size_t count);
  void UntraceObject(TLKBaseObject* obj);

  bool Traceable() const { return FTraceable; }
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

public:
  ~TLKRTTITable() override;

private:
  // The watch of obj: in its first row, or loose for an object without row.
  TLKRowWatch* FindWatch(TLKBaseObject* obj);
  void Watch(TLKBaseObject* obj, TLKRowWatch& w);
  void WatchPropUpdates(TLKBaseObject* obj, TLKRowWatch& w);
  template <class F> void ForEachWatch(F f);
  void RowRemoval(TLKBaseEditable* sender);
  void PropertyChanged(TLKBaseEditable* sender, const std::string& name, const PropInfo* prop,
                       const TLKVariant& oldValue, const TLKVariant& newValue);
  void ObjectChangeNotified(TLKBaseEditable* sender);
  void ListDblClick();
  void ListDeletion(TLKListItem* row);

  bool FTraceable = false;
  std::vector<const PropInfo*> FPropList;
  std::vector<std::pair<std::string, TLKListColumn*>> FTracedColumns;
  TLKListView* FListView;
  // Traced objects without a row (TraceObject called directly); the watches
  // of listed objects are kept in their rows.
  std::unordered_map<TLKBaseObject*, TLKRowWatch> FLooseWatches;
};
