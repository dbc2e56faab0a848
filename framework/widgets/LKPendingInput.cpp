#include "framework/widgets/LKPendingInput.h"

#include "framework/widgets/LKErrorReporter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Ends the editing of the control the focus stands in.
void FinishFocused(QWidget* focus) {
  for (QWidget* w = focus; w; w = w->parentWidget()) {
    if (auto* control = dynamic_cast<ILKPendingInput*>(w)) {
      control->FinishPendingInput();
      if (qobject_cast<QLineEdit*>(w)) Q_EMIT static_cast<QLineEdit*>(w)->editingFinished();
      break;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
      spin->interpretText();
      Q_EMIT spin->editingFinished();
      break;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      if (QLineEdit* edit = combo->lineEdit()) Q_EMIT edit->editingFinished();
      break;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      // The line edit inside a spin box or combo box is theirs to finish.
      if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
          qobject_cast<QComboBox*>(w->parentWidget()))
        continue;
      // Also text that was put in without typing (an accessibility client
      // sets it): storing what the object already holds changes nothing.
      Q_EMIT edit->editingFinished();
      break;
    }
  }
}

bool Refuses(QWidget* w) {
  auto* control = dynamic_cast<ILKPendingInput*>(w);
  return control && control->HoldsRefusedInput();
}

// The first control holding refused input: on the focus's path, else in
// the focus's window, else (no focus) in any shown window.
QWidget* FindRefusing(QWidget* focus) {
  for (QWidget* w = focus; w; w = w->parentWidget())
    if (Refuses(w)) return w;
  QWidgetList windows;
  if (focus)
    windows.push_back(focus->window());
  else
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible()) windows.push_back(top);
  for (QWidget* window : windows) {
    if (Refuses(window)) return window;
    for (QWidget* w : window->findChildren<QWidget*>())
      if (Refuses(w)) return w;
  }
  return nullptr;
}

} // namespace

bool LKCommitPendingInput() {
  return LKCommitPendingInput(QApplication::focusWidget());
}

bool LKCommitPendingInput(QWidget* focus, bool tellUser) {
  const uint64_t reported = LKErrorReportCount();
  FinishFocused(focus);
  QWidget* refusing = FindRefusing(focus);
  if (!refusing) return true;
  // A control that refused just now has said why already.
  if (tellUser && LKErrorReportCount() == reported) {
    LKRevealWidget(refusing);
    LKReportError(refusing, dynamic_cast<ILKPendingInput*>(refusing)->RefusedInputReason());
  }
  return false;
}

void LKRevealWidget(QWidget* widget) {
  // From the outside in: an outer tab shows before an inner one is chosen.
  QWidgetList path;
  for (QWidget* w = widget; w; w = w->parentWidget())
    path.push_front(w);
  for (QWidget* w : path) {
    QWidget* stack = w->parentWidget();
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tabs && tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
  }
  widget->setFocus(Qt::OtherFocusReason);
}
