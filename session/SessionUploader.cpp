#include "session/SessionUploader.h"

#include "model/libMorvek.h"
#include "session/APITransport.h"
#include "session/ChangeTracker.h"
#include "session/JournalFormat.h"
#include "session/MorvekHistory.h"
#include "session/MorvekSessionHost.h"
#include "session/SessionLoader.h"
#include "session/UploadSelection.h"
#include "session/UploadHost.h"
#include "transaction/MorvekTransaction.h"

#include "framework/LKTranslate.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <set>
#include <string_view>

using JournalFormat::ClassOfType;
using JournalFormat::Elements;

EUploadRefreshFailed::EUploadRefreshFailed(std::string reply, const std::string& cause)
    //: %1 is why fetching failed
    : std::runtime_error(LKArgs(LKTranslate("TSessionUploader",
                                            "The upload succeeded, but fetching the base data set "
                                            "afterwards failed: %1"),
                                {cause})),
      FReply(std::move(reply)), FCause(cause) {}

namespace {

// A decimal number that takes the whole of text, in 32 bits.
bool WholeNumber(std::string_view text, bool negative, int32_t& out) {
  if (negative) {
    if (text.empty() || text[0] != '-') return false;
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 10) return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  v = negative ? -v : v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return negative ? out < 0 : out > 0;
}

// "created TYPE -N as M", nothing more, nothing less.
bool CreatedLine(std::string_view line, std::string& type, int32_t& local, int32_t& id) {
  constexpr std::string_view Lead = "created ", As = " as "; // untranslated: the server's words
  if (line.substr(0, Lead.size()) != Lead) return false;
  line.remove_prefix(Lead.size());
  const size_t space = line.find(' ');
  if (space == std::string_view::npos) return false;
  type = std::string(line.substr(0, space));
  if (type != "station" && type != "broadcast" && type != "transmission") return false;
  line.remove_prefix(space + 1);
  const size_t as = line.find(As);
  return as != std::string_view::npos && WholeNumber(line.substr(0, as), true, local) &&
         WholeNumber(line.substr(as + As.size()), false, id);
}

} // namespace

TCreatedIDs ParseCreatedIDs(const std::string& reply) {
  TCreatedIDs ids;
  std::set<std::pair<std::string, int32_t>> twice;
  std::set<std::pair<std::string, int32_t>> given;
  std::set<std::pair<std::string, int32_t>> givenTwice;
  const std::string_view text(reply);
  for (size_t line = 0, end; (end = text.find('\n', line)) != std::string_view::npos;
       line = end + 1) {
    std::string_view l = text.substr(line, end - line);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    std::string type;
    int32_t local = 0, id = 0;
    if (!CreatedLine(l, type, local, id)) continue;
    if (!ids.emplace(std::make_pair(type, local), id).second) twice.insert({type, local});
    if (!given.insert({type, id}).second) givenTwice.insert({type, id});
  }
  for (auto it = ids.begin(); it != ids.end();)
    if (twice.count(it->first) || givenTwice.count({it->first.first, it->second}))
      it = ids.erase(it);
    else
      ++it;
  return ids;
}

// ---------------------------------------------------------------------------
// Upload

std::string
TSessionUploader::UploadTransaction(const std::function<void(const TUploadSent&)>& sent) {
  // The document is complete before anything is sent: an export error
  // changes nothing.
  return Upload(FTransaction.WriteDocument(), sent);
}

std::string TSessionUploader::Upload(std::string document,
                                     const std::function<void(const TUploadSent&)>& sent) {
  std::string reply = Post(std::move(document), sent);
  Refresh(reply);
  return reply;
}

std::string TSessionUploader::Post(std::string document,
                                   const std::function<void(const TUploadSent&)>& sent) {
  const uint64_t stamp = FTransaction.Stamp();
  // The client takes the document; a copy stays for whoever asks what went.
  std::string posted = sent ? document : std::string();
  std::string reply;
  bool whole = true;
  try {
    FTransport.APIPost("call/import", std::move(document), "application/xml");
    reply = FTransport.ReplyText();
  } catch (const EAPIReplyCut&) {
    whole = false;
    // The status line said 200: the server has applied the document. Going
    // on as after any upload keeps a second upload from creating every new
    // object again.
    const std::string partial = FTransport.ReplyText();
    reply = partial.empty()
                ? LKTranslate("TSessionUploader",
                              "The server accepted the upload, but its reply was cut off.")
                //: %1 is the part of the server's reply that arrived
                : LKArgs(LKTranslate("TSessionUploader",
                                     "The server accepted the upload, but its reply was cut "
                                     "off.\n\nWhat arrived of it:\n%1"),
                         {partial});
  } catch (const EAPIOutcomeUnknown& e) {
    //: %1 is why the call failed, a sentence
    throw EAPIOutcomeUnknown(
        LKArgs(LKTranslate("TSessionUploader", "%1 The server may have applied the upload: "
                                               "uploading again may create new objects twice."),
               {e.what()}),
        e.Kind(), e.Status());
  }
  if (sent) sent(TUploadSent{posted, stamp, reply, whole});
  return reply;
}

void TSessionUploader::Refresh(const std::string& reply) {
  FHost.ClearAll();
  FTracker.ClearDeletedMarks();
  try {
    FLoader.RefreshBaseData(false);
  } catch (const std::exception& e) {
    throw EUploadRefreshFailed(reply, e.what());
  }
}

namespace {

// An element in a form that ignores layout: name, attributes, then either
// the child elements or, for a leaf, the text.
std::string Canonical(const TxmlNode* node) {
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
  if (el->GetName() == "delete") // untranslated: a key
    return "delete " + el->GetAttribute("type") + " " + el->GetAttribute("id");
  const TxmlNode* id = el->FindChild("ID");
  return el->GetName() + " " + (id ? LKTrimControls(id->GetContent()) : std::string());
}

struct TLater {
  std::vector<TTransactionNode*> Entries;
  size_t Changed = 0; // of the entries, those changed while the upload was under way
                      // (not those held back from it)
  std::string Journal;
  size_t Unmapped = 0;
};

// The ids the reply gives new objects, where they can be trusted: a reply
// cut short says nothing, and an id the session holds or deleted is an
// object the server had before (a line naming it is someone's mistake).
TCreatedIDs TrustedCreatedIDs(TChangeTracker& tracker, const TSessionUploader::TUploadSent& sent) {
  if (!sent.Whole) return {};
  TCreatedIDs ids = ParseCreatedIDs(sent.Reply);
  for (auto it = ids.begin(); it != ids.end();) {
    const TLKClass* cls = ClassOfType(it->first.first);
    TObjectKey key{TObjectKind::Station, it->second};
    const bool known = !cls || !ObjectKindOf(cls, key.Kind) || tracker.FindObject(key) ||
                       tracker.DeletedMarksOf(cls).Get(it->second);
    it = known ? ids.erase(it) : std::next(it);
  }
  return ids;
}

// The entries that the upload did not send as they now are, written as a
// journal against the server's new ids.
TLater LaterWork(TMorvekTransaction& transaction, TChangeTracker& tracker,
                 const TAPITransport& transport, IUploadHost& host,
                 const TSessionUploader::TUploadSent& sent, const TCreatedIDs& ids,
                 const std::vector<const TTransactionNode*>* heldBack) {
  TLater later;
  // Nothing happened meanwhile, and everything went.
  if (!heldBack && transaction.Stamp() == sent.Stamp) return later;
  TxmlDocument posted;
  posted.LoadFromString(sent.Document);
  std::map<std::string, std::string> went;
  for (TxmlNode* el : Elements(posted.Root()))
    went[ElementKey(el)] = Canonical(el);
  for (TTransactionNode* e : transaction) {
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
    // untranslated: a key
    if (key.rfind("delete ", 0) != 0 && key.find(" -") != std::string::npos) sentNew.insert(key);
  TChangeTracker::TTrackingPause pause(tracker);
  std::set<TMorvekObject*> unmapped;
  bool moved = false;
  auto remap = [&](TMorvekObject* o) {
    if (!o || o->ID() >= 0) return;
    const std::string type = o->ClassType()->XMLNodeName;
    if (!sentNew.count(type + " " + std::to_string(o->ID()))) return; // made meanwhile
    auto it = ids.find({type, o->ID()});
    if (it != ids.end()) {
      o->SetID(it->second);
      moved = true;
    } else if (unmapped.insert(o).second)
      ++later.Unmapped;
  };
  const std::vector<TTransactionNode*> changed = later.Entries;
  later.Changed = changed.size();
  if (heldBack) {
    const std::set<const TTransactionNode*> back(heldBack->begin(), heldBack->end());
    later.Changed = static_cast<size_t>(std::count_if(
        changed.begin(), changed.end(), [&](TTransactionNode* e) { return !back.count(e); }));
  }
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
  if (moved) transaction.IdsMoved();
  // A new owner whose server id the reply did not name stays new, and goes
  // up again with what hangs on it: its entry is kept too.
  for (TMorvekObject* o : unmapped)
    if (TTransactionUpdate* u = transaction.FindUpdateEntry(o))
      if (std::find(later.Entries.begin(), later.Entries.end(), u) == later.Entries.end())
        later.Entries.push_back(u);
  const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  later.Journal = host.WriteJournalOf(later.Entries, transport.LoggedInURL, transport.LoggedInUser,
                                      now);
  return later;
}

} // namespace

TUploadOutcome TSessionUploader::UploadKeepingLaterWork() {
  return UploadKeeping(FTransaction.WriteDocument(), nullptr);
}

TUploadOutcome TSessionUploader::UploadSelected(const TUploadSelection& selection) {
  if (selection.Whole()) return UploadKeepingLaterWork();
  std::vector<const TTransactionNode*> heldBack;
  for (TTransactionNode* e : FTransaction)
    if (!selection.Contains(e)) heldBack.push_back(e);
  // Should anything change while the request waits, what is held back goes
  // the way of work made meanwhile: it is written as a journal before the
  // objects are dropped and placed on them again afterwards, with its bases.
  return UploadKeeping(selection.WriteDocument(), &heldBack, &selection);
}

void TSessionUploader::TakeAsSent(const TUploadSelection& selection, TUploadOutcome& outcome) {
  // The user's last action is a step of its own: none is open while what
  // went is taken as the server's.
  FHistory.EndStep();
  // Nothing of this is an edit: no entry comes of it.
  TChangeTracker::TTrackingPause pause(FTracker);
  std::vector<TMorvekObject*> taken;
  std::vector<TObjectKey> deleted;
  // Owners come before what hangs on them: a new broadcast is named under
  // its station's server id.
  for (TTransactionNode* e : selection.Entries()) {
    if (auto* d = dynamic_cast<TTransactionDelete*>(e)) {
      const TLKClass* cls = d->TargetClass();
      const int32_t id = d->TargetID();
      FTransaction.RemoveEntry(d);
      FTracker.MarkDeleted(cls, id, false);
      FTransaction.SetDeletedBase(cls, id, {});
      TObjectKey key{TObjectKind::Station, id};
      if (ObjectKindOf(cls, key.Kind)) deleted.push_back(key);
      continue;
    }
    auto* u = static_cast<TTransactionUpdate*>(e);
    TMorvekObject* o = u->Instance();
    if (o->ID() < 0) {
      auto it = outcome.Created.find({o->ClassType()->XMLNodeName, o->ID()});
      // The server may hold it, under an id no one named: it stays new,
      // with its entry, and goes up again with what hangs on it.
      if (it == outcome.Created.end()) {
        ++outcome.Unmapped;
        continue;
      }
      TObjectKey from, to;
      const bool keyed = ObjectKeyOf(o, from);
      FTracker.ChangeID(o, it->second);
      if (keyed && ObjectKeyOf(o, to)) FHistory.Rekeyed(from, to);
    }
    FTransaction.RemoveEntry(u);
    o->SetChanged(false);
    FTransaction.SetBase(o, std::make_shared<const TLKValues>(LKCaptureValues(*o)));
    taken.push_back(o);
  }
  FHistory.Uploaded(taken, deleted);
  // Views show them as the server's, under their ids.
  for (TMorvekObject* o : taken)
    o->NotifyLoaded();
}

TUploadOutcome TSessionUploader::UploadKeeping(std::string document,
                                               const std::vector<const TTransactionNode*>* heldBack,
                                               const TUploadSelection* selection) {
  TUploadOutcome outcome;
  outcome.HeldBack = heldBack ? heldBack->size() : 0;
  TLater later;
  bool inPlace = false;
  try {
    outcome.Reply = Post(std::move(document), [&](const TSessionUploader::TUploadSent& sent) {
      outcome.Created = TrustedCreatedIDs(FTracker, sent);
      inPlace = selection && FTransaction.Stamp() == sent.Stamp;
      if (!inPlace)
        later = LaterWork(FTransaction, FTracker, FTransport, FUploadHost, sent, outcome.Created,
                          heldBack);
    });
    if (inPlace) {
      TakeAsSent(*selection, outcome);
      return outcome;
    }
    Refresh(outcome.Reply);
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
    FUploadHost.PlaceUnsentWork(later.Journal);
  } catch (const std::exception& e) {
    outcome.Unplaced = later.Journal;
    outcome.UnplacedError = e.what();
  }
  return outcome;
}
