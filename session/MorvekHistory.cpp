#include "session/MorvekHistory.h"

#include "model/libMorvek.h"

#include <algorithm>

// How it stays right:
// - Every held object's state is known (FKnown) after each step and load, so
//   a step's "before" is simply the known state of each object it touches
//   first; its "after" is read when it closes.
// - Loads are never steps. A load that brings an object different server
//   values, or drops its entry, drops every step that would put its older
//   values back: the undo steps up to the newest one touching it and the redo
//   steps from the first one touching it on. Steps of other objects stay.
// - A step records the entries it added and took out as they come and go,
//   with their order keys; undo and redo rebuild the states with change
//   tracking paused and put back only those entries, each in its place.

namespace {

bool SameState(const TObjectState& a, const TObjectState& b) {
  return a.Key == b.Key && a.Parent == b.Parent && a.Changed == b.Changed &&
         (a.Values == b.Values || (a.Values && b.Values && *a.Values == *b.Values));
}

} // namespace

void TMorvekHistory::ScopeBegins(const std::string& label) {
  // An open step of an earlier action ends where this one begins.
  if (FScopes == 0 && !Applying()) EndStep();
  ++FScopes;
  if (!FPending) FPending = std::make_unique<THistoryPending>();
  if (FPending->Label.empty()) FPending->Label = label;
}

void TMorvekHistory::ScopeEnds() {
  if (--FScopes == 0 && FPending) {
    try {
      Close();
    } catch (...) {
      // Reading states does not fail; should it all the same, the step is
      // lost rather than the program.
      FPending.reset();
    }
  }
}

void TMorvekHistory::Open() {
  if (FPending) return;
  FPending = std::make_unique<THistoryPending>();
  FPending->Typing = THistoryTyping::Token();
  FPending->Round = THistoryTyping::Round();
  if (FScopes == 0 && OnStepOpened) OnStepOpened();
}

void TMorvekHistory::Touched(TMorvekObject* obj) {
  if (Applying()) return;
  TObjectKey key;
  if (!ObjectKeyOf(obj, key)) return;
  Open();
  if (FPending->Before.count(key)) return;
  auto it = FKnown.find(key);
  TStatePtr before = it == FKnown.end() ? nullptr : it->second;
  // The place as it is now: others may have come or gone since the state
  // was taken.
  if (const int position = ListPositionOf(obj);
      before && position >= 0 && position != before->Position) {
    auto moved = std::make_shared<TObjectState>(*before);
    moved->Position = position;
    before = moved;
  }
  FPending->Before.emplace(key, before);
  FPending->Order.push_back(key);
}

void TMorvekHistory::DeletedBaseChanging(const TLKClass* cls, int32_t id) {
  if (Applying()) return;
  Open();
  for (const auto& d : FPending->DeletedBases)
    if (d.Class == cls && d.ID == id) return;
  TDeletedBaseChange change{cls, id, std::nullopt, std::nullopt};
  if (const auto* base = S.HistoryTransaction().DeletedBase(cls, id)) change.Before = *base;
  FPending->DeletedBases.push_back(std::move(change));
}

void TMorvekHistory::Renamed(const TObjectKey& from, const TObjectKey& to) {
  if (Applying()) return;
  Open();
  FPending->Renames.emplace_back(from, to);
}

void TMorvekHistory::EntryAdded(const TTransactionNode* entry, bool tracked) {
  if (Applying()) return;
  if (tracked) Open();
  // Its order key is read as the step closes: it is not listed yet.
  if (FPending) FPending->AddedEntries.emplace(entry, 0);
}

void TMorvekHistory::EntryRemoved(const TTransactionNode* entry, bool tracked) {
  if (Applying()) return;
  if (tracked) Open();
  if (!FPending) return;
  // One made within the step and gone again leaves nothing to put back.
  if (FPending->AddedEntries.erase(entry)) return;
  FPending->RemovedEntries.emplace_back(S.HistoryTransaction().Order(entry), EntryKeyOf(entry));
}

void TMorvekHistory::EndStep() {
  if (FPending && FScopes == 0 && !Applying()) Close();
}

void TMorvekHistory::Close() {
  std::unique_ptr<THistoryPending> pending = std::move(FPending);
  THistoryStep step;
  for (const TObjectKey& key : pending->Order) {
    TStatePtr before = pending->Before[key];
    TMorvekObject* obj = S.FindObject(key);
    TStatePtr after = obj ? FApplier.Capture(obj) : nullptr;
    if (after)
      FKnown[key] = after;
    else
      FKnown.erase(key);
    if (!before && !after) continue;
    if (before && after && SameState(*before, *after)) continue;
    step.States.emplace(key, std::make_pair(before, after));
  }
  // The entries as they were touched, not the whole list: a step costs what
  // it did, however many entries are pending.
  step.Removed = std::move(pending->RemovedEntries);
  const TMorvekTransaction& transaction = S.HistoryTransaction();
  for (const auto& [entry, unused] : pending->AddedEntries)
    if (transaction.Contains(entry))
      step.Added.emplace_back(transaction.Order(entry), EntryKeyOf(entry));
  auto byOrder = [](const auto& a, const auto& b) { return a.first < b.first; };
  std::sort(step.Removed.begin(), step.Removed.end(), byOrder);
  std::sort(step.Added.begin(), step.Added.end(), byOrder);
  step.Renames = std::move(pending->Renames);
  // Not before the step ends: within it, what hangs on the object is known
  // under the id that undo gives back first.
  for (const auto& [from, to] : step.Renames)
    FApplier.KnownUnder(to);
  for (TDeletedBaseChange& d : pending->DeletedBases) {
    if (const auto* base = S.HistoryTransaction().DeletedBase(d.Class, d.ID)) d.After = *base;
    if (!d.Unchanged()) step.DeletedBases.push_back(std::move(d));
  }
  if (step.States.empty() && step.Removed.empty() && step.Added.empty() &&
      step.DeletedBases.empty())
    return;
  if (pending->Stale) {
    for (auto& [key, states] : step.States)
      FSteps.DropStepsOf(key);
    Notify();
    return;
  }

  step.Label = pending->Label.empty() ? step.MakeLabel(pending->Order) : pending->Label;
  step.Typing = pending->Typing;
  step.Round = pending->Round;
  if (FSteps.Merged(step)) {
    Notify();
    return;
  }
  FSteps.Push(std::move(step));
  Notify();
}

void TMorvekHistory::Loaded(TMorvekObject* obj, std::shared_ptr<const TLKValues> values,
                            bool entryDropped, bool arrived) {
  if (Applying()) return;
  TObjectKey key;
  if (!ObjectKeyOf(obj, key)) return;
  // A load is never part of a step of its own: what an earlier action left
  // open is closed first.
  if (FPending && FScopes == 0) Close();
  TStatePtr st = FApplier.Capture(obj, std::move(values));
  const bool inStep = FPending && FPending->Before.count(key);
  auto it = FLoaded.find(key);
  bool dropped = false;
  // An entry the load dropped inside a step (a roll-back) is that step's
  // doing; outside one, the steps that made it no longer fit.
  // An object that arrives (it was not held) is newer than any step that
  // went without it, whatever its values.
  const bool newer = arrived || it == FLoaded.end() || !it->second->Differences(*st).empty();
  if (inStep && newer) FPending->Stale = true;
  if (FSteps.Concerns(key) && ((entryDropped && !inStep) || newer)) {
    FSteps.DropStepsOf(key);
    dropped = true;
  }
  FLoaded[key] = st;
  if (!inStep) FKnown[key] = st;
  if (dropped) Notify();
}

void TMorvekHistory::Rekeyed(const TObjectKey& from, const TObjectKey& to) {
  if (FPending && FScopes == 0) Close();
  FSteps.Rename(from, to);
  for (auto* states : {&FKnown, &FLoaded}) {
    auto it = states->find(from);
    if (it == states->end()) continue;
    auto moved = std::make_shared<TObjectState>(*it->second);
    moved->Key = to;
    states->erase(it);
    (*states)[to] = std::move(moved);
  }
  FApplier.KnownUnder(to);
}

void TMorvekHistory::Uploaded(const std::vector<TMorvekObject*>& objects,
                              const std::vector<TObjectKey>& deleted) {
  // What an earlier action left open ends before the upload's effect.
  if (FPending && FScopes == 0) Close();
  std::vector<TObjectKey> keys = deleted;
  for (TMorvekObject* obj : objects) {
    TObjectKey key;
    if (!ObjectKeyOf(obj, key)) continue;
    keys.push_back(key);
    // As after a load of what was sent: its base is now the state the
    // server has.
    TStatePtr st = FApplier.Capture(obj, S.HistoryTransaction().Base(obj));
    FLoaded[key] = st;
    FKnown[key] = st;
  }
  for (const TObjectKey& key : deleted) {
    FKnown.erase(key);
    FLoaded.erase(key);
  }
  FSteps.DropStepsSharing(keys);
  // A kept step that makes or takes back a deletion leans on the server's
  // state of that object as it was before the upload (a deletion rolled
  // back comes back with a load), which the upload did not bring in: such
  // steps cannot be put back safely, so the history goes, as after a whole
  // upload. The work itself stays as it is.
  if (FSteps.AnyDeletionEntries()) FSteps.Clear();
  Notify();
}

void TMorvekHistory::Reset() {
  FSteps.Clear();
  if (FScopes == 0) FPending.reset();
  // The entries went unannounced: none of them is the open step's any more.
  if (FPending) {
    FPending->AddedEntries.clear();
    FPending->RemovedEntries.clear();
  }
  FKnown.clear();
  FLoaded.clear();
  Notify();
}

void TMorvekHistory::Clear() {
  FSteps.Clear();
  if (FScopes == 0) FPending.reset();
  FKnown.clear();
  S.ForEachObject([this](TMorvekObject* o) {
    TObjectKey key;
    if (ObjectKeyOf(o, key)) FKnown[key] = FApplier.Capture(o);
  });
  Notify();
}

// ---------------------------------------------------------------------------
// Undo and redo

void TMorvekHistory::Undo() {
  EndStep();
  if (!CanUndo()) return;
  THistoryStep step = FSteps.TakeUndo();
  Put(step, true);
  FSteps.Undone(std::move(step));
  Notify();
}

void TMorvekHistory::Redo() {
  EndStep();
  if (!CanRedo()) return;
  THistoryStep step = FSteps.TakeRedo();
  Put(step, false);
  FSteps.Redone(std::move(step));
  Notify();
}

void TMorvekHistory::Put(const THistoryStep& step, bool undo) {
  try {
    FApplier.Apply(step, undo);
  } catch (...) {
    // Half put back: the recorded states no longer fit what is held.
    Clear();
    throw;
  }
}
