#include "framework/widgets/LKCallFailureText.h"

#include "session/APIErrors.h"

#include <QCoreApplication>

namespace {

QString Tr(const char* text) {
  return QCoreApplication::translate("LKCallFailureText", text);
}

// What happened and what to do, by the kind of failure.
QString CauseText(TAPIFailureKind kind) {
  switch (kind) {
  case TAPIFailureKind::NoConnection:
    return Tr("The server could not be reached. Check the server address in the login bar and "
              "the network connection, then try again.");
  case TAPIFailureKind::TimedOut:
    return Tr("The server did not answer in time. Try again later; if it keeps happening, check "
              "the network connection.");
  case TAPIFailureKind::Refused:
    return Tr("The server refused the request. Check what you entered, then try again.");
  case TAPIFailureKind::NotLoggedIn:
    return Tr("You are not logged in, or the server has ended the login. Press Connect, then "
              "try again.");
  case TAPIFailureKind::ServerError:
    return Tr("The server ran into an error of its own. Try again later.");
  case TAPIFailureKind::BadReply:
    return Tr("The server's reply could not be understood. Check the server address in the "
              "login bar; if it is right, try again later.");
  case TAPIFailureKind::Cancelled:
    return Tr("The call to the server was cancelled.");
  case TAPIFailureKind::Other:
    break;
  }
  return Tr("The call to the server did not succeed.");
}

QString WithDetail(const QString& message, const char* detail) {
  return Tr("%1\n\nDetails: %2").arg(message, QString::fromUtf8(detail));
}

} // namespace

QString CallFailureText(const EAPICallFailed& error, const QString& doing) {
  const QString cause = CauseText(error.Kind());
  return WithDetail(doing.isEmpty() ? cause : doing + " " + cause, error.what());
}

QString LoginFailureText(const ELoginFailed& error) {
  return WithDetail(error.WrongCredentials()
                        ? Tr("Could not log in: the user name or the password is wrong. Check "
                             "them and press Connect again.")
                        : Tr("Could not log in: the server did not answer with a login. Check "
                             "the server address in the login bar, then press Connect again."),
                    error.what());
}

