// Exceptions of the API session.
#pragma once

#include <stdexcept>

// A request did not complete, or the server answered with a status other
// than 200.
class EAPICallFailed : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The server refused the login.
class ELoginFailed : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
