/*
 * Builds the message for a failed server call or login in two parts: a translated text with
 * advice, then the exception's own words as details. For a call, CauseText picks the text by the
 * kind of failure, and the caller's words, if given, go in front; for a login, one flag chooses
 * between two texts. Both end in WithDetail, so they share one layout.
 */
#include "framework/widgets/LKCallFailureText.h"

#include "session/APIErrors.h"

#include <QCoreApplication>

namespace {

// What happened and what to do, by the kind of failure.
QString CauseText(TAPIFailureKind kind) {
  // The switch has no default, so a compiler that warns about unhandled enumerators can point out
  // a newly added kind. Until such a kind gets a case it ends at the general sentence below, as
  // Other does.
  switch (kind) {
  case TAPIFailureKind::NoConnection:
    return QCoreApplication::translate(
        "LKCallFailureText", "The server could not be reached. Check the server address in the "
                             "login bar and the network connection, then try again.");
  case TAPIFailureKind::TimedOut:
    return QCoreApplication::translate(
        "LKCallFailureText", "The server did not answer in time. Try again later; if it keeps "
                             "happening, check the network connection.");
  case TAPIFailureKind::Refused:
    return QCoreApplication::translate(
        "LKCallFailureText",
        "The server refused the request. Check what you entered, then try again.");
  case TAPIFailureKind::NotLoggedIn:
    return QCoreApplication::translate(
        "LKCallFailureText", "You are not logged in, or the server has ended the login. Press "
                             "Connect, then try again.");
  case TAPIFailureKind::ServerError:
    return QCoreApplication::translate(
        "LKCallFailureText", "The server ran into an error of its own. Try again later.");
  case TAPIFailureKind::BadReply:
    return QCoreApplication::translate(
        "LKCallFailureText", "The server's reply could not be understood. Check the server "
                             "address in the login bar; if it is right, try again later.");
  case TAPIFailureKind::Cancelled:
    return QCoreApplication::translate("LKCallFailureText",
                                       "The call to the server was cancelled.");
  case TAPIFailureKind::Other:
    break;
  }
  return QCoreApplication::translate("LKCallFailureText",
                                     "The call to the server did not succeed.");
}

// Both texts go into one arg call, which replaces the markers in a single pass: a "%1" or "%2"
// inside the server's words stays as it is. Chained calls could replace it.
QString WithDetail(const QString& message, const char* detail) {
  //: %1 is the message, %2 the technical detail (the server's or the network's own words)
  return QCoreApplication::translate("LKCallFailureText", "%1\n\nDetails: %2")
      .arg(message, QString::fromUtf8(detail));
}

} // namespace

// With doing "Could not refresh the lists." and the kind Cancelled, the result is "Could not
// refresh the lists. The call to the server was cancelled.", a blank line, then "Details: " and
// the text of what().
QString CallFailureText(const EAPICallFailed& error, const QString& doing) {
  const QString cause = CauseText(error.Kind());
  //: %1 is what the command was about ("Could not refresh the lists."), %2 what happened and
  //: what to do
  return WithDetail(doing.isEmpty() ? cause
                                    : QCoreApplication::translate("LKCallFailureText", "%1 %2")
                                          .arg(doing, cause),
                    error.what());
}

QString LoginFailureText(const ELoginFailed& error) {
  return WithDetail(
      error.WrongCredentials()
          ? QCoreApplication::translate("LKCallFailureText",
                                        "Could not log in: the user name or the password is "
                                        "wrong. Check them and press Connect again.")
          : QCoreApplication::translate("LKCallFailureText",
                                        "Could not log in: the server did not answer with a "
                                        "login. Check the server address in the login bar, then "
                                        "press Connect again."),
      error.what());
}
