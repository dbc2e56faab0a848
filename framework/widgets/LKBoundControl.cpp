#include "framework/widgets/LKBoundControl.h"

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

bool TLKBoundControl::StoreValue(const TLKVariant& value) {
  return FLink.Store(value, FControl, [this] { LoadFromProperty(); });
}
