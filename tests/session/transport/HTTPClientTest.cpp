/*
 * Exercises THTTPClient by itself: HTTPMethod sends what Request() and Document() describe, then
 * puts the reply's body into Document() and the status, sizes and failure text into Result(). Its
 * return value says whether the exchange completed, not whether the status was a good one, so the
 * tests look at both. The fixture runs a local server, and the offline tests use other URL schemes
 * or a port nobody listens on. Between requests Clear() resets the body, the headers and the MIME
 * type but keeps the protocol version.
 */
#include "session/HTTPClient.h"
#include "tests/session/transport/TestServer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

class HTTPClientTest : public ::testing::Test {
protected:
  void SetUp() override {
    Server.Get("/api/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    Server.Get("/api/missing",
               [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    Server.Get("/api/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/api/hello");
    });
    Server.Get("/api/chunked", [](const httplib::Request&, httplib::Response& res) {
      // Each round sends 1000 bytes: offsets 0, 1000 and 2000 add up to 3000, and the call at
      // offset 3000 ends the body. No total length is given, so the reply has no Content-Length.
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset < 3000)
          sink.write(std::string(1000, 'c').data(), 1000);
        else
          sink.done();
        return true;
      });
    });
    Server.Get("/api/cut", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(250, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write(std::string(100, 'x').data(), 100);
        return false;
      });
    });
    Server.Post("/api/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body, "text/plain");
    });
    ASSERT_TRUE(Server.Start());
  }

  std::string URL(const std::string& path) const { return Server.BaseURL() + path; }

  TTestServer Server;
  THTTPClient Client;
};

// Sizes count what came on the wire, compressed as the server sent it:
// what an announced size announces.
TEST_F(HTTPClientTest, CompletedExchangeReportsStatusAndSizes) {
  ASSERT_TRUE(Client.HTTPMethod("GET", URL("hello")));
  EXPECT_EQ(Client.ResultCode(), 200);
  EXPECT_EQ(Client.Result().StatusText, "OK");
  EXPECT_EQ(Client.Document(), "hello");
  EXPECT_EQ(Server.LastRequest().Header("Accept-Encoding"), "gzip, deflate");
  // The body is compressed on the way, so the announced size need not be the 5 bytes of "hello",
  // and the test only asks that the two sizes agree.
  EXPECT_GT(Client.Result().Announced, 0);
  EXPECT_EQ(Client.Result().Received, Client.Result().Announced);
  EXPECT_EQ(Client.Result().Failure, THTTPFailure::None);
  EXPECT_EQ(Client.Result().FailureText, "");

  // A status other than 200 still completes; its reason phrase is trimmed.
  ASSERT_TRUE(Client.HTTPMethod("GET", URL("missing")));
  EXPECT_EQ(Client.ResultCode(), 404);
  EXPECT_EQ(Client.Result().StatusText, "Not Found");

  // No Content-Length: nothing announced; the reply, compressed, is a
  // fraction of what it says.
  ASSERT_TRUE(Client.HTTPMethod("GET", URL("chunked")));
  EXPECT_EQ(Client.Result().Announced, 0);
  EXPECT_GT(Client.Result().Received, 0);
  EXPECT_LT(Client.Result().Received, 300);
  EXPECT_EQ(Client.Document(), std::string(3000, 'c'));
}

// The reply reader runs where the transfer ran (the runner's thread),
// before the call returns and while the client is still busy; only for a
// whole reply with status 200, and only for the request it was set for.
TEST_F(HTTPClientTest, AReplyIsReadOnTheTransfersThreadBeforeTheCallReturns) {
  std::thread::id transferThread, readThread;
  // The runner decides where the transfer runs. The transfer must be over before the runner
  // returns, hence the join; the id is taken before it, since a joined thread no longer has one.
  Client.SetRunner([&](const std::function<void()>& transfer, const THTTPExchange&) {
    std::thread worker(transfer);
    transferThread = worker.get_id();
    worker.join();
  });
  std::vector<std::string> read;
  bool busyWhileReading = false;
  Client.SetReplyReader([&](const std::string& body) {
    readThread = std::this_thread::get_id();
    busyWhileReading = Client.Busy();
    read.push_back(body);
  });
  ASSERT_TRUE(Client.HTTPMethod("GET", URL("hello")));
  ASSERT_EQ(read, std::vector<std::string>{"hello"});
  EXPECT_EQ(readThread, transferThread);
  EXPECT_NE(readThread, std::this_thread::get_id());
  EXPECT_TRUE(busyWhileReading);
  EXPECT_EQ(Client.Document(), "hello"); // the body stays the caller's

  // The next request has no reader unless given one again.
  ASSERT_TRUE(Client.HTTPMethod("GET", URL("hello")));
  EXPECT_EQ(read.size(), 1u);
  // Not for a refusal, nor for a reply cut short.
  for (const char* path : {"missing", "cut"}) {
    // Set again for each path, as a request uses up its reader. The size stays at 1 from the first
    // request, so neither the 404 nor the body cut after 100 bytes reached it.
    Client.SetReplyReader([&](const std::string& body) { read.push_back(body); });
    Client.HTTPMethod("GET", URL(path));
    EXPECT_EQ(read.size(), 1u) << path;
  }
  // Client belongs to the fixture and outlives the local vector, so a reader that refers to it is
  // taken off before the test ends.
  Client.SetReplyReader(nullptr);
}

TEST_F(HTTPClientTest, BodyCutShortIsNotComplete) {
  EXPECT_FALSE(Client.HTTPMethod("GET", URL("cut")));
  // The status came with the head, before the connection was lost: a 200 alone does not prove a
  // whole reply, the return value does. The partial body stays readable.
  EXPECT_EQ(Client.ResultCode(), 200);
  EXPECT_EQ(Client.Result().Announced, 250);
  EXPECT_EQ(Client.Result().Received, 100);
  EXPECT_EQ(Client.Document(), std::string(100, 'x'));
}

TEST_F(HTTPClientTest, RedirectsAreNotFollowed) {
  ASSERT_TRUE(Client.HTTPMethod("GET", URL("moved")));
  EXPECT_EQ(Client.ResultCode(), 302);
  // One recorded request shows that the redirect's target was not fetched.
  ASSERT_EQ(Server.Requests().size(), 1u);
}

TEST_F(HTTPClientTest, RequestLineCarriesTheChosenProtocol) {
  EXPECT_EQ(Client.Request().Protocol(), "1.0");
  // The row with the empty Set leaves the version alone and has to come first: the version
  // survives Clear(), so after SetProtocol the default could no longer be seen.
  const struct {
    std::string Set, OnTheWire;
  } cases[] = {{"", "HTTP/1.0"}, {"1.1", "HTTP/1.1"}, {"1.0", "HTTP/1.0"}};
  for (const auto& c : cases) {
    if (!c.Set.empty()) Client.Request().SetProtocol(c.Set);
    Client.Clear(); // the version survives a clear
    ASSERT_TRUE(Client.HTTPMethod("GET", URL("hello")));
    EXPECT_EQ(Server.LastRequest().Version, c.OnTheWire) << "set: " << c.Set;
  }
  EXPECT_THROW(Client.Request().SetProtocol("2"), std::invalid_argument);
}

TEST_F(HTTPClientTest, OneClientServesRequestsInARowOverOneConnection) {
  Client.Request().AddHeader("X-First: 1");
  Client.Request().SetMimeType("application/xml");
  Client.Document() = "<first/>";
  ASSERT_TRUE(Client.HTTPMethod("POST", URL("echo")));
  EXPECT_EQ(Client.Document(), "<first/>");

  Client.Clear();
  EXPECT_TRUE(Client.Document().empty());
  EXPECT_TRUE(Client.Request().Headers().empty());
  EXPECT_EQ(Client.Request().MimeType(), "text/html");
  Client.Document() = "second";
  ASSERT_TRUE(Client.HTTPMethod("POST", URL("echo")));
  EXPECT_EQ(Client.Document(), "second");

  // No Clear() before this one: the document still holds "second" from the last reply, and the get
  // must not send it as its body.
  ASSERT_TRUE(Client.HTTPMethod("GET", URL("hello")));
  EXPECT_EQ(Client.Document(), "hello");

  const auto requests = Server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].Header("X-First"), "1");
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/xml");
  EXPECT_FALSE(requests[1].HasHeader("X-First"));
  EXPECT_EQ(requests[1].Header("Content-Type"), "text/html");
  EXPECT_EQ(requests[2].Method, "GET");
  EXPECT_TRUE(requests[2].Body.empty());
  // Persistent connection: every request came from the same client port.
  EXPECT_EQ(requests[1].RemotePort, requests[0].RemotePort);
  EXPECT_EQ(requests[2].RemotePort, requests[0].RemotePort);
}

TEST_F(HTTPClientTest, ExpectHandshakeOnlyWhenAskedFor) {
  // Large enough for libcurl to ask for "100 Continue" on HTTP/1.1.
  const std::string body(2 * 1024 * 1024, 'b');
  Client.Request().SetProtocol("1.1");
  for (bool expect : {false, true}) {
    Client.Request().SetExpect100(expect);
    // Filled again in each round because the reply takes the place of the request's body in
    // Document().
    Client.Document() = body;
    ASSERT_TRUE(Client.HTTPMethod("POST", URL("echo")));
    const TRecordedRequest req = Server.LastRequest();
    EXPECT_EQ(req.HasHeader("Expect"), expect);
    EXPECT_EQ(req.Body.size(), body.size());
    // The interim "100 Continue" must not be taken for the reply.
    EXPECT_EQ(Client.ResultCode(), 200);
    EXPECT_EQ(Client.Result().StatusText, "OK");
    EXPECT_EQ(Client.Document().size(), body.size());
  }
}

TEST_F(HTTPClientTest, HeaderLinesCannotSmuggleFurtherHeaders) {
  EXPECT_THROW(Client.Request().AddHeader("X-API-Session: a\r\nX-Evil: 1"), std::invalid_argument);
  EXPECT_THROW(Client.Request().AddHeader("X-A: a\nb"), std::invalid_argument);
  // A bare line feed is refused as well as CR LF, and a refused line leaves nothing in the list.
  EXPECT_TRUE(Client.Request().Headers().empty());
}

TEST(HTTPClientOffline, OnlyHttpAndHttpsURLs) {
  THTTPClient client;
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
    // The call returns false rather than throwing; the reason is in StatusText and the document
    // stays empty.
    EXPECT_FALSE(client.HTTPMethod("GET", url)) << url;
    EXPECT_TRUE(client.Document().empty()) << url;
    EXPECT_FALSE(client.Result().StatusText.empty()) << url;
  }
  EXPECT_FALSE(client.HTTPMethod("PUT", "http://127.0.0.1:1/"));
}

TEST(HTTPClientOffline, RefusedConnectionDescribedWithoutTheURL) {
  THTTPClient client;
  const std::string url = "http://127.0.0.1:" + std::to_string(UnusedPort()) +
                          "/api/call/getSession?user=u&pass=TopSecret";
  EXPECT_FALSE(client.HTTPMethod("GET", url));
  // Without a reply the code is 0 and StatusText holds the client's description instead of a
  // server's phrase. The password in the query must not show up there, since the transport puts
  // this text into its messages.
  EXPECT_EQ(client.ResultCode(), 0);
  EXPECT_EQ(client.Result().Announced, 0);
  EXPECT_EQ(client.Result().Received, 0);
  EXPECT_FALSE(client.Result().StatusText.empty());
  EXPECT_EQ(client.Result().StatusText.find("TopSecret"), std::string::npos)
      << client.Result().StatusText;
}

} // namespace
