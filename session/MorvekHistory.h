// MorvekHistory: undo and redo of local edits. A step is recorded as the
// state of every object it touched before and after it (values, change flag,
// parent, existence), plus the entries it added to or took out of the
// transaction. Undo and redo put those states back as they were, so no
// operation needs inverse code of its own: a deleted station comes back from
// its recorded state together with the broadcasts and transmissions that
// went with it.
#pragma once

#include "transaction/MorvekReview.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TLKClass;
class TMorvekObject;
class TMorvekSession;
class TTransactionNode;

// What identifies a database object across its destruction and return: its
// kind and id (local ids are never reused during a run).
struct TObjectKey {
  int Kind = 0; // 0 station, 1 broadcast, 2 transmission
  int32_t ID = 0;
  bool operator<(const TObjectKey& o) const { return Kind != o.Kind ? Kind < o.Kind : ID < o.ID; }
  bool operator==(const TObjectKey& o) const { return Kind == o.Kind && ID == o.ID; }
};

// What identifies a transaction entry.
struct TEntryKey {
  bool Delete = false;
  const TLKClass* Class = nullptr; // the target class, or the instance's class
  int32_t ID = 0;
  bool operator==(const TEntryKey& o) const {
    return Delete == o.Delete && Class == o.Class && ID == o.ID;
  }
};
struct TEntryKeyHash {
  size_t operator()(const TEntryKey& k) const {
    return std::hash<const void*>()(k.Class) * 31u + std::hash<int32_t>()(k.ID) * 2u +
           (k.Delete ? 1u : 0u);
  }
};
TEntryKey EntryKeyOf(const TTransactionNode* entry);

// The values of one object as the history keeps them.
struct TObjectState {
  struct TText {
    std::string Simple, Foreign, Lang;
    bool operator==(const TText&) const = default;
  };
  struct TGroup {
    const void* Table = nullptr; // the class table it follows (owned by the class)
    int32_t TableID = 0;
    std::vector<TText> Items;
    bool operator==(const TGroup&) const = default;
  };
  TObjectKey Key;
  int32_t Parent = 0; // a broadcast's station, a transmission's broadcast
  // Its place in its parent's list (-1: none), where undo puts it back. Not
  // a value: a place that moved is no change of the object.
  int Position = -1;
  bool Changed = false;
  // A station's six texts; a transmission's recording URL and remarks.
  std::vector<std::string> Texts;
  // A broadcast's start, end, undefined end, type, confirmed; a
  // transmission's class id and timestamp.
  std::vector<int64_t> Numbers;
  std::vector<std::pair<int32_t, std::string>> Frequencies;
  TText Callsign;
  std::vector<TGroup> Groups;
  // The server's copy of the object's last load (the review compares with it).
  std::shared_ptr<const TObjectValues> ServerCopy;

  // The captions of the values that differ (the change flag aside).
  std::vector<std::string> Differences(const TObjectState& other) const;
};
using TStatePtr = std::shared_ptr<const TObjectState>;

class TMorvekHistory {
public:
  // The history keeps the last Limit steps and forgets older ones.
  static constexpr size_t Limit = 1000;

  explicit TMorvekHistory(TMorvekSession& session) : S(session) {}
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
  // A load has read obj; arrived: it was not held before; entryDropped: the
  // load took the object's update entry away.
  void Loaded(TMorvekObject* obj, bool entryDropped, bool arrived);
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
    const void* Typing = nullptr; // the control typed in, and when
    uint64_t Round = 0;
  };
  struct TPending {
    std::string Label;
    const void* Typing = nullptr;
    uint64_t Round = 0;
    std::map<TObjectKey, TStatePtr> Before;
    std::vector<TObjectKey> Order; // in order of touching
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
  std::vector<TEntryKey> CurrentTransaction() const;
  void Notify() {
    if (OnChanged) OnChanged();
  }

  // Joins step into the last undo step when both are typing in one field.
  bool Merged(TStep& step);
  TStatePtr Capture(const TMorvekObject* obj) const;

  static inline const void* GToken = nullptr; // GUI thread only
  static inline uint64_t GTypingRound = 0;
  void Restore(TMorvekObject* obj, const TObjectState& state);

  TMorvekSession& S;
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

// Helpers used by the history, exposed for tests.
bool ObjectKeyOf(const TMorvekObject* obj, TObjectKey& key);
TObjectState CaptureState(const TMorvekObject* obj);
