#include "framework/widgets/LKPropertyLink.h"

#include "framework/LKPropertyText.h"
#include "framework/widgets/LKErrorReporter.h"

void TLKPropertyLink::SetPropertyName(const std::string& name) {
  FName = name;
  Resolve();
}

void TLKPropertyLink::SetObject(TLKBaseObject* obj) {
  if (obj == FObject) {
    Resolve();
    return;
  }
  FGone.Reset();
  FObject = obj;
  if (FObject)
    FGone = FObject->OnDestruction.Add([this](TLKBaseEditable*) {
      FGone.Reset();
      FObject = nullptr;
      FProp = nullptr;
      if (FOnLost) FOnLost();
    });
  Resolve();
}

void TLKPropertyLink::Resolve() {
  FProp = FObject && !FName.empty() ? FObject->ClassType()->FindProp(FName) : nullptr;
}

TLKVariant TLKPropertyLink::Value() const {
  if (!Linked()) return {};
  return GetVariantProp(*FObject, *FProp);
}

std::string TLKPropertyLink::Text() const {
  if (!Linked()) return {};
  return *LKPropertyText(*FObject, *FProp, TLKTextUse::Edited);
}

bool TLKPropertyLink::Store(const TLKVariant& value, QWidget* control,
                            const std::function<void()>& reload) {
  if (!Linked()) return false;
  std::string message;
  try {
    SetVariantProp(*FObject, *FProp, value);
  } catch (const std::exception& e) {
    message = e.what();
    if (message.empty()) message = "The value was refused.";
  } catch (...) {
    message = "The value was refused.";
  }
  // Back to what the property holds (also after a setter that adjusted the
  // value) before a message box can move the focus.
  reload();
  if (message.empty()) return true;
  LKReportError(control, message);
  return false;
}
