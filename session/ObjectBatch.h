// ObjectBatch: TObjectBatch, what one command does to several objects of
// one kind at once, as one step of the history: deleting them with what
// goes with them, and giving them the values copied from another object.
#pragma once

#include "framework/LKProperties.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class TLKClass;
class TMorvekObject;
class TMorvekSession;

class TObjectBatch {
public:
  // What a deletion takes: the objects, and the broadcasts and
  // transmissions loaded now that go with them.
  struct TDeletionCount {
    size_t Objects = 0, Broadcasts = 0, Transmissions = 0;
  };
  // Counts what is loaded, fetching nothing; an object listed twice counts
  // once.
  static TDeletionCount CountDeletion(const std::vector<TMorvekObject*>& objects);
  // Deletes objects (all of one kind; each once) with their dependents as
  // one step named label (empty: the history names it). Every dependent is
  // fetched before anything is freed, so a failing request leaves every
  // object as it was. Objects created here go too.
  // (TChangeTracker::DeleteObjects.)
  static void Delete(TMorvekSession& session, const std::vector<TMorvekObject*>& objects,
                     const std::string& label);

  // Values copied from an object: every uploaded value that can be set, by
  // name, in the order of its class's value table.
  struct TCopiedValues {
    const TLKClass* Kind = nullptr;
    std::vector<std::pair<std::string, TLKVariant>> Values;
    bool Empty() const { return Kind == nullptr; }
  };
  static TCopiedValues CopyValues(const TMorvekObject& obj);
  // The copied values as people read them: one (caption, text) pair each.
  static std::vector<std::pair<std::string, std::string>> DescribeValues(const TMorvekObject& obj,
                                                                        const TCopiedValues& values);
  // Sets on every object (each once) the copied values it does not hold
  // yet, as one step named label; returns how many values were set.
  // Throws std::invalid_argument, changing nothing, when nothing is copied
  // or an object is of another kind than the values came from; a setter
  // that refuses leaves every object as it was
  // (TChangeTracker::SetObjectsValues).
  static size_t PasteValues(TMorvekSession& session, const std::vector<TMorvekObject*>& objects,
                            const TCopiedValues& values, const std::string& label);
  // "paste of values onto 240 stations" ("... onto station 12" for one).
  static std::string PasteLabel(const std::vector<TMorvekObject*>& objects);

  // The class's name for count objects: "station", "stations".
  static std::string KindName(const TLKClass* cls, size_t count);
};
