#include "model/ObjectKey.h"

#include "framework/LKTranslate.h"
#include "model/libMorvek.h"

bool ObjectKindOf(const TLKClass* cls, TObjectKind& kind) {
  if (!cls) return false;
  // Subclasses count as their base's kind. When nothing matches, kind keeps its old value.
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

std::string ObjectKeyText(const TObjectKey& key) {
  return ObjectText(ClassOfKind(key.Kind), key.ID);
}

std::string ObjectKindCaption(const TLKClass* cls) {
  if (!cls) return {};
  // The display names the model's classes declare.
  static const char* const kinds[] = {
      //: an object's kind, as a list or a message names it
      LK_TRANSLATE_NOOP("TObjectKey", "station"),
      LK_TRANSLATE_NOOP("TObjectKey", "broadcast"),
      LK_TRANSLATE_NOOP("TObjectKey", "transmission"),
      LK_TRANSLATE_NOOP("TObjectKey", "transmission class"),
  };
  for (const char* kind : kinds)
    if (cls->DisplayName == kind) return LKTranslate("TObjectKey", kind);
  return cls->DisplayName;
}

std::string ObjectText(const TLKClass* cls, int64_t id) {
  const std::string number = std::to_string(id);
  TObjectKind kind;
  if (ObjectKindOf(cls, kind)) {
    switch (kind) {
    case TObjectKind::Station:
      //: an object named by its kind and id; a sentence fills it in
      return LKArgs(LKTranslate("TObjectKey", "station %1"), {number});
    case TObjectKind::Broadcast:
      return LKArgs(LKTranslate("TObjectKey", "broadcast %1"), {number});
    default:
      return LKArgs(LKTranslate("TObjectKey", "transmission %1"), {number});
    }
  }
  if (cls && cls->InheritsFrom(TTransmissionClass::StaticClass()))
    return LKArgs(LKTranslate("TObjectKey", "transmission class %1"), {number});
  return LKArgs("%1 %2", {cls ? cls->DisplayName : std::string(), number});
}

std::string ObjectCountText(TObjectKind kind, int n) {
  // English has its singular as a text of its own so that it reads right
  // without a translator too (the core's tools); each is counted all the
  // same, for languages with more forms.
  switch (kind) {
  case TObjectKind::Station:
    return n == 1 ? LKTranslate("TObjectKey", "%n station", nullptr, n)
                  : LKTranslate("TObjectKey", "%n stations", nullptr, n);
  case TObjectKind::Broadcast:
    return n == 1 ? LKTranslate("TObjectKey", "%n broadcast", nullptr, n)
                  : LKTranslate("TObjectKey", "%n broadcasts", nullptr, n);
  default:
    return n == 1 ? LKTranslate("TObjectKey", "%n transmission", nullptr, n)
                  : LKTranslate("TObjectKey", "%n transmissions", nullptr, n);
  }
}
