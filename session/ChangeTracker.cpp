#include "session/ChangeTracker.h"

#include "framework/LKSession.h"
#include "framework/LKTranslate.h"
#include "model/libMorvek.h"
#include "session/MorvekHistory.h"
#include "session/SessionContainers.h"
#include "session/ServerCopies.h"
#include "session/SessionLoader.h"
#include "transaction/MorvekTransaction.h"

#include <unordered_map>

TChangeTracker::TChangeTracker(TLKSession& session, IMorvekContext& context,
                               TSessionContainers& containers, TMorvekTransaction& transaction,
                               TMorvekHistory& history, TSessionLoader& loader)
    : FSession(session), FContext(context), FContainers(containers), FTransaction(transaction),
      FHistory(history), FLoader(loader) {
  auto& subs = FSubscriptions;
  for (const TLKClass* cls : {TTransmission::StaticClass(), TTransmissionClass::StaticClass(),
                              TStation::StaticClass(), TBroadcast::StaticClass()}) {
    subs.push_back(FSession.OnNodeChanged.Add(this, &TChangeTracker::TrackedObjectChanged, cls));
    subs.push_back(FSession.OnNodeRemoved.Add(this, &TChangeTracker::TrackedObjectRemoved, cls));
  }
  subs.push_back(FTransaction.OnEntryAdded.Add(this, &TChangeTracker::EntryAdded, nullptr));
  subs.push_back(FTransaction.OnEntryRemoved.Add(this, &TChangeTracker::EntryRemoved, nullptr));
}

// ---------------------------------------------------------------------------
// Change tracking

void TChangeTracker::TrackedObjectChanged(TLKBaseEditable*, TMorvekObject* obj) {
  FTransaction.Touch();
  if (FTrackingSuspended) FChangedWhilePaused.insert(obj);
  if (FTrackingSuspended || FLoader.Loading()) return;
  FHistory.Touched(obj);
  FTransaction.AddUpdateEntry(obj);
}

void TChangeTracker::TrackedObjectRemoved(TLKBaseEditable*, TMorvekObject* obj) {
  // The base of a server object outlives it: a pending deletion is checked
  // against what other editors did meanwhile.
  if (obj->ID() > 0 && FDropping == 0)
    if (auto base = FTransaction.Base(obj)) {
      const TMorvekObject* parent = nullptr;
      if (auto* b = dynamic_cast<TBroadcast*>(obj)) parent = b->Station();
      if (auto* t = dynamic_cast<TTransmission*>(obj)) parent = t->Broadcast();
      // Redo deletes again what was deleted before, dependents first and one
      // by one: whether it went with its parent is what it was then.
      const auto* before = FTransaction.DeletedBase(obj->ClassType(), obj->ID());
      const bool withParent =
          (parent && parent->Deleting()) || (FHistory.Applying() && before && before->WithParent);
      FTransaction.SetDeletedBase(obj->ClassType(), obj->ID(),
                                    {std::move(base), parent ? parent->ID() : 0, withParent});
    }
  FTransaction.SetBase(obj, nullptr);
  FChangedWhilePaused.erase(obj);
  if (FToDelete) FToDelete->erase(obj);
  if (!FTrackingSuspended) FHistory.Touched(obj);
  // An entry never outlives its object, whoever frees it.
  if (TTransactionUpdate* entry = FTransaction.FindUpdateEntry(obj))
    FTransaction.RemoveEntry(entry);
  if (FTrackingSuspended || FDropping > 0) return;
  if (obj->ID() > 0) {
    // Marked so that a later fetch does not bring the object back while its
    // deletion is pending.
    MarkDeleted(obj->ClassType(), obj->ID(), true);
    FTransaction.AddDeleteEntry(obj->ClassType(), obj->ID());
  }
}

void TChangeTracker::EntryAdded(TLKBaseEditable*, TTransactionNode* entry) {
  FHistory.EntryAdded(entry, !FTrackingSuspended && !FLoader.Loading());
  FSession.OnNodeAdded.Fire(&FSession, entry);
}

void TChangeTracker::EntryRemoved(TLKBaseEditable*, TTransactionNode* entry) {
  FHistory.EntryRemoved(entry, !FTrackingSuspended && !FLoader.Loading());
  FSession.OnNodeRemoved.Fire(&FSession, entry);
}

bool TChangeTracker::PauseTracking(bool paused) {
  const bool was = FTrackingSuspended;
  if (paused && !was) FChangedWhilePaused.clear();
  FTrackingSuspended = paused;
  return was;
}

void TChangeTracker::RollbackEntry(TTransactionNode* entry) {
  if (!FTransaction.Contains(entry)) return;
  if (auto* update = dynamic_cast<TTransactionUpdate*>(entry)) {
    RollbackObject(update->Instance());
    return;
  }
  auto* del = static_cast<TTransactionDelete*>(entry);
  RollbackDeletion(del->TargetClass(), del->TargetID());
}

int TChangeTracker::RollbackEntries(const std::vector<TTransactionNode*>& entries,
                                    IRequestProgress* progress) {
  std::vector<TTransactionNode*> mine;
  for (TTransactionNode* e : entries)
    if (FTransaction.Contains(e)) mine.push_back(e);
  if (mine.empty()) return 0;
  if (mine.size() == 1) {
    const int requests = dynamic_cast<TTransactionUpdate*>(mine.front()) ? 1 : 0;
    RollbackEntry(mine.front()); // its own step, under its own name; it frees the entry
    return requests;
  }
  TServerCopies copies(FLoader, FContainers);
  std::vector<TTransactionDelete*> deletions;
  for (TTransactionNode* e : mine)
    if (auto* update = dynamic_cast<TTransactionUpdate*>(e))
      copies.Want(update->Instance());
    else
      deletions.push_back(static_cast<TTransactionDelete*>(e));
  copies.Fetch(progress);

  // Everything fetched: from here on nothing fails.
  TMorvekHistory::TScope step(FHistory, LKTranslate("TChangeTracker", "roll-back of %n entries", nullptr, int(mine.size())));
  TSessionLoader::TApplyScope applying(FLoader, "roll-back");
  for (TTransactionDelete* del : deletions)
    if (FTransaction.Contains(del)) { // an earlier one may have taken it along
      applying.Next();
      RollbackDeletion(del->TargetClass(), del->TargetID());
    }
  copies.ForEach([&](TMorvekObject* object, TxmlNode* element, const std::string& call) {
    applying.Next();
    FHistory.Touched(object);
    // The flag first, as RollbackObject does: the load's watchers expect a
    // clean object.
    object->SetChanged(false);
    FLoader.LoadFetched(object, element, call);
    if (TTransactionUpdate* left = FTransaction.FindUpdateEntry(object))
      FTransaction.RemoveEntry(left);
  });
  return copies.Requests();
}

namespace {

const TLKClass* ParentClassOf(const TLKClass* cls) {
  if (cls->InheritsFrom(TTransmission::StaticClass())) return TBroadcast::StaticClass();
  if (cls->InheritsFrom(TBroadcast::StaticClass())) return TStation::StaticClass();
  return nullptr;
}

const TLKClass* ChildClassOf(const TLKClass* cls) {
  if (cls->InheritsFrom(TStation::StaticClass())) return TBroadcast::StaticClass();
  if (cls->InheritsFrom(TBroadcast::StaticClass())) return TTransmission::StaticClass();
  return nullptr;
}

} // namespace

void TChangeTracker::DropDeletion(const TLKClass* cls, int32_t id) {
  TTransactionDelete* entry = FTransaction.FindDeleteEntry(cls, id);
  if (!entry) return;
  TMorvekHistory::TScope step(
      FHistory, LKArgs(LKTranslate("TChangeTracker", "roll-back of the deletion of %1"),
                      {ObjectText(cls, id)}));
  MarkDeleted(cls, id, false);
  FTransaction.RemoveEntry(entry);
}

TChangeTracker::TRolledBack TChangeTracker::RollbackDeletion(const TLKClass* cls, int32_t id,
                                                             const TDeletionKeys& keepDeleted) {
  TMorvekHistory::TScope step(
      FHistory, LKArgs(LKTranslate("TChangeTracker", "roll-back of the deletion of %1"),
                      {ObjectText(cls, id)}));
  TRolledBack out;
  enum TRelation { Self, Parent, Dependent };
  std::function<void(const TLKClass*, int32_t, bool, TRelation)> roll =
      [&](const TLKClass* c, int32_t i, bool needed, TRelation relation) {
        TTransactionDelete* entry = FTransaction.FindDeleteEntry(c, i);
        if (!entry || (!needed && keepDeleted.count({c, i}))) return;
        const auto* base = FTransaction.DeletedBase(c, i);
        const int32_t parent = base ? base->ParentID : 0;
        MarkDeleted(c, i, false);
        FTransaction.RemoveEntry(entry);
        TObjectKey key{TObjectKind::Station, i};
        if (relation != Self && ObjectKindOf(c, key.Kind))
          (relation == Parent ? out.Parents : out.Dependents).push_back(key);
        // Its parent's deletion would take it along on the server; what went
        // only with it comes back with it.
        if (const TLKClass* pc = ParentClassOf(c); pc && parent > 0) roll(pc, parent, true, Parent);
        if (const TLKClass* cc = ChildClassOf(c))
          for (int32_t d : FTransaction.DeletedUnder(cc, i, true))
            roll(cc, d, false, Dependent);
      };
  roll(cls, id, true, Self);
  return out;
}

void TChangeTracker::RollbackObject(TMorvekObject* object) {
  TMorvekHistory::TScope step(
      FHistory, LKArgs(LKTranslate("TChangeTracker", "roll-back of %1"),
                      {ObjectText(object->ClassType(), object->ID())}));
  FHistory.Touched(object);
  const bool wasChanged = object->Changed();
  try {
    // The flag goes first, as the reload's watchers expect a clean object;
    // a failed reload puts it back, so the edit is neither lost from sight
    // nor overwritten by the next refresh.
    object->SetChanged(false);
    FLoader.ReloadObject(object);
  } catch (...) {
    object->SetChanged(wasChanged);
    throw;
  }
  // A successful reload drops the entry itself; one the flag kept goes too.
  if (TTransactionUpdate* left = FTransaction.FindUpdateEntry(object))
    FTransaction.RemoveEntry(left);
}

void TChangeTracker::MakeNew(TMorvekObject* object) {
  // Touched under both keys, and renamed: undo gives the object its server
  // id back, with what hangs on it.
  FHistory.Touched(object);
  TObjectKey from;
  const bool keyed = ObjectKeyOf(object, from);
  FTransaction.SetBase(object, nullptr);
  ChangeID(object, TMorvekObject::NextLocalID());
  TObjectKey to;
  if (keyed && ObjectKeyOf(object, to)) FHistory.Renamed(from, to);
  FHistory.Touched(object);
  object->NotifyChange(); // an entry (the one it has, or a new one); views show the new id
}

void TChangeTracker::ChangeID(TMorvekObject* object, int32_t id) {
  FContainers.WithContainerOf(object->ClassType(), [&](auto& c) {
    using T = std::remove_pointer_t<typename std::decay_t<decltype(c.Items())>::value_type>;
    auto* obj = static_cast<T*>(object);
    c.Remove(obj);
    if (id < 0 && id == TMorvekObject::NextLocalID())
      obj->AssignLocalID();
    else
      obj->SetID(id);
    c.Add(obj);
  });
}

void TChangeTracker::Drop(TMorvekObject* object) {
  // Whatever of it is held goes with it, also what its lists no longer name
  // (a refresh of a station empties its list of broadcasts, which stay).
  if (auto* st = dynamic_cast<TStation*>(object))
    for (TBroadcast* b : FContainers.Broadcasts.Items())
      if (b->Station() == st) st->RelistBroadcast(b, -1);
  for (TTransmission* t : FContainers.Transmissions.Items())
    if (TBroadcast* b = t->Broadcast(); b && (b == object || b->Station() == object))
      b->RelistTransmission(t, -1);
  // A step like any other (undo brings the object back with its entry), but
  // with no deletion to upload: the server no longer has it.
  ++FDropping;
  struct TDone {
    int& Depth;
    ~TDone() { --Depth; }
  } done{FDropping};
  object->DeleteLoaded();
}

std::vector<TMorvekObject*> TChangeTracker::Distinct(const std::vector<TMorvekObject*>& objects) {
  std::vector<TMorvekObject*> out;
  out.reserve(objects.size());
  std::unordered_set<const TMorvekObject*> seen;
  seen.reserve(objects.size());
  for (TMorvekObject* o : objects)
    if (o && seen.insert(o).second) out.push_back(o);
  return out;
}

void TChangeTracker::DeleteObjects(const std::vector<TMorvekObject*>& objects,
                                   const std::string& label) {
  const std::vector<TMorvekObject*> all = Distinct(objects);
  if (all.empty()) return;
  TMorvekHistory::TScope step(FHistory, label);
  // What a single deletion asks for, for all of them first: a failing
  // request stops the whole deletion before anything is freed.
  for (TMorvekObject* o : all) {
    if (auto* st = dynamic_cast<TStation*>(o)) {
      st->LoadBroadcasts();
      for (int i = 0; i < st->BroadcastCount(); ++i)
        st->GetBroadcast(i)->LoadTransmissions();
    } else if (auto* b = dynamic_cast<TBroadcast*>(o)) {
      b->LoadTransmissions();
    }
  }
  std::unordered_set<const TMorvekObject*> left(all.begin(), all.end());
  auto* outer = FToDelete;
  FToDelete = &left;
  struct TDone {
    std::unordered_set<const TMorvekObject*>*& Set;
    std::unordered_set<const TMorvekObject*>* Was;
    ~TDone() { Set = Was; }
  } done{FToDelete, outer};
  for (TMorvekObject* obj : all)
    if (left.count(obj)) {
      left.erase(obj);
      obj->DeleteLoaded();
    }
}

size_t TChangeTracker::SetObjectsValues(const std::vector<TMorvekObject*>& objects,
                                        const std::vector<TValueToSet>& values,
                                        const std::string& label) {
  const std::vector<TMorvekObject*> all = Distinct(objects);
  // Every object is checked first: a value it lacks changes nothing. The
  // table is looked up once per class, not per object.
  std::unordered_map<const TLKClass*, std::vector<const TLKValueInfo*>> infosOf;
  std::vector<const std::vector<const TLKValueInfo*>*> todo;
  todo.reserve(all.size());
  for (TMorvekObject* obj : all) {
    auto [it, fresh] = infosOf.try_emplace(obj->ClassType());
    if (fresh)
      for (const TValueToSet& v : values) {
        const TLKValueInfo* info = v.Info ? v.Info : LKFindValue(obj->ClassType(), v.Name);
        if (!info || !info->Set || !info->Get)
          // untranslated: a caller's fault, never reached from the window
          throw ELKError(LKFormat("A %s has no value %s that can be set.", obj->TypeDisplayName(),
                                  v.Name));
        it->second.push_back(info);
      }
    todo.push_back(&it->second);
  }
  if (all.empty() || values.empty()) return 0;

  // What each object held before its first store, to put back on a refusal.
  struct TWas {
    TMorvekObject* Object;
    const std::vector<const TLKValueInfo*>* Infos;
    std::vector<TLKVariant> Values;
    bool Changed, HadEntry;
  };
  std::vector<TWas> was;
  size_t set = 0;
  TMorvekHistory::TScope step(FHistory, label);
  try {
    for (size_t k = 0; k < all.size(); ++k) {
      TMorvekObject* obj = all[k];
      const std::vector<const TLKValueInfo*>& infos = *todo[k];
      bool saved = false;
      // In the given order: a later value may depend on an earlier one (a
      // transmission's groups on its class).
      for (size_t i = 0; i < infos.size(); ++i) {
        if (infos[i]->Get(*obj) == values[i].Value) continue;
        if (!saved) {
          TWas w{obj, &infos, {}, obj->Changed(), FTransaction.FindUpdateEntry(obj) != nullptr};
          w.Values.reserve(infos.size());
          for (const TLKValueInfo* info : infos)
            w.Values.push_back(info->Get(*obj));
          was.push_back(std::move(w));
          saved = true;
        }
        infos[i]->Set(*obj, values[i].Value);
        ++set;
      }
    }
  } catch (...) {
    // Put back within the step still open, so that once it ends the history
    // finds every object as it was and keeps nothing.
    TTrackingPause pause(*this);
    for (auto it = was.rbegin(); it != was.rend(); ++it) {
      // Each part on its own: one that raises again (a watcher of the
      // object that refuses) must not keep the others from being put back.
      auto guarded = [](auto&& part) {
        try {
          part();
        } catch (...) {
        }
      };
      for (size_t i = it->Infos->size(); i-- > 0;)
        guarded([&] {
          if ((*it->Infos)[i]->Get(*it->Object) != it->Values[i])
            (*it->Infos)[i]->Set(*it->Object, it->Values[i]);
        });
      guarded([&] { it->Object->SetChanged(it->Changed); });
      if (!it->HadEntry)
        guarded([&] {
          if (TTransactionUpdate* entry = FTransaction.FindUpdateEntry(it->Object))
            FTransaction.RemoveEntry(entry);
        });
    }
    throw;
  }
  return set;
}

void TChangeTracker::SetObjectsValue(const std::vector<TMorvekObject*>& objects,
                                     const std::string& name, const TLKVariant& value) {
  SetObjectsValues(objects, {{name, value}});
}

const TLKIntMap<bool>& TChangeTracker::DeletedMarksOf(const TLKClass* cls) {
  return FContainers.WithContainerOf(cls, [](auto& c) -> const TLKIntMap<bool>& { return c.DeletedMarks(); });
}

void TChangeTracker::MarkDeleted(const TLKClass* cls, int32_t id, bool deleted) {
  FTransaction.Touch();
  FContainers.WithContainerOf(cls, [&](auto& c) { c.MarkDeleted(id, deleted); });
}

void TChangeTracker::ClearDeletedMarks() {
  FContainers.Stations.ClearDeletedMarks();
  FContainers.Broadcasts.ClearDeletedMarks();
  FContainers.Transmissions.ClearDeletedMarks();
  FContainers.TransmissionClasses.ClearDeletedMarks();
}

// ---------------------------------------------------------------------------
// For undo and redo

TMorvekObject* TChangeTracker::FindObject(const TObjectKey& key) const {
  switch (key.Kind) {
  case TObjectKind::Station:
    return FContainers.Stations.FindHeld(key.ID);
  case TObjectKind::Broadcast:
    return FContainers.Broadcasts.FindHeld(key.ID);
  default:
    return FContainers.Transmissions.FindHeld(key.ID);
  }
}

void TChangeTracker::ForEachObject(const std::function<void(TMorvekObject*)>& f) const {
  for (TStation* s : FContainers.Stations.Items())
    f(s);
  for (TBroadcast* b : FContainers.Broadcasts.Items())
    f(b);
  for (TTransmission* t : FContainers.Transmissions.Items())
    f(t);
}

TMorvekObject* TChangeTracker::RecreateObject(const TObjectKey& key, int32_t parent) {
  TMorvekObject* obj = nullptr;
  switch (key.Kind) {
  case TObjectKind::Station:
    obj = new TStation();
    break;
  case TObjectKind::Broadcast: {
    auto* station = dynamic_cast<TStation*>(FindObject({TObjectKind::Station, parent}));
    if (!station) return nullptr;
    auto* b = new TBroadcast();
    b->SetStation(station);
    obj = b;
    break;
  }
  default: {
    auto* broadcast = dynamic_cast<TBroadcast*>(FindObject({TObjectKind::Broadcast, parent}));
    if (!broadcast) return nullptr;
    auto* t = new TTransmission();
    t->SetBroadcast(broadcast);
    obj = t;
  }
  }
  obj->SetID(key.ID);
  obj->SetContext(&FContext);
  return obj;
}

void TChangeTracker::AnnounceRecreated(TMorvekObject* obj, int position) {
  // Held, and back in its place of its parent's list, before it is
  // announced: a view showing the list puts its row there too.
  if (auto* s = dynamic_cast<TStation*>(obj)) {
    FContainers.Hold(s);
  } else if (auto* b = dynamic_cast<TBroadcast*>(obj)) {
    FContainers.Hold(b);
    b->Station()->RelistBroadcast(b, position);
  } else if (auto* t = dynamic_cast<TTransmission*>(obj)) {
    FContainers.Hold(t);
    t->Broadcast()->RelistTransmission(t, position);
  }
  // Announced like a new station; the views add its row.
  FSession.OnNodeAdded.Fire(&FSession, obj);
}

void TChangeTracker::ApplyAsMerge(
    const std::function<void(const std::function<void()>& next)>& apply) {
  TSessionLoader::TApplyScope applying(FLoader, "undo");
  apply([&applying] { applying.Next(); });
}

TMorvekTransaction& TChangeTracker::HistoryTransaction() {
  return FTransaction;
}
