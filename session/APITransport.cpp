#include "session/APITransport.h"

#include "framework/LKBase.h"
#include "framework/LKTranslate.h"
#include "framework/LKUtils.h"

#include <array>
#include <utility>

namespace {

// The part of a path that names the call in messages: everything before the
// query, which keeps parameters such as the login password out of them.
std::string CallName(const std::string& path) {
  return path.substr(0, path.find('?'));
}

} // namespace

std::string URLEncode(std::string_view text, std::string_view allowed) {
  // A table over all byte values makes each lookup constant time; the cast keeps bytes above 127
  // from becoming negative indexes.
  std::array<bool, 256> pass{};
  for (char c : allowed)
    pass[static_cast<unsigned char>(c)] = true;

  size_t toEncode = 0;
  for (char c : text)
    if (!pass[static_cast<unsigned char>(c)]) ++toEncode;
  if (toEncode == 0) return std::string(text);

  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string result;
  // Each encoded byte grows from one character to three, hence two extra. "a b" with the space not
  // allowed has toEncode 1, reserves 5 and yields "a%20b".
  result.reserve(text.size() + 2 * toEncode);
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (pass[byte]) {
      result += c;
    } else {
      result += '%';
      result += Hex[byte >> 4];
      result += Hex[byte & 0x0F];
    }
  }
  return result;
}

TAPITransport::TAPITransport(std::function<std::string()> baseURL,
                             std::function<std::string()> user)
    : FBaseURL(std::move(baseURL)), FUser(std::move(user)) {}

void TAPITransport::Logout() {
  const bool held = !SessionID.empty();
  SessionID.clear();
  LoggedInURL.clear();
  LoggedInUser.clear();
  if (held && OnLoginChanged) OnLoginChanged();
}

void TAPITransport::Judge(const std::string& callName, const TReplyFacts& facts) {
  try {
    JudgeGetReply(callName, facts);
  } catch (const EAPICallFailed& e) {
    // The server no longer knows the id (it expired, or the server was
    // restarted): it is of no use, and the window must not act logged in.
    if (e.Kind() == TAPIFailureKind::NotLoggedIn) Logout();
    throw;
  }
}

bool TAPITransport::LoggedIn() const {
  return !SessionID.empty() && FBaseURL() == LoggedInURL && (!FUser || FUser() == LoggedInUser);
}

std::string TAPITransport::PrepareRequest(const std::string& path) {
  const std::string base = FBaseURL();
  // The id works on the server that issued it, for the user it was issued
  // to: another address (or user) gets none, and the id is let go.
  if (!SessionID.empty() && (base != LoggedInURL || (FUser && FUser() != LoggedInUser))) Logout();
  if (!SessionID.empty())
    HTTPClient.Request().AddHeader("X-API-Session: " + SessionID); // untranslated: a header
  return base + path;
}

TReplyFacts TAPITransport::Facts(bool completed, const std::string& url) const {
  const THTTPResult& result = HTTPClient.Result();
  TReplyFacts facts;
  facts.Completed = completed;
  facts.Announced = result.Announced;
  facts.Received = result.Received;
  facts.Status = result.Status;
  facts.StatusText = result.StatusText;
  facts.Reason = RefusalReason(result.ContentType, HTTPClient.Document());
  facts.Failure = result.Failure;
  facts.FailureText = result.FailureText;
  facts.Location = result.Location;
  facts.URL = url;
  facts.Proxy = result.Proxy.Shown;
  facts.ConnectTimedOut = result.ConnectTimedOut;
  return facts;
}

void TAPITransport::RequireIdle(const std::string& path) const {
  if (HTTPClient.Busy())
    //: %1 is the call's name
    throw EAPICallFailed(LKArgs(LKTranslate("TAPITransport", "API call %1 was not started: another "
                                                             "call to the server is under way."),
                                {CallName(path)}),
                         TAPIFailureKind::Other);
}

void TAPITransport::APIGet(const std::string& path, std::int64_t replyLimit) {
  RequireIdle(path);
  HTTPClient.Clear();
  HTTPClient.Request().SetExpect100(false);
  HTTPClient.Request().SetProtocol("1.0");
  const std::string url = PrepareRequest(path);
  // Right before the request, which takes it: nothing between can fail.
  HTTPClient.LimitNextReply(replyLimit);
  const bool completed = HTTPClient.HTTPMethod("GET", url);
  Judge(CallName(path), Facts(completed, url));
}

void TAPITransport::APIPost(const std::string& path, std::string document,
                            const std::string& mimeType) {
  RequireIdle(path);
  HTTPClient.Clear();
  HTTPClient.Document() = std::move(document);
  HTTPClient.Request().SetMimeType(mimeType);
  APIPost(path);
}

void TAPITransport::APIPost(const std::string& path) {
  RequireIdle(path);
  const std::string name = CallName(path);
  // The caller has cleared the client and prepared body and content type.
  const std::string url = PrepareRequest(path);
  if (!HTTPClient.HTTPMethod("POST", url)) {
    const THTTPResult& result = HTTPClient.Result();
    if (result.StatusLineSeen && result.Status == 200)
      //: %1 is the call's name
      throw EAPIReplyCut(LKArgs(LKTranslate("TAPITransport", "API call %1: the server accepted the "
                                                             "request, but its reply was cut off."),
                                {name}),
                         TAPIFailureKind::Other, 200);
    if (result.Cancelled) {
      if (result.RequestSent)
        throw EAPIOutcomeUnknown(
            CallFailedMessage(name, LKTranslate("HTTPResult", CancelledByUser)),
            TAPIFailureKind::Cancelled);
      //: %1 is the call's name
      throw EAPICallFailed(
          LKArgs(LKTranslate("TAPITransport", "API call %1 failed: cancelled by "
                                              "the user before anything was sent."),
                 {name}),
          TAPIFailureKind::Cancelled);
    }
    if (!result.StatusLineSeen) {
      // A cause that is known is said; whether the server acted stays
      // unknown all the same once the request has left.
      const bool known = result.Failure != THTTPFailure::None;
      //: %1 is the call's name
      const std::string message =
          known
              ? CallFailedMessage(name, result.FailureText)
              : LKArgs(LKTranslate("TAPITransport", "API call %1 failed (connectivity problems)."),
                       {name});
      const TAPIFailureKind kind =
          known ? FailureKindOf(result.Failure)
                : result.ConnectTimedOut ? TAPIFailureKind::TimedOut
                                         : TAPIFailureKind::NoConnection;
      if (result.RequestSent) throw EAPIOutcomeUnknown(message, kind);
      throw EAPICallFailed(message, kind);
    }
    // A refusal whose body was cut off is still a refusal.
  }
  Judge(name, Facts(true, url));
}

namespace {

// A reply that is a page for a browser, not a token.
bool IsWebPage(const std::string& contentType, const std::string& reply) {
  return LKStartsWithText(contentType, "text/html") ||
         LKStartsWithText(contentType, "application/xhtml") || (!reply.empty() && reply[0] == '<');
}

// Printable, without blanks, of a length a token has.
bool IsPlausibleSessionID(const std::string& reply) {
  constexpr size_t Longest = 4096;
  if (reply.empty() || reply.size() > Longest) return false;
  for (unsigned char c : reply)
    if (c <= 32 || c >= 127) return false;
  return true;
}

// A server's text for a message: single line, of a sensible length.
std::string Shortened(const std::string& text) {
  std::string line;
  for (unsigned char c : text.substr(0, LongestServerText + 4))
    line += c < 32 || c == 127 ? ' ' : static_cast<char>(c);
  return CutForMessage(std::move(line));
}

} // namespace

void TAPITransport::Login(const std::string& user, const std::string& password) {
  // Whatever id was held goes first: the login request carries none (it
  // may go to another server than the one that issued it), and a failed
  // login leaves none behind.
  Logout();
  const std::string url = FBaseURL();
  APIGet("call/getSession?user=" + URLEncode(user, URLUnreserved) +
             "&pass=" + URLEncode(password, URLUnreserved),
         MaxLoginReply);

  const std::string reply = LKTrimControls(ReplyText());
  if (reply.rfind("failed", 0) == 0)
    //: %1 is the server's own words
    throw ELoginFailed(
        LKArgs(LKTranslate("TAPITransport", "Could not login: %1."), {Shortened(reply)}), true);
  // A captive portal or a single sign-on front answers every address with
  // its page: that is no login, whatever its status.
  if (IsWebPage(HTTPClient.Result().ContentType, reply))
    throw ELoginFailed(LKTranslate("TAPITransport",
                                   "Could not login: the server answered with a web page, not a "
                                   "session id \u2014 is the address right, or does the network "
                                   "need a sign-in first?"));
  // The id goes into a header line of every later request: anything but a
  // short printable token would corrupt (or inject into) those requests.
  if (reply.empty())
    throw ELoginFailed(LKTranslate(
        "TAPITransport", "Could not login: the server's reply is empty, not a session id."));
  if (!IsPlausibleSessionID(reply))
    throw ELoginFailed(LKTranslate(
        "TAPITransport", "Could not login: the server's reply is not a valid session id."));
  SessionID = reply;
  LoggedInURL = url;
  LoggedInUser = user;
  if (OnLoginChanged) OnLoginChanged();
}
