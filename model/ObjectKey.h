// ObjectKey: what identifies a station, broadcast or transmission across its
// destruction and return (undo brings objects back; a transaction file names
// them): its kind and its id. Local ids are never reused during a run.
#pragma once

#include <cstdint>
#include <string>

class TLKClass;
class TMorvekObject;

enum class TObjectKind { Station, Broadcast, Transmission };

struct TObjectKey {
  TObjectKind Kind = TObjectKind::Station;
  int32_t ID = 0;
  bool operator<(const TObjectKey& o) const { return Kind != o.Kind ? Kind < o.Kind : ID < o.ID; }
  bool operator==(const TObjectKey& o) const { return Kind == o.Kind && ID == o.ID; }
};

// The kind of objects of cls; false for a class of no such kind (a
// transmission class).
bool ObjectKindOf(const TLKClass* cls, TObjectKind& kind);
// The key of obj; false when it is of no such kind.
bool ObjectKeyOf(const TMorvekObject* obj, TObjectKey& key);
// The class of objects of kind.
const TLKClass* ClassOfKind(TObjectKind kind);
// "station", "broadcast", "transmission".
const char* ObjectKindName(TObjectKind kind);
