// HistoryStep: the steps of the undo history as values: a kept step (the
// states before and after it of every object it touched, the entries it
// added to or took out of the transaction, its renames and deleted bases)
// and the step still open.
#pragma once

#include "model/ObjectKey.h"
#include "session/ObjectState.h"
#include "transaction/MorvekTransaction.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class TLKClass;

// The base of a deleted object before and after a step.
struct TDeletedBaseChange {
  const TLKClass* Class;
  int32_t ID;
  std::optional<TMorvekTransaction::TDeletedBase> Before, After;

  // Whether the step left the base as it was.
  bool Unchanged() const;
};

struct THistoryStep {
  std::string Label;
  // Before and after per touched object; none: the object did not exist.
  std::map<TObjectKey, std::pair<TStatePtr, TStatePtr>> States;
  // The entries the step took out and added, with their order keys in the
  // transaction (where putting one back puts it), ascending.
  std::vector<std::pair<uint64_t, TEntryKey>> Removed, Added;
  std::vector<std::pair<TObjectKey, TObjectKey>> Renames; // before, after; in order
  std::vector<TDeletedBaseChange> DeletedBases;
  const void* Typing = nullptr; // the control typed in, and when
  uint64_t Round = 0;

  // "change of Nickname of station 12", ...: order is the order in which
  // the step touched its objects.
  std::string MakeLabel(const std::vector<TObjectKey>& order) const;
  // The objects the step concerns: those it holds states of and those whose
  // deletion it adds or drops.
  std::vector<TObjectKey> Concerned() const;
  // Joins next into this step when both are typing in one field; false
  // (and nothing changed) when they are not.
  bool Absorb(const THistoryStep& next);
};

// The step being recorded.
struct THistoryPending {
  std::string Label;
  const void* Typing = nullptr;
  uint64_t Round = 0;
  std::map<TObjectKey, TStatePtr> Before;
  std::vector<TObjectKey> Order; // in order of touching
  std::vector<std::pair<TObjectKey, TObjectKey>> Renames;
  std::vector<TDeletedBaseChange> DeletedBases; // with their Before
  // Entries made within the step and listed still (their keys are read as
  // it closes: an object may change its id within the step), and those
  // listed before it that it took out, with their order keys.
  std::unordered_map<const TTransactionNode*, uint64_t> AddedEntries;
  std::vector<std::pair<uint64_t, TEntryKey>> RemovedEntries;
  // A load within the step brought newer server values: undoing the step
  // would put older ones back, so it is not kept.
  bool Stale = false;
};
