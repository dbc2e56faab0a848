// The misbehaving server itself: it must misbehave exactly as asked, or the
// tests built on it prove nothing.
#include "tests/session/transport/HostileServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Generous bounds, only to keep a broken server from hanging the run.
constexpr auto Liveness = std::chrono::seconds(10);
// Far below the 60000 ms drip intervals used in these tests, so a stop that waited out an interval
// would fail, yet wide enough for a slow machine.
constexpr auto PromptStop = std::chrono::seconds(2);

// Needed wherever a test looks at what the server's threads record, since they do so some time
// after the client acted. The condition is tried before the deadline, so one that already holds
// returns at once.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = TClock::now() + Liveness;
  while (!done()) {
    if (TClock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A plain TCP client, so that every byte on the wire can be checked.
class TRawClient {
public:
  // Failure is left in Connected for the test to assert on, because ASSERT macros cannot be used
  // in a constructor. A connect succeeds once the system has completed the handshake, which may be
  // before the server has accepted and counted the connection.
  explicit TRawClient(int port) {
    FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    Connected = ::connect(FSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~TRawClient() { Close(); }
  void Close() {
    if (FSocket >= 0) ::close(FSocket);
    // Lets a test hang up early: the destructor's second Close then does nothing, rather than
    // closing a descriptor number that may have been reused.
    FSocket = -1;
  }

  void Send(const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
      // A server that closes midway must give an error here, not a SIGPIPE that kills the test
      // run.
      const ssize_t n = ::send(FSocket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return; // the server may refuse midway; the reading tells
      sent += static_cast<std::size_t>(n);
    }
  }

  // Reads until Received holds at least n bytes, the server hangs up, or the
  // liveness bound passes; true in the first case.
  bool ReadAtLeast(std::size_t n) {
    // Received may end up longer than n, since one read takes whatever has arrived, up to 64 KiB.
    // Bytes from earlier reads count, so n is a total and not an amount to add.
    const auto deadline = TClock::now() + Liveness;
    while (Received.size() < n && !PeerGone && TClock::now() < deadline)
      ReadOnce();
    return Received.size() >= n;
  }
  // Reads until the server hangs up; true if it did within the bound.
  bool ReadToEnd() {
    const auto deadline = TClock::now() + Liveness;
    while (!PeerGone && TClock::now() < deadline)
      ReadOnce();
    return PeerGone;
  }

  bool Connected = false;
  bool PeerGone = false;
  std::string Received;

private:
  void ReadOnce() {
    pollfd p{FSocket, POLLIN, 0};
    // A short wait, so that the loops above get to check their deadline while the server is
    // silent.
    if (::poll(&p, 1, 50) <= 0) return;
    char buf[65536];
    const ssize_t n = ::recv(FSocket, buf, sizeof buf, 0);
    if (n > 0)
      Received.append(buf, static_cast<std::size_t>(n));
    else
      PeerGone = true; // an orderly close or a reset alike
  }

  int FSocket = -1;
};

// Each line in extra must bring its own "\r\n". Without a Connection line this is a keep-alive
// request, so a test that reads a Fixed reply to the end has to add "Connection: close".
std::string Get(const std::string& target, const std::string& extra = "") {
  return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

// What the body of a streamed reply must be: the prologue, then the chunk
// over and over.
bool IsRepeated(const std::string& data, std::size_t from, const std::string& prologue,
                const std::string& chunk) {
  // Data shorter than the prologue compares unequal and fails. After the prologue the data may
  // stop anywhere, even inside a chunk: with the chunk "ab", both "ab" and "aba" pass.
  if (data.compare(from, prologue.size(), prologue) != 0) return false;
  for (std::size_t i = from + prologue.size(), k = 0; i < data.size(); ++i, ++k)
    if (data[i] != chunk[k % chunk.size()]) return false;
  return true;
}

TEST(HostileHead, BuildsTheStatusLineAndTheHeadersAsked) {
  // The last case uses 2147483648, one more than a signed 32-bit integer holds, to show that the
  // length is not narrowed on its way into the text.
  struct TCase {
    int Status;
    std::string Reason, Type;
    std::optional<std::int64_t> Length;
    std::string Expected;
  } cases[] = {
      {200, "OK", "application/xml", 12,
       "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nContent-Length: 12\r\n"},
      {503, "Service Unavailable", "", std::nullopt, "HTTP/1.1 503 Service Unavailable\r\n"},
      {200, "OK", "text/plain", 2147483648LL,
       "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2147483648\r\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HostileHead(c.Status, c.Reason, c.Type, c.Length), c.Expected);
}

TEST(HostileServer, AFixedReplyGoesOutExactlyAsGiven) {
  // The count of 8 is needed: built from the literal alone, the string would end at the zero byte.
  // The blank line inside shows that the body is sent by its size and not searched for an end.
  const std::string binary("a\0b\r\n\r\nc", 8);
  struct TCase {
    const char* Name;
    std::string Head, Body;
  } cases[] = {
      {"honest", HostileHead(200, "OK", "application/xml", 7), "<ok/>\r\n"},
      {"announces more than it sends", HostileHead(200, "OK", "text/plain", 1000), "short"},
      {"announces less than it sends", HostileHead(200, "OK", "text/plain", 2), "longer body"},
      {"no length at all", HostileHead(200, "OK", "text/plain", std::nullopt), "to the end"},
      {"odd bytes in the body", HostileHead(500, "Oops", "", binary.size()), binary},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    THostileServer server({{"/api/x", THostileRoute::Fixed, c.Head, c.Body}});
    TRawClient client(server.Port());
    ASSERT_TRUE(client.Connected);
    // With a wrong or absent length the close is what marks the end of the reply, so the request
    // asks for it and ReadToEnd can compare every byte.
    const std::string request = Get("/api/x", "Connection: close\r\n");
    client.Send(request);
    ASSERT_TRUE(client.ReadToEnd());
    EXPECT_EQ(client.Received, c.Head + "\r\n" + c.Body);
    // Exact without waiting: the server counts the body before it closes the connection, and
    // ReadToEnd has seen that close.
    EXPECT_EQ(server.BytesSent(), static_cast<std::int64_t>(c.Body.size()));
    // The recorded head lacks the blank line, hence the 2 bytes taken off the request.
    EXPECT_EQ(server.RequestHeads(),
              std::vector<std::string>{request.substr(0, request.size() - 2)});
    EXPECT_FALSE(server.PeerClosed());
  }
}

TEST(HostileServer, AnUnknownPathIsNotFound) {
  THostileServer server(
      {{"/api/call/listStations", THostileRoute::Fixed, HostileHead(200, "OK", "", 2), "hi"}});
  TRawClient client(server.Port());
  ASSERT_TRUE(client.Connected);
  // Only a prefix of the target matches: this one is shorter than the route.
  client.Send(Get("/api/call/list", "Connection: close\r\n"));
  ASSERT_TRUE(client.ReadToEnd());
  EXPECT_EQ(client.Received, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
  // The 404 is sent as a head, and BytesSent counts body bytes.
  EXPECT_EQ(server.BytesSent(), 0);
}

// curl takes any return value other than the size it passed as a failure, so the full size is
// returned. The data has no terminating zero and is appended by length.
size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

TEST(HostileServer, KeepsTheConnectionForTheNextRequest) {
  // Both routes match the first target, so this order also checks that the first match wins;
  // swapped, the first step would get "other".
  THostileServer server({
      {"/api/call/listStations", THostileRoute::Fixed,
       HostileHead(200, "OK", "application/xml", 10), "<stations>"},
      {"/api/call/", THostileRoute::Fixed, HostileHead(200, "OK", "text/plain", 5), "other"},
  });
  CURL* h = curl_easy_init();
  ASSERT_NE(h, nullptr);
  std::string body;
  curl_easy_setopt(h, CURLOPT_PROXY, "");
  // Keeps curl from using signals, which do not suit a process with the server's threads in it.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
  struct TStep {
    std::string Target, Body;
  } steps[] = {{"call/listStations?from=1", "<stations>"}, {"call/listTrains", "other"}};
  // One handle serves both steps, because curl keeps its connection open between transfers on the
  // same handle. The body is cleared since Collect appends.
  for (const auto& s : steps) {
    body.clear();
    curl_easy_setopt(h, CURLOPT_URL, (server.BaseURL() + s.Target).c_str());
    ASSERT_EQ(curl_easy_perform(h), CURLE_OK) << s.Target;
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, s.Body);
  }
  curl_easy_cleanup(h);
  // The proof of reuse: a server that closed after the first reply would have made curl connect
  // again, giving 2.
  EXPECT_EQ(server.Connections(), 1);
  const auto heads = server.RequestHeads();
  ASSERT_EQ(heads.size(), 2u);
  // rfind from position 0 asks whether the head starts with this text; the headers curl adds after
  // it are not checked.
  EXPECT_EQ(heads[0].rfind("GET /api/call/listStations?from=1 HTTP/1.1\r\n", 0), 0u) << heads[0];
  EXPECT_EQ(heads[1].rfind("GET /api/call/listTrains HTTP/1.1\r\n", 0), 0u) << heads[1];
}

TEST(HostileServer, ReadsARequestBodyBeforeTheNextRequest) {
  // The replies differ, so their order shows which request each one answers.
  THostileServer server({{"/api/a", THostileRoute::Fixed, HostileHead(200, "OK", "", 1), "A"},
                         {"/api/b", THostileRoute::Fixed, HostileHead(200, "OK", "", 1), "B"}});
  TRawClient client(server.Port());
  ASSERT_TRUE(client.Connected);
  // The body looks like a request of its own: only reading it as a body
  // keeps it from being answered.
  const std::string body = "GET /api/a HTTP/1.1\r\n\r\n";
  // POST head, its 23-byte body and the GET go out together. The server must take exactly 23 bytes
  // as the body: fewer would leave part of it in front of the GET, more would eat into the GET.
  client.Send("POST /api/b HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) +
              "\r\n\r\n" + body + Get("/api/a", "Connection: close\r\n"));
  ASSERT_TRUE(client.ReadToEnd());
  EXPECT_EQ(client.Received, "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nB"
                             "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nA");
  // The POST and the last GET; a body taken for a request would make it 3.
  EXPECT_EQ(server.RequestHeads().size(), 2u);
}

TEST(HostileServer, AnswersExpectContinueBeforeTheBodyComes) {
  THostileServer server({{"/api/a", THostileRoute::Fixed, HostileHead(200, "OK", "", 1), "A"}});
  TRawClient client(server.Port());
  ASSERT_TRUE(client.Connected);
  // Announces 3 bytes but sends none, so the server holds 0 of 3 and has to send the interim
  // reply.
  client.Send("POST /api/a HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 3\r\n"
              "Connection: close\r\n\r\n");
  const std::string cont = "HTTP/1.1 100 Continue\r\n\r\n";
  ASSERT_TRUE(client.ReadAtLeast(cont.size()));
  // Equality, not just a prefix: the final reply must not come before the body has been read.
  EXPECT_EQ(client.Received, cont);
  client.Send("xyz");
  ASSERT_TRUE(client.ReadToEnd());
  EXPECT_EQ(client.Received, cont + "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nA");
}

TEST(HostileServer, RefusesAHeadOverItsLimitByClosing) {
  // 70 * 1024 is 71680 bytes of filler, above the 65536 the server accepts for a head.
  const std::string huge = "X-Filler: " + std::string(70 * 1024, 'f') + "\r\n";
  const std::string cases[] = {
      "GET /api/a HTTP/1.1\r\n" + huge,          // never ends
      "GET /api/a HTTP/1.1\r\n" + huge + "\r\n", // ends, too late
  };
  for (const auto& request : cases) {
    THostileServer server({{"/api/a", THostileRoute::Fixed, HostileHead(200, "OK", "", 1), "A"}});
    TRawClient client(server.Port());
    ASSERT_TRUE(client.Connected);
    client.Send(request);
    // The server may close with input still unread, which can reach the client as a reset;
    // ReadOnce counts that as a hang-up too.
    ASSERT_TRUE(client.ReadToEnd());
    EXPECT_EQ(client.Received, "");
    // A head is recorded after the size check, so one that is too long leaves no trace. A new
    // server per case keeps the cases apart.
    EXPECT_TRUE(server.RequestHeads().empty());
  }
}

struct TAbortAfter {
  std::string Data;
  std::size_t Limit;
};
// Appends before it checks, so Data keeps the piece that reached the limit and may run past it by
// part of one write.
size_t CollectUpTo(char* data, size_t size, size_t count, void* out) {
  auto* a = static_cast<TAbortAfter*>(out);
  a->Data.append(data, size * count);
  return a->Data.size() >= a->Limit ? 0 : size * count; // 0 makes curl give up
}

TEST(HostileServer, AnEndlessReplyGoesOnUntilTheClientHangsUp) {
  const std::string prologue = "<?xml version=\"1.0\"?><stations>";
  const std::string chunk = "<station id=\"1\"/>";
  // An optional lets the test choose when the destructor runs and time it; emplace builds the
  // server in place, as it cannot be copied.
  std::optional<THostileServer> server;
  server.emplace(std::vector<THostileRoute>{
      {"/api/call/listStations", THostileRoute::Endless,
       "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nConnection: close\r\n", chunk, 0, 1000,
       prologue}});
  constexpr std::size_t tenMB = 10 * 1024 * 1024;
  TAbortAfter got{{}, tenMB};
  CURL* h = curl_easy_init();
  ASSERT_NE(h, nullptr);
  curl_easy_setopt(h, CURLOPT_PROXY, "");
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_URL, (server->BaseURL() + "call/listStations").c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CollectUpTo);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &got);
  // The write error is the expected outcome: CollectUpTo returns 0 at 10 MB. Any other result
  // means that the reply ended or failed by itself.
  EXPECT_EQ(curl_easy_perform(h), CURLE_WRITE_ERROR);
  curl_easy_cleanup(h); // hangs up

  ASSERT_GE(got.Data.size(), tenMB);
  EXPECT_TRUE(IsRepeated(got.Data, 0, prologue, chunk));
  EXPECT_TRUE(WaitFor([&] { return server->PeerClosed(); }));
  // At least, not equal: the server also counts bytes that were still in socket buffers when the
  // client gave up.
  EXPECT_GE(server->BytesSent(), static_cast<std::int64_t>(tenMB));
  const auto before = TClock::now();
  server.reset();
  EXPECT_LT(TClock::now() - before, PromptStop);
}

TEST(HostileServer, AHugeAnnouncedReplyAnnouncesItsLength) {
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\n";
  const std::string prologue = "<stations>";
  const std::string chunk = "<station/>";
  THostileServer server(
      {{"/api/", THostileRoute::HugeAnnounced, head, chunk, 2147483648LL, 1000, prologue}});
  TRawClient client(server.Port());
  ASSERT_TRUE(client.Connected);
  client.Send(Get("/api/call/listStations"));
  const std::string expectedHead = head + "Content-Length: 2147483648\r\n\r\n";
  // 1 MiB goes well past the server's 64 KiB block. With this 10-byte chunk the block is 65540
  // bytes, so its end is crossed 15 times, and a slip in the wrap would show in IsRepeated.
  ASSERT_TRUE(client.ReadAtLeast(expectedHead.size() + 1024 * 1024));
  EXPECT_EQ(client.Received.substr(0, expectedHead.size()), expectedHead);
  EXPECT_TRUE(IsRepeated(client.Received, expectedHead.size(), prologue, chunk));
  // Nearly all of the 2 GiB is still unsent, so the server must notice the hang-up while it is
  // streaming.
  client.Close();
  EXPECT_TRUE(WaitFor([&] { return server.PeerClosed(); }));
}

TEST(HostileServer, AHugeAnnouncedReplyStopsAtTheLengthItAnnounced) {
  const std::string head = HostileHead(200, "OK", "application/xml", std::nullopt);
  const std::string prologue = "<stations>";
  const std::string chunk = "<station id=\"7\"/>"; // does not divide the length
  // 300001 less the 10 bytes of prologue leaves 299991, which is 17646 chunks of 17 bytes and 9
  // bytes more. The reply therefore has to stop inside a chunk, and also inside a block, after
  // four full ones of 65552 bytes.
  constexpr std::int64_t announced = 300001;
  THostileServer server(
      {{"/api/", THostileRoute::HugeAnnounced, head, chunk, announced, 1000, prologue}});
  TRawClient client(server.Port());
  ASSERT_TRUE(client.Connected);
  client.Send(Get("/api/x"));
  ASSERT_TRUE(client.ReadToEnd());
  const std::string expectedHead =
      head + "Content-Length: " + std::to_string(announced) + "\r\n\r\n";
  ASSERT_EQ(client.Received.size(), expectedHead.size() + announced);
  EXPECT_EQ(client.Received.substr(0, expectedHead.size()), expectedHead);
  EXPECT_TRUE(IsRepeated(client.Received, expectedHead.size(), prologue, chunk));
  EXPECT_EQ(server.BytesSent(), announced);
  // The server ended this reply itself, so the client's later close must not count as a hang-up.
  EXPECT_FALSE(server.PeerClosed());
}

TEST(HostileServer, ADripGoesAtItsPaceAndEnds) {
  constexpr int interval = 150;
  const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
  THostileServer server({{"/api/", THostileRoute::Drip, head, "abc", 0, interval, "<p>"}});
  TRawClient client(server.Port());
  ASSERT_TRUE(client.Connected);
  client.Send(Get("/api/x"));
  const std::string start = head + "\r\n<p>";
  ASSERT_TRUE(client.ReadAtLeast(start.size()));
  // Taken when the prologue has arrived, which may be a little after the server began its first
  // wait; the 50 ms taken off below allow for that, leaving a bound of 250 ms.
  const auto began = TClock::now();
  ASSERT_TRUE(client.ReadAtLeast(start.size() + 2));
  // Two bytes cannot have come before two intervals had passed (a lower
  // bound: a slow machine only makes it longer).
  EXPECT_GE(TClock::now() - began, std::chrono::milliseconds(2 * interval - 50));
  ASSERT_TRUE(client.ReadToEnd());
  EXPECT_EQ(client.Received, start + "abc");
  // 3 bytes of prologue and 3 dripped ones.
  EXPECT_EQ(server.BytesSent(), 6);
  EXPECT_FALSE(server.PeerClosed());
}

TEST(HostileServer, ADripNoticesTheClientHangingUp) {
  THostileServer server({{"/api/", THostileRoute::Drip, "HTTP/1.1 200 OK\r\n",
                          std::string(1000, 'd'), 0, 60000, ""}});
  TRawClient client(server.Port());
  ASSERT_TRUE(client.Connected);
  client.Send(Get("/api/x"));
  // The head must have come before the client closes. A hang-up seen while the server is still
  // reading the request ends the connection without setting PeerClosed.
  ASSERT_TRUE(client.ReadAtLeast(std::string("HTTP/1.1 200 OK\r\n\r\n").size()));
  client.Close();
  // Noticed within the first interval of a minute, not at its end.
  EXPECT_TRUE(WaitFor([&] { return server.PeerClosed(); }));
}

// The cases hold the worker in different waits: reading a head, reading a body, sending to a
// client that does not read, and waiting between bytes. The huge one announces 1LL << 40 bytes,
// about 1.1 * 10^12, so it cannot finish by itself before the stop.
TEST(HostileServer, StopsPromptlyWhateverTheClientIsDoing) {
  struct TCase {
    const char* Name;
    std::string Request;
    THostileRoute Route;
  } cases[] = {
      {"idle, no request yet", "", {"/api/", THostileRoute::Fixed, "HTTP/1.1 200 OK\r\n", ""}},
      {"head half sent",
       "GET /api/x HTTP/1.1\r\nHo",
       {"/api/", THostileRoute::Fixed, "HTTP/1.1 200 OK\r\n", ""}},
      {"body half sent",
       "POST /api/x HTTP/1.1\r\nContent-Length: 100\r\n\r\nab",
       {"/api/", THostileRoute::Fixed, "HTTP/1.1 200 OK\r\n", ""}},
      {"endless, not read",
       Get("/api/x"),
       {"/api/", THostileRoute::Endless, "HTTP/1.1 200 OK\r\n", "0123456789"}},
      {"huge, not read",
       Get("/api/x"),
       {"/api/", THostileRoute::HugeAnnounced, "HTTP/1.1 200 OK\r\n", "0123456789", 1LL << 40}},
      {"drip between bytes",
       Get("/api/x"),
       {"/api/", THostileRoute::Drip, "HTTP/1.1 200 OK\r\n", "abc", 0, 60000}},
      {"endless with nothing to repeat",
       Get("/api/x"),
       {"/api/", THostileRoute::Endless, "HTTP/1.1 200 OK\r\n", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::optional<THostileServer> server;
    server.emplace(std::vector<THostileRoute>{c.Route});
    TRawClient client(server->Port());
    ASSERT_TRUE(client.Connected);
    client.Send(c.Request);
    // Without this the stop could come before the connection is accepted, and the case would not
    // reach the wait it is about.
    ASSERT_TRUE(WaitFor([&] { return server->Connections() == 1; }));
    // Holds for the half-sent body as well: its head is complete and gets recorded, while the
    // worker goes on waiting with 2 of 100 bytes.
    if (c.Request.find("\r\n\r\n") != std::string::npos) {
      ASSERT_TRUE(WaitFor([&] { return server->RequestHeads().size() == 1; }));
    }
    if (c.Route.Kind == THostileRoute::Endless || c.Route.Kind == THostileRoute::HugeAnnounced) {
      // Let the socket fill, so that the server is held up sending.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const auto before = TClock::now();
    // The client is still connected here, so the destructor has to end the worker without help
    // from a hang-up.
    server.reset();
    EXPECT_LT(TClock::now() - before, PromptStop);
    // The server's end of the connection is closed, not left dangling.
    EXPECT_TRUE(client.ReadToEnd());
  }
}

TEST(HostileServer, ServesSeveralConnectionsAtOnce) {
  THostileServer server({{"/api/drip", THostileRoute::Drip, "HTTP/1.1 200 OK\r\n", "abc", 0, 60000},
                         {"/api/ok", THostileRoute::Fixed, HostileHead(200, "OK", "", 2), "ok"}});
  TRawClient slow(server.Port());
  ASSERT_TRUE(slow.Connected);
  slow.Send(Get("/api/drip"));
  // Makes sure that the drip request is being served before the second client connects; otherwise
  // the fast one might be answered first and prove nothing.
  ASSERT_TRUE(WaitFor([&] { return server.RequestHeads().size() == 1; }));
  // The drip holds its connection for minutes; another one is served meanwhile.
  TRawClient fast(server.Port());
  ASSERT_TRUE(fast.Connected);
  fast.Send(Get("/api/ok", "Connection: close\r\n"));
  // Bounded by Liveness, 10 seconds, while the first dripped byte is due after 60; a server that
  // took connections in turn would fail here.
  ASSERT_TRUE(fast.ReadToEnd());
  EXPECT_EQ(fast.Received, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
  EXPECT_EQ(server.Connections(), 2);
}

} // namespace
