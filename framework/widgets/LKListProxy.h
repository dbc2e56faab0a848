// LKListProxy: the sorting and filtering between a list view's model and
// the view.
#pragma once

#include "framework/widgets/LKListItem.h"

#include <QCollator>
#include <QSortFilterProxyModel>
#include <QString>

#include <string>

class TLKListView;

// Between the model and the view: the order the user asked for (a column,
// either way; none keeps the rows' own order) and the rows that match the
// filter text. Sort keys are made for the sorted column only, when a
// comparison first needs them, and kept while the sort stays on that column
// (until the row changes), so sorting many rows costs little more than
// sorting numbers, and a list nobody sorts makes none.
class TLKListProxy : public QSortFilterProxyModel {
  Q_OBJECT
public:
  explicit TLKListProxy(TLKListView* list);
  void SetFilterText(const QString& text);
  const QString& FilterText() const { return FFilter; }
  // The row changed or went: its key is stale.
  void Forget(const TLKListItem* item);
  void ForgetAll();
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
  const TLKSortKey& Key(int sourceRow, int column) const;

  TLKListView* FList;
  int FKeyColumn = -1; // the column whose keys the rows hold
  QString FFilter;
  std::string FFilterLower; // ASCII-lowered, for the fast path
  bool FFilterAscii = true;
  QCollator FCollator;
};
