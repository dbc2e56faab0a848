// What every fuzz target of the session checks after each step: each held
// object filed under the id it holds, every update entry naming an object
// that is held and found for it, no delete entry for an object the server
// never knew, and no station or broadcast listing a lost child. A broken
// rule goes to finding, which does not return.
#pragma once

#include "session/MorvekSession.h"

#include <string>

namespace fuzz_detail {

template <class T, class F> void CheckFiling(const TManagedContainer<T>& container, F finding) {
  for (T* obj : container.Items()) {
    if (obj->ID() >= 0 && container.Find(obj->ID()) != obj)
      finding(obj->ToString() + " is not filed under its id " + std::to_string(obj->ID()));
  }
}

} // namespace fuzz_detail

template <class F> void CheckSessionHoldsTogether(TMorvekSession& s, F finding) {
  fuzz_detail::CheckFiling(s.Stations(), finding);
  fuzz_detail::CheckFiling(s.Broadcasts(), finding);
  fuzz_detail::CheckFiling(s.Transmissions(), finding);
  fuzz_detail::CheckFiling(s.TransmissionClasses(), finding);
  for (TTransactionNode* entry : s.Transaction()) {
    if (auto* update = dynamic_cast<TTransactionUpdate*>(entry)) {
      TMorvekObject* o = update->Instance();
      const bool held = s.Stations().Contains(dynamic_cast<TStation*>(o)) ||
                        s.Broadcasts().Contains(dynamic_cast<TBroadcast*>(o)) ||
                        s.Transmissions().Contains(dynamic_cast<TTransmission*>(o)) ||
                        s.TransmissionClasses().Contains(dynamic_cast<TTransmissionClass*>(o));
      if (!held) finding("an update entry names an object no container holds");
      if (s.Transaction().FindUpdateEntry(o) != update) finding("an update entry is not found for its object");
    } else if (entry->TargetID() <= 0) {
      finding("a delete entry for an object the server never knew");
    }
  }
  for (TStation* st : s.Stations().Items())
    for (int i = 0; i < st->BroadcastCount(); ++i)
      if (!s.Broadcasts().Contains(st->GetBroadcast(i)))
        finding("a station lists a lost broadcast");
  for (TBroadcast* b : s.Broadcasts().Items())
    for (int i = 0; i < b->TransmissionCount(); ++i)
      if (!s.Transmissions().Contains(b->GetTransmission(i)))
        finding("a broadcast lists a lost transmission");
}
