#include "app/CommandKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TCommandKeys::TCommandKeys(QWidget* window) : QObject(window), FWindow(window) {
  // A control's claim on a chord reaches the control itself, never its
  // window: only the application sees every one.
  qApp->installEventFilter(this);
}

bool TCommandKeys::IsCommandKey(const QKeyEvent& key) const {
  // Typing (letters, with Shift or not) is never a command's: not looked up.
  const bool chord = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool function = key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35;
  if (!chord && !function) return false;
  for (QKeySequence::StandardKey editing :
       {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy,
        QKeySequence::Paste, QKeySequence::SelectAll, QKeySequence::Delete})
    if (key.matches(editing)) return false;
  const QKeySequence sequence(key.keyCombination());
  for (QAction* action : FWindow->findChildren<QAction*>())
    if (action->isEnabled() && action->shortcutContext() != Qt::WidgetShortcut &&
        action->shortcuts().contains(sequence))
      return true;
  return false;
}

bool TCommandKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return false;
  auto* control = qobject_cast<QWidget*>(watched);
  if (!control || control->window() != FWindow) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (!IsCommandKey(*key)) return false;
  // Not claimed by the control: the command's shortcut goes ahead.
  key->ignore();
  return true;
}
