/*
 * Brings exceptions from event handlers and Unix signals into ordinary GUI-thread work. For
 * signals, OnSignal writes to one end of a socket pair, and a notifier on the other end runs the
 * handler from the event loop.
 */
#include "app/Application.h"

#include "app/Messages.h"
#include "framework/widgets/LKTranslations.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler only writes a byte; the GUI thread reads it.
int GSignalPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls such as write() are allowed.
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = write(GSignalPipe[0], &byte, 1);
}

} // namespace

TMorvekApplication::TMorvekApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("morvek-editor");
  setApplicationDisplayName("Morvek Editor"); // untranslated: the product's name
  setDesktopFileName("org.morvek.Editor");
  LKInstallTranslations();
}

bool TMorvekApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowUnexpectedError(std::current_exception());
    return false;
  }
}

void TMorvekApplication::OnTerminationSignal(std::function<void()> handler) {
  if (GSignalPipe[0] < 0 && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, GSignalPipe) != 0)
    return;
  auto* notifier = new QSocketNotifier(GSignalPipe[1], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [handler = std::move(handler)] {
    char byte;
    // Takes the byte out; left unread, it would make the notifier fire again at once.
    [[maybe_unused]] ssize_t n = read(GSignalPipe[1], &byte, 1);
    handler();
  });
  // Installed last, once the pair and its reader exist.
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}
