// WindowBenchTools: what the benchmarks of the whole window measure with:
// CPU time of the process and of the calling thread, resident memory from
// /proc, the event loop run until it is idle, the resident size let settle.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

// CPU seconds of the whole process (the transfer's worker thread too).
inline double ProcessCpu() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

inline double ThreadCpu() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A line of a /proc file of the form "key: value" ("VmRSS" of status in
// kB, "wchar" of io in bytes); -1 when there is none.
inline long ProcValue(const char* file, const char* key) {
  std::ifstream in(file);
  std::string line;
  const size_t n = std::strlen(key);
  while (std::getline(in, line))
    if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
      return std::strtol(line.c_str() + n + 1, nullptr, 10);
  return -1;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
inline long StatusKB(const char* key) {
  return ProcValue("/proc/self/status", key);
}

// Starts the peak (VmHWM) afresh at the present resident size.
inline void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

inline long HeapKB() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

// Waits until the resident size holds still (the read documents are freed on
// a thread of their own after the merge): what a user then sees in top.
// Events keep running meanwhile when there is an application.
inline void Settle() {
  long last = StatusKB("VmRSS");
  int still = 0;
  for (int i = 0; i < 60 && still < 3; ++i) {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    usleep(50000);
    const long now = StatusKB("VmRSS");
    still = std::labs(now - last) <= 256 ? still + 1 : 0;
    last = now;
  }
}

// Runs events until quiet for quietMs without a pass of the event loop
// doing real work (2 ms of CPU or more); returns when the last such pass
// ended, on clock.
inline qint64 RunUntilIdle(const QElapsedTimer& clock, qint64 quietMs = 250) {
  qint64 lastBusy = clock.elapsed();
  while (clock.elapsed() - lastBusy < quietMs) {
    const double c0 = ThreadCpu();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (ThreadCpu() - c0 >= 0.002)
      lastBusy = clock.elapsed();
    else
      usleep(1000);
  }
  return lastBusy;
}

// The same, counting from now.
inline void RunUntilIdle() {
  QElapsedTimer clock;
  clock.start();
  RunUntilIdle(clock);
}
