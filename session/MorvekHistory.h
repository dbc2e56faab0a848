// MorvekHistory: undo and redo of local edits. A step is recorded as the
// state of every object it touched before and after it (values, change flag,
// parent, existence), plus the entries it added to or took out of the
// transaction. Undo and redo put those states back as they were, so no
// operation needs inverse code of its own: a deleted station comes back from
// its recorded state together with the broadcasts and transmissions that
// went with it.
#pragma once

// Its parts: the step types (HistoryStep), the kept steps (KeptSteps), the
// putting back of a step (StepApplier) and the scope and typing helpers
// (HistoryScope); ObjectState is the state of one object.
#include "model/ObjectKey.h"
#include "session/HistoryScope.h"
#include "session/HistoryStep.h"
#include "session/KeptSteps.h"
#include "session/MorvekHistoryHost.h"
#include "session/ObjectState.h"
#include "session/StepApplier.h"
#include "transaction/MorvekTransaction.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TLKClass;
class TMorvekObject;

class TMorvekHistory {
public:
  // The history keeps the last Limit steps and forgets older ones.
  static constexpr size_t Limit = TKeptSteps::Limit;

  explicit TMorvekHistory(IMorvekHistoryHost& host)
      : S(host), FApplier(host, FKnown) {}
  TMorvekHistory(const TMorvekHistory&) = delete;
  TMorvekHistory& operator=(const TMorvekHistory&) = delete;

  // See HistoryScope.h.
  using TScope = THistoryScope;
  using TTyping = THistoryTyping;
  // Editing of a field finished: the next typing starts a step of its own.
  static void EndTyping() { THistoryTyping::EndRound(); }

  // Closes the open step, unless a scope still runs.
  void EndStep();
  // Asked to arrange a later EndStep when a step opens outside any scope
  // (the window does it once the current event is done).
  std::function<void()> OnStepOpened;
  // Called after a step was closed, undone or redone, or the history cleared.
  std::function<void()> OnChanged;

  bool CanUndo() const { return FSteps.HasUndo() && FScopes == 0; }
  bool CanRedo() const { return FSteps.HasRedo() && FScopes == 0; }
  // "change of Nickname of station 12", "deletion of broadcast 40", ...
  std::string UndoLabel() const { return FSteps.UndoLabel(); }
  std::string RedoLabel() const { return FSteps.RedoLabel(); }
  size_t UndoCount() const { return FSteps.UndoCount(); }
  size_t RedoCount() const { return FSteps.RedoCount(); }
  // Both close an open step first; they do nothing while a scope runs.
  void Undo();
  void Redo();
  // Forgets every step and takes the objects as they are now as the start.
  void Clear();

  // --- called by the session
  void Touched(TMorvekObject* obj);
  // An entry is about to be listed, or has left the list (its order key
  // still readable). tracked: the edit that did it is tracked (no pause, no
  // load), so it opens a step if none is open; otherwise an open step
  // records it all the same.
  void EntryAdded(const TTransactionNode* entry, bool tracked);
  void EntryRemoved(const TTransactionNode* entry, bool tracked);
  // A load has read obj, whose values are now values (its new base);
  // arrived: it was not held before; entryDropped: the load took the
  // object's update entry away.
  void Loaded(TMorvekObject* obj, std::shared_ptr<const TLKValues> values, bool entryDropped,
              bool arrived);
  // The base of a deleted object is about to change (the server's values
  // I chose to delete all the same): undo puts it back, redo again, so that
  // a choice taken back is asked again.
  void DeletedBaseChanging(const TLKClass* cls, int32_t id);
  // The same object goes on under another key (a server object made new):
  // undo gives it its old id back instead of letting it go and making it
  // anew, so what hangs on it stays with it.
  void Renamed(const TObjectKey& from, const TObjectKey& to);
  // An upload of some entries: a new object the server took goes on under
  // its server id (from: its local key, to: the one it has now). Every kept
  // step names it, and what hangs on it, by to.
  void Rekeyed(const TObjectKey& from, const TObjectKey& to);
  // The server took objects as they are now (their entries dropped, their
  // bases the values sent) and deleted what deleted names. The steps
  // concerning any of them go, with the steps sharing an object with those
  // (KeptSteps::DropStepsSharing); the rest stay undoable.
  void Uploaded(const std::vector<TMorvekObject*>& objects, const std::vector<TObjectKey>& deleted);
  // The session dropped every object (before an upload's refresh, a
  // clear-first refresh, its end).
  void Reset();
  bool Applying() const { return FApplier.Applying(); }

private:
  friend class THistoryScope;
  void ScopeBegins(const std::string& label);
  void ScopeEnds();

  void Open();
  void Close();
  // Puts step back (undo) or again; starts anew should that fail.
  void Put(const THistoryStep& step, bool undo);
  void Notify() {
    if (OnChanged) OnChanged();
  }

  IMorvekHistoryHost& S;
  TKeptSteps FSteps;
  std::unique_ptr<THistoryPending> FPending;
  int FScopes = 0;
  // Every held object's state after the last step or load.
  std::map<TObjectKey, TStatePtr> FKnown;
  // The state of each object's last load, to see whether the server's
  // values have moved on.
  std::map<TObjectKey, TStatePtr> FLoaded;
  TStepApplier FApplier;               // after what it is given
};
