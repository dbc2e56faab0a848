// LKFocusOrder: the order in which Tab visits the controls of a form. Qt
// keeps the order in which the controls were made; a reader expects the
// order in which they are laid out (rows top to bottom, each from the left).
#pragma once

#include <vector>

class QWidget;

// A widget that knows the order of its own controls better than its
// layout tells (the fields of a row before the row's buttons).
class ILKFocusOrder {
public:
  // Every control inside the widget that Tab may stop at, in its order.
  virtual std::vector<QWidget*> FocusOrder() const = 0;

protected:
  ~ILKFocusOrder() = default;
};

// Whether Tab stops at w itself (a widget that passes its focus on to a
// proxy is no stop: its proxy is).
bool LKTakesTabFocus(const QWidget* w);
// Every control inside root (root itself not counted) that Tab may stop at,
// in the order of the layouts: rows before columns, a tab page's bar before
// its pages. A widget inside that declares its own order (ILKFocusOrder)
// brings that order. Hidden controls keep their place, for when they are
// shown; a control's inner parts (a spin box's text) are its own.
std::vector<QWidget*> LKVisualFocusOrder(const QWidget* root);
// The controls of w in its own order when it declares one, else in visual
// order.
std::vector<QWidget*> LKFocusOrderOf(const QWidget* w);
// Links the controls so that Tab goes from each to the next, and Shift+Tab
// back; the first stays where it was in the window's chain.
void LKSetTabOrder(const std::vector<QWidget*>& chain);
// The first of chain that can take the focus now (shown within within,
// enabled), or none.
QWidget* LKFirstFocusable(const std::vector<QWidget*>& chain, const QWidget* within);
