// KeptSteps: the steps the undo history keeps, its undo and redo stacks
// with their bound and how many of them concern each object.
#pragma once

#include "model/ObjectKey.h"
#include "session/HistoryStep.h"

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

class TKeptSteps {
public:
  // The history keeps the last Limit steps and forgets older ones.
  static constexpr size_t Limit = 1000;

  bool HasUndo() const { return !FUndo.empty(); }
  bool HasRedo() const { return !FRedo.empty(); }
  std::string UndoLabel() const { return FUndo.empty() ? std::string() : FUndo.back().Label; }
  std::string RedoLabel() const { return FRedo.empty() ? std::string() : FRedo.back().Label; }
  size_t UndoCount() const { return FUndo.size(); }
  size_t RedoCount() const { return FRedo.size(); }

  // A new step: the redo steps go, the oldest undo step past Limit too.
  void Push(THistoryStep&& step);
  // Joins step into the last undo step when both are typing in one field.
  bool Merged(const THistoryStep& step);
  // The next step to undo or redo, taken off its stack (there must be one).
  THistoryStep TakeUndo();
  THistoryStep TakeRedo();
  // A step just undone or redone goes on the other stack; it joins no
  // typing after it.
  void Undone(THistoryStep&& step);
  void Redone(THistoryStep&& step);

  // Whether a kept step concerns key.
  bool Concerns(const TObjectKey& key) const { return FStepsOf.count(key) != 0; }
  // A load gave key newer server values: steps that would put older ones
  // back are dropped (see the .cpp).
  void DropStepsOf(const TObjectKey& key);
  // The objects of keys went to the server: every step concerning one of
  // them goes, and so does every step sharing an object with a step that
  // goes. The steps left concern none of those objects, so taking the others
  // out from between them changes nothing of what undo and redo put back.
  // Returns how many steps went.
  size_t DropStepsSharing(const std::vector<TObjectKey>& keys);
  // The object of from goes on under to (a new object the server took):
  // every kept step names it, its entry and what hangs on it by to.
  void Rename(const TObjectKey& from, const TObjectKey& to);
  // Whether a kept step adds or takes out a deletion (a deletion rolled
  // back, or made).
  bool AnyDeletionEntries() const;
  void Clear();

private:
  void Count(const THistoryStep& step, int delta);

  std::deque<THistoryStep> FUndo, FRedo; // back: the next to undo / redo
  // How many kept steps touch each object.
  std::map<TObjectKey, int> FStepsOf;
};
