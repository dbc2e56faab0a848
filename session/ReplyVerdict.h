// The verdict on an API exchange: whether its reply counts, and else the
// message that names the call and the cause.
#pragma once

#include "session/APIErrors.h"
#include "session/HTTPResult.h"

#include <cstdint>
#include <string>

// What an exchange left, as the verdict on it needs it.
struct TReplyFacts {
  bool Completed = false;
  std::int64_t Announced = 0, Received = 0;
  int Status = 0;
  std::string StatusText;
  // The server's own words for a refusal (see RefusalReason).
  std::string Reason;
  // Why it did not complete, when more is known than a connection problem.
  THTTPFailure Failure = THTTPFailure::None;
  std::string FailureText;
  // A redirect's target, and the URL that was asked for.
  std::string Location, URL;
  // The proxy the request went through, as shown ("" for none).
  std::string Proxy;
  // No connection could be made in time.
  bool ConnectTimedOut = false;
};

// The kind of a failure of THTTPFailure why, and of a reply's status.
TAPIFailureKind FailureKindOf(THTTPFailure why);
TAPIFailureKind StatusKindOf(int status);

// The verdict on a GET exchange: returns when the reply counts (a complete
// reply with status 200, or one whose announced body arrived whole although
// the exchange was reported cut short), throws EAPICallFailed naming the call
// and the cause otherwise.
void JudgeGetReply(const std::string& callName, const TReplyFacts& facts);
void JudgeGetReply(const std::string& callName, bool completed, std::int64_t announced,
                   std::int64_t received, int status, const std::string& statusText,
                   const std::string& reason = std::string());

// "API call NAME failed: CAUSE.", the message of a call whose cause is
// known.
std::string CallFailedMessage(const std::string& callName, const std::string& cause);

// "API call NAME failed: the reply holds no "ELEMENT" element."
std::string ReplyHoldsNoText(const std::string& callName, const std::string& element);

// "API call NAME failed: the reply answers with station 5 instead of 6."
// kind: the class's display name.
std::string ReplyAnswersOtherText(const std::string& callName, const std::string& kind,
                                  std::int64_t given, std::int64_t id);

// Where a redirect points, as an address to type into the login bar: the
// new base when the target is the same call at another place, else the
// target without its query; "" when it cannot be shown safely.
std::string RedirectTarget(const std::string& location, const std::string& requestURL,
                           const std::string& callName);

// The server's own words for a refusal, fit for a message: the reply's body
// when it is short plain text, with control characters turned into blanks
// and cut to a sensible length; "" otherwise (the status line says it all).
std::string RefusalReason(const std::string& contentType, const std::string& body);

// A server's words fit for a message: at most LongestServerText bytes,
// never cut inside a UTF-8 sequence, and marked where cut.
inline constexpr size_t LongestServerText = 300;
std::string CutForMessage(std::string text);
