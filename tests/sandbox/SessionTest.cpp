// Login, the session header check and how passwords are kept.
#include "sandbox/SandboxTestSupport.h"

#include <set>

namespace morvek::sandbox::test {
namespace {

using Sessions = SandboxFixture;

// Sends each call without the header, with an unknown id, with an empty id and with the fixture's
// session. The last one only has to differ from 403, so the list can hold calls that answer with
// different statuses once the session is accepted.
TEST_F(Sessions, EveryCallButTheLoginNeedsAValidSession) {
  const char* calls[] = {"call/listStations",
                         "call/listTransmissionClasses",
                         "call/listModulations",
                         "station/1?flags=broadcasts",
                         "broadcast/2?flags=broadcast-transmissions",
                         "station/1",
                         "broadcast/1",
                         "transmission/1",
                         "transmissionClass/1",
                         "station/999"};
  for (const char* call : calls) {
    std::string path = std::string("/api/") + call;
    auto missing = client_->Get(path.c_str());
    ASSERT_TRUE(missing) << call;
    EXPECT_EQ(missing->status, 403) << call;
    EXPECT_NE(missing->body.find("X-API-Session"), std::string::npos) << missing->body;
    // 64 times 'a' has the length and the alphabet of a real id, so the refusal must come from the
    // id being unknown and not from its shape.
    auto unknown = client_->Get(path.c_str(), {{"X-API-Session", std::string(64, 'a')}});
    ASSERT_TRUE(unknown) << call;
    EXPECT_EQ(unknown->status, 403) << call;
    auto empty = client_->Get(path.c_str(), {{"X-API-Session", ""}});
    ASSERT_TRUE(empty) << call;
    EXPECT_EQ(empty->status, 403) << call;
    auto valid = Get(call);
    ASSERT_TRUE(valid) << call;
    EXPECT_NE(valid->status, 403) << call;
  }
  // The digest is taken on both sides of the refused import, because the 403 alone would not show
  // that the delete was left undone.
  std::string before = server_->ContentDigest();
  auto import = client_->Post("/api/call/import", Doc("<delete type=\"station\" id=\"1\"/>"),
                              "application/xml");
  ASSERT_TRUE(import);
  EXPECT_EQ(import->status, 403);
  EXPECT_EQ(server_->ContentDigest(), before);
}

// A failed login still has status 200; only the body tells it from a session id. An unknown user
// and a wrong password get the same text, and a parameter that is present but empty
// ("user=&pass=") counts as wrong, not as missing.
TEST_F(Sessions, LoginRepliesAsTheEditorExpects) {
  struct Case {
    const char* query;
    const char* reply; // nullptr: a session id
  };
  const Case cases[] = {
      {"user=demo&pass=demo", nullptr},
      {"user=demo&pass=wrong", "failed: wrong user name or password"},
      {"user=nobody&pass=demo", "failed: wrong user name or password"},
      {"user=&pass=", "failed: wrong user name or password"},
      {"user=demo", "failed: user and pass are required"},
      {"pass=demo", "failed: user and pass are required"},
      {"", "failed: user and pass are required"},
  };
  for (const Case& c : cases) {
    std::string path = std::string("/api/call/getSession?") + c.query;
    auto res = client_->Get(path.c_str());
    ASSERT_TRUE(res) << c.query;
    EXPECT_EQ(res->status, 200) << c.query;
    if (c.reply) {
      EXPECT_EQ(res->body, c.reply) << c.query;
    } else {
      // 64 lower-case hex digits stand for 32 bytes.
      EXPECT_EQ(res->body.size(), 64u) << res->body;
      EXPECT_EQ(res->body.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
  }
}

TEST_F(Sessions, EachLoginGetsItsOwnWorkingId) {
  // Starts with the fixture's own session, so five more logins make 6 distinct ids; a repeated id
  // would leave the set smaller.
  std::set<std::string> ids{session_};
  for (int i = 0; i < 5; ++i)
    ids.insert(Login("demo", "demo"));
  EXPECT_EQ(ids.size(), 6u);
  // Using the ids only after the last login shows that a new login does not end the earlier
  // sessions. It also catches a login that returned an error text, which the set would have
  // counted as an id.
  for (const std::string& id : ids) {
    auto res = client_->Get("/api/call/listModulations", {{"X-API-Session", id}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
  }
}

// The password holds '&', '=' and '+', which mean something in a query string, and the user name
// has a letter of two UTF-8 bytes. The login succeeds only if the server decodes %26, %3D, %2B and
// %C3%A4 back to them.
TEST(SessionOptions, DemoAccountComesFromTheOptionsAndIsStoredHashed) {
  SandboxOptions options; // full-strength hashing here
  options.demoUser = "ä user";
  options.demoPassword = "s3cret pass&=+";
  SandboxServer server(options);
  server.Start();
  httplib::Client client("127.0.0.1", server.Port());
  // Encoded as the editor does: every byte outside the unreserved set.
  auto ok = client.Get("/api/call/getSession?user=%C3%A4%20user&pass=s3cret%20pass%26%3D%2B");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->body.size(), 64u) << ok->body;
  // The fixture's usual account must not exist beside the configured one; the single row expected
  // below checks the same in the table.
  auto demo = client.Get("/api/call/getSession?user=demo&pass=demo");
  ASSERT_TRUE(demo);
  EXPECT_EQ(demo->body, "failed: wrong user name or password");

  auto rows = server.Query("SELECT name, salt, hash, iterations FROM users");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "ä user");
  EXPECT_EQ(rows[0][1].size(), 32u); // 16 random bytes in hex
  EXPECT_EQ(rows[0][2].size(), 64u); // SHA-256 in hex
  // The options above leave passwordIterations alone, so this is its default; Query hands numbers
  // back as text.
  EXPECT_EQ(rows[0][3], "100000");
  EXPECT_EQ(rows[0][2].find("s3cret"), std::string::npos);
}

// Starts two servers in turn on one data file, each with another password for the same user. The
// second start has to store a new salt and let the new password in, although the file already
// holds that user.
TEST(SessionOptions, SaltsDifferBetweenStarts) {
  TempDir dir;
  SandboxOptions options = FastOptions();
  options.dataFile = dir.File("data.db");
  std::string firstSalt;
  for (const char* password : {"one", "two"}) {
    options.demoPassword = password;
    // Scoped to the loop body, so the first server is gone before the second opens the same file.
    SandboxServer server(options);
    server.Start();
    auto rows = server.Query("SELECT salt FROM users WHERE name = ?", {"demo"});
    ASSERT_EQ(rows.size(), 1u);
    // The first round only records the salt, the second compares against it.
    if (firstSalt.empty())
      firstSalt = rows[0][0];
    else
      EXPECT_NE(rows[0][0], firstSalt);
    httplib::Client client("127.0.0.1", server.Port());
    auto res = client.Get((std::string("/api/call/getSession?user=demo&pass=") + password).c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body.size(), 64u) << "password reset to " << password << ": " << res->body;
  }
}

TEST(SessionOptions, ExpiredSessionsAreRefused) {
  SandboxOptions options = FastOptions();
  options.sessionIdle = std::chrono::seconds(0);
  SandboxServer server(options);
  server.Start();
  httplib::Client client("127.0.0.1", server.Port());
  auto login = client.Get("/api/call/getSession?user=demo&pass=demo");
  ASSERT_TRUE(login);
  // With an idle limit of 0 seconds, the pause makes the idle time clearly greater than the limit,
  // so the result does not hang on whether the limit itself still counts as valid.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  auto res = client.Get("/api/call/listModulations", {{"X-API-Session", login->body}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 403);
}

// Query reports a refused write by throwing. The closing count shows that the seeded stations are
// still there after the attempted DELETE.
TEST(SessionOptions, ReadOnlyQueryRefusesWrites) {
  SandboxServer server(FastOptions());
  server.Start();
  EXPECT_THROW(server.Query("DELETE FROM stations"), std::exception);
  EXPECT_THROW(server.Query("UPDATE users SET hash = ''"), std::exception);
  EXPECT_NE(server.Query("SELECT count(*) FROM stations")[0][0], "0");
}

} // namespace
} // namespace morvek::sandbox::test
