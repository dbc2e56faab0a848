// ConcurrentChanges: what other editors did, since the last load, to the
// objects that the transaction changes or deletes. The database is shared
// and an upload sends whole objects, so uploading a stale copy would revert
// another editor's work without anyone knowing. Before an upload (and when a
// load meets a changed object) the server's current values are compared
// value by value with the base (the server's values of the object's last
// load) and with the user's: what only they changed is taken, what only the
// user changed is kept, and what both changed differently is for the user
// to decide.
#pragma once

#include "session/MorvekSession.h"
#include "transaction/MorvekMerge.h"

#include <memory>
#include <string>
#include <vector>

struct TConcurrentChange {
  enum TKind {
    Merged,        // they changed values I did not: theirs are taken
    Conflicting,   // both changed values, to different ones (and maybe Merged too)
    DeletedByThem, // I change an object they deleted
    ChangedByThem, // I delete an object they changed
    DeletedByBoth, // I delete an object they deleted too: nothing is left to delete
  };
  TKind Kind = Merged;
  const TLKClass* Class = nullptr;
  int32_t ID = 0;
  TMorvekObject* Object = nullptr; // the object I change; none for my deletion
  std::string Text;                // "station The Buzzer (S28)": for people
  std::shared_ptr<const TLKValues> Base, Theirs;
  TValueMerge Merge;
  // Of my deletion of a station or broadcast: what another editor made
  // under it since, which the server's deletion would take along.
  struct TTheirNew {
    const TLKClass* Class;
    int32_t ID;
    TLKValues Values;
  };
  std::vector<TTheirNew> TheirNew;
  // Of an object they deleted: I did not change it, but what I upload hangs
  // on it.
  bool HoldsMine = false;

  // A value as people read it, in the terms of the object's class.
  std::string Describe(size_t index, const TLKVariant& value) const;
  std::string Caption(size_t index) const;
};

// What the check cost.
struct TConcurrentCheckStats {
  int Requests = 0;
  size_t Compared = 0;  // objects compared with the server
  size_t Unchecked = 0; // changed server objects without a base (restored from an old journal)
};

// Fetches the server's current values of every server object the
// transaction changes or deletes, with as few requests as the API allows
// (one list of stations; one per station for broadcasts; one per broadcast
// for transmissions), and compares. Changes nothing; raises EAPICallFailed.
std::vector<TConcurrentChange> FindConcurrentChanges(TMorvekSession& session,
                                                     TConcurrentCheckStats* stats = nullptr);

// The conflicts that loads met (a refresh, opening an editor), compared
// anew, for the user to decide.
std::vector<TConcurrentChange> MetConflicts(TMorvekSession& session);

// What the user decided, one entry per change (the conflicts of a change in
// their order): take theirs or keep mine; for an object they deleted, create
// it again as a new one or drop my changes; for an object they changed that
// I delete, delete it all the same or keep theirs.
struct TConcurrentChoice {
  std::vector<bool> TakeTheirs;
  bool Recreate = true;
  bool DeleteAnyway = false;
};
// Whether the user is to decide about the change (the rest is taken as it
// is: their values where only they changed, a deletion both made).
bool AsksTheUser(const TConcurrentChange& change);

// A choice per change that keeps all of the user's work (the defaults).
std::vector<TConcurrentChoice> KeepMine(const std::vector<TConcurrentChange>& changes);
std::vector<TConcurrentChoice> TakeTheirs(const std::vector<TConcurrentChange>& changes);

// Takes what only they changed and carries out the choices, as one undoable
// step; afterwards the base of every compared object is theirs, so the same
// conflict is not asked twice. Keeping their newer version of an object I
// deleted keeps what it needs (its parent, whose deletion would take it
// along on the server) and what was deleted only because it was (its
// dependents; not those deleted on their own, nor those I chose to delete
// all the same). Returns, for people, what the choices did beyond the
// values: "station 12: kept as another editor left it, …".
std::vector<std::string> ApplyConcurrentChanges(TMorvekSession& session,
                                                const std::vector<TConcurrentChange>& changes,
                                                const std::vector<TConcurrentChoice>& choices);

// Lines for people: "station 12: Description taken from another editor".
std::vector<std::string> DescribeMerged(const std::vector<TConcurrentChange>& changes);
