/*
 * Shows a Boolean property as a check mark and stores it on a user's click. Qt emits clicked for
 * clicks but not for setChecked or setCheckState, so LoadFromProperty does not write back what it
 * shows.
 */
#include "framework/widgets/LKBoundCheckBox.h"

#include "framework/widgets/LKQtText.h"

TLKBoundCheckBox::TLKBoundCheckBox(QWidget* parent) : QCheckBox(parent), TLKBoundControl(this) {
  connect(this, &QCheckBox::clicked, this, [this] { SaveToProperty(); });
}

TLKBoundCheckBox::TLKBoundCheckBox(const std::string& propertyName, const QString& caption,
                                   QWidget* parent)
    : TLKBoundCheckBox(parent) {
  setText(caption);
  Link().SetPropertyName(propertyName);
}

void TLKBoundCheckBox::LoadFromProperty() {
  if (ShowsSeveralValues()) {
    setTristate(true);
    setCheckState(Qt::PartiallyChecked);
    setToolTip(SeveralValuesText());
    return;
  }
  if (isTristate()) {
    setTristate(false);
    setToolTip(QString());
  }
  setChecked(Link().Linked() && GetOrdProp(*Link().Object(), *Link().Prop()) != 0);
}

void TLKBoundCheckBox::nextCheckState() {
  if (checkState() != Qt::PartiallyChecked) {
    QCheckBox::nextCheckState();
    return;
  }
  // Left tristate, the box would cycle back to the partial state on later clicks. Qt calls this
  // before clicked, so SaveToProperty reads true.
  setTristate(false);
  setCheckState(Qt::Checked);
}

bool TLKBoundCheckBox::SaveToProperty() {
  return StoreValue(TLKVariant(isChecked()));
}
