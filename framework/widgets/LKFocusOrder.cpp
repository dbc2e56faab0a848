/*
 * Walks a widget tree by its layouts and collects the widgets Tab may stop at, in visual order;
 * other functions link or search such a chain. TFocusWalk recurses from Widget into Children,
 * Layout and Item and back. Two sets go through the whole walk: FSeen stops a second visit to a
 * widget, FAdded a second entry in Order. A widget that implements ILKFocusOrder is asked for its
 * list and not walked.
 */
#include "framework/widgets/LKFocusOrder.h"

#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <unordered_set>

namespace {

class TFocusWalk {
public:
  std::vector<QWidget*> Order;

  void Children(const QWidget* w) {
    if (QLayout* layout = w->layout()) Layout(layout);
    // Those outside any layout after those in it, in the order made.
    for (QObject* child : w->children())
      if (auto* c = qobject_cast<QWidget*>(child)) Widget(c);
  }

  void Widget(QWidget* w) {
    if (w->isWindow() || !FSeen.insert(w).second) return;
    if (const auto* own = dynamic_cast<const ILKFocusOrder*>(w)) {
      // Add, not Widget: the listed controls are taken as given, without a look at their focus
      // policy or inside them.
      for (QWidget* c : own->FocusOrder())
        Add(c);
      return;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      Widget(tabs->tabBar());
      for (int i = 0; i < tabs->count(); ++i)
        Widget(tabs->widget(i));
      // The tab bar and pages are seen by now, so this adds only what else the tab widget holds,
      // such as corner widgets.
      Children(w);
      return;
    }
    if (auto* splitter = qobject_cast<QSplitter*>(w)) {
      // Its parts in the order they are shown, whatever order made them.
      for (int i = 0; i < splitter->count(); ++i)
        Widget(splitter->widget(i));
      return;
    }
    if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
      if (LKTakesTabFocus(w)) Add(w);
      if (scroll->widget()) Widget(scroll->widget());
      return;
    }
    if (LKTakesTabFocus(w)) {
      Add(w);
      return;
    }
    Children(w);
  }

private:
  void Layout(QLayout* layout) {
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
      // A cell spanned by an item finds the same item again: seen once.
      for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
          if (QLayoutItem* item = grid->itemAtPosition(r, c)) Item(item);
      return;
    }
    for (int i = 0; i < layout->count(); ++i)
      Item(layout->itemAt(i));
  }
  void Item(QLayoutItem* item) {
    if (QWidget* w = item->widget())
      Widget(w);
    else if (QLayout* inner = item->layout())
      Layout(inner);
  }
  void Add(QWidget* w) {
    if (FAdded.insert(w).second) Order.push_back(w);
  }

  std::unordered_set<const QWidget*> FSeen, FAdded;
};

} // namespace

bool LKTakesTabFocus(const QWidget* w) {
  // Compared with the whole of Qt::TabFocus: StrongFocus (Tab and click) contains it, ClickFocus
  // does not.
  return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

std::vector<QWidget*> LKVisualFocusOrder(const QWidget* root) {
  TFocusWalk walk;
  walk.Children(root);
  return std::move(walk.Order);
}

std::vector<QWidget*> LKFocusOrderOf(const QWidget* w) {
  if (const auto* own = dynamic_cast<const ILKFocusOrder*>(w)) return own->FocusOrder();
  return LKVisualFocusOrder(w);
}

void LKSetTabOrder(const std::vector<QWidget*>& chain) {
  for (size_t i = 1; i < chain.size(); ++i)
    QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Visibility is asked relative to within, so a form not shown yet gives an answer too.
QWidget* LKFirstFocusable(const std::vector<QWidget*>& chain, const QWidget* within) {
  for (QWidget* w : chain)
    if (w->isEnabled() && w->isVisibleTo(within)) return w;
  return nullptr;
}
