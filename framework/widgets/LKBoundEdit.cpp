/*
 * Keeps a line of text in step with its property, using the line edit's modified flag to tell
 * typed text, which is stored, from loaded text, which is not.
 */
#include "framework/widgets/LKBoundEdit.h"

#include "framework/widgets/LKQtText.h"

TLKBoundEdit::TLKBoundEdit(QWidget* parent) : QLineEdit(parent), TLKBoundControl(this) {
  connect(this, &QLineEdit::editingFinished, this, &TLKBoundEdit::EditingFinished);
}

TLKBoundEdit::TLKBoundEdit(const std::string& propertyName, QWidget* parent)
    : TLKBoundEdit(parent) {
  Link().SetPropertyName(propertyName);
}

void TLKBoundEdit::LoadFromProperty() {
  ShowSeveral(ShowsSeveralValues());
  setText(LKToQString(Link().Text())); // also clears the modified flag
}

void TLKBoundEdit::ShowSeveral(bool several) {
  // Without this return a second load while the objects still differ would save "(several values)"
  // as the control's own placeholder, and the real one would be lost.
  if (several == FSeveral) return;
  FSeveral = several;
  if (several) FOwnPlaceholder = placeholderText();
  setPlaceholderText(several ? SeveralValuesText() : FOwnPlaceholder);
}

bool TLKBoundEdit::SaveToProperty() {
  return StoreValue(TLKVariant(LKFromQString(text())));
}

void TLKBoundEdit::EditingFinished() {
  // Only what the user changed is stored: leaving an untouched edit changes
  // nothing.
  if (isModified()) SaveToProperty();
}
