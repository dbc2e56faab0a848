// MorvekBroadcastEndDelegate: how the broadcast list draws its End cells:
// a broadcast that ends before it starts is marked there (the problem
// colour, a warning sign and a tool tip that says so), as at the broadcast
// editor's End field and in the schedule chart.
#pragma once

#include <QStyledItemDelegate>

class TBroadcast;
class TLKListView;

class TMorvekBroadcastEndDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit TMorvekBroadcastEndDelegate(TLKListView* list);

  // The broadcast of a row shown in the list, or none.
  TBroadcast* BroadcastAt(const QModelIndex& index) const;
  // The cell's tool tip: why it is marked; empty when it is not.
  QString ProblemText(const QModelIndex& index) const;
  // The cell as it is drawn (colours, sign).
  QStyleOptionViewItem OptionFor(const QModelIndex& index) const;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
  TLKListView* FList;
};
