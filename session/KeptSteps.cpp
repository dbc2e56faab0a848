#include "session/KeptSteps.h"

#include <algorithm>
#include <set>
#include <vector>

// The counts are of the steps on both stacks: undo and redo only move a
// step from one to the other.

void TKeptSteps::Push(THistoryStep&& step) {
  for (THistoryStep& r : FRedo)
    Count(r, -1);
  FRedo.clear();
  Count(step, +1);
  FUndo.push_back(std::move(step));
  while (FUndo.size() > Limit) {
    Count(FUndo.front(), -1);
    FUndo.pop_front();
  }
}

bool TKeptSteps::Merged(const THistoryStep& step) {
  // A merged step concerns no object the last one does not: the counts stay.
  if (FUndo.empty() || !FRedo.empty()) return false;
  return FUndo.back().Absorb(step);
}

THistoryStep TKeptSteps::TakeUndo() {
  THistoryStep step = std::move(FUndo.back());
  FUndo.pop_back();
  return step;
}

THistoryStep TKeptSteps::TakeRedo() {
  THistoryStep step = std::move(FRedo.back());
  FRedo.pop_back();
  return step;
}

void TKeptSteps::Undone(THistoryStep&& step) {
  step.Typing = nullptr;
  FRedo.push_back(std::move(step));
}

void TKeptSteps::Redone(THistoryStep&& step) {
  step.Typing = nullptr;
  FUndo.push_back(std::move(step));
}

void TKeptSteps::Count(const THistoryStep& step, int delta) {
  for (const TObjectKey& key : step.Concerned()) {
    int& n = FStepsOf[key];
    n += delta;
    if (n <= 0) FStepsOf.erase(key);
  }
}

// The undo steps up to the newest one concerning key go, and the redo steps
// from the first one concerning it on: each of them would put older values
// back. Steps of other objects stay.
void TKeptSteps::DropStepsOf(const TObjectKey& key) {
  for (std::deque<THistoryStep>* d : {&FUndo, &FRedo}) {
    size_t last = d->size();
    for (size_t i = 0; i < d->size(); ++i) {
      const std::vector<TObjectKey> keys = (*d)[i].Concerned();
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) last = i;
    }
    if (last == d->size()) continue;
    for (size_t i = 0; i <= last; ++i)
      Count((*d)[i], -1);
    d->erase(d->begin(), d->begin() + static_cast<std::ptrdiff_t>(last + 1));
  }
}

size_t TKeptSteps::DropStepsSharing(const std::vector<TObjectKey>& keys) {
  std::set<TObjectKey> gone(keys.begin(), keys.end());
  // What a step concerns, with both keys of every object it renamed: a step
  // kept from before a rename names the object by its old key.
  auto concerned = [](const THistoryStep& step) {
    std::vector<TObjectKey> out = step.Concerned();
    for (const auto& [from, to] : step.Renames) {
      out.push_back(from);
      out.push_back(to);
    }
    return out;
  };
  auto concernsGone = [&](const THistoryStep& step) {
    for (const TObjectKey& k : concerned(step))
      if (gone.count(k)) return true;
    return false;
  };
  // Each step that goes may bring more objects along; until none does.
  std::set<const THistoryStep*> dropped;
  for (bool more = true; more;) {
    more = false;
    for (std::deque<THistoryStep>* d : {&FUndo, &FRedo})
      for (const THistoryStep& step : *d)
        if (!dropped.count(&step) && concernsGone(step)) {
          dropped.insert(&step);
          for (const TObjectKey& k : concerned(step))
            gone.insert(k);
          more = true;
        }
  }
  // A step that goes and gave an object another key leaves the steps before
  // it naming that object by a key it no longer has, in ways the states do
  // not show (a parent's id): none of them can be put back safely then.
  for (const THistoryStep* step : dropped)
    if (!step->Renames.empty()) {
      const size_t all = FUndo.size() + FRedo.size();
      Clear();
      return all;
    }
  for (std::deque<THistoryStep>* d : {&FUndo, &FRedo}) {
    std::deque<THistoryStep> kept;
    for (THistoryStep& step : *d)
      if (dropped.count(&step))
        Count(step, -1);
      else
        kept.push_back(std::move(step));
    *d = std::move(kept);
  }
  return dropped.size();
}

namespace {

// The kind whose objects hang on objects of kind (none for transmissions).
bool ChildKindOf(TObjectKind kind, TObjectKind& child) {
  if (kind == TObjectKind::Transmission) return false;
  child = kind == TObjectKind::Station ? TObjectKind::Broadcast : TObjectKind::Transmission;
  return true;
}

} // namespace

void TKeptSteps::Rename(const TObjectKey& from, const TObjectKey& to) {
  TObjectKind child = from.Kind;
  const bool hasChildren = ChildKindOf(from.Kind, child);
  auto renamed = [&](const TStatePtr& st) -> TStatePtr {
    if (!st) return st;
    const bool self = st->Key == from;
    const bool under = hasChildren && st->Key.Kind == child && st->Parent == from.ID;
    if (!self && !under) return st;
    auto copy = std::make_shared<TObjectState>(*st);
    if (self) copy->Key = to;
    if (under) copy->Parent = to.ID;
    return copy;
  };
  auto renameEntry = [&](TEntryKey& e) {
    TObjectKind kind;
    if (ObjectKindOf(e.Class, kind) && kind == from.Kind && e.ID == from.ID) e.ID = to.ID;
  };
  for (std::deque<THistoryStep>* d : {&FUndo, &FRedo})
    for (THistoryStep& step : *d) {
      Count(step, -1);
      std::map<TObjectKey, std::pair<TStatePtr, TStatePtr>> states;
      for (auto& [key, pair] : step.States)
        states.emplace(key == from ? to : key,
                       std::make_pair(renamed(pair.first), renamed(pair.second)));
      step.States = std::move(states);
      for (auto* list : {&step.Added, &step.Removed})
        for (auto& [order, entry] : *list)
          renameEntry(entry);
      for (auto& [a, b] : step.Renames) {
        if (a == from) a = to;
        if (b == from) b = to;
      }
      for (TDeletedBaseChange& c : step.DeletedBases) {
        TObjectKind kind;
        if (ObjectKindOf(c.Class, kind) && kind == from.Kind && c.ID == from.ID) c.ID = to.ID;
        if (hasChildren && ObjectKindOf(c.Class, kind) && kind == child)
          for (auto* base : {&c.Before, &c.After})
            if (*base && (*base)->ParentID == from.ID) (*base)->ParentID = to.ID;
      }
      Count(step, +1);
    }
}

void TKeptSteps::Clear() {
  FUndo.clear();
  FRedo.clear();
  FStepsOf.clear();
}

bool TKeptSteps::AnyDeletionEntries() const {
  for (const auto* stack : {&FUndo, &FRedo})
    for (const THistoryStep& step : *stack)
      for (const auto* entries : {&step.Added, &step.Removed})
        for (const auto& [order, key] : *entries)
          if (key.Delete) return true;
  return false;
}
