#include "session/MorvekJournal.h"

#include "session/UploadReply.h"
#include "transaction/MorvekMerge.h"

#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

namespace {

// The highest format FromJournal accepts. With 1 here, a journal of version 2 is refused as newer
// and one of version 0 as unknown, so a layout that present readers would misread needs a higher
// number.
constexpr int JournalVersion = 1;

// Null for an unknown name is how the readers test a type, so ApplyTo can use the result without a
// test of its own. The transmission class is known here because deletions and marks may name it,
// although FromJournal refuses it as a changed object.
const TLKClass* ClassOfType(const std::string& type) {
  if (type == "station") return TStation::StaticClass();
  if (type == "broadcast") return TBroadcast::StaticClass();
  if (type == "transmission") return TTransmission::StaticClass();
  if (type == "transmission-class") return TTransmissionClass::StaticClass();
  return nullptr;
}

int Line(const TxmlNode* node) {
  return node ? static_cast<int>(xmlGetLineNo(node->Handle())) : 0;
}

// Ends the reading at the first faulty element. Since it does not return, callers go on to use the
// value they tested without an else branch.
[[noreturn]] void Refuse(const TxmlNode* node, const std::string& what) {
  throw EJournalError(LKFormat("line %d: %s", Line(node), what));
}

// The last argument is the noun of the message: the text "abc" read as a "time" is refused as not
// a valid time.
int64_t Int64Of(const TxmlNode* node, const std::string& text, const std::string& what) {
  int64_t v = 0;
  if (!LKTryParseInt64(text, v)) Refuse(node, LKFormat("\"%s\" is not a valid %s.", text, what));
  return v;
}

int32_t Int32Of(const TxmlNode* node, const std::string& text, const std::string& what) {
  int64_t v = Int64Of(node, text, what);
  // Tested in 64 bits before narrowing: 4294967297 would otherwise become 1 and name a different
  // object.
  if (v < INT32_MIN || v > INT32_MAX)
    Refuse(node, LKFormat("\"%s\" is not a valid %s.", text, what));
  return static_cast<int32_t>(v);
}

// Leaves out text nodes such as indentation. A null node gives an empty list, so a section missing
// from the document reads as one without elements. The tree keeps ownership of the nodes.
std::vector<TxmlNode*> Elements(const TxmlNode* node) {
  std::vector<TxmlNode*> out;
  if (!node) return out;
  for (auto& c : node->Children())
    if (c->NodeType() == ntElement) out.push_back(c.get());
  return out;
}

// Checks the numbers of an upload form so that applying it cannot fail
// halfway: what is refused is refused before anything changes.
void CheckForm(const std::string& type, TxmlNode* form) {
  // A child that is absent passes, since a form need not hold each value; just a number that is
  // there and can't be read is refused.
  if (type == "broadcast") {
    if (TxmlNode* s = form->FindChild("Start")) Int64Of(s, s->GetAttribute("unix"), "time");
    if (TxmlNode* e = form->FindChild("End")) Int64Of(e, e->GetAttribute("unix"), "time");
    for (TxmlNode* f : form->FindChildren("frequency"))
      Int32Of(f, f->GetContent(), "frequency");
  } else if (type == "transmission") {
    if (TxmlNode* t = form->FindChild("Timestamp")) Int64Of(t, t->GetAttribute("unix"), "time");
    if (TxmlNode* c = form->FindChild("ClassID")) Int32Of(c, c->GetContent(), "class id");
  }
}

// 0 stands for no reference, which the loaders in ApplyTo skip. A child that is there but holds no
// valid number is refused instead.
int32_t ChildID(TxmlNode* form, const char* name) {
  TxmlNode* c = form->FindChild(name);
  return c ? Int32Of(c, c->GetContent(), "id") : 0;
}

std::string Describe(const std::string& type, int32_t id) {
  return LKFormat("%s %d", type, id);
}

// Each object once in a transaction, and never both changed and deleted: a
// session holds no such transaction, and restoring one would list the
// object twice or keep it beside its own deletion.
class TEntryCheck {
public:
  void Add(const TxmlNode* el, const TUnsentWork::TEntry& e) {
    const std::string what = Describe(e.Type, e.ID);
    if (!FSeen.insert({e.Delete, e.Type, e.ID}).second)
      Refuse(el, e.Delete ? LKFormat("the deletion of %s is listed twice.", what)
                          : LKFormat("the changes of %s are listed twice.", what));
    // The same key with the flag turned over finds the opposite entry, whichever came first: after
    // a change of station 12, its deletion is inserted as a new key but then meets the change.
    if (FSeen.count({!e.Delete, e.Type, e.ID}))
      Refuse(el, LKFormat("%s is both changed and deleted.", what));
  }

private:
  std::set<std::tuple<bool, std::string, int32_t>> FSeen;
};

void ReadDeletionBase(TxmlNode* el, TUnsentWork::TEntry& e) {
  e.Base = el->FindChild("base");
  if (e.Base && e.Base->FindAttribute("parent"))
    e.Parent = Int32Of(e.Base, e.Base->GetAttribute("parent"), "id");
  e.WithParent = e.Base && e.Base->GetAttribute("with-parent") == "true";
}

} // namespace

// Counts the entries that can't be compared with the server's earlier values. The readers call it
// last, once records and entries are complete. Changes of station 12 without a base and of the new
// station -3, plus a deletion of broadcast 40 with a base, give Changes 3 and WithoutBase 1: a new
// object has no server values to miss.
void TUnsentWork::CountWithoutBase() {
  FSummary.Changes = FEntries.size();
  FSummary.WithoutBase = 0;
  for (const TEntry& e : FEntries) {
    if (e.Delete) {
      FSummary.WithoutBase += e.Base ? 0 : 1;
      continue;
    }
    // The readers refuse a second record of the same type and id, so an entry adds at most one
    // here.
    for (const TRecord& r : FRecords)
      if (r.Type == e.Type && r.ID == e.ID && r.ID > 0 && !r.Base) ++FSummary.WithoutBase;
  }
}

// ---------------------------------------------------------------------------
// Writing

std::string JournalFileName(const std::string& server, const std::string& user) {
  // FNV-1a of both: stable across runs and builds, safe as a file name.
  uint64_t h = 1469598103934665603ull;
  // The line break keeps the two parts apart: "ab" with "c" would otherwise hash the same text as
  // "a" with "bc".
  for (char c : server + '\n' + user) {
    // Where char is signed, a byte above 127 would be widened with its sign and flip the upper
    // bits of h, so the file name would differ between platforms.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  // The name takes 8 characters, 16 hex digits, 4 for the extension and the closing zero, 29 in
  // all.
  char name[40];
  std::snprintf(name, sizeof name, "journal-%016llx.xml", static_cast<unsigned long long>(h));
  return name;
}

namespace {

// WriteEntries puts server and user straight into its text without an XML writer, so their special
// characters are replaced here. Going byte by byte is right for UTF-8, whose longer sequences
// contain no ASCII bytes.
std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

// An element as text without the XML declaration, indented by the writer.
std::string ElementText(const TxmlDocument& doc) {
  std::string text = doc.SaveToString();
  // Cuts the first line, which holds the declaration. Without a line break find gives npos, npos +
  // 1 wraps to 0, and nothing is erased.
  text.erase(0, text.find('\n') + 1);
  return text;
}

// The server's values of a deleted object, as a deletion's "base" child:
// its parent, and whether it went only with it.
void WriteDeletedBase(const TLKClass* cls, const TMorvekTransaction::TDeletedBase& base,
                      TxmlNode* deletion) {
  TxmlNode* b = deletion->AddChild("base");
  b->SetAttribute("parent", std::to_string(base.ParentID));
  if (base.WithParent) b->SetAttribute("with-parent", "true");
  WriteValues(cls, *base.Values, b);
}

// A deletion's line, with the server's values of the object when it was
// deleted.
std::string DeleteLine(const TMorvekTransaction& t, const TTransactionDelete* del) {
  const auto* base = t.DeletedBase(del->TargetClass(), del->TargetID());
  if (!base)
    return LKFormat("    <delete type=\"%s\" id=\"%d\"/>\n", del->TargetClass()->XMLNodeName,
                    del->TargetID());
  TxmlDocument doc;
  TxmlNode* el = doc.Root();
  el->SetName("delete");
  el->SetAttribute("type", del->TargetClass()->XMLNodeName);
  el->SetAttribute("id", std::to_string(del->TargetID()));
  WriteDeletedBase(del->TargetClass(), *base, el);
  return ElementText(doc);
}

} // namespace

std::string WriteTransactionFile(const TMorvekTransaction& transaction) {
  TxmlDocument doc;
  doc.Root()->SetName("morvek-transaction");
  for (TTransactionNode* entry : transaction) {
    entry->WriteEntry(doc.Root());
    TxmlNode* el = doc.Root()->Children().back().get();
    if (auto* u = dynamic_cast<TTransactionUpdate*>(entry)) {
      if (auto base = u->Instance()->ID() > 0 ? transaction.Base(u->Instance()) : nullptr)
        WriteValues(u->Instance()->ClassType(), *base, el->AddChild("base"));
    } else if (auto* d = dynamic_cast<TTransactionDelete*>(entry)) {
      if (const auto* base = transaction.DeletedBase(d->TargetClass(), d->TargetID()))
        WriteDeletedBase(d->TargetClass(), *base, el);
    }
  }
  return doc.SaveToString();
}

namespace {

// The ids an object's text holds: its own, its broadcast's, its station's
// (0 where none). A parent made new takes another id without the child
// changing: the child's text is stale then all the same.
std::array<int32_t, 3> IdsOf(const TMorvekObject* o) {
  std::array<int32_t, 3> ids{o->ID(), 0, 0};
  const TStation* station = nullptr;
  if (auto* b = dynamic_cast<const TBroadcast*>(o)) station = b->Station();
  if (auto* t = dynamic_cast<const TTransmission*>(o); t && t->Broadcast()) {
    ids[1] = t->Broadcast()->ID();
    station = t->Broadcast()->Station();
  }
  if (station) ids[2] = station->ID();
  return ids;
}

} // namespace

TJournalWriter::TCached& TJournalWriter::Fragment(TMorvekObject* o,
                                                  const std::shared_ptr<const TLKValues>& base) {
  const std::array<int32_t, 3> ids = IdsOf(o);
  auto it = FCache.find(o);
  if (it != FCache.end() && it->second->Base == base.get() && it->second->Ids == ids)
    return *it->second;
  if (it != FCache.end()) FCache.erase(it); // its base or a parent's id moved on
  TxmlDocument doc;
  TxmlNode* el = doc.Root();
  el->SetName(o->ClassType()->XMLNodeName);
  el->SetAttribute("id", std::to_string(o->ID()));
  if (auto* b = dynamic_cast<TBroadcast*>(o); b && b->Station())
    el->SetAttribute("station", std::to_string(b->Station()->ID()));
  if (auto* t = dynamic_cast<TTransmission*>(o); t && t->Broadcast()) {
    el->SetAttribute("broadcast", std::to_string(t->Broadcast()->ID()));
    if (t->Broadcast()->Station())
      el->SetAttribute("station", std::to_string(t->Broadcast()->Station()->ID()));
  }
  o->ExportToXML(el);
  // Values the upload leaves out are kept all the same: they are the
  // user's work.
  for (const TLKValueInfo& v : o->ClassType()->Values)
    if (!v.Uploaded) el->AddChild(v.Name)->SetContent(LKValueText(v.Get(*o)));
  if (base) WriteValues(o->ClassType(), *base, el->AddChild("base"));
  std::string text = doc.SaveToString();
  text.erase(0, text.find('\n') + 1); // the XML declaration
  auto cached = std::make_unique<TCached>();
  cached->Text = std::move(text);
  cached->Base = base.get();
  cached->Ids = ids;
  cached->EntryLine =
      LKFormat("    <update type=\"%s\" id=\"%d\"/>\n", o->ClassType()->XMLNodeName, o->ID());
  // Whatever changes the object, or its going, makes the text stale.
  auto forget = [this, o](TLKBaseEditable*) { FCache.erase(o); };
  cached->Changed = o->OnChange.Add(forget);
  cached->Gone = o->OnDestruction.Add(forget);
  return *FCache.emplace(o, std::move(cached)).first->second;
}

// Null instead of a list asks for the whole session: its entries, the new objects without one, and
// the deleted marks.
std::string TJournalWriter::Write(TMorvekSession& session, const std::string& server,
                                  const std::string& user, int64_t savedUnix) {
  return WriteEntries(session, nullptr, server, user, savedUnix);
}

// Writes just the given entries, in the order given, with the new owners they hang on. Marks are
// left out.
std::string TJournalWriter::WriteOnly(TMorvekSession& session,
                                      const std::vector<TTransactionNode*>& entries,
                                      const std::string& server, const std::string& user,
                                      int64_t savedUnix) {
  return WriteEntries(session, &entries, server, user, savedUnix);
}

std::string TJournalWriter::WriteEntries(TMorvekSession& session,
                                         const std::vector<TTransactionNode*>* only,
                                         const std::string& server, const std::string& user,
                                         int64_t savedUnix) {
  // A number for this run. An object reached twice, say station -3 by its own entry and again as
  // the owner of broadcast -4, is written at the first visit, since its cached text then carries
  // this number. A second copy would make FromJournal refuse the journal.
  const uint64_t generation = ++FGeneration;
  // One pass over the entries fills both texts: objects go straight to out, entry lines wait in
  // transaction until the objects section is closed.
  std::string out, transaction;
  // Journals of one session tend to be of similar length, so the last size and some room to grow
  // spare most reallocations.
  out.reserve(FLastSize + 4096);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += LKFormat("<morvek-journal version=\"%d\">\n", JournalVersion);
  out += "  <server>" + Escaped(server) + "</server>\n";
  out += "  <user>" + Escaped(user) + "</user>\n";
  out += LKFormat("  <saved unix=\"%lld\"/>\n", static_cast<long long>(savedUnix));
  out += "  <objects>\n";
  const TMorvekTransaction& t = session.Transaction();
  auto record = [&](TMorvekObject* o) -> TCached& {
    TCached& c = Fragment(o, o->ID() > 0 ? t.Base(o) : nullptr);
    if (c.Written != generation) {
      c.Written = generation;
      out += c.Text;
    }
    return c;
  };
  auto writeEntry = [&](TTransactionNode* e) {
    if (auto* update = dynamic_cast<TTransactionUpdate*>(e)) {
      // record puts the object into the objects section before its entry line is added;
      // FromJournal refuses a change whose object is not listed there.
      transaction += record(update->Instance()).EntryLine;
    } else if (auto* del = dynamic_cast<TTransactionDelete*>(e)) {
      transaction += DeleteLine(t, del);
    }
  };
  if (only) {
    for (TTransactionNode* e : *only) {
      writeEntry(e);
      // The locally created owners of what is written come along.
      if (auto* update = dynamic_cast<TTransactionUpdate*>(e)) {
        // For transmission -5 in broadcast -4 of station -3, o moves up to the broadcast, and -4
        // and -3 are recorded without entry lines of their own. For the entry of a new broadcast,
        // o is that broadcast again and the second record adds nothing.
        TMorvekObject* o = update->Instance();
        if (auto* t = dynamic_cast<TTransmission*>(o)) o = t->Broadcast();
        if (o && o->ID() < 0) record(o);
        if (auto* b = dynamic_cast<TBroadcast*>(o); b && b->Station() && b->Station()->ID() < 0)
          record(b->Station());
      }
    }
  } else {
    for (TTransactionNode* e : session.Transaction())
      writeEntry(e);
    // Locally created objects without an entry of their own still carry the
    // references of those that have one.
    for (TStation* s : session.Stations().Items())
      if (s->ID() < 0) record(s);
    for (TBroadcast* b : session.Broadcasts().Items())
      if (b->ID() < 0) record(b);
    for (TTransmission* t : session.Transmissions().Items())
      if (t->ID() < 0) record(t);
  }
  out += "  </objects>\n  <transaction>\n";
  out += transaction;
  out += "  </transaction>\n  <marks>\n";
  // A partial journal needs no marks: FromJournal derives one from each deletion it reads.
  if (!only)
    for (const TLKClass* cls : {TStation::StaticClass(), TBroadcast::StaticClass(),
                                TTransmission::StaticClass(), TTransmissionClass::StaticClass()})
      session.DeletedMarksOf(cls).ForEach([&](int64_t id, bool) {
        out += LKFormat("    <mark type=\"%s\" id=\"%lld\"/>\n", cls->XMLNodeName,
                        static_cast<long long>(id));
      });
  out += "  </marks>\n</morvek-journal>\n";
  FLastSize = out.size();
  return out;
}

// Its writer lasts for one call, so no text is reused. Repeated saving gains from a TJournalWriter
// that is kept.
std::string WriteJournal(TMorvekSession& session, const std::string& server,
                         const std::string& user, int64_t savedUnix) {
  TJournalWriter writer;
  return writer.Write(session, server, user, savedUnix);
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// Shared, because the TUnsentWork made from it has to keep the tree its records point into. A
// parser's error comes out as EJournalError, so callers meet one type for unreadable and for
// refused text.
std::shared_ptr<TxmlDocument> ParseDocument(const std::string& text, const char* what) {
  auto doc = std::make_shared<TxmlDocument>();
  try {
    doc->LoadFromString(text);
  } catch (const std::exception& e) {
    throw EJournalError(LKFormat("This is not a readable %s: %s", what, e.what()));
  }
  return doc;
}

} // namespace

// Reads objects, then entries, then marks: an entry is checked against the objects read before it,
// and the deletions add their marks last. The first fault throws, so a caller gets a complete
// result or none.
TUnsentWork TUnsentWork::FromJournal(const std::string& text) {
  TUnsentWork work;
  work.FDocument = ParseDocument(text, "journal");
  TxmlNode* root = work.FDocument->Root();
  if (root->GetName() != "morvek-journal") Refuse(root, "this is not a journal of unsent work.");
  const int version = Int32Of(root, root->GetAttribute("version"), "journal version");
  // Tested before any section is read, so a newer layout is reported as such and not as some
  // faulty element.
  if (version > JournalVersion)
    Refuse(root, LKFormat("the journal was written by a newer version of the program (format %d).",
                          version));
  if (version < 1) Refuse(root, LKFormat("unknown journal format %d.", version));
  work.FSummary.Server = root->GetChildContent("server");
  work.FSummary.User = root->GetChildContent("user");
  if (TxmlNode* saved = root->FindChild("saved"))
    work.FSummary.Saved = Int64Of(saved, saved->GetAttribute("unix"), "time");

  // Type and id together, since kinds number their objects separately: station 12 and broadcast 12
  // may both be listed.
  std::set<std::pair<std::string, int32_t>> known;
  for (TxmlNode* el : Elements(root->FindChild("objects"))) {
    TRecord r;
    r.Type = el->GetName();
    if (r.Type == "transmission-class")
      Refuse(el, "changes of a transmission class, which this program never makes.");
    if (r.Type != "station" && r.Type != "broadcast" && r.Type != "transmission")
      Refuse(el, LKFormat("unknown kind of object \"%s\".", r.Type));
    // A positive id is the server's, a negative one belongs to an object created locally; 0 would
    // be neither and is refused.
    r.ID = Int32Of(el, el->GetAttribute("id"), "id");
    if (r.ID == 0) Refuse(el, "an object without an id.");
    if (el->FindAttribute("station")) r.StationID = Int32Of(el, el->GetAttribute("station"), "id");
    if (el->FindAttribute("broadcast"))
      r.BroadcastID = Int32Of(el, el->GetAttribute("broadcast"), "id");
    CheckForm(r.Type, el);
    r.Form = el;
    r.Base = el->FindChild("base");
    if (!known.insert({r.Type, r.ID}).second)
      Refuse(el, LKFormat("%s is listed twice.", Describe(r.Type, r.ID)));
    work.FRecords.push_back(r);
  }
  TEntryCheck entries;
  for (TxmlNode* el : Elements(root->FindChild("transaction"))) {
    TEntry e;
    e.Delete = el->GetName() == "delete";
    if (!e.Delete && el->GetName() != "update")
      Refuse(el, LKFormat("unknown kind of entry \"%s\".", el->GetName()));
    e.Type = el->GetAttribute("type");
    if (!ClassOfType(e.Type)) Refuse(el, LKFormat("unknown kind of object \"%s\".", e.Type));
    e.ID = Int32Of(el, el->GetAttribute("id"), "id");
    if (e.Delete && e.ID <= 0) Refuse(el, "a deletion of an object the server never knew.");
    // The values to restore come from the record, so a change without one would be empty. This
    // also bars changes of a transmission class, whose records are refused above.
    if (!e.Delete && !known.count({e.Type, e.ID}))
      Refuse(el, LKFormat("the changes of %s are missing.", Describe(e.Type, e.ID)));
    ReadDeletionBase(el, e);
    entries.Add(el, e);
    work.FEntries.push_back(e);
  }
  std::set<std::pair<std::string, int32_t>> marked;
  for (TxmlNode* el : Elements(root->FindChild("marks"))) {
    const std::string type = el->GetAttribute("type");
    if (!ClassOfType(type)) Refuse(el, LKFormat("unknown kind of object \"%s\".", type));
    const int32_t id = Int32Of(el, el->GetAttribute("id"), "id");
    if (id <= 0) Refuse(el, "a deleted mark without a server id.");
    // A repeated mark is passed over, not refused like a repeated object or entry, because marking
    // twice has the same effect as once.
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

// Here each changed object's element is both its record and its entry, and its id and parent are
// child elements of the upload form instead of attributes. Server, user and time are not read, so
// the summary keeps its initial values for them.
TUnsentWork TUnsentWork::FromTransactionDocument(const std::string& text) {
  TUnsentWork work;
  work.FDocument = ParseDocument(text, "transaction document");
  TxmlNode* root = work.FDocument->Root();
  if (root->GetName() != "morvek-transaction")
    Refuse(root, "this is not a transaction document (its root is not \"morvek-transaction\").");
  std::set<std::pair<std::string, int32_t>> known;
  TEntryCheck entries;
  for (TxmlNode* el : Elements(root)) {
    const std::string name = el->GetName();
    TEntry e;
    if (name == "delete") {
      e.Delete = true;
      e.Type = el->GetAttribute("type");
      if (!ClassOfType(e.Type)) Refuse(el, LKFormat("unknown kind of object \"%s\".", e.Type));
      e.ID = Int32Of(el, el->GetAttribute("id"), "id");
      if (e.ID <= 0) Refuse(el, "a deletion of an object the server never knew.");
      ReadDeletionBase(el, e);
    } else if (name == "station" || name == "broadcast" || name == "transmission") {
      TRecord r;
      r.Type = name;
      TxmlNode* id = el->FindChild("ID");
      if (!id) Refuse(el, LKFormat("a %s without an ID.", name));
      r.ID = Int32Of(id, id->GetContent(), "id");
      if (r.ID == 0) Refuse(el, LKFormat("a %s without an ID.", name));
      if (name == "broadcast") r.StationID = ChildID(el, "StationID");
      if (name == "transmission") r.BroadcastID = ChildID(el, "BroadcastID");
      CheckForm(name, el);
      r.Form = el;
      r.Base = el->FindChild("base");
      if (!known.insert({r.Type, r.ID}).second)
        Refuse(el, LKFormat("%s is listed twice.", Describe(r.Type, r.ID)));
      work.FRecords.push_back(r);
      e.Type = name;
      e.ID = r.ID;
    } else {
      Refuse(el, LKFormat("unknown element \"%s\".", name));
    }
    // Also keeps the marks below unique: a second deletion of the same object is refused here, so
    // no set is needed.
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
  // Values with no setter are skipped, as are those the form does not hold, so a form without
  // these extra values leaves them as they are in the object.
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
      throw EJournalError(LKFormat("%s cannot be placed: the server no longer has it, or what it "
                                   "belongs to.",
                                   Describe(r.Type, r.ID)));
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
    previousMarks.emplace_back(cls, id, session.DeletedMarksOf(cls).Get(id));
    session.MarkDeleted(cls, id, true);
  }
  try {
    session.RefreshBaseData(false);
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
      if (TBroadcast* b = session.LoadBroadcast(id)) {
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
      session.MarkDeleted(std::get<0>(*it), std::get<1>(*it), std::get<2>(*it));
    throw;
  }

  // --- Applying: no request from here on.
  TMorvekSession::TTrackingPause pause(session);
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
          lost.push_back(LKFormat("a new broadcast: its station %d is not there", r.StationID));
      } else {
        auto* b = dynamic_cast<TBroadcast*>(find("broadcast", r.BroadcastID));
        if (!b) {
          lost.push_back(
              LKFormat("a new transmission: its broadcast %d is not there", r.BroadcastID));
        } else {
          try {
            obj = b->NewTransmission();
          } catch (const std::exception&) {
            lost.push_back("a new transmission: no transmission class is loaded");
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
    TMorvekObject* obj = session.RecreateObject(key, parent);
    if (obj) session.AnnounceRecreated(obj, -1);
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
        lost.push_back(LKFormat("%s: the server no longer has it", Describe(r.Type, r.ID)));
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
        session.MarkDeleted(o->ClassType(), o->ID(), true);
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

// ---------------------------------------------------------------------------
// Upload

namespace {

// An element in a form that ignores layout: name, attributes, then either
// the child elements or, for a leaf, the text.
std::string Canonical(const TxmlNode* node) {
  // The closing mark after each element keeps nesting visible, so a child and a following sibling
  // give different texts. Attributes are taken in document order; text beside child elements is
  // dropped as indentation.
  std::string out = "<" + node->GetName();
  for (const auto& a : node->Attributes())
    out += " " + a->GetName() + "=" + a->GetValue();
  out += ">";
  bool elements = false;
  for (const auto& c : node->Children())
    if (c->NodeType() == ntElement) {
      elements = true;
      out += Canonical(c.get());
    }
  if (!elements) out += node->GetContent();
  return out + "</>";
}

// What names an entry's element: "delete station 12", "station -3".
std::string ElementKey(const TxmlNode* el) {
  // A deletion names its object by attributes, a changed object by its ID child. The leading word
  // keeps the deletion of station 12 apart from its change, so each entry meets its own element of
  // the sent document.
  if (el->GetName() == "delete")
    return "delete " + el->GetAttribute("type") + " " + el->GetAttribute("id");
  const TxmlNode* id = el->FindChild("ID");
  return el->GetName() + " " + (id ? LKTrimControls(id->GetContent()) : std::string());
}

struct TLater {
  std::vector<TTransactionNode*> Entries;
  size_t Changed = 0; // of the entries, those changed while the upload was under way
  std::string Journal;
  size_t Unmapped = 0;
};

// The ids the reply gives new objects, where they can be trusted: a reply
// cut short says nothing, and an id the session holds or deleted is an
// object the server had before (a line naming it is someone's mistake).
TCreatedIDs TrustedCreatedIDs(TMorvekSession& session, const TMorvekSession::TUploadSent& sent) {
  if (!sent.Whole) return {};
  TCreatedIDs ids = ParseCreatedIDs(sent.Reply);
  for (auto it = ids.begin(); it != ids.end();) {
    const TLKClass* cls = ClassOfType(it->first.first);
    TObjectKey key{TObjectKind::Station, it->second};
    const bool known = !cls || !ObjectKindOf(cls, key.Kind) || session.FindObject(key) ||
                       session.DeletedMarksOf(cls).Get(it->second);
    it = known ? ids.erase(it) : std::next(it);
  }
  return ids;
}

// The entries that the upload did not send as they now are, written as a
// journal against the server's new ids.
TLater LaterWork(TMorvekSession& session, const TMorvekSession::TUploadSent& sent,
                 const TCreatedIDs& ids) {
  TLater later;
  if (session.Transaction().Stamp() == sent.Stamp) return later; // nothing happened meanwhile
  TxmlDocument posted;
  posted.LoadFromString(sent.Document);
  std::map<std::string, std::string> went;
  for (TxmlNode* el : Elements(posted.Root()))
    went[ElementKey(el)] = Canonical(el);
  for (TTransactionNode* e : session.Transaction()) {
    TxmlDocument now;
    e->WriteEntry(now.Root());
    const TxmlNode* el = Elements(now.Root()).at(0);
    auto it = went.find(ElementKey(el));
    if (it == went.end() || it->second != Canonical(el)) later.Entries.push_back(e);
  }
  if (later.Entries.empty()) return later;

  // The new objects of the upload under their server ids, so that later
  // changes of them apply to those.
  std::set<std::string> sentNew;
  for (auto& [key, text] : went)
    if (key.rfind("delete ", 0) != 0 && key.find(" -") != std::string::npos) sentNew.insert(key);
  TMorvekSession::TTrackingPause pause(session);
  std::set<TMorvekObject*> unmapped;
  auto remap = [&](TMorvekObject* o) {
    if (!o || o->ID() >= 0) return;
    const std::string type = o->ClassType()->XMLNodeName;
    if (!sentNew.count(type + " " + std::to_string(o->ID()))) return; // made meanwhile
    auto it = ids.find({type, o->ID()});
    if (it != ids.end())
      o->SetID(it->second);
    else if (unmapped.insert(o).second)
      ++later.Unmapped;
  };
  const std::vector<TTransactionNode*> changed = later.Entries;
  later.Changed = changed.size();
  for (TTransactionNode* e : changed)
    if (auto* u = dynamic_cast<TTransactionUpdate*>(e)) {
      TMorvekObject* o = u->Instance();
      remap(o);
      if (auto* t = dynamic_cast<TTransmission*>(o)) {
        remap(t->Broadcast());
        if (t->Broadcast()) remap(t->Broadcast()->Station());
      } else if (auto* b = dynamic_cast<TBroadcast*>(o)) {
        remap(b->Station());
      }
    }
  // A new owner whose server id the reply did not name stays new, and goes
  // up again with what hangs on it: its entry is kept too.
  for (TMorvekObject* o : unmapped)
    if (TTransactionUpdate* u = session.Transaction().FindUpdateEntry(o))
      if (std::find(later.Entries.begin(), later.Entries.end(), u) == later.Entries.end())
        later.Entries.push_back(u);
  TJournalWriter writer;
  const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  later.Journal = writer.WriteOnly(session, later.Entries, session.LoggedInURL(),
                                   session.LoggedInUser(), now);
  return later;
}

} // namespace

TUploadOutcome UploadKeepingLaterWork(TMorvekSession& session) {
  TUploadOutcome outcome;
  TLater later;
  try {
    outcome.Reply = session.UploadTransaction([&](const TMorvekSession::TUploadSent& sent) {
      outcome.Created = TrustedCreatedIDs(session, sent);
      later = LaterWork(session, sent, outcome.Created);
    });
  } catch (const EUploadRefreshFailed& e) {
    outcome.Reply = e.Reply();
    outcome.RefreshError = e.what();
  }
  if (later.Entries.empty()) return outcome;
  outcome.Kept = later.Changed;
  outcome.Unmapped = later.Unmapped;
  try {
    // On the objects as the server now holds them: what another editor
    // changed meanwhile shows at once.
    TUnsentWork::FromJournal(later.Journal).ApplyTo(session, {true, true});
  } catch (const std::exception& e) {
    outcome.Unplaced = later.Journal;
    outcome.UnplacedError = e.what();
  }
  return outcome;
}
