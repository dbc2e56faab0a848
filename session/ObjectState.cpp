/*
 * Takes snapshots of objects and names the values in which two snapshots differ.
 */
#include "session/ObjectState.h"

#include "model/libMorvek.h"

#include <algorithm>

int ListPositionOf(const TMorvekObject* obj) {
  if (auto* b = dynamic_cast<const TBroadcast*>(obj)) {
    if (TStation* s = b->Station())
      for (int i = 0; i < s->BroadcastCount(); ++i)
        if (s->GetBroadcast(i) == b) return i;
  } else if (auto* t = dynamic_cast<const TTransmission*>(obj)) {
    if (TBroadcast* p = t->Broadcast())
      for (int i = 0; i < p->TransmissionCount(); ++i)
        if (p->GetTransmission(i) == t) return i;
  }
  // Reached for a station, a null object, and a dependent that has no parent or is not in its
  // parent's list.
  return -1;
}

TObjectState CaptureState(const TMorvekObject* obj, std::shared_ptr<const TLKValues> values) {
  TObjectState st;
  ObjectKeyOf(obj, st.Key);
  st.Changed = obj->Changed();
  st.Position = ListPositionOf(obj);
  if (auto* b = dynamic_cast<const TBroadcast*>(obj))
    st.Parent = b->Station() ? b->Station()->ID() : 0;
  else if (auto* t = dynamic_cast<const TTransmission*>(obj))
    st.Parent = t->Broadcast() ? t->Broadcast()->ID() : 0;
  // Values passed in are shared rather than captured again. Base stays null here; obj itself must
  // not be null.
  st.Values = values ? std::move(values) : std::make_shared<const TLKValues>(LKCaptureValues(*obj));
  return st;
}

std::vector<std::string> TObjectState::Differences(const TObjectState& o) const {
  std::vector<std::string> out;
  static const TLKValues none;
  // A snapshot without values compares as an empty set. Values that share a caption are named
  // once, at the first one's position.
  for (const TLKValueInfo* v : LKDifferentValues(ClassOfKind(Key.Kind), Values ? *Values : none,
                                                 o.Values ? *o.Values : none))
    if (std::find(out.begin(), out.end(), v->Caption) == out.end()) out.push_back(v->Caption);
  return out;
}
