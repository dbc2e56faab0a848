// Starting and stopping: persistence across restarts, HTTPS, prompt stops,
// data files of other programs, and the command-line program.
#include "sandbox/SandboxTestSupport.h"

#include "sandbox/SandboxTls.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

namespace morvek::sandbox::test {
namespace {

// A template because the plain and the TLS client of httplib share no common base to pass by
// reference. It returns the body whatever the status, and an empty string when there was no reply,
// so callers tell a real session by its length of 64.
template <typename C> std::string LoginOn(C& client) {
  auto res = client.Get("/api/call/getSession?user=demo&pass=demo");
  return res ? res->body : "";
}

// Runs two servers one after the other on the same data file. The import adds a station and
// removes a seeded transmission, so both a lost change and a repeated seeding would show in the
// second server.
TEST(Lifecycle, DataSurvivesARestartAndSessionsDoNot) {
  TempDir dir;
  SandboxOptions options = FastOptions();
  options.dataFile = dir.File("sandbox.db");
  std::string oldSession, digest;
  {
    // The first server lives in a block of its own, so it is stopped and destroyed before the
    // second one opens the file.
    SandboxServer server(options);
    server.Start();
    httplib::Client client("127.0.0.1", server.Port());
    oldSession = LoginOn(client);
    auto res = client.Post("/api/call/import", {{"X-API-Session", oldSession}},
                           "<morvek-transaction><station><ID>-1</ID><Nickname>Kept</Nickname>"
                           "</station><delete type=\"transmission\" id=\"1\"/>"
                           "</morvek-transaction>",
                           "application/xml");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    // Taken after the import, so it covers the new station and the missing transmission and not
    // just the seeded state.
    digest = server.ContentDigest();
    server.Stop();
  }
  SandboxServer again(options); // seed is set, but the database is not empty
  again.Start();
  EXPECT_EQ(again.ContentDigest(), digest);
  httplib::Client client("127.0.0.1", again.Port());
  auto stale = client.Get("/api/call/listStations", {{"X-API-Session", oldSession}});
  ASSERT_TRUE(stale);
  // The data came back but the session did not: an id issued before the restart is refused, and
  // the client has to log in again.
  EXPECT_EQ(stale->status, 403);
  std::string session = LoginOn(client);
  auto list = client.Get("/api/call/listStations", {{"X-API-Session", session}});
  ASSERT_TRUE(list);
  Xml xml(list->body);
  EXPECT_EQ(xml.Count("/morvek/station[Nickname='Kept']"), 1);
  EXPECT_EQ(xml.Count("/morvek/station[EnigmaIdentifier='S28']"), 1); // seeded once only
  // Transmission 1 is part of the seed and was deleted before the restart. Seeding a second time
  // would bring it back.
  EXPECT_EQ(client.Get("/api/transmission/1", {{"X-API-Session", session}})->status, 404);
}

TEST(Lifecycle, WithoutSeedTheDatabaseStartsEmptyAndTheTemporaryFileGoes) {
  SandboxOptions options = FastOptions();
  options.seed = false;
  SandboxServer server(options);
  server.Start();
  // The path is kept now because it is needed after the stop, when file and directory must both be
  // gone.
  std::string file = server.DataFile();
  EXPECT_TRUE(std::filesystem::exists(file));
  httplib::Client client("127.0.0.1", server.Port());
  std::string session = LoginOn(client);
  auto res = client.Get("/api/call/listStations", {{"X-API-Session", session}});
  ASSERT_TRUE(res);
  EXPECT_EQ(Xml(res->body).Count("/morvek/*"), 0);
  server.Stop();
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file).parent_path()));
}

// Tries two kinds of foreign file: a valid SQLite database with somebody else's table, and a file
// that is no database at all. The first can be opened without an error, so the server has to look
// at what is inside.
TEST(Lifecycle, RefusesADatabaseOfAnotherProgram) {
  TempDir dir;
  std::string path = dir.File("other.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine')", nullptr,
               nullptr, nullptr);
  // Closed before the server starts, so that the refusal cannot come from a lock held by this
  // test.
  sqlite3_close(db);
  SandboxOptions options = FastOptions();
  options.dataFile = path;
  SandboxServer server(options);
  EXPECT_THROW(server.Start(), std::exception);
  EXPECT_FALSE(server.Running());

  std::string text = dir.File("text.db");
  // The stream is a temporary that is destroyed at the end of this statement, so the text is
  // written and the file closed before the server looks at it.
  std::ofstream(text) << "just some text that is not a database at all, long enough to tell\n";
  options.dataFile = text;
  SandboxServer second(options);
  EXPECT_THROW(second.Start(), std::exception);
}

// The first server's actual port is given to the second. On Linux two sockets that both set
// SO_REUSEPORT could share it; then the second start would succeed and this test would fail.
TEST(Lifecycle, ATakenPortIsReported) {
  SandboxServer first(FastOptions());
  int port = first.Start();
  SandboxOptions options = FastOptions();
  options.port = port;
  SandboxServer second(options);
  EXPECT_THROW(second.Start(), std::runtime_error);
  EXPECT_TRUE(first.Running());
}

TEST(Lifecycle, StopIsPromptWithAnIdleKeepAliveConnection) {
  SandboxServer server(FastOptions());
  server.Start();
  httplib::Client client("127.0.0.1", server.Port());
  client.set_keep_alive(true);
  // Any reply will do. The request is there to leave a connection open and idle, which the server
  // then has to drop when it stops.
  ASSERT_TRUE(client.Get("/api/call/listStations"));
  int port = server.Port();
  auto start = std::chrono::steady_clock::now();
  server.Stop();
  // The keep-alive timeout is 5 seconds; the stop must not wait for it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_FALSE(server.Running());
  // Uses a new client, so the attempt needs a fresh connection and shows that nothing listens on
  // the old port any more.
  EXPECT_FALSE(httplib::Client("127.0.0.1", port).Get("/api/"));
}

// Starts and stops the same object three times. The port is read anew in each round, since it may
// differ from the one before.
TEST(Lifecycle, StartsAgainAfterStop) {
  SandboxServer server(FastOptions());
  for (int round = 0; round < 3; ++round) {
    int port = server.Start();
    EXPECT_EQ(server.BaseURL(), "http://127.0.0.1:" + std::to_string(port) + "/api/");
    httplib::Client client("127.0.0.1", port);
    EXPECT_EQ(LoginOn(client).size(), 64u);
    server.Stop();
  }
}

TEST(Lifecycle, ServesHttpsWithTheGeneratedCertificate) {
  TempDir dir;
  TlsFiles files = GenerateSelfSignedCertificate(dir.Path().string());
  struct stat info {};
  ASSERT_EQ(::stat(files.keyFile.c_str(), &info), 0);
  // The mask removes the file type bits and leaves the permissions. 0600 means that only the owner
  // can read or write the private key.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  SandboxOptions options = FastOptions();
  options.tlsCertFile = files.certFile;
  options.tlsKeyFile = files.keyFile;
  SandboxServer server(options);
  int port = server.Start();
  EXPECT_EQ(server.BaseURL().rfind("https://127.0.0.1:", 0), 0u);

  // The client checks the host it connects to against the certificate, so the certificate has to
  // name both the address and localhost.
  for (const char* host : {"127.0.0.1", "localhost"}) {
    httplib::SSLClient client(host, port);
    // A self-signed certificate is its own issuer, so the file itself serves as the list of
    // trusted authorities.
    client.set_ca_cert_path(files.certFile.c_str());
    client.enable_server_certificate_verification(true);
    std::string session = LoginOn(client);
    // LoginOn hides why a request failed. The extra request in the message is made only if the
    // assertion fails, to get the error of the connection.
    ASSERT_EQ(session.size(), 64u) << host << ": " << httplib::to_string(client.Get("/").error());
    auto res = client.Get("/api/call/listModulations", {{"X-API-Session", session}});
    ASSERT_TRUE(res) << host;
    EXPECT_EQ(Xml(res->body).Count("/morvek/modulation"), 7);
  }

  // A client that does not trust the certificate gets no reply.
  TempDir other;
  // Made in the same way as the first one, so that the missing trust is the only difference. The
  // handshake then fails and the result is empty, not a reply with an error status.
  TlsFiles stranger = GenerateSelfSignedCertificate(other.Path().string());
  httplib::SSLClient untrusting("127.0.0.1", port);
  untrusting.set_ca_cert_path(stranger.certFile.c_str());
  untrusting.enable_server_certificate_verification(true);
  EXPECT_FALSE(untrusting.Get("/api/call/getSession?user=demo&pass=demo"));
}

// First a certificate without a key, then both options with paths that do not exist. Both must
// make Start throw.
TEST(Lifecycle, MismatchedTlsOptionsAreRefused) {
  SandboxOptions options = FastOptions();
  options.tlsCertFile = "/nonexistent/cert.pem";
  SandboxServer server(options);
  EXPECT_THROW(server.Start(), std::runtime_error);
  options.tlsKeyFile = "/nonexistent/key.pem";
  SandboxServer missing(options);
  EXPECT_THROW(missing.Start(), std::runtime_error);
}

// The command-line program, found beside this test's build directory.
std::string SandboxProgram() {
  // On Linux this link leads to the running test. Going up twice leaves the directory that holds
  // the build directories: from /b/tests/t to /b, and so to /b/sandbox/morvek-sandbox. An empty
  // result makes the callers skip their tests.
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  auto program = self.parent_path().parent_path() / "sandbox" / "morvek-sandbox";
  return std::filesystem::exists(program) ? program.string() : std::string();
}

// A started program and the reading end of its standard output. The caller closes the stream and
// collects the process with WaitExit. The default values mean that no pipe could be made.
struct Child {
  pid_t pid = -1;
  FILE* out = nullptr;
};

// Starts args[0] with its standard output connected to a pipe. It has to be a path, as execv does
// not search PATH. If the program cannot be run, the child leaves with 127 through _exit, which
// skips the exit handlers and buffers copied from the test.
Child Spawn(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    std::vector<char*> argv;
    for (const std::string& a : args)
      argv.push_back(const_cast<char*>(a.c_str()));
    // execv takes no count and finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  // The writing end is already closed on this side. While it was open here, the reader would not
  // see the end of the output even after the child had gone.
  return {pid, ::fdopen(pipeFds[0], "r")};
}

// Returns the exit code, -1 if a signal ended the process, or -2 if it had to be killed after the
// time limit. Since the process is collected in each of these cases, no zombie is left.
int WaitExit(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 1000; ++i) { // at most 10 s
    if (::waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -2;
}

TEST(Program, PrintsTheBaseUrlFirstAndStopsOnSigterm) {
  std::string program = SandboxProgram();
  if (program.empty()) GTEST_SKIP() << "morvek-sandbox is not built";
  TempDir dir;
  Child child = Spawn({program, "--port", "0", "--seed", "--quiet", "--data", dir.File("cli.db"),
                       "--demo-pass", "pw", "--fault", "call/listModulations=status:503"});
  ASSERT_GT(child.pid, 0);
  char line[256] = {};
  // Waits until the program has printed its first line. Port 0 lets the system choose, so this
  // line is the only way to learn where to connect.
  ASSERT_TRUE(std::fgets(line, sizeof line, child.out));
  std::string url(line);
  ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
  ASSERT_EQ(url.substr(url.size() - 6), "/api/\n") << url;
  int port = std::stoi(url.substr(17));

  httplib::Client client("127.0.0.1", port);
  auto login = client.Get("/api/call/getSession?user=demo&pass=pw");
  ASSERT_TRUE(login);
  ASSERT_EQ(login->body.size(), 64u) << login->body;
  httplib::Headers session{{"X-API-Session", login->body}};
  // The fault applies to the named call only; the next request, with the same session, has to work
  // as usual.
  EXPECT_EQ(client.Get("/api/call/listModulations", session)->status, 503);
  EXPECT_EQ(client.Get("/api/station/1", session)->status, 200);

  ::kill(child.pid, SIGTERM);
  // Exit code 0 shows that the program handles SIGTERM and ends by itself. The signal's default
  // action would give -1 here.
  EXPECT_EQ(WaitExit(child.pid), 0);
  std::fclose(child.out);
  EXPECT_TRUE(std::filesystem::exists(dir.File("cli.db"))); // given files stay
}

TEST(Program, HelpAndBadOptions) {
  std::string program = SandboxProgram();
  if (program.empty()) GTEST_SKIP() << "morvek-sandbox is not built";
  Child help = Spawn({program, "--help"});
  std::string text;
  char buffer[512];
  // Reads to the end before waiting for the exit, because a program that fills the pipe would
  // block and never finish.
  while (std::fgets(buffer, sizeof buffer, help.out))
    text += buffer;
  std::fclose(help.out);
  EXPECT_EQ(WaitExit(help.pid), 0);
  for (const char* word : {"--port", "--data", "--seed", "--tls-cert", "--fault", "\"demo\""})
    EXPECT_NE(text.find(word), std::string::npos) << word;

  // The first element spells out its type so that the bare lists after it can take it over. The
  // cases are an unknown option, a port above 65535, a fault without a known action, and an option
  // that lacks its value.
  for (std::vector<std::string> args : {std::vector<std::string>{program, "--bogus"},
                                        {program, "--port", "70000"},
                                        {program, "--fault", "call/listStations=slow"},
                                        {program, "--port"}}) {
    Child bad = Spawn(args);
    std::fclose(bad.out);
    // Code 2 tells a refused command line apart from a program that could not be run, which gives
    // 127, and from one ended by a signal, which gives -1.
    EXPECT_EQ(WaitExit(bad.pid), 2) << args[1];
  }
}

} // namespace
} // namespace morvek::sandbox::test
