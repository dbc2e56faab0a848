#include "session/ReplyVerdict.h"

#include "session/HTTPProxy.h"

#include "framework/LKUtils.h"

#include <utility>

std::string CutForMessage(std::string text) {
  if (text.size() <= LongestServerText) return text;
  size_t cut = LongestServerText;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut; // not inside a UTF-8 sequence
  return text.substr(0, cut) + "\u2026";
}

std::string RefusalReason(const std::string& contentType, const std::string& body) {
  if (contentType.rfind("text/plain", 0) != 0 || body.size() > 4096) return std::string();
  std::string text;
  bool blank = false;
  for (unsigned char c : body) {
    if (c == 0) return std::string(); // not text after all
    if (c < 32 || c == 127) {
      blank = !text.empty();
      continue;
    }
    if (blank) text += ' ';
    blank = false;
    text += static_cast<char>(c);
  }
  return CutForMessage(std::move(text));
}

void JudgeGetReply(const std::string& name, bool completed, std::int64_t announced,
                   std::int64_t received, int status, const std::string& statusText,
                   const std::string& reason) {
  TReplyFacts facts;
  facts.Completed = completed;
  facts.Announced = announced;
  facts.Received = received;
  facts.Status = status;
  facts.StatusText = statusText;
  facts.Reason = reason;
  facts.FailureText = statusText;
  JudgeGetReply(name, facts);
}

std::string CallFailedMessage(const std::string& callName, const std::string& cause) {
  return "API call " + callName + " failed: " + cause + ".";
}

std::string RedirectTarget(const std::string& location, const std::string& requestURL,
                           const std::string& callName) {
  constexpr size_t Longest = 300;
  if (location.empty() || location.size() > 4096) return std::string();
  std::string target = location.substr(0, location.find_first_of("?#"));
  for (unsigned char c : target)
    if (c <= 32 || c >= 127) return std::string(); // shown as typed: plain ASCII only
  if (target.front() == '/') {
    // Relative to the server that answered.
    const size_t scheme = requestURL.find("://");
    if (scheme == std::string::npos) return std::string();
    const size_t path = requestURL.find('/', scheme + 3);
    target = requestURL.substr(0, path) + target;
  }
  if (target.rfind("http://", 0) != 0 && target.rfind("https://", 0) != 0) return std::string();
  // Never a user name or password that the target may carry.
  target = URLWithoutUserInfo(target);
  // The same call at another place: what to type is the new base.
  if (target.size() > callName.size() &&
      target.compare(target.size() - callName.size(), callName.size(), callName) == 0 &&
      target[target.size() - callName.size() - 1] == '/')
    target.erase(target.size() - callName.size());
  if (target.size() > Longest) return std::string();
  return target;
}

TAPIFailureKind FailureKindOf(THTTPFailure why) {
  switch (why) {
  case THTTPFailure::Cancelled:
    return TAPIFailureKind::Cancelled;
  case THTTPFailure::TooSlow:
  case THTTPFailure::Silent:
    return TAPIFailureKind::TimedOut;
  case THTTPFailure::Certificate:
  case THTTPFailure::TLS:
  case THTTPFailure::Proxy:
  case THTTPFailure::None:
    return TAPIFailureKind::NoConnection;
  case THTTPFailure::TooLarge:
  case THTTPFailure::BadReply:
    return TAPIFailureKind::BadReply;
  case THTTPFailure::OutOfMemory:
    break;
  }
  return TAPIFailureKind::Other;
}

TAPIFailureKind StatusKindOf(int status) {
  if (status == 401 || status == 403) return TAPIFailureKind::NotLoggedIn;
  if (status == 407) return TAPIFailureKind::NoConnection; // the proxy's, not the server's
  if (status == 408 || status == 504) return TAPIFailureKind::TimedOut;
  if (status >= 400 && status < 500) return TAPIFailureKind::Refused;
  if (status >= 500 && status < 600) return TAPIFailureKind::ServerError;
  if (status >= 300 && status < 400) return TAPIFailureKind::Other;
  return TAPIFailureKind::BadReply;
}

void JudgeGetReply(const std::string& name, const TReplyFacts& facts) {
  if (!facts.Completed) {
    // A known cause is said in one sentence, without the status line of a
    // reply that never came whole.
    if (facts.Failure != THTTPFailure::None)
      throw EAPICallFailed(CallFailedMessage(name, facts.FailureText),
                           FailureKindOf(facts.Failure));
    if (facts.Announced != 0 && facts.Received != facts.Announced)
      throw EAPICallFailed("API call " + name + " failed (connectivity problems). " +
                               std::to_string(facts.Received) + " of " +
                               std::to_string(facts.Announced) + " bytes received.",
                           TAPIFailureKind::NoConnection);
    if (facts.Announced == 0)
      throw EAPICallFailed("API call " + name + " failed (connectivity problems). " +
                               facts.FailureText,
                           facts.ConnectTimedOut ? TAPIFailureKind::TimedOut
                                                 : TAPIFailureKind::NoConnection);
    // The whole announced body arrived: judge the reply by its status.
  }
  if (facts.Status != 200) {
    const std::string line = std::to_string(facts.Status) + " " + facts.StatusText;
    const TAPIFailureKind kind = StatusKindOf(facts.Status);
    if (facts.Status >= 300 && facts.Status < 400 && facts.Status != 304) {
      // Followed by nobody: the address is the user's to change.
      const std::string target = RedirectTarget(facts.Location, facts.URL, name);
      throw EAPICallFailed(
          "API call " + name + " failed: " + line +
          (target.empty() ? std::string(" (the server points elsewhere)")
                          : " \u2014 the server moved to " + target + ": change the address."),
          kind, facts.Status);
    }
    if (facts.Status == 407 && !facts.Proxy.empty())
      throw EAPICallFailed("API call " + name + " failed: " + line + " (the proxy " + facts.Proxy +
                               " asks for a user name and password)",
                         kind, facts.Status);
    // A body that repeats the status line adds only what follows it.
    std::string why = facts.Reason;
    if (why.rfind(line, 0) == 0) why = LKTrimControls(why.substr(line.size()));
    if (why.size() >= 2 && why.front() == '(' && why.back() == ')')
      why = why.substr(1, why.size() - 2);
    throw EAPICallFailed("API call " + name + " failed: " + line +
                             (why.empty() ? std::string() : " (" + why + ")"),
                         kind, facts.Status);
  }
}
