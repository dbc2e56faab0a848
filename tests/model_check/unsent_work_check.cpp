// A randomized test of the whole core: sequences of what users and the
// network do to unsent work (edits, new objects, deletions, undo, redo,
// roll-backs, refreshes, uploads, journal writes, kills and restores, with
// the sandbox's faults) run against a fresh sandbox each, together with
// another editor who changes, creates and deletes objects and uploads at
// once, the conflict dialog's answers (drawn from the step's arguments), and
// a second running editor on the same data folder. After every step the
// rules that users rely on are checked:
// - every held object is filed under its id; every update entry names a held
//   object; no delete entry names an object the server never knew;
// - nothing is both held and deleted (by a mark or an entry);
// - every server object whose values differ from the server's copy has an
//   update entry, and so does every object flagged as changed;
// - the journal on disk restores exactly the current transaction in a fresh
//   session, for each running editor, and no running editor finds, adopts
//   or removes another one's live journal;
// - an upload is accepted by the sandbox or refused with a message, and
//   after it the server holds what was sent;
// - an upload replaces no value another editor wrote since my last load,
//   and deletes nothing they changed or made, unless I chose so;
// - what I chose to keep of theirs is not deleted, nor its owner, nor what
//   went with it only because its owner was deleted;
// - an edit made while an upload waited, and a value I chose to keep, stays
//   pending on the object it was made on (or reaches the server); after an
//   upload no server object holds values it was not given;
// - a refresh or load that fails changes nothing; one that succeeds leaves
//   every unchanged object as the server has it, and brings none it lacks;
// - a step never raises anything but the API's own errors.
// A failing sequence is shrunk to a short one and written as a case; the
// kept cases are replayed by every test run.
//
//   unsent_work_check --replay DIR             replays every case in DIR
//   unsent_work_check --campaign SECONDS [--seed N] [--save DIR]
//                                              random sequences until the time is up
//   unsent_work_check --case FILE              replays one case, step by step
#include "sandbox/SandboxServer.h"
#include "session/ConcurrentChanges.h"
#include "session/JournalKeeper.h"
#include "session/MorvekJournal.h"
#include "session/ObjectBatch.h"
#include "session/UploadSelection.h"
#include "session/SetOnAll.h"
#include "tests/SeededSandbox.h"
#include "tests/fuzz/SessionInvariants.h"
#include "tests/session/Renumbered.h"
#include "transaction/MorvekReview.h"
#include "transaction/MorvekValidation.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using morvek::sandbox::BadId;
using morvek::sandbox::Fault;
using morvek::sandbox::SandboxServer;

namespace {

// One step of a sequence. Text writes it the way ReadCase reads it back, so "edit-station 17 2" is
// both the log line and the line in a case file. Args may be shorter than the operation's arity:
// TRun::Do reads a missing argument as 0.
struct TOp {
  std::string Name;
  std::vector<int> Args;
  std::string Text() const {
    std::string s = Name;
    for (int a : Args)
      s += " " + std::to_string(a);
    return s;
  }
};
using TSequence = std::vector<TOp>;

// A broken rule: the sequence fails with this text.
struct TFinding {
  std::string Text;
};
// TFinding is not derived from std::exception, so the handlers for ordinary exceptions can't
// swallow or relabel a finding. Being noreturn, it can also end a branch that would otherwise have
// to return a value.
[[noreturn]] void Fail(const std::string& text) {
  throw TFinding{text};
}

// The operations and how often a random sequence picks each.
struct TOpKind {
  // Must match a name that TRun::Do compares against, or the sequence fails as an unknown
  // operation.
  const char* Name;
  int Arity;
  // A share of the sum of all weights, which is 82 here: edit-station comes up in about 12 of 82
  // draws, kill in 2. A changed weight shifts the odds of every operation, and the sequences a
  // given seed produces.
  int Weight;
};
constexpr TOpKind OpKinds[] = {
    {"edit-station", 2, 12},  {"edit-broadcast", 2, 8},  {"edit-transmission", 2, 6},
    {"new-station", 0, 3},    {"new-broadcast", 1, 4},   {"new-transmission", 1, 3},
    {"load-broadcasts", 1, 6}, {"load-transmissions", 1, 5}, {"delete", 2, 5},
    {"undo", 0, 8},           {"redo", 0, 4},            {"rollback", 1, 3},
    {"refresh", 1, 4},        {"upload", 1, 5},          {"upload-during", 2, 3},
    {"upload-cut", 3, 3},     {"upload-refused", 1, 2},  {"fault", 1, 3},
    {"journal", 0, 3},
    {"upload-selected", 2, 4},
    {"kill", 0, 2},           {"open-own-transaction", 0, 1}, {"end-during-merge", 1, 1},
    {"bad-list", 2, 2},       {"bad-load", 2, 1},
    {"they-edit-station", 2, 6}, {"they-edit-broadcast", 2, 5}, {"they-edit-transmission", 2, 2},
    {"they-new-station", 0, 1}, {"they-new-broadcast", 1, 2}, {"they-new-transmission", 1, 1},
    {"they-delete", 2, 3},
    {"second-start", 1, 2},   {"second-edit", 1, 2},     {"second-discard-found", 0, 1},
    {"second-stop", 0, 1},    {"second-kill", 0, 1},
    {"delete-several", 3, 3},
    {"paste-values", 3, 4},
    {"set-on-several", 2, 3},
    {"set-on-several-refused", 2, 2},
    {"rollback-many", 2, 3},
    {"bulk-edit", 3, 4},
    {"bulk-delete", 2, 2},
    {"paste-values-refused", 2, 2},
};

// Maps any number to a held object by wrapping it: index 7 with 3 items gives the second one (7 %
// 3 = 1). A step thus stays meaningful when shrinking has removed the steps that created other
// objects. Null when there is nothing to pick, which callers treat as a step without effect.
template <class T> T* Pick(const std::list<T*>& items, int index) {
  if (items.empty()) return nullptr;
  auto it = items.begin();
  std::advance(it, static_cast<size_t>(index) % items.size());
  return *it;
}

// What one side writes into a station: a text value, and the prefix of
// the identifiers it makes.
struct TStationValues {
  const std::string& Text;
  const char* Prefix;
};

// One of five changes to a station, the same for me and for the other editor.
void ChangeStation(TStation* st, int choice, const TStationValues& values, int step) {
  switch (choice) {
  case 0:
    st->SetNickname(values.Text);
    break;
  case 1:
    st->SetDescription(values.Text);
    break;
  case 2:
    st->SetLocation(values.Text);
    break;
  case 3:
    st->SetEnigmaIdentifier(values.Prefix + std::to_string(step));
    break;
  default:
    st->SetStatus(values.Text);
  }
}

// The values one side writes: mine and theirs differ, so that the checks can
// tell whose value a broadcast ended up with.
struct TBroadcastValues {
  int Time;
  int Frequency;
  const char* Modulation;
};

// One of five changes to a broadcast, the same for me and for the other editor.
void ChangeBroadcast(TBroadcast* b, int choice, const TBroadcastValues& values, int step) {
  switch (choice) {
  case 0:
    b->SetBroadcastStart(values.Time + step * 3600);
    break;
  case 1:
    b->SetBroadcastEndUndefined(false);
    b->SetBroadcastEnd(values.Time + 100000 + step * 3600);
    break;
  case 2:
    b->SetConfirmed(!b->Confirmed());
    break;
  case 3:
    b->SetBroadcastType(b->BroadcastType() == btData ? btContinous : btData);
    break;
  default: {
    TFrequency* f = b->NewFrequency();
    f->SetFrequency(values.Frequency + step * 1000);
    f->SetModulation(values.Modulation);
    b->NotifyChange();
  }
  }
}

const char* TableOf(TObjectKind kind) {
  switch (kind) {
  case TObjectKind::Station:
    return "stations";
  case TObjectKind::Broadcast:
    return "broadcasts";
  default:
    return "transmissions";
  }
}

std::optional<TObjectKind> KindNamed(const std::string& name) {
  if (name == "station") return TObjectKind::Station;
  if (name == "broadcast") return TObjectKind::Broadcast;
  if (name == "transmission") return TObjectKind::Transmission;
  return std::nullopt;
}

std::string Name(const TObjectKey& key) {
  return std::string(ObjectKindName(key.Kind)) + " " + std::to_string(key.ID);
}

TObjectKey KeyOf(const TMorvekObject* o) {
  TObjectKey key;
  ObjectKeyOf(o, key);
  return key;
}

// The place of a value in its class's table.
size_t IndexOf(const TLKClass* cls, const TLKValueInfo* info) {
  return static_cast<size_t>(info - cls->Values.data());
}
size_t IndexOf(const TLKClass* cls, const char* name) {
  return IndexOf(cls, LKFindValue(cls, name));
}

std::string Caption(TObjectKind kind, size_t index) {
  const auto& values = ClassOfKind(kind)->Values;
  return index < values.size() ? values[index].Caption : "?";
}

// A value as the server keeps it: an unknown end of a broadcast keeps no
// time there (the editor's field keeps it).
TLKVariant OnServer(TObjectKind kind, size_t index, const TLKVariant& v) {
  static const size_t end = IndexOf(TBroadcast::StaticClass(), "End");
  if (kind == TObjectKind::Broadcast && index == end)
    if (const auto* text = std::get_if<std::string>(&v); text && text->find(" undefined") != std::string::npos)
      return std::string("undefined");
  return v;
}
bool SameOnServer(TObjectKind kind, size_t index, const TLKVariant& a, const TLKVariant& b) {
  return OnServer(kind, index, a) == OnServer(kind, index, b);
}

// The values that count on the server (not those the upload form leaves out).
bool UploadedDiffer(TObjectKind kind, const TLKValues& a, const TLKValues& b) {
  const auto& table = ClassOfKind(kind)->Values;
  for (size_t i = 0; i < table.size() && i < a.size() && i < b.size(); ++i)
    if (table[i].Uploaded && !SameOnServer(kind, i, a[i], b[i])) return true;
  return false;
}

std::string ValuesText(const TLKValues& values) {
  std::string out;
  for (const TLKVariant& v : values)
    out += LKValueText(v) + "|";
  return out;
}

std::vector<TObjectKey> DeleteKeys(const TMorvekTransaction& t) {
  std::vector<TObjectKey> out;
  for (TTransactionNode* e : t)
    if (auto* d = dynamic_cast<TTransactionDelete*>(e)) {
      TObjectKey key{TObjectKind::Station, d->TargetID()};
      if (ObjectKindOf(d->TargetClass(), key.Kind)) out.push_back(key);
    }
  return out;
}

// The local ids of a document in the order they first appear (as Renumbered
// numbers them).
std::vector<int32_t> LocalIDs(const std::string& doc) {
  std::vector<int32_t> out;
  std::set<int32_t> seen;
  for (size_t i = 0; i + 2 < doc.size(); ++i) {
    if (doc[i] != '>' || doc[i + 1] != '-' || !isdigit(static_cast<unsigned char>(doc[i + 2])))
      continue;
    size_t end = i + 2;
    while (end < doc.size() && isdigit(static_cast<unsigned char>(doc[end])))
      ++end;
    if (end < doc.size() && doc[end] == '<') {
      const int32_t id = -std::stoi(doc.substr(i + 2, end - i - 2));
      if (seen.insert(id).second) out.push_back(id);
    }
  }
  return out;
}

// The conflict dialog's answers, drawn from a step's argument so that a case
// replays alike; none: Cancel.
std::optional<std::vector<TConcurrentChoice>> Answers(const std::vector<TConcurrentChange>& changes,
                                                      int arg) {
  std::minstd_rand rng(static_cast<uint32_t>(arg) * 2654435761u + 12345u);
  if (rng() % 8 == 0) return std::nullopt;
  std::vector<TConcurrentChoice> out;
  for (const TConcurrentChange& c : changes) {
    TConcurrentChoice choice;
    for (size_t k = 0; k < c.Merge.Conflicts.size(); ++k)
      choice.TakeTheirs.push_back(rng() % 2 == 0);
    choice.Recreate = rng() % 2 == 0;
    choice.DeleteAnyway = rng() % 2 == 0;
    out.push_back(std::move(choice));
  }
  return out;
}

// What another editor wrote: (kind, id, value caption, value).
struct TTheirWrite {
  int Step;
  TObjectKey Key;
  std::string Caption, Value;
};

// A choice of the conflict dialog that names an object (and a value).
struct TChoiceRecord {
  int Step;
  TObjectKey Key;
  std::string What; // "keep mine", "take theirs", "recreate", "drop", "delete anyway", "keep theirs"
  size_t Index = SIZE_MAX;
};

// An object that must not be deleted: what I chose to keep of theirs, its
// owners, and what went with it when its owner was deleted. Level: the undo
// count once the choice was made (undoing below it takes the choice back).
struct TKept {
  TObjectKey Key;
  std::string Why;
  size_t Level = 0;
};

// A value of mine that must stay pending on its object or reach the server.
struct TTracked {
  TObjectKey Key; // a local id when the object is new
  size_t Index = 0;
  TLKVariant Value;
  std::string Why;
};

// Everything a refresh or load could change, to see that a failed one
// changed nothing.
struct TSnapshot {
  std::map<TObjectKey, std::string> Objects;
  std::string Document;
  size_t Undo = 0, Redo = 0;
};

class TRun {
public:
  explicit TRun(bool verbose) : FVerbose(verbose) {
    FServer = StartSeededSandboxServer();
    FDir = fs::temp_directory_path() /
           ("morvek-check-" + std::to_string(getpid()) + "-" + std::to_string(++GRuns));
    fs::remove_all(FDir);
    fs::create_directories(FDir);
    Start();
  }
  ~TRun() {
    FSecondKeeper.reset();
    FSecond.reset();
    FKeeper.reset();
    FSession.reset();
    FTheirs.reset();
    FProbe.reset();
    std::error_code ec;
    fs::remove_all(FDir, ec);
  }

  void Step(const TOp& op, int index) {
    FStep = index;
    if (FVerbose) std::cerr << "  " << op.Text() << "\n";
    const bool faulty = FFaulty;
    const size_t undoBefore = FSession->History().UndoCount();
    const size_t redoBefore = FSession->History().RedoCount();
    const std::string docBefore = Document();
    const std::map<TObjectKey, TLKValues> basesBefore = Bases();
    FBeforePost.clear();
    FTouched.reset();
    FRolledBackMany.clear();
    FResolved.reset();
    try {
      Do(op);
    } catch (const TFinding& f) {
      Fail(op.Text() + ": " + f.Text);
    } catch (const EAPICallFailed& e) {
      // The API's own errors are expected where a fault was injected, and
      // where the sandbox refuses what the editor never checks (nothing);
      // an object another editor deleted is not found.
      const bool gone = !FTheirDeletes.empty() && std::string(e.what()).find(" 404 ") != std::string::npos;
      if (!faulty && !FFaulty && !gone) Fail(op.Text() + ": unexpected API error: " + e.what());
    } catch (const std::exception& e) {
      Fail(op.Text() + ": raised " + e.what());
    }
    if (faulty || FOwnFault) {
      FServer->ClearFaults();
      FFaultPath.clear();
      FFaulty = FOwnFault = false;
    }
    FSession->History().EndStep(); // an event loop turn ends the step
    if (FSecond) FSecond->History().EndStep();
    if (FVerbose) Show();
    if (!FBeforePost.empty()) Fail(op.Text() + ": " + FBeforePost);
    CheckUndo(op, undoBefore, redoBefore, docBefore, NewerBases(basesBefore));
    Check(op, undoBefore);
  }

private:
  // --- the editors

  void Start() {
    FSession = std::make_unique<TMorvekSession>(nullptr, [this] { return FServer->BaseURL(); });
    const std::string url = FServer->BaseURL();
    FKeeper = std::make_unique<TJournalKeeper>(
        *FSession, FDir.string(), [url] { return url; }, [] { return std::string("demo"); },
        std::chrono::milliseconds(0));
    FSession->HTTPClient().SetRunner(
        [this](const std::function<void()>& transfer, const THTTPExchange& what) {
          FKeeper->Flush(); // as the window does before every call
          FAtLastCall = FSession->Transaction().WriteDocument();
          const bool post = what.Method == "POST";
          // The exchange carries no body over the network; what goes is the
          // transaction as it is until the transfer starts.
          if (post) BeforePost(FPostedPart.empty() ? FSession->Transaction().WriteDocument() : FPostedPart);
          transfer();
          if (FDuring && post) {
            FDuring();
            FDuring = nullptr;
          }
        });
    FSession->Login("demo", "demo");
    FSession->Loader().RefreshBaseData(false);
  }

  // Reads the server for checks, past any fault injected for the editor.
  TMorvekSession& Probe() {
    if (!FProbe) FProbe = LoggedInSession(*FServer);
    return *FProbe;
  }

  // The other editor, with the server's current data.
  TMorvekSession& Theirs() {
    if (!FTheirs) FTheirs = LoggedInSession(*FServer);
    FTheirs->Loader().RefreshBaseData(true);
    return *FTheirs;
  }

  // While one lives, the fault injected for the editor is lifted: the other
  // editors and the checks reach the server by other ways.
  class TNoFault {
  public:
    explicit TNoFault(TRun& r) : R(r) {
      if (R.FLifted++ == 0 && !R.FFaultPath.empty()) R.FServer->ClearFault(R.FFaultPath);
    }
    ~TNoFault() {
      if (--R.FLifted == 0 && !R.FFaultPath.empty()) R.FServer->SetFault(R.FFaultPath, R.FFault);
    }
    TNoFault(const TNoFault&) = delete;
    TNoFault& operator=(const TNoFault&) = delete;

  private:
    TRun& R;
  };

  void SetFault(const std::string& path, const Fault& f, bool forThisStep) {
    FServer->ClearFaults();
    FServer->SetFault(path, f);
    FFaultPath = path;
    FFault = f;
    FFaulty = true;
    FOwnFault = forThisStep;
  }

  // The step number makes the text differ from that of every other step, so an edit really changes
  // something and a stale value can be told from a fresh one: step 7 writes "v 7".
  std::string Value(const std::string& what) const {
    return what + " " + std::to_string(FStep);
  }

  // --- the server as it is

  std::vector<std::vector<std::string>> Sql(const std::string& sql,
                                            const std::vector<std::string>& params = {}) {
    return FServer->Query(sql, params);
  }
  bool Exists(const TObjectKey& key) {
    return key.ID > 0 && !Sql(std::string("SELECT 1 FROM ") + TableOf(key.Kind) + " WHERE id = ?",
                              {std::to_string(key.ID)})
                             .empty();
  }
  std::vector<int32_t> ServerIDs(TObjectKind kind) {
    std::vector<int32_t> out;
    for (auto& row : Sql(std::string("SELECT id FROM ") + TableOf(kind) + " ORDER BY id"))
      out.push_back(std::stoi(row[0]));
    return out;
  }
  // A broadcast's station, a transmission's broadcast (0: none).
  int32_t ServerOwner(const TObjectKey& key) {
    const char* sql = key.Kind == TObjectKind::Broadcast ? "SELECT station_id FROM broadcasts WHERE id = ?"
                      : key.Kind == TObjectKind::Transmission
                          ? "SELECT broadcast_id FROM transmissions WHERE id = ?"
                          : nullptr;
    if (!sql) return 0;
    auto rows = Sql(sql, {std::to_string(key.ID)});
    return rows.empty() ? 0 : std::stoi(rows[0][0]);
  }
  std::vector<TObjectKey> ServerOwners(const TObjectKey& key) {
    std::vector<TObjectKey> out;
    if (key.Kind == TObjectKind::Transmission) {
      const TObjectKey b{TObjectKind::Broadcast, ServerOwner(key)};
      if (b.ID > 0) {
        out.push_back(b);
        out.push_back({TObjectKind::Station, ServerOwner(b)});
      }
    } else if (key.Kind == TObjectKind::Broadcast) {
      out.push_back({TObjectKind::Station, ServerOwner(key)});
    }
    out.erase(std::remove_if(out.begin(), out.end(), [](const TObjectKey& k) { return k.ID <= 0; }),
              out.end());
    return out;
  }
  // What the server holds under key: its dependents, theirs too.
  std::vector<TObjectKey> ServerDependents(const TObjectKey& key) {
    std::vector<TObjectKey> out;
    const std::string id = std::to_string(key.ID);
    if (key.Kind == TObjectKind::Station) {
      for (auto& row : Sql("SELECT id FROM broadcasts WHERE station_id = ?", {id}))
        out.push_back({TObjectKind::Broadcast, std::stoi(row[0])});
      for (auto& row : Sql("SELECT t.id FROM transmissions t JOIN broadcasts b ON b.id = "
                           "t.broadcast_id WHERE b.station_id = ?",
                           {id}))
        out.push_back({TObjectKind::Transmission, std::stoi(row[0])});
    } else if (key.Kind == TObjectKind::Broadcast) {
      for (auto& row : Sql("SELECT id FROM transmissions WHERE broadcast_id = ?", {id}))
        out.push_back({TObjectKind::Transmission, std::stoi(row[0])});
    }
    return out;
  }
  // The id the sandbox gives the next new object of kind.
  int64_t NextFreeID(TObjectKind kind) {
    const std::string table = TableOf(kind);
    return std::stoll(Sql("SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = '" +
                          table + "'), 0), coalesce((SELECT max(id) FROM " + table + "), 0)) + 1")
                          .at(0)
                          .at(0));
  }

  template <class T> TLKValues ReadValues(TxmlNode* el) {
    TLKOwned<T> scratch(new T());
    scratch->LoadFromXML(el, &Probe());
    return LKCaptureValues(*scratch);
  }

  // The server's values of an object, as a fresh load reads them; none when
  // it does not have it.
  std::optional<TLKValues> ServerValues(const TObjectKey& key) {
    if (key.ID <= 0) return std::nullopt;
    TNoFault lifted(*this);
    TMorvekSession& p = Probe();
    const char* kind = ObjectKindName(key.Kind);
    TxmlDocument doc;
    try {
      p.Loader().FetchDocument(std::string(kind) + "/" + std::to_string(key.ID), doc);
    } catch (const EAPICallFailed&) {
      if (p.HTTPClient().ResultCode() == 404) return std::nullopt;
      throw;
    }
    TxmlNode* el = doc.Root()->FindChild(kind);
    if (!el) return std::nullopt;
    switch (key.Kind) {
    case TObjectKind::Station:
      return ReadValues<TStation>(el);
    case TObjectKind::Broadcast:
      return ReadValues<TBroadcast>(el);
    default:
      return ReadValues<TTransmission>(el);
    }
  }

  // --- the steps

  void Do(const TOp& op) {
    TMorvekSession& s = *FSession;
    auto arg = [&](size_t i) { return i < op.Args.size() ? op.Args[i] : 0; };
    const std::string& n = op.Name;
    if (n == "edit-station") {
      TStation* st = Pick(s.Stations().Items(), arg(0));
      if (!st) return;
      FTouched = KeyOf(st);
      const std::string v = Value("v");
      ChangeStation(st, arg(1) % 4, {v, "E"}, FStep);
    } else if (n == "edit-broadcast") {
      TBroadcast* b = Pick(s.Broadcasts().Items(), arg(0));
      if (!b || !b->Station()) return;
      FTouched = KeyOf(b);
      if (arg(1) % 6 < 5)
        ChangeBroadcast(b, arg(1) % 6, {1000000000, 4000000, "AM"}, FStep);
      else if (b->FrequencyCount() > 0)
        b->GetFrequency(0)->Free();
    } else if (n == "edit-transmission") {
      TTransmission* t = Pick(s.Transmissions().Items(), arg(0));
      if (!t || !t->Broadcast()) return;
      FTouched = KeyOf(t);
      switch (arg(1) % 4) {
      case 0:
        t->SetTimestamp(1000000000 + FStep * 60);
        break;
      case 1:
        t->Callsign().SetSimpleValue(Value("C"));
        t->NotifyChange();
        break;
      case 2:
        if (t->TransmissionClass() && t->TransmissionClass()->TableCount() > 0) {
          TTransmissionGroup* g = t->AddGroup(t->TransmissionClass()->GetTable(0));
          if (g->ItemCount() > 0) g->GetItem(0)->Value().SetSimpleValue(std::to_string(FStep));
          t->NotifyChange();
        }
        break;
      default:
        if (t->GroupCount() > 0) {
          t->GetGroup(0)->Free();
          t->NotifyChange();
        }
      }
    } else if (n == "new-station") {
      s.NewStation()->SetNickname(Value("new"));
    } else if (n == "new-broadcast") {
      if (TStation* st = Pick(s.Stations().Items(), arg(0))) {
        TBroadcast* b = st->NewBroadcast();
        b->SetBroadcastStart(1100000000 + FStep);
      }
    } else if (n == "new-transmission") {
      TBroadcast* b = Pick(s.Broadcasts().Items(), arg(0));
      // Without classes (a refresh failed) the editor refuses, saying so.
      if (b && b->Station() && s.TransmissionClasses().Count() > 0)
        b->NewTransmission()->SetTimestamp(1100000000 + FStep);
    } else if (n == "load-broadcasts") {
      if (TStation* st = Pick(s.Stations().Items(), arg(0))) st->LoadBroadcasts();
    } else if (n == "load-transmissions") {
      TBroadcast* b = Pick(s.Broadcasts().Items(), arg(0));
      if (b) b->LoadTransmissions();
    } else if (n == "delete") {
      Delete(arg(0), arg(1));
    } else if (n == "delete-several") {
      DeleteSeveral(arg(0), arg(1), arg(2));
    } else if (n == "paste-values") {
      PasteValues(arg(0), arg(1), arg(2));
    } else if (n == "undo") {
      s.History().Undo();
    } else if (n == "redo") {
      s.History().Redo();
    } else if (n == "rollback-many") {
      RollbackMany(arg(0), arg(1));
    } else if (n == "rollback") {
      if (s.Transaction().empty()) return;
      auto it = s.Transaction().begin();
      std::advance(it, static_cast<size_t>(arg(0)) % s.Transaction().size());
      if (auto* u = dynamic_cast<TTransactionUpdate*>(*it)) FTouched = KeyOf(u->Instance());
      try {
        s.Tracker().RollbackEntry(*it);
      } catch (const ELocalReloadAttempted&) {
        // a new object has no server copy: refused, as the overview says
      }
    } else if (n == "refresh") {
      Refresh(arg(0));
    } else if (n == "upload" || n == "upload-during") {
      Upload(n == "upload-during", arg(0), n == "upload" ? arg(0) : arg(1));
    } else if (n == "upload-selected") {
      UploadSelected(arg(0), arg(1));
    } else if (n == "upload-cut") {
      // The reply cut at any byte while an edit is made as the request waits.
      Fault f;
      f.cutAfter = static_cast<size_t>(arg(0) % 400);
      SetFault("call/import", f, true);
      Upload(true, arg(1), arg(2));
    } else if (n == "upload-refused") {
      // The server refuses after the dialog's answers were applied: they
      // stay, to be undone or uploaded later.
      Fault f;
      f.status = 503;
      SetFault("call/import", f, true);
      Upload(false, 0, arg(0));
    } else if (n == "fault") {
      Inject(arg(0));
    } else if (n == "journal") {
      CheckJournalRestores(*FSession, *FKeeper, "the");
      if (FSecond) CheckJournalRestores(*FSecond, *FSecondKeeper, "the second editor's");
    } else if (n == "kill") {
      Kill();
    } else if (n == "end-during-merge") {
      EndDuringMerge(arg(0));
    } else if (n == "open-own-transaction") {
      // Save transaction as, then Open transaction in the same session.
      const std::string doc = s.Transaction().WriteDocument();
      TUnsentWork::FromTransactionDocument(doc).ApplyTo(s);
      const std::string now = s.Transaction().WriteDocument();
      RemapLocal(doc, now, WorkDiffers(doc, now).empty());
    } else if (n == "bad-list") {
      Fault f;
      f.badId = BadOf(arg(0));
      SetFault("call/listStations", f, true);
      Refresh(arg(1));
    } else if (n == "bad-load") {
      BadLoad(arg(0), arg(1));
    } else if (n.rfind("they-", 0) == 0) {
      TheyDo(n, arg(0), arg(1));
    } else if (n == "second-start") {
      SecondStart(arg(0));
    } else if (n == "second-edit") {
      if (!FSecond) return;
      if (TStation* st = Pick(FSecond->Stations().Items(), arg(0))) st->SetDescription(Value("second"));
      FSecond->History().EndStep();
      FSecondKeeper->Flush(); // its timer writes within a second
      CheckJournals();
    } else if (n == "second-discard-found") {
      if (!FSecond) return;
      const TJournalKeeper::TFound found = SecondFinds();
      for (const TJournalKeeper::TKept& k : found.Kept)
        FSecondKeeper->Remove(k.Path);
      CheckJournals();
    } else if (n == "bulk-edit") {
      BulkEdit(arg(0), arg(1), arg(2));
    } else if (n == "bulk-delete") {
      BulkDelete(arg(0), arg(1));
    } else if (n == "second-stop" || n == "second-kill") {
      if (!FSecond) return;
      // Stopped, it writes what is left; killed, what is on disk stays.
      if (n == "second-stop") FSecondKeeper->Flush();
      FSecondKeeper.reset();
      FSecond.reset();
      CheckJournals();
    } else if (n == "set-on-several") {
      SetOnSeveral(arg(0), arg(1));
    } else if (n == "set-on-several-refused") {
      SetOnSeveralRefused(arg(0), arg(1));
    } else if (n == "paste-values-refused") {
      PasteValuesRefused(arg(0), arg(1));
    } else {
      Fail("unknown operation " + n);
    }
  }

  // --- one value set on several stations at once, as a selection editor
  // stores it

  // Two to four stations from the first-th on (fewer when there are fewer).
  std::vector<TLKBaseObject*> SeveralStations(int first, int count) const {
    std::vector<TLKBaseObject*> out;
    const auto& items = FSession->Stations().Items();
    for (int k = 0; k < count && out.size() < items.size(); ++k) {
      TLKBaseObject* st = Pick(items, first + k);
      if (st && std::find(out.begin(), out.end(), st) == out.end()) out.push_back(st);
    }
    return out;
  }
  static const PropInfo& SeveralProp(int choice) {
    static const char* const names[] = {"Nickname", "Location", "Status"};
    return *TStation::StaticClass()->FindProp(names[choice % 3]);
  }

  // Every one takes the value, in one step, as the selection editor stores
  // it (through the property).
  void SetOnSeveral(int first, int choice) {
    const std::vector<TLKBaseObject*> stations = SeveralStations(first, 2 + choice % 3);
    if (stations.size() < 2) return;
    const PropInfo& prop = SeveralProp(choice);
    const TLKValueInfo* info = LKFindValue(TStation::StaticClass(), prop.Name);
    if (!info) Fail("set-on-several: no value " + prop.Name);
    std::vector<TMorvekObject*> objects;
    for (TLKBaseObject* st : stations)
      objects.push_back(static_cast<TStation*>(st));
    // My own edit of each: a value of mine tracked on them may go, as when
    // I edit one of them alone.
    for (TMorvekObject* st : objects) {
      const TObjectKey key = KeyOf(st);
      std::erase_if(FTracked, [&](const TTracked& t) { return t.Key == key; });
    }
    const TLKVariant value(Value("all"));
    SetOnMany(objects, *info, value, [&] { MorvekSetOnAll(*FSession, stations, prop, value); });
  }

  // The station at-th of them refuses after taking the value: every one is
  // as it was, and the history and the transaction are too. One value set
  // through the property, as the selection editor does.
  void SetOnSeveralRefused(int first, int at) {
    const std::vector<TLKBaseObject*> stations = SeveralStations(first, 3);
    if (stations.empty()) return;
    const PropInfo& prop = SeveralProp(first);
    SetRefused(stations, at, [&] {
      MorvekSetOnAll(*FSession, stations, prop, TLKVariant(Value("refused")));
    });
  }

  // The same with the values of another station pasted.
  void PasteValuesRefused(int first, int at) {
    const std::vector<TLKBaseObject*> stations = SeveralStations(first, 3);
    const std::vector<TLKBaseObject*> source = SeveralStations(first + 3, 1);
    if (stations.empty() || source.empty()) return;
    TObjectBatch::TCopiedValues copied = TObjectBatch::CopyValues(*static_cast<TStation*>(source[0]));
    // One value none of them holds, so that the refusing one is reached.
    for (auto& [name, value] : copied.Values)
      if (name == "Location") value = TLKVariant(Value("pasted"));
    std::vector<TMorvekObject*> targets;
    for (TLKBaseObject* st : stations)
      targets.push_back(static_cast<TStation*>(st));
    SetRefused(stations, at, [&] { TObjectBatch::PasteValues(*FSession, targets, copied, "x"); });
  }

  void SetRefused(const std::vector<TLKBaseObject*>& stations, int at,
                  const std::function<void()>& set) {
    TMorvekHistory& h = FSession->History();
    h.EndStep();
    const size_t undo0 = h.UndoCount(), redo0 = h.RedoCount();
    const std::string doc0 = Document();
    std::vector<TObjectState> before;
    for (TLKBaseObject* st : stations)
      before.push_back(CaptureState(static_cast<TStation*>(st)));
    auto* refusing = stations[static_cast<size_t>(at) % stations.size()];
    TLKSubscription refuse = refusing->OnChange.Add(
        [](TLKBaseEditable*) { throw std::runtime_error("refused by the model"); });
    bool refused = false;
    try {
      set();
    } catch (const std::runtime_error&) {
      refused = true;
    }
    refuse.Reset();
    if (!refused) Fail("the refusal did not pass on");
    for (size_t i = 0; i < stations.size(); ++i) {
      const TObjectState now = CaptureState(static_cast<TStation*>(stations[i]));
      if (now.Changed != before[i].Changed || !now.Values || !before[i].Values ||
          *now.Values != *before[i].Values)
        Fail(stations[i]->ToString() + " kept part of a value refused by another");
    }
    if (Document() != doc0) Fail("a refused value on several stations changed the transaction");
    if (h.UndoCount() != undo0 || h.RedoCount() != redo0)
      Fail("a refused value on several stations left a step");
  }

  static BadId BadOf(int which) {
    constexpr BadId kinds[] = {BadId::Dup, BadId::Neg, BadId::Missing, BadId::Big, BadId::Kind};
    return kinds[static_cast<size_t>(which) % 5];
  }

  void Delete(int which, int kind) {
    TMorvekSession& s = *FSession;
    TMorvekObject* o = nullptr;
    switch (kind % 3) {
    case 0:
      o = Pick(s.Stations().Items(), which);
      break;
    case 1:
      o = Pick(s.Broadcasts().Items(), which);
      break;
    default:
      o = Pick(s.Transmissions().Items(), which);
    }
    if (!o) return;
    const TObjectKey key = KeyOf(o);
    FTouched = key;
    const std::vector<TObjectKey> before = DeleteKeys(s.Transaction());
    {
      TMorvekHistory::TScope step(s.History(), "");
      o->Delete();
    }
    // What went with the object, and nothing deleted on its own before.
    for (const TObjectKey& k : DeleteKeys(s.Transaction()))
      if (std::find(before.begin(), before.end(), k) == before.end()) {
        // The latest deletion says why it went: an undone one no longer does.
        if (k == key)
          FWentWith.erase(k);
        else
          FWentWith[k] = key;
        // A deletion of my own takes back the wish to keep it.
        FKept.erase(std::remove_if(FKept.begin(), FKept.end(),
                                   [&](const TKept& kept) { return kept.Key == k; }),
                    FKept.end());
      }
  }

  // --- several objects of one kind at once, as a list's selection

  // Up to four objects of the kind, from which on (each once).
  std::vector<TMorvekObject*> PickSeveral(int which, int kind, int count) {
    TMorvekSession& s = *FSession;
    std::vector<TMorvekObject*> out;
    for (int i = 0; i <= count % 4; ++i) {
      TMorvekObject* o = nullptr;
      switch (kind % 3) {
      case 0:
        o = Pick(s.Stations().Items(), which + i);
        break;
      case 1:
        o = Pick(s.Broadcasts().Items(), which + i);
        break;
      default:
        o = Pick(s.Transmissions().Items(), which + i);
      }
      if (o && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    return out;
  }

  // The step is one, whatever it took: undo takes it back whole (the
  // shadow check of the step compares the transaction).
  void CheckOneStep(size_t undoBefore, const std::string& label) {
    TMorvekHistory& h = FSession->History();
    h.EndStep();
    // A fetch that brought newer server values may drop older steps: never
    // more than one new one, and the last is this one.
    if (h.UndoCount() > undoBefore + 1)
      Fail("made " + std::to_string(h.UndoCount() - undoBefore) + " steps instead of one");
    if (h.UndoCount() == 0 || h.RedoCount() != 0) Fail("made no step");
    if (!label.empty() && h.UndoLabel() != label)
      Fail("the step is named \"" + h.UndoLabel() + "\", not \"" + label + "\"");
  }

  // A list's selection deleted with the list's label.
  void DeleteSeveral(int which, int kind, int count) {
    const std::vector<TMorvekObject*> objects = PickSeveral(which, kind, count);
    if (objects.empty()) return;
    DeleteMany(objects, std::string(),
               [this](const std::vector<TMorvekObject*>& o, const std::string& label) {
                 TObjectBatch::Delete(*FSession, o, label);
               });
  }

  void PasteValues(int from, int kind, int count) {
    TMorvekSession& s = *FSession;
    const std::vector<TMorvekObject*> source = PickSeveral(from, kind, 0);
    std::vector<TMorvekObject*> targets = PickSeveral(from + 1, kind, count);
    if (source.empty() || targets.empty()) return;
    // Only objects still listed by their owner take edits from a user.
    targets.erase(std::remove_if(targets.begin(), targets.end(),
                                 [](TMorvekObject* o) {
                                   if (auto* b = dynamic_cast<TBroadcast*>(o)) return !b->Station();
                                   if (auto* t = dynamic_cast<TTransmission*>(o)) return !t->Broadcast();
                                   return false;
                                 }),
                  targets.end());
    if (targets.empty()) return;
    const TObjectBatch::TCopiedValues copied = TObjectBatch::CopyValues(*source.front());
    size_t differ = 0;
    for (TMorvekObject* t : targets)
      for (const auto& [name, value] : copied.Values)
        differ += LKFindValue(copied.Kind, name)->Get(*t) != value ? 1 : 0;
    const size_t undoBefore = s.History().UndoCount();
    const std::string label = TObjectBatch::PasteLabel(targets);
    const size_t set = TObjectBatch::PasteValues(s, targets, copied, label);
    if (set != differ)
      Fail("set " + std::to_string(set) + " values where " + std::to_string(differ) + " differ");
    for (TMorvekObject* t : targets)
      for (const auto& [name, value] : copied.Values)
        if (LKFindValue(copied.Kind, name)->Get(*t) != value)
          Fail(Name(KeyOf(t)) + " does not hold the pasted " + name);
    if (set > 0) CheckOneStep(undoBefore, label);
  }

  // A subset of the held objects of one kind (kind % 3), chosen by the bits
  // of mask over their order; at least one when any is held.
  std::vector<TMorvekObject*> Subset(int kind, int mask) {
    TMorvekSession& s = *FSession;
    std::vector<TMorvekObject*> all;
    auto take = [&](const auto& container) {
      for (auto* o : container.Items())
        all.push_back(o);
    };
    switch (kind % 3) {
    case 0:
      take(s.Stations());
      break;
    case 1:
      take(s.Broadcasts());
      break;
    default:
      take(s.Transmissions());
    }
    std::vector<TMorvekObject*> out;
    for (size_t i = 0; i < all.size(); ++i)
      if ((mask >> (i % 10)) & 1) out.push_back(all[i]);
    if (out.empty() && !all.empty()) out.push_back(all[static_cast<size_t>(mask) % all.size()]);
    return out;
  }

  // One value given to many objects of one kind, as one step: undo takes
  // all of it back (the shadow documents check that), and the step is named
  // after the value when more than one object changed.
  void BulkEdit(int kind, int mask, int which) {
    TMorvekSession& s = *FSession;
    std::vector<TMorvekObject*> objects = Subset(kind, mask);
    if (objects.empty()) return;
    std::string name;
    TLKVariant value;
    switch (kind % 3) {
    case 0: {
      constexpr const char* names[] = {"Nickname", "Description", "Location", "Status"};
      name = names[static_cast<size_t>(which) % 4];
      value = TLKVariant(Value("bulk"));
      break;
    }
    case 1:
      objects.erase(std::remove_if(objects.begin(), objects.end(),
                                   [](TMorvekObject* o) {
                                     return !static_cast<TBroadcast*>(o)->Station();
                                   }),
                    objects.end());
      name = "BroadcastStart";
      value = TLKVariant(int64_t(1200000000 + FStep * 60 + which % 7));
      break;
    default:
      objects.erase(std::remove_if(objects.begin(), objects.end(),
                                   [](TMorvekObject* o) {
                                     return !static_cast<TTransmission*>(o)->Broadcast();
                                   }),
                    objects.end());
      name = "Timestamp";
      value = TLKVariant(int64_t(1200000000 + FStep * 60 + which % 7));
    }
    if (objects.empty()) return;
    const TLKValueInfo* info = LKFindValue(objects[0]->ClassType(), name);
    if (!info) Fail("bulk-edit: no value " + name);
    value = LKValueFromText(info->Get(*objects[0]), LKValueText(value));
    // Listed twice, and a null pointer: each once, the null passed over.
    std::vector<TMorvekObject*> listed = objects;
    listed.push_back(objects.front());
    listed.push_back(nullptr);
    SetOnMany(objects, *info, value, [&] { s.Tracker().SetObjectsValue(listed, name, value); });
  }

  // One value given to many objects by set, as one step: every one holds
  // it, those that held it already are left alone (flag and entry), those
  // that changed have an entry, and the step is named after the value when
  // more than one changed.
  void SetOnMany(const std::vector<TMorvekObject*>& objects, const TLKValueInfo& info,
                 const TLKVariant& value, const std::function<void()>& set) {
    TMorvekSession& s = *FSession;
    s.History().EndStep();
    size_t changing = 0;
    std::vector<std::pair<bool, bool>> was; // holding it already: changed, entry
    for (TMorvekObject* o : objects) {
      const bool holds = info.Get(*o) == value;
      changing += holds ? 0 : 1;
      was.emplace_back(o->Changed(), s.Transaction().FindUpdateEntry(o) != nullptr);
    }
    const size_t undo = s.History().UndoCount();
    set();
    s.History().EndStep();
    for (size_t i = 0; i < objects.size(); ++i) {
      TMorvekObject* o = objects[i];
      if (info.Get(*o) != value) Fail(o->ToString() + " did not take the value set on several");
    }
    if (changing == 0) {
      for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->Changed() != was[i].first ||
            (s.Transaction().FindUpdateEntry(objects[i]) != nullptr) != was[i].second)
          Fail(objects[i]->ToString() + " held the value already and was changed");
      return;
    }
    if (s.History().UndoCount() != std::min(undo + 1, TMorvekHistory::Limit) ||
        s.History().RedoCount() != 0)
      Fail(std::to_string(changing) + " changes of one value are not one step");
    const std::string kindName = ObjectKindName(KeyOf(objects[0]).Kind);
    const std::string label = changing == 1 ? "" : LKFormat("change of %s of %d %ss", info.Caption,
                                                             int(changing), kindName);
    if (!label.empty() && s.History().UndoLabel() != label)
      Fail("the step reads \"" + s.History().UndoLabel() + "\", not \"" + label + "\"");
  }

  // Many objects of one kind deleted as one step, named by the history.
  void BulkDelete(int kind, int mask) {
    std::vector<TMorvekObject*> objects = Subset(kind, mask);
    if (objects.empty()) return;
    // Listed twice, and a null pointer: each once, the null passed over.
    objects.push_back(objects.front());
    objects.push_back(nullptr);
    DeleteMany(objects, "", [this](const std::vector<TMorvekObject*>& o, const std::string&) {
      FSession->Tracker().DeleteObjects(o);
    });
  }

  // Deletes objects through del, as one step (named label, or by the
  // history "deletion of ..."); what went with them is noted as with a
  // single deletion. A failed request (what hangs on an object is fetched
  // first) leaves every object and the transaction as they were.
  void DeleteMany(const std::vector<TMorvekObject*>& objects, const std::string& label,
                  const std::function<void(const std::vector<TMorvekObject*>&, const std::string&)>& del) {
    TMorvekSession& s = *FSession;
    std::set<TObjectKey> picked;
    for (TMorvekObject* o : objects)
      if (o) picked.insert(KeyOf(o));
    const std::vector<TObjectKey> before = DeleteKeys(s.Transaction());
    s.History().EndStep();
    const size_t undo = s.History().UndoCount();
    const std::string docBefore = Document();
    try {
      del(objects, label);
    } catch (const EAPICallFailed&) {
      for (const TObjectKey& k : picked)
        if (!s.Tracker().FindObject(k)) Fail("a failed deletion freed " + Name(k));
      // The fetches that went well are loads: they may have merged in what
      // another editor changed. No deletion of the failed command stays.
      if (DeleteKeys(s.Transaction()) != before) Fail("a failed deletion changed the transaction");
      if (s.History().UndoCount() > undo) Fail("a failed deletion left a step");
      throw;
    }
    s.History().EndStep();
    for (const TObjectKey& k : picked)
      if (s.Tracker().FindObject(k)) Fail("deletion of several: " + Name(k) + " is still held");
    // One step at most: the loads a deletion makes (what hangs on an object)
    // may bring newer server values, and then no step is kept.
    if (s.History().UndoCount() > undo + 1 || s.History().RedoCount() != 0)
      Fail("the deletions of several objects are not one step");
    if (Document() != docBefore && s.History().UndoCount() == undo + 1) {
      if (!label.empty() && s.History().UndoLabel() != label)
        Fail("the step is named \"" + s.History().UndoLabel() + "\", not \"" + label + "\"");
      if (label.empty() && picked.size() > 1 && s.History().UndoLabel() != LKFormat(
              "deletion of %d %ss", int(picked.size()), ObjectKindName(picked.begin()->Kind)))
        Fail("the deletions of several objects read \"" + s.History().UndoLabel() + "\"");
      if (s.History().UndoLabel().rfind("deletion of ", 0) != 0)
        Fail("the deletions of several objects read \"" + s.History().UndoLabel() + "\"");
    }
    for (const TObjectKey& k : DeleteKeys(s.Transaction())) {
      if (std::find(before.begin(), before.end(), k) != before.end()) continue;
      if (picked.count(k)) {
        FWentWith.erase(k);
      } else {
        // Went with the nearest owner that was picked.
        for (const TObjectKey& o : ServerOwners(k))
          if (picked.count(o)) {
            FWentWith[k] = o;
            break;
          }
      }
      FKept.erase(std::remove_if(FKept.begin(), FKept.end(),
                                 [&](const TKept& kept) { return kept.Key == k; }),
                  FKept.end());
    }
  }

  void Inject(int which) {
    Fault f;
    std::string path;
    switch (which % 8) {
    case 0:
      path = "call/import";
      f.status = 503;
      break;
    case 1:
      path = "call/import";
      f.cutAfter = static_cast<size_t>(which / 8 * 3); // applied, reply cut
      break;
    case 2:
      path = "call/listStations";
      f.status = 503;
      break;
    case 3:
      path = "call/listStations";
      f.notXml = true;
      break;
    case 4:
      if (TStation* st = Pick(FSession->Stations().Items(), which / 8)) {
        path = "station/" + std::to_string(st->ID());
        f.status = 503;
      }
      break;
    case 5:
      path = "call/listStations";
      f.badId = BadOf(which / 8);
      break;
    case 6:
      if (TStation* st = Pick(FSession->Stations().Items(), which / 40)) {
        path = "station/" + std::to_string(st->ID());
        f.badId = BadOf(which / 8);
      }
      break;
    default:
      if (TBroadcast* b = Pick(FSession->Broadcasts().Items(), which / 40)) {
        path = "broadcast/" + std::to_string(b->ID());
        f.badId = BadOf(which / 8);
      }
    }
    if (path.empty()) return;
    SetFault(path, f, false);
  }

  // --- the conflict dialog

  bool Chose(const TObjectKey& key, const std::string& what, size_t index = SIZE_MAX) const {
    return std::any_of(FChoices.begin(), FChoices.end(), [&](const TChoiceRecord& c) {
      return c.Key == key && c.What == what && (index == SIZE_MAX || c.Index == index);
    });
  }

  void Track(const TObjectKey& key, size_t index, const TLKVariant& value, const std::string& why) {
    Retire(key, index);
    FTracked.push_back({key, index, value, why});
  }
  void Retire(const TObjectKey& key, size_t index = SIZE_MAX) {
    FTracked.erase(std::remove_if(FTracked.begin(), FTracked.end(),
                                  [&](const TTracked& t) {
                                    return t.Key == key && (index == SIZE_MAX || t.Index == index);
                                  }),
                   FTracked.end());
  }

  // What a held object lists: a station's broadcasts and their
  // transmissions, a broadcast's transmissions.
  std::vector<TObjectKey> HeldDependents(TMorvekObject* o) {
    std::vector<TObjectKey> out;
    auto transmissionsOf = [&](TBroadcast* b) {
      for (int i = 0; i < b->TransmissionCount(); ++i)
        out.push_back(KeyOf(b->GetTransmission(i)));
    };
    if (auto* st = dynamic_cast<TStation*>(o)) {
      for (int i = 0; i < st->BroadcastCount(); ++i) {
        out.push_back(KeyOf(st->GetBroadcast(i)));
        transmissionsOf(st->GetBroadcast(i));
      }
    } else if (auto* b = dynamic_cast<TBroadcast*>(o)) {
      transmissionsOf(b);
    }
    return out;
  }

  // Whether o is still held; o may be gone, so it is only compared.
  bool Held(const void* o) const {
    bool held = false;
    FSession->Tracker().ForEachObject(
        [&](TMorvekObject* h) { held |= static_cast<const void*>(h) == o; });
    return held;
  }

  // I keep their newer version of key: it stays, with its owners and with
  // what went with it only because its owner was deleted; unless I delete
  // an owner all the same.
  void KeepTheirs(const TObjectKey& key, const std::set<TObjectKey>& deletedAnyway) {
    const std::vector<TObjectKey> owners = ServerOwners(key);
    for (const TObjectKey& o : owners)
      if (deletedAnyway.count(o) || Chose(o, "delete anyway")) return;
    FKept.push_back({key, "kept"});
    for (const TObjectKey& o : owners)
      FKept.push_back({o, "the owner of kept " + Name(key)});
    // What went with it: its own cascade, or its share of its owner's.
    std::vector<TObjectKey> went;
    for (const auto& [d, with] : FWentWith)
      if (with == key) went.push_back(d);
    for (const TObjectKey& o : owners)
      for (const TObjectKey& d : ServerDependents(key))
        if (auto it = FWentWith.find(d); it != FWentWith.end() && it->second == o) went.push_back(d);
    // Not what goes with an owner I delete all the same.
    auto deletedWith = [&](const TObjectKey& d) {
      if (deletedAnyway.count(d) || Chose(d, "delete anyway")) return true;
      for (const TObjectKey& o : ServerOwners(d))
        if (deletedAnyway.count(o) || Chose(o, "delete anyway")) return true;
      return false;
    };
    for (const TObjectKey& d : went)
      if (!deletedWith(d) && Exists(d)) FKept.push_back({d, "deleted with kept " + Name(key)});
  }

  // Asks as the window does: the dialog only when some change is not merged
  // by itself; Cancel applies nothing. Returns whether it went on. Fresh:
  // the changes were fetched just now (met conflicts may be of an older
  // load).
  bool Resolve(const std::vector<TConcurrentChange>& changes, int arg, bool fresh) {
    TMorvekSession& s = *FSession;
    if (fresh) CheckTheirsAreTheirs(changes);
    const bool ask = std::any_of(changes.begin(), changes.end(), AsksTheUser);
    std::vector<TConcurrentChoice> choices = KeepMine(changes);
    if (ask) {
      std::optional<std::vector<TConcurrentChoice>> answers = Answers(changes, arg);
      if (!answers) {
        if (FVerbose) std::cerr << "    dialog: Cancel\n";
        return false;
      }
      choices = *answers;
    }
    struct TMade {
      TMorvekObject* Object;
      TObjectKey Key;
      std::vector<TObjectKey> Dependents;
    };
    std::vector<TMade> made, dropped;
    std::set<TObjectKey> deletedAnyway;
    std::vector<TObjectKey> keep;
    for (size_t i = 0; i < changes.size(); ++i) {
      const TConcurrentChange& c = changes[i];
      const TConcurrentChoice& ch = choices[i];
      TObjectKey key{TObjectKind::Station, c.ID};
      if (!ObjectKindOf(c.Class, key.Kind)) continue;
      auto record = [&](const std::string& what, size_t index = SIZE_MAX) {
        FChoices.push_back({FStep, key, what, index});
        if (FVerbose)
          std::cerr << "    dialog: " << Name(key) << " " << what
                    << (index == SIZE_MAX ? "" : " " + Caption(key.Kind, index)) << "\n";
      };
      switch (c.Kind) {
      case TConcurrentChange::Merged:
      case TConcurrentChange::Conflicting:
        for (size_t k = 0; k < c.Merge.Conflicts.size(); ++k) {
          const TValueConflict& v = c.Merge.Conflicts[k];
          if (k < ch.TakeTheirs.size() && ch.TakeTheirs[k]) {
            record("take theirs", v.Index);
            Retire(key, v.Index);
          } else {
            record("keep mine", v.Index);
            Track(key, v.Index, v.Mine, "kept mine in the dialog");
          }
        }
        break;
      case TConcurrentChange::DeletedByThem:
        record(ch.Recreate ? "recreate" : "drop");
        (ch.Recreate ? made : dropped).push_back({c.Object, key, c.Object ? HeldDependents(c.Object) : std::vector<TObjectKey>{}});
        break;
      case TConcurrentChange::DeletedByBoth:
        break; // nothing to choose: the server has nothing to delete
      case TConcurrentChange::ChangedByThem:
        record(ch.DeleteAnyway ? "delete anyway" : "keep theirs");
        if (ch.DeleteAnyway)
          deletedAnyway.insert(key);
        else
          keep.push_back(key);
        break;
      }
    }
    const size_t kept = FKept.size();
    for (const TObjectKey& key : keep)
      KeepTheirs(key, deletedAnyway);
    const std::string unresolved = Document();
    (void)ApplyConcurrentChanges(s, changes, choices);
    s.History().EndStep();
    FResolved = TShadowStep{unresolved, Document()};
    for (size_t i = kept; i < FKept.size(); ++i)
      FKept[i].Level = s.History().UndoCount();
    for (const TMade& m : dropped) {
      Retire(m.Key);
      for (const TObjectKey& d : m.Dependents)
        Retire(d);
    }
    // A made-again object is new now: my values go with it.
    for (const TMade& m : made) {
      if (!m.Object || !Held(m.Object)) continue;
      const TObjectKey now = KeyOf(m.Object);
      for (TTracked& t : FTracked)
        if (t.Key == m.Key) t.Key = now;
      const TLKValues values = LKCaptureValues(*m.Object);
      const auto& table = m.Object->ClassType()->Values;
      for (size_t i = 0; i < values.size(); ++i)
        if (table[i].Uploaded) Track(now, i, values[i], "made again in the dialog");
    }
    return true;
  }

  // What the check says of other editors' work is what the server holds of
  // that very object.
  void CheckTheirsAreTheirs(const std::vector<TConcurrentChange>& changes) {
    for (const TConcurrentChange& c : changes) {
      TObjectKey key{TObjectKind::Station, c.ID};
      if (!ObjectKindOf(c.Class, key.Kind)) continue;
      const std::optional<TLKValues> now = ServerValues(key);
      if (c.Kind == TConcurrentChange::DeletedByThem) {
        if (now) Fail("the check says another editor deleted " + Name(key) + ", which the server has");
        continue;
      }
      if (!c.Theirs) continue;
      if (!now) Fail("the check read values of " + Name(key) + ", which the server does not have");
      if (UploadedDiffer(key.Kind, *c.Theirs, *now))
        Fail("the check read values for " + Name(key) + " that the server does not hold for it: " +
             ValuesText(*c.Theirs) + " instead of " + ValuesText(*now));
    }
  }

  // --- refreshing and loading

  TSnapshot Snap() const {
    TMorvekSession& s = *FSession;
    TSnapshot snap;
    auto add = [&](auto* o, const std::string& extra) {
      const auto base = s.Transaction().Base(o);
      std::ostringstream text;
      text << static_cast<const void*>(o) << " " << ValuesText(LKCaptureValues(*o)) << " changed "
           << o->Changed() << " base " << (base ? ValuesText(*base) : "none") << " " << extra;
      snap.Objects[KeyOf(o)] = text.str();
    };
    for (TStation* st : s.Stations().Items()) {
      std::string list;
      for (int i = 0; i < st->BroadcastCount(); ++i)
        list += std::to_string(st->GetBroadcast(i)->ID()) + ",";
      add(st, list);
    }
    for (TBroadcast* b : s.Broadcasts().Items()) {
      std::string list;
      for (int i = 0; i < b->TransmissionCount(); ++i)
        list += std::to_string(b->GetTransmission(i)->ID()) + ",";
      add(b, list);
    }
    for (TTransmission* t : s.Transmissions().Items())
      add(t, "");
    snap.Document = s.Transaction().WriteDocument();
    snap.Undo = s.History().UndoCount();
    snap.Redo = s.History().RedoCount();
    return snap;
  }

  void Unchanged(const TSnapshot& before, const std::string& what) {
    const TSnapshot after = Snap();
    for (const auto& [key, text] : before.Objects) {
      auto it = after.Objects.find(key);
      if (it == after.Objects.end()) Fail(what + " dropped " + Name(key));
      if (it->second != text) Fail(what + " changed " + Name(key) + ":\n" + text + "\n" + it->second);
    }
    for (const auto& [key, text] : after.Objects)
      if (!before.Objects.count(key)) Fail(what + " brought " + Name(key));
    if (after.Document != before.Document)
      Fail(what + " changed the transaction:\n" + before.Document + "\n---\n" + after.Document);
    if (after.Undo != before.Undo || after.Redo != before.Redo) Fail(what + " changed the history");
  }

  // After a load that went through: nothing came that the server does not
  // have, and every object it loaded (all stations, or the broadcasts of one)
  // that holds nothing of mine holds the server's values.
  void LoadedAsServerHas(const TSnapshot& before, const std::string& what, TStation* owner = nullptr) {
    TMorvekSession& s = *FSession;
    s.Tracker().ForEachObject([&](TMorvekObject* o) {
      const TObjectKey key = KeyOf(o);
      // Work of mine on what they deleted is held until the upload asks.
      const bool pending = o->Changed() && s.Transaction().FindUpdateEntry(o);
      if (key.ID >= 0 && !before.Objects.count(key) && !Exists(key) && !pending)
        Fail(what + " brought " + Name(key) + ", which the server does not have");
    });
    auto asServerHas = [&](TMorvekObject* o) {
      if (o->ID() <= 0 || o->Changed() || s.Transaction().FindUpdateEntry(o)) return;
      const TObjectKey key = KeyOf(o);
      const std::optional<TLKValues> now = ServerValues(key);
      if (now && UploadedDiffer(key.Kind, LKCaptureValues(*o), *now))
        Fail(what + " left " + Name(key) + " with values the server does not hold for it: " +
             ValuesText(LKCaptureValues(*o)) + " instead of " + ValuesText(*now));
    };
    if (!owner) {
      for (TStation* st : s.Stations().Items())
        asServerHas(st);
      return;
    }
    for (int i = 0; i < owner->BroadcastCount(); ++i)
      asServerHas(owner->GetBroadcast(i));
  }

  // Refresh as the window does: then the conflicts it met are asked.
  void Refresh(int choice) {
    TMorvekSession& s = *FSession;
    const TSnapshot before = Snap();
    std::exception_ptr failed;
    try {
      s.Loader().RefreshBaseData(false);
    } catch (const std::exception&) {
      failed = std::current_exception();
      Unchanged(before, "a refresh that failed");
    }
    if (!failed) LoadedAsServerHas(before, "a refresh");
    Resolve(MetConflicts(s), choice, false);
    if (failed) std::rethrow_exception(failed);
  }

  void BadLoad(int which, int station) {
    TMorvekSession& s = *FSession;
    TStation* st = Pick(s.Stations().Items(), station);
    if (!st || st->ID() <= 0) return;
    Fault f;
    f.badId = BadOf(which);
    SetFault("station/" + std::to_string(st->ID()), f, true);
    const TSnapshot before = Snap();
    try {
      st->LoadBroadcasts();
    } catch (const std::exception&) {
      Unchanged(before, "a load of broadcasts that failed");
      throw;
    }
    LoadedAsServerHas(before, "a load of broadcasts", st);
  }

  // --- uploading

  // Just before the upload is posted: nothing another editor wrote since my
  // base is replaced or deleted unless I chose so; and the ids the server
  // will give the new objects. Never raises: a finding waits for the step's
  // end.
  void BeforePost(const std::string& body) {
    FPostMap.clear();
    try {
      TxmlDocument doc;
      doc.LoadFromString(body);
      // The new ids first: in document order, per kind, after the highest
      // one ever given.
      std::map<TObjectKind, int64_t> next;
      std::set<TObjectKey> deleted, updated;
      for (auto& c : doc.Root()->Children()) {
        if (c->NodeType() != ntElement) continue;
        if (c->GetName() == "delete") {
          if (auto kind = KindNamed(c->GetAttribute("type")))
            deleted.insert({*kind, std::stoi(c->GetAttribute("id"))});
          continue;
        }
        const std::optional<TObjectKind> kind = KindNamed(c->GetName());
        if (!kind) continue;
        const int32_t id = std::stoi(c->GetChildContent("ID"));
        if (id < 0) {
          if (!next.count(*kind)) next[*kind] = NextFreeID(*kind);
          FPostMap[id] = static_cast<int32_t>(next[*kind]++);
        } else if (*kind != TObjectKind::Transmission) {
          updated.insert({*kind, id});
        }
      }
      for (const TObjectKey& key : updated)
        BeforeUpdate(key);
      for (const TObjectKey& key : deleted)
        BeforeDeletion(key, deleted);
    } catch (const TFinding& f) {
      if (FBeforePost.empty()) FBeforePost = f.Text;
    } catch (const std::exception& e) {
      if (FBeforePost.empty()) FBeforePost = std::string("looking at the upload raised ") + e.what();
    }
  }

  std::string TheirWritesOf(const TObjectKey& key) const {
    std::string out;
    for (const TTheirWrite& w : FTheirWrites)
      if (w.Key == key) out += " [step " + std::to_string(w.Step) + ": " + w.Caption + " " + w.Value + "]";
    return out;
  }

  void BeforeUpdate(const TObjectKey& key) {
    TMorvekObject* o = FSession->Tracker().FindObject(key);
    const auto base = o ? FSession->Transaction().Base(o) : nullptr;
    if (!base) return;
    const std::optional<TLKValues> now = ServerValues(key);
    if (!now) return; // gone: the update is refused
    const TLKValues sent = LKCaptureValues(*o);
    const auto& table = ClassOfKind(key.Kind)->Values;
    for (size_t i = 0; i < table.size(); ++i)
      if (table[i].Uploaded && !SameOnServer(key.Kind, i, (*now)[i], (*base)[i]) &&
          !SameOnServer(key.Kind, i, sent[i], (*now)[i]) && !Chose(key, "keep mine", i))
        Fail("my upload replaces a value another editor wrote of " + Name(key) + ": " +
             table[i].Caption + " (loaded " + LKValueText((*base)[i]) + ", theirs " +
             LKValueText((*now)[i]) + ", mine " + LKValueText(sent[i]) + ")" + TheirWritesOf(key));
  }

  void BeforeDeletion(const TObjectKey& key, const std::set<TObjectKey>& deleted) {
    const std::optional<TLKValues> now = ServerValues(key);
    if (!now) return;
    const auto* base = FSession->Transaction().DeletedBase(ClassOfKind(key.Kind), key.ID);
    if (base && base->Values && UploadedDiffer(key.Kind, *now, *base->Values) &&
        !Chose(key, "delete anyway"))
      Fail("my upload deletes what another editor changed: " + Name(key) + TheirWritesOf(key));
    if (Chose(key, "delete anyway")) return;
    // What the server deletes with it that I never saw: made since.
    for (const TObjectKey& d : ServerDependents(key)) {
      if (d.Kind == TObjectKind::Transmission) continue;
      if (deleted.count(d) || FSession->Transaction().DeletedBase(ClassOfKind(d.Kind), d.ID)) continue;
      Fail("my upload deletes what another editor made: " + Name(d) + " with " + Name(key));
    }
  }

  void Upload(bool during, int which, int choice) {
    TMorvekSession& s = *FSession;
    // My deletions: each reaches the server unless I keep something of
    // theirs (a keep takes back what it needs and what went with it).
    const std::vector<TObjectKey> deleting = DeleteKeys(s.Transaction());
    const size_t choicesBefore = FChoices.size();
    // As the window does: what other editors changed meanwhile first.
    if (!Resolve(FindConcurrentChanges(s), choice, true)) return;
    const bool kept = std::any_of(FChoices.begin() + static_cast<std::ptrdiff_t>(choicesBefore),
                                  FChoices.end(),
                                  [](const TChoiceRecord& c) { return c.What == "keep theirs"; });
    FDeletionsToLand = kept ? std::vector<TObjectKey>{} : deleting;
    // The review keeps an upload with errors from starting; in this model
    // the user makes none.
    for (const ::TFinding& f : ValidateTransaction(s.Transaction()))
      if (f.Severity == TFindingSeverity::Error) Fail("the review refuses the upload: " + f.Text);
    const std::string sent = s.Transaction().WriteDocument();
    const bool importFaulty = FFaulty;
    std::map<TObjectKey, TLKValues> held; // as the upload begins
    s.Tracker().ForEachObject([&](TMorvekObject* o) {
      if (o->ID() > 0) held[KeyOf(o)] = LKCaptureValues(*o);
    });
    struct TDuring {
      TObjectKey Key;
      size_t Index = 0;
      TLKVariant Value;
    };
    std::optional<TDuring> typed;
    if (during)
      FDuring = [&, which] {
        TMorvekObject* o = nullptr;
        const char* value = nullptr;
        const std::string v = Value("during");
        if (which % 3 < 2) {
          TStation* st = Pick(s.Stations().Items(), which / 3);
          if (!st) return;
          o = st;
          value = which % 3 == 0 ? "Status" : "Nickname";
          if (which % 3 == 0)
            st->SetStatus(v);
          else
            st->SetNickname(v);
        } else {
          TBroadcast* b = Pick(s.Broadcasts().Items(), which / 3);
          if (!b || !b->Station()) return;
          o = b;
          value = "BroadcastStart";
          b->SetBroadcastStart(1400000000 + FStep * 60);
        }
        const size_t index = IndexOf(o->ClassType(), value);
        typed = TDuring{KeyOf(o), index, LKCaptureValues(*o)[index]};
        Retire(typed->Key, index); // my newer edit
      };
    TUploadOutcome out;
    try {
      out = s.Uploader().UploadKeepingLaterWork();
    } catch (const EAPICallFailed& e) {
      FDuring = nullptr;
      FPostMap.clear();
      if (!FBeforePost.empty()) Fail(FBeforePost);
      const std::string what = e.what();
      if (!importFaulty) {
        // The reason, without its numbers, tells one refusal from another.
        const size_t at = what.find("refused: ");
        std::string reason = at == std::string::npos ? std::string() : what.substr(at + 9);
        std::string shape;
        for (char c : reason)
          if (!isdigit(static_cast<unsigned char>(c)))
            shape += c;
          else if (shape.empty() || shape.back() != '#')
            shape += '#';
        Fail("the sandbox refused the upload (" + shape + "): " + what);
      }
      if (what.find("failed") == std::string::npos) Fail("a refusal without a message: " + what);
      return;
    }
    FDuring = nullptr;
    if (!FBeforePost.empty()) Fail(FBeforePost);
    for (const TObjectKey& key : std::exchange(FDeletionsToLand, {}))
      if (Exists(key)) Fail("my deletion of " + Name(key) + " did not reach the server");
    if (FVerbose) {
      std::cerr << "    posted:";
      for (auto& [local, id] : FPostMap)
        std::cerr << " " << local << " as " << id;
      std::cerr << (FBeforePost.empty() ? "" : "; " + FBeforePost) << "\n    reply: " << out.Reply << "\n";
    }
    // Held back whole, with the reason, only where another editor took
    // away what they belong to.
    const bool theyTookIt = !FTheirDeletes.empty() &&
                            out.UnplacedError.find("cannot be placed") != std::string::npos;
    if (!out.Unplaced.empty() && !importFaulty && !theyTookIt)
      Fail("the changes made during the upload were not placed: " + out.UnplacedError);
    if (!importFaulty && !out.RefreshError.empty()) Fail("refresh after upload: " + out.RefreshError);
    if (out.Reply.find("Import successful") == std::string::npos &&
        out.Reply.find("accepted the upload") == std::string::npos)
      Fail("an upload reported done with the reply: " + out.Reply);
    // The history starts afresh: no choice can be undone any more.
    for (TKept& k : FKept)
      k.Level = 0;
    // New objects are the server's now.
    for (TTracked& t : FTracked)
      if (t.Key.ID < 0 && FPostMap.count(t.Key.ID)) t.Key.ID = FPostMap[t.Key.ID];
    // The server holds what was sent: every station element of a server
    // station, as sent.
    TxmlDocument doc;
    doc.LoadFromString(sent);
    for (auto& c : doc.Root()->Children()) {
      if (c->NodeType() != ntElement || c->GetName() != "station") continue;
      const std::string id = c->GetChildContent("ID");
      if (id.empty() || id[0] == '-') continue;
      const auto rows = FServer->Query("SELECT nickname, description FROM stations WHERE id = ?", {id});
      if (rows.empty()) continue; // deleted further down the same document
      if (rows[0][0] != c->GetChildContent("Nickname") ||
          rows[0][1] != c->GetChildContent("Description"))
        Fail("station " + id + " on the server is not what the upload sent");
    }
    std::optional<TObjectKey> placed; // where the edit made meanwhile belongs
    if (typed) {
      if (out.Kept == 0) Fail("an edit made during the upload was not kept");
      TObjectKey expected = typed->Key;
      if (expected.ID < 0 && FPostMap.count(expected.ID)) expected.ID = FPostMap[expected.ID];
      std::optional<TObjectKey> holder;
      s.Tracker().ForEachObject([&](TMorvekObject* o) {
        const TObjectKey key = KeyOf(o);
        if (key.Kind != typed->Key.Kind || LKCaptureValues(*o)[typed->Index] != typed->Value) return;
        if (o->ID() > 0 && !(key == expected))
          Fail("an edit made during the upload moved onto another server object: " + Name(key) +
               " instead of " + Name(expected));
        if (o->ID() < 0 || s.Transaction().FindUpdateEntry(o)) holder = key;
      });
      if (!holder && out.Unplaced.empty()) Fail("the edit made during the upload is not pending");
      if (holder) {
        placed = *holder;
        Track(*holder, typed->Index, typed->Value, "made while the upload waited");
      }
    } else if (out.Kept != 0) {
      Fail("an upload kept changes although nothing changed while it ran");
    }
    FPostMap.clear();
    if (!out.RefreshError.empty()) return;
    LoadedAsServerHas(TSnapshot{}, "the refresh after the upload");
    // No server object holds values it was not given: what is pending on
    // one is the edit made on it meanwhile, nothing else.
    s.Tracker().ForEachObject([&](TMorvekObject* o) {
      if (o->ID() <= 0 || !s.Transaction().FindUpdateEntry(o)) return;
      const TObjectKey key = KeyOf(o);
      const std::optional<TLKValues> now = ServerValues(key);
      if (!now) return;
      const TLKValues mine = LKCaptureValues(*o);
      const auto& table = o->ClassType()->Values;
      for (size_t i = 0; i < table.size(); ++i) {
        if (SameOnServer(key.Kind, i, mine[i], (*now)[i]) ||
            (placed && *placed == key && typed->Index == i))
          continue;
        // My old copy of what another editor changed, or what came from
        // elsewhere.
        if (held.count(key) && held[key][i] == mine[i])
          Fail("after the upload " + Name(key) + " holds its old value where another editor wrote: " +
               table[i].Caption + " " + LKValueText(mine[i]) + " instead of " +
               LKValueText((*now)[i]) + TheirWritesOf(key));
        Fail("after the upload " + Name(key) + " holds values it was not given: " +
             table[i].Caption + " " + LKValueText(mine[i]) + " instead of " +
             LKValueText((*now)[i]));
      }
    });
  }

  // --- uploading some entries

  // Some of the entries, drawn from which, go up with what they need; the
  // server then holds exactly those (and what the server deletes with a
  // deletion), everything else stays pending as it was, in the journal too.
  void UploadSelected(int which, int choice) {
    TMorvekSession& s = *FSession;
    if (s.Transaction().empty()) return;
    std::mt19937 pick(static_cast<unsigned>(which));
    std::vector<TEntryKey> keys;
    for (TTransactionNode* e : s.Transaction())
      if (pick() % 2) keys.push_back(EntryKeyOf(e));
    auto chosenNow = [&] {
      std::vector<TTransactionNode*> out;
      for (TTransactionNode* e : s.Transaction())
        if (std::find(keys.begin(), keys.end(), EntryKeyOf(e)) != keys.end()) out.push_back(e);
      return out;
    };
    if (chosenNow().empty()) return;
    // As the window does: what other editors changed meanwhile, for what goes.
    {
      const TUploadSelection first = TUploadSelection::Of(s.Transaction(), chosenNow());
      std::set<TObjectKey> going;
      for (TTransactionNode* e : first.Entries()) {
        if (auto* d = dynamic_cast<TTransactionDelete*>(e)) {
          TObjectKind kind;
          if (ObjectKindOf(d->TargetClass(), kind)) going.insert({kind, d->TargetID()});
          continue;
        }
        for (TMorvekObject* o = static_cast<TTransactionUpdate*>(e)->Instance(); o;) {
          going.insert(KeyOf(o));
          if (auto* t = dynamic_cast<TTransmission*>(o))
            o = t->Broadcast();
          else if (auto* b = dynamic_cast<TBroadcast*>(o))
            o = b->Station();
          else
            o = nullptr;
        }
      }
      std::vector<TConcurrentChange> changes = FindConcurrentChanges(s);
      changes.erase(std::remove_if(changes.begin(), changes.end(),
                                   [&](const TConcurrentChange& c) {
                                     TObjectKind kind;
                                     return !ObjectKindOf(c.Class, kind) || !going.count({kind, c.ID});
                                   }),
                    changes.end());
      if (!Resolve(changes, choice, true)) return;
    }
    const std::vector<TTransactionNode*> chosen = chosenNow();
    if (chosen.empty()) return;
    const TUploadSelection selection = TUploadSelection::Of(s.Transaction(), chosen);
    CheckNeeds(selection);
    for (const ::TFinding& f : ValidateTransaction(s.Transaction()))
      if (f.Severity == TFindingSeverity::Error) Fail("the review refuses the upload: " + f.Text);

    const std::string before = s.Transaction().WriteDocument();
    const std::string sent = selection.WriteDocument();
    // The rest as it is: server objects by key with their values, deletions,
    // and the new objects' document.
    std::map<TObjectKey, TLKValues> restChanged;
    std::vector<TObjectKey> restDeleted, sentDeleted;
    std::vector<TTransactionNode*> restEntries;
    size_t restNew = 0;
    for (TTransactionNode* e : s.Transaction()) {
      const bool goes = selection.Contains(e);
      if (auto* d = dynamic_cast<TTransactionDelete*>(e)) {
        TObjectKind kind;
        if (ObjectKindOf(d->TargetClass(), kind))
          (goes ? sentDeleted : restDeleted).push_back({kind, d->TargetID()});
        if (!goes) restEntries.push_back(e);
        continue;
      }
      if (goes) continue;
      restEntries.push_back(e);
      TMorvekObject* o = static_cast<TTransactionUpdate*>(e)->Instance();
      if (o->ID() < 0)
        ++restNew;
      else
        restChanged[KeyOf(o)] = LKCaptureValues(*o);
    }
    TxmlDocument restDoc;
    restDoc.Root()->SetName("morvek-transaction");
    for (TTransactionNode* e : restEntries)
      e->WriteEntry(restDoc.Root());
    const std::string rest = restDoc.SaveToString();

    const bool importFaulty = FFaulty;
    TUploadOutcome out;
    FPostedPart = sent;
    try {
      out = s.Uploader().UploadSelected(selection);
    } catch (const EAPICallFailed& e) {
      FPostedPart.clear();
      FPostMap.clear();
      if (!FBeforePost.empty()) Fail(FBeforePost);
      if (!importFaulty) Fail(std::string("the sandbox refused an upload of some entries: ") + e.what());
      if (s.Transaction().WriteDocument() != before)
        Fail("a refused upload of some entries changed the transaction");
      return;
    }
    FPostedPart.clear();
    if (!FBeforePost.empty()) Fail(FBeforePost);
    if (out.Reply.find("Import successful") == std::string::npos &&
        out.Reply.find("accepted the upload") == std::string::npos)
      Fail("an upload of some entries reported done with the reply: " + out.Reply);
    if (out.Kept != 0) Fail("an upload of some entries counted changes made meanwhile");
    const bool theyTookIt = !FTheirDeletes.empty() &&
                            out.UnplacedError.find("cannot be placed") != std::string::npos;
    if (!out.Unplaced.empty() && !importFaulty && !theyTookIt)
      Fail("the entries not chosen were not placed again: " + out.UnplacedError);
    // A choice of theirs kept among what stays can still be taken back by
    // undo: the upload only takes steps away, so its step is at most where
    // its level says.
    // The server holds what went: deletions landed, new objects exist,
    // stations as sent.
    for (const TObjectKey& key : sentDeleted)
      if (Exists(key)) Fail("the chosen deletion of " + Name(key) + " did not reach the server");
    TxmlDocument doc;
    doc.LoadFromString(sent);
    for (auto& c : doc.Root()->Children()) {
      if (c->NodeType() != ntElement || c->GetName() == "delete") continue;
      const std::optional<TObjectKind> kind = KindNamed(c->GetName());
      const int32_t id = std::stoi(c->GetChildContent("ID"));
      if (kind && id < 0 && FPostMap.count(id) && !Exists({*kind, FPostMap[id]}))
        Fail("the chosen new " + c->GetName() + " " + std::to_string(id) + " is not on the server");
      if (c->GetName() != "station" || id < 0) continue;
      const auto rows = FServer->Query("SELECT nickname, description FROM stations WHERE id = ?",
                                       {std::to_string(id)});
      if (!rows.empty() && (rows[0][0] != c->GetChildContent("Nickname") ||
                            rows[0][1] != c->GetChildContent("Description")))
        Fail("station " + std::to_string(id) + " on the server is not what the upload sent");
    }
    // Nothing that was held back reached the server: a held-back new object
    // was not created, a held-back deletion did not happen (unless the
    // server took it with a chosen deletion).
    for (const TObjectKey& key : restDeleted)
      if (!Exists(key) && !std::any_of(sentDeleted.begin(), sentDeleted.end(), [&](const TObjectKey& d) {
            const std::vector<TObjectKey> deps = ServerOwnersWere(key);
            return std::find(deps.begin(), deps.end(), d) != deps.end();
          }) && !FTheirDeletes.count(key))
        Fail("the deletion of " + Name(key) + " reached the server although it was not chosen");
    // Tracked values of chosen new objects are the server's now; those of
    // held-back new objects moved to their new local ids.
    for (TTracked& t : FTracked)
      if (t.Key.ID < 0 && FPostMap.count(t.Key.ID)) t.Key.ID = FPostMap[t.Key.ID];
    if (out.Unplaced.empty()) RemapLocal(rest, s.Transaction().WriteDocument(), true);
    const std::vector<TObjectKey> went = WentUp(doc);
    FPostMap.clear();
    if (!out.Unplaced.empty()) return;
    // The rest is pending, as it was: every held-back change and deletion
    // has its entry, the held-back values are still there, and nothing else
    // is pending.
    size_t newNow = 0, changedNow = 0, deletedNow = 0;
    for (TTransactionNode* e : s.Transaction()) {
      if (dynamic_cast<TTransactionDelete*>(e)) {
        ++deletedNow;
        continue;
      }
      TMorvekObject* o = static_cast<TTransactionUpdate*>(e)->Instance();
      if (o->ID() < 0)
        ++newNow;
      else
        ++changedNow;
    }
    for (auto& [key, values] : restChanged) {
      TMorvekObject* o = s.Tracker().FindObject(key);
      if (!o) {
        if (!FTheirDeletes.count(key)) Fail("held-back " + Name(key) + " is gone after the upload");
        continue;
      }
      if (!s.Transaction().FindUpdateEntry(o)) Fail("held-back " + Name(key) + " is no longer pending");
      const TLKValues now = LKCaptureValues(*o);
      const auto base = s.Transaction().Base(o);
      const auto& table = o->ClassType()->Values;
      for (size_t i = 0; i < table.size(); ++i)
        if (table[i].Uploaded && !SameOnServer(key.Kind, i, now[i], values[i]) &&
            !(base && SameOnServer(key.Kind, i, now[i], (*base)[i])))
          Fail("held-back " + Name(key) + " lost my " + table[i].Caption + ": " +
               LKValueText(values[i]) + " became " + LKValueText(now[i]));
    }
    for (const TObjectKey& key : restDeleted)
      if (Exists(key) && !s.Transaction().FindDeleteEntry(ClassOfKind(key.Kind), key.ID))
        Fail("the held-back deletion of " + Name(key) + " is no longer pending");
    if (out.Unmapped == 0 && newNow != restNew)
      Fail("after an upload of some entries " + std::to_string(newNow) + " new objects are pending, not " +
           std::to_string(restNew));
    if (changedNow > restChanged.size() || deletedNow > restDeleted.size())
      Fail("an upload of some entries left more pending than it held back:\n" + rest + "\n--- is\n" +
           s.Transaction().WriteDocument());
    // The journal on disk holds the rest.
    CheckJournalRestores(*FSession, *FKeeper, "the");
    CheckKeptSteps(went, sentDeleted);
  }

  // The objects a posted document of some entries updated or created, under
  // their server ids (a new one the reply named no id for is left out).
  std::vector<TObjectKey> WentUp(TxmlDocument& doc) {
    std::vector<TObjectKey> out;
    for (auto& c : doc.Root()->Children()) {
      if (c->NodeType() != ntElement || c->GetName() == "delete") continue;
      const std::optional<TObjectKind> kind = KindNamed(c->GetName());
      if (!kind) continue;
      int32_t id = std::stoi(c->GetChildContent("ID"));
      if (id < 0) id = FPostMap.count(id) ? FPostMap[id] : 0;
      if (id > 0) out.push_back({*kind, id});
    }
    return out;
  }

  // After an upload of some entries the steps of the rest stay: undoing
  // every one of them and redoing it gives back the same document (and so
  // does redoing every redo step and undoing it), and none of them touches
  // what went: undone to the first, the objects that went are still as
  // sent, and the deletions that went are not pending again.
  void CheckKeptSteps(const std::vector<TObjectKey>& went, const std::vector<TObjectKey>& deleted) {
    TMorvekSession& s = *FSession;
    TMorvekHistory& h = s.History();
    const std::string doc = Document();
    const size_t undo = h.UndoCount(), redo = h.RedoCount();
    std::map<TObjectKey, TLKValues> sent;
    for (const TObjectKey& key : went)
      if (TMorvekObject* o = s.Tracker().FindObject(key)) sent[key] = LKCaptureValues(*o);
    auto untouched = [&](const char* when) {
      for (auto& [key, values] : sent) {
        TMorvekObject* o = s.Tracker().FindObject(key);
        if (!o) {
          Fail(std::string(when) + ", " + Name(key) + " that went up is gone");
          continue;
        }
        if (s.Transaction().FindUpdateEntry(o))
          Fail(std::string(when) + ", " + Name(key) + " that went up is pending again");
        if (!(LKCaptureValues(*o) == values))
          Fail(std::string(when) + ", " + Name(key) + " that went up changed: " +
               ValuesText(LKCaptureValues(*o)) + " instead of " + ValuesText(values));
      }
      for (const TObjectKey& key : deleted)
        if (s.Transaction().FindDeleteEntry(ClassOfKind(key.Kind), key.ID))
          Fail(std::string(when) + ", the deletion of " + Name(key) + " that went up is pending again");
    };
    for (size_t i = 0; i < undo; ++i)
      h.Undo();
    untouched("every kept step undone");
    for (size_t i = 0; i < undo; ++i)
      h.Redo();
    if (Document() != doc || h.UndoCount() != undo || h.RedoCount() != redo)
      Fail("after an upload of some entries, undoing the " + std::to_string(undo) +
           " kept steps and redoing them did not give back the transaction:\n" + doc +
           "\n--- is\n" + Document());
    for (size_t i = 0; i < redo; ++i)
      h.Redo();
    untouched("every kept step redone");
    for (size_t i = 0; i < redo; ++i)
      h.Undo();
    if (Document() != doc || h.UndoCount() != undo || h.RedoCount() != redo)
      Fail("after an upload of some entries, redoing the " + std::to_string(redo) +
           " kept redo steps and undoing them did not give back the transaction:\n" + doc +
           "\n--- is\n" + Document());
  }

  // What the selection takes along: a new owner of what goes, and the
  // deletions of what a deleted owner held.
  void CheckNeeds(const TUploadSelection& selection) {
    TMorvekTransaction& t = FSession->Transaction();
    for (TTransactionNode* e : selection.Entries()) {
      if (auto* u = dynamic_cast<TTransactionUpdate*>(e)) {
        for (TMorvekObject* o = u->Instance(); o;) {
          if (o->ID() < 0) {
            TTransactionUpdate* owner = t.FindUpdateEntry(o);
            if (owner && !selection.Contains(owner))
              Fail("the upload of some entries leaves out new " + Name(KeyOf(o)) + " that they need");
          }
          if (auto* tr = dynamic_cast<TTransmission*>(o))
            o = tr->Broadcast();
          else if (auto* b = dynamic_cast<TBroadcast*>(o))
            o = b->Station();
          else
            o = nullptr;
        }
        continue;
      }
      auto* d = static_cast<TTransactionDelete*>(e);
      const TLKClass* child = d->TargetClass() == TStation::StaticClass()     ? TBroadcast::StaticClass()
                              : d->TargetClass() == TBroadcast::StaticClass() ? TTransmission::StaticClass()
                                                                               : nullptr;
      if (!child) continue;
      for (int32_t id : t.DeletedUnder(child, d->TargetID(), false))
        if (TTransactionDelete* dep = t.FindDeleteEntry(child, id); dep && !selection.Contains(dep))
          Fail("the upload of some entries deletes " + d->Description() + " but not " + dep->Description());
    }
  }

  // The owners a deleted object had, as its deleted base names them.
  std::vector<TObjectKey> ServerOwnersWere(const TObjectKey& key) {
    std::vector<TObjectKey> out;
    const auto* base = FSession->Transaction().DeletedBase(ClassOfKind(key.Kind), key.ID);
    if (!base || base->ParentID <= 0) return out;
    if (key.Kind == TObjectKind::Broadcast) {
      out.push_back({TObjectKind::Station, base->ParentID});
    } else if (key.Kind == TObjectKind::Transmission) {
      const TObjectKey b{TObjectKind::Broadcast, base->ParentID};
      out.push_back(b);
      const auto* bb = FSession->Transaction().DeletedBase(TBroadcast::StaticClass(), b.ID);
      if (bb && bb->ParentID > 0) out.push_back({TObjectKind::Station, bb->ParentID});
    }
    return out;
  }

  // --- the other editor

  // The id of an object of kind for them to work on: mostly one I hold or
  // delete, else any the server has.
  int32_t PickID(TObjectKind kind, int which) {
    const std::vector<int32_t> server = ServerIDs(kind);
    std::vector<int32_t> mine;
    FSession->Tracker().ForEachObject([&](TMorvekObject* o) {
      const TObjectKey key = KeyOf(o);
      if (key.Kind == kind && key.ID > 0) mine.push_back(key.ID);
    });
    for (const TObjectKey& k : DeleteKeys(FSession->Transaction()))
      if (k.Kind == kind) mine.push_back(k.ID);
    mine.erase(std::remove_if(mine.begin(), mine.end(),
                              [&](int32_t id) {
                                return std::find(server.begin(), server.end(), id) == server.end();
                              }),
               mine.end());
    const size_t at = static_cast<size_t>(which) / 4;
    if (which % 4 != 0 && !mine.empty()) return mine[at % mine.size()];
    return server.empty() ? 0 : server[at % server.size()];
  }

  // Their session holding the object of key, with its owners' lists loaded.
  TMorvekObject* TheirObject(TMorvekSession& t, const TObjectKey& key) {
    if (key.ID <= 0) return nullptr;
    if (key.Kind == TObjectKind::Station) return t.GetStation(key.ID);
    const int32_t owner = ServerOwner(key);
    const int32_t station =
        key.Kind == TObjectKind::Broadcast ? owner : ServerOwner({TObjectKind::Broadcast, owner});
    TStation* st = t.GetStation(station);
    if (!st) return nullptr;
    st->LoadBroadcasts();
    if (key.Kind == TObjectKind::Broadcast) return t.Broadcasts().Find(key.ID);
    TBroadcast* b = t.Broadcasts().Find(owner);
    if (!b) return nullptr;
    b->LoadTransmissions();
    return t.Transmissions().Find(key.ID);
  }

  void TheyDo(const std::string& n, int which, int field) {
    TNoFault lifted(*this);
    TMorvekSession& t = Theirs();
    const std::string v = Value("they");
    std::vector<std::pair<TObjectKey, TLKValues>> touched;
    auto touch = [&](TMorvekObject* o) { touched.push_back({KeyOf(o), LKCaptureValues(*o)}); };
    if (n == "they-edit-station") {
      auto* st = static_cast<TStation*>(TheirObject(t, {TObjectKind::Station, PickID(TObjectKind::Station, which)}));
      if (!st) return;
      touch(st);
      ChangeStation(st, field % 5, {v, "T"}, FStep);
    } else if (n == "they-edit-broadcast") {
      auto* b = static_cast<TBroadcast*>(
          TheirObject(t, {TObjectKind::Broadcast, PickID(TObjectKind::Broadcast, which)}));
      if (!b) return;
      touch(b);
      ChangeBroadcast(b, field % 5, {1200000000, 5000000, "USB"}, FStep);
    } else if (n == "they-edit-transmission") {
      auto* tr = static_cast<TTransmission*>(
          TheirObject(t, {TObjectKind::Transmission, PickID(TObjectKind::Transmission, which)}));
      if (!tr) return;
      touch(tr);
      if (field % 2 == 0) {
        tr->SetTimestamp(1200000000 + FStep * 60);
      } else {
        tr->Callsign().SetSimpleValue(v);
        tr->NotifyChange();
      }
    } else if (n == "they-new-station") {
      t.NewStation()->SetNickname(Value("their new"));
    } else if (n == "they-new-broadcast") {
      auto* st = static_cast<TStation*>(TheirObject(t, {TObjectKind::Station, PickID(TObjectKind::Station, which)}));
      if (!st) return;
      st->NewBroadcast()->SetBroadcastStart(1300000000 + FStep);
    } else if (n == "they-new-transmission") {
      auto* b = static_cast<TBroadcast*>(
          TheirObject(t, {TObjectKind::Broadcast, PickID(TObjectKind::Broadcast, which)}));
      if (!b) return;
      b->NewTransmission()->SetTimestamp(1300000000 + FStep);
    } else if (n == "they-delete") {
      const TObjectKind kind = static_cast<TObjectKind>(field % 3);
      const TObjectKey key{kind, PickID(kind, which)};
      TMorvekObject* o = TheirObject(t, key);
      if (!o) return;
      FTheirDeletes.insert(key);
      for (const TObjectKey& d : ServerDependents(key))
        FTheirDeletes.insert(d);
      FTheirWrites.push_back({FStep, key, "deleted", ""});
      o->Delete();
    } else {
      Fail("unknown operation " + n);
    }
    for (auto& [key, was] : touched)
      if (TMorvekObject* o = t.Tracker().FindObject(key)) {
        const TLKValues now = LKCaptureValues(*o);
        for (const TLKValueInfo* info : LKDifferentValues(o->ClassType(), was, now))
          FTheirWrites.push_back(
              {FStep, key, info->Caption, LKValueText(now[IndexOf(o->ClassType(), info)])});
      }
    if (t.Transaction().empty()) return;
    try {
      t.Uploader().UploadTransaction();
    } catch (const EAPICallFailed& e) {
      Fail(std::string("another editor's upload was refused: ") + e.what());
    }
  }

  // --- the second running editor on the same data folder

  void SecondStart(int which) {
    if (FSecond) return;
    TNoFault lifted(*this);
    FSecond = std::make_unique<TMorvekSession>(nullptr, [this] { return FServer->BaseURL(); });
    const std::string url = FServer->BaseURL();
    FSecondKeeper = std::make_unique<TJournalKeeper>(
        *FSecond, FDir.string(), [url] { return url; }, [] { return std::string("demo"); },
        std::chrono::milliseconds(0));
    FSecond->HTTPClient().SetRunner(
        [this](const std::function<void()>& transfer, const THTTPExchange&) {
          FSecondKeeper->Flush();
          transfer();
        });
    FSecond->Login("demo", "demo");
    FSecond->Loader().RefreshBaseData(false);
    const TJournalKeeper::TFound found = SecondFinds();
    if (found.Kept.empty() || which % 3 == 0) return;
    const TJournalKeeper::TKept& k = found.Kept[static_cast<size_t>(which / 3) % found.Kept.size()];
    k.Work.ApplyTo(*FSecond);
    FSecondKeeper->Adopt(k.Path, k.Work.Summary().Server, k.Work.Summary().User);
    CheckJournals();
  }

  TJournalKeeper::TFound SecondFinds() {
    TJournalKeeper::TFound found = FSecondKeeper->Find();
    for (const TJournalKeeper::TKept& k : found.Kept)
      if (!FKeeper->Path().empty() && k.Path == FKeeper->Path())
        Fail("the second editor found the first editor's live journal");
    if (!found.Unreadable.empty())
      Fail("the second editor could not read a journal: " + found.Unreadable[0].Reason);
    return found;
  }

  // Each running editor's journal restores its own transaction.
  void CheckJournals() {
    CheckLiveJournals();
    CheckJournalRestores(*FSession, *FKeeper, "the");
    if (FSecond) CheckJournalRestores(*FSecond, *FSecondKeeper, "the second editor's");
  }

  void CheckLiveJournals() {
    // A journal's first write is on its way on the keeper's own thread.
    FKeeper->Flush();
    if (FSecondKeeper) FSecondKeeper->Flush();
    const std::string mine = FKeeper->Path();
    if (!mine.empty() && !fs::exists(mine)) Fail("the first editor's live journal is gone");
    if (!FSecondKeeper) return;
    const std::string second = FSecondKeeper->Path();
    if (!second.empty() && second == mine) Fail("two running editors share one journal");
    if (!second.empty() && !fs::exists(second)) Fail("the second editor's live journal is gone");
  }

  // --- journals

  // Something the transaction names is gone from the server (another editor
  // deleted it): a restore leaves it out, as it says.
  bool SomethingGone(TMorvekSession& s) {
    bool gone = false;
    for (TTransactionNode* e : s.Transaction()) {
      if (auto* u = dynamic_cast<TTransactionUpdate*>(e)) {
        TMorvekObject* o = u->Instance();
        if (o->ID() > 0 && !Exists(KeyOf(o))) gone = true;
        if (auto* b = dynamic_cast<TBroadcast*>(o); b && b->Station() && b->Station()->ID() > 0)
          gone |= !Exists(KeyOf(b->Station()));
        if (auto* t = dynamic_cast<TTransmission*>(o); t && t->Broadcast() && t->Broadcast()->ID() > 0)
          gone |= !Exists(KeyOf(t->Broadcast()));
      }
    }
    for (const TObjectKey& k : DeleteKeys(s.Transaction()))
      gone |= !Exists(k);
    return gone;
  }

  // How work restored from s's journal differs from s's transaction ("" when
  // it does not): a restore brings the work back exactly as it was written,
  // but for the local ids of new objects.
  static std::string WorkDiffers(const std::string& mineText, const std::string& restoredText) {
    const std::string mine = Renumbered(mineText), restored = Renumbered(restoredText);
    return mine == restored ? std::string() : ":\n" + mine + "\n---\n" + restored;
  }

  // Local ids change where work is made anew (a restore, an opened file):
  // my tracked values follow their objects.
  void RemapLocal(const std::string& before, const std::string& after, bool same) {
    const std::vector<int32_t> was = LocalIDs(before), now = LocalIDs(after);
    for (TTracked& t : FTracked)
      if (t.Key.ID < 0) {
        auto it = std::find(was.begin(), was.end(), t.Key.ID);
        if (same && it != was.end()) t.Key.ID = now[static_cast<size_t>(it - was.begin())];
      }
  }

  // The process dies: the journal on disk is what is left. A new process
  // logs in and restores it.
  // The program asked to end while a list is merged (a signal handled at a
  // pause of the merge): the merge stops there, nothing of it reaches the
  // journal, and the next start finds the work as it was when the call
  // began.
  void EndDuringMerge(int at) {
    TMorvekSession& s = *FSession;
    int pauses = 0;
    s.Loader().SetYieldEvery(1);
    s.Loader().SetYield([&] {
      if (++pauses == 1 + at % 8) s.Loader().StopMerging();
    });
    std::exception_ptr failed; // a fault injected before
    try {
      s.Loader().RefreshBaseData(false);
    } catch (const EAPICallFailed&) {
      if (!s.Loader().MergeAbandoned()) failed = std::current_exception();
    }
    s.Loader().SetYield(nullptr);
    // The program ends either way.
    s.Loader().StopMerging();
    Kill(s.Loader().MergeAbandoned() ? std::optional<std::string>(FAtLastCall) : std::nullopt);
    if (failed) std::rethrow_exception(failed);
  }

  // A kill; asBefore: the work the journal must hold, where not the work
  // the session holds now.
  void Kill(std::optional<std::string> asBefore = std::nullopt) {
    const std::string before = asBefore ? *asBefore : FSession->Transaction().WriteDocument();
    // A kill after the last write: the window writes before every call
    // (half merged, it writes nothing more).
    FKeeper->Flush();
    const std::string path = FKeeper->Path();
    FKeeper.reset();
    FSession.reset();
    FServer->ClearFaults();
    FFaultPath.clear();
    FFaulty = FOwnFault = false;
    for (TKept& k : FKept)
      k.Level = 0;
    Start();
    TJournalKeeper::TFound found = FKeeper->Find();
    if (!found.Unreadable.empty())
      Fail("the journal could not be read: " + found.Unreadable[0].Reason);
    const TJournalKeeper::TKept* mine = nullptr;
    for (const TJournalKeeper::TKept& k : found.Kept) {
      if (FSecondKeeper && !FSecondKeeper->Path().empty() && k.Path == FSecondKeeper->Path())
        Fail("the first editor found the second editor's live journal");
      if (k.Path == path) mine = &k;
    }
    if (!mine) {
      if (Renumbered(before) != Renumbered(FSession->Transaction().WriteDocument()))
        Fail("unsent work had no journal");
      return;
    }
    const std::vector<std::string> lost = mine->Work.ApplyTo(*FSession);
    FKeeper->Adopt(mine->Path, mine->Work.Summary().Server, mine->Work.Summary().User);
    const std::string after = FSession->Transaction().WriteDocument();
    const std::string differs = WorkDiffers(before, after);
    if (lost.empty() && !differs.empty()) Fail("the restored transaction differs: " + differs);
    RemapLocal(before, after, differs.empty());
    if (!lost.empty()) FLostInRestore = true;
  }

  // The journal on disk as its text (written since a change or not).
  static std::string JournalOnDisk(TMorvekSession&, TJournalKeeper& keeper) {
    return ReadJournalText(keeper.Path());
  }

  // The journal the keeper wrote piece by piece reads back to the text the
  // whole writer makes of the same work (but the time it was saved).
  void CheckIncrementalJournal(TMorvekSession& s, TJournalKeeper& keeper, const std::string& whose) {
    keeper.Flush();
    if (keeper.Path().empty() || !keeper.LastError().empty()) return;
    auto unsaved = [](std::string text) {
      const size_t at = text.find("  <saved unix=\"");
      if (at != std::string::npos) text.erase(at, text.find('\n', at) - at);
      return text;
    };
    const std::string disk = unsaved(ReadJournalText(keeper.Path()));
    const std::string whole = unsaved(WriteJournal(s, keeper.Server(), keeper.User(), 0));
    if (disk != whole) {
      size_t at = 0;
      while (at < disk.size() && at < whole.size() && disk[at] == whole[at])
        ++at;
      Fail(whose + " journal on disk differs from the whole journal at byte " +
           std::to_string(at) + ": " + disk.substr(at > 80 ? at - 80 : 0, 200) + " / " +
           whole.substr(at > 80 ? at - 80 : 0, 200));
    }
  }

  void CheckJournalRestores(TMorvekSession& s, TJournalKeeper& keeper, const std::string& whose) {
    keeper.Flush();
    if (keeper.Path().empty()) {
      if (!s.Transaction().empty()) Fail("unsent work without a journal");
      return;
    }
    const std::string text = JournalOnDisk(s, keeper);
    TUnsentWork work = [&] {
      try {
        return TUnsentWork::FromJournal(text);
      } catch (const std::exception& e) {
        Fail(std::string("the editor's own journal is refused: ") + e.what());
      }
    }();
    TNoFault lifted(*this);
    TMorvekSession fresh(nullptr, [this] { return FServer->BaseURL(); });
    fresh.Login("demo", "demo");
    const std::vector<std::string> lost = work.ApplyTo(fresh);
    if (!lost.empty() && !SomethingGone(s)) Fail("restoring the journal left out: " + lost[0]);
    if (const std::string differs =
            WorkDiffers(s.Transaction().WriteDocument(), fresh.Transaction().WriteDocument());
        lost.empty() && !differs.empty())
      Fail(whose + " journal restores another transaction: " + differs);
  }

  // --- after every step

  // The transaction as a document that compares across local ids; when it
  // cannot be written (a finding of its own), why.
  std::string Document() const {
    try {
      return Renumbered(FSession->Transaction().WriteDocument());
    } catch (const std::exception& e) {
      return std::string("(cannot be written: ") + e.what() + ")";
    }
  }

  // The server's values each held object was last read with.
  std::map<TObjectKey, TLKValues> Bases() const {
    std::map<TObjectKey, TLKValues> out;
    const TMorvekSession& s = *FSession;
    auto add = [&](const auto& container) {
      for (auto* o : container.Items())
        if (o->ID() > 0)
          if (std::shared_ptr<const TLKValues> base = s.Transaction().Base(o)) out[KeyOf(o)] = *base;
    };
    add(s.Stations());
    add(s.Broadcasts());
    add(s.Transmissions());
    return out;
  }

  // Whether a step read newer server values of an object it already held:
  // another editor's work merged in, which undo rightly keeps.
  bool NewerBases(const std::map<TObjectKey, TLKValues>& before) const {
    const std::map<TObjectKey, TLKValues> after = Bases();
    for (const auto& [key, values] : before) {
      const TLKValues* now = nullptr;
      if (auto it = after.find(key); it != after.end())
        now = &it->second;
      else if (const auto* gone = FSession->Transaction().DeletedBase(ClassOfKind(key.Kind), key.ID);
               gone && gone->Values)
        now = gone->Values.get(); // deleted in the step, as read then
      if (now && !(*now == values)) return true;
    }
    return false;
  }

  // Undo puts back the transaction as it was before the step, redo as it
  // was after it. Each step of the history has its pair of documents here;
  // a pair is compared only while the transaction is as the step left it
  // (a refresh may have merged other editors' values since), and not for a
  // step that merged them itself (merged, which undo keeps: then the
  // document before the step is not what undo must give).
  // A random subset of the entries rolled back at once (those of new
  // objects left out, as the overview refuses them): one step, after which
  // none of them is left and every rolled-back object holds the server's
  // values; a failed request changes nothing. With andBack, the step is
  // undone and redone at once: undo puts back the transaction as it was,
  // redo the roll-back's.
  void RollbackMany(int pick, int andBack) {
    TMorvekSession& s = *FSession;
    std::vector<TTransactionNode*> chosen;
    size_t i = 0;
    for (TTransactionNode* e : s.Transaction()) {
      const bool in = ((static_cast<unsigned>(pick) * 2654435761u) >> (i++ % 29)) & 1u;
      auto* u = dynamic_cast<TTransactionUpdate*>(e);
      if (!in || (u && u->Instance()->ID() < 0)) continue;
      chosen.push_back(e);
      if (u) FRolledBackMany.insert(KeyOf(u->Instance()));
    }
    if (chosen.empty()) return;
    // A command starts a step of its own: the edits before it are one.
    s.History().EndStep();
    const std::string before = Document();
    const size_t undo0 = s.History().UndoCount();
    try {
      s.Tracker().RollbackEntries(chosen);
    } catch (const EAPICallFailed&) {
      if (Document() != before || s.History().UndoCount() != undo0)
        Fail("a failed roll-back of many entries changed the transaction or the history:\n" +
             before + "\n--- is\n" + Document());
      throw;
    }
    for (const TObjectKey& key : FRolledBackMany) {
      TMorvekObject* o = s.Tracker().FindObject(key);
      if (!o) continue;
      if (o->Changed() || s.Transaction().FindUpdateEntry(o))
        Fail("rolled back with many, " + Name(key) + " is still changed");
      const std::optional<TLKValues> server = ServerValues(key);
      const TLKValues mine = LKCaptureValues(*o);
      if (server)
        for (size_t k = 0; k < mine.size() && k < server->size(); ++k)
          if (!SameOnServer(key.Kind, k, mine[k], (*server)[k]))
            Fail("rolled back with many, " + Name(key) + " " + Caption(key.Kind, k) + " is " +
                 LKValueText(mine[k]) + ", the server's " + LKValueText((*server)[k]));
    }
    // Once another editor wrote to the server, undo of a roll-back gives
    // the history's answer for values that moved on there: not compared.
    if (andBack % 2 == 0 || !FTheirWrites.empty() || !FTheirDeletes.empty()) return;
    const std::string after = Document();
    s.History().Undo();
    if (Document() != before)
      Fail("undo of a roll-back of many entries did not put back the transaction:\n" + before +
           "\n--- is\n" + Document());
    s.History().Redo();
    if (Document() != after)
      Fail("redo of a roll-back of many entries did not roll back again:\n" + after +
           "\n--- is\n" + Document());
  }

  void CheckUndo(const TOp& op, size_t undo0, size_t redo0, const std::string& before,
                 bool merged) {
    TMorvekHistory& h = FSession->History();
    const size_t undo1 = h.UndoCount(), redo1 = h.RedoCount();
    const std::string after = Document();
    if (op.Name == "undo" && undo0 > 0 && undo1 + 1 == undo0) {
      if (undo1 < FShadow.size() && !FShadow[undo1].After.empty() && before == FShadow[undo1].After &&
          after != FShadow[undo1].Before)
        Fail(op.Text() + ": undo did not put back the transaction as it was before the step:\n" +
             FShadow[undo1].Before + "\n--- is\n" + after);
      return;
    }
    if (op.Name == "redo" && undo1 == undo0 + 1) {
      if (undo0 < FShadow.size() && !FShadow[undo0].Before.empty() && before == FShadow[undo0].Before &&
          after != FShadow[undo0].After)
        Fail(op.Text() + ": redo did not bring back the transaction as the step left it:\n" +
             FShadow[undo0].After + "\n--- is\n" + after);
      return;
    }
    if (undo1 == undo0 + 1 && redo1 == 0) {
      FShadow.resize(undo0);
      // A step of the conflict dialog's answers begins where they were
      // applied; one followed by other changes in the same call is not
      // compared.
      if (FResolved)
        FShadow.push_back(FResolved->After == after ? *FResolved : TShadowStep{});
      else if (merged)
        FShadow.push_back(TShadowStep{});
      else
        FShadow.push_back({before, after});
      return;
    }
    if (undo1 < undo0 || undo1 > undo0 + 1) FShadow.clear(); // steps dropped or several made
    FShadow.resize(std::min(FShadow.size(), undo1 + redo1));
    if (redo1 < redo0) FShadow.resize(std::min(FShadow.size(), undo1));
  }

  // What a step left: the entries and the objects flagged as changed.
  void Show() const {
    TMorvekSession& s = *FSession;
    std::cerr << "    entries:";
    for (TTransactionNode* e : s.Transaction())
      std::cerr << " [" << e->Description() << "]";
    std::cerr << "\n    changed:";
    auto changed = [](const auto& container) {
      for (auto* o : container.Items())
        if (o->Changed()) std::cerr << " [" << o->ToString() << " " << o->ID() << "]";
    };
    changed(s.Stations());
    changed(s.Broadcasts());
    changed(s.Transmissions());
    std::cerr << "\n    undo " << s.History().UndoCount() << " (" << s.History().UndoLabel()
              << "), redo " << s.History().RedoCount() << " (" << s.History().RedoLabel() << ")\n";
    if (!FKept.empty()) {
      std::cerr << "    to keep:";
      for (const TKept& k : FKept)
        std::cerr << " [" << Name(k.Key) << ": " << k.Why << "]";
      std::cerr << "\n";
    }
    if (!FTracked.empty()) {
      std::cerr << "    to stay:";
      for (const TTracked& t : FTracked)
        std::cerr << " [" << Name(t.Key) << " " << Caption(t.Key.Kind, t.Index) << " "
                  << LKValueText(t.Value) << "]";
      std::cerr << "\n";
    }
    if (FSecond) {
      std::cerr << "    second editor: " << FSecond->Transaction().size() << " entries, journal "
                << fs::path(FSecondKeeper->Path()).filename().string() << "; mine "
                << fs::path(FKeeper->Path()).filename().string() << "\n";
    }
  }

  template <class F> void CheckHeld(TMorvekSession& s, F fail) {
    CheckSessionHoldsTogether(s, fail);
    auto held = [&](const auto& container, const TLKClass* cls) {
      for (auto* o : container.Items()) {
        if (o->ID() > 0 && (container.IsMarkedDeleted(o->ID()) || s.Transaction().FindDeleteEntry(cls, o->ID())))
          fail(o->ToString() + " is both held and deleted");
        if (o->Changed() && !s.Transaction().FindUpdateEntry(o))
          fail(o->ToString() + " is changed but has no entry");
        if (o->ID() > 0 && !s.Transaction().FindUpdateEntry(o))
          if (auto base = s.Transaction().Base(o); base && *base != LKCaptureValues(*o))
            fail(o->ToString() + " differs from the server without an entry");
      }
    };
    held(s.Stations(), TStation::StaticClass());
    held(s.Broadcasts(), TBroadcast::StaticClass());
    held(s.Transmissions(), TTransmission::StaticClass());
    try {
      s.Transaction().WriteDocument();
    } catch (const std::exception& e) {
      fail(std::string("the transaction cannot be written: ") + e.what());
    }
  }

  bool IsDeletedLocally(const TObjectKey& key) {
    TMorvekSession& s = *FSession;
    if (s.Transaction().FindDeleteEntry(ClassOfKind(key.Kind), key.ID)) return true;
    switch (key.Kind) {
    case TObjectKind::Station:
      return s.Stations().IsMarkedDeleted(key.ID);
    case TObjectKind::Broadcast:
      return s.Broadcasts().IsMarkedDeleted(key.ID);
    default:
      return s.Transmissions().IsMarkedDeleted(key.ID);
    }
  }

  // The edits of the user: those steps may take a tracked value back.
  static bool UserEdits(const std::string& op) {
    return op == "undo" || op == "redo" || op == "delete" || op == "open-own-transaction" ||
           op == "delete-several" || op == "paste-values" ||
           op == "bulk-edit" || op == "bulk-delete";
  }

  void Check(const TOp& op, size_t undoBefore) {
    TMorvekSession& s = *FSession;
    CheckHeld(s, [&](const std::string& what) { Fail(op.Text() + ": " + what); });
    if (FSecond)
      CheckHeld(*FSecond, [&](const std::string& what) { Fail(op.Text() + ": the second editor: " + what); });
    try {
      CheckLiveJournals();
    } catch (const TFinding& f) {
      Fail(op.Text() + ": " + f.Text);
    }
    try {
      CheckIncrementalJournal(s, *FKeeper, "the");
      if (FSecond) CheckIncrementalJournal(*FSecond, *FSecondKeeper, "the second editor's");
    } catch (const TFinding& f) {
      Fail(op.Text() + ": " + f.Text);
    }

    // What I chose to keep of theirs stays, until I take the choice back or
    // delete it myself, or they delete it.
    const size_t undo = s.History().UndoCount();
    FKept.erase(std::remove_if(FKept.begin(), FKept.end(),
                               [&](const TKept& k) {
                                 return FTheirDeletes.count(k.Key) ||
                                        (op.Name == "undo" && undo < k.Level && undo < undoBefore);
                               }),
                FKept.end());
    for (TKept& k : FKept) {
      k.Level = std::min(k.Level, undo);
      if (IsDeletedLocally(k.Key))
        Fail(op.Text() + ": kept " + Name(k.Key) + " is deleted locally (" + k.Why + ")");
      if (!Exists(k.Key))
        Fail(op.Text() + ": kept " + Name(k.Key) + " was deleted on the server (" + k.Why + ")");
    }

    // My tracked values are pending on their objects or on the server.
    const bool lost = std::exchange(FLostInRestore, false);
    for (auto it = FTracked.begin(); it != FTracked.end();) {
      const TTracked& t = *it;
      TMorvekObject* o = s.Tracker().FindObject(t.Key);
      // Once on the server it was delivered, also while a later change of
      // the same object is pending: what another editor writes over it
      // afterwards is theirs to write.
      if (const std::optional<TLKValues> now = ServerValues(t.Key);
          now && SameOnServer(t.Key.Kind, t.Index, (*now)[t.Index], t.Value)) {
        it = FTracked.erase(it); // it reached the server
        continue;
      }
      const bool pending = o && LKCaptureValues(*o)[t.Index] == t.Value &&
                           (o->ID() < 0 || s.Transaction().FindUpdateEntry(o));
      if (pending) {
        ++it;
        continue;
      }
      if (UserEdits(op.Name) || lost || (FTouched && *FTouched == t.Key) || FRolledBackMany.count(t.Key) ||
          FTheirDeletes.count(t.Key)) {
        it = FTracked.erase(it);
        continue;
      }
      Fail(op.Text() + ": my edit of " + Name(t.Key) + " is neither pending nor on the server: " +
           Caption(t.Key.Kind, t.Index) + " " + LKValueText(t.Value) + " (" + t.Why + ")");
    }
  }

  static inline int GRuns = 0;
  bool FVerbose;
  std::unique_ptr<SandboxServer> FServer;
  fs::path FDir;
  std::unique_ptr<TMorvekSession> FSession;
  std::unique_ptr<TJournalKeeper> FKeeper;
  std::unique_ptr<TMorvekSession> FTheirs, FProbe;
  std::unique_ptr<TMorvekSession> FSecond;
  std::unique_ptr<TJournalKeeper> FSecondKeeper;
  std::function<void()> FDuring;
  // The fault in place: for the next step (fault), or for this one.
  std::string FFaultPath;
  Fault FFault;
  bool FFaulty = false, FOwnFault = false;
  int FLifted = 0; // TNoFault scopes
  int FStep = 0;
  // Found while the upload was posted.
  std::string FBeforePost;
  // The work as it was when the last call began (the journal then written).
  std::string FAtLastCall;
  // Local id -> the server id the upload being posted gives it.
  std::map<int32_t, int32_t> FPostMap;
  std::optional<TObjectKey> FTouched; // the object the step edited, deleted or rolled back
  std::set<TObjectKey> FRolledBackMany; // the objects a roll-back of many entries rolled back
  bool FLostInRestore = false;
  std::vector<TTheirWrite> FTheirWrites;
  std::set<TObjectKey> FTheirDeletes;
  std::vector<TChoiceRecord> FChoices;
  std::vector<TObjectKey> FDeletionsToLand; // of the upload under way
  std::string FPostedPart;                  // the document of an upload of some entries
  std::vector<TKept> FKept;
  // What went with a deletion of mine, and with which: the latest deletion
  // of each object (one of its own is not listed).
  std::map<TObjectKey, TObjectKey> FWentWith;
  std::vector<TTracked> FTracked;
  // The transaction before and after each step of the history, and those of
  // the dialog's answers applied in this call.
  struct TShadowStep {
    std::string Before, After;
  };
  std::vector<TShadowStep> FShadow;
  std::optional<TShadowStep> FResolved;
};

// The finding of a sequence, "" when it holds.
std::string RunSequence(const TSequence& seq, bool verbose = false) {
  // The outer handler for ordinary exceptions covers what Step doesn't: starting the server, the
  // first login, and the checks after an operation. A new TRun for each call keeps sequences
  // independent of each other.
  try {
    TRun run(verbose);
    for (size_t i = 0; i < seq.size(); ++i)
      run.Step(seq[i], static_cast<int>(i));
  } catch (const TFinding& f) {
    return f.Text;
  } catch (const std::exception& e) {
    return std::string("raised ") + e.what();
  }
  return {};
}

// The same in a process of its own, so that a crash is a finding like any
// other instead of the end of the campaign.
std::string RunApart(const TSequence& seq) {
  // Its temporary files (the sandbox's data, the journals) go into a
  // directory of its own, which goes also after a crash.
  static int runs = 0;
  const fs::path temp = fs::temp_directory_path() / ("morvek-check-run-" + std::to_string(getpid()) +
                                                     "-" + std::to_string(++runs));
  fs::create_directories(temp);
  struct TRemove {
    fs::path Dir;
    ~TRemove() {
      std::error_code ec;
      fs::remove_all(Dir, ec);
    }
  } remove{temp};
  int pipe[2];
  if (::pipe(pipe) != 0) return RunSequence(seq);
  std::cout.flush();
  std::cerr.flush();
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipe[0]);
    ::close(pipe[1]);
    return RunSequence(seq);
  }
  if (child == 0) {
    ::close(pipe[0]);
    ::setenv("TMPDIR", temp.c_str(), 1);
    // What the core prints on its own would only bury the campaign's lines.
    if (std::FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
    const std::string f = RunSequence(seq);
    for (size_t done = 0; done < f.size();) {
      const ssize_t n = ::write(pipe[1], f.data() + done, f.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string f;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
    f.append(buffer, static_cast<size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return std::string("crashed (") + ::strsignal(WTERMSIG(status)) + ")";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "ended without a finding";
  return f;
}

// The kind of a finding, to tell whether a shorter sequence still shows the
// same fault: its text up to the first digit or line break.
std::string Kind(const std::string& finding) {
  // Drops the operation in front, so that "upload-during 17: an edit was lost" and "upload-during
  // 4: an edit was lost" count as the same kind. A text without a colon and space is used from its
  // start, and one without a digit is kept whole.
  const size_t colon = finding.find(": ");
  std::string rest = colon == std::string::npos ? finding : finding.substr(colon + 2);
  const size_t cut = rest.find_first_of("0123456789\n");
  return rest.substr(0, cut);
}

// Delta debugging: drops chunks, then single steps, while the same kind of
// finding remains; what is left by the deadline is the result.
TSequence Shrink(TSequence seq, const std::string& finding,
                 std::chrono::steady_clock::time_point deadline) {
  const std::string kind = Kind(finding);
  for (size_t chunk = seq.size() / 2; chunk >= 1; chunk /= 2) {
    bool progress = true;
    while (progress && std::chrono::steady_clock::now() < deadline) {
      progress = false;
      for (size_t at = 0; at + chunk <= seq.size(); at += chunk) {
        TSequence shorter = seq;
        shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(at),
                      shorter.begin() + static_cast<std::ptrdiff_t>(at + chunk));
        const std::string f = RunApart(shorter);
        if (!f.empty() && Kind(f) == kind) {
          seq = std::move(shorter);
          progress = true;
          break;
        }
      }
    }
    if (chunk == 1) break;
  }
  return seq;
}

TSequence RandomSequence(std::mt19937& rng) {
  int total = 0;
  for (const TOpKind& k : OpKinds)
    total += k.Weight;
  std::uniform_int_distribution<int> length(4, 48), weight(0, total - 1), arg(0, 999);
  TSequence seq;
  const int n = length(rng);
  for (int i = 0; i < n; ++i) {
    int w = weight(rng);
    const TOpKind* kind = &OpKinds[0];
    for (const TOpKind& k : OpKinds) {
      if (w < k.Weight) {
        kind = &k;
        break;
      }
      w -= k.Weight;
    }
    TOp op{kind->Name, {}};
    for (int a = 0; a < kind->Arity; ++a)
      op.Args.push_back(arg(rng));
    seq.push_back(op);
  }
  return seq;
}

TSequence ReadCase(const std::string& path) {
  std::ifstream in(path);
  TSequence seq;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    TOp op;
    words >> op.Name;
    int a;
    // Stops at the first word that isn't a whole number, so the rest of such a line is ignored.
    while (words >> a)
      op.Args.push_back(a);
    seq.push_back(op);
  }
  return seq;
}

void WriteCase(const std::string& path, const TSequence& seq, const std::string& finding) {
  std::ofstream out(path);
  std::istringstream lines(finding);
  std::string line;
  // Only the first line of the finding goes into the header. Further lines, such as the documents
  // of a failed comparison, would lack the leading # and be read back as steps.
  std::getline(lines, line);
  out << "# found: " << line << "\n";
  for (const TOp& op : seq)
    out << op.Text() << "\n";
}

int Replay(const std::string& dir) {
  int failed = 0, cases = 0;
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    ++cases;
    const std::string f = RunApart(ReadCase(p.string()));
    if (!f.empty()) {
      ++failed;
      std::cerr << p.filename().string() << ": " << f << "\n";
    }
  }
  std::cout << cases << " cases replayed, " << failed << " failed\n";
  return failed == 0 && cases > 0 ? 0 : 1;
}

int Campaign(int seconds, unsigned seed, const std::string& save) {
  if (!save.empty()) fs::create_directories(save); // found/ is empty, so not in the tree
  std::mt19937 rng(seed);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  size_t sequences = 0, steps = 0;
  std::map<std::string, TSequence> findings;
  while (std::chrono::steady_clock::now() < end) {
    const TSequence seq = RandomSequence(rng);
    ++sequences;
    steps += seq.size();
    const std::string f = RunApart(seq);
    if (f.empty() || findings.count(Kind(f))) continue;
    // Shrinking may overrun the campaign a little, never by much.
    const TSequence small = Shrink(seq, f, std::max(end, std::chrono::steady_clock::now()) +
                                               std::chrono::seconds(10));
    findings[Kind(f)] = small;
    std::cerr << "finding: " << RunApart(small) << "\n";
    for (const TOp& op : small)
      std::cerr << "  " << op.Text() << "\n";
    if (!save.empty())
      WriteCase(save + "/found-" + std::to_string(seed) + "-" + std::to_string(findings.size()) +
                    ".txt",
                small, f);
  }
  std::cout << "seed " << seed << ": " << sequences << " sequences, " << steps << " steps, "
            << findings.size() << " findings\n";
  return findings.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Gives the word after the name, or "" when the name is absent or comes last. An option without
  // its value is thus treated as not given and ends in the usage text.
  auto option = [&](const std::string& name) -> std::string {
    auto it = std::find(args.begin(), args.end(), name);
    return it != args.end() && it + 1 != args.end() ? *(it + 1) : std::string();
  };
  if (!option("--replay").empty()) return Replay(option("--replay"));
  if (!option("--case").empty()) {
    const std::string f = RunSequence(ReadCase(option("--case")), true);
    std::cout << (f.empty() ? "holds" : f) << "\n";
    return f.empty() ? 0 : 1;
  }
  if (!option("--campaign").empty()) {
    const std::string seed = option("--seed");
    return Campaign(std::stoi(option("--campaign")),
                    seed.empty() ? static_cast<unsigned>(std::random_device()()) : std::stoul(seed),
                    option("--save"));
  }
  std::cerr << "usage: unsent_work_check --replay DIR | --case FILE | --campaign SECONDS "
               "[--seed N] [--save DIR]\n";
  return 2;
}
