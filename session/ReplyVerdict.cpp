#include "session/ReplyVerdict.h"

#include "session/HTTPProxy.h"
#include "session/ObjectNameText.h"

#include "framework/LKTranslate.h"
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
  //: %1 is the call's name, %2 why it failed
  return LKArgs(LKTranslate("ReplyVerdict", "API call %1 failed: %2."), {callName, cause});
}

std::string ReplyHoldsNoText(const std::string& callName, const std::string& element) {
  //: %1 is the call's name, %2 an element's name in the reply
  return LKArgs(
      LKTranslate("ReplyVerdict", "API call %1 failed: the reply holds no \"%2\" element."),
      {callName, element});
}

std::string ReplyAnswersOtherText(const std::string& callName, const std::string& kind,
                                  std::int64_t given, std::int64_t id) {
  //: %1 is the call's name, %2 names an object ("station 12"), %3 the id asked for
  return LKArgs(
      LKTranslate("ReplyVerdict", "API call %1 failed: the reply answers with %2 instead of %3."),
      {callName, ObjectNameText(kind, given), std::to_string(id)});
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
      //: %1 is the call's name; %2 and %3 are numbers of bytes
      throw EAPICallFailed(
          LKArgs(LKTranslate("ReplyVerdict", "API call %1 failed (connectivity "
                                             "problems). %2 of %3 bytes received."),
                 {name, std::to_string(facts.Received), std::to_string(facts.Announced)}),
          TAPIFailureKind::NoConnection);
    if (facts.Announced == 0)
      //: %1 is the call's name, %2 what the connection said
      throw EAPICallFailed(
          LKArgs(LKTranslate("ReplyVerdict", "API call %1 failed (connectivity problems). %2"),
                 {name, facts.FailureText}),
          facts.ConnectTimedOut ? TAPIFailureKind::TimedOut : TAPIFailureKind::NoConnection);
    // The whole announced body arrived: judge the reply by its status.
  }
  if (facts.Status != 200) {
    const std::string line = std::to_string(facts.Status) + " " + facts.StatusText;
    const TAPIFailureKind kind = StatusKindOf(facts.Status);
    if (facts.Status >= 300 && facts.Status < 400 && facts.Status != 304) {
      // Followed by nobody: the address is the user's to change.
      const std::string target = RedirectTarget(facts.Location, facts.URL, name);
      //: %1 is the call's name, %2 the server's status line (number and text)
      throw EAPICallFailed(
          target.empty()
              ? LKArgs(LKTranslate("ReplyVerdict",
                                   "API call %1 failed: %2 (the server points elsewhere)"),
                       {name, line})
              //: %1 is the call's name, %2 the server's status line, %3 an address
              : LKArgs(LKTranslate("ReplyVerdict", "API call %1 failed: %2 \u2014 the server "
                                                   "moved to %3: change the address."),
                       {name, line, target}),
          kind, facts.Status);
    }
    if (facts.Status == 407 && !facts.Proxy.empty())
      //: %1 is the call's name, %2 the proxy's status line, %3 the proxy's address
      throw EAPICallFailed(
          LKArgs(LKTranslate("ReplyVerdict", "API call %1 failed: %2 (the proxy %3 asks for a "
                                             "user name and password)"),
                 {name, line, facts.Proxy}),
          kind, facts.Status);
    // A body that repeats the status line adds only what follows it.
    std::string why = facts.Reason;
    if (why.rfind(line, 0) == 0) why = LKTrimControls(why.substr(line.size()));
    if (why.size() >= 2 && why.front() == '(' && why.back() == ')')
      why = why.substr(1, why.size() - 2);
    //: %1 is the call's name, %2 the server's status line (number and text)
    throw EAPICallFailed(
        why.empty()
            ? LKArgs(LKTranslate("ReplyVerdict", "API call %1 failed: %2"), {name, line})
            //: %1 is the call's name, %2 the server's status line, %3 the
            //: server's own words
            : LKArgs(LKTranslate("ReplyVerdict", "API call %1 failed: %2 (%3)"), {name, line, why}),
        kind, facts.Status);
  }
}
