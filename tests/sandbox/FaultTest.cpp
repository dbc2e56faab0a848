// Fault injection, and what tests can read about received requests.
#include "sandbox/SandboxTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <future>

namespace morvek::sandbox::test {
namespace {

// A reply as it came over the wire, read until the server closed.
struct RawReply {
  // The status line and headers, up to but not including the blank line; it stays empty when the
  // connection failed or the headers never came to an end.
  std::string head;
  // The Content-Length header's value, or -1 when the reply had none. It is kept apart from the
  // body's real size because a cut reply has the two disagree.
  long announced = -1;
  std::string body;
};

// Sends one GET over a bare socket and splits what comes back into head, announced length and
// body. The HTTP client treats a reply shorter than announced as an error, so the cut tests need
// this to see the bytes that did arrive.
RawReply RawGet(int port, const std::string& path, const std::string& session) {
  RawReply reply;
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Five seconds for each receive. Should the server leave the connection open, recv then fails
  // and the read loop ends, instead of blocking the test run.
  timeval timeout{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A failed connection gives the default reply: empty texts and -1, which the callers'
  // expectations on the head then report.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return reply;
  }
  // HTTP/1.1 with keep-alive: the server itself must close after the cut.
  std::string request =
      "GET /api/" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-API-Session: " + session + "\r\n\r\n";
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string data;
  char buffer[4096];
  ssize_t n;
  // Reads until the server closes (0) or until an error or the timeout (-1). Content-Length is not
  // consulted here, since after a cut fewer bytes come than it promises.
  while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
    data.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  // The first blank line ends the headers; the 4 added below skips its two CRLF pairs, so the body
  // starts at its own first byte.
  size_t end = data.find("\r\n\r\n");
  if (end == std::string::npos) return reply;
  reply.head = data.substr(0, end);
  reply.body = data.substr(end + 4);
  size_t length = reply.head.find("Content-Length: ");
  // 16 is the length of "Content-Length: " with its space, and stol stops at the CR that follows
  // the digits. The search is case-sensitive, so a header spelled in another case leaves announced
  // at -1.
  if (length != std::string::npos) reply.announced = std::stol(reply.head.substr(length + 16));
  return reply;
}

using Faults = SandboxFixture;

TEST_F(Faults, StatusFaultRepliesWithTheStatusBeforeAnySessionCheck) {
  // The request below carries no session header, so getting 503 and not a refusal shows that the
  // fault is answered ahead of the session check.
  server_->SetFault("call/listStations", Fault{.status = 503});
  auto res = GetWithout("call/listStations");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 503);
  EXPECT_EQ(res->body, "503 Service Unavailable (injected)\n");
  // Other paths are untouched, and so is the same path once cleared.
  EXPECT_EQ(Get("call/listModulations")->status, 200);
  server_->ClearFault("call/listStations");
  EXPECT_EQ(Get("call/listStations")->status, 200);
}

TEST_F(Faults, StatusFaultOnLoginAndImport) {
  server_->SetFault("call/getSession", Fault{.status = 500});
  EXPECT_EQ(client_->Get("/api/call/getSession?user=demo&pass=demo")->status, 500);
  server_->SetFault("call/import", Fault{.status = 404});
  // The digest is taken before the import and compared after it: the faulted call must answer 404
  // without deleting the station.
  std::string before = server_->ContentDigest();
  auto res = Import(Doc("<delete type=\"station\" id=\"1\"/>"));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
  EXPECT_EQ(server_->ContentDigest(), before);
  // Drops the faults on both paths at once; the ordinary call below then shows that the session
  // still works.
  server_->ClearFaults();
  EXPECT_EQ(Get("call/listStations")->status, 200);
}

TEST_F(Faults, NotXmlFaultGivesAnOkReplyThatDoesNotParse) {
  server_->SetFault("station/1", Fault{.notXml = true});
  auto res = Get("station/1?flags=broadcasts");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_FALSE(res->body.empty());
  EXPECT_FALSE(Xml(res->body).Valid());
  // Even the recovering parser finds no element in it.
  xmlDocPtr doc =
      xmlReadMemory(res->body.data(), static_cast<int>(res->body.size()), nullptr, nullptr,
                    XML_PARSE_RECOVER | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // The recovering parser may give back no document at all or one without a root element, and both
  // mean that nothing was found. xmlFreeDoc accepts null, so both cases can share the cleanup.
  EXPECT_TRUE(doc == nullptr || xmlDocGetRootElement(doc) == nullptr);
  xmlFreeDoc(doc);
}

TEST_F(Faults, CutFaultAnnouncesTheFullLengthAndClosesEarly) {
  // The whole reply serves as the reference for the announced length and for the first 100 bytes,
  // so it has to be fetched before the fault is set.
  auto full = Get("call/listStations");
  ASSERT_TRUE(full);
  // With 100 bytes or fewer the cut would not shorten anything and the comparisons below would
  // prove nothing.
  ASSERT_GT(full->body.size(), 100u);
  server_->SetFault("call/listStations", Fault{.cutAfter = 100});
  // The second round shows that a fault stays in force until it is changed or cleared, and is not
  // used up by one request.
  for (int attempt = 0; attempt < 2; ++attempt) {
    RawReply reply = RawGet(server_->Port(), "call/listStations", session_);
    EXPECT_NE(reply.head.find(" 200 "), std::string::npos) << reply.head;
    EXPECT_EQ(reply.announced, static_cast<long>(full->body.size()));
    EXPECT_EQ(reply.body, full->body.substr(0, 100));
  }
  // A client of the library reports the broken reply as an error.
  EXPECT_FALSE(Get("call/listStations"));

  // A cut at 0 sends the headers only; a cut beyond the end sends it all.
  server_->SetFault("call/listStations", Fault{.cutAfter = 0});
  RawReply none = RawGet(server_->Port(), "call/listStations", session_);
  EXPECT_EQ(none.announced, static_cast<long>(full->body.size()));
  EXPECT_EQ(none.body, "");
  // 1u << 20 is 1048576 bytes, past the end of the list, so even the ordinary client gets a
  // complete reply.
  server_->SetFault("call/listStations", Fault{.cutAfter = 1u << 20});
  auto whole = Get("call/listStations");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->body, full->body);
}

TEST_F(Faults, CutCombinesWithAStatus) {
  // The cut applies to the injected error text as well: its first three characters are "502",
  // while the announced length still covers the whole text.
  server_->SetFault("call/listModulations", Fault{.status = 502, .cutAfter = 3});
  RawReply reply = RawGet(server_->Port(), "call/listModulations", session_);
  EXPECT_NE(reply.head.find(" 502 "), std::string::npos) << reply.head;
  EXPECT_EQ(reply.body, "502");
  EXPECT_GT(reply.announced, 3);
}

TEST_F(Faults, DelayHoldsTheReplyBack) {
  server_->SetFault("call/listModulations", Fault{.delay = std::chrono::milliseconds(300)});
  auto start = std::chrono::steady_clock::now();
  auto res = Get("call/listModulations");
  // Measured on the steady clock, which changes of the system time don't affect. Just the lower
  // bound is checked, as a busy machine may answer later than 300 ms.
  auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_GE(elapsed, std::chrono::milliseconds(300));
}

TEST_F(Faults, StopCutsAPendingDelayShort) {
  server_->SetFault("call/listModulations", Fault{.delay = std::chrono::seconds(60)});
  // Get blocks until the reply comes, so it runs on a thread of its own while this one stops the
  // server.
  auto pending = std::async(std::launch::async, [this] { return Get("call/listModulations"); });
  // Stop must not come before the request has reached the server, or there would be no pending
  // delay to interrupt. The count goes up while the reply is still held back, which makes it a
  // usable signal.
  while (server_->RequestCount("call/listModulations") == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  server_->Stop(); // would take a minute if the delay were not interrupted
  EXPECT_EQ(pending.wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

// A spoiled list stays well-formed and keeps every element but its last one
// as it was; the last one is spoiled as the fault's kind says.
TEST_F(Faults, BadIdSpoilsTheLastElementOfAList) {
  struct Case {
    const char* spec;
    const char* path;
    const char* item; // XPath of the list's elements
    // The last element's ID as spoiled, from the first and last IDs; "" for
    // no ID element.
    std::function<std::string(const std::string&, const std::string&)> id;
    const char* name; // the last element's name as spoiled
  };
  // A station with at least two broadcasts is looked up in the data, because spoiling the last
  // element can be told from the first one's ID just when the two are different elements.
  const int32_t station = std::stoi(
      Scalar("SELECT station_id FROM broadcasts GROUP BY station_id HAVING count(*) > 1 LIMIT 1"));
  // The cases below keep a pointer into this string, so it has to outlive them and stay
  // unmodified.
  const std::string withBroadcasts = "station/" + std::to_string(station) + "?flags=broadcasts";
  // The ID functions give the expected text, not the server's input. For a last ID of 7, "neg"
  // wants "-7" and "big" wants 2147483648 + 7 = 2147483655, which no longer fits a signed 32-bit
  // integer.
  const Case cases[] = {
      {"badid:dup", "call/listStations", "/morvek/*", [](auto& first, auto&) { return first; },
       "station"},
      {"badid:neg", "call/listStations", "/morvek/*", [](auto&, auto& last) { return "-" + last; },
       "station"},
      {"badid:none", "call/listStations", "/morvek/*", [](auto&, auto&) { return std::string(); },
       "station"},
      {"badid:big", "call/listStations", "/morvek/*",
       [](auto&, auto& last) { return std::to_string(2147483648LL + std::stoll(last)); },
       "station"},
      {"badid:kind", "call/listStations", "/morvek/*", [](auto&, auto& last) { return last; },
       "broadcast"},
      {"badid:dup", withBroadcasts.c_str(), "/morvek/station/broadcasts/*",
       [](auto& first, auto&) { return first; }, "broadcast"},
      {"badid:kind", withBroadcasts.c_str(), "/morvek/station/broadcasts/*",
       [](auto&, auto& last) { return last; }, "station"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.spec) + " on " + c.path);
    // Faults are set per path without the query: "station/5?flags=broadcasts" becomes "station/5".
    // Without a '?', find gives npos and substr keeps the whole path.
    const std::string path = std::string(c.path).substr(0, std::string(c.path).find('?'));
    // The previous case's fault has to go first, or the reference reply fetched next would itself
    // be spoiled.
    server_->ClearFaults();
    auto full = Get(c.path);
    ASSERT_TRUE(full);
    Xml whole(full->body);
    const int n = whole.Count(c.item);
    ASSERT_GE(n, 2);
    // XPath counts positions from 1, so the element at [n] is the last of n.
    const std::string last = std::string(c.item) + "[" + std::to_string(n) + "]";
    const std::string firstId = whole.Text(std::string(c.item) + "[1]/ID");
    const std::string lastId = whole.Text(last + "/ID");

    server_->SetFault(path, ParseFault(c.spec));
    auto res = Get(c.path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    Xml spoiled(res->body);
    ASSERT_TRUE(spoiled.Valid()) << res->body;
    ASSERT_EQ(spoiled.Count(c.item), n);
    // Stops before n: each element ahead of the last must keep both its ID and its element name.
    for (int i = 1; i < n; ++i) {
      const std::string at = std::string(c.item) + "[" + std::to_string(i) + "]";
      EXPECT_EQ(spoiled.Text(at + "/ID"), whole.Text(at + "/ID")) << at;
      EXPECT_EQ(spoiled.Text("name(" + at + ")"), whole.Text("name(" + at + ")")) << at;
    }
    const std::string want = c.id(firstId, lastId);
    EXPECT_EQ(spoiled.Count(last + "/ID"), want.empty() ? 0 : 1);
    if (!want.empty()) {
      EXPECT_EQ(spoiled.Text(last + "/ID"), want);
    }
    EXPECT_EQ(spoiled.Text("name(" + last + ")"), c.name);
    // The rest of the spoiled element is as it was.
    EXPECT_EQ(spoiled.Count(last + "/*[name() != 'ID']"), whole.Count(last + "/*[name() != 'ID']"));
  }
  // The owner of a list of dependents keeps its own ID.
  server_->SetFault("station/" + std::to_string(station), ParseFault("badid:neg"));
  EXPECT_EQ(Xml(Get(withBroadcasts)->body).Text("/morvek/station/ID"), std::to_string(station));
}

TEST_F(Faults, BadIdLeavesRepliesThatAreNoListAlone) {
  // A text reply passes unchanged: the import is applied as without a fault.
  server_->SetFault("call/import", ParseFault("badid:neg"));
  auto res = Import(Doc("<delete type=\"station\" id=\"1\"/>"));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // rfind with position 0 can match at the start alone, so this tests for a prefix.
  EXPECT_EQ(res->body.rfind("Import successful", 0), 0u) << res->body;
  // A refused call keeps its status and text.
  server_->SetFault("station/999999", ParseFault("badid:dup"));
  auto missing = Get("station/999999");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  EXPECT_EQ(missing->body.rfind("Not found", 0), 0u) << missing->body;
}

TEST_F(Faults, RequestLogShowsHeadersAndCountsPerPath) {
  // Whatever requests went out before this point are forgotten, so that the exact counts below
  // hold.
  server_->ResetRequestLog();
  EXPECT_EQ(server_->RequestCount("call/listStations"), 0);
  EXPECT_FALSE(server_->LastRequestHeader("call/listStations", "X-API-Session"));

  GetWithout("call/listStations");
  EXPECT_EQ(server_->RequestCount("call/listStations"), 1);
  EXPECT_FALSE(server_->LastRequestHeader("call/listStations", "X-API-Session"));
  // The name is looked up in lower case here and below, though the client sends "X-API-Session":
  // header names match regardless of case.
  EXPECT_TRUE(server_->LastRequestHeader("call/listStations", "host"));

  // The query doesn't make a separate entry; this request counts as the second one for the same
  // path.
  Get("call/listStations?ignored=1");
  EXPECT_EQ(server_->RequestCount("call/listStations"), 2);
  EXPECT_EQ(server_->LastRequestHeader("call/listStations", "x-api-session"), session_);
  EXPECT_EQ(server_->RequestCount("call/listModulations"), 0);
  for (const auto& [name, value] : server_->LastRequestHeaders("call/listStations"))
    EXPECT_NE(name, "REMOTE_ADDR");

  // The login path is logged without its query.
  Login("demo", "demo");
  EXPECT_GE(server_->RequestCount("call/getSession"), 1);
}

TEST(FaultSpec, ParsesTheCommandLineForm) {
  Fault f = ParseFault("status:503,cut:100,notxml,delay:2000");
  EXPECT_EQ(f.status, 503);
  EXPECT_EQ(f.cutAfter, 100u);
  EXPECT_TRUE(f.notXml);
  EXPECT_EQ(f.delay, std::chrono::milliseconds(2000));
  const std::pair<const char*, BadId> bad[] = {{"badid:dup", BadId::Dup},
                                               {"badid:neg", BadId::Neg},
                                               {"badid:none", BadId::Missing},
                                               {"badid:big", BadId::Big},
                                               {"badid:kind", BadId::Kind}};
  for (const auto& [spec, kind] : bad) {
    EXPECT_EQ(ParseFault(spec).badId, kind) << spec;
    EXPECT_FALSE(ParseFault(spec).status) << spec;
  }
  EXPECT_EQ(ParseFault("cut:10,badid:big").badId, BadId::Big);
  EXPECT_EQ(ParseFault("notxml").badId, BadId::None);
  // A cut at 0 has to stay distinct from no cut at all, since the first drops the whole body and
  // the second sends it.
  Fault only = ParseFault("cut:0");
  EXPECT_FALSE(only.status);
  EXPECT_EQ(only.cutAfter, 0u);
  EXPECT_FALSE(only.notXml);
  // Refused are an empty text, unknown words, values that are missing, out of range (99, 600),
  // negative or followed by other characters (5x), a value on a plain flag, and a kind in the
  // wrong case.
  for (const char* bad : {"", "status", "status:99", "status:600", "status:5x", "cut:-1",
                          "delay:", "slow", "notxml:1", "badid", "badid:", "badid:zero",
                          "badid:DUP"})
    EXPECT_THROW(ParseFault(bad), std::invalid_argument) << bad;
}

TEST(FaultSpec, SetFaultRefusesStatusesHttpCannotCarry) {
  // The check sits in SetFault itself, as a Fault can be built without ParseFault. It throws while
  // the fault is being set, before a request is involved.
  SandboxServer server(FastOptions());
  EXPECT_THROW(server.SetFault("call/listStations", Fault{.status = 101}), std::invalid_argument);
  EXPECT_NO_THROW(server.SetFault("call/listStations", Fault{.status = 599}));
}

} // namespace
} // namespace morvek::sandbox::test
