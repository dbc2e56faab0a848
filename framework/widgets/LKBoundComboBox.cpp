/*
 * Shows a property as the selected item of a list and stores the user's choice. The kind of the
 * linked property decides which half of an item counts: its object for a class property, its value
 * text otherwise. Loading searches the items for the current value and saving reads the selected
 * one, so items must be added before a load can find them.
 */
#include "framework/widgets/LKBoundComboBox.h"

#include "framework/widgets/LKQtText.h"

#include <QLineEdit>

#include <cstdint>
#include <limits>

namespace {

constexpr int ObjectRole = Qt::UserRole;
constexpr int ValueRole = Qt::UserRole + 1;

} // namespace

TLKBoundComboBox::TLKBoundComboBox(QWidget* parent) : QComboBox(parent), TLKBoundControl(this) {
  connect(this, &QComboBox::activated, this, [this] { SaveToProperty(); });
}

TLKBoundComboBox::TLKBoundComboBox(const std::string& propertyName, QWidget* parent)
    : TLKBoundComboBox(parent) {
  Link().SetPropertyName(propertyName);
}

TLKBoundComboBox::~TLKBoundComboBox() = default;

bool TLKBoundComboBox::ObjectMode() const {
  return Link().Prop() && Link().Prop()->Kind == PropKind::Class;
}

void TLKBoundComboBox::AddObjectItem(const std::string& text, TLKBaseObject* obj) {
  addItem(LKToQString(text));
  setItemData(count() - 1, QVariant::fromValue(reinterpret_cast<quintptr>(obj)), ObjectRole);
  // An item without an object is allowed and needs no watch; it stands for a null reference.
  if (obj)
    FWatches.push_back({obj, obj->OnDestruction.Add(this, &TLKBoundComboBox::ItemObjectGone)});
}

void TLKBoundComboBox::AddValueItem(const std::string& text, const std::string& value) {
  addItem(LKToQString(text));
  setItemData(count() - 1, LKToQString(value), ValueRole);
}

void TLKBoundComboBox::ClearItems() {
  FWatches.clear();
  clear();
}

TLKBaseObject* TLKBoundComboBox::ItemObject(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  // An item added with a value text has no data in this role, so the conversion gives 0 and the
  // result is null.
  return reinterpret_cast<TLKBaseObject*>(itemData(index, ObjectRole).value<quintptr>());
}

std::string TLKBoundComboBox::ItemValue(int index) const {
  if (index < 0 || index >= count()) return {};
  const QVariant v = itemData(index, ValueRole);
  return LKFromQString(v.isValid() ? v.toString() : itemText(index));
}

void TLKBoundComboBox::ItemObjectGone(TLKBaseEditable* sender) {
  auto* gone = static_cast<TLKBaseObject*>(sender);
  std::erase_if(FWatches, [gone](const TWatch& w) { return w.Obj == gone; });
  // Runs from the end because removeItem shifts later rows down. With the object in rows 1 and 2,
  // removing row 2 leaves row 1 in place; going upward would skip the second.
  for (int i = count() - 1; i >= 0; --i)
    if (ItemObject(i) == gone) removeItem(i);
}

void TLKBoundComboBox::LoadFromProperty() {
  FLoading = true;
  const bool several = ShowsSeveralValues();
  // No item while the objects differ, the placeholder saying so.
  setPlaceholderText(several ? SeveralValuesText() : QString());
  if (!Link().Linked() || several) {
    setCurrentIndex(-1);
    if (isEditable()) setEditText(QString());
  } else if (ObjectMode()) {
    // A null reference selects the first item whose object is null, or nothing if there is none.
    TLKBaseObject* current = GetObjectProp(*Link().Object(), *Link().Prop());
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i)
      if (ItemObject(i) == current) found = i;
    setCurrentIndex(found);
  } else {
    const std::string value = Link().Text();
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i)
      if (ItemValue(i) == value) found = i;
    setCurrentIndex(found);
    if (found < 0 && isEditable()) setEditText(LKToQString(value));
  }
  if (isEditable()) lineEdit()->setPlaceholderText(placeholderText());
  FLoading = false;
}

bool TLKBoundComboBox::SaveToProperty() {
  if (FLoading) return false;
  const int i = currentIndex();
  if (ObjectMode()) {
    if (i < 0) return false;
    return StoreValue(TLKVariant(ItemObject(i)));
  }
  // Typed text wins over the selected item when the two differ. With item 0 "A" selected and "C"
  // in the edit field, "C" is stored; with "A" unchanged, the value text of item 0 is stored.
  const bool typed = isEditable() && (i < 0 || currentText() != itemText(i));
  return StoreValue(TLKVariant(typed ? LKFromQString(currentText()) : ItemValue(i)));
}
