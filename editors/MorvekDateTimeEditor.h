// MorvekDateTimeEditor: the edit of a point in time among an editor's
// fields.
#pragma once

#include "framework/widgets/LKBoundControls.h"
#include "framework/widgets/LKPendingInput.h"

#include <QLineEdit>

#include <cstdint>
#include <string>

// An edit bound to a 64-bit integer property holding a point in time as Unix
// seconds, shown and typed as "YYYY-MM-DDThh:mm:ss" (UTC). Text that is not
// such a time is refused when editing is done: the message is shown through
// the error reporter, and the field keeps the typed text, framed in red with
// the message as its tool tip, until a valid time is stored or Escape brings
// back the stored one. The property keeps its value meanwhile, and no
// command goes ahead (ILKPendingInput). "UTC" stands at the field's right
// end, outside its text. Disabled on its own (an end that is undefined),
// the field shows nothing: the value it holds means nothing then.
class TMorvekDateTimeEditor : public QLineEdit,
                              public TLKBoundControl,
                              public ILKPendingInput {
  Q_OBJECT
public:
  explicit TMorvekDateTimeEditor(QWidget* parent = nullptr);
  explicit TMorvekDateTimeEditor(const std::string& propertyName, QWidget* parent = nullptr);

  // Shows the property's value (also over refused or typed text).
  void LoadFromProperty() override;
  // What hosts call when their object may have changed: the property's
  // value is shown, unless keepTyped and the user is typing, or the field
  // holds text it refused (that stays until Escape or a valid time).
  void Reload(bool keepTyped);
  // Writes a valid text into the property (when it holds another value);
  // false when the text is not valid or the property refused it.
  bool SaveToProperty() override;
  // Refuses invalid text (see above), else saves.
  void EditingDone();

  bool IsValidText() const;
  // The text as Unix seconds; 0 when it is not valid.
  int64_t ParseText() const;
  // Typed text that is no time (ILKPendingInput).
  bool HoldsRefusedInput() const override { return isModified() && !IsValidText(); }
  std::string RefusedInputReason() const override;
  // The field shows refused text (framed in red).
  bool MarkedRefused() const { return !FRefusedText.isNull(); }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // Set disabled itself, not through a disabled window or panel.
  bool DisabledItself() const { return testAttribute(Qt::WA_ForceDisabled); }
  void PlaceZone();
  void MarkRefused(const QString& text, const std::string& message);
  QString FRefusedText; // the text refused last; null while none is shown
};
