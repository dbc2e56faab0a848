/*
 * Passes each new name or object to the property link first and only then calls the control's own
 * LoadFromProperty, so what is shown comes from the link as it now stands.
 */
#include "framework/widgets/LKBoundControl.h"

#include <QCoreApplication>

// LoadFromProperty is still pure virtual here, so the callback may run only once the derived
// control is built.
TLKBoundControl::TLKBoundControl(QWidget* control)
    : FControl(control), FLink([this] { LoadFromProperty(); }) {}

void TLKBoundControl::SetPropertyName(const std::string& name) {
  FLink.SetPropertyName(name);
  LoadFromProperty();
}

void TLKBoundControl::SetLinkedObject(TLKBaseObject* obj) {
  FLink.SetObject(obj);
  LoadFromProperty();
}

void TLKBoundControl::SetLinkedObjects(const std::vector<TLKBaseObject*>& objects) {
  FLink.SetObjects(objects);
  LoadFromProperty();
}

QString TLKBoundControl::SeveralValuesText() {
  return QCoreApplication::translate("TLKBoundControl", "(several values)");
}

bool TLKBoundControl::StoreValue(const TLKVariant& value) {
  return FLink.Store(value, FControl, [this] { LoadFromProperty(); });
}
