// The whole program against its core: a refresh of N stations in the real
// main window (offscreen, shown, logged in to an in-process sandbox), with
// the "Stations" tab showing and with the "Transaction overview" showing,
// beside the core refresh of the same data (a bare session, no Qt).
//
// Each measurement runs in a fresh process of its own (this program started
// again with --child), so that heap left over by one does not flatter the
// next; the sandbox runs in the parent, so the child's CPU time and resident
// memory are the editor's alone, as a person would measure the program.
//
//   window_bench [--stations 10000,50000,100000] [--cases core,stations,overview]
//                [--repeat N]
//
// Reported per station count and case: CPU time of the process (all its
// threads), wall time until the event loop is idle again, resident memory
// added by the refresh (after it, and at its peak), the longest wait of an
// event posted to the GUI thread (see TResponseProbe), and the CPU ratio to
// the core (of the best runs, and the median of each round's).
#include "app/Application.h"
#include "app/DatabaseCommands.h"
#include "app/EditorTabs.h"
#include "app/MainForm.h"
#include "app/MorvekConfig.h"
#include "bench/BenchArgs.h"
#include "bench/BenchSettings.h"
#include "bench/ResponseProbe.h"
#include "bench/WindowBenchTools.h"
#include "editors/MorvekStationTable.h"
#include "sandbox/SandboxServer.h"
#include "session/MorvekSession.h"

#include <QElapsedTimer>
#include <QTabWidget>
#include <QTimer>
#include <QMetaObject>
#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

struct TFigures {
  double Cpu = 0, Wall = 0;
  long RssBefore = 0, RssAfter = 0, Peak = 0; // kB
  double StallMs = 0;
  long Rows = 0;
  long HeapBefore = 0, HeapAfter = 0; // kB in use by malloc
};

void Print(const TFigures& f) {
  // Marked: the program writes diagnostic lines of its own to stdout.
  std::printf("FIGURES %.6f %.6f %ld %ld %ld %.3f %ld %ld %ld\n", f.Cpu, f.Wall, f.RssBefore,
              f.RssAfter, f.Peak, f.StallMs, f.Rows, f.HeapBefore, f.HeapAfter);
  std::fflush(stdout);
}

// --- the core: a session without Qt ----------------------------------------

int RunCore(const std::string& url) {
  TMorvekSession session(nullptr, [&] { return url; });
  session.Login("demo", "demo");
  TFigures f;
  f.RssBefore = StatusKB("VmRSS");
  f.HeapBefore = HeapKB();
  ResetPeak();
  const double c0 = ProcessCpu();
  QElapsedTimer wall;
  wall.start();
  session.Loader().RefreshBaseData(false);
  f.Wall = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
  // The read documents are freed on a thread of their own: that is part of
  // the refresh's CPU time and memory too, as in the window's figures.
  Settle();
  f.Cpu = ProcessCpu() - c0;
  f.RssAfter = StatusKB("VmRSS");
  f.Peak = StatusKB("VmHWM");
  f.HeapAfter = HeapKB();
  f.Rows = static_cast<long>(session.Stations().Count());
  Print(f);
  return 0;
}

// --- the whole window ------------------------------------------------------

int RunWindow(const std::string& url, bool overview, int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TBenchSettings settings("morvek-window");
  int rc = 0;
  {
    TMorvekApplication app(argc, argv);
    Config->SetAPIURL(url);
    Config->SetUserName("demo");
    Config->SetPassword("demo");
    TFigures f;
    {
      TMainForm form;
      form.resize(1400, 900);
      form.show();
      QElapsedTimer clock;
      clock.start();
      RunUntilIdle(clock);
      form.Database().LoginConnectExecute();
      QTabWidget* tabs = form.Tabs().Pages();
      const QString wanted = overview ? "Transaction overview" : "Stations";
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == wanted) tabs->setCurrentIndex(i);
      if (tabs->tabText(tabs->currentIndex()) != wanted) {
        std::fprintf(stderr, "no tab \"%s\"\n", qPrintable(wanted));
        return 1;
      }
      RunUntilIdle(clock);

      f.RssBefore = StatusKB("VmRSS");
      f.HeapBefore = HeapKB();
      ResetPeak();
      // The GUI thread's stall as input meets it: a probe posts an event
      // every 5 ms and waits until the GUI thread has handled it. (A timer's
      // late ticks would also count the time the thread sleeps in poll.)
      TResponseProbe probe;
      const double c0 = ProcessCpu();
      clock.restart();
      probe.Start();
      form.Database().DatabaseRefreshExecute();
      const qint64 idle = RunUntilIdle(clock);
      const double worst = probe.Stop();
      Settle();
      f.Cpu = ProcessCpu() - c0;
      f.Wall = static_cast<double>(idle) * 1e-3;
      f.StallMs = worst;
      f.RssAfter = StatusKB("VmRSS");
      f.Peak = StatusKB("VmHWM");
      f.HeapAfter = HeapKB();
      for (auto* table : form.findChildren<TMorvekStationTable*>())
        f.Rows = std::max(f.Rows, static_cast<long>(table->ListView()->Count()));
    }
    Print(f);
  }
  return rc;
}

// --- the parent: the sandbox, the children, the table -------------------------

struct TRun {
  TFigures F;
  bool Ok = false;
};

TRun RunChild(const std::string& self, const std::string& mode, const std::string& url) {
  const std::string cmd = "'" + self + "' --child " + mode + " '" + url + "'";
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
  in >> r.F.Cpu >> r.F.Wall >> r.F.RssBefore >> r.F.RssAfter >> r.F.Peak >> r.F.StallMs >>
      r.F.Rows >> r.F.HeapBefore >> r.F.HeapAfter;
  r.Ok = static_cast<bool>(in);
  if (!r.Ok) std::fprintf(stderr, "%s: unreadable figures \"%s\"\n", mode.c_str(), line);
  return r;
}

} // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--child") == 0) {
    const std::string mode = argv[2], url = argv[3];
    if (mode == "core") return RunCore(url);
    int qargc = 1;
    return RunWindow(url, mode == "overview", qargc, argv);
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
  std::vector<int> counts = {10000, 50000, 100000};
  int repeat = 1;
  std::vector<std::string> modes = {"core", "stations", "overview"};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--stations") == 0 && i + 1 < argc)
      counts = ParseCounts(argv[++i]);
    else if (std::strcmp(argv[i], "--cases") == 0 && i + 1 < argc)
      modes = ParseNames(argv[++i]);
    else if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc)
      repeat = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr, "usage: %s [--stations 10000,50000,100000] [--cases core,stations,overview] "
                   "[--repeat N]\n", argv[0]);
      return 2;
    }
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::printf("%-8s %-9s %8s %8s %7s %7s %9s %9s %9s %8s %8s %8s %9s\n", "stations", "case",
              "cpu_s", "wall_s", "x_core", "x_med", "rss_MB", "peak_MB", "heap_MB", "KB/stn",
              "us/stn", "stall_ms", "rows");
  int failures = 0;
  for (int n : counts) {
    morvek::sandbox::SandboxOptions o;
    o.passwordIterations = 1000;
    morvek::sandbox::SandboxServer server(o);
    server.Start();
    server.SeedSyntheticStations(n);
    // The best of the repeats by CPU time: the machine may be shared. And,
    // since the cases of one round run side by side under the same load, the
    // median of each round's ratio to the core (x_med), which a busy
    // neighbour moves least.
    std::map<std::string, TRun> best;
    std::map<std::string, std::vector<double>> ratios;
    for (int r = 0; r < repeat; ++r) {
      std::map<std::string, double> round;
      for (const std::string& mode : modes) {
        TRun run = RunChild(self, mode, server.BaseURL());
        if (!run.Ok) {
          std::fprintf(stderr, "%d stations, %s: the child failed\n", n, mode.c_str());
          ++failures;
          continue;
        }
        round[mode] = run.F.Cpu;
        auto it = best.find(mode);
        if (it == best.end() || run.F.Cpu < it->second.F.Cpu) best[mode] = run;
      }
      if (round.count("core") && round["core"] > 0)
        for (const auto& [mode, cpu] : round)
          ratios[mode].push_back(cpu / round["core"]);
    }
    const double core = best.count("core") ? best["core"].F.Cpu : 0;
    for (const std::string& mode : modes) {
      if (!best.count(mode)) continue;
      const TFigures& f = best[mode].F;
      const double added = static_cast<double>(f.RssAfter - f.RssBefore);
      const double peak = static_cast<double>(f.Peak - f.RssBefore);
      const double heap = static_cast<double>(f.HeapAfter - f.HeapBefore);
      std::vector<double>& rs = ratios[mode];
      std::sort(rs.begin(), rs.end());
      const double median =
          rs.empty() ? 0.0
                     : (rs.size() % 2 ? rs[rs.size() / 2]
                                      : (rs[rs.size() / 2 - 1] + rs[rs.size() / 2]) / 2);
      std::printf("%-8d %-9s %8.3f %8.3f %7.2f %7.2f %9.1f %9.1f %9.1f %8.2f %8.1f %8s %9ld\n", n,
                  mode.c_str(), f.Cpu, f.Wall, core > 0 ? f.Cpu / core : 0.0, median, added / 1024,
                  peak / 1024, heap / 1024, added / n, f.Cpu * 1e6 / n,
                  mode == "core" ? "-" : std::to_string(static_cast<int>(f.StallMs)).c_str(),
                  f.Rows);
      if (f.Rows != n) {
        std::fprintf(stderr, "%d stations, %s: %ld rows\n", n, mode.c_str(), f.Rows);
        ++failures;
      }
    }
    std::fflush(stdout);
  }
  return failures == 0 ? 0 : 1;
}
