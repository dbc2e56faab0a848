// Request/reply transport of the API session: builds request URLs, attaches
// the session header, turns every failure into EAPICallFailed (the verdict
// on a reply is ReplyVerdict's), and logs in.
#pragma once

#include "session/APIErrors.h"
#include "session/HTTPClient.h"
#include "session/ReplyVerdict.h"

#include <functional>
#include <string>
#include <string_view>

// The unreserved characters of URIs: the only ones that never need encoding.
inline constexpr std::string_view URLUnreserved =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";

// Percent-encodes every byte of text that is not in allowed, as "%" and two
// upper-case hex digits (a space becomes "%20").
std::string URLEncode(std::string_view text, std::string_view allowed);

// The longest reply a login takes: a session id is a short token, and a
// sign-in page of a network's portal still fits to be told apart.
inline constexpr std::int64_t MaxLoginReply = 1 << 20;

class TAPITransport {
public:
  // baseURL returns the API's base URL, which ends in "/"; user the user
  // name the requests are made for (none: whoever logged in last).
  explicit TAPITransport(std::function<std::string()> baseURL,
                         std::function<std::string()> user = nullptr);

  // One client serves every request, one at a time.
  THTTPClient HTTPClient;
  // Empty until a login succeeded; once set, every request carries it.
  std::string SessionID;
  // The base URL and user name of the last successful login ("" before one,
  // and after a refused one).
  std::string LoggedInURL, LoggedInUser;

  // GET of base URL + path; returns only after a complete reply with status
  // 200, whose body is then the client's document. Throws EAPICallFailed.
  // replyLimit: a smaller reply limit for this call (0: the client's).
  void APIGet(const std::string& path, std::int64_t replyLimit = 0);
  // POST of document as mimeType. Throws EAPICallFailed.
  void APIPost(const std::string& path, std::string document, const std::string& mimeType);
  // POST of the document the caller put into the client (after clearing it
  // and setting the content type). Throws EAPICallFailed.
  void APIPost(const std::string& path);
  // Obtains a session id. The previous one is dropped first: the login
  // request carries none, and a failed login leaves none. Throws
  // EAPICallFailed or ELoginFailed.
  void Login(const std::string& user, const std::string& password);
  // Forgets the session id and who it was issued for.
  void Logout();
  // Whether a session id is held for the base URL and user as they are now.
  // A session id belongs to the address and user it was issued for: once
  // either changes it is dropped at the next request, never sent elsewhere.
  bool LoggedIn() const;

  // Called when a login succeeded and when a session id is let go (a
  // refused login, another address or user, a 401 or 403 reply).
  std::function<void()> OnLoginChanged;

  // The whole reply body of the last request.
  std::string ReplyText() const { return HTTPClient.Document(); }

private:
  // JudgeGetReply's verdict; a reply saying the login is not (or no longer)
  // valid also lets the session id go.
  void Judge(const std::string& callName, const TReplyFacts& facts);
  // What the client's last exchange left, for the verdict.
  TReplyFacts Facts(bool completed, const std::string& url) const;
  // No request starts while another call of the client is under way.
  void RequireIdle(const std::string& path) const;
  // The request's URL; the session header goes with it only where the
  // session id belongs.
  std::string PrepareRequest(const std::string& path);

  std::function<std::string()> FBaseURL, FUser;
};
