// MorvekHistory: undo and redo of local edits. A step is recorded as the
// state of every object it touched before and after it (values, change flag,
// parent, existence), plus the entries it added to or took out of the
// transaction. Undo and redo put those states back as they were, so no
// operation needs inverse code of its own: a deleted station comes back from
// its recorded state together with the broadcasts and transmissions that
// went with it.
#pragma once

#include "model/ObjectKey.h"
#include "session/MorvekHistoryHost.h"
#include "transaction/MorvekTransaction.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TLKClass;
class TMorvekObject;

// The state of one object as the history keeps it: its values, its change
// flag and its parent.
struct TObjectState {
  TObjectKey Key;
  int32_t Parent = 0; // a broadcast's station, a transmission's broadcast
  // Its place in its parent's list (-1: none), where undo puts it back. Not
  // a value: a place that moved is no change of the object.
  int Position = -1;
  bool Changed = false;
  // Its values (shared: a state captured at a load is the base record).
  std::shared_ptr<const TLKValues> Values;
  // The server's values of the object's last load (the review compares with
  // them).
  std::shared_ptr<const TLKValues> Base;

  // The captions of the values that differ (the change flag aside).
  std::vector<std::string> Differences(const TObjectState& other) const;
};
using TStatePtr = std::shared_ptr<const TObjectState>;

class TMorvekHistory {
public:
  // The history keeps the last Limit steps and forgets older ones.
  static constexpr size_t Limit = 1000;

  explicit TMorvekHistory(IMorvekHistoryHost& host) : S(host) {}
  TMorvekHistory(const TMorvekHistory&) = delete;
  TMorvekHistory& operator=(const TMorvekHistory&) = delete;

  // Groups every change made while it lives into one step with this name
  // (the outermost scope names the step). Steps close when the last scope
  // ends; changes outside any scope form a step that closes at EndStep.
  class TScope {
  public:
    TScope(TMorvekHistory& h, const std::string& label);
    ~TScope();
    TScope(const TScope&) = delete;
    TScope& operator=(const TScope&) = delete;

  private:
    TMorvekHistory& H;
  };

  // Changes made while one exists are typing in the control token: a step
  // of them joins the step before it when that one was typing in the same
  // control and nothing finished editing since (EndTyping). A control that
  // stores every keystroke thus makes one step per field edited.
  class TTyping {
  public:
    explicit TTyping(const void* token) : Was(GToken) { GToken = token; }
    ~TTyping() { GToken = Was; }
    TTyping(const TTyping&) = delete;
    TTyping& operator=(const TTyping&) = delete;

  private:
    const void* Was;
  };
  // Editing of a field finished: the next typing starts a step of its own.
  static void EndTyping() { ++GTypingRound; }

  // Closes the open step, unless a scope still runs.
  void EndStep();
  // Asked to arrange a later EndStep when a step opens outside any scope
  // (the window does it once the current event is done).
  std::function<void()> OnStepOpened;
  // Called after a step was closed, undone or redone, or the history cleared.
  std::function<void()> OnChanged;

  bool CanUndo() const { return !FUndo.empty() && FScopes == 0; }
  bool CanRedo() const { return !FRedo.empty() && FScopes == 0; }
  // "change of Nickname of station 12", "deletion of broadcast 40", ...
  std::string UndoLabel() const { return FUndo.empty() ? std::string() : FUndo.back().Label; }
  std::string RedoLabel() const { return FRedo.empty() ? std::string() : FRedo.back().Label; }
  size_t UndoCount() const { return FUndo.size(); }
  size_t RedoCount() const { return FRedo.size(); }
  // Both close an open step first; they do nothing while a scope runs.
  void Undo();
  void Redo();
  // Forgets every step and takes the objects as they are now as the start.
  void Clear();

  // --- called by the session
  void Touched(TMorvekObject* obj);
  void TransactionTouched();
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
  // The session dropped every object (before an upload's refresh, a
  // clear-first refresh, its end).
  void Reset();
  bool Applying() const { return FApplying; }

private:
  struct TStep {
    std::string Label;
    // Before and after per touched object; none: the object did not exist.
    std::map<TObjectKey, std::pair<TStatePtr, TStatePtr>> States;
    std::vector<std::pair<size_t, TEntryKey>> Removed; // index in the list before
    std::vector<std::pair<size_t, TEntryKey>> Added;   // index in the list after
    std::vector<std::pair<TObjectKey, TObjectKey>> Renames; // before, after; in order
    struct TDeletedBaseChange {
      const TLKClass* Class;
      int32_t ID;
      std::optional<TMorvekTransaction::TDeletedBase> Before, After;
    };
    std::vector<TDeletedBaseChange> DeletedBases;
    const void* Typing = nullptr; // the control typed in, and when
    uint64_t Round = 0;
  };
  struct TPending {
    std::string Label;
    const void* Typing = nullptr;
    uint64_t Round = 0;
    std::map<TObjectKey, TStatePtr> Before;
    std::vector<TObjectKey> Order; // in order of touching
    std::vector<std::pair<TObjectKey, TObjectKey>> Renames;
    std::vector<TStep::TDeletedBaseChange> DeletedBases; // with their Before
    bool Transaction = false;
    // A load within the step brought newer server values: undoing the step
    // would put older ones back, so it is not kept.
    bool Stale = false;
  };

  void Open();
  void Close();
  std::string MakeLabel(const TStep& step, const std::vector<TObjectKey>& order) const;
  void Apply(const TStep& step, bool undo);
  void Count(const TStep& step, int delta);
  static std::vector<TObjectKey> Concerned(const TStep& step);
  // A load gave key newer server values: steps that would put older ones
  // back are dropped (see the .cpp).
  void DropStepsOf(const TObjectKey& key);
  // owner took another id (a step has ended, or undo or redo renamed it):
  // what hangs on it is known under the new one, for an undo that brings it
  // back must find its owner there.
  void KnownUnder(const TObjectKey& owner);
  std::vector<TEntryKey> CurrentTransaction() const;
  void Notify() {
    if (OnChanged) OnChanged();
  }

  // Joins step into the last undo step when both are typing in one field.
  bool Merged(TStep& step);
  TStatePtr Capture(const TMorvekObject* obj,
                    std::shared_ptr<const TLKValues> values = nullptr) const;

  static inline const void* GToken = nullptr; // GUI thread only
  static inline uint64_t GTypingRound = 0;
  void Restore(TMorvekObject* obj, const TObjectState& state);

  IMorvekHistoryHost& S;
  std::deque<TStep> FUndo, FRedo; // back: the next to undo / redo
  std::unique_ptr<TPending> FPending;
  int FScopes = 0;
  bool FApplying = false;
  // Every held object's state after the last step or load.
  std::map<TObjectKey, TStatePtr> FKnown;
  // The state of each object's last load, to see whether the server's
  // values have moved on.
  std::map<TObjectKey, TStatePtr> FLoaded;
  // How many kept steps touch each object.
  std::map<TObjectKey, int> FStepsOf;
  std::vector<TEntryKey> FTransaction; // the entries after the last step
};

// The state of obj as the history keeps it (exposed for tests); values:
// its values when they were just captured.
TObjectState CaptureState(const TMorvekObject* obj,
                          std::shared_ptr<const TLKValues> values = nullptr);
