#include "session/MorvekHistory.h"

#include "model/libMorvek.h"

#include <algorithm>
#include <unordered_set>

// How it stays right:
// - Every held object's state is known (FKnown) after each step and load, so
//   a step's "before" is simply the known state of each object it touches
//   first; its "after" is read when it closes.
// - Loads are never steps. A load that brings an object different server
//   values, or drops its entry, drops every step that would put its older
//   values back: the undo steps up to the newest one touching it and the redo
//   steps from the first one touching it on. Steps of other objects stay.
// - Undo and redo rebuild the states with change tracking paused and then
//   give the transaction exactly the entries it had.

namespace {

// The object a delete entry names; false for a kind the history does not
// keep (a transmission class).
bool DeletedObjectKey(const TEntryKey& e, TObjectKey& key) {
  if (!e.Delete || !ObjectKindOf(e.Class, key.Kind)) return false;
  key.ID = e.ID;
  return true;
}

bool SameState(const TObjectState& a, const TObjectState& b) {
  return a.Key == b.Key && a.Parent == b.Parent && a.Changed == b.Changed &&
         (a.Values == b.Values || (a.Values && b.Values && *a.Values == *b.Values));
}

// The updates of the held objects of kinds the history keeps.
TMorvekObject* ObjectOfEntry(const IMorvekHistoryHost& host, const TEntryKey& k) {
  TObjectKind kind;
  if (!ObjectKindOf(k.Class, kind)) return nullptr;
  TMorvekObject* o = host.FindObject({kind, k.ID});
  return o && o->ClassType() == k.Class ? o : nullptr;
}

} // namespace

namespace {

// The place of a broadcast or transmission in its parent's list.
int PositionOf(const TMorvekObject* obj) {
  if (auto* b = dynamic_cast<const TBroadcast*>(obj)) {
    if (TStation* s = b->Station())
      for (int i = 0; i < s->BroadcastCount(); ++i)
        if (s->GetBroadcast(i) == b) return i;
  } else if (auto* t = dynamic_cast<const TTransmission*>(obj)) {
    if (TBroadcast* p = t->Broadcast())
      for (int i = 0; i < p->TransmissionCount(); ++i)
        if (p->GetTransmission(i) == t) return i;
  }
  return -1;
}

} // namespace

TObjectState CaptureState(const TMorvekObject* obj, std::shared_ptr<const TLKValues> values) {
  TObjectState st;
  ObjectKeyOf(obj, st.Key);
  st.Changed = obj->Changed();
  st.Position = PositionOf(obj);
  if (auto* b = dynamic_cast<const TBroadcast*>(obj))
    st.Parent = b->Station() ? b->Station()->ID() : 0;
  else if (auto* t = dynamic_cast<const TTransmission*>(obj))
    st.Parent = t->Broadcast() ? t->Broadcast()->ID() : 0;
  st.Values = values ? std::move(values) : std::make_shared<const TLKValues>(LKCaptureValues(*obj));
  return st;
}

std::vector<std::string> TObjectState::Differences(const TObjectState& o) const {
  std::vector<std::string> out;
  static const TLKValues none;
  for (const TLKValueInfo* v : LKDifferentValues(ClassOfKind(Key.Kind), Values ? *Values : none,
                                                 o.Values ? *o.Values : none))
    if (std::find(out.begin(), out.end(), v->Caption) == out.end()) out.push_back(v->Caption);
  return out;
}

// ---------------------------------------------------------------------------

TMorvekHistory::TScope::TScope(TMorvekHistory& h, const std::string& label) : H(h) {
  // An open step of an earlier action ends where this one begins.
  if (H.FScopes == 0 && !H.FApplying) H.EndStep();
  ++H.FScopes;
  if (!H.FPending) H.FPending = std::make_unique<TPending>();
  if (H.FPending->Label.empty()) H.FPending->Label = label;
}

TMorvekHistory::TScope::~TScope() {
  if (--H.FScopes == 0 && H.FPending) {
    try {
      H.Close();
    } catch (...) {
      // Reading states does not fail; should it all the same, the step is
      // lost rather than the program.
      H.FPending.reset();
    }
  }
}

TStatePtr TMorvekHistory::Capture(const TMorvekObject* obj,
                                  std::shared_ptr<const TLKValues> values) const {
  auto st = std::make_shared<TObjectState>(CaptureState(obj, std::move(values)));
  st->Base = S.HistoryTransaction().Base(obj);
  return st;
}

void TMorvekHistory::Open() {
  if (FPending) return;
  FPending = std::make_unique<TPending>();
  FPending->Typing = GToken;
  FPending->Round = GTypingRound;
  if (FScopes == 0 && OnStepOpened) OnStepOpened();
}

void TMorvekHistory::Touched(TMorvekObject* obj) {
  if (FApplying) return;
  TObjectKey key;
  if (!ObjectKeyOf(obj, key)) return;
  Open();
  if (FPending->Before.count(key)) return;
  auto it = FKnown.find(key);
  TStatePtr before = it == FKnown.end() ? nullptr : it->second;
  // The place as it is now: others may have come or gone since the state
  // was taken.
  if (const int position = PositionOf(obj); before && position >= 0 && position != before->Position) {
    auto moved = std::make_shared<TObjectState>(*before);
    moved->Position = position;
    before = moved;
  }
  FPending->Before.emplace(key, before);
  FPending->Order.push_back(key);
}

void TMorvekHistory::DeletedBaseChanging(const TLKClass* cls, int32_t id) {
  if (FApplying) return;
  Open();
  for (const auto& d : FPending->DeletedBases)
    if (d.Class == cls && d.ID == id) return;
  TStep::TDeletedBaseChange change{cls, id, std::nullopt, std::nullopt};
  if (const auto* base = S.HistoryTransaction().DeletedBase(cls, id)) change.Before = *base;
  FPending->DeletedBases.push_back(std::move(change));
}

void TMorvekHistory::Renamed(const TObjectKey& from, const TObjectKey& to) {
  if (FApplying) return;
  Open();
  FPending->Renames.emplace_back(from, to);
}

void TMorvekHistory::KnownUnder(const TObjectKey& owner) {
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

void TMorvekHistory::TransactionTouched() {
  if (FApplying) return;
  Open();
  FPending->Transaction = true;
}

std::vector<TEntryKey> TMorvekHistory::CurrentTransaction() const {
  std::vector<TEntryKey> out;
  out.reserve(S.HistoryTransaction().size());
  for (TTransactionNode* e : S.HistoryTransaction())
    out.push_back(EntryKeyOf(e));
  return out;
}

void TMorvekHistory::EndStep() {
  if (FPending && FScopes == 0 && !FApplying) Close();
}

void TMorvekHistory::Close() {
  std::unique_ptr<TPending> pending = std::move(FPending);
  TStep step;
  for (const TObjectKey& key : pending->Order) {
    TStatePtr before = pending->Before[key];
    TMorvekObject* obj = S.FindObject(key);
    TStatePtr after = obj ? Capture(obj) : nullptr;
    if (after)
      FKnown[key] = after;
    else
      FKnown.erase(key);
    if (!before && !after) continue;
    if (before && after && SameState(*before, *after)) continue;
    step.States.emplace(key, std::make_pair(before, after));
  }
  std::vector<TEntryKey> now = CurrentTransaction();
  std::unordered_set<TEntryKey, TEntryKeyHash> inBefore(FTransaction.begin(), FTransaction.end());
  std::unordered_set<TEntryKey, TEntryKeyHash> inNow(now.begin(), now.end());
  for (size_t i = 0; i < FTransaction.size(); ++i)
    if (!inNow.count(FTransaction[i])) step.Removed.emplace_back(i, FTransaction[i]);
  for (size_t i = 0; i < now.size(); ++i)
    if (!inBefore.count(now[i])) step.Added.emplace_back(i, now[i]);
  FTransaction = std::move(now);
  step.Renames = std::move(pending->Renames);
  // Not before the step ends: within it, what hangs on the object is known
  // under the id that undo gives back first.
  for (const auto& [from, to] : step.Renames)
    KnownUnder(to);
  for (TStep::TDeletedBaseChange& d : pending->DeletedBases) {
    if (const auto* base = S.HistoryTransaction().DeletedBase(d.Class, d.ID)) d.After = *base;
    const bool same = d.Before.has_value() == d.After.has_value() &&
                      (!d.Before || (d.Before->Values == d.After->Values &&
                                     d.Before->ParentID == d.After->ParentID &&
                                     d.Before->WithParent == d.After->WithParent));
    if (!same) step.DeletedBases.push_back(std::move(d));
  }
  if (step.States.empty() && step.Removed.empty() && step.Added.empty() &&
      step.DeletedBases.empty())
    return;
  if (pending->Stale) {
    for (auto& [key, states] : step.States)
      DropStepsOf(key);
    Notify();
    return;
  }

  step.Label = pending->Label.empty() ? MakeLabel(step, pending->Order) : pending->Label;
  step.Typing = pending->Typing;
  step.Round = pending->Round;
  if (Merged(step)) {
    Notify();
    return;
  }
  for (TStep& r : FRedo)
    Count(r, -1);
  FRedo.clear();
  Count(step, +1);
  FUndo.push_back(std::move(step));
  while (FUndo.size() > Limit) {
    Count(FUndo.front(), -1);
    FUndo.pop_front();
  }
  Notify();
}

bool TMorvekHistory::Merged(TStep& step) {
  if (!step.Typing || FUndo.empty() || !FRedo.empty() || !step.Renames.empty() ||
      !step.DeletedBases.empty())
    return false;
  TStep& last = FUndo.back();
  if (last.Typing != step.Typing || last.Round != step.Round) return false;
  // Only more of the same: the entry was made by the first keystroke.
  if (!step.Removed.empty() || !step.Added.empty()) return false;
  for (auto& [key, states] : step.States)
    if (!last.States.count(key)) return false;
  for (auto& [key, states] : step.States)
    last.States[key].second = states.second;
  return true;
}

std::string TMorvekHistory::MakeLabel(const TStep& step,
                                      const std::vector<TObjectKey>& order) const {
  // The most important kind of effect names the step: a deletion before a
  // creation before a change, a station before its broadcasts.
  auto pick = [&](auto test, const char* one, const char* many) -> std::string {
    std::vector<TObjectKey> keys;
    for (const TObjectKey& k : order) {
      auto it = step.States.find(k);
      if (it == step.States.end() || !test(it->second)) continue;
      if (!keys.empty() && k.Kind < keys[0].Kind) keys.clear();
      if (keys.empty() || k.Kind == keys[0].Kind) keys.push_back(k);
    }
    if (keys.empty()) return {};
    if (keys.size() == 1) return LKFormat(one, ObjectKindName(keys[0].Kind), keys[0].ID);
    return LKFormat(many, int(keys.size()), ObjectKindName(keys[0].Kind));
  };
  std::string label =
      pick([](auto& p) { return p.first && !p.second; }, "deletion of %s %d", "deletion of %d %ss");
  if (label.empty())
    label = pick([](auto& p) { return !p.first && p.second; }, "new %s %d", "%d new %ss");
  if (!label.empty()) return label;
  std::vector<TObjectKey> changed;
  std::vector<std::string> captions;
  for (const TObjectKey& k : order) {
    auto it = step.States.find(k);
    if (it == step.States.end()) continue;
    auto d = it->second.first->Differences(*it->second.second);
    if (d.empty()) continue;
    changed.push_back(k);
    captions = d;
  }
  if (changed.size() == 1) {
    if (captions.size() == 1)
      return LKFormat("change of %s of %s %d", captions[0], ObjectKindName(changed[0].Kind),
                      changed[0].ID);
    return LKFormat("change of %s %d", ObjectKindName(changed[0].Kind), changed[0].ID);
  }
  if (changed.size() > 1) return LKFormat("change of %d objects", int(changed.size()));
  if (step.States.size() == 1) {
    const TObjectKey& k = step.States.begin()->first;
    return LKFormat("change of %s %d", ObjectKindName(k.Kind), k.ID);
  }
  return "change of the transaction";
}

std::vector<TObjectKey> TMorvekHistory::Concerned(const TStep& step) {
  // A step that adds or drops a deletion concerns the deleted object even
  // where it holds no state of it (the roll-back of a deletion): a load
  // that brings the object back must end it like any step of the object.
  std::vector<TObjectKey> keys;
  for (auto& [key, states] : step.States)
    keys.push_back(key);
  for (const auto* list : {&step.Added, &step.Removed})
    for (auto& [index, entry] : *list) {
      TObjectKey key;
      if (DeletedObjectKey(entry, key) && !step.States.count(key) &&
          std::find(keys.begin(), keys.end(), key) == keys.end())
        keys.push_back(key);
    }
  return keys;
}

void TMorvekHistory::Count(const TStep& step, int delta) {
  for (const TObjectKey& key : Concerned(step)) {
    int& n = FStepsOf[key];
    n += delta;
    if (n <= 0) FStepsOf.erase(key);
  }
}

void TMorvekHistory::DropStepsOf(const TObjectKey& key) {
  for (std::deque<TStep>* d : {&FUndo, &FRedo}) {
    size_t last = d->size();
    for (size_t i = 0; i < d->size(); ++i) {
      const std::vector<TObjectKey> keys = Concerned((*d)[i]);
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) last = i;
    }
    if (last == d->size()) continue;
    for (size_t i = 0; i <= last; ++i)
      Count((*d)[i], -1);
    d->erase(d->begin(), d->begin() + static_cast<std::ptrdiff_t>(last + 1));
  }
}

void TMorvekHistory::Loaded(TMorvekObject* obj, std::shared_ptr<const TLKValues> values,
                            bool entryDropped, bool arrived) {
  if (FApplying) return;
  TObjectKey key;
  if (!ObjectKeyOf(obj, key)) return;
  // A load is never part of a step of its own: what an earlier action left
  // open is closed first.
  if (FPending && FScopes == 0) Close();
  TStatePtr st = Capture(obj, std::move(values));
  const bool inStep = FPending && FPending->Before.count(key);
  auto it = FLoaded.find(key);
  bool dropped = false;
  // An entry the load dropped inside a step (a roll-back) is that step's
  // doing; outside one, the steps that made it no longer fit.
  // An object that arrives (it was not held) is newer than any step that
  // went without it, whatever its values.
  const bool newer = arrived || it == FLoaded.end() || !it->second->Differences(*st).empty();
  if (inStep && newer) FPending->Stale = true;
  if (FStepsOf.count(key) && ((entryDropped && !inStep) || newer)) {
    DropStepsOf(key);
    dropped = true;
  }
  FLoaded[key] = st;
  if (!inStep) {
    FKnown[key] = st;
    if (entryDropped) {
      const TEntryKey ek{false, obj->ClassType(), obj->ID()};
      FTransaction.erase(std::remove(FTransaction.begin(), FTransaction.end(), ek),
                         FTransaction.end());
    }
  }
  if (dropped) Notify();
}

void TMorvekHistory::Reset() {
  FUndo.clear();
  FRedo.clear();
  FStepsOf.clear();
  if (FScopes == 0) FPending.reset();
  FKnown.clear();
  FLoaded.clear();
  FTransaction.clear();
  Notify();
}

void TMorvekHistory::Clear() {
  FUndo.clear();
  FRedo.clear();
  FStepsOf.clear();
  if (FScopes == 0) FPending.reset();
  FKnown.clear();
  S.ForEachObject([this](TMorvekObject* o) {
    TObjectKey key;
    if (ObjectKeyOf(o, key)) FKnown[key] = Capture(o);
  });
  FTransaction = CurrentTransaction();
  Notify();
}

// ---------------------------------------------------------------------------
// Undo and redo

void TMorvekHistory::Undo() {
  EndStep();
  if (!CanUndo()) return;
  TStep step = std::move(FUndo.back());
  FUndo.pop_back();
  Apply(step, true);
  step.Typing = nullptr;
  FRedo.push_back(std::move(step));
  Notify();
}

void TMorvekHistory::Redo() {
  EndStep();
  if (!CanRedo()) return;
  TStep step = std::move(FRedo.back());
  FRedo.pop_back();
  Apply(step, false);
  step.Typing = nullptr;
  FUndo.push_back(std::move(step));
  Notify();
}

void TMorvekHistory::Restore(TMorvekObject* obj, const TObjectState& st) {
  if (st.Values) LKRestoreValues(*obj, *st.Values);
  S.HistoryTransaction().SetBase(obj, st.Base);
  // Views and editors show the object again; then the flag as it was.
  obj->NotifyLoaded();
  obj->SetChanged(st.Changed);
}

void TMorvekHistory::Apply(const TStep& step, bool undo) {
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
  try {
    TPause pause(S);
    // The entries the transaction is to hold.
    std::vector<TEntryKey> target = CurrentTransaction();
    const auto& drop = undo ? step.Added : step.Removed;
    const auto& put = undo ? step.Removed : step.Added;
    for (auto& [index, key] : drop) {
      auto it = std::find(target.begin(), target.end(), key);
      if (it != target.end()) target.erase(it);
    }
    for (auto& [index, key] : put) // ascending: each lands where it was
      target.insert(target.begin() + static_cast<std::ptrdiff_t>(std::min(index, target.size())),
                    key);
    TMorvekTransaction& transaction = S.HistoryTransaction();
    auto objectOf = [this](const TEntryKey& k) { return ObjectOfEntry(S, k); };
    // Entries of objects that go, before the objects.
    transaction.Restore(target, true, objectOf);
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
          if (TMorvekObject* obj = S.FindObject(key)) obj->Free();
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
      for (auto& [key, st] : back)
        if (TMorvekObject* obj = S.RecreateObject(key, st->Parent)) {
          TLKOwned<TMorvekObject> owned(obj); // until its container has it
          Restore(obj, *st);
          S.AnnounceRecreated(owned.release(), st->Position);
        }
    }
    for (auto& [key, states] : step.States)
      if (TStatePtr st = stateOf(states))
        if (TMorvekObject* obj = S.FindObject(key)) Restore(obj, *st);
    transaction.Restore(target, false, objectOf);
    for (const TStep::TDeletedBaseChange& d : step.DeletedBases) {
      const auto& base = undo ? d.Before : d.After;
      transaction.SetDeletedBase(d.Class, d.ID, base ? *base : TMorvekTransaction::TDeletedBase{});
    }
    // A server object is marked deleted exactly while its delete entry is
    // pending: a refresh must not bring it back meanwhile.
    std::unordered_set<TEntryKey, TEntryKeyHash> present(target.begin(), target.end());
    for (const auto* list : {&step.Added, &step.Removed})
      for (auto& [index, key] : *list)
        if (key.Delete) S.MarkDeleted(key.Class, key.ID, present.count(key) != 0);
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
    FTransaction = CurrentTransaction();
  } catch (...) {
    // Half put back: the recorded states no longer fit what is held.
    FApplying = false;
    Clear();
    throw;
  }
}
