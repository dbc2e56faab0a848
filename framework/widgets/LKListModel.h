// LKListModel: the flat Qt model behind a list view.
#pragma once

#include <QAbstractItemModel>

class TLKListView;

// The flat model behind the view: reads the list's rows and columns.
class TLKListModel : public QAbstractItemModel {
  Q_OBJECT
public:
  explicit TLKListModel(TLKListView* list);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
  friend class TLKListView;
  TLKListView* FList;
};
