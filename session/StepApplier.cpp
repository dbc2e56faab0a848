#include "session/StepApplier.h"

#include "model/libMorvek.h"

#include <algorithm>

namespace {

// The updates of the held objects of kinds the history keeps.
TMorvekObject* ObjectOfEntry(const IMorvekHistoryHost& host, const TEntryKey& k) {
  TObjectKind kind;
  if (!ObjectKindOf(k.Class, kind)) return nullptr;
  TMorvekObject* o = host.FindObject({kind, k.ID});
  return o && o->ClassType() == k.Class ? o : nullptr;
}

} // namespace

TStatePtr TStepApplier::Capture(const TMorvekObject* obj,
                                std::shared_ptr<const TLKValues> values) const {
  auto st = std::make_shared<TObjectState>(CaptureState(obj, std::move(values)));
  st->Base = S.HistoryTransaction().Base(obj);
  return st;
}

void TStepApplier::KnownUnder(const TObjectKey& owner) {
  std::vector<TMorvekObject*> held;
  TMorvekObject* obj = S.FindObject(owner);
  if (auto* st = dynamic_cast<TStation*>(obj))
    for (int i = 0; i < st->BroadcastCount(); ++i)
      held.push_back(st->GetBroadcast(i));
  else if (auto* b = dynamic_cast<TBroadcast*>(obj))
    for (int i = 0; i < b->TransmissionCount(); ++i)
      held.push_back(b->GetTransmission(i));
  for (TMorvekObject* o : held) {
    TObjectKey key;
    if (!ObjectKeyOf(o, key)) continue;
    auto it = FKnown.find(key);
    if (it == FKnown.end() || it->second->Parent == owner.ID) continue;
    auto moved = std::make_shared<TObjectState>(*it->second);
    moved->Parent = owner.ID;
    it->second = std::move(moved);
  }
}

TTransactionNode* TStepApplier::FindEntry(const TEntryKey& key) const {
  const TMorvekTransaction& transaction = S.HistoryTransaction();
  if (key.Delete) return transaction.FindDeleteEntry(key.Class, key.ID);
  TMorvekObject* obj = ObjectOfEntry(S, key);
  return obj ? transaction.FindUpdateEntry(obj) : nullptr;
}

void TStepApplier::Restore(TMorvekObject* obj, const TObjectState& st) {
  if (st.Values) LKRestoreValues(*obj, *st.Values);
  S.HistoryTransaction().SetBase(obj, st.Base);
  // Views and editors show the object again; then the flag as it was.
  obj->NotifyLoaded();
  obj->SetChanged(st.Changed);
}

void TStepApplier::Apply(const THistoryStep& step, bool undo) {
  FApplying = true;
  struct TDone {
    bool& Flag;
    ~TDone() { Flag = false; }
  } done{FApplying};
  struct TPause {
    IMorvekHistoryHost& Host;
    bool Was;
    explicit TPause(IMorvekHistoryHost& h) : Host(h), Was(h.PauseTracking(true)) {}
    ~TPause() { Host.PauseTracking(Was); }
  };
  TPause pause(S);
  S.ApplyAsMerge([&](const std::function<void()>& next) { Put(step, undo, next); });
}

void TStepApplier::Put(const THistoryStep& step, bool undo, const std::function<void()>& next) {
  // Only the entries the step touched: those it added go (undo) and those
  // it took out come back, or the other way round.
  const auto& drop = undo ? step.Added : step.Removed;
  const auto& put = undo ? step.Removed : step.Added;
  TMorvekTransaction& transaction = S.HistoryTransaction();
  // Entries of objects that go, before the objects.
  for (auto& [order, key] : drop)
    if (TTransactionNode* entry = FindEntry(key)) transaction.RemoveEntry(entry);
  // Objects that went on under another key take their key back (undo,
  // the last first) or the other again (redo).
  auto rename = [this](const TObjectKey& from, const TObjectKey& to) {
    if (TMorvekObject* obj = S.FindObject(from)) {
      S.ChangeID(obj, to.ID);
      KnownUnder(to);
    }
  };
  if (undo)
    for (auto it = step.Renames.rbegin(); it != step.Renames.rend(); ++it)
      rename(it->second, it->first);
  else
    for (const auto& [from, to] : step.Renames)
      rename(from, to);
  auto stateOf = [&](const std::pair<TStatePtr, TStatePtr>& p) {
    return undo ? p.first : p.second;
  };
  // Objects that go, dependents first; those that come back, owners first.
  constexpr TObjectKind Kinds[] = {TObjectKind::Station, TObjectKind::Broadcast,
                                   TObjectKind::Transmission};
  for (auto kind = std::rbegin(Kinds); kind != std::rend(Kinds); ++kind)
    for (auto& [key, states] : step.States)
      if (key.Kind == *kind && !stateOf(states))
        if (TMorvekObject* obj = S.FindObject(key)) {
          next();
          obj->Free();
        }
  // Each with its values before anyone sees it: views add rows as shown.
  // Siblings in the order of their places, so that each lands in its own.
  for (TObjectKind kind : Kinds) {
    std::vector<std::pair<TObjectKey, TStatePtr>> back;
    for (auto& [key, states] : step.States)
      if (key.Kind == kind && stateOf(states) && !S.FindObject(key))
        back.emplace_back(key, stateOf(states));
    std::stable_sort(back.begin(), back.end(), [](const auto& a, const auto& b) {
      return a.second->Position < b.second->Position;
    });
    for (auto& [key, st] : back) {
      next();
      if (TMorvekObject* obj = S.RecreateObject(key, st->Parent)) {
        TLKOwned<TMorvekObject> owned(obj); // until its container has it
        Restore(obj, *st);
        S.AnnounceRecreated(owned.release(), st->Position);
      }
    }
  }
  for (auto& [key, states] : step.States)
    if (TStatePtr st = stateOf(states))
      if (TMorvekObject* obj = S.FindObject(key)) {
        next();
        Restore(obj, *st);
      }
  // Each with the order key it had: it lands where it was.
  for (auto& [order, key] : put) {
    if (key.Delete)
      transaction.PutBackDeleteEntry(key.Class, key.ID, order);
    else if (TMorvekObject* obj = ObjectOfEntry(S, key))
      transaction.PutBackUpdateEntry(obj, order);
  }
  for (const TDeletedBaseChange& d : step.DeletedBases) {
    const auto& base = undo ? d.Before : d.After;
    transaction.SetDeletedBase(d.Class, d.ID, base ? *base : TMorvekTransaction::TDeletedBase{});
  }
  // A server object is marked deleted exactly while its delete entry is
  // pending: a refresh must not bring it back meanwhile.
  for (const auto* list : {&step.Added, &step.Removed})
    for (auto& [order, key] : *list)
      if (key.Delete)
        S.MarkDeleted(key.Class, key.ID,
                      transaction.FindDeleteEntry(key.Class, key.ID) != nullptr);
  // Objects outside the step that putting it back touched on the way (a
  // station watching a broadcast that went again) keep what they were:
  // changed exactly while they have an entry.
  const std::vector<TMorvekObject*> touched(S.ChangedWhilePaused().begin(),
                                            S.ChangedWhilePaused().end());
  for (TMorvekObject* obj : touched) {
    TObjectKey key;
    if (ObjectKeyOf(obj, key) && !step.States.count(key))
      obj->SetChanged(transaction.FindUpdateEntry(obj) != nullptr);
  }
  for (auto& [key, states] : step.States) {
    if (TMorvekObject* obj = S.FindObject(key))
      FKnown[key] = Capture(obj);
    else
      FKnown.erase(key);
  }
}
