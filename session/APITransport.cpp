#include "session/APITransport.h"

#include "framework/LKUtils.h"

#include <array>
#include <utility>

namespace {

// The part of a path that names the call in messages: everything before the
// query, which keeps parameters such as the login password out of them.
std::string CallName(const std::string& path) {
  return path.substr(0, path.find('?'));
}

bool HasControlBytes(const std::string& text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) return true;
  }
  return false;
}

} // namespace

std::string URLEncode(std::string_view text, std::string_view allowed) {
  std::array<bool, 256> pass{};
  for (char c : allowed)
    pass[static_cast<unsigned char>(c)] = true;

  size_t toEncode = 0;
  for (char c : text)
    if (!pass[static_cast<unsigned char>(c)]) ++toEncode;
  if (toEncode == 0) return std::string(text);

  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string result;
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
  SessionID.clear();
  LoggedInURL.clear();
  LoggedInUser.clear();
}

bool TAPITransport::LoggedIn() const {
  return !SessionID.empty() && FBaseURL() == LoggedInURL && (!FUser || FUser() == LoggedInUser);
}

std::string TAPITransport::PrepareRequest(const std::string& path) {
  const std::string base = FBaseURL();
  // The id works on the server that issued it, for the user it was issued
  // to: another address (or user) gets none, and the id is let go.
  if (!SessionID.empty() && (base != LoggedInURL || (FUser && FUser() != LoggedInUser))) Logout();
  if (!SessionID.empty()) HTTPClient.AddHeader("X-API-Session: " + SessionID);
  return base + path;
}

std::string RefusalReason(const std::string& contentType, const std::string& body) {
  constexpr size_t Longest = 300;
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
  if (text.size() > Longest) {
    size_t cut = Longest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
      --cut; // not inside a UTF-8 sequence
    text = text.substr(0, cut) + "\u2026";
  }
  return text;
}

void JudgeGetReply(const std::string& name, bool completed, std::int64_t announced,
                   std::int64_t received, int status, const std::string& statusText,
                   const std::string& reason) {
  if (!completed) {
    if (announced == 0)
      throw EAPICallFailed("API call " + name + " failed (connectivity problems). " + statusText);
    if (received != announced)
      throw EAPICallFailed("API call " + name + " failed (connectivity problems). " +
                           std::to_string(received) + " of " + std::to_string(announced) +
                           " bytes received.");
    // The whole announced body arrived: judge the reply by its status.
  }
  if (status != 200) {
    const std::string line = std::to_string(status) + " " + statusText;
    // A body that repeats the status line adds only what follows it.
    std::string why = reason;
    if (why.rfind(line, 0) == 0) why = LKTrimControls(why.substr(line.size()));
    if (why.size() >= 2 && why.front() == '(' && why.back() == ')')
      why = why.substr(1, why.size() - 2);
    throw EAPICallFailed("API call " + name + " failed: " + line +
                         (why.empty() ? std::string() : " (" + why + ")"));
  }
}

void TAPITransport::RequireIdle(const std::string& path) const {
  if (HTTPClient.Busy())
    throw EAPICallFailed("API call " + CallName(path) +
                         " was not started: another call to the server is under way.");
}

void TAPITransport::APIGet(const std::string& path) {
  RequireIdle(path);
  HTTPClient.Clear();
  HTTPClient.SetExpect100(false);
  HTTPClient.SetProtocol("1.0");
  const bool completed = HTTPClient.HTTPMethod("GET", PrepareRequest(path));
  if (!completed && HTTPClient.Cancelled())
    throw EAPICallFailed("API call " + CallName(path) + " failed: cancelled by the user.");
  JudgeGetReply(CallName(path), completed, HTTPClient.DownloadSize(), HTTPClient.ReceivedSize(),
                HTTPClient.ResultCode(), HTTPClient.ResultString(),
                RefusalReason(HTTPClient.ReplyContentType(), HTTPClient.Document()));
}

void TAPITransport::APIPost(const std::string& path, std::string document,
                            const std::string& mimeType) {
  RequireIdle(path);
  HTTPClient.Clear();
  HTTPClient.Document() = std::move(document);
  HTTPClient.SetMimeType(mimeType);
  APIPost(path);
}

void TAPITransport::APIPost(const std::string& path) {
  RequireIdle(path);
  const std::string name = CallName(path);
  // The caller has cleared the client and prepared body and content type.
  if (!HTTPClient.HTTPMethod("POST", PrepareRequest(path))) {
    if (HTTPClient.StatusLineSeen() && HTTPClient.ResultCode() == 200)
      throw EAPIReplyCut("API call " + name +
                         ": the server accepted the request, but its reply was cut off.");
    if (HTTPClient.Cancelled()) {
      if (HTTPClient.RequestSent())
        throw EAPIOutcomeUnknown("API call " + name + " failed: cancelled by the user.");
      throw EAPICallFailed("API call " + name +
                           " failed: cancelled by the user before anything was sent.");
    }
    if (!HTTPClient.StatusLineSeen()) {
      if (HTTPClient.RequestSent())
        throw EAPIOutcomeUnknown("API call " + name + " failed (connectivity problems).");
      throw EAPICallFailed("API call " + name + " failed (connectivity problems).");
    }
    // A refusal whose body was cut off is still a refusal.
  }
  JudgeGetReply(name, true, 0, 0, HTTPClient.ResultCode(), HTTPClient.ResultString(),
                RefusalReason(HTTPClient.ReplyContentType(), HTTPClient.Document()));
}

void TAPITransport::Login(const std::string& user, const std::string& password) {
  // Whatever id was held goes first: the login request carries none (it
  // may go to another server than the one that issued it), and a failed
  // login leaves none behind.
  Logout();
  const std::string url = FBaseURL();
  APIGet("call/getSession?user=" + URLEncode(user, URLUnreserved) +
         "&pass=" + URLEncode(password, URLUnreserved));

  const std::string reply = LKTrimControls(ReplyText());
  if (reply.rfind("failed", 0) == 0) {
    throw ELoginFailed("Could not login: " + reply + ".");
  }
  // The id goes into a header line of every later request; a line break or
  // other control byte inside it would corrupt (or inject into) those
  // requests, so such a reply cannot be a session id.
  if (HasControlBytes(reply)) {
    throw ELoginFailed("Could not login: the server's reply is not a valid session id.");
  }
  SessionID = reply;
  LoggedInURL = url;
  LoggedInUser = user;
}
