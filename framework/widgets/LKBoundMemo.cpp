/*
 * Shows the property as plain wrapped text in a box that grows with it. Each text change or resize
 * recomputes the fixed height, while Return, a lost focus or a pending-input command ends in
 * FinishPendingInput, which stores only if the document's modified flag is set. A load clears that
 * flag, so the text counts as stored until the user types again.
 */
#include "framework/widgets/LKBoundMemo.h"

#include "framework/widgets/LKQtText.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

TLKBoundMemo::TLKBoundMemo(QWidget* parent) : QTextEdit(parent), TLKBoundControl(this) {
  setAcceptRichText(false);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // The whole text shows: no scrolling, the height follows the text.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  document()->setDocumentMargin(2);
  // A load that calls setPlainText emits textChanged too, so the height follows loaded as well as
  // typed text.
  connect(this, &QTextEdit::textChanged, this, [this] { FitHeight(); });
  FitHeight();
}

TLKBoundMemo::TLKBoundMemo(const std::string& propertyName, QWidget* parent)
    : TLKBoundMemo(parent) {
  Link().SetPropertyName(propertyName);
}

void TLKBoundMemo::ShowSeveral(bool several) {
  if (several == FSeveral) return;
  FSeveral = several;
  if (several) FOwnPlaceholder = placeholderText();
  setPlaceholderText(several ? SeveralValuesText() : FOwnPlaceholder);
}

void TLKBoundMemo::LoadFromProperty() {
  ShowSeveral(ShowsSeveralValues());
  const QString text = LKToQString(Link().Text());
  // Setting an equal text again would move the cursor to the start and drop the undo history. The
  // modified flag is cleared separately below because this path can skip setPlainText.
  if (toPlainText() != text) setPlainText(text);
  document()->setModified(false);
}

bool TLKBoundMemo::SaveToProperty() {
  return StoreValue(TLKVariant(LKFromQString(toPlainText())));
}

bool TLKBoundMemo::IsModified() const {
  return document()->isModified();
}

void TLKBoundMemo::FinishPendingInput() {
  // Only what the user changed is stored, as in the edit.
  if (IsModified()) SaveToProperty();
}

bool TLKBoundMemo::event(QEvent* event) {
  if (event->type() != QEvent::Paint) return QTextEdit::event(event);
  // The frame is the scroll area's own; the text is the viewport's.
  QPainter painter(this);
  QStyleOptionFrame option;
  option.initFrom(this);
  option.rect = rect();
  option.lineWidth = frameWidth();
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
  return true;
}

void TLKBoundMemo::keyPressEvent(QKeyEvent* event) {
  // Return ends the editing, as in a one-line field.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    FinishPendingInput();
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

void TLKBoundMemo::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  // A context menu of the field is still editing it.
  if (event->reason() != Qt::PopupFocusReason) FinishPendingInput();
}

void TLKBoundMemo::resizeEvent(QResizeEvent* event) {
  QTextEdit::resizeEvent(event);
  FitHeight(); // another width wraps the text anew
}

// The document's height already holds its margin of 2 above and below, so oneLine adds the margin
// too. With a line spacing of 16, a document 51.2 high rounds up to 52 and beats oneLine's 20,
// while an empty text still gets at least 20. The frame and the contents margins come on top.
int TLKBoundMemo::FittingHeight() const {
  const QMargins m = contentsMargins();
  const int lines = std::max(1, static_cast<int>(std::ceil(document()->size().height())));
  const int oneLine =
      fontMetrics().lineSpacing() + 2 * static_cast<int>(document()->documentMargin());
  return std::max(lines, oneLine) + 2 * frameWidth() + m.top() + m.bottom();
}

// setFixedHeight can trigger resizeEvent, which calls back here; the comparison ends that round
// once the height fits. Testing minimumHeight as well fixes the height even where the current one
// happens to match.
void TLKBoundMemo::FitHeight() {
  const int h = FittingHeight();
  if (h != height() || minimumHeight() != h) setFixedHeight(h);
}

QSize TLKBoundMemo::sizeHint() const {
  return QSize(QTextEdit::sizeHint().width(), FittingHeight());
}

QSize TLKBoundMemo::minimumSizeHint() const {
  return QSize(QTextEdit::minimumSizeHint().width(), FittingHeight());
}
