#include "framework/widgets/LKPendingInput.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

bool LKCommitPendingInput() {
  return LKCommitPendingInput(QApplication::focusWidget());
}

bool LKCommitPendingInput(QWidget* focus) {
  if (!focus) return true;
  // The editing control itself: a line edit, or the spin box or editable
  // combo box whose line edit the focus stands for.
  for (QWidget* w = focus; w; w = w->parentWidget()) {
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
  for (QWidget* w = focus; w; w = w->parentWidget())
    if (auto* control = dynamic_cast<ILKPendingInput*>(w); control && control->HoldsRefusedInput())
      return false;
  return true;
}
