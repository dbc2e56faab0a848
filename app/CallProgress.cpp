#include "app/CallProgress.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

TCallProgress::TCallProgress(QWidget* window, THTTPClient& client,
                             std::function<QString(const THTTPExchange&)> describe)
    : QObject(window), FWindow(window), FClient(client), FDescribe(std::move(describe)) {}

TCallProgress::~TCallProgress() = default;

void TCallProgress::Run(const std::function<void()>& transfer, const THTTPExchange& what) {
  FBusy = true;
  FCancelling = false;
  FWhat.URL = what.URL;
  QEventLoop loop;
  std::exception_ptr error;
  // The worker sets a flag and posts a wake-up to the loop, which looks at
  // the flag on the GUI thread: no object crosses between the threads, and
  // a short call ends as soon as its transfer does. Qt drops the posted
  // event should the loop be gone (it outlives the worker, which is joined).
  std::atomic<bool> done{false};
  bool finished = false;
  std::thread worker([&] {
    try {
      transfer();
    } catch (...) {
      error = std::current_exception();
    }
    done.store(true, std::memory_order_release);
    QMetaObject::invokeMethod(
        &loop,
        [&loop, &done, &finished] {
          if (done.load(std::memory_order_acquire)) {
            finished = true;
            loop.quit();
          }
        },
        Qt::QueuedConnection);
  });

  // A short call shows nothing; input that arrives meanwhile waits.
  // A command of many calls counts the moment from its start, and once its
  // dialog is up every call shows in it.
  int delayMs = FDelayMs;
  if (FSeries) delayMs = FSeriesDialog ? 0 : std::max<int>(0, FDelayMs - int(FSeriesClock.elapsed()));
  QTimer delay;
  delay.setSingleShot(true);
  QObject::connect(&delay, &QTimer::timeout, &loop, &QEventLoop::quit);
  delay.start(delayMs);
  if (!finished && delayMs > 0 && loop.exec(QEventLoop::ExcludeUserInputEvents) < 0) {
    // Quitting (see below): no dialog, the call ends now.
    Cancel();
    while (!done.load(std::memory_order_acquire))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    finished = true;
  }
  delay.stop();

  if (!finished) {
    std::unique_ptr<QProgressDialog> own;
    if (FSeries) {
      ShowSeriesDialog();
      FDialog = FSeriesDialog.get();
    } else {
      own = std::make_unique<QProgressDialog>(FWindow);
      FDialog = own.get();
      SetUpDialog(*own);
    }
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, this, &TCallProgress::UpdateDialog);
    ticks.start(100);
    UpdateDialog();
    FDialog->show();
    while (!finished)
      if (loop.exec() < 0) {
        // The application is quitting: event loops return at once, and
        // waiting in one would spin. The call is ended instead.
        Cancel();
        while (!done.load(std::memory_order_acquire))
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        finished = true;
      }
    ticks.stop();
    FDialog = FSeriesDialog.get();
  }
  worker.join();
  FBusy = false;
  if (error) std::rethrow_exception(error);
}

void TCallProgress::SetUpDialog(QProgressDialog& dialog) {
  dialog.setWindowTitle("Morvek Editor"); // untranslated: the product's name
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setMinimumDuration(0);
  dialog.setAutoClose(false);
  dialog.setAutoReset(false);
  dialog.setLabelText(FDescribe ? FDescribe(FWhat) : QString());
  dialog.setRange(0, 0);
  dialog.setMinimumWidth(360);
  QObject::connect(&dialog, &QProgressDialog::canceled, this, [this] { Cancel(); });
}

void TCallProgress::Begin(size_t total) {
  FSeries = true;
  FSeriesCancelled = false;
  FSeriesDone = 0;
  FSeriesTotal = total;
  FSeriesClock.start();
}

bool TCallProgress::Step(size_t done, size_t total) {
  FSeriesDone = done;
  FSeriesTotal = total;
  if (!FSeriesDialog && FSeriesClock.elapsed() >= FDelayMs) ShowSeriesDialog();
  if (FSeriesDialog) {
    FDialog = FSeriesDialog.get();
    UpdateDialog();
    // The dialog is modal: what reaches it is its Cancel, nothing else.
    QCoreApplication::processEvents();
  } else {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  return !FSeriesCancelled;
}

void TCallProgress::End() {
  FSeries = false;
  FDialog = nullptr;
  FSeriesDialog.reset();
}

void TCallProgress::ShowSeriesDialog() {
  if (FSeriesDialog) return;
  FSeriesDialog = std::make_unique<QProgressDialog>(FWindow);
  SetUpDialog(*FSeriesDialog);
  FDialog = FSeriesDialog.get();
  UpdateDialog();
  FSeriesDialog->show();
}

void TCallProgress::Cancel() {
  if (FSeries) FSeriesCancelled = true;
  if (!FBusy || FCancelling) return;
  FCancelling = true;
  FClient.Cancel();
}

void TCallProgress::Yield() {
  // The earlier value is put back rather than false, so a Yield inside a busy span does not end
  // it.
  const bool wasBusy = FBusy;
  FBusy = true;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  FBusy = wasBusy;
}

void TCallProgress::UpdateDialog() {
  if (!FDialog) return;
  if (FSeries) {
    // The calls of the command are counted, not the bytes of one.
    if (FSeriesCancelled) {
      FDialog->setLabelText(tr("Cancelling\u2026"));
      return;
    }
    const QString count = tr("Request %1 of %2")
                              .arg(qulonglong(std::min(FSeriesDone + 1, FSeriesTotal)))
                              .arg(qulonglong(FSeriesTotal));
    FDialog->setLabelText(FBusy && FDescribe ? FDescribe(FWhat) + "\n" + count : count);
    FDialog->setRange(0, static_cast<int>(FSeriesTotal));
    FDialog->setValue(static_cast<int>(FSeriesDone));
    return;
  }
  if (FCancelling) {
    FDialog->setLabelText(tr("Cancelling\u2026"));
    FDialog->setCancelButtonText(tr("Cancel"));
    return;
  }
  const THTTPProgress p = FClient.Progress();
  // Sizes as whole kilobytes: a progress bar's range is an int.
  if (p.Announced > 0) {
    FDialog->setRange(0, static_cast<int>(p.Announced / 1024 + 1));
    FDialog->setValue(static_cast<int>(p.Received / 1024));
  } else if (p.ToSend > 0 && p.Sent < p.ToSend) {
    FDialog->setRange(0, static_cast<int>(p.ToSend / 1024 + 1));
    FDialog->setValue(static_cast<int>(p.Sent / 1024));
  } else {
    FDialog->setRange(0, 0);
  }
}

QString DescribeExchange(const THTTPExchange& what, size_t pendingChanges) {
  // The path after the API's base: ".../api/station/12?flags=broadcasts".
  static const QRegularExpression call(
      R"((call/\w+|(station|broadcast|transmission|transmissionClass)/(\d+))(\?\S*)?$)");
  const QString url = QString::fromStdString(what.URL);
  const QRegularExpressionMatch m = call.match(url);
  const QString path = m.hasMatch() ? m.captured(1) : QString();
  if (path == "call/getSession") return TCallProgress::tr("Logging in\u2026");
  if (path == "call/listStations") return TCallProgress::tr("Fetching stations\u2026");
  if (path == "call/listTransmissionClasses")
    return TCallProgress::tr("Fetching transmission classes\u2026");
  if (path == "call/listModulations") return TCallProgress::tr("Fetching modulations\u2026");
  if (path == "call/import")
    return TCallProgress::tr("Uploading %Ln change(s)\u2026", nullptr, int(pendingChanges));
  if (m.hasMatch() && !m.captured(3).isEmpty()) {
    const QString kind = m.captured(2), id = m.captured(3);
    if (m.captured(4).startsWith("?flags="))
      return kind == "station"
                 ? TCallProgress::tr("Fetching the broadcasts of station %1\u2026").arg(id)
                 : TCallProgress::tr("Fetching the transmissions of broadcast %1\u2026").arg(id);
    // One text per kind: the kind's name is the translator's to place.
    if (kind == "station") return TCallProgress::tr("Fetching station %1\u2026").arg(id);
    if (kind == "broadcast") return TCallProgress::tr("Fetching broadcast %1\u2026").arg(id);
    if (kind == "transmission") return TCallProgress::tr("Fetching transmission %1\u2026").arg(id);
    return TCallProgress::tr("Fetching transmission class %1\u2026").arg(id);
  }
  return TCallProgress::tr("Waiting for the server\u2026");
}
