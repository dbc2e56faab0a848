#include "session/ConcurrentChanges.h"

#include "framework/LKTranslate.h"
#include "framework/LKValues.h"
#include "session/ListCheck.h"
#include "session/ServerCopies.h"

#include <malloc.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace {

// What a pause in the check is named after (a stop then says so).
const std::string CheckCall = "call/listStations";

// A server object of the transaction, and what is known of it.
struct TNeed {
  // Class and ID are kept apart from Object because a deletion has no object to ask for them.
  const TLKClass* Class = nullptr;
  int32_t ID = 0;
  TMorvekObject* Object = nullptr; // none: it is deleted locally
  std::shared_ptr<const TLKValues> Base;
  // The owner's ID, which selects the request: the station of a broadcast or the broadcast of a
  // transmission. 0 means not known.
  int32_t Parent = 0;
};

// Returns 0 for a missing, malformed, non-positive or too large ID. Changed objects are looked up
// by positive IDs only, so 0 matches none of them.
int32_t ElementID(const TxmlNode* el) {
  int64_t v = 0;
  const TxmlNode* id = el->FindChild("ID");
  return id && LKTryParseInt64(LKTrimControls(id->GetContent()), v) && v > 0 && v <= INT32_MAX
             ? static_cast<int32_t>(v)
             : 0;
}

// The values an element of a reply gives an object of class T, read into a
// throw-away object.
template <class T> TLKValues ValuesOf(TxmlNode* el, TMorvekSession& session) {
  // Loading into a separate object leaves the user's own copy untouched, and capturing through the
  // same function as for that copy makes the two value lists comparable by index.
  TLKOwned<T> scratch(new T());
  scratch->LoadFromXML(el, &session);
  return LKCaptureValues(*scratch);
}

class TFetch {
public:
  TFetch(TMorvekSession& s, TConcurrentCheckStats& stats) : S(s), Stats(stats) {}

  // The document at path; false when the server does not have it (404).
  bool Get(const std::string& path, TxmlDocument& doc) {
    ++Stats.Requests;
    try {
      S.Loader().FetchDocument(path, doc);
    } catch (const EAPICallFailed&) {
      if (S.HTTPClient().ResultCode() == 404) return false;
      throw;
    }
    return true;
  }

  // The server's values of the stations ids; those it no longer has are
  // left out. A few are asked for one by one, many by the list of all
  // (whichever costs less, by FetchOneByOne).
  std::map<int32_t, TLKValues> Stations(const std::set<int32_t>& ids) {
    std::map<int32_t, TLKValues> out;
    if (FetchOneByOne(ids.size(), S.Stations().Count())) {
      for (int32_t id : ids) {
        TxmlDocument doc;
        const std::string call = LKFormat("station/%d", id);
        if (!Get(call, doc)) continue; // gone from the server
        // A reply that a load would refuse tells nothing: the check fails.
        TxmlNode* el = doc.Root()->FindChild("station");
        if (!el)
          throw EAPICallFailed(LKArgs(
              LKTranslate("TConcurrentChanges",
                          "API call %1 failed: the reply holds no \"station\" element."),
              {call}));
        if (const std::optional<int32_t> given = TSessionLoader::ReplyElementID(el, call);
            given && *given != id)
          throw EAPICallFailed(
              LKArgs(LKTranslate("TConcurrentChanges",
                                 "API call %1 failed: the reply answers with station %2 instead of %3."),
                     {call, std::to_string(*given), std::to_string(id)}));
        out[id] = ValuesOf<TStation>(el, S);
      }
      return out;
    }
    ++Stats.Requests;
    {
      const std::string body = S.Loader().FetchList(CheckCall);
      TxmlElementReader reader(body.data(), body.size(), TSessionLoader::FetchedListGuard());
      size_t read = 0;
      while (TxmlNode* el = reader.Next()) {
        // A long list is read between the window's events.
        if (++read % S.Loader().YieldEvery() == 0) S.Loader().YieldNow(CheckCall);
        const int32_t id = ElementID(el);
        if (ids.count(id)) out[id] = ValuesOf<TStation>(el, S);
      }
    }
    // The list's text and the reading's temporaries are freed; malloc keeps
    // such pages (its trim threshold raised by the reply's large blocks).
    malloc_trim(0);
    return out;
  }

  // The values of the dependents ids of the owner at path; with others, also
  // those of every other dependent the server lists. False when the server
  // does not have the owner.
  template <class T>
  bool Dependents(const std::string& path, const char* owner, const std::vector<const char*>& lists,
                  const char* item, const std::set<int32_t>& ids, std::map<int32_t, TLKValues>& out,
                  std::map<int32_t, TLKValues>* others = nullptr) {
    TxmlDocument doc;
    if (!Get(path, doc)) return false; // the owner is gone, and its dependents with it
    TxmlNode* ownerNode = doc.Root()->FindChild(owner);
    if (!ownerNode) return true;
    // A reply that a load would refuse tells nothing either.
    for (TxmlNode* el : TListCheck(path.substr(0, path.find('?'))).Items(ownerNode, lists, item)) {
      const int32_t id = ElementID(el);
      if (ids.count(id))
        out[id] = ValuesOf<T>(el, S);
      else if (others && id > 0)
        (*others)[id] = ValuesOf<T>(el, S);
    }
    return true;
  }

  // For a broadcast whose station is unknown, which has to be fetched by its own ID.
  void Lone(int32_t id, std::map<int32_t, TLKValues>& out) {
    TxmlDocument doc;
    if (!Get(LKFormat("broadcast/%d", id), doc)) return;
    if (TxmlNode* el = doc.Root()->FindChild("broadcast"); el && ElementID(el) == id)
      out[id] = ValuesOf<TBroadcast>(el, S);
  }

private:
  TMorvekSession& S;
  TConcurrentCheckStats& Stats;
};

// The rank is the enum's numeric value, so the sort in FindConcurrentChanges depends on the order
// in which TObjectKind declares its kinds.
int KindOrder(const TLKClass* cls) {
  TObjectKind kind = TObjectKind::Transmission;
  ObjectKindOf(cls, kind);
  return static_cast<int>(kind);
}

} // namespace

std::string TConcurrentChange::Caption(size_t index) const {
  return index < Class->Values.size() ? LKValueCaption(Class->Values[index].Caption) : std::string();
}

std::string TConcurrentChange::Describe(size_t index, const TLKVariant& value) const {
  if (index >= Class->Values.size()) return {};
  const TLKValueInfo& info = Class->Values[index];
  if (!Object || !info.Describe) return LKValueText(value);
  const TLKValueInfo::TPairs pairs = info.Describe(*Object, value);
  std::string out;
  for (const auto& [caption, text] : pairs) {
    if (!out.empty()) out += "; ";
    out += pairs.size() > 1 ? LKValueCaption(caption) + ": " + text : text;
  }
  return out;
}

std::vector<TConcurrentChange> FindConcurrentChanges(TMorvekSession& session,
                                                     TConcurrentCheckStats* statsOut) {
  TConcurrentCheckStats stats;
  TMorvekTransaction& transaction = session.Transaction();
  std::vector<TNeed> needs;
  for (TTransactionNode* e : transaction) {
    TNeed n;
    if (auto* u = dynamic_cast<TTransactionUpdate*>(e)) {
      n.Object = u->Instance();
      n.Class = n.Object->ClassType();
      n.ID = n.Object->ID();
      if (n.ID <= 0 || n.Class->InheritsFrom(TTransmissionClass::StaticClass())) continue;
      n.Base = transaction.Base(n.Object);
      if (auto* b = dynamic_cast<TBroadcast*>(n.Object); b && b->Station())
        n.Parent = b->Station()->ID();
      if (auto* t = dynamic_cast<TTransmission*>(n.Object); t && t->Broadcast())
        n.Parent = t->Broadcast()->ID();
    } else {
      auto* d = static_cast<TTransactionDelete*>(e);
      n.Class = d->TargetClass();
      n.ID = d->TargetID();
      if (n.Class->InheritsFrom(TTransmissionClass::StaticClass())) continue;
      if (const auto* db = transaction.DeletedBase(n.Class, n.ID)) {
        n.Base = db->Values;
        n.Parent = db->ParentID;
      }
    }
    if (!n.Base) {
      ++stats.Unchecked;
      continue;
    }
    needs.push_back(n);
  }

  // One list of stations; the broadcasts of each station; the transmissions
  // of each broadcast.
  std::set<int32_t> stationIDs;
  std::map<int32_t, std::set<int32_t>> broadcastsOf, transmissionsOf;
  std::set<int32_t> loneBroadcasts;
  for (const TNeed& n : needs) {
    if (n.Class->InheritsFrom(TStation::StaticClass()))
      stationIDs.insert(n.ID);
    else if (n.Class->InheritsFrom(TBroadcast::StaticClass()) && n.Parent > 0)
      broadcastsOf[n.Parent].insert(n.ID);
    else if (n.Class->InheritsFrom(TBroadcast::StaticClass()))
      loneBroadcasts.insert(n.ID);
    else if (n.Parent > 0)
      transmissionsOf[n.Parent].insert(n.ID);
  }
  // What I delete may have dependents on the server that I never saw:
  // another editor made them since, and the server's deletion would take
  // them along.
  std::set<int32_t> deletedStations, deletedBroadcasts;
  for (const TNeed& n : needs)
    if (!n.Object && n.Class->InheritsFrom(TStation::StaticClass()))
      deletedStations.insert(n.ID);
    else if (!n.Object && n.Class->InheritsFrom(TBroadcast::StaticClass()))
      deletedBroadcasts.insert(n.ID);
  for (int32_t id : deletedStations)
    broadcastsOf[id];
  for (int32_t id : deletedBroadcasts)
    transmissionsOf[id];
  // What I upload under a server object needs it there: the parents of
  // new and changed objects are asked for too (the same requests tell).
  std::map<int32_t, TMorvekObject*> parentStations, parentBroadcasts;
  for (TTransactionNode* e : transaction) {
    auto* u = dynamic_cast<TTransactionUpdate*>(e);
    if (!u) continue;
    if (auto* b = dynamic_cast<TBroadcast*>(u->Instance()); b && b->Station() && b->Station()->ID() > 0)
      parentStations[b->Station()->ID()] = b->Station();
    if (auto* t = dynamic_cast<TTransmission*>(u->Instance()); t && t->Broadcast() && t->Broadcast()->ID() > 0)
      parentBroadcasts[t->Broadcast()->ID()] = t->Broadcast();
  }
  for (auto& [id, station] : parentStations)
    broadcastsOf[id];
  for (auto& [id, broadcast] : parentBroadcasts)
    transmissionsOf[id];

  TFetch fetch(session, stats);
  std::map<int32_t, TLKValues> stations, broadcasts, transmissions;
  // Dependents of a deleted owner, by owner's class and id.
  std::map<std::pair<const TLKClass*, int32_t>, std::map<int32_t, TLKValues>> othersOf;
  std::set<int32_t> goneStations, goneBroadcasts;
  if (!stationIDs.empty()) stations = fetch.Stations(stationIDs);
  auto stationDependents = [&](int32_t station, const std::set<int32_t>& ids) {
    if (!fetch.Dependents<TBroadcast>(LKFormat("station/%d?flags=broadcasts", station), "station",
                                      {"broadcasts"}, "broadcast", ids, broadcasts,
                                      deletedStations.count(station)
                                          ? &othersOf[{TStation::StaticClass(), station}]
                                          : nullptr))
      goneStations.insert(station);
  };
  for (auto& [station, ids] : broadcastsOf)
    stationDependents(station, ids);
  for (int32_t id : loneBroadcasts)
    fetch.Lone(id, broadcasts);
  for (auto& [broadcast, ids] : transmissionsOf)
    if (!fetch.Dependents<TTransmission>(
            LKFormat("broadcast/%d?flags=broadcast-transmissions", broadcast), "broadcast",
            {nullptr, "transmissions"}, "transmission", ids, transmissions,
            deletedBroadcasts.count(broadcast) ? &othersOf[{TBroadcast::StaticClass(), broadcast}]
                                               : nullptr))
      goneBroadcasts.insert(broadcast);
  // A broadcast that is gone may have gone with its station.
  for (int32_t id : goneBroadcasts) {
    auto it = parentBroadcasts.find(id);
    TStation* st = it == parentBroadcasts.end() ? nullptr : static_cast<TBroadcast*>(it->second)->Station();
    if (!st || st->ID() <= 0 || broadcastsOf.count(st->ID())) continue;
    broadcastsOf[st->ID()];
    parentStations[st->ID()] = st;
    stationDependents(st->ID(), {});
  }
  // Their new dependents of what I delete, by owner.
  auto theirNew = [&](const TLKClass* ownerClass, int32_t owner) {
    std::vector<TConcurrentChange::TTheirNew> out;
    const bool station = ownerClass->InheritsFrom(TStation::StaticClass());
    const TLKClass* cls = station ? TBroadcast::StaticClass() : TTransmission::StaticClass();
    auto it = othersOf.find({station ? TStation::StaticClass() : TBroadcast::StaticClass(), owner});
    if (it == othersOf.end()) return out;
    // Those I saw: deleted with it, or before it, or their deletion taken
    // back since (the server's deletion takes them along all the same).
    const std::vector<int32_t> saw = transaction.DeletedUnder(cls, owner, false);
    const std::set<int32_t> mine(saw.begin(), saw.end());
    for (auto& [id, values] : it->second)
      if (!mine.count(id)) out.push_back({cls, id, values});
    return out;
  };

  std::vector<TConcurrentChange> out;
  size_t compared = 0;
  for (const TNeed& n : needs) {
    const auto& theirsOf = n.Class->InheritsFrom(TStation::StaticClass())     ? stations
                           : n.Class->InheritsFrom(TBroadcast::StaticClass()) ? broadcasts
                                                                              : transmissions;
    TConcurrentChange c;
    c.Class = n.Class;
    c.ID = n.ID;
    c.Object = n.Object;
    c.Base = n.Base;
    // Most objects nobody else touched: their texts and copies are made
    // only for those that go out.
    auto it = theirsOf.find(n.ID);
    ++stats.Compared;
    if (++compared % session.Loader().YieldEvery() == 0) session.Loader().YieldNow(CheckCall);
    if (n.Object && it != theirsOf.end()) {
      TValueMerge merge = MergeValues(*n.Base, it->second, LKCaptureValues(*n.Object));
      if (!merge.TheyChanged) continue;
      c.Merge = std::move(merge);
    }
    c.Text = ObjectText(n.Class, n.ID);
    if (it == theirsOf.end()) {
      // Gone from the server: nothing to ask when I delete it too, but the
      // deletion goes (a server refuses to delete what it does not have).
      c.Kind = n.Object ? TConcurrentChange::DeletedByThem : TConcurrentChange::DeletedByBoth;
      out.push_back(std::move(c));
      continue;
    }
    c.Theirs = std::make_shared<const TLKValues>(it->second);
    if (!n.Object) {
      if (!n.Class->InheritsFrom(TTransmission::StaticClass())) c.TheirNew = theirNew(n.Class, n.ID);
      if (*c.Theirs == *n.Base && c.TheirNew.empty()) continue;
      c.Kind = TConcurrentChange::ChangedByThem;
      out.push_back(std::move(c));
      continue;
    }
    c.Kind = c.Merge.Conflicts.empty() ? TConcurrentChange::Merged : TConcurrentChange::Conflicting;
    out.push_back(std::move(c));
  }
  // A server object that what I upload hangs on, gone from the server: for
  // me to decide as if I had changed it (made again, with what hangs on it,
  // or let go with it).
  auto parentGone = [&](const std::map<int32_t, TMorvekObject*>& parents,
                        const std::set<int32_t>& gone) {
    for (auto& [id, parent] : parents) {
      if (!gone.count(id)) continue;
      const bool asked = std::any_of(out.begin(), out.end(), [&](const TConcurrentChange& c) {
        return c.Object == parent;
      });
      if (asked) continue;
      TConcurrentChange c;
      c.Kind = TConcurrentChange::DeletedByThem;
      c.Class = parent->ClassType();
      c.ID = id;
      c.Object = parent;
      c.Text = ObjectText(c.Class, id);
      c.Base = transaction.Base(parent);
      c.HoldsMine = true;
      out.push_back(std::move(c));
    }
  };
  parentGone(parentStations, goneStations);
  parentGone(parentBroadcasts, goneBroadcasts);
  // Owners before what hangs on them: a station made anew before its
  // broadcasts.
  std::stable_sort(out.begin(), out.end(), [](const TConcurrentChange& a, const TConcurrentChange& b) {
    return KindOrder(a.Class) < KindOrder(b.Class);
  });
  if (statsOut) *statsOut = stats;
  return out;
}

std::vector<TConcurrentChange> MetConflicts(TMorvekSession& session) {
  std::vector<TConcurrentChange> out;
  for (auto& [key, theirs] : session.Loader().TakeMetConflicts()) {
    TMorvekObject* o = session.Tracker().FindObject(key);
    const auto base = o ? session.Transaction().Base(o) : nullptr;
    if (!base) continue;
    TConcurrentChange c;
    c.Kind = TConcurrentChange::Conflicting;
    c.Class = o->ClassType();
    c.ID = o->ID();
    c.Object = o;
    c.Text = ObjectText(c.Class, c.ID);
    c.Base = base;
    c.Theirs = theirs;
    c.Merge = MergeValues(*base, *theirs, LKCaptureValues(*o));
    if (!c.Merge.Conflicts.empty()) out.push_back(std::move(c));
  }
  return out;
}

bool AsksTheUser(const TConcurrentChange& change) {
  return change.Kind == TConcurrentChange::Conflicting ||
         change.Kind == TConcurrentChange::DeletedByThem ||
         change.Kind == TConcurrentChange::ChangedByThem;
}

std::vector<TConcurrentChoice> KeepMine(const std::vector<TConcurrentChange>& changes) {
  std::vector<TConcurrentChoice> out;
  for (const TConcurrentChange& c : changes) {
    TConcurrentChoice choice;
    // One flag per conflict, in the order of Merge.Conflicts. Deletions have no conflicts, so for
    // them the list is empty and the two flags below decide.
    choice.TakeTheirs.assign(c.Merge.Conflicts.size(), false);
    choice.Recreate = true;
    choice.DeleteAnyway = true;
    out.push_back(std::move(choice));
  }
  return out;
}

std::vector<TConcurrentChoice> TakeTheirs(const std::vector<TConcurrentChange>& changes) {
  std::vector<TConcurrentChoice> out;
  for (const TConcurrentChange& c : changes) {
    TConcurrentChoice choice;
    choice.TakeTheirs.assign(c.Merge.Conflicts.size(), true);
    // False here means that the user's edits to an object deleted by others are dropped, and false
    // below that the user's own deletion is rolled back.
    choice.Recreate = false;
    choice.DeleteAnyway = false;
    out.push_back(std::move(choice));
  }
  return out;
}

namespace {

// For people: "station 12, which it belongs to, 2 broadcasts and 4
// transmissions".
std::string DescribeRolledBack(const TChangeTracker::TRolledBack& back) {
  std::vector<std::string> parts;
  std::map<TObjectKind, int> also;
  for (size_t i = 0; i < back.Parents.size(); ++i)
    if (i == 0)
      //: %1 is "station 5": the object a rolled-back deletion needs
      parts.push_back(LKArgs(LKTranslate("TConcurrentChanges", "%1, which it belongs to"),
                             {ObjectKeyText(back.Parents[i])}));
    else
      ++also[back.Parents[i].Kind];
  for (const TObjectKey& k : back.Dependents)
    ++also[k.Kind];
  for (auto& [kind, n] : also)
    parts.push_back(ObjectCountText(kind, n));
  if (parts.size() < 2) return parts.empty() ? std::string() : parts[0];
  std::string head = parts[0];
  for (size_t i = 1; i + 1 < parts.size(); ++i)
    head += ", " + parts[i];
  //: the last two of a list: "station 5, 2 broadcasts and 4 transmissions"
  return LKArgs(LKTranslate("TConcurrentChanges", "%1 and %2"), {head, parts.back()});
}

} // namespace

std::vector<std::string> ApplyConcurrentChanges(TMorvekSession& session,
                                                const std::vector<TConcurrentChange>& changes,
                                                const std::vector<TConcurrentChoice>& choices) {
  TMorvekTransaction& transaction = session.Transaction();
  TMorvekHistory::TScope step(session.History(),
                              LKTranslate("TConcurrentChanges", "merge of other editors' changes"));
  std::vector<std::string> said;
  TChangeTracker::TDeletionKeys deleteAnyway;
  for (size_t i = 0; i < changes.size(); ++i)
    if (changes[i].Kind == TConcurrentChange::ChangedByThem &&
        (i < choices.size() ? choices[i] : TConcurrentChoice{}).DeleteAnyway)
      deleteAnyway.insert({changes[i].Class, changes[i].ID});
  for (size_t i = 0; i < changes.size(); ++i) {
    const TConcurrentChange& c = changes[i];
    const TConcurrentChoice choice = i < choices.size() ? choices[i] : TConcurrentChoice{};
    // Still held? An owner dropped before took it along.
    TObjectKey key{TObjectKind::Station, c.ID};
    ObjectKindOf(c.Class, key.Kind);
    TMorvekObject* o = c.Object ? session.Tracker().FindObject(key) : nullptr;
    if (c.Object && o != c.Object) continue;
    switch (c.Kind) {
    case TConcurrentChange::Merged:
    case TConcurrentChange::Conflicting: {
      const auto& table = c.Class->Values;
      for (size_t index : c.Merge.TakeTheirs)
        table[index].Set(*o, (*c.Theirs)[index]);
      for (size_t k = 0; k < c.Merge.Conflicts.size(); ++k)
        if (k < choice.TakeTheirs.size() && choice.TakeTheirs[k]) {
          const size_t index = c.Merge.Conflicts[k].Index;
          table[index].Set(*o, (*c.Theirs)[index]);
        }
      transaction.SetBase(o, c.Theirs);
      // Nothing of mine left: nothing to upload for it.
      // (The flag first: clearing it announces a change, which would make
      // the entry anew.)
      if (LKCaptureValues(*o) == *c.Theirs) {
        o->SetChanged(false);
        if (TTransactionUpdate* entry = transaction.FindUpdateEntry(o)) transaction.RemoveEntry(entry);
      }
      break;
    }
    case TConcurrentChange::DeletedByThem:
      if (choice.Recreate)
        session.Tracker().MakeNew(o);
      else
        session.Tracker().Drop(o);
      break;
    case TConcurrentChange::ChangedByThem:
      if (choice.DeleteAnyway) {
        // Their values count as seen (not asked again) until the choice is
        // undone.
        const auto* old = transaction.DeletedBase(c.Class, c.ID);
        const TMorvekTransaction::TDeletedBase seen{c.Theirs, old ? old->ParentID : 0,
                                                    old && old->WithParent};
        session.History().DeletedBaseChanging(c.Class, c.ID);
        transaction.SetDeletedBase(c.Class, c.ID, seen);
        // What they made under it goes with it, now in plain sight.
        for (const TConcurrentChange::TTheirNew& n : c.TheirNew) {
          session.Tracker().MarkDeleted(n.Class, n.ID, true);
          transaction.AddDeleteEntry(n.Class, n.ID);
          session.History().DeletedBaseChanging(n.Class, n.ID);
          transaction.SetDeletedBase(
              n.Class, n.ID, {std::make_shared<const TLKValues>(n.Values), c.ID, true});
        }
      } else if (transaction.FindDeleteEntry(c.Class, c.ID)) {
        // Their newer work stays: the deletion is rolled back, with what it
        // needs and what went with it.
        const std::string also =
            DescribeRolledBack(session.Tracker().RollbackDeletion(c.Class, c.ID, deleteAnyway));
        if (also.empty())
          said.push_back(LKArgs(
              LKTranslate("TConcurrentChanges",
                          "%1: kept as another editor left it; your deletion is rolled back."),
              {c.Text}));
        else
          //: %2 lists what came back with it: "station 5, which it belongs to, and 2 broadcasts"
          said.push_back(LKArgs(LKTranslate("TConcurrentChanges",
                                            "%1: kept as another editor left it; your deletion is "
                                            "rolled back, and so is that of %2."),
                                {c.Text, also}));
      }
      break;
    case TConcurrentChange::DeletedByBoth:
      if (transaction.FindDeleteEntry(c.Class, c.ID)) {
        // What went with a parent they deleted too is said with the parent.
        const auto* base = transaction.DeletedBase(c.Class, c.ID);
        if (!base || !base->WithParent)
          said.push_back(LKArgs(
              LKTranslate("TConcurrentChanges",
                          "%1: deleted by another editor too; nothing is left to delete."),
              {c.Text}));
        // Alone: the deletion of its parent, which they left, stays mine.
        session.Tracker().DropDeletion(c.Class, c.ID);
      }
      break;
    }
  }
  return said;
}

std::vector<std::string> DescribeMerged(const std::vector<TConcurrentChange>& changes) {
  std::vector<std::string> out;
  for (const TConcurrentChange& c : changes) {
    std::set<std::string> captions;
    for (size_t index : c.Merge.TakeTheirs)
      if (captions.insert(c.Caption(index)).second)
        //: %1 the object, %2 a value's caption, %3 the value another editor gave it
        out.push_back(LKArgs(LKTranslate("TConcurrentChanges", "%1: %2 → %3 (another editor's change)"),
                             {c.Text, c.Caption(index), c.Describe(index, (*c.Theirs)[index])}));
  }
  return out;
}
