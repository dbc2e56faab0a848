// A randomized test of the whole core: sequences of what users and the
// network do to unsent work (edits, new objects, deletions, undo, redo,
// roll-backs, refreshes, uploads, journal writes, kills and restores, with
// the sandbox's faults) run against a fresh sandbox each, and after every
// step the rules that users rely on are checked:
// - every held object is filed under its id; every update entry names a held
//   object; no delete entry names an object the server never knew;
// - nothing is both held and deleted (by a mark or an entry);
// - every server object whose values differ from the server's copy has an
//   update entry, and so does every object flagged as changed;
// - the journal on disk restores exactly the current transaction in a fresh
//   session;
// - an upload is accepted by the sandbox or refused with a message, and
//   after it the server holds what was sent;
// - a step never raises anything but the API's own errors.
// A failing sequence is shrunk to a short one and written as a case; the
// kept cases are replayed by every test run.
//
//   unsent_work_check --replay DIR             replays every case in DIR
//   unsent_work_check --campaign SECONDS [--seed N] [--save DIR]
//                                              random sequences until the time is up
//   unsent_work_check --case FILE              replays one case, step by step
#include "sandbox/SandboxServer.h"
#include "session/JournalKeeper.h"
#include "session/MorvekJournal.h"
#include "tests/SeededSandbox.h"
#include "tests/fuzz/SessionInvariants.h"
#include "tests/session/Renumbered.h"
#include "transaction/MorvekReview.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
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
    {"load-broadcasts", 1, 6}, {"load-transmissions", 1, 5}, {"delete", 2, 4},
    {"undo", 0, 8},           {"redo", 0, 4},            {"rollback", 1, 3},
    {"refresh", 0, 3},        {"upload", 0, 2},          {"upload-during", 1, 2},
    {"fault", 1, 3},          {"journal", 0, 3},         {"kill", 0, 2},
    {"open-own-transaction", 0, 1},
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

// One sequence's world: a sandbox server, a journal directory, and the session and keeper of the
// current "process". The server and the directory last for the whole run, while Kill replaces the
// session and the keeper, so what survives a kill is exactly what the server and the disk hold.
class TRun {
public:
  explicit TRun(bool verbose) : FVerbose(verbose) {
    FServer = StartSeededSandboxServer();
    // The process id keeps parallel test processes apart, and the counter keeps apart the many
    // runs one campaign or shrink makes in a single process.
    FDir = fs::temp_directory_path() /
           ("morvek-check-" + std::to_string(getpid()) + "-" + std::to_string(++GRuns));
    // A directory left by an earlier process with the same id would put a foreign journal before
    // this run.
    fs::remove_all(FDir);
    fs::create_directories(FDir);
    Start();
  }
  ~TRun() {
    // The keeper works on the session, so it goes first, and the directory is removed once nothing
    // writes to it any more. The error code form keeps a failed removal from throwing out of the
    // destructor.
    FKeeper.reset();
    FSession.reset();
    std::error_code ec;
    fs::remove_all(FDir, ec);
  }

  void Step(const TOp& op, int index) {
    FStep = index;
    if (FVerbose) std::cerr << "  " << op.Text() << "\n";
    // Read before the operation runs, so that a fault set by this step stays for the next one.
    // After "fault 0" at step 4 the flag was still false here, so the fault survives; step 5 sees
    // true, may fail with an API error, and clears it. Of two fault steps in a row, the second
    // therefore clears its own fault as well.
    const bool faulty = FFaulty;
    try {
      Do(op);
    } catch (const TFinding&) {
      // Passed on unchanged up to RunSequence, which turns it into the result of the sequence.
      throw;
    } catch (const EAPICallFailed& e) {
      // The API's own errors are expected where a fault was injected, and
      // where the sandbox refuses what the editor never checks (nothing).
      if (!faulty) Fail(op.Text() + ": unexpected API error: " + e.what());
    } catch (const std::exception& e) {
      Fail(op.Text() + ": raised " + e.what());
    }
    if (faulty) {
      FServer->ClearFaults();
      FFaulty = false;
    }
    FSession->History().EndStep(); // an event loop turn ends the step
    if (FVerbose) Show();
    Check(op);
  }

private:
  // Used by the constructor and again by Kill. The journal directory is the same both times, which
  // is how the second session's keeper can find what the first one left.
  void Start() {
    FSession = std::make_unique<TMorvekSession>(nullptr, [this] { return FServer->BaseURL(); });
    const std::string url = FServer->BaseURL();
    FKeeper = std::make_unique<TJournalKeeper>(
        *FSession, FDir.string(), [url] { return url; }, [] { return std::string("demo"); },
        std::chrono::milliseconds(0));
    // Installed before Login, so every call of the session goes through it. It looks up FKeeper at
    // the time of the call, so the keeper must exist whenever the session talks to the server.
    FSession->HTTPClient().SetRunner(
        [this](const std::function<void()>& transfer, const THTTPExchange& what) {
          FKeeper->Flush(); // as the window does before every call
          transfer();
          // Runs the edit after the server has answered the POST but before the session gets to
          // handle the reply, so the edit can't be part of what was sent. Cleared afterwards, so
          // it runs for one POST only.
          if (FDuring && what.Method == "POST") {
            FDuring();
            FDuring = nullptr;
          }
        });
    FSession->Login("demo", "demo");
    FSession->RefreshBaseData(false);
  }

  // The step number makes the text differ from that of every other step, so an edit really changes
  // something and a stale value can be told from a fresh one: step 7 writes "v 7".
  std::string Value(const std::string& what) const {
    return what + " " + std::to_string(FStep);
  }

  // An operation whose target doesn't exist returns without doing anything. That is no failure:
  // random and shrunk sequences often name objects that were never loaded or are already gone.
  void Do(const TOp& op) {
    TMorvekSession& s = *FSession;
    auto arg = [&](size_t i) { return i < op.Args.size() ? op.Args[i] : 0; };
    const std::string& n = op.Name;
    if (n == "edit-station") {
      TStation* st = Pick(s.Stations().Items(), arg(0));
      if (!st) return;
      const std::string v = Value("v");
      // The second argument chooses the property by its remainder, so "edit-station 5 6" sets the
      // location (6 % 4 = 2).
      switch (arg(1) % 4) {
      case 0:
        st->SetNickname(v);
        break;
      case 1:
        st->SetDescription(v);
        break;
      case 2:
        st->SetLocation(v);
        break;
      default:
        st->SetEnigmaIdentifier("E" + std::to_string(FStep));
      }
    } else if (n == "edit-broadcast") {
      TBroadcast* b = Pick(s.Broadcasts().Items(), arg(0));
      // A broadcast without a station is left alone, as is a transmission without a broadcast
      // further down.
      if (!b || !b->Station()) return;
      switch (arg(1) % 6) {
      case 0:
        b->SetBroadcastStart(1000000000 + FStep * 3600);
        break;
      case 1:
        b->SetBroadcastEndUndefined(false);
        b->SetBroadcastEnd(1000100000 + FStep * 3600);
        break;
      case 2:
        b->SetConfirmed(!b->Confirmed());
        break;
      case 3:
        b->SetBroadcastType(b->BroadcastType() == btData ? btContinous : btData);
        break;
      case 4: {
        TFrequency* f = b->NewFrequency();
        f->SetFrequency(4000000 + FStep * 1000);
        f->SetModulation("AM");
        b->NotifyChange();
        break;
      }
      default:
        if (b->FrequencyCount() > 0) b->GetFrequency(0)->Free();
      }
    } else if (n == "edit-transmission") {
      TTransmission* t = Pick(s.Transmissions().Items(), arg(0));
      if (!t || !t->Broadcast()) return;
      switch (arg(1) % 4) {
      case 0:
        t->SetTimestamp(1000000000 + FStep * 60);
        break;
      case 1:
        t->Callsign().SetSimpleValue(Value("C"));
        // The callsign is changed through a part of the transmission, so the change is announced
        // on the transmission itself. The group edits below do the same.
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
      if (b && b->Station()) b->NewTransmission()->SetTimestamp(1100000000 + FStep);
    } else if (n == "load-broadcasts") {
      if (TStation* st = Pick(s.Stations().Items(), arg(0))) st->LoadBroadcasts();
    } else if (n == "load-transmissions") {
      TBroadcast* b = Pick(s.Broadcasts().Items(), arg(0));
      if (b) b->LoadTransmissions();
    } else if (n == "delete") {
      TMorvekObject* o = nullptr;
      switch (arg(1) % 3) {
      case 0:
        o = Pick(s.Stations().Items(), arg(0));
        break;
      case 1:
        o = Pick(s.Broadcasts().Items(), arg(0));
        break;
      default:
        o = Pick(s.Transmissions().Items(), arg(0));
      }
      if (!o) return;
      // Opened before Delete and closed at the end of this block, so whatever the deletion records
      // falls within one history scope.
      TMorvekHistory::TScope step(s.History(), "");
      o->Delete();
    } else if (n == "undo") {
      s.History().Undo();
    } else if (n == "redo") {
      s.History().Redo();
    } else if (n == "rollback") {
      // Also guards the remainder below, which would divide by zero on an empty transaction.
      if (s.Transaction().empty()) return;
      auto it = s.Transaction().begin();
      std::advance(it, static_cast<size_t>(arg(0)) % s.Transaction().size());
      try {
        s.RollbackEntry(*it);
      } catch (const ELocalReloadAttempted&) {
        // a new object has no server copy: refused, as the overview says
      }
    } else if (n == "refresh") {
      s.RefreshBaseData(false);
    } else if (n == "upload" || n == "upload-during") {
      Upload(n == "upload-during", arg(0));
    } else if (n == "fault") {
      Inject(arg(0));
    } else if (n == "journal") {
      FKeeper->Flush();
      CheckJournalRestores();
    } else if (n == "kill") {
      Kill();
    } else if (n == "open-own-transaction") {
      // Save transaction as, then Open transaction in the same session.
      const std::string doc = s.Transaction().WriteDocument();
      // Applies the session's own pending work on top of itself. No result is compared here; the
      // rules in Check, run after the step, decide whether entries and objects still agree.
      TUnsentWork::FromTransactionDocument(doc).ApplyTo(s);
    } else {
      Fail("unknown operation " + n);
    }
  }

  // Sets one fault, chosen by the remainder by 5. The remaining part of the number picks the
  // station in the last case: 14 gives case 4 and station index 2. With no station held the path
  // stays empty, no fault is set, and FFaulty stays false so that the next step gets no leniency.
  void Inject(int which) {
    Fault f;
    std::string path;
    switch (which % 5) {
    case 0:
      path = "call/import";
      f.status = 503;
      break;
    case 1:
      path = "call/import";
      f.cutAfter = 3; // applied, reply cut
      break;
    case 2:
      path = "call/listStations";
      f.status = 503;
      break;
    case 3:
      path = "call/listStations";
      f.notXml = true;
      break;
    default:
      if (TStation* st = Pick(FSession->Stations().Items(), which / 5)) {
        path = "station/" + std::to_string(st->ID());
        f.status = 503;
      }
    }
    if (path.empty()) return;
    FServer->SetFault(path, f);
    FFaulty = true;
  }

  void Upload(bool during, int which) {
    TMorvekSession& s = *FSession;
    // Taken before the call, because the upload changes the transaction. It is the reference for
    // what the server must hold afterwards.
    const std::string sent = s.Transaction().WriteDocument();
    // True for any pending fault, not just one on the import: a fault on the station list can
    // spoil the refresh that follows the upload.
    const bool importFaulty = FFaulty;
    std::string typed;
    if (during)
      FDuring = [&, which] {
        if (TStation* st = Pick(s.Stations().Items(), which)) {
          typed = Value("during");
          st->SetStatus(typed);
        }
      };
    TUploadOutcome out;
    try {
      out = UploadKeepingLaterWork(s);
    } catch (const EAPICallFailed& e) {
      FDuring = nullptr;
      const std::string what = e.what();
      if (!importFaulty) Fail("the sandbox refused the upload: " + what);
      // Holds even where a fault was injected: a refused upload must come with an error text that
      // contains "failed".
      if (what.find("failed") == std::string::npos) Fail("a refusal without a message: " + what);
      return;
    }
    FDuring = nullptr;
    if (!out.Unplaced.empty() && !importFaulty)
      Fail("the changes made during the upload were not placed: " + out.UnplacedError);
    if (!importFaulty && !out.RefreshError.empty()) Fail("refresh after upload: " + out.RefreshError);
    // Checked under a fault as well. When the import was applied but its reply was cut, the upload
    // may either raise an error or return normally, and in the second case it needs one of these
    // two texts.
    if (out.Reply.find("Import successful") == std::string::npos &&
        out.Reply.find("accepted the upload") == std::string::npos)
      Fail("an upload reported done with the reply: " + out.Reply);
    // The server holds what was sent: every station element of a server
    // station, as sent.
    TxmlDocument doc;
    doc.LoadFromString(sent);
    for (auto& c : doc.Root()->Children()) {
      if (c->NodeType() != ntElement || c->GetName() != "station") continue;
      const std::string id = c->GetChildContent("ID");
      // A negative ID is that of an object the server doesn't know under that number, so there is
      // no row to look up.
      if (id.empty() || id[0] == '-') continue;
      const auto rows = FServer->Query("SELECT nickname, description FROM stations WHERE id = ?", {id});
      if (rows.empty()) continue; // deleted further down the same document
      if (rows[0][0] != c->GetChildContent("Nickname") ||
          rows[0][1] != c->GetChildContent("Description"))
        Fail("station " + id + " on the server is not what the upload sent");
    }
    // Filled only if the edit really ran. When an upload-during step found no station, it is
    // judged like a plain upload, which must keep nothing.
    if (!typed.empty()) {
      if (out.Kept == 0) Fail("an edit made during the upload was not kept");
      bool held = false;
      // Finds the station by its status text. No other operation sets a status, and the step
      // number makes the text unique, so a match is the edit made during the upload. It must also
      // have an update entry, or it would never be sent.
      for (TStation* st : s.Stations().Items())
        held |= st->Status() == typed && s.Transaction().FindUpdateEntry(st);
      if (!held && out.Unplaced.empty()) Fail("the edit made during the upload is not pending");
    } else if (out.Kept != 0) {
      Fail("an upload kept changes although nothing changed while it ran");
    }
  }

  // The process dies: the journal on disk is what is left. A new process
  // logs in and restores it.
  void Kill() {
    // The document the restored session has to reproduce, taken while the old session still
    // exists.
    const std::string before = FSession->Transaction().WriteDocument();
    const bool written = !FKeeper->Path().empty() || FSession->Transaction().empty();
    FKeeper->Flush(); // a kill after the last write: the window writes before every call
    FKeeper.reset();
    FSession.reset();
    // A pending fault would hit the login or the loading of the new session and look like a failed
    // restore.
    FServer->ClearFaults();
    FFaulty = false;
    Start();
    TJournalKeeper::TFound found = FKeeper->Find();
    if (!found.Unreadable.empty())
      Fail("the journal could not be read: " + found.Unreadable[0].Reason);
    if (found.Kept.size() > 1) Fail("more than one journal was left");
    // No journal is right only if there was nothing to save, so the old document must equal that
    // of the freshly started session, which has no work yet.
    if (found.Kept.empty()) {
      if (Renumbered(before) != Renumbered(FSession->Transaction().WriteDocument()))
        Fail("unsent work had no journal");
      return;
    }
    const std::vector<std::string> lost = found.Kept[0].Work.ApplyTo(*FSession);
    // The new keeper takes over the found file. Without this its next write could go to a second
    // file, and a later kill would then trip over the check for more than one journal.
    FKeeper->Adopt(found.Kept[0].Path, found.Kept[0].Work.Summary().Server,
                   found.Kept[0].Work.Summary().User);
    (void)written;
    // Compared only when nothing was left out of the restore. Both documents go through Renumbered
    // first, so the comparison is on its result and not on the raw text.
    if (lost.empty() && Renumbered(before) != Renumbered(FSession->Transaction().WriteDocument()))
      Fail("the restored transaction differs:\n" + before + "\n---\n" +
           FSession->Transaction().WriteDocument());
  }

  void CheckJournalRestores() {
    // Called right after a flush, so a missing path means the keeper saw nothing to write, which
    // is right only for an empty transaction.
    if (FKeeper->Path().empty()) {
      if (!FSession->Transaction().empty()) Fail("unsent work without a journal");
      return;
    }
    std::ifstream in(FKeeper->Path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A lambda called on the spot, so that the work can be initialized from inside a try block.
    // Its handler needs no return because Fail never comes back.
    TUnsentWork work = [&] {
      try {
        return TUnsentWork::FromJournal(text);
      } catch (const std::exception& e) {
        Fail(std::string("the editor's own journal is refused: ") + e.what());
      }
    }();
    FServer->ClearFaults();
    // A second session on the same server, without a keeper or a runner, so restoring into it
    // can't write to the journal being checked.
    TMorvekSession fresh(nullptr, [this] { return FServer->BaseURL(); });
    fresh.Login("demo", "demo");
    const std::vector<std::string> lost = work.ApplyTo(fresh);
    if (!lost.empty()) Fail("restoring the journal left out: " + lost[0]);
    if (Renumbered(fresh.Transaction().WriteDocument()) != Renumbered(FSession->Transaction().WriteDocument()))
      Fail("the journal restores another transaction:\n" + FSession->Transaction().WriteDocument() +
           "\n---\n" + fresh.Transaction().WriteDocument());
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
  }

  void Check(const TOp& op) {
    TMorvekSession& s = *FSession;
    CheckSessionHoldsTogether(s, [&](const std::string& what) { Fail(op.Text() + ": " + what); });
    auto held = [&](const auto& container, const TLKClass* cls) {
      for (auto* o : container.Items()) {
        // Asked only for positive IDs, the ones the server gave. Either sign of a deletion is
        // enough to fail: the container's mark or a delete entry.
        if (o->ID() > 0 && (container.IsMarkedDeleted(o->ID()) || s.Transaction().FindDeleteEntry(cls, o->ID())))
          Fail(op.Text() + ": " + o->ToString() + " is both held and deleted");
        if (o->Changed() && !s.Transaction().FindUpdateEntry(o))
          Fail(op.Text() + ": " + o->ToString() + " is changed but has no entry");
        // Reached without an entry only by objects that aren't flagged as changed, so it finds
        // edits that neither the flag nor the transaction noticed. An object without a recorded
        // base is passed over, as there is nothing to compare it with.
        if (o->ID() > 0 && !s.Transaction().FindUpdateEntry(o))
          if (auto base = s.Transaction().Base(o); base && *base != LKCaptureValues(*o))
            Fail(op.Text() + ": " + o->ToString() + " differs from the server without an entry");
      }
    };
    held(s.Stations(), TStation::StaticClass());
    held(s.Broadcasts(), TBroadcast::StaticClass());
    held(s.Transmissions(), TTransmission::StaticClass());
    try {
      // The text is thrown away; what counts is that writing it raises nothing in this state.
      s.Transaction().WriteDocument();
    } catch (const std::exception& e) {
      Fail(op.Text() + ": the transaction cannot be written: " + e.what());
    }
  }

  static inline int GRuns = 0;
  bool FVerbose;
  std::unique_ptr<SandboxServer> FServer;
  fs::path FDir;
  std::unique_ptr<TMorvekSession> FSession;
  std::unique_ptr<TJournalKeeper> FKeeper;
  // The edit to make during an upload. Set by Upload and run by the session's HTTP runner.
  std::function<void()> FDuring;
  // Whether the next step may end in an API error. Set by Inject, and reset by the step that ran
  // under the fault or by Kill.
  bool FFaulty = false;
  int FStep = 0;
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
// finding remains.
TSequence Shrink(TSequence seq, const std::string& finding) {
  const std::string kind = Kind(finding);
  // Halves the chunk each round: 12 steps are tried in chunks of 6, 3 and 1. A tail shorter than
  // the chunk is left for a smaller size; with 7 steps and chunks of 3, the last step is only
  // tried alone.
  for (size_t chunk = seq.size() / 2; chunk >= 1; chunk /= 2) {
    bool progress = true;
    while (progress) {
      progress = false;
      for (size_t at = 0; at + chunk <= seq.size(); at += chunk) {
        TSequence shorter = seq;
        shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(at),
                      shorter.begin() + static_cast<std::ptrdiff_t>(at + chunk));
        const std::string f = RunSequence(shorter);
        // Any failure would not do, or the result could end up showing another fault than the one
        // found. Removing steps renumbers the rest and so changes the values in the texts, which
        // Kind ignores.
        if (!f.empty() && Kind(f) == kind) {
          seq = std::move(shorter);
          progress = true;
          // Starts over from the front with the same chunk size, because a step that was needed
          // before may have become removable.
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
  std::uniform_int_distribution<int> length(4, 40), weight(0, total - 1), arg(0, 999);
  TSequence seq;
  const int n = length(rng);
  for (int i = 0; i < n; ++i) {
    int w = weight(rng);
    const TOpKind* kind = &OpKinds[0];
    for (const TOpKind& k : OpKinds) {
      // Walks the table, taking off each weight until the draw fits. A draw of 13 passes
      // edit-station (13 - 12 = 1) and lands in edit-broadcast, since 1 < 8. Draws stay below the
      // total, so some entry always matches.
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
  // Directory order is unspecified; sorting keeps the output the same from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    ++cases;
    const std::string f = RunSequence(ReadCase(p.string()));
    if (!f.empty()) {
      ++failed;
      std::cerr << p.filename().string() << ": " << f << "\n";
    }
  }
  std::cout << cases << " cases replayed, " << failed << " failed\n";
  // Finding no case at all counts as a failure, so a wrong or empty directory can't pass for a
  // good run.
  return failed == 0 && cases > 0 ? 0 : 1;
}

int Campaign(int seconds, unsigned seed, const std::string& save) {
  std::mt19937 rng(seed);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  size_t sequences = 0, steps = 0;
  std::map<std::string, TSequence> findings;
  // Looked at between sequences only, so a running sequence or a shrink is finished even when the
  // time is up. A seed fixes the order of the sequences, but how many of them run depends on the
  // machine.
  while (std::chrono::steady_clock::now() < end) {
    const TSequence seq = RandomSequence(rng);
    ++sequences;
    steps += seq.size();
    const std::string f = RunSequence(seq);
    // One example per kind is enough; shrinking costs many runs, so repeats are skipped.
    if (f.empty() || findings.count(Kind(f))) continue;
    const TSequence small = Shrink(seq, f);
    findings[Kind(f)] = small;
    std::cerr << "finding: " << RunSequence(small) << "\n";
    for (const TOp& op : small)
      std::cerr << "  " << op.Text() << "\n";
    // The number is the count after the new finding was added, so the first file of seed 42 is
    // found-42-1.txt.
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
