#include "framework/widgets/LKPropertyLink.h"

#include "framework/LKPropertyText.h"
#include "framework/widgets/LKEditor.h"
#include "framework/widgets/LKErrorReporter.h"
#include "framework/widgets/LKQtText.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
// What a refusal that says nothing of its own reads.
std::string RefusedText() {
  return LKFromQString(QCoreApplication::translate("TLKPropertyLink", "The value was refused."));
}
} // namespace

void TLKPropertyLink::SetPropertyName(const std::string& name) {
  FName = name;
  Resolve();
}

void TLKPropertyLink::SetObject(TLKBaseObject* obj) {
  if (obj && FObjects.size() == 1 && FObjects.front() == obj) {
    Resolve();
    return;
  }
  std::vector<TLKBaseObject*> objects;
  if (obj) objects.push_back(obj);
  SetObjects(objects);
}

void TLKPropertyLink::SetObjects(const std::vector<TLKBaseObject*>& objects) {
  FGone.clear();
  FObjects = objects;
  std::erase(FObjects, nullptr);
  Watch();
  Resolve();
}

void TLKPropertyLink::Watch() {
  FGone.reserve(FObjects.size());
  for (TLKBaseObject* obj : FObjects)
    FGone.push_back(obj->OnDestruction.Add(this, &TLKPropertyLink::Lost));
}

void TLKPropertyLink::Lost(TLKBaseEditable* sender) {
  auto it = std::find(FObjects.begin(), FObjects.end(), sender);
  if (it == FObjects.end()) return;
  const auto index = it - FObjects.begin();
  FGone.erase(FGone.begin() + index); // unsubscribes; deferred while firing
  FObjects.erase(it);
  if (FObjects.empty()) FProp = nullptr;
  if (FOnLost) FOnLost();
}

void TLKPropertyLink::Resolve() {
  FProp = !FObjects.empty() && !FName.empty() ? FObjects.front()->ClassType()->FindProp(FName)
                                               : nullptr;
}

bool TLKPropertyLink::Mixed() const {
  if (!Linked() || FObjects.size() < 2) return false;
  const TLKVariant first = GetVariantProp(*FObjects.front(), *FProp);
  for (size_t i = 1; i < FObjects.size(); ++i)
    if (!(GetVariantProp(*FObjects[i], *FProp) == first)) return true;
  return false;
}

TLKVariant TLKPropertyLink::Value() const {
  if (!Linked()) return {};
  return GetVariantProp(*FObjects.front(), *FProp);
}

std::string TLKPropertyLink::Text() const {
  if (!Linked() || Mixed()) return {};
  return *LKPropertyText(*FObjects.front(), *FProp, TLKTextUse::Edited);
}

namespace {

// The editor the control is part of: it knows how the objects of its
// session take a change as one action.
TLKEditor* EditorOf(QWidget* control) {
  for (QObject* o = control; o; o = o->parent())
    if (auto* editor = qobject_cast<TLKEditor*>(o)) return editor;
  return nullptr;
}

} // namespace

bool TLKPropertyLink::Store(const TLKVariant& value, QWidget* control,
                            const std::function<void()>& reload) {
  if (!Linked()) return false;
  std::string message;
  try {
    if (FObjects.size() == 1) {
      SetVariantProp(*FObjects.front(), *FProp, value);
    } else {
      // A copy: a store may destroy none, but the list is watched.
      const std::vector<TLKBaseObject*> objects = FObjects;
      if (TLKEditor* editor = EditorOf(control))
        editor->StoreOnAll(objects, *FProp, value);
      else
        LKStoreOnAll(objects, *FProp, value);
    }
  } catch (const std::exception& e) {
    message = e.what();
    if (message.empty()) message = RefusedText();
  } catch (...) {
    message = RefusedText();
  }
  // Back to what the property holds (also after a setter that adjusted the
  // value) before a message box can move the focus.
  reload();
  if (message.empty()) return true;
  LKReportError(control, message);
  return false;
}

void LKStoreOnAll(const std::vector<TLKBaseObject*>& objects, const PropInfo& prop,
                  const TLKVariant& value) {
  std::vector<TLKVariant> old;
  old.reserve(objects.size());
  try {
    for (TLKBaseObject* obj : objects) {
      old.push_back(GetVariantProp(*obj, prop));
      SetVariantProp(*obj, prop, value);
    }
  } catch (...) {
    // The one that refused too: a setter may have stored before raising.
    for (size_t i = old.size(); i-- > 0;) {
      try {
        SetVariantProp(*objects[i], prop, old[i]);
      } catch (...) {
        // What the property held before it takes again.
      }
    }
    throw;
  }
}
