// LKLoginGate: the commands that need a login to the server. A marked
// control (an action or a widget) is disabled while there is no login, its
// tool tip saying so, and follows the login as it comes and goes: one place
// tells the gate, every marked control follows, whenever it was made.
#pragma once

#include <QString>

class QObject;

class TLKLoginGate {
public:
  // Marks control, a QAction or a QWidget, as needing a login; purpose ends
  // the tool tip shown without one: "Connect first to PURPOSE.". The tool
  // tip the control has now is the one it shows with a login.
  static void Mark(QObject* control, const QString& purpose);
  static bool IsMarked(const QObject* control);
  // Why control may not run now ("Connect first to …"), for whoever sets
  // its enabled state by other rules too; empty when the gate lets it.
  static QString Refusal(const QObject* control);
  // Whether there is a login now; every marked control follows at once.
  static void SetLoggedIn(bool loggedIn);
  static bool LoggedIn();
  // Nobody follows a login any more (the window that did has gone, or
  // there never was one, as for an editor on its own): the marked controls
  // are enabled, with their own tool tips.
  static void StopFollowing();
};
