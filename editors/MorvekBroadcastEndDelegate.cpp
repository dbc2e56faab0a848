/*
 * Marks the cells of broadcasts that end before they start, both when drawn and in the tool tip.
 * Both ways go through ProblemText, which finds the row's broadcast and tests it afresh on each
 * call, so the sign and the tip agree and nothing has to be refreshed when a time changes. An
 * empty text stands for an unmarked cell.
 */
#include "editors/MorvekBroadcastEndDelegate.h"

#include "editors/ScheduleChartColours.h"
#include "framework/widgets/LKListView.h"
#include "model/Station.h"
#include "schedule/MorvekSchedule.h"

#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

TMorvekBroadcastEndDelegate::TMorvekBroadcastEndDelegate(TLKListView* list)
    : QStyledItemDelegate(list), FList(list) {}

TBroadcast* TMorvekBroadcastEndDelegate::BroadcastAt(const QModelIndex& index) const {
  // Inside an update bracket rows may be gone from under the view: nothing
  // is read until it closes (and the view draws again).
  if (!index.isValid() || FList->Updating() || index.row() >= FList->VisibleCount())
    return nullptr;
  // Null comes back both for a missing row and for a row whose object is no broadcast; callers
  // then treat the cell as unmarked.
  TLKListItem* row = FList->VisibleItem(index.row());
  return row ? dynamic_cast<TBroadcast*>(row->Data()) : nullptr;
}

QString TMorvekBroadcastEndDelegate::ProblemText(const QModelIndex& index) const {
  const TBroadcast* b = BroadcastAt(index);
  return b && ScheduleEndsBeforeStart(*b) ? tr("The end is before the start.") : QString();
}

// Runs the initStyleOption that painting uses, so the mark can be read without drawing. The
// rectangle is the viewport's, not the cell's.
QStyleOptionViewItem TMorvekBroadcastEndDelegate::OptionFor(const QModelIndex& index) const {
  QStyleOptionViewItem option;
  option.initFrom(FList->viewport());
  initStyleOption(&option, index);
  return option;
}

void TMorvekBroadcastEndDelegate::initStyleOption(QStyleOptionViewItem* option,
                                                  const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (ProblemText(index).isEmpty()) return;
  // Readable on the row's background, selected or not; the sign tells it
  // also to whom the colour does not.
  QPalette& colours = option->palette;
  colours.setColor(QPalette::Text, TScheduleChartColours::Problem(colours));
  colours.setColor(QPalette::HighlightedText,
                   TScheduleChartColours::Readable({colours.color(QPalette::HighlightedText)},
                                                   colours.color(QPalette::Highlight)));
  const QStyle* style = FList->style();
  // Without this flag the style neither draws the icon nor leaves room for it.
  option->features |= QStyleOptionViewItem::HasDecoration;
  option->icon = style->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, FList);
  const int side = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, FList);
  option->decorationSize = QSize(side, side);
}

bool TMorvekBroadcastEndDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                            const QStyleOptionViewItem& option,
                                            const QModelIndex& index) {
  if (event->type() == QEvent::ToolTip) {
    const QString why = ProblemText(index);
    if (!why.isEmpty()) {
      QToolTip::showText(event->globalPos(), why, view);
      return true;
    }
  }
  // Unmarked cells keep the tool tip the model gives them.
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}
