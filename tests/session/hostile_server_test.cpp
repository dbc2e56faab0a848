// What a hostile or broken server can do to a session: every call ends, with
// one sentence that says why, and the unsent work stays as it was.
#include "session/MorvekSession.h"
#include "SeededSandbox.h"
#include "tests/session/transport/HostileServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;
using ::testing::MatchesRegex;

// Only to keep a broken mechanism from hanging the run: the faults mended
// here made these calls last for ever.
constexpr auto Liveness = std::chrono::seconds(30);

// Limits small enough for a test to meet them quickly.
THTTPLimits TestLimits() {
  THTTPLimits limits;
  limits.MaxReplyBytes = 4 << 20;
  limits.CallSeconds = 2;
  // The dripping case sends about 10 bytes a second, far under this 1024, so it is ended as too
  // slow. Its 1000 bytes would otherwise take some 100 seconds, well past the liveness bound.
  limits.SlowestRate = 1024;
  return limits;
}

// n empty attributes: ' a0="" a1="" …'.
std::string Attributes(int n) {
  std::string text;
  // Distinct names matter: XML forbids a repeated attribute, so equal names would be refused for
  // that and not for their number.
  for (int i = 0; i < n; ++i)
    text += " a" + std::to_string(i) + "=\"\"";
  return text;
}

// Passes no length to HostileHead, so the caller adds the header lines that say how the body ends,
// such as Connection: close or chunked encoding; the huge-announcement routes give their size in a
// field of the route instead.
std::string Head(int status, const std::string& reason, const std::string& type) {
  return HostileHead(status, reason, type, std::nullopt);
}

// Brings a session into a normal state against the seeded sandbox, with one station edited and not
// sent. A test then points Base at a hostile server, makes a call, and checks the reason given,
// the unsent edit, and that the sandbox can still be used.
class HostileServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    Sandbox = StartSeededSandboxServer();
    Base = Sandbox->BaseURL();
    // The session asks for its address through this lambda, so assigning Base moves the same
    // session, with its unsent work, to another server. The lambda holds this, so the fixture must
    // outlive the session.
    Session = std::make_unique<TMorvekSession>(nullptr, [this] { return Base; });
    Session->HTTPClient().SetLimits(TestLimits());
    Session->Login("demo", "demo");
    Session->Loader().RefreshBaseData(false);
    Edited = *Session->Stations().Items().begin();
    Edited->SetNickname("Heard on 5.4 MHz tonight");
    ASSERT_EQ(Session->Transaction().size(), 1u);
  }

  // The call's message, and that it ended within the liveness bound.
  std::string MessageOf(const std::function<void()>& call) {
    const auto start = TClock::now();
    // Stands when the call returns normally. None of the expected patterns matches it, so a call
    // that wrongly succeeds fails the comparison.
    std::string message = "<no exception>";
    try {
      call();
    } catch (const std::exception& e) {
      message = e.what();
    }
    EXPECT_LT(TClock::now() - start, Liveness);
    return message;
  }

  void ExpectUnsentWorkIntact() {
    EXPECT_EQ(Session->Transaction().size(), 1u);
    EXPECT_EQ(Edited->Nickname(), "Heard on 5.4 MHz tonight");
    EXPECT_TRUE(Edited->Changed());
    // Compares pointers: the session has to hold the very object that was edited, not an equal one
    // put in its place by a refresh.
    EXPECT_EQ(Session->GetStation(Edited->ID()), Edited);
  }

  // The good server still serves the same session afterwards: nothing of
  // the hostile reply lingers.
  void ExpectAGoodServerWorksAgain() {
    Base = Sandbox->BaseURL();
    // A failed login leaves the session id empty, so the session needs a new one before the
    // refresh.
    Session->Login("demo", "demo");
    EXPECT_NO_THROW(Session->Loader().RefreshBaseData(false));
    ExpectUnsentWorkIntact();
  }

  // A refresh whose call the test cancels once ready says so (or after a
  // while): it ends as cancelled, and nothing of the work is touched.
  void ExpectRefreshCancelledOnce(const std::function<bool()>& ready) {
    THTTPClient& client = Session->HTTPClient();
    // The client hands the transfer to this runner, which puts it on a thread of its own; the
    // calling thread stays free to watch ready and to cancel.
    client.SetRunner([&](const std::function<void()>& transfer, const THTTPExchange&) {
      std::thread worker(transfer);
      const auto deadline = TClock::now() + std::chrono::seconds(10);
      while (!ready() && TClock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      client.Cancel();
      // The transfer has to be over when the runner returns, and destroying a std::thread that is
      // still joinable terminates the program.
      worker.join();
    });
    EXPECT_EQ(MessageOf([&] { Session->Loader().RefreshBaseData(false); }),
              "API call call/listStations failed: cancelled by the user.");
    // The runner refers to locals of this function and would cancel later calls too, so it goes
    // before the good server is tried.
    client.SetRunner(nullptr);
    ExpectUnsentWorkIntact();
    ExpectAGoodServerWorksAgain();
  }

  // Members are destroyed in reverse order, so the session goes first, while the sandbox and Base,
  // which its address lambda reads, still exist.
  std::unique_ptr<morvek::sandbox::SandboxServer> Sandbox;
  std::string Base;
  std::unique_ptr<TMorvekSession> Session;
  TStation* Edited = nullptr;
};

TEST_F(HostileServerTest, ARefreshEndsWithTheCauseAndKeepsTheUnsentWork) {
  const std::string xml = "application/xml";
  // The endless and the cut-off body fail while arriving, the 2 GiB one by its announced size, the
  // redirects by their status. A redirect's message drops the call from the Location and names the
  // address up to /api/.
  const struct {
    const char* Name;
    THostileRoute Route;
    std::string Expected; // a regular expression
  } cases[] = {
      {"a reply that never ends",
       {"/api/call/listStations", THostileRoute::Endless,
        Head(200, "OK", xml) + "Connection: close\r\n", "<station><ID>1</ID></station>", 0, 0,
        "<stations>"},
       "API call call/listStations failed: the reply is larger than the limit of 4\\.0 MB\\."},
      {"2 GiB announced",
       {"/api/call/listStations", THostileRoute::HugeAnnounced, Head(200, "OK", xml),
        std::string(65536, ' '), std::int64_t(2) << 30, 0, "<stations>"},
       "API call call/listStations failed: the server announced a reply of 2\\.0 GB, more than "
       "the limit of 4\\.0 MB\\."},
      {"a drip of 10 bytes a second",
       {"/api/call/listStations", THostileRoute::Drip, HostileHead(200, "OK", xml, 1000),
        std::string(1000, ' '), 0, 100, "<stations>"},
       "API call call/listStations failed: the server answered too slowly \\([0-9]+ bytes in "
       "[0-9]+ seconds\\)\\."},
      {"moved for good",
       {"/api/call/listStations", THostileRoute::Fixed,
        "HTTP/1.1 301 Moved Permanently\r\nLocation: https://db.example.org/api/call/"
        "listStations\r\nContent-Length: 0\r\n"},
       "API call call/listStations failed: 301 Moved Permanently \u2014 the server moved to "
       "https://db\\.example\\.org/api/: change the address\\."},
      {"moved for now",
       {"/api/call/listStations", THostileRoute::Fixed,
        "HTTP/1.1 302 Found\r\nLocation: https://db.example.org/api/call/listStations\r\n"
        "Content-Length: 0\r\n"},
       "API call call/listStations failed: 302 Found \u2014 the server moved to "
       "https://db\\.example\\.org/api/: change the address\\."},
      {"permanent redirect",
       {"/api/call/listStations", THostileRoute::Fixed,
        "HTTP/1.1 308 Permanent Redirect\r\nLocation: https://db.example.org/api/call/"
        "listStations\r\nContent-Length: 0\r\n"},
       "API call call/listStations failed: 308 Permanent Redirect \u2014 the server moved to "
       "https://db\\.example\\.org/api/: change the address\\."},
      {"a status line, then the connection ends",
       {"/api/call/listStations", THostileRoute::Fixed,
        Head(200, "OK", xml) + "Transfer-Encoding: chunked\r\nConnection: close\r\n",
        "10\r\n<stations><stat"},
       "API call call/listStations failed \\(connectivity problems\\)\\. The connection ended "
       "before the whole reply had arrived\\."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    THostileServer hostile({c.Route});
    Base = hostile.BaseURL();
    EXPECT_THAT(MessageOf([&] { Session->Loader().RefreshBaseData(false); }),
                MatchesRegex(c.Expected));
    EXPECT_EQ(hostile.Connections(), 1) << "a redirect is followed by nobody";
    // 8 << 20 is twice the reply limit. The server may have sent more than the client accepted,
    // since socket buffers take in bytes the client never reads.
    EXPECT_LT(hostile.BytesSent(), 8 << 20) << "nothing far beyond the limit is taken in";
    ExpectUnsentWorkIntact();
    ExpectAGoodServerWorksAgain();
  }
}

TEST_F(HostileServerTest, ALoginTakesOnlyAToken) {
  const std::string page = "<html><head><title>Sign in</title></head><body><form action="
                           "\"/login\">Please sign in to use this network.</form></body></html>";
  // The messages name a limit of 1.0 MB although TestLimits allows 4 MiB: the login call has a
  // lower cap of its own. The 100 << 20 bytes announced are printed as 100 MB.
  const struct {
    const char* Name;
    THostileRoute Route;
    std::string Expected;
  } cases[] = {
      {"a sign-in page of a captive portal",
       {"/api/call/getSession", THostileRoute::Fixed,
        HostileHead(200, "OK", "text/html", page.size()), page},
       "Could not login: the server answered with a web page, not a session id \u2014 is the "
       "address right, or does the network need a sign-in first\\?"},
      {"100 MB on one line, announced",
       {"/api/call/getSession", THostileRoute::HugeAnnounced, Head(200, "OK", "text/plain"),
        std::string(65536, 'a'), std::int64_t(100) << 20},
       "API call call/getSession failed: the server announced a reply of 100 MB, more than the "
       "limit of 1\\.0 MB\\."},
      {"a line that never ends",
       {"/api/call/getSession", THostileRoute::Endless,
        Head(200, "OK", "text/plain") + "Connection: close\r\n", std::string(65536, 'a')},
       "API call call/getSession failed: the reply is larger than the limit of 1\\.0 MB\\."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    THostileServer hostile({c.Route});
    Base = hostile.BaseURL();
    EXPECT_THAT(MessageOf([&] { Session->Login("demo", "demo"); }), MatchesRegex(c.Expected));
    // SetUp, or the good login that closed the previous case, had left an id here, so the failed
    // login must have cleared it.
    EXPECT_TRUE(Session->SessionID().empty());
    ExpectUnsentWorkIntact();
    ExpectAGoodServerWorksAgain();
  }
}

// Cancel ends a call whatever the server does, as soon as it is asked.
TEST_F(HostileServerTest, CancelEndsAReplyThatNeverEnds) {
  THostileServer hostile({{"/api/call/listStations", THostileRoute::Endless,
                           Head(200, "OK", "application/xml") + "Connection: close\r\n",
                           "<station><ID>1</ID></station>", 0, 0, "<stations>"}});
  Base = hostile.BaseURL();
  THTTPLimits patient = TestLimits();
  // The cast comes before the shift, as a 32-bit int cannot be shifted by 40. The result is 1 TiB.
  patient.MaxReplyBytes = std::int64_t(1) << 40; // only Cancel can end it
  Session->HTTPClient().SetLimits(patient);
  ExpectRefreshCancelledOnce(
      [&] { return Session->HTTPClient().Progress().Received >= (1 << 20); });
}

// One element with a million attributes: libxml2's cost grows with their
// square, so the reply is refused before it is parsed.
TEST_F(HostileServerTest, AnElementWithAMillionAttributesIsRefusedAtOnce) {
  // Names grow from a0 to a999999, which makes the attributes alone 10,888,890 bytes.
  const std::string body =
      "<stations><station" + Attributes(1000000) + "><ID>1</ID></station></stations>";
  THostileServer hostile({{"/api/call/listStations", THostileRoute::Fixed,
                           HostileHead(200, "OK", "application/xml", body.size()), body}});
  Base = hostile.BaseURL();
  THTTPLimits roomy = TestLimits();
  // 64 MiB leaves room for the body of nearly 11 MB; under the usual 4 MiB the size limit would
  // refuse it and the attribute check would not be reached.
  roomy.MaxReplyBytes = 64 << 20;
  Session->HTTPClient().SetLimits(roomy);
  EXPECT_THAT(MessageOf([&] { Session->Loader().RefreshBaseData(false); }),
              MatchesRegex("API call call/listStations failed: the reply is not a valid XML "
                           "document \\(.*an element has more than 256 attributes.*\\)"));
  ExpectUnsentWorkIntact();
  ExpectAGoodServerWorksAgain();
}

// A reply that takes long to read, every element at the most attributes
// allowed: Cancel stops the read where it is.
TEST_F(HostileServerTest, CancelStopsAReplyBeingRead) {
  // 256 is the last count accepted, since the refusal speaks of more than 256. One set takes 1,938
  // bytes.
  const std::string attributes = Attributes(256);
  std::string body = "<stations>";
  for (int id = 1; body.size() < (24u << 20); ++id)
    body += "<station" + attributes + "><ID>" + std::to_string(id) + "</ID></station>";
  body += "</stations>";
  THostileServer hostile({{"/api/call/listStations", THostileRoute::Fixed,
                           HostileHead(200, "OK", "application/xml", body.size()), body}});
  Base = hostile.BaseURL();
  THTTPLimits roomy = TestLimits();
  roomy.MaxReplyBytes = 64 << 20;
  // Keeps the time limit of 2 seconds from ending the call before Cancel does.
  roomy.CallSeconds = 600;
  Session->HTTPClient().SetLimits(roomy);
  // The reply is (nearly) in: what runs next is its reading.
  std::optional<TClock::time_point> in;
  ExpectRefreshCancelledOnce([&] {
    // Set once, at the first look that finds at most 64 KiB outstanding, so later polls measure
    // from that moment and do not restart the clock.
    if (!in && Session->HTTPClient().Progress().Received >=
                   static_cast<std::int64_t>(body.size()) - (64 << 10))
      in = TClock::now();
    return in && TClock::now() - *in > std::chrono::milliseconds(50);
  });
}

} // namespace
