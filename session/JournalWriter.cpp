#include "session/JournalWriter.h"

#include "session/JournalFormat.h"
#include "session/MorvekSession.h"
#include "transaction/MorvekMerge.h"

#include <array>
#include <cstdio>

using JournalFormat::JournalVersion;

// ---------------------------------------------------------------------------
// Writing

std::string JournalFileName(const std::string& server, const std::string& user) {
  // FNV-1a of both: stable across runs and builds, safe as a file name.
  uint64_t h = 1469598103934665603ull;
  for (char c : server + '\n' + user) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  char name[40];
  std::snprintf(name, sizeof name, "journal-%016llx.xml", static_cast<unsigned long long>(h));
  return name;
}

namespace {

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
  if (!base) // untranslated: the journal's file text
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

namespace {

// An object's element in a journal, with the base it was changed against.
std::string ObjectText(TMorvekObject* o, const std::shared_ptr<const TLKValues>& base) {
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
  return text;
}

std::string UpdateLine(const TMorvekObject* o) {
  // untranslated: the journal's file text
  return LKFormat("    <update type=\"%s\" id=\"%d\"/>\n", o->ClassType()->XMLNodeName, o->ID());
}

} // namespace

TJournalWriter::TCached& TJournalWriter::Fragment(TMorvekObject* o,
                                                  const std::shared_ptr<const TLKValues>& base) {
  const std::array<int32_t, 3> ids = IdsOf(o);
  auto it = FCache.find(o);
  if (it != FCache.end() && it->second->Base == base.get() && it->second->Ids == ids)
    return *it->second;
  if (it != FCache.end()) FCache.erase(it); // its base or a parent's id moved on
  auto cached = std::make_unique<TCached>();
  cached->Text = ObjectText(o, base);
  cached->Base = base.get();
  cached->Ids = ids;
  cached->EntryLine = UpdateLine(o);
  // Whatever changes the object, or its going, makes the text stale.
  auto forget = [this, o](TLKBaseEditable*) { FCache.erase(o); };
  cached->Changed = o->OnChange.Add(forget);
  cached->Gone = o->OnDestruction.Add(forget);
  return *FCache.emplace(o, std::move(cached)).first->second;
}

std::string TJournalWriter::Write(TMorvekSession& session, const std::string& server,
                                  const std::string& user, int64_t savedUnix) {
  return WriteEntries(session, nullptr, server, user, savedUnix);
}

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
  const uint64_t generation = ++FGeneration;
  std::string out, transaction;
  out.reserve(FLastSize + 4096);
  out += JournalHead(server, user, savedUnix);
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
  // untranslated: the journal's file text, here and below
  out += "  </objects>\n  <transaction>\n";
  out += transaction;
  out += "  </transaction>\n  <marks>\n"; // untranslated: the journal's file text
  if (!only) out += MarksText(session);
  out += "  </marks>\n</morvek-journal>\n"; // untranslated: the journal's file text
  FLastSize = out.size();
  return out;
}

std::string WriteJournal(TMorvekSession& session, const std::string& server,
                         const std::string& user, int64_t savedUnix) {
  TJournalWriter writer;
  return writer.Write(session, server, user, savedUnix);
}

std::string JournalHead(const std::string& server, const std::string& user, int64_t savedUnix) {
  // untranslated: the journal's file text, here and below
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += LKFormat("<morvek-journal version=\"%d\">\n", JournalVersion); // untranslated: ditto
  out += "  <server>" + Escaped(server) + "</server>\n";                // untranslated: ditto
  out += "  <user>" + Escaped(user) + "</user>\n";                      // untranslated: ditto
  // untranslated: ditto
  out += LKFormat("  <saved unix=\"%lld\"/>\n", static_cast<long long>(savedUnix));
  out += "  <objects>\n"; // untranslated: ditto
  return out;
}

std::string MarksText(TMorvekSession& session) {
  std::string out;
  for (const TLKClass* cls : {TStation::StaticClass(), TBroadcast::StaticClass(),
                              TTransmission::StaticClass(), TTransmissionClass::StaticClass()})
    session.Tracker().DeletedMarksOf(cls).ForEach([&](int64_t id, bool) {
      // untranslated: the journal's file text
      out += LKFormat("    <mark type=\"%s\" id=\"%lld\"/>\n", cls->XMLNodeName,
                      static_cast<long long>(id));
    });
  return out;
}

void TJournalWriter::EntryTexts(const TMorvekTransaction& t, TTransactionNode* entry,
                                std::string& line, std::string& object) {
  object.clear();
  line.clear();
  if (auto* update = dynamic_cast<TTransactionUpdate*>(entry)) {
    // Made anew, not kept: whoever asks keeps what was written, and a
    // copy per pending entry would cost memory that grows with the work.
    TMorvekObject* o = update->Instance();
    line = UpdateLine(o);
    object = ObjectText(o, o->ID() > 0 ? t.Base(o) : nullptr);
  } else if (auto* del = dynamic_cast<TTransactionDelete*>(entry)) {
    line = DeleteLine(t, del);
  }
}

std::string TJournalWriter::LocalsWithoutEntry(TMorvekSession& session) {
  std::string out;
  const TMorvekTransaction& t = session.Transaction();
  auto add = [&](TMorvekObject* o) {
    if (o->ID() < 0 && !t.FindUpdateEntry(o)) out += Fragment(o, nullptr).Text;
  };
  for (TStation* s : session.Stations().Items())
    add(s);
  for (TBroadcast* b : session.Broadcasts().Items())
    add(b);
  for (TTransmission* tr : session.Transmissions().Items())
    add(tr);
  return out;
}
