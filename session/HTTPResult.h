// What the last exchange of an HTTP client left: status line, reply headers
// that matter, sizes, and why it failed where more is known.
#pragma once

#include "session/HTTPProxy.h"

#include "framework/LKTranslate.h"

#include <cstdint>
#include <string>

// What a Cancelled exchange's FailureText says, and every cancelled call:
// shown as LKTranslate("HTTPResult", CancelledByUser).
inline constexpr const char* CancelledByUser =
    LK_TRANSLATE_NOOP("HTTPResult", "cancelled by the user");

// Why an exchange did not complete, where more is known than that the
// connection failed.
enum class THTTPFailure {
  None,        // completed, or a connection problem (StatusText says which)
  Cancelled,   // by Cancel
  TooLarge,    // the reply was larger than the limit, announced or received
  TooSlow,     // the call took longer than its time limit allows
  Silent,      // nothing moved for the inactivity limit
  OutOfMemory, // while receiving
  Certificate, // the server's certificate did not verify
  TLS,         // no secure connection could be set up
  Proxy,       // the proxy could not be reached or refused the request
  BadReply,    // not HTTP, or a compressed body that does not decode
};

struct THTTPResult {
  // The status code, 0 when no status line arrived.
  int Status = 0;
  // The reason phrase of the status line; when no status line arrived, a
  // short description of what went wrong (never containing the URL).
  std::string StatusText;
  // Whether a status line of the reply arrived.
  bool StatusLineSeen = false;
  // The reply's Content-Type, "" when it named none.
  std::string ContentType;
  // The reply's Location header (a redirect's target), "" when none.
  std::string Location;
  // The Content-Length the reply announced, 0 when none.
  std::int64_t Announced = 0;
  // Bytes of reply body received, as they came on the wire (compressed
  // when the server compressed them): what Announced announces.
  std::int64_t Received = 0;
  // Whether any part of the request left this machine (the server may then
  // have acted on it even when no reply arrived).
  bool RequestSent = false;
  // The proxy the request went through (from the environment); none when
  // it went directly.
  THTTPProxy Proxy;
  // Why the exchange did not complete, and the same as a phrase in the
  // user's words ("the server sent nothing for 90 seconds"); None and ""
  // after a completed one.
  THTTPFailure Failure = THTTPFailure::None;
  std::string FailureText;
  // The exchange ended because Cancel was called.
  bool Cancelled = false;
  // No connection could be made within the connect limit.
  bool ConnectTimedOut = false;

  // Notes why the exchange stops; the first reason is the one.
  void Fail(THTTPFailure why, std::string text) {
    if (Failure != THTTPFailure::None) return;
    Failure = why;
    FailureText = std::move(text);
  }
};
