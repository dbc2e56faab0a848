// ChangeTracker: how edits of the session's objects become entries of its
// transaction and steps of its history. It tracks changes and removals of
// held objects (and pauses that), rolls entries back, makes a server object
// the server no longer has new or drops it, keeps the deleted marks, and
// answers the history's calls for the session (IMorvekHistoryHost).
#pragma once

#include "framework/LKBase.h"
#include "framework/LKIntMap.h"
#include "framework/LKProperties.h"
#include "model/ObjectKey.h"
#include "session/MorvekHistoryHost.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class IMorvekContext;
class IRequestProgress;
class TLKSession;
class TMorvekHistory;
class TMorvekObject;
class TMorvekTransaction;
class TSessionLoader;
class TTransactionNode;
struct TSessionContainers;

class TChangeTracker : public IMorvekHistoryHost {
public:
  // Subscribes to the session's node lists and its transaction's entries.
  // Objects it makes anew get context; the history and the loader are only
  // kept here (they are made after the tracker).
  TChangeTracker(TLKSession& session, IMorvekContext& context, TSessionContainers& containers,
                 TMorvekTransaction& transaction, TMorvekHistory& history,
                 TSessionLoader& loader);
  TChangeTracker(const TChangeTracker&) = delete;
  TChangeTracker& operator=(const TChangeTracker&) = delete;

  // While one exists, edits make no entries and removals none either: the
  // transaction is being rebuilt by hand (restoring unsent work).
  class TTrackingPause {
  public:
    explicit TTrackingPause(TChangeTracker& t) : T(t), Was(t.PauseTracking(true)) {}
    ~TTrackingPause() { T.PauseTracking(Was); }
    TTrackingPause(const TTrackingPause&) = delete;
    TTrackingPause& operator=(const TTrackingPause&) = delete;

  private:
    TChangeTracker& T;
    bool Was;
  };
  bool TrackingSuspended() const { return FTrackingSuspended; }
  // The session drops every object: what changed during a pause is forgotten.
  void ForgetChangedWhilePaused() { FChangedWhilePaused.clear(); }

  // Rolls an entry back: a changed object is fetched again (RollbackObject),
  // a deleted one comes back with the next load (RollbackDeletion).
  void RollbackEntry(TTransactionNode* entry);
  // Rolls entries back as one undoable step, each as RollbackEntry would
  // (entries no longer in the transaction are passed over). The changed
  // objects' server copies are all fetched first, with as few requests as
  // their count allows (see TServerCopies), and only then loaded, in one
  // go: a failed request, or a Cancel told by progress, changes nothing
  // and raises EAPICallFailed. A local object's entry raises
  // ELocalReloadAttempted before anything is fetched. Returns the
  // requests made.
  int RollbackEntries(const std::vector<TTransactionNode*>& entries,
                      IRequestProgress* progress = nullptr);
  // What rolling back a deletion brought back besides the object: the
  // deletions of its parents, which would take it along on the server, and
  // of what went only with it.
  struct TRolledBack {
    std::vector<TObjectKey> Parents, Dependents;
  };
  using TDeletionKeys = std::set<std::pair<const TLKClass*, int32_t>>;
  // Rolls back the deletion of the object cls/id as one undoable step, with
  // its parents' and its dependents' that went with it (but those in
  // keepDeleted, unless something kept needs them). The objects come back
  // with the next load.
  TRolledBack RollbackDeletion(const TLKClass* cls, int32_t id,
                               const TDeletionKeys& keepDeleted = {});
  // Lets a deletion go alone, as a step, where the server has nothing left
  // to delete (another editor deleted the object too).
  void DropDeletion(const TLKClass* cls, int32_t id);
  // Brings a server object back to the server's values: it is fetched again
  // and its update entry dropped, as one undoable step. A failed fetch
  // leaves it exactly as it was (changed, with its entry) and raises.
  void RollbackObject(TMorvekObject* object);
  // A server object the server no longer has becomes a new local object: its
  // values are uploaded as a creation. Undoable.
  void MakeNew(TMorvekObject* object);
  // Lets go of a server object the server no longer has, with what is loaded
  // of its dependents, leaving no deletion to upload. Undoable.
  void Drop(TMorvekObject* object);
  // Deletes every object of objects (each once; null pointers passed over)
  // with its dependents as one undoable step named label; empty, the
  // history names it ("deletion of 240 stations"; one object keeps its own
  // name, "deletion of station 12"). Every dependent is fetched before
  // anything is freed, so a failing request leaves every object as it was
  // and raises. An object that went already with one deleted before it (a
  // broadcast of a deleted station) is passed over.
  void DeleteObjects(const std::vector<TMorvekObject*>& objects, const std::string& label = "");
  // One value to give: the value named Name of the objects' class (a
  // TLKValueInfo::Name, e.g. "Location"), or, when Info is set, the value
  // reached through Info (a property that has no entry in the table).
  struct TValueToSet {
    std::string Name;
    TLKVariant Value;
    const TLKValueInfo* Info = nullptr;
  };
  // Gives the values to every object of objects (each once; null pointers
  // passed over), in their order, as one undoable step named label (empty:
  // the history names it, "change of Location of 240 stations"). Values an
  // object holds already are left alone. Checked first: when an object has
  // no such value that can be set, ELKError is raised with nothing changed.
  // When a setter raises, every object gets back its values, its change
  // flag and its entry (or lack of one), no step is kept, and the error
  // passes on. Returns how many values were set.
  size_t SetObjectsValues(const std::vector<TMorvekObject*>& objects,
                          const std::vector<TValueToSet>& values, const std::string& label = "");
  // The objects once each, in their order, without null pointers: what the
  // bulk functions work on.
  static std::vector<TMorvekObject*> Distinct(const std::vector<TMorvekObject*>& objects);
  // SetObjectsValues with the one value named name.
  void SetObjectsValue(const std::vector<TMorvekObject*>& objects, const std::string& name,
                       const TLKVariant& value);
  const TLKIntMap<bool>& DeletedMarksOf(const TLKClass* cls);
  // Marks (or unmarks) id of the container of cls as deleted locally.
  void MarkDeleted(const TLKClass* cls, int32_t id, bool deleted) override;
  // Every container's marks go (after an upload).
  void ClearDeletedMarks();

  // --- IMorvekHistoryHost
  TMorvekTransaction& HistoryTransaction() override;
  // The held station, broadcast or transmission with that kind and id, also
  // a local one; none when there is none.
  TMorvekObject* FindObject(const TObjectKey& key) const override;
  void ForEachObject(const std::function<void(TMorvekObject*)>& f) const override;
  TMorvekObject* RecreateObject(const TObjectKey& key, int32_t parent) override;
  void AnnounceRecreated(TMorvekObject* obj, int position) override;
  void ChangeID(TMorvekObject* obj, int32_t id) override;
  bool PauseTracking(bool paused) override;
  // Within a TSessionLoader::TApplyScope.
  void ApplyAsMerge(const std::function<void(const std::function<void()>& next)>& apply) override;
  // The held objects that reported a change during the last pause: their
  // flags may say changed although they got no entry.
  const std::unordered_set<TMorvekObject*>& ChangedWhilePaused() const override {
    return FChangedWhilePaused;
  }

private:
  void TrackedObjectChanged(TLKBaseEditable*, TMorvekObject* obj);
  void TrackedObjectRemoved(TLKBaseEditable*, TMorvekObject* obj);
  // The transaction's entries come and go: the history and the session's
  // watchers are told.
  void EntryAdded(TLKBaseEditable*, TTransactionNode* entry);
  void EntryRemoved(TLKBaseEditable*, TTransactionNode* entry);

  // The session fires node events with itself as sender.
  TLKSession& FSession;
  IMorvekContext& FContext;
  TSessionContainers& FContainers;
  TMorvekTransaction& FTransaction;
  TMorvekHistory& FHistory;
  TSessionLoader& FLoader;
  std::vector<TLKSubscription> FSubscriptions;
  bool FTrackingSuspended = false;
  std::unordered_set<TMorvekObject*> FChangedWhilePaused;
  int FDropping = 0; // objects removed now leave no deletion
  // While DeleteObjects runs: the objects still to delete (those that go
  // on the way leave it).
  std::unordered_set<const TMorvekObject*>* FToDelete = nullptr;
};
