// Upload pressed in the real main window (offscreen, shown, logged in to an
// in-process sandbox) until the review of what it sends is on the screen,
// then Cancel: the wall time to the review, the longest time the window did
// not answer on the way, and the resident memory before, at the review and
// after it closed.
//
// Each measurement runs in a fresh process of its own (this program started
// again with --child), so that heap left over by one does not flatter the
// next; the sandbox runs in the parent, so the child's CPU time and resident
// memory are the editor's alone.
//
//   review_bench [--pending 1000,10000,100000] [--stations 50000]
//                [--cases alike,distinct,check,review,review-alike] [--repeat N]
//
// Cases: "alike" sets one status on every edited station (a change to many
// objects, one row of the review); "distinct" gives each its own (one row
// per station); "check" times only the comparison with the server's
// objects that Upload makes before the review (the same set up as
// "distinct"), to tell its share; "review" (and "review-alike") is what
// Upload does after that comparison: the checks of the transaction and the
// review dialog, shown over the window as Upload shows it. N pending above
// the station count loads N stations.
#include "app/Application.h"
#include "app/DatabaseCommands.h"
#include "app/MainForm.h"
#include "app/MorvekConfig.h"
#include "app/ReviewDialog.h"
#include "app/UserState.h"
#include "bench/BenchArgs.h"
#include "bench/BenchSettings.h"
#include "bench/ResponseProbe.h"
#include "bench/WindowBenchTools.h"
#include "sandbox/SandboxServer.h"
#include "session/ConcurrentChanges.h"
#include "session/MorvekSession.h"
#include "transaction/MorvekValidation.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Runs events until a quarter of a second has passed without a pass of the
// event loop doing real work (2 ms of CPU or more).
struct TFigures {
  double Cpu = 0;        // s, Upload pressed until the review is painted
  double Shown = 0;      // ms until the review is shown
  double Painted = 0;    // ms until it has been painted with every change
  double Stall = 0;      // ms, longest wait of the GUI thread until painted
  double StallAll = 0;   // ms, the same until the window is idle after Cancel
  long Before = 0, AtReview = 0, After = 0, Peak = 0; // kB resident
  long Pending = 0;      // entries of the transaction
};

void Print(const TFigures& f) {
  // Marked: the program writes diagnostic lines of its own to stdout.
  std::printf("FIGURES %.6f %.3f %.3f %.3f %.3f %ld %ld %ld %ld %ld\n", f.Cpu, f.Shown, f.Painted,
              f.Stall, f.StallAll, f.Before, f.AtReview, f.After, f.Peak, f.Pending);
  std::fflush(stdout);
}

// Watches for the review: when shown, and after its first paint with every
// change read; then takes the figures of that moment and cancels it as
// Escape would.
class TReviewWatch : public QObject {
public:
  TReviewWatch(const QElapsedTimer& clock, TResponseProbe& probe, TFigures& f, double cpu0)
      : FClock(clock), FProbe(probe), FF(f), FCpu0(cpu0) {}
  bool Seen() const { return FPainted; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (FPainted || !watched->isWidgetType()) return false;
    if (event->type() == QEvent::Show && watched->objectName() == "ReviewDialog") {
      FDialog = static_cast<QDialog*>(watched);
      FF.Shown = static_cast<double>(FClock.nsecsElapsed()) * 1e-6;
    } else if (FDialog && event->type() == QEvent::Paint &&
               (watched == FDialog || FDialog->isAncestorOf(static_cast<QWidget*>(watched))) &&
               static_cast<TReviewDialog*>(FDialog.data())->Ready()) {
      // The rest of the dialog paints in the same pass: taken after it.
      FPainted = true;
      QTimer::singleShot(0, this, [this] {
        FF.Painted = static_cast<double>(FClock.nsecsElapsed()) * 1e-6;
        FF.Cpu = ProcessCpu() - FCpu0;
        FF.Stall = FProbe.Worst();
        FF.AtReview = StatusKB("VmRSS");
        if (FDialog) FDialog->reject();
      });
    }
    return false;
  }

private:
  const QElapsedTimer& FClock;
  TResponseProbe& FProbe;
  TFigures& FF;
  double FCpu0;
  QPointer<QDialog> FDialog;
  bool FPainted = false;
};

int RunChild(const std::string& mode, const std::string& url, int pending, int argc,
             char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TBenchSettings settings("morvek-review");
  TMorvekApplication app(argc, argv);
  Config->SetAPIURL(url);
  Config->SetUserName("demo");
  Config->SetPassword("demo");
  UserState().setValue("upload/review", true);
  TFigures f;
  {
    TMainForm form;
    form.resize(1400, 900);
    form.show();
    RunUntilIdle();
    form.Database().LoginConnectExecute();
    form.Database().DatabaseRefreshExecute();
    RunUntilIdle();
    TMorvekSession& session = form.Session();
    int edited = 0;
    for (TStation* st : session.Stations().Items()) {
      if (edited == pending) break;
      st->SetStatus(mode == "alike" || mode == "review-alike" ? std::string("Under review")
                                    : "Under review " + std::to_string(edited));
      ++edited;
    }
    RunUntilIdle();
    Settle();
    f.Pending = static_cast<long>(session.Transaction().size());
    if (f.Pending != pending) {
      std::fprintf(stderr, "%d wanted, %ld pending\n", pending, f.Pending);
      return 1;
    }
    if (mode == "check") {
      QElapsedTimer clock;
      clock.start();
      const double c0 = ProcessCpu();
      TConcurrentCheckStats stats;
      const auto changes = FindConcurrentChanges(session, &stats);
      f.Painted = f.Shown = static_cast<double>(clock.nsecsElapsed()) * 1e-6;
      f.Cpu = ProcessCpu() - c0;
      if (!changes.empty()) std::fprintf(stderr, "the sandbox changed: %zu\n", changes.size());
      Print(f);
      return 0;
    }
    f.Before = StatusKB("VmRSS");
    ResetPeak();
    TResponseProbe probe;
    QElapsedTimer clock;
    const double c0 = ProcessCpu();
    TReviewWatch watch(clock, probe, f, c0);
    qApp->installEventFilter(&watch);
    clock.start();
    probe.Start();
    if (mode.rfind("review", 0) == 0) {
      const std::vector<TFinding> findings = ValidateTransaction(session.Transaction());
      TReviewDialog review(session, findings, &form);
      review.Run();
    } else {
      form.Database().DatabaseUploadExecute();
    }
    RunUntilIdle();
    f.StallAll = probe.Stop();
    qApp->removeEventFilter(&watch);
    Settle();
    f.After = StatusKB("VmRSS");
    f.Peak = StatusKB("VmHWM");
    if (!watch.Seen()) {
      std::fprintf(stderr, "the review was not shown\n");
      return 1;
    }
    if (static_cast<long>(session.Transaction().size()) != pending) {
      std::fprintf(stderr, "Cancel lost entries\n");
      return 1;
    }
  }
  Print(f);
  return 0;
}

struct TRun {
  TFigures F;
  bool Ok = false;
};

TRun StartChild(const std::string& self, const std::string& mode, const std::string& url,
                int pending) {
  const std::string cmd =
      "'" + self + "' --child " + mode + " '" + url + "' " + std::to_string(pending);
  TRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char line[512] = {};
  bool got = false;
  while (!got && std::fgets(line, sizeof line, p))
    got = std::strncmp(line, "FIGURES ", 8) == 0;
  while (std::fgetc(p) != EOF) {
  }
  const int status = pclose(p);
  if (!got || status != 0) {
    std::fprintf(stderr, "%s: status %d, output \"%s\"\n", mode.c_str(), status, line);
    return r;
  }
  std::istringstream in(line + 8);
  in >> r.F.Cpu >> r.F.Shown >> r.F.Painted >> r.F.Stall >> r.F.StallAll >> r.F.Before >>
      r.F.AtReview >> r.F.After >> r.F.Peak >> r.F.Pending;
  r.Ok = static_cast<bool>(in);
  return r;
}

} // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "--child") == 0) {
    int qargc = 1;
    return RunChild(argv[2], argv[3], std::atoi(argv[4]), qargc, argv);
  }
  // Serves N stations until killed (for a profiler run of one --child).
  if (argc == 3 && std::strcmp(argv[1], "--serve") == 0) {
    morvek::sandbox::SandboxOptions o;
    o.passwordIterations = 1000;
    morvek::sandbox::SandboxServer server(o);
    server.Start();
    server.SeedSyntheticStations(std::atoi(argv[2]));
    std::printf("%s\n", server.BaseURL().c_str());
    std::fflush(stdout);
    pause();
    return 0;
  }
  std::vector<int> counts = {1000, 10000, 100000};
  int stations = 50000, repeat = 1;
  std::vector<std::string> modes = {"alike", "distinct", "check", "review", "review-alike"};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pending") == 0 && i + 1 < argc)
      counts = ParseCounts(argv[++i]);
    else if (std::strcmp(argv[i], "--stations") == 0 && i + 1 < argc)
      stations = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--cases") == 0 && i + 1 < argc)
      modes = ParseNames(argv[++i]);
    else if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc)
      repeat = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr,
                   "usage: %s [--pending 1000,10000,100000] [--stations 50000] "
                   "[--cases alike,distinct,check,review,review-alike] [--repeat N]\n",
                   argv[0]);
      return 2;
    }
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::printf("%-8s %-8s %-8s %7s %8s %8s %8s %9s %9s %9s %9s %9s\n", "stations", "pending",
              "case", "cpu_s", "shown_ms", "paint_ms", "stall_ms", "stall_all", "rss_MB",
              "review_MB", "after_MB", "peak_MB");
  int failures = 0;
  std::map<int, std::unique_ptr<morvek::sandbox::SandboxServer>> servers;
  for (int n : counts) {
    const int loaded = std::max(stations, n);
    auto& server = servers[loaded];
    if (!server) {
      servers.clear(); // one sandbox at a time
      morvek::sandbox::SandboxOptions o;
      o.passwordIterations = 1000;
      auto& made = servers[loaded];
      made = std::make_unique<morvek::sandbox::SandboxServer>(o);
      made->Start();
      made->SeedSyntheticStations(loaded);
    }
    const std::string url = servers[loaded]->BaseURL();
    for (const std::string& mode : modes) {
      // The best of the repeats by wall time to the painted review.
      TRun best;
      for (int r = 0; r < repeat; ++r) {
        TRun run = StartChild(self, mode, url, n);
        if (!run.Ok) {
          ++failures;
          continue;
        }
        if (!best.Ok || run.F.Painted < best.F.Painted) best = run;
      }
      if (!best.Ok) continue;
      const TFigures& f = best.F;
      auto mb = [](long kb) { return static_cast<double>(kb) / 1024; };
      if (mode == "check")
        std::printf("%-8d %-8d %-8s %7.3f %8.1f %8s %8s %9s %9s %9s %9s %9s\n", loaded, n,
                    mode.c_str(), f.Cpu, f.Shown, "-", "-", "-", "-", "-", "-", "-");
      else
        std::printf("%-8d %-8d %-8s %7.3f %8.1f %8.1f %8.1f %9.1f %9.1f %9.1f %9.1f %9.1f\n",
                    loaded, n, mode.c_str(), f.Cpu, f.Shown, f.Painted, f.Stall, f.StallAll,
                    mb(f.Before), mb(f.AtReview), mb(f.After), mb(f.Peak));
      std::fflush(stdout);
    }
  }
  return failures == 0 ? 0 : 1;
}
