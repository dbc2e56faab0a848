/*
 * Runs TAPITransport against local servers and compares what went out on the wire, what the
 * transport holds afterwards and the exact text of its exceptions. The transport asks for the base
 * address, and for the user where given, through callbacks, so a test can change either between
 * two calls and see whether the session id is still sent. Login fills SessionID, later requests
 * carry it as X-API-Session, and a refused or failed login leaves it empty. The tests of
 * JudgeGetReply and RefusalReason need no server.
 */
#include "session/APITransport.h"
#include "tests/session/transport/HostileServer.h"
#include "tests/session/transport/SilentPeer.h"
#include "tests/session/transport/TestServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The stand-in API server: a login whose reply the test chooses, a list, a
// missing station, a reply cut short, failing calls and the import.
class APITransportTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Captures the fixture rather than the values: LoginReply and LoginStatus are read when the
    // request comes in, so a test may change them between two logins.
    Server.Get("/api/call/getSession", [this](const httplib::Request&, httplib::Response& res) {
      res.status = LoginStatus;
      res.set_content(LoginReply, "text/plain");
    });
    Server.Get("/api/call/listStations", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<stations/>", "application/xml");
    });
    Server.Get("/api/station/12", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such station", "text/plain");
    });
    Server.Get("/api/cut", [](const httplib::Request&, httplib::Response& res) {
      // Announces 250 bytes, sends 100, then drops the connection.
      res.set_content_provider(250, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write(std::string(100, 'x').data(), 100);
        return false;
      });
    });
    Server.Post("/api/call/import", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("imported " + std::to_string(req.body.size()) + " bytes", "text/plain");
    });
    Server.Post("/api/call/broken",
                [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    ASSERT_TRUE(Server.Start());
  }

  TTestServer Server;
  std::string LoginReply = "abc123";
  int LoginStatus = 200;
  // Takes the address through a callback because this member is built before SetUp() has started
  // the server. It is declared after Server and so destroyed before it.
  TAPITransport Transport{[this] { return Server.BaseURL(); }};
};

// Turns an expected exception into text to compare. A call that throws nothing gives a marker, not
// an empty string, so an unexpected success cannot pass for an exception with an empty message.
std::string MessageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<no exception>";
}

TEST(URLEncode, EncodesEveryByteOutsideTheAllowedSet) {
  // Encoding goes byte by byte: the two bytes C3 B6 of one letter become %C3%B6, and a lone C3,
  // which is no whole character, still becomes %C3. The text with the nul is given its length of
  // 8, since the constructor from a plain literal would stop after "nul".
  const struct {
    std::string Text, Expected;
  } cases[] = {
      {"a b&c", "a%20b%26c"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"\xC3", "%C3"},
      {"w\xC3\xB6rd", "w%C3%B6rd"},
      {"", ""},
      {"100%/?=+#", "100%25%2F%3F%3D%2B%23"},
      {std::string("nul\0byte", 8), "nul%00byte"},
      {"\x7F\xFF", "%7F%FF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(URLEncode(c.Text, URLUnreserved), c.Expected) << "text: " << c.Text;
}

TEST(URLEncode, UsesTheGivenSet) {
  EXPECT_EQ(URLEncode("a/b c", "abc/"), "a/b%20c");
  EXPECT_EQ(URLEncode("abc", ""), "%61%62%63");
}

TEST_F(APITransportTest, SuccessfulGetLeavesTheReplyInTheDocument) {
  Transport.APIGet("call/listStations");
  EXPECT_EQ(Transport.ReplyText(), "<stations/>");
  EXPECT_EQ(Transport.HTTPClient.ResultCode(), 200);
  const TRecordedRequest req = Server.LastRequest();
  EXPECT_EQ(req.Method, "GET");
  EXPECT_EQ(req.Target, "/api/call/listStations");
  EXPECT_EQ(req.Version, "HTTP/1.0");
}

TEST_F(APITransportTest, SessionHeaderOnlyAfterLoginAndWithoutTheBlanks) {
  Transport.APIGet("call/listStations");
  EXPECT_FALSE(Server.LastRequest().HasHeader("X-API-Session"));

  LoginReply = "  abc123 \r\n";
  Transport.Login("editor", "secret");
  EXPECT_EQ(Transport.SessionID, "abc123");
  EXPECT_FALSE(Server.LastRequest().HasHeader("X-API-Session"));

  Transport.APIGet("call/listStations");
  EXPECT_EQ(Server.LastRequest().Header("X-API-Session"), "abc123");
  // Clear() drops the request's headers, so the transport has to put the session header on again
  // for the post. The count below shows that it is there once and has not piled up over the
  // requests.
  Transport.HTTPClient.Clear();
  Transport.HTTPClient.Document() = "<morvek-transaction/>";
  Transport.APIPost("call/import");
  EXPECT_EQ(Server.LastRequest().Header("X-API-Session"), "abc123");
  EXPECT_EQ(Server.LastRequest().Headers.count("X-API-Session"), 1u);
}

TEST_F(APITransportTest, LoginReplies) {
  // A row with an empty ExpectedError is an accepted login. The word "failed" refuses only in
  // lower case and at the start of the trimmed reply, so "Failed" and "loginfailed" pass as ids. A
  // token may have 4096 characters, not 4097. The server's own refusal is shortened: "failed: " is
  // 8 characters, 292 of the 1000 x's follow, and after these 300 an ellipsis stands for the rest.
  const struct {
    std::string Reply;
    std::string ExpectedID;    // when accepted
    std::string ExpectedError; // when refused
  } cases[] = {
      {"  abc123 \r\n", "abc123", ""},
      {"loginfailed", "loginfailed", ""},
      {"Failed", "Failed", ""},
      {"\t\x01id-9\x1F", "id-9", ""},
      {std::string(4096, 'k'), std::string(4096, 'k'), ""},
      // Nothing, or anything but a short printable token, is no session id.
      {"", "", "Could not login: the server's reply is empty, not a session id."},
      {" \r\n", "", "Could not login: the server's reply is empty, not a session id."},
      {"two words", "", "Could not login: the server's reply is not a valid session id."},
      {std::string(4097, 'k'), "", "Could not login: the server's reply is not a valid session id."},
      {"id\xC3\xA9", "", "Could not login: the server's reply is not a valid session id."},
      // What a captive portal or a sign-on front serves for any address.
      {"<!DOCTYPE html><html><head><title>Sign in</title></head><body>Please sign in</body></html>",
       "",
       "Could not login: the server answered with a web page, not a session id \u2014 is the "
       "address right, or does the network need a sign-in first?"},
      {"failed: " + std::string(1000, 'x'), "",
       "Could not login: failed: " + std::string(292, 'x') + "\u2026."},
      {"failed: wrong password", "", "Could not login: failed: wrong password."},
      {"\r\n failed\n", "", "Could not login: failed."},
      {"failed", "", "Could not login: failed."},
      // A line break inside would end the header line of later requests and
      // start a header of the server's choosing.
      {"abc\r\nX-Injected: 1", "",
       "Could not login: the server's reply is not a valid session id."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("reply: " + c.Reply);
    LoginReply = c.Reply;
    // Stands for an id from an earlier login, so the check for an empty id after a refusal shows
    // that Login cleared it and not that there was none.
    Transport.SessionID = "previous";
    if (c.ExpectedError.empty()) {
      EXPECT_NO_THROW(Transport.Login("editor", "secret"));
      EXPECT_EQ(Transport.SessionID, c.ExpectedID);
    } else {
      try {
        Transport.Login("editor", "secret");
        ADD_FAILURE() << "login accepted";
      } catch (const ELoginFailed& e) {
        EXPECT_EQ(std::string(e.what()), c.ExpectedError);
      }
      EXPECT_EQ(Transport.SessionID, "");
    }
    // The login request carries no id: it may go to another server than
    // the one that issued the previous one.
    EXPECT_FALSE(Server.LastRequest().HasHeader("X-API-Session"));
  }
}

// A session id works on the server that issued it, for the user it was
// issued to: it never goes anywhere else, whichever way the address or the
// user changes before the next request.
TEST_F(APITransportTest, TheSessionIDGoesOnlyWhereItWasIssued) {
  TTestServer other;
  other.Get("/api/call/getSession", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("other-id", "text/plain");
  });
  other.Get("/api/call/listStations", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<stations/>", "application/xml");
  });
  ASSERT_TRUE(other.Start());
  // Both callbacks read these variables by reference, so assigning to one has the effect of a
  // changed address or user at the transport's next request.
  std::string base = Server.BaseURL(), user = "editor";
  TAPITransport transport([&] { return base; }, [&] { return user; });

  transport.Login("editor", "secret");
  ASSERT_EQ(transport.SessionID, "abc123");
  ASSERT_TRUE(transport.LoggedIn());
  // Another address typed in: not logged in there, whatever is held.
  base = other.BaseURL();
  // No request has been made since the address changed, so LoggedIn() has to take the current
  // address into account itself, not just look for a non-empty SessionID.
  EXPECT_FALSE(transport.LoggedIn());
  // Connect to it: its login request carries nothing of the first server.
  transport.Login("editor", "secret");
  EXPECT_FALSE(other.LastRequest().HasHeader("X-API-Session"));
  EXPECT_EQ(transport.SessionID, "other-id");
  transport.APIGet("call/listStations");
  EXPECT_EQ(other.LastRequest().Header("X-API-Session"), "other-id");

  // A plain request after the address changed, without a Connect.
  base = Server.BaseURL();
  // The stale id does not make the call fail: the request still goes through, without the header,
  // and SessionID is emptied.
  transport.APIGet("call/listStations");
  EXPECT_FALSE(Server.LastRequest().HasHeader("X-API-Session")) << "the other server's id leaked";
  EXPECT_EQ(transport.SessionID, "") << "the id is let go";

  // The user changes: the id of the first is not used for the second.
  transport.Login("editor", "secret");
  user = "someone else";
  transport.APIPost("call/import", "<morvek-transaction/>", "application/xml");
  EXPECT_FALSE(Server.LastRequest().HasHeader("X-API-Session"));
  EXPECT_FALSE(transport.LoggedIn());
}

// A login's reply is a short token, and only the login is held to that.
TEST(APITransportLimits, TheLoginsReplyLimitIsForTheLoginOnly) {
  TTestServer server;
  std::string login = "abc123";
  server.Get("/api/call/getSession", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(login, "text/plain");
  });
  server.Get("/api/big", [](const httplib::Request&, httplib::Response& res) {
    // 3 << 20 is 3145728 bytes, three times the login's limit of 1.0 MB. The request for it comes
    // right after a login, so a limit left behind on the client would refuse it.
    res.set_content(std::string(3 << 20, 'x'), "application/octet-stream");
  });
  ASSERT_TRUE(server.Start());
  TAPITransport transport([&] { return server.BaseURL(); });
  login = std::string(MaxLoginReply + 1, 'a');
  EXPECT_EQ(MessageOf([&] { transport.Login("editor", "secret"); }),
            "API call call/getSession failed: the reply is larger than the limit of 1.0 MB.");
  login = "abc123";
  transport.Login("editor", "secret");
  transport.APIGet("big");
  EXPECT_EQ(transport.ReplyText().size(), size_t(3) << 20);
}

// Sizes as people read them, but never two equal figures for a reply
// announced just over the limit.
TEST(APITransportLimits, AnAnnouncedSizeIsSaidAgainstTheLimit) {
  // Sizes are rounded to a readable unit as long as the two figures differ. 1048577 and 1048576
  // bytes would both read 1.0 MB, so the exact bytes are given. 1500 bytes read as 1 KB, while
  // 1000, less than 1024, stays in bytes. The 2 is widened before the shift because 2 << 30 is
  // 2147483648, one more than a 32-bit int holds.
  const struct {
    std::int64_t Limit, Announced;
    std::string Expected;
  } cases[] = {
      {256 << 20, std::int64_t(2) << 30, "a reply of 2.0 GB, more than the limit of 256 MB"},
      {4 << 20, 100 << 20, "a reply of 100 MB, more than the limit of 4.0 MB"},
      {1 << 20, (1 << 20) + 1, "a reply of 1048577 bytes, more than the limit of 1048576 bytes"},
      {1000, 1500, "a reply of 1 KB, more than the limit of 1000 bytes"},
  };
  for (const auto& c : cases) {
    THostileServer hostile({{"/api/x", THostileRoute::HugeAnnounced,
                             HostileHead(200, "OK", "application/octet-stream", std::nullopt),
                             std::string(4096, 'x'), c.Announced}});
    TAPITransport transport([&] { return hostile.BaseURL(); });
    THTTPLimits limits;
    limits.MaxReplyBytes = c.Limit;
    transport.HTTPClient.SetLimits(limits);
    EXPECT_EQ(MessageOf([&] { transport.APIGet("x"); }),
              "API call x failed: the server announced " + c.Expected + ".");
    // In the first row 2 GB are announced; fewer than 4194304 bytes sent means the client stopped
    // on the announcement and did not first read up to its limit of 256 MB.
    EXPECT_LT(hostile.BytesSent(), 4 << 20) << "refused before it came";
  }
}

TEST_F(APITransportTest, ARefusedLoginReplySendsNoHeaderAfterwards) {
  Transport.Login("editor", "secret");
  LoginReply = " \r\n";
  EXPECT_THROW(Transport.Login("editor", "secret"), ELoginFailed);
  Transport.APIGet("call/listStations");
  EXPECT_FALSE(Server.LastRequest().HasHeader("X-API-Session"));
}

TEST_F(APITransportTest, UserAndPasswordAreEncodedOnTheWire) {
  // User and password travel in the query, where a raw '&' or '=' in them would change its
  // structure. A blank becomes %20, not '+'.
  Transport.Login("a b&c", "p@ss w\xC3\xB6rd/?=x");
  EXPECT_EQ(Server.LastRequest().Target,
            "/api/call/getSession?user=a%20b%26c&pass=p%40ss%20w%C3%B6rd%2F%3F%3Dx");
}

TEST_F(APITransportTest, FailedLoginCallLeavesNoSessionAndHidesThePassword) {
  Transport.Login("editor", "first");
  ASSERT_EQ(Transport.SessionID, "abc123");

  LoginStatus = 500;
  LoginReply = "internal error";
  // The search below looks for "Pa55" only: that part needs no encoding, so it would be found
  // whether the message held the password as typed or as sent.
  const std::string password = "Pa55 w0rd&more";
  const std::string message = MessageOf([&] { Transport.Login("editor", password); });
  EXPECT_EQ(message, "API call call/getSession failed: 500 Internal Server Error (internal error)");
  EXPECT_EQ(Transport.SessionID, "") << "a Connect lets the previous id go, also when it fails";
  EXPECT_EQ(message.find("Pa55"), std::string::npos);
}

TEST_F(APITransportTest, StatusOtherThan200NamesTheCallWithoutQuery) {
  const std::string message = MessageOf([&] { Transport.APIGet("station/12?flags=broadcasts"); });
  EXPECT_EQ(message, "API call station/12 failed: 404 Not Found (no such station)");
  // The error page is still there for whoever wants it.
  EXPECT_EQ(Transport.ReplyText(), "no such station");
}

TEST_F(APITransportTest, ReplyCutShortReportsTheSizes) {
  std::string message;
  try {
    Transport.APIGet("cut?x=1");
  } catch (const EAPICallFailed& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "API call cut failed (connectivity problems). 100 of 250 bytes received.");
}

TEST_F(APITransportTest, PostSendsTheDocumentWithItsContentType) {
  const std::string body = "<?xml version=\"1.0\"?>\n<morvek-transaction/>\n";
  // Clear() comes first because it would also wipe the document and set the MIME type back to
  // text/html.
  Transport.HTTPClient.Clear();
  Transport.HTTPClient.Document() = body;
  Transport.HTTPClient.Request().SetMimeType("application/xml");
  Transport.APIPost("call/import");

  const TRecordedRequest req = Server.LastRequest();
  EXPECT_EQ(req.Method, "POST");
  EXPECT_EQ(req.Target, "/api/call/import");
  EXPECT_EQ(req.Body, body);
  EXPECT_EQ(req.Header("Content-Type"), "application/xml");
  EXPECT_FALSE(req.HasHeader("Expect"));
  EXPECT_EQ(Transport.ReplyText(), "imported " + std::to_string(body.size()) + " bytes");
}

TEST_F(APITransportTest, PostFailureMessages) {
  Transport.HTTPClient.Clear();
  Transport.HTTPClient.Document() = "<morvek-transaction/>";
  EXPECT_EQ(MessageOf([&] { Transport.APIPost("call/broken?a=b"); }),
            "API call call/broken failed: 500 Internal Server Error");

  TAPITransport offline([] { return "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/"; });
  offline.HTTPClient.Document() = "<morvek-transaction/>";
  std::string message;
  try {
    offline.APIPost("call/import");
  } catch (const EAPICallFailed& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "API call call/import failed (connectivity problems).");
}

TEST(APITransportVerdict, GetRepliesAreJudgedBySizeThenStatus) {
  // A reply counts as broken off only if the transfer did not complete and the announced body is
  // not all there. Thus 250 of 250 bytes with Completed false goes on to the status, where 200
  // passes and 404 fails, while 100 of 250 fails in spite of its 200. With nothing announced there
  // are no sizes to give, and the client's text takes their place.
  const struct {
    bool Completed;
    int64_t Announced, Received;
    int Status;
    const char* Text;
    const char* Expected; // empty: accepted
  } cases[] = {
      {true, 10, 10, 200, "OK", ""},
      {true, 0, 7, 200, "OK", ""},
      // Cut short, but the whole announced body arrived: the status decides.
      {false, 250, 250, 200, "OK", ""},
      {false, 250, 250, 404, "Not Found", "API call c failed: 404 Not Found"},
      {false, 250, 100, 200, "OK",
       "API call c failed (connectivity problems). 100 of 250 bytes received."},
      {false, 0, 0, 0, "Connection refused",
       "API call c failed (connectivity problems). Connection refused"},
      {true, 5, 5, 503, "Service Unavailable", "API call c failed: 503 Service Unavailable"},
  };
  for (const auto& c : cases) {
    std::string message = MessageOf(
        [&] { JudgeGetReply("c", c.Completed, c.Announced, c.Received, c.Status, c.Text); });
    // An empty Expected stands for acceptance and is swapped for the marker that MessageOf returns
    // when nothing is thrown.
    EXPECT_EQ(message, *c.Expected ? c.Expected : "<no exception>")
        << c.Completed << " " << c.Announced << "/" << c.Received << " " << c.Status;
  }
}

TEST(APITransportPost, APostThatLeftButGotNoReplyHasAnUnknownOutcome) {
  // A post that was sent may have been carried out even though no reply came, so it is reported as
  // EAPIOutcomeUnknown and not as a plain failure; a caller that simply repeated it could have it
  // done twice.
  TSilentPeer peer;
  TAPITransport transport([&] { return peer.BaseURL(); });
  transport.HTTPClient.Document() = "<morvek-transaction></morvek-transaction>";
  transport.HTTPClient.Request().SetMimeType("application/xml");
  try {
    transport.APIPost("call/import");
    ADD_FAILURE() << "no reply cannot be a success";
  } catch (const EAPIOutcomeUnknown& e) {
    EXPECT_STREQ(e.what(), "API call call/import failed (connectivity problems).");
  }

  // Nothing left this machine when nobody listens: a plain failure.
  TAPITransport offline([] { return "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/"; });
  offline.HTTPClient.Document() = "<morvek-transaction/>";
  try {
    offline.APIPost("call/import");
    ADD_FAILURE();
  } catch (const EAPIOutcomeUnknown&) {
    ADD_FAILURE() << "a refused connection sent nothing";
  } catch (const EAPICallFailed&) {
  }
}

TEST(APITransportVerdict, TheServersReasonIsShortPlainTextOrNothing) {
  // Only text/plain gives a reason, with or without a charset. Line breaks, tabs and control
  // characters collapse, so the second row reads "line one line two", but a nul or a body of 5000
  // bytes gives no reason at all. After the 299 a's the next letter takes bytes 300 and 301: a cut
  // after 300 would split it, so it is left out whole.
  const struct {
    const char* Type;
    std::string Body;
    std::string Reason;
  } cases[] = {
      {"text/plain; charset=utf-8", "Import refused: unknown table \"x\".\n",
       "Import refused: unknown table \"x\"."},
      {"text/plain", "line one\r\n\tline two\x07", "line one line two"},
      {"text/html", "<h1>Refused</h1>", ""},
      {"", "no type", ""},
      {"text/plain", std::string("bi\0nary", 7), ""},
      {"text/plain", std::string(5000, 'x'), ""},
      {"text/plain", std::string(299, 'a') + "\xC3\xA9" + "tail",
       std::string(299, 'a') + "\u2026"}, // never cut inside a character
      {"text/plain", "<b>not markup</b>", "<b>not markup</b>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RefusalReason(c.Type, c.Body), c.Reason) << c.Type << ": " << c.Body.substr(0, 40);
}

TEST(APITransportOffline, RefusedConnectionIsReportedWithTheClientsText) {
  const std::string base = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/";
  TAPITransport transport([&] { return base; });
  const std::string prefix = "API call call/listStations failed (connectivity problems). ";
  std::string message;
  try {
    transport.APIGet("call/listStations");
  } catch (const EAPICallFailed& e) {
    message = e.what();
  }
  ASSERT_EQ(message.compare(0, prefix.size(), prefix), 0) << message;
  EXPECT_GT(message.size(), prefix.size()) << "no description of the failure";
}

TEST(APITransportOffline, RefusedLoginNeverShowsThePassword) {
  const std::string base = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/";
  TAPITransport transport([&] { return base; });
  // Set by hand so that the last check means something: a login that did not even reach a server
  // still lets the earlier id go.
  transport.SessionID = "kept";
  const std::string password = "VerySecretPw";
  std::string message;
  try {
    transport.Login("editor", password);
  } catch (const EAPICallFailed& e) {
    message = e.what();
  }
  EXPECT_TRUE(message.rfind("API call call/getSession failed (connectivity problems). ", 0) == 0)
      << message;
  // The password is in the URL's query and the message ends with the client's own description,
  // which therefore must not quote the URL.
  EXPECT_EQ(message.find(password), std::string::npos) << message;
  EXPECT_EQ(transport.SessionID, "");
}

} // namespace
