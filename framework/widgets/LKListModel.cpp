/*
 * Answers Qt's questions about a flat table straight from the list's rows and columns. It counts
 * FCommitted rows, not all of FRows: rows appended inside an update bracket stay unknown to Qt
 * until the list announces them. The list itself calls this model's begin and end functions around
 * its changes.
 */
#include "framework/widgets/LKListModel.h"

#include "framework/widgets/LKListView.h"
#include "framework/widgets/LKQtText.h"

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
  // An index past the rows now announced gives an empty value, so FRows is not read outside its
  // bounds.
  if (!index.isValid() || role != Qt::DisplayRole || index.row() >= FList->FCommitted) return {};
  // A row deleted inside the bracket shows nothing until the view drops it.
  if (FList->FRows[static_cast<size_t>(index.row())]->FGone) return {};
  // Read from the row's object when drawn: the model holds no copies.
  return LKToQString(
      FList->CellText(FList->FRows[static_cast<size_t>(index.row())], index.column()));
}

QVariant TLKListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= FList->ColumnCount())
    return {};
  return LKToQString(FList->Column(section)->Caption());
}

Qt::ItemFlags TLKListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // ItemNeverHasChildren spares the tree view from asking each row for children.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
