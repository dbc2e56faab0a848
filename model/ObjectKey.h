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
// "station", "broadcast", "transmission": the kind as the wire and keys
// name it, never translated.
const char* ObjectKindName(TObjectKind kind);

// For people, translated, whole phrases to fill into a sentence: "station
// 12", and with a class that names no kind (a transmission class) by its
// display name.
std::string ObjectKeyText(const TObjectKey& key);
// A class's kind as a user reads it ("station", translated); another class's
// display name as it is.
std::string ObjectKindCaption(const TLKClass* cls);
std::string ObjectText(const TLKClass* cls, int64_t id);
// "1 station", "3 broadcasts".
std::string ObjectCountText(TObjectKind kind, int n);
