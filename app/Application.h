// The application object: Qt's, with an event dispatch that keeps any
// exception from leaving an event handler. Such an exception is shown by the
// default handler and the program goes on.
#pragma once

#include <QApplication>

#include <functional>

class TMorvekApplication : public QApplication {
public:
  TMorvekApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
  // Runs handler on the GUI thread when the process gets SIGTERM or SIGHUP
  // (instead of dying at once).
  void OnTerminationSignal(std::function<void()> handler);
};

// Runs a command handler; whatever it throws goes to the default handler
// instead of unwinding through Qt's code.
template <class F> void LKGuarded(F&& handler);

#include "app/Messages.h"

template <class F> void LKGuarded(F&& handler) {
  try {
    handler();
  } catch (...) {
    ShowUnexpectedError(std::current_exception());
  }
}
