// MorvekHistoryHost: what the undo history asks of the session it serves.
#pragma once

#include "model/ObjectKey.h"

#include <cstdint>
#include <functional>
#include <unordered_set>

class TLKClass;
class TMorvekObject;
class TMorvekTransaction;

// What the history needs of the session that holds it: its objects and its
// transaction, and making objects anew. The session's change tracker
// implements it.
class IMorvekHistoryHost {
public:
  virtual TMorvekTransaction& HistoryTransaction() = 0;
  // The held station, broadcast or transmission of key; none when none.
  virtual TMorvekObject* FindObject(const TObjectKey& key) const = 0;
  // Every held station, broadcast and transmission.
  virtual void ForEachObject(const std::function<void(TMorvekObject*)>& f) const = 0;
  // Makes the object of key anew under its parent (which must be held), not
  // yet held; none when the parent is not there.
  virtual TMorvekObject* RecreateObject(const TObjectKey& key, int32_t parent) = 0;
  // Hands such an object, its values restored, to its container and lists
  // it with its parent at position (the end when -1).
  virtual void AnnounceRecreated(TMorvekObject* obj, int position) = 0;
  // Gives a held object another id (a server object made new, and back),
  // filed anew; what hangs on it stays with it.
  virtual void ChangeID(TMorvekObject* obj, int32_t id) = 0;
  // Pauses change tracking (edits make no entries) or ends the pause;
  // returns whether it was paused.
  virtual bool PauseTracking(bool paused) = 0;
  // The objects that reported a change during the last pause.
  virtual const std::unordered_set<TMorvekObject*>& ChangedWhilePaused() const = 0;
  virtual void MarkDeleted(const TLKClass* cls, int32_t id, bool deleted) = 0;
  // Runs apply as the loader applies objects it fetched: views gather what
  // it announces and show it once; next, called before each object, lets
  // the host's events run now and then.
  virtual void ApplyAsMerge(const std::function<void(const std::function<void()>& next)>& apply) = 0;

protected:
  ~IMorvekHistoryHost() = default;
};
