// The whole program with many objects edited: what one more edit, the
// journal's write after it, the upload's review, rolling back everything,
// a change of many stations at once, deleting many in the list, the check
// for other editors' changes and the memory of the pending edits cost in the
// real main window
// (offscreen, shown, logged in to an in-process sandbox), with N stations
// edited and not uploaded yet among 50,000 loaded (at least N).
//
// Each case runs in a fresh process of its own (this program started again
// with --child) against a freshly seeded sandbox in the parent, so that
// neither heap nor server data left by one flatters the next, and the
// child's CPU time and resident memory are the editor's alone.
//
//   bulk_window_bench [--pending 1000,10000,100000] [--loaded 50000]
//                     [--cases edit,journal,review,rollback,bulk,delete,check,memory]
//                     [--changed 1,100,10000] [--limit 300] [--setup-limit 900]
//
// --limit caps what a case measures (seconds; the case is then reported
// "> limit"), --setup-limit the loading and the pending edits before it.
// The check runs per --changed count K: K stations edited here, and changed
// by another editor on the server (their description) after the load.
//
// Prints a table with a row per case and count: the figures of the case as
// name=value (s: seconds, ms: milliseconds, MB, KB, B: bytes).
#include "app/Application.h"
#include "app/CommandRunner.h"
#include "app/ConflictDialog.h"
#include "app/DatabaseCommands.h"
#include "app/EditorTab.h"
#include "app/EditorTabs.h"
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/MorvekConfig.h"
#include "app/ReviewDialog.h"
#include "app/UndoCommands.h"
#include "app/UnsentWorkKeeper.h"
#include "app/UserState.h"
#include "bench/BenchArgs.h"
#include "bench/BenchSettings.h"
#include "bench/ResponseProbe.h"
#include "bench/WindowBenchTools.h"
#include "editors/MorvekEditors.h"
#include "editors/MorvekRowDeletion.h"
#include "editors/MorvekStationTable.h"
#include "editors/StationEditor.h"
#include "editors/StationList.h"
#include "editors/TransactionOverview.h"
#include "framework/widgets/LKBoundEdit.h"
#include "framework/widgets/LKDialogs.h"
#include "framework/widgets/LKObjectSelection.h"
#include "sandbox/SandboxServer.h"
#include "session/ConcurrentChanges.h"
#include "session/MorvekSession.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QTimer>
#include <unordered_set>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// --- the program's entry points the cases go through ----------------------
// What may change shape while the costs are reworked is reached only here.

// The stations loaded, in the order of their ids (the first N are edited).
std::vector<TStation*> StationsByID(TMorvekSession& session) {
  std::vector<TStation*> out(session.Stations().Items().begin(),
                             session.Stations().Items().end());
  std::sort(out.begin(), out.end(),
            [](const TStation* a, const TStation* b) { return a->ID() < b->ID(); });
  return out;
}

// The set-up's pending edits: a property set on each station through the
// session, as one step; the change tracking makes the entries.
void MakePendingEdits(TMorvekSession& session, const std::vector<TStation*>& stations,
                      size_t n) {
  TMorvekHistory::TScope step(session.History(), "bench set-up");
  for (size_t i = 0; i < n && i < stations.size(); ++i)
    stations[i]->SetLocation("Pending " + std::to_string(stations[i]->ID()));
}

// One property set on the selected stations as one step, as a user does
// it: the selection's editor tab is open (OpenSelection, not measured), a
// value is typed into its Status field and Return pressed.
constexpr bool SelectionThroughWindow = true;
QLineEdit* OpenSelection(TMainForm& form, const std::vector<TStation*>& selected) {
  const TLKObjectSelection selection(std::vector<TLKBaseObject*>(selected.begin(), selected.end()));
  TMorvekEditorTab* tab = form.Tabs().OpenSelectionEditor(selection);
  auto* editor = tab ? dynamic_cast<TStationEditor*>(tab->Editor()) : nullptr;
  return editor ? editor->findChild<QLineEdit*>("EStatus") : nullptr;
}
void TypeIntoField(QLineEdit* edit, const QString& text);
void SetPropertyOnSelection(QLineEdit* status, const std::string& value) {
  if (status) TypeIntoField(status, QString::fromStdString(value));
}

// Opens the station's editor tab as a double click in the list does.
TStationEditor* OpenStationEditor(TMainForm& form, TStation* station) {
  form.Session().EditObject(station, nullptr);
  TMorvekEditorTab* tab = form.Tabs().CurrentTab();
  return tab ? dynamic_cast<TStationEditor*>(tab->Editor()) : nullptr;
}

// The station editor's Location field.
QLineEdit* LocationField(TStationEditor& editor) {
  return editor.Edit(4);
}

// What a user does in a field: everything selected, the text typed over
// it, Return.
void TypeIntoField(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &release);
  }
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(edit, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(edit, &release);
}

TTransactionOverview* Overview(TMainForm& form) {
  const auto all = form.findChildren<TTransactionOverview*>();
  return all.isEmpty() ? nullptr : all.first();
}

// The unsent-work keeper's polling timer (its only timer).
QTimer* JournalTimer(TMainForm& form) {
  const auto timers = form.UnsentWork().findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
  return timers.isEmpty() ? nullptr : timers.first();
}

void PressUndo(TMainForm& form) {
  form.Undo().EditUndo()->trigger();
}
void PressRedo(TMainForm& form) {
  form.Undo().EditRedo()->trigger();
}
void PressUpload(TMainForm& form) {
  form.Database().DatabaseUpload()->trigger();
}

// Counts the API calls the window's commands make from now on (each runs
// through the command runner, which first writes the journal).
class TCallCounter {
public:
  explicit TCallCounter(TMainForm& form) : FRunner(form.Commands()), FWas(FRunner.BeforeCall) {
    FRunner.BeforeCall = [this] {
      ++Calls;
      if (FWas) FWas();
    };
  }
  ~TCallCounter() { FRunner.BeforeCall = FWas; }
  TCallCounter(const TCallCounter&) = delete;
  TCallCounter& operator=(const TCallCounter&) = delete;
  int Calls = 0;

private:
  TCommandRunner& FRunner;
  std::function<void()> FWas;
};

// Times each tick of a timer on the GUI thread, from its timer event to
// after the slots connected before this one (the timer's own work).
class TTickTimer : public QObject {
public:
  explicit TTickTimer(QTimer* timer) {
    timer->installEventFilter(this);
    QObject::connect(timer, &QTimer::timeout, this, [this] {
      if (!FIn) return;
      FIn = false;
      const double wall = static_cast<double>(FClock.nsecsElapsed()) * 1e-6;
      const double cpu = (ThreadCpu() - FCpu0) * 1e3;
      ++Ticks;
      if (wall > LongestWallMs) {
        LongestWallMs = wall;
        LongestCpuMs = cpu;
        LongestAt = FSince.elapsed();
      }
    });
    FSince.start();
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Timer) {
      FIn = true;
      FCpu0 = ThreadCpu();
      FClock.start();
    }
    return false;
  }
  qint64 Now() const { return FSince.elapsed(); }
  int Ticks = 0;
  double LongestWallMs = 0, LongestCpuMs = 0;
  qint64 LongestAt = 0; // ms since this began

private:
  bool FIn = false;
  double FCpu0 = 0;
  QElapsedTimer FClock, FSince;
};

// --- the child: one case in the window ------------------------------------

void Out(const std::string& key, double value) {
  // Marked: the program writes diagnostic lines of its own to stdout.
  // Counts and sizes whole, times to the microsecond at most.
  if (value == std::floor(value) && std::fabs(value) < 1e15)
    std::printf("R %s %.0f\n", key.c_str(), value);
  else
    std::printf("R %s %.4g\n", key.c_str(), value);
  std::fflush(stdout);
}
void OutText(const std::string& key, const std::string& value) {
  std::printf("R %s %s\n", key.c_str(), value.c_str());
  std::fflush(stdout);
}
// Asks the parent to do something (and waits until it is done).
bool Ask(const std::string& what) {
  std::printf("ASK %s\n", what.c_str());
  std::fflush(stdout);
  std::string answer;
  return static_cast<bool>(std::getline(std::cin, answer)) && answer == "done";
}
double MB(long kb) {
  return static_cast<double>(kb) / 1024.0;
}

// An action and the window's idle work after it: wall until idle, CPU of the
// process, the longest stall of the GUI thread.
struct TSpan {
  double Wall = 0, Cpu = 0, Stall = 0;
};
template <class F> TSpan Measure(F&& action) {
  TSpan s;
  TResponseProbe probe;
  QElapsedTimer clock;
  const double c0 = ProcessCpu();
  probe.Start();
  clock.start();
  action();
  s.Wall = static_cast<double>(RunUntilIdle(clock)) * 1e-3;
  s.Stall = probe.Stop();
  s.Cpu = ProcessCpu() - c0;
  return s;
}
void OutSpan(const std::string& name, const TSpan& s) {
  Out(name + "_wall_s", s.Wall);
  Out(name + "_cpu_s", s.Cpu);
  Out(name + "_stall_ms", s.Stall);
}

struct TChild {
  TMainForm& Form;
  std::vector<TStation*> Stations;
  size_t N;
  TMorvekSession& Session() { return Form.Session(); }
  size_t Pending() { return Session().Transaction().size(); }
};

void Begin() {
  std::printf("BEGIN\n");
  std::fflush(stdout);
}

int CaseEdit(TChild& c) {
  TStationEditor* editor = OpenStationEditor(c.Form, c.Stations.at(c.N));
  if (!editor) return 1;
  QElapsedTimer clock;
  clock.start();
  RunUntilIdle(clock);
  // The journal's write is a case of its own: it does not fall into this one.
  QTimer* journal = JournalTimer(c.Form);
  if (journal) journal->stop();
  Begin();
  const TSpan s = Measure([&] { TypeIntoField(LocationField(*editor), "Edited here"); });
  OutSpan("edit", s);
  Out("entries", static_cast<double>(c.Pending()));
  OutText("undo", "\"" + c.Session().History().UndoLabel() + "\"");
  if (journal) journal->start();
  return c.Stations.at(c.N)->Location() == "Edited here" ? 0 : 1;
}

int CaseJournal(TChild& c) {
  TStationEditor* editor = OpenStationEditor(c.Form, c.Stations.at(c.N));
  QTimer* journal = JournalTimer(c.Form);
  if (!editor || !journal) return 1;
  QElapsedTimer clock;
  clock.start();
  RunUntilIdle(clock);
  c.Form.UnsentWork().Journal()->Flush();
  Begin();
  TTickTimer ticks(journal);
  const long written0 = ProcValue("/proc/self/io", "write_bytes");
  const long wchar0 = ProcValue("/proc/self/io", "wchar");
  TypeIntoField(LocationField(*editor), "Edited here");
  clock.restart();
  RunUntilIdle(clock);
  const qint64 probeFrom = ticks.Now();
  // The keeper writes about a second after the change: events run past it,
  // watched for stalls.
  TResponseProbe probe;
  probe.Start();
  while (clock.elapsed() < 2500) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    usleep(1000);
  }
  const double stall = probe.Stop();
  c.Form.UnsentWork().Journal()->Flush();
  const long written = ProcValue("/proc/self/io", "write_bytes") - written0;
  const long wchar = ProcValue("/proc/self/io", "wchar") - wchar0;
  Out("poll_wall_ms", ticks.LongestWallMs);
  Out("poll_cpu_ms", ticks.LongestCpuMs);
  Out("stall_ms", stall);
  if (ticks.LongestAt < probeFrom)
    OutText("note", "the writing poll came before the stall probe began");
  Out("write_bytes_B", static_cast<double>(written));
  Out("wchar_B", static_cast<double>(wchar));
  std::error_code ec;
  const std::string path = c.Form.UnsentWork().Journal()->Path();
  Out("journal_B", path.empty() ? 0.0 : static_cast<double>(std::filesystem::file_size(path, ec)));
  return 0;
}

// Presses Upload and stops at the review; cancel: Cancel is pressed there,
// else Upload. Reports wall time to the review, the stall, and the resident
// size before, at the review and after.
int Review(TChild& c, bool cancel, const std::string& name) {
  UserState().setValue("upload/review", true);
  Settle();
  const long before = StatusKB("VmRSS");
  QElapsedTimer clock;
  TResponseProbe probe;
  double toReview = -1, stallToReview = 0;
  long atReview = 0;
  const auto was = TReviewDialog::SetRunner([&](TReviewDialog&) {
    toReview = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    stallToReview = probe.Worst();
    atReview = StatusKB("VmRSS");
    return cancel ? int(TReviewDialog::Cancelled) : int(TReviewDialog::UploadChosen);
  });
  TCallCounter calls(c.Form);
  const double c0 = ProcessCpu();
  probe.Start();
  clock.start();
  PressUpload(c.Form);
  const double all = static_cast<double>(RunUntilIdle(clock)) * 1e-3;
  const double stall = probe.Stop();
  const double cpu = ProcessCpu() - c0;
  TReviewDialog::SetRunner(was);
  Settle();
  if (toReview < 0) {
    std::fprintf(stderr, "%s: no review was shown\n", name.c_str());
    return 1;
  }
  Out(name + "_to_review_s", toReview);
  Out(name + "_stall_to_review_ms", stallToReview);
  if (!cancel) {
    Out(name + "_all_s", all);
    Out(name + "_cpu_s", cpu);
  }
  Out(name + "_stall_ms", stall);
  Out(name + "_requests", calls.Calls);
  Out(name + "_rss_before_MB", MB(before));
  Out(name + "_rss_at_review_MB", MB(atReview));
  Out(name + "_rss_after_MB", MB(StatusKB("VmRSS")));
  return 0;
}

int CaseRollback(TChild& c) {
  TTransactionOverview* overview = Overview(c.Form);
  if (!overview) return 1;
  const auto was = SetQuestionBox([](QWidget*, const TLKQuestion&) { return 0; });
  Begin();
  std::optional<TCallCounter> calls(c.Form);
  const TSpan back = Measure([&] { overview->RollBackAllButton()->click(); });
  const int requests = calls->Calls;
  calls.reset();
  SetQuestionBox(was);
  OutSpan("rollback", back);
  Out("rollback_requests", requests);
  Out("entries_after", static_cast<double>(c.Pending()));
  const TSpan undo = Measure([&] { PressUndo(c.Form); });
  OutSpan("undo", undo);
  Out("entries_after_undo", static_cast<double>(c.Pending()));
  return 0;
}

int CaseBulk(TChild& c) {
  const std::vector<TStation*> selected(c.Stations.begin(),
                                        c.Stations.begin() + static_cast<long>(c.N));
  QLineEdit* status = OpenSelection(c.Form, selected);
  if (!status) return 1;
  Settle();
  Begin();
  OutText("through", SelectionThroughWindow ? "window" : "core");
  const TSpan set = Measure([&] { SetPropertyOnSelection(status, "bulk"); });
  OutSpan("set", set);
  Out("entries", static_cast<double>(c.Pending()));
  const TSpan undo = Measure([&] { PressUndo(c.Form); });
  OutSpan("undo", undo);
  Out("entries_after_undo", static_cast<double>(c.Pending()));
  const TSpan redo = Measure([&] { PressRedo(c.Form); });
  OutSpan("redo", redo);
  Out("entries_after_redo", static_cast<double>(c.Pending()));
  return 0;
}

// The "Stations" tab's list with the given stations selected, as a user
// selects them there.
TMorvekStationTable* SelectStations(TMainForm& form, const std::vector<TStation*>& stations) {
  const auto lists = form.findChildren<TStationList*>();
  if (lists.isEmpty()) return nullptr;
  TMorvekStationTable* table = lists.first()->StationTable();
  TLKListView* list = table->ListView();
  const std::unordered_set<const TLKBaseEditable*> wanted(stations.begin(), stations.end());
  QItemSelection selection;
  const int columns = list->ColumnCount();
  for (int r = 0, n = list->VisibleCount(); r < n;) {
    if (!wanted.count(list->VisibleItem(r)->Data())) {
      ++r;
      continue;
    }
    int last = r;
    while (last + 1 < n && wanted.count(list->VisibleItem(last + 1)->Data()))
      ++last;
    selection.select(list->model()->index(r, 0), list->model()->index(last, columns - 1));
    r = last + 1;
  }
  list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
  return table;
}

// N stations selected in the list and deleted there (the question answered
// Delete), then the deletion undone and redone.
int CaseDelete(TChild& c) {
  const std::vector<TStation*> selected(c.Stations.begin(),
                                        c.Stations.begin() + static_cast<long>(c.N));
  TMorvekStationTable* table = SelectStations(c.Form, selected);
  if (!table || table->ListView()->SelectedItems().size() != c.N) return 1;
  const int rows = table->ListView()->Count();
  const auto was = SetQuestionBox([](QWidget*, const TLKQuestion&) { return 0; });
  Begin();
  const TSpan del = Measure([&] { TMorvekRowDeletion::DeleteSelected(table); });
  SetQuestionBox(was);
  OutSpan("delete", del);
  Out("rows_gone", static_cast<double>(rows - table->ListView()->Count()));
  Out("entries", static_cast<double>(c.Pending()));
  const TSpan undo = Measure([&] { PressUndo(c.Form); });
  OutSpan("undo", undo);
  Out("rows_gone_after_undo", static_cast<double>(rows - table->ListView()->Count()));
  const TSpan redo = Measure([&] { PressRedo(c.Form); });
  OutSpan("redo", redo);
  Out("rows_gone_after_redo", static_cast<double>(rows - table->ListView()->Count()));
  Out("entries_after_redo", static_cast<double>(c.Pending()));
  return 0;
}

int CaseCheck(TChild& c) {
  if (!Ask("change " + std::to_string(c.N))) return 1;
  Settle();
  Begin();
  TConcurrentCheckStats stats;
  size_t found = 0;
  const TSpan s = Measure([&] { found = FindConcurrentChanges(c.Session(), &stats).size(); });
  Settle();
  OutSpan("check", s);
  Out("requests", stats.Requests);
  Out("compared", static_cast<double>(stats.Compared));
  Out("found", static_cast<double>(found));
  Out("rss_after_MB", MB(StatusKB("VmRSS")));
  return 0;
}

int CaseMemory(TChild& c, long rss0, long heap0) {
  Begin();
  const long rssN = StatusKB("VmRSS"), heapN = HeapKB();
  Out("rss_0_MB", MB(rss0));
  Out("rss_pending_MB", MB(rssN));
  Out("rss_per_edit_KB", static_cast<double>(rssN - rss0) / static_cast<double>(c.N));
  Out("heap_per_edit_KB", static_cast<double>(heapN - heap0) / static_cast<double>(c.N));
  if (Review(c, true, "review") != 0) return 1;
  {
    TConcurrentCheckStats stats;
    FindConcurrentChanges(c.Session(), &stats);
    Settle();
    Out("after_check_MB", MB(StatusKB("VmRSS")));
  }
  if (Review(c, false, "upload") != 0) return 1;
  Out("entries_after_upload", static_cast<double>(c.Pending()));
  return 0;
}

int RunChild(const std::string& which, size_t n, const std::string& url, int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TBenchSettings settings("morvek-bulk");
  TMorvekApplication app(argc, argv);
  RegisterMorvekEditors();
  Config->SetAPIURL(url);
  Config->SetUserName("demo");
  Config->SetPassword("demo");
  // Nothing modal: messages are noted, conflicts keep the user's values.
  const auto box = SetMessageBox([](QWidget*, TMessageKind kind, const QString&, const QString& text) {
    if (kind == TMessageKind::Error) std::fprintf(stderr, "error box: %s\n", qPrintable(text));
  });
  const auto conflicts = TConflictDialog::SetRunner([](TConflictDialog&) { return 1; });
  int rc = 0;
  {
    TMainForm form;
    form.resize(1400, 900);
    form.show();
    QElapsedTimer clock;
    clock.start();
    RunUntilIdle(clock);
    form.Database().LoginConnectExecute();
    form.Database().DatabaseRefreshExecute();
    RunUntilIdle(clock);
    TChild c{form, StationsByID(form.Session()), n};
    Out("loaded", static_cast<double>(c.Stations.size()));
    if (c.Stations.size() <= n) {
      std::fprintf(stderr, "%zu stations loaded, %zu to edit\n", c.Stations.size(), n);
      return 1;
    }
    Settle();
    const long rss0 = StatusKB("VmRSS"), heap0 = HeapKB();
    if (which != "bulk" && which != "delete") {
      MakePendingEdits(form.Session(), c.Stations, n);
      clock.restart();
      RunUntilIdle(clock);
      form.UnsentWork().Journal()->Flush();
      Settle();
      if (c.Pending() != n) {
        std::fprintf(stderr, "%zu entries pending, %zu made\n", c.Pending(), n);
        return 1;
      }
    }
    if (which == "edit") rc = CaseEdit(c);
    else if (which == "journal") rc = CaseJournal(c);
    else if (which == "review") {
      Begin();
      rc = Review(c, true, "review");
    } else if (which == "rollback") rc = CaseRollback(c);
    else if (which == "bulk") rc = CaseBulk(c);
    else if (which == "delete") rc = CaseDelete(c);
    else if (which == "check") rc = CaseCheck(c);
    else if (which == "memory") rc = CaseMemory(c, rss0, heap0);
    else rc = 2;
    std::printf("END\n");
    std::fflush(stdout);
  }
  TConflictDialog::SetRunner(conflicts);
  SetMessageBox(box);
  return rc;
}

// --- the parent: the sandbox, another editor, the children, the table -------

// Another editor changes the description of the first k stations (by id)
// on the server, through a session of its own.
void ChangeAsAnotherEditor(const std::string& url, size_t k) {
  TMorvekSession other(nullptr, [&] { return url; });
  other.Login("demo", "demo");
  other.Loader().RefreshBaseData(false);
  const std::vector<TStation*> stations = StationsByID(other);
  for (size_t i = 0; i < k && i < stations.size(); ++i)
    stations[i]->SetDescription("Changed by another editor");
  other.Uploader().UploadTransaction();
}

struct TResult {
  std::vector<std::pair<std::string, std::string>> Figures;
  std::string Verdict; // "" when it ended well
};

TResult RunCase(const std::string& self, const std::string& which, size_t n, size_t loaded,
                int limit, int setupLimit) {
  TResult r;
  morvek::sandbox::SandboxOptions o;
  o.passwordIterations = 1000;
  morvek::sandbox::SandboxServer server(o);
  server.Start();
  server.SeedSyntheticStations(static_cast<int>(loaded));
  const std::string url = server.BaseURL();

  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
    r.Verdict = "no pipe";
    return r;
  }
  const std::string count = std::to_string(n);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    close(toChild[0]);
    close(toChild[1]);
    close(fromChild[0]);
    close(fromChild[1]);
    execl(self.c_str(), self.c_str(), "--child", which.c_str(), count.c_str(), url.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  using TClock = std::chrono::steady_clock;
  auto deadline = TClock::now() + std::chrono::seconds(setupLimit);
  bool measuring = false, ended = false;
  std::string buffer;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    if (left <= 0) {
      r.Verdict = measuring ? "> " + std::to_string(limit) + " s"
                            : "set-up > " + std::to_string(setupLimit) + " s";
      kill(pid, SIGKILL);
      break;
    }
    pollfd p{fromChild[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000))) <= 0) continue;
    char chunk[4096];
    const ssize_t got = read(fromChild[0], chunk, sizeof chunk);
    if (got <= 0) break;
    buffer.append(chunk, static_cast<size_t>(got));
    size_t eol;
    while ((eol = buffer.find('\n')) != std::string::npos) {
      const std::string line = buffer.substr(0, eol);
      buffer.erase(0, eol + 1);
      if (line == "BEGIN") {
        measuring = true;
        deadline = TClock::now() + std::chrono::seconds(limit);
      } else if (line == "END") {
        ended = true;
      } else if (line.rfind("R ", 0) == 0) {
        std::istringstream in(line.substr(2));
        std::string key, value;
        in >> key >> std::ws;
        std::getline(in, value);
        r.Figures.emplace_back(key, value);
      } else if (line.rfind("ASK change ", 0) == 0) {
        ChangeAsAnotherEditor(url, std::strtoul(line.c_str() + 11, nullptr, 10));
        const std::string done = "done\n";
        if (write(toChild[1], done.data(), done.size()) < 0) break;
      }
    }
  }
  close(toChild[1]);
  close(fromChild[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (r.Verdict.empty() && (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0))
    r.Verdict = "failed (status " + std::to_string(status) + ")";
  return r;
}

} // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "--child") == 0) {
    int qargc = 1;
    return RunChild(argv[2], std::strtoul(argv[3], nullptr, 10), argv[4], qargc, argv);
  }
  std::vector<size_t> pending = {1000, 10000, 100000}, changed = {1, 100, 10000};
  size_t loaded = 50000;
  int limit = 300, setupLimit = 900;
  std::vector<std::string> cases = {"edit", "journal", "review", "rollback",
                                    "bulk", "delete",  "check", "memory"};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--pending" && i + 1 < argc) pending = ParseCounts<size_t>(argv[++i]);
    else if (a == "--changed" && i + 1 < argc) changed = ParseCounts<size_t>(argv[++i]);
    else if (a == "--loaded" && i + 1 < argc) loaded = std::strtoul(argv[++i], nullptr, 10);
    else if (a == "--cases" && i + 1 < argc) cases = ParseNames(argv[++i]);
    else if (a == "--limit" && i + 1 < argc) limit = std::max(1, std::atoi(argv[++i]));
    else if (a == "--setup-limit" && i + 1 < argc) setupLimit = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr,
                   "usage: %s [--pending 1000,10000,100000] [--loaded 50000] "
                   "[--cases edit,journal,review,rollback,bulk,delete,check,memory] "
                   "[--changed 1,100,10000] [--limit 300] [--setup-limit 900]\n",
                   argv[0]);
      return 2;
    }
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::printf("| case | N | loaded | figures |\n|---|---:|---:|---|\n");
  std::fflush(stdout);
  int failures = 0;
  for (const std::string& which : cases) {
    const std::vector<size_t>& counts = which == "check" ? changed : pending;
    for (size_t n : counts) {
      // A station beyond the edited ones is needed (the edit case's).
      const size_t stations = n < loaded ? loaded : n + 1;
      const TResult r = RunCase(self, which, n, stations, limit, setupLimit);
      std::string figures;
      for (const auto& [key, value] : r.Figures)
        figures += (figures.empty() ? "" : ", ") + key + "=" + value;
      if (!r.Verdict.empty()) figures += (figures.empty() ? "" : ", ") + r.Verdict;
      std::printf("| %s | %zu | %zu | %s |\n", which.c_str(), n, stations, figures.c_str());
      std::fflush(stdout);
      if (!r.Verdict.empty() && r.Verdict[0] != '>') ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
