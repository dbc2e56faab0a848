// ResponseProbe: how long the GUI thread keeps input waiting. A thread of
// its own posts an event every 5 ms and times how long each waits to be
// handled: the longest wait is the longest time the window would not have
// answered a key or a click. (A timer's late ticks would also count the
// time the thread sleeps in poll.)
#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

class TResponseProbe {
public:
  ~TResponseProbe() { Stop(); }

  void Start() {
    FWorst = 0;
    FRun = true;
    FThread = std::thread([this] {
      while (FRun) {
        auto handled = std::make_shared<std::atomic<bool>>(false);
        const auto posted = std::chrono::steady_clock::now();
        QMetaObject::invokeMethod(qApp, [handled] { handled->store(true); }, Qt::QueuedConnection);
        while (FRun && !handled->load())
          std::this_thread::sleep_for(std::chrono::microseconds(200));
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - posted)
                .count();
        if (handled->load()) FWorst = std::max(FWorst.load(), ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
  }
  // The longest wait so far (while it runs, too).
  double Worst() const { return FWorst; }
  double Stop() {
    FRun = false;
    if (FThread.joinable()) FThread.join();
    return FWorst;
  }

private:
  std::atomic<bool> FRun{false};
  std::atomic<double> FWorst{0};
  std::thread FThread;
};
