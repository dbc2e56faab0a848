// Runs the transfers of API calls on a worker thread while the GUI thread
// keeps handling events (the window repaints, timers fire), so a slow or
// dead server never freezes the window. Parsing and merging stay on the GUI
// thread: a call's effects come in the same order as before.
//
// While a call runs the user cannot start anything else: user input waits
// until the call is over, and once it takes longer than a moment a modal
// dialog says what is being done, shows the bytes received (against the
// announced size when the server announces one), and offers Cancel.
#pragma once

#include "session/HTTPClient.h"
#include "session/RequestProgress.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

// A command of many calls (IRequestProgress) keeps one dialog up across
// its calls, showing how many are done, and its Cancel ends the command:
// the call under way and every one after it.
class TCallProgress : public QObject, public IRequestProgress {
  Q_OBJECT
public:
  // describe names what an exchange does ("Fetching stations…").
  TCallProgress(QWidget* window, THTTPClient& client,
                std::function<QString(const THTTPExchange&)> describe);
  ~TCallProgress() override;

  // The client's runner: runs transfer on a worker thread and returns when
  // it is over; rethrows what it threw.
  void Run(const std::function<void()>& transfer, const THTTPExchange& what);
  // Lets pending events run while a long reply is merged; input waits, and
  // no command starts meanwhile.
  void Yield();
  // Whether a call is under way.
  bool Busy() const { return FBusy; }
  // Ends the call under way as its Cancel button does (nothing when none),
  // and the command of many calls under way.
  void Cancel();

  // --- IRequestProgress: a command of many calls
  void Begin(size_t total) override;
  bool Step(size_t done, size_t total) override;
  void End() override;

  // How long a call runs before the dialog appears.
  int DialogDelayMs() const { return FDelayMs; }
  void SetDialogDelayMs(int ms) { FDelayMs = ms; }
  // The dialog while it is shown (tests press its Cancel).
  QProgressDialog* Dialog() const { return FDialog; }

private:
  void UpdateDialog();
  // The dialog of a command of many calls, made when it has run a moment.
  void ShowSeriesDialog();
  void SetUpDialog(QProgressDialog& dialog);

  QWidget* FWindow;
  THTTPClient& FClient;
  std::function<QString(const THTTPExchange&)> FDescribe;
  QProgressDialog* FDialog = nullptr;
  int FDelayMs = 300;
  bool FBusy = false;
  bool FCancelling = false;
  // A command of many calls: how far it is, and its dialog.
  bool FSeries = false, FSeriesCancelled = false;
  size_t FSeriesDone = 0, FSeriesTotal = 0;
  QElapsedTimer FSeriesClock;
  std::unique_ptr<QProgressDialog> FSeriesDialog;
  THTTPExchange FWhat; // the call under way
};

// What a call of the API does, for the progress dialog.
QString DescribeExchange(const THTTPExchange& what, size_t pendingChanges);
