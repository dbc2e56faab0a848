#include "editors/MorvekDateTimeEditor.h"

#include "editors/MorvekUnixTime.h"
#include "model/MorvekObject.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
QString ToQ(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string FromQ(const QString& s) {
  return s.toUtf8().toStdString();
}
QString TimeHint() {
  return TMorvekDateTimeEditor::tr("UTC, in the form YYYY-MM-DDThh:mm:ss");
}
// The form a time is typed in, shown in the empty field.
QString Form() {
  //: the form of a time as typed: four-digit year, month, day, "T", hours, minutes, seconds
  return TMorvekDateTimeEditor::tr("YYYY-MM-DDThh:mm:ss");
}
QString Zone() {
  return TMorvekDateTimeEditor::tr("UTC");
}
} // namespace

TMorvekDateTimeEditor::TMorvekDateTimeEditor(QWidget* parent)
    : QLineEdit(parent), TLKBoundControl(this) {
  setPlaceholderText(Form());
  setToolTip(TimeHint());
  PlaceZone();
  // A time has one length: the field does not grow with the window.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  connect(this, &QLineEdit::editingFinished, this, &TMorvekDateTimeEditor::EditingDone);
}

TMorvekDateTimeEditor::TMorvekDateTimeEditor(const std::string& propertyName, QWidget* parent)
    : TMorvekDateTimeEditor(parent) {
  Link().SetPropertyName(propertyName);
}

void TMorvekDateTimeEditor::LoadFromProperty() {
  MarkRefused(QString(), std::string());
  if (!Link().Linked()) return;
  const bool several = ShowsSeveralValues();
  setPlaceholderText(several ? SeveralValuesText() : Form());
  if (DisabledItself()) {
    setPlaceholderText(QString());
    setText(QString());
    return;
  }
  if (several) {
    setText(QString());
    return;
  }
  setText(ToQ(MorvekFormatUnixTime(GetInt64Prop(*Link().Object(), *Link().Prop()))));
}

void TMorvekDateTimeEditor::Reload(bool keepTyped) {
  if (HoldsRefusedInput() || (keepTyped && isModified())) return;
  LoadFromProperty();
}

bool TMorvekDateTimeEditor::IsValidText() const {
  int64_t seconds = 0;
  return MorvekParseUnixTime(FromQ(text()), seconds);
}

int64_t TMorvekDateTimeEditor::ParseText() const {
  int64_t seconds = 0;
  return MorvekParseUnixTime(FromQ(text()), seconds) ? seconds : 0;
}

std::string TMorvekDateTimeEditor::RefusedInputReason() const {
  return FromQ(tr("Invalid morvek datetime: '%1'.").arg(text()));
}

bool TMorvekDateTimeEditor::SaveToProperty() {
  if (!Link().Linked() || !IsValidText()) return false;
  const int64_t value = ParseText();
  if (!ShowsSeveralValues() && value == GetInt64Prop(*Link().Object(), *Link().Prop())) {
    LoadFromProperty(); // the same time, maybe typed another way: shown in the one form
    return true;
  }
  return StoreValue(TLKVariant(value));
}

void TMorvekDateTimeEditor::EditingDone() {
  // Leaving an untouched edit changes nothing.
  if (!isModified()) return;
  if (IsValidText()) {
    SaveToProperty();
    return;
  }
  // Said once per text: editing ends again as the message box takes the
  // focus, and when the user merely leaves the field.
  if (MarkedRefused() && text() == FRefusedText) return;
  const std::string message = RefusedInputReason();
  MarkRefused(text().isNull() ? QString("") : text(), message);
  LKReportError(this, message);
}

void TMorvekDateTimeEditor::MarkRefused(const QString& text, const std::string& message) {
  if (text.isNull() && FRefusedText.isNull()) return;
  FRefusedText = text;
  const QString why = ToQ(message);
  setToolTip(text.isNull() ? TimeHint() : why);
  setAccessibleDescription(why);
  update();
}

void TMorvekDateTimeEditor::keyPressEvent(QKeyEvent* event) {
  // Escape takes back what was typed: the stored time again.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
      (isModified() || MarkedRefused())) {
    LoadFromProperty();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TMorvekDateTimeEditor::PlaceZone() {
  const QMargins m = textMargins();
  setTextMargins(m.left(), m.top(), fontMetrics().horizontalAdvance(Zone()) + 8, m.bottom());
}

void TMorvekDateTimeEditor::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) PlaceZone();
  // Disabled and enabled again: the time shown again (typed text that was
  // refused stays until Escape).
  if (event->type() == QEvent::EnabledChange && !HoldsRefusedInput() && Link().Linked())
    LoadFromProperty();
}

void TMorvekDateTimeEditor::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  if (!text().isEmpty()) {
    // The zone of the time, in the margin kept for it.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::PlaceholderText));
    painter.drawText(rect().adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, Zone());
  }
  if (!MarkedRefused()) return;
  QPen pen(QColor(0xd0, 0x10, 0x10));
  pen.setWidth(2);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(1, 1, -1, -1));
}
