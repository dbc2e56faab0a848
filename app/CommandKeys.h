// CommandKeys: the window's commands keep their keys while the focus is in
// a text field. A field claims some chords for line editing of its own
// (Ctrl+U empties the line to the cursor on this desktop): typed in a field,
// "Upload" would quietly empty the field instead.
#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

class TCommandKeys : public QObject {
  Q_OBJECT
public:
  // Watches the key presses of window's controls for as long as window
  // lives (its child).
  explicit TCommandKeys(QWidget* window);

  // Whether key, pressed in a control of the window, belongs to one of the
  // window's enabled commands rather than to the control. The standard
  // editing keys (undo, cut, copy, paste, select all, delete) stay the
  // field's: the window's edit commands act on the field for them.
  bool IsCommandKey(const QKeyEvent& key) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* FWindow;
};
