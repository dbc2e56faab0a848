#include "session/KeptSteps.h"

#include <algorithm>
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

void TKeptSteps::Clear() {
  FUndo.clear();
  FRedo.clear();
  FStepsOf.clear();
}
