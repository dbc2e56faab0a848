#include "session/UnsentWork.h"

#include "session/JournalFormat.h"
#include "session/MorvekSession.h"
#include "session/ObjectNameText.h"
#include "transaction/MorvekMerge.h"

#include "framework/LKTranslate.h"

#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <tuple>

using JournalFormat::ClassOfType;
using JournalFormat::Elements;
using JournalFormat::JournalVersion;

namespace {

int Line(const TxmlNode* node) {
  return node ? static_cast<int>(xmlGetLineNo(node->Handle())) : 0;
}

[[noreturn]] void Refuse(const TxmlNode* node, const std::string& what) {
  //: %1 is a line number of the file, %2 what is wrong there
  throw EJournalError(
      LKArgs(LKTranslate("TUnsentWork", "line %1: %2"), {std::to_string(Line(node)), what}));
}

// What a number of the file is, each a whole sentence for the translators
// with %1 the text found: translated where refused.
constexpr const char* NotATime = LK_TRANSLATE_NOOP("TUnsentWork", "\"%1\" is not a valid time.");
constexpr const char* NotAFrequency =
    LK_TRANSLATE_NOOP("TUnsentWork", "\"%1\" is not a valid frequency.");
constexpr const char* NotAClassID =
    LK_TRANSLATE_NOOP("TUnsentWork", "\"%1\" is not a valid class id.");
constexpr const char* NotAnID = LK_TRANSLATE_NOOP("TUnsentWork", "\"%1\" is not a valid id.");
constexpr const char* NotAVersion =
    LK_TRANSLATE_NOOP("TUnsentWork", "\"%1\" is not a valid journal version.");

// refusal: one of the sentences above.
int64_t Int64Of(const TxmlNode* node, const std::string& text, const char* refusal) {
  int64_t v = 0;
  if (!LKTryParseInt64(text, v)) Refuse(node, LKArgs(LKTranslate("TUnsentWork", refusal), {text}));
  return v;
}

int32_t Int32Of(const TxmlNode* node, const std::string& text, const char* refusal) {
  int64_t v = Int64Of(node, text, refusal);
  if (v < INT32_MIN || v > INT32_MAX)
    Refuse(node, LKArgs(LKTranslate("TUnsentWork", refusal), {text}));
  return static_cast<int32_t>(v);
}

// Checks the numbers of an upload form so that applying it cannot fail
// halfway: what is refused is refused before anything changes.
void CheckForm(const std::string& type, TxmlNode* form) {
  if (type == "broadcast") {
    // untranslated: an element name
    if (TxmlNode* s = form->FindChild("Start")) Int64Of(s, s->GetAttribute("unix"), NotATime);
    // untranslated: an element name
    if (TxmlNode* e = form->FindChild("End")) Int64Of(e, e->GetAttribute("unix"), NotATime);
    for (TxmlNode* f : form->FindChildren("frequency"))
      Int32Of(f, f->GetContent(), NotAFrequency);
  } else if (type == "transmission") {
    // untranslated: an element name
    if (TxmlNode* t = form->FindChild("Timestamp")) Int64Of(t, t->GetAttribute("unix"), NotATime);
    if (TxmlNode* c = form->FindChild("ClassID")) Int32Of(c, c->GetContent(), NotAClassID);
  }
}

int32_t ChildID(TxmlNode* form, const char* name) {
  TxmlNode* c = form->FindChild(name);
  return c ? Int32Of(c, c->GetContent(), NotAnID) : 0;
}

std::string Describe(const std::string& type, int32_t id) {
  return ObjectNameText(type, id);
}

// "a station without an ID.", each kind a whole sentence.
std::string WithoutID(const std::string& type) {
  if (type == "station") return LKTranslate("TUnsentWork", "a station without an ID.");
  if (type == "broadcast") return LKTranslate("TUnsentWork", "a broadcast without an ID.");
  return LKTranslate("TUnsentWork", "a transmission without an ID.");
}

std::string UnknownKind(const std::string& type) {
  //: %1 is a kind of object as the file names it
  return LKArgs(LKTranslate("TUnsentWork", "unknown kind of object \"%1\"."), {type});
}

std::string NeverKnown() {
  return LKTranslate("TUnsentWork", "a deletion of an object the server never knew.");
}

std::string ListedTwice(const TUnsentWork::TRecord& r) {
  //: %1 names an object: "station 12"
  return LKArgs(LKTranslate("TUnsentWork", "%1 is listed twice."), {Describe(r.Type, r.ID)});
}

// Each object once in a transaction, and never both changed and deleted: a
// session holds no such transaction, and restoring one would list the
// object twice or keep it beside its own deletion.
class TEntryCheck {
public:
  void Add(const TxmlNode* el, const TUnsentWork::TEntry& e) {
    const std::string what = Describe(e.Type, e.ID);
    if (!FSeen.insert({e.Delete, e.Type, e.ID}).second)
      //: %1 names an object: "station 12"
      Refuse(
          el,
          e.Delete
              ? LKArgs(LKTranslate("TUnsentWork", "the deletion of %1 is listed twice."), {what})
              //: %1 names an object: "station 12"
              : LKArgs(LKTranslate("TUnsentWork", "the changes of %1 are listed twice."), {what}));
    if (FSeen.count({!e.Delete, e.Type, e.ID}))
      //: %1 names an object: "station 12"
      Refuse(el, LKArgs(LKTranslate("TUnsentWork", "%1 is both changed and deleted."), {what}));
  }

private:
  std::set<std::tuple<bool, std::string, int32_t>> FSeen;
};

void ReadDeletionBase(TxmlNode* el, TUnsentWork::TEntry& e) {
  e.Base = el->FindChild("base");
  if (e.Base && e.Base->FindAttribute("parent"))
    e.Parent = Int32Of(e.Base, e.Base->GetAttribute("parent"), NotAnID);
  e.WithParent = e.Base && e.Base->GetAttribute("with-parent") == "true";
}

} // namespace

void TUnsentWork::CountWithoutBase() {
  FSummary.Changes = FEntries.size();
  FSummary.WithoutBase = 0;
  for (const TEntry& e : FEntries) {
    if (e.Delete) {
      FSummary.WithoutBase += e.Base ? 0 : 1;
      continue;
    }
    for (const TRecord& r : FRecords)
      if (r.Type == e.Type && r.ID == e.ID && r.ID > 0 && !r.Base) ++FSummary.WithoutBase;
  }
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// unreadable: a sentence with %1 for the parser's words.
std::shared_ptr<TxmlDocument> ParseDocument(const std::string& text, const char* unreadable) {
  auto doc = std::make_shared<TxmlDocument>();
  try {
    doc->LoadFromString(text);
  } catch (const std::exception& e) {
    throw EJournalError(LKArgs(LKTranslate("TUnsentWork", unreadable), {e.what()}));
  }
  return doc;
}

} // namespace

TUnsentWork TUnsentWork::FromJournal(const std::string& text) {
  TUnsentWork work;
  //: %1 is the XML parser's own (English) words
  work.FDocument =
      ParseDocument(text, LK_TRANSLATE_NOOP("TUnsentWork", "This is not a readable journal: %1"));
  TxmlNode* root = work.FDocument->Root();
  if (root->GetName() != "morvek-journal")
    Refuse(root, LKTranslate("TUnsentWork", "this is not a journal of unsent work."));
  const int version = Int32Of(root, root->GetAttribute("version"), NotAVersion);
  if (version > JournalVersion)
    //: %1 is the number of the journal's format
    Refuse(root, LKArgs(LKTranslate("TUnsentWork", "the journal was written by a newer version of "
                                                   "the program (format %1)."),
                        {std::to_string(version)}));
  if (version < 1)
    //: %1 is the number of the journal's format
    Refuse(root, LKArgs(LKTranslate("TUnsentWork", "unknown journal format %1."),
                        {std::to_string(version)}));
  work.FSummary.Server = root->GetChildContent("server");
  work.FSummary.User = root->GetChildContent("user");
  if (TxmlNode* saved = root->FindChild("saved"))
    work.FSummary.Saved = Int64Of(saved, saved->GetAttribute("unix"), NotATime);

  std::set<std::pair<std::string, int32_t>> known;
  for (TxmlNode* el : Elements(root->FindChild("objects"))) {
    TRecord r;
    r.Type = el->GetName();
    if (r.Type == "transmission-class")
      Refuse(el, LKTranslate("TUnsentWork",
                             "changes of a transmission class, which this program never makes."));
    if (r.Type != "station" && r.Type != "broadcast" && r.Type != "transmission")
      Refuse(el, UnknownKind(r.Type));
    r.ID = Int32Of(el, el->GetAttribute("id"), NotAnID);
    if (r.ID == 0) Refuse(el, LKTranslate("TUnsentWork", "an object without an id."));
    if (el->FindAttribute("station"))
      r.StationID = Int32Of(el, el->GetAttribute("station"), NotAnID);
    if (el->FindAttribute("broadcast"))
      r.BroadcastID = Int32Of(el, el->GetAttribute("broadcast"), NotAnID);
    CheckForm(r.Type, el);
    r.Form = el;
    r.Base = el->FindChild("base");
    if (!known.insert({r.Type, r.ID}).second) Refuse(el, ListedTwice(r));
    work.FRecords.push_back(r);
  }
  TEntryCheck entries;
  for (TxmlNode* el : Elements(root->FindChild("transaction"))) {
    TEntry e;
    e.Delete = el->GetName() == "delete";
    if (!e.Delete && el->GetName() != "update")
      //: %1 is an element's name in the file
      Refuse(el,
             LKArgs(LKTranslate("TUnsentWork", "unknown kind of entry \"%1\"."), {el->GetName()}));
    e.Type = el->GetAttribute("type");
    if (!ClassOfType(e.Type)) Refuse(el, UnknownKind(e.Type));
    e.ID = Int32Of(el, el->GetAttribute("id"), NotAnID);
    if (e.Delete && e.ID <= 0) Refuse(el, NeverKnown());
    if (!e.Delete && !known.count({e.Type, e.ID}))
      //: %1 names an object: "station 12"
      Refuse(el, LKArgs(LKTranslate("TUnsentWork", "the changes of %1 are missing."),
                        {Describe(e.Type, e.ID)}));
    ReadDeletionBase(el, e);
    entries.Add(el, e);
    work.FEntries.push_back(e);
  }
  std::set<std::pair<std::string, int32_t>> marked;
  for (TxmlNode* el : Elements(root->FindChild("marks"))) {
    const std::string type = el->GetAttribute("type");
    if (!ClassOfType(type)) Refuse(el, UnknownKind(type));
    const int32_t id = Int32Of(el, el->GetAttribute("id"), NotAnID);
    if (id <= 0) Refuse(el, LKTranslate("TUnsentWork", "a deleted mark without a server id."));
    if (marked.insert({type, id}).second) work.FMarks.emplace_back(type, id);
  }
  // A deletion keeps its object away even where its mark is missing, as in
  // a transaction document: restored, the object must not come back beside
  // its pending deletion.
  for (const TEntry& e : work.FEntries)
    if (e.Delete && marked.insert({e.Type, e.ID}).second) work.FMarks.emplace_back(e.Type, e.ID);
  work.CountWithoutBase();
  return work;
}

TUnsentWork TUnsentWork::FromTransactionDocument(const std::string& text) {
  TUnsentWork work;
  //: %1 is the XML parser's own (English) words
  work.FDocument = ParseDocument(
      text, LK_TRANSLATE_NOOP("TUnsentWork", "This is not a readable transaction document: %1"));
  TxmlNode* root = work.FDocument->Root();
  if (root->GetName() != "morvek-transaction")
    Refuse(root, LKTranslate("TUnsentWork", "this is not a transaction document (its root is not "
                                            "\"morvek-transaction\")."));
  std::set<std::pair<std::string, int32_t>> known;
  TEntryCheck entries;
  for (TxmlNode* el : Elements(root)) {
    const std::string name = el->GetName();
    TEntry e;
    if (name == "delete") {
      e.Delete = true;
      e.Type = el->GetAttribute("type");
      if (!ClassOfType(e.Type)) Refuse(el, UnknownKind(e.Type));
      e.ID = Int32Of(el, el->GetAttribute("id"), NotAnID);
      if (e.ID <= 0) Refuse(el, NeverKnown());
      ReadDeletionBase(el, e);
    } else if (name == "station" || name == "broadcast" || name == "transmission") {
      TRecord r;
      r.Type = name;
      TxmlNode* id = el->FindChild("ID");
      if (!id) Refuse(el, WithoutID(name));
      r.ID = Int32Of(id, id->GetContent(), NotAnID);
      if (r.ID == 0) Refuse(el, WithoutID(name));
      if (name == "broadcast") r.StationID = ChildID(el, "StationID");
      if (name == "transmission") r.BroadcastID = ChildID(el, "BroadcastID");
      CheckForm(name, el);
      r.Form = el;
      r.Base = el->FindChild("base");
      if (!known.insert({r.Type, r.ID}).second) Refuse(el, ListedTwice(r));
      work.FRecords.push_back(r);
      e.Type = name;
      e.ID = r.ID;
    } else {
      //: %1 is an element's name in the file
      Refuse(el, LKArgs(LKTranslate("TUnsentWork", "unknown element \"%1\"."), {name}));
    }
    entries.Add(el, e);
    if (e.Delete) work.FMarks.emplace_back(e.Type, e.ID);
    work.FEntries.push_back(e);
  }
  // A transmission's station is that of its broadcast, when the document
  // has the broadcast.
  for (TRecord& r : work.FRecords)
    if (r.Type == "transmission")
      for (const TRecord& b : work.FRecords)
        if (b.Type == "broadcast" && b.ID == r.BroadcastID) r.StationID = b.StationID;
  work.CountWithoutBase();
  return work;
}

// ---------------------------------------------------------------------------
// Applying

namespace {

// The values of an object's form: its upload form, then the values the
// upload leaves out (kept by the journal), where the form has them.
std::vector<std::string> ApplyForm(TMorvekObject* obj, TxmlNode* form) {
  std::vector<std::string> lost = obj->ImportUploadForm(form);
  for (const TLKValueInfo& v : obj->ClassType()->Values)
    if (!v.Uploaded && v.Set)
      if (TxmlNode* el = form->FindChild(v.Name))
        v.Set(*obj, LKValueFromText(v.Get(*obj), el->GetContent()));
  return lost;
}

} // namespace

void TUnsentWork::RequirePlaceable(TMorvekSession& session) const {
  // What comes to be held: new objects, and stations held as before they
  // went (they need no parent).
  std::set<std::pair<std::string, int32_t>> made;
  for (const TRecord& r : FRecords)
    if (r.ID < 0 || (r.Type == "station" && r.Base)) made.insert({r.Type, r.ID});
  auto there = [&](const std::string& type, int32_t id) -> bool {
    if (made.count({type, id})) return true;
    if (id < 0) return false;
    if (type == "station") return session.GetStation(id) != nullptr;
    if (type == "broadcast") return session.Broadcasts().Find(id) != nullptr;
    return session.Transmissions().Find(id) != nullptr;
  };
  for (const TRecord& r : FRecords) {
    // Its parent, which a new object or one held as before it went needs.
    const bool parent = r.Type == "station" ||
                        (r.Type == "broadcast" ? there("station", r.StationID)
                                               : there("broadcast", r.BroadcastID));
    const bool placed = r.ID < 0 ? parent && (r.Type != "transmission" ||
                                              session.TransmissionClasses().Count() > 0)
                                 : there(r.Type, r.ID) || (r.Base && parent);
    if (!placed)
      //: %1 names an object: "station 12"
      throw EJournalError(
          LKArgs(LKTranslate("TUnsentWork", "%1 cannot be placed: the server no "
                                            "longer has it, or what it belongs to."),
                 {Describe(r.Type, r.ID)}));
  }
}

std::vector<std::string> TUnsentWork::ApplyTo(TMorvekSession& session, TApplying how) const {
  std::vector<std::string> lost;

  // --- Fetching: everything that may fail on the network comes first. The
  // marks go in before, so that deleted objects do not come back, and out
  // again should a request fail.
  std::vector<std::tuple<const TLKClass*, int32_t, bool>> previousMarks;
  for (auto& [type, id] : FMarks) {
    const TLKClass* cls = ClassOfType(type);
    previousMarks.emplace_back(cls, id, session.Tracker().DeletedMarksOf(cls).Get(id));
    session.Tracker().MarkDeleted(cls, id, true);
  }
  try {
    session.Loader().RefreshBaseData(false);
    std::set<int32_t> stationsLoaded, broadcastsLoaded;
    auto loadStation = [&](int32_t id) {
      if (id <= 0 || !stationsLoaded.insert(id).second) return;
      if (TStation* s = session.GetStation(id)) s->LoadBroadcasts();
    };
    auto loadBroadcast = [&](int32_t id, int32_t stationID) {
      if (id <= 0 || broadcastsLoaded.count(id)) return;
      if (!session.Broadcasts().Find(id)) loadStation(stationID);
      // A saved transaction does not name a transmission's station: its
      // broadcast is then fetched on its own.
      if (TBroadcast* b = session.Loader().LoadBroadcast(id)) {
        broadcastsLoaded.insert(id);
        b->LoadTransmissions();
      }
    };
    for (const TRecord& r : FRecords) {
      if (r.Type == "broadcast" && r.ID > 0) loadStation(r.StationID);
      if (r.Type == "transmission") loadBroadcast(r.BroadcastID, r.StationID);
    }
    // A held object that is deleted goes with what hangs on it, as the
    // user's delete does: that is fetched now, before anything changes.
    for (const TEntry& e : FEntries) {
      if (!e.Delete) continue;
      if (e.Type == "station") {
        if (TStation* s = session.GetStation(e.ID)) {
          s->LoadBroadcasts();
          for (int i = 0; i < s->BroadcastCount(); ++i)
            s->GetBroadcast(i)->LoadTransmissions();
        }
      } else if (e.Type == "broadcast") {
        if (TBroadcast* b = session.Broadcasts().Find(e.ID)) b->LoadTransmissions();
      }
    }
    if (how.AllOrNothing) RequirePlaceable(session);
  } catch (...) {
    // Backwards: where an id came twice, its first state is the one to keep.
    for (auto it = previousMarks.rbegin(); it != previousMarks.rend(); ++it)
      session.Tracker().MarkDeleted(std::get<0>(*it), std::get<1>(*it), std::get<2>(*it));
    throw;
  }

  // --- Applying: no request from here on.
  TChangeTracker::TTrackingPause pause(session.Tracker());
  std::map<std::pair<std::string, int32_t>, TMorvekObject*> made;
  auto find = [&](const std::string& type, int32_t id) -> TMorvekObject* {
    if (id < 0) {
      auto it = made.find({type, id});
      return it == made.end() ? nullptr : it->second;
    }
    if (type == "station") return session.GetStation(id);
    if (type == "broadcast") return session.Broadcasts().Find(id);
    if (type == "transmission") return session.Transmissions().Find(id);
    if (type == "transmission-class") return session.GetTransmissionClass(id);
    return nullptr;
  };

  // Locally created objects anew, parents first.
  for (const char* type : {"station", "broadcast", "transmission"})
    for (const TRecord& r : FRecords) {
      if (r.Type != type || r.ID >= 0) continue;
      TMorvekObject* obj = nullptr;
      if (r.Type == "station") {
        obj = session.NewStation();
      } else if (r.Type == "broadcast") {
        if (auto* s = dynamic_cast<TStation*>(find("station", r.StationID)))
          obj = s->NewBroadcast();
        else
          //: %1 is a station's id
          lost.push_back(LKArgs(LKTranslate("TUnsentWork", "a new broadcast: its station %1 is not "
                                                           "there"),
                                {std::to_string(r.StationID)}));
      } else {
        auto* b = dynamic_cast<TBroadcast*>(find("broadcast", r.BroadcastID));
        if (!b) {
          //: %1 is a broadcast's id
          lost.push_back(LKArgs(LKTranslate("TUnsentWork", "a new transmission: its broadcast %1 "
                                                           "is not there"),
                                {std::to_string(r.BroadcastID)}));
        } else {
          try {
            obj = b->NewTransmission();
          } catch (const std::exception&) {
            lost.push_back(
                LKTranslate("TUnsentWork", "a new transmission: no transmission class is loaded"));
          }
        }
      }
      if (obj) made[{r.Type, r.ID}] = obj;
    }

  // A changed server object that the server no longer has (another editor
  // deleted it) is held all the same, as it was before it went: the work on
  // it stays, and the upload asks whether to make it again or let it go. Its
  // parent must be held; without the values it was made against the upload
  // could not tell, and it is left out.
  auto phantom = [&](const TRecord& r) -> TMorvekObject* {
    const TLKClass* cls = ClassOfType(r.Type);
    TObjectKey key{TObjectKind::Station, r.ID};
    if (!r.Base || !cls || !ObjectKindOf(cls, key.Kind)) return nullptr;
    int32_t parent = 0;
    if (key.Kind != TObjectKind::Station) {
      TMorvekObject* p = key.Kind == TObjectKind::Broadcast ? find("station", r.StationID)
                                                            : find("broadcast", r.BroadcastID);
      if (!p) return nullptr;
      parent = p->ID();
    }
    TMorvekObject* obj = session.Tracker().RecreateObject(key, parent);
    if (obj) session.Tracker().AnnounceRecreated(obj, -1);
    return obj;
  };
  // The stored values, as edits; parents first, so that one held as before
  // it went is there for what hangs on it.
  std::vector<const TRecord*> ordered;
  for (const char* type : {"station", "broadcast", "transmission"})
    for (const TRecord& r : FRecords)
      if (r.Type == type) ordered.push_back(&r);
  for (const TRecord* record : ordered) {
    const TRecord& r = *record;
    TMorvekObject* obj = find(r.Type, r.ID);
    if (!obj && r.ID > 0) obj = phantom(r);
    if (!obj) {
      if (r.ID > 0)
        //: %1 names an object: "station 12"
        lost.push_back(LKArgs(LKTranslate("TUnsentWork", "%1: the server no longer has it"),
                              {Describe(r.Type, r.ID)}));
      continue;
    }
    auto more = ApplyForm(obj, r.Form);
    lost.insert(lost.end(), more.begin(), more.end());
  }

  // Deletions of held objects, with their dependents; server objects among
  // these stay away while the deletion is pending.
  for (const TEntry& e : FEntries) {
    if (!e.Delete) continue;
    TMorvekObject* obj = find(e.Type, e.ID);
    if (!obj) continue;
    std::vector<TMorvekObject*> going{obj};
    if (auto* st = dynamic_cast<TStation*>(obj))
      for (int i = 0; i < st->BroadcastCount(); ++i) going.push_back(st->GetBroadcast(i));
    for (size_t i = 0; i < going.size(); ++i)
      if (auto* b = dynamic_cast<TBroadcast*>(going[i]))
        for (int j = 0; j < b->TransmissionCount(); ++j) going.push_back(b->GetTransmission(j));
    for (TMorvekObject* o : going) {
      if (o->ID() > 0)
        session.Tracker().MarkDeleted(o->ClassType(), o->ID(), true);
      else
        made.erase({o->ClassType()->XMLNodeName, o->ID()});
    }
    obj->DeleteLoaded();
  }

  // The entries, in their order.
  for (const TEntry& e : FEntries) {
    if (e.Delete) {
      session.Transaction().AddDeleteEntry(ClassOfType(e.Type), e.ID);
      continue;
    }
    if (TMorvekObject* obj = find(e.Type, e.ID)) {
      session.Transaction().AddUpdateEntry(obj);
    }
  }
  // Exactly the objects with an entry count as changed (making new objects
  // marked their parents as well; an unchanged value changed nothing).
  auto settle = [&](const auto& container) {
    for (TMorvekObject* o : container.Items())
      o->SetChanged(session.Transaction().FindUpdateEntry(o) != nullptr);
  };
  settle(session.Stations());
  settle(session.Broadcasts());
  settle(session.Transmissions());
  settle(session.TransmissionClasses());
  // The server's values each change was made against, where the work kept
  // them: a later upload merges with what other editors did since.
  TMorvekTransaction& transaction = session.Transaction();
  // With takeTheirs, what only another editor changed since is taken at
  // once, as a refresh takes it: the work never shows their older values.
  for (const TRecord& r : FRecords) {
    TMorvekObject* obj = r.ID > 0 && r.Base ? find(r.Type, r.ID) : nullptr;
    if (!obj) continue;
    const auto now = transaction.Base(obj);
    TLKValues base = ReadValues(obj->ClassType(), now ? *now : LKCaptureValues(*obj), r.Base);
    if (how.TakeTheirs && now && *now != base) {
      const TValueMerge merge = MergeValues(base, *now, LKCaptureValues(*obj));
      const auto& table = obj->ClassType()->Values;
      for (size_t index : merge.TakeTheirs)
        table[index].Set(*obj, (*now)[index]);
      base = MergedBase(base, *now, merge.Conflicts);
    }
    transaction.SetBase(obj, std::make_shared<const TLKValues>(std::move(base)));
  }
  for (const TEntry& e : FEntries) {
    if (!e.Delete || !e.Base) continue;
    const TLKClass* cls = ClassOfType(e.Type);
    if (!cls->Factory) continue;
    TLKOwned<TLKBaseObject> shape(cls->Factory()); // the kinds of the class's values
    transaction.SetDeletedBase(
        cls, e.ID,
        {std::make_shared<const TLKValues>(ReadValues(cls, LKCaptureValues(*shape), e.Base)),
         e.Parent, e.WithParent});
  }
  // What was restored is the start of the history: nothing before it can be
  // undone.
  session.History().Clear();
  return lost;
}

