#include "model/ObjectKey.h"

#include "model/libMorvek.h"

bool ObjectKindOf(const TLKClass* cls, TObjectKind& kind) {
  if (!cls) return false;
  if (cls->InheritsFrom(TStation::StaticClass()))
    kind = TObjectKind::Station;
  else if (cls->InheritsFrom(TBroadcast::StaticClass()))
    kind = TObjectKind::Broadcast;
  else if (cls->InheritsFrom(TTransmission::StaticClass()))
    kind = TObjectKind::Transmission;
  else
    return false;
  return true;
}

bool ObjectKeyOf(const TMorvekObject* obj, TObjectKey& key) {
  if (!obj || !ObjectKindOf(obj->ClassType(), key.Kind)) return false;
  key.ID = obj->ID();
  return true;
}

const TLKClass* ClassOfKind(TObjectKind kind) {
  switch (kind) {
  case TObjectKind::Station:
    return TStation::StaticClass();
  case TObjectKind::Broadcast:
    return TBroadcast::StaticClass();
  default:
    return TTransmission::StaticClass();
  }
}

const char* ObjectKindName(TObjectKind kind) {
  switch (kind) {
  case TObjectKind::Station:
    return "station";
  case TObjectKind::Broadcast:
    return "broadcast";
  default:
    return "transmission";
  }
}
