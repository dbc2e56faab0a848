#include "framework/widgets/LKObjectSelection.h"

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
  const std::string noun =
      FClass ? FClass->TypeDisplayName()
             : LKFromQString(QCoreApplication::translate("TLKObjectSelection", "object"));
  return LKFromQString(QCoreApplication::translate("TLKObjectSelection", "%1 %2s")
                           .arg(static_cast<qsizetype>(FObjects.size()))
                           .arg(LKToQString(noun)));
}

void TLKObjectSelection::Gone(TLKBaseEditable* sender) {
  auto it = std::find(FObjects.begin(), FObjects.end(), sender);
  if (it == FObjects.end()) return;
  FGone.erase(FGone.begin() + (it - FObjects.begin()));
  FObjects.erase(it);
  if (OnChanged) OnChanged();
}
