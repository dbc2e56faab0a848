/*
 * Holds distinct objects of one class and subscribes to the destruction of each, so that no
 * destroyed object stays in the list.
 */
#include "framework/widgets/LKObjectSelection.h"

#include "model/ObjectKey.h"

#include "framework/widgets/LKQtText.h"

#include <QCoreApplication>

#include <algorithm>
#include <unordered_set>

TLKObjectSelection::TLKObjectSelection(const std::vector<TLKBaseObject*>& objects) {
  std::unordered_set<TLKBaseObject*> seen;
  FObjects.reserve(objects.size());
  for (TLKBaseObject* obj : objects) {
    if (!obj || !seen.insert(obj).second) continue;
    if (!FClass) FClass = obj->ClassType();
    // The class must be exactly that of the first object that is not null; one of a derived class
    // is left out too.
    if (obj->ClassType() != FClass) continue;
    FObjects.push_back(obj);
  }
  FGone.reserve(FObjects.size());
  for (TLKBaseObject* obj : FObjects)
    FGone.push_back(obj->OnDestruction.Add(this, &TLKObjectSelection::Gone));
}

bool TLKObjectSelection::Of(const TLKClass* cls) const {
  return FClass && cls && FClass->InheritsFrom(cls);
}

std::string TLKObjectSelection::ToString() const {
  const int n = static_cast<int>(FObjects.size());
  TObjectKind kind;
  if (FClass && ObjectKindOf(FClass, kind)) return ObjectCountText(kind, n);
  return LKFromQString(
      QCoreApplication::translate("TLKObjectSelection", "%n object(s)", nullptr, n));
}

void TLKObjectSelection::Gone(TLKBaseEditable* sender) {
  auto it = std::find(FObjects.begin(), FObjects.end(), sender);
  if (it == FObjects.end()) return;
  // FGone runs parallel to FObjects, so both lose the same index. OnChanged comes last and finds
  // the object already gone from the list.
  FGone.erase(FGone.begin() + (it - FObjects.begin()));
  FObjects.erase(it);
  if (OnChanged) OnChanged();
}
