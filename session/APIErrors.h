// Exceptions of the API session.
#pragma once

#include <stdexcept>
#include <string>

// What kind of failure a call met, for the window to say it in the user's
// words; what() keeps the technical account.
enum class TAPIFailureKind {
  BadReply,     // a reply that was not understood (most checks of a reply)
  NoConnection, // the server could not be reached, or the connection broke
  TimedOut,     // the server did not answer in time
  Refused,      // the server refused the request (a 4xx status)
  NotLoggedIn,  // no login, or one the server no longer knows (401, 403)
  ServerError,  // the server failed (a 5xx status)
  Cancelled,    // by the user
  Other,
};

// A request did not complete, or the server answered with a status other
// than 200.
class EAPICallFailed : public std::runtime_error {
public:
  // status: the reply's status code, 0 when none arrived.
  explicit EAPICallFailed(const std::string& what,
                          TAPIFailureKind kind = TAPIFailureKind::BadReply, int status = 0)
      : std::runtime_error(what), FKind(kind), FStatus(status) {}
  TAPIFailureKind Kind() const noexcept { return FKind; }
  int Status() const noexcept { return FStatus; }

private:
  TAPIFailureKind FKind;
  int FStatus;
};

// A POST whose reply's status line said 200 but whose body was cut off: the
// server has acted on the request.
class EAPIReplyCut : public EAPICallFailed {
public:
  using EAPICallFailed::EAPICallFailed;
};

// A POST that left this machine but got no status line: whether the server
// acted on it is unknown.
class EAPIOutcomeUnknown : public EAPICallFailed {
public:
  using EAPICallFailed::EAPICallFailed;
};

// The server refused the login. wrongCredentials: it said the user name or
// the password is wrong (else its reply was no session id).
class ELoginFailed : public std::runtime_error {
public:
  explicit ELoginFailed(const std::string& what, bool wrongCredentials = false)
      : std::runtime_error(what), FWrongCredentials(wrongCredentials) {}
  bool WrongCredentials() const noexcept { return FWrongCredentials; }

private:
  bool FWrongCredentials;
};
