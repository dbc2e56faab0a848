#include "session/SetOnAll.h"

#include "session/MorvekSession.h"

namespace {

struct TWas {
  TLKBaseObject* Object;
  TLKVariant Value;
  bool Changed;
  bool HadEntry;
};

// Puts back what the stores changed. Within the step still open, so that
// once it ends the history finds every object as it was and keeps nothing.
void PutBack(TMorvekSession& session, const PropInfo& prop, const std::vector<TWas>& was) {
  TChangeTracker::TTrackingPause pause(session.Tracker());
  for (auto it = was.rbegin(); it != was.rend(); ++it) {
    // Each part on its own: one that raises again (a watcher of the object
    // that refuses) must not keep the others from being put back.
    auto guarded = [](auto&& part) {
      try {
        part();
      } catch (...) {
      }
    };
    guarded([&] { SetVariantProp(*it->Object, prop, it->Value); });
    auto* obj = dynamic_cast<TMorvekObject*>(it->Object);
    if (!obj) continue;
    guarded([&] { obj->SetChanged(it->Changed); });
    if (!it->HadEntry)
      guarded([&] {
        if (TTransactionUpdate* entry = session.Transaction().FindUpdateEntry(obj))
          session.Transaction().RemoveEntry(entry);
      });
  }
}

} // namespace

void MorvekSetOnAll(TMorvekSession& session, const std::vector<TLKBaseObject*>& objects,
                    const PropInfo& prop, const TLKVariant& value) {
  std::vector<TWas> was;
  was.reserve(objects.size());
  TMorvekHistory::TScope step(session.History(), "");
  try {
    for (TLKBaseObject* obj : objects) {
      auto* o = dynamic_cast<TMorvekObject*>(obj);
      was.push_back({obj, GetVariantProp(*obj, prop), o && o->Changed(),
                     o && session.Transaction().FindUpdateEntry(o)});
      SetVariantProp(*obj, prop, value);
    }
  } catch (...) {
    PutBack(session, prop, was);
    throw;
  }
}
