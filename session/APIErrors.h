// Exceptions of the API session.
#pragma once

#include <stdexcept>

// A request did not complete, or the server answered with a status other
// than 200.
class EAPICallFailed : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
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

// The server refused the login.
class ELoginFailed : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
