/*
 * Shows an integer property in a spin box and stores the number when editing finishes, with the
 * box's minimum doubling as the sign that several objects differ.
 */
#include "framework/widgets/LKBoundSpinEdit.h"

#include "framework/widgets/LKQtText.h"

#include <algorithm>
#include <limits>

TLKBoundSpinEdit::TLKBoundSpinEdit(QWidget* parent) : QSpinBox(parent), TLKBoundControl(this) {
  // QSpinBox starts with a range of 0 to 99, which would clamp a loaded 250 to 99.
  setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  connect(this, &QSpinBox::editingFinished, this, &TLKBoundSpinEdit::EditingFinished);
}

TLKBoundSpinEdit::TLKBoundSpinEdit(const std::string& propertyName, QWidget* parent)
    : TLKBoundSpinEdit(parent) {
  Link().SetPropertyName(propertyName);
}

void TLKBoundSpinEdit::LoadFromProperty() {
  const bool several = ShowsSeveralValues();
  if (several != FSeveral) {
    FSeveral = several;
    if (several) FOwnSpecialText = specialValueText();
    setSpecialValueText(several ? SeveralValuesText() : FOwnSpecialText);
  }
  int64_t v = several || !Link().Linked() ? 0 : GetOrdProp(*Link().Object(), *Link().Prop());
  // A spin box shows its special text only at its minimum, hence that value while the objects
  // differ.
  v = several ? minimum() : std::clamp<int64_t>(v, minimum(), maximum());
  setValue(static_cast<int>(v));
}

bool TLKBoundSpinEdit::SaveToProperty() {
  return StoreValue(TLKVariant(static_cast<int64_t>(value())));
}

void TLKBoundSpinEdit::EditingFinished() {
  // This case comes first because the box then holds its minimum, not a property's value; the
  // comparison below would take that for an edit and store it.
  if (FSeveral) {
    // Leaving the box that still says so stores nothing.
    if (text() != specialValueText()) SaveToProperty();
    return;
  }
  if (!Link().Linked() || GetOrdProp(*Link().Object(), *Link().Prop()) == value()) return;
  SaveToProperty();
}
