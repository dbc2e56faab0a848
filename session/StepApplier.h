// StepApplier: puts the states of a history step back through the session
// (undo: those before it, redo: those after it), and reads the states and
// entries the history records.
#pragma once

#include "model/ObjectKey.h"
#include "session/HistoryStep.h"
#include "session/MorvekHistoryHost.h"
#include "session/ObjectState.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TMorvekObject;

class TStepApplier {
public:
  // known: every held object's state after the last step or load; the
  // history's, kept up to date by Apply.
  TStepApplier(IMorvekHistoryHost& host, std::map<TObjectKey, TStatePtr>& known)
      : S(host), FKnown(known) {}
  TStepApplier(const TStepApplier&) = delete;
  TStepApplier& operator=(const TStepApplier&) = delete;

  // Puts back the states before step (undo) or after it, as one merge of
  // the session's loader: views show the objects once. Should it fail
  // half way, the recorded states no longer fit what is held: the caller
  // starts anew.
  void Apply(const THistoryStep& step, bool undo);
  bool Applying() const { return FApplying; }

  // owner took another id (a step has ended, or undo or redo renamed it):
  // what hangs on it is known under the new one, for an undo that brings it
  // back must find its owner there.
  void KnownUnder(const TObjectKey& owner);
  TStatePtr Capture(const TMorvekObject* obj,
                    std::shared_ptr<const TLKValues> values = nullptr) const;

private:
  // Apply's work; next before each object it frees, makes or restores.
  void Put(const THistoryStep& step, bool undo, const std::function<void()>& next);
  void Restore(TMorvekObject* obj, const TObjectState& state);
  // The listed entry with key; none when there is none.
  TTransactionNode* FindEntry(const TEntryKey& key) const;

  IMorvekHistoryHost& S;
  std::map<TObjectKey, TStatePtr>& FKnown;
  bool FApplying = false;
};
