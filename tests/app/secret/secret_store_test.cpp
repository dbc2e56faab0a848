// The libsecret store against a real Secret Service, against none, and
// against a bus that never answers.
//
// Run through with-keyring.sh (MORVEK_PRIVATE_KEYRING=1: a throw-away
// gnome-keyring on a private bus) the passwords must round-trip. Run with
// MORVEK_EXPECT_NO_STORE=1 and no reachable bus, every call must fail
// softly, and (given MORVEK_EDITOR_PROGRAM) the program is started without
// any bus. With MORVEK_STUCK_BUS=1 the tests make their own bus address, a
// socket that accepts and never answers. Run in none of these modes the
// tests skip, so they never touch the keyring of whoever starts the binary
// by hand.

#include "app/MorvekConfig.h"
#include "app/SecretStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <csignal>
#include <fcntl.h>
#include <string_view>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

bool EnvIs(const char* name, const char* value) {
  const char* v = std::getenv(name);
  return v && std::string(v) == value;
}

bool ExpectNoStore() {
  return EnvIs("MORVEK_EXPECT_NO_STORE", "1");
}
bool PrivateKeyring() {
  return EnvIs("MORVEK_PRIVATE_KEYRING", "1");
}
bool StuckBus() {
  return EnvIs("MORVEK_STUCK_BUS", "1");
}

// The items of the tests carry their own application name, apart from the
// program's.
const char* const TestApplication = "morvek-editor-test";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stands in for the GUI thread's event queue: the store's answers wait here
// until the test thread runs them.
class TAnswerQueue {
public:
  TSecretStore::TDelivery Delivery() {
    return [this](std::function<void()> answer) {
      {
        std::lock_guard lock(FMutex);
        FQueue.push_back(std::move(answer));
      }
      FArrived.notify_all();
    };
  }
  // Runs answers on this thread until done() holds; false when limit passed
  // first.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      std::unique_lock lock(FMutex);
      if (!FArrived.wait_until(lock, end, [&] { return !FQueue.empty(); })) return false;
      std::function<void()> answer = std::move(FQueue.front());
      FQueue.pop_front();
      lock.unlock();
      answer();
    }
    return true;
  }
  // Runs what has come so far.
  void RunWaiting() {
    RunUntil([&] {
      std::lock_guard lock(FMutex);
      return FQueue.empty();
    });
  }

private:
  std::mutex FMutex;
  std::condition_variable FArrived;
  std::deque<std::function<void()>> FQueue;
};

// One answer, shared with the callback so that an answer arriving after the
// test gave up finds it alive.
template <class T> struct TAnswer {
  bool Came = false;
  T Value{};
};

// Waits for each call's answer, as the tests need one before the next step.
class TCalls {
public:
  TCalls(ISecretStore& store, TAnswerQueue& answers) : FStore(store), FAnswers(answers) {}

  std::optional<std::string> Lookup(const std::string& user) {
    auto a = std::make_shared<TAnswer<std::optional<std::string>>>();
    FStore.Lookup(user, [a](std::optional<std::string> v) {
      a->Came = true;
      a->Value = std::move(v);
    });
    EXPECT_TRUE(FAnswers.RunUntil([&] { return a->Came; })) << "no answer to a lookup";
    return a->Value;
  }
  bool Store(const std::string& user, const std::string& password) {
    return Await([&](ISecretStore::TDone done) { FStore.Store(user, password, std::move(done)); });
  }
  bool Clear(const std::string& user) {
    return Await([&](ISecretStore::TDone done) { FStore.Clear(user, std::move(done)); });
  }
  bool ClearAll() {
    return Await([&](ISecretStore::TDone done) { FStore.ClearAll(std::move(done)); });
  }

private:
  bool Await(const std::function<void(ISecretStore::TDone)>& call) {
    auto a = std::make_shared<TAnswer<bool>>();
    call([a](bool ok) {
      a->Came = true;
      a->Value = ok;
    });
    EXPECT_TRUE(FAnswers.RunUntil([&] { return a->Came; })) << "no answer";
    return a->Value;
  }
  ISecretStore& FStore;
  TAnswerQueue& FAnswers;
};

class SecretStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!ExpectNoStore() && !PrivateKeyring())
      GTEST_SKIP()
          << "needs MORVEK_PRIVATE_KEYRING=1 (with-keyring.sh) or MORVEK_EXPECT_NO_STORE=1";
    Store.SetDelivery(Answers.Delivery());
    if (PrivateKeyring()) {
      ASSERT_TRUE(Calls.ClearAll()) << "the private keyring does not answer";
    }
  }
  void TearDown() override {
    if (PrivateKeyring()) Calls.ClearAll();
  }

  TAnswerQueue Answers;
  TSecretStore Store{TestApplication};
  TCalls Calls{Store, Answers};
};

// Forwards to a store and counts the answers still to come.
class TCountedStore : public ISecretStore {
public:
  explicit TCountedStore(ISecretStore& store) : FStore(store) {}
  int Unanswered = 0;

  void Lookup(const std::string& user, TFound found) override {
    ++Unanswered;
    FStore.Lookup(user, [this, found](std::optional<std::string> v) {
      --Unanswered;
      if (found) found(std::move(v));
    });
  }
  void Store(const std::string& user, const std::string& password, TDone done) override {
    ++Unanswered;
    FStore.Store(user, password, Counted(std::move(done)));
  }
  void Clear(const std::string& user, TDone done) override {
    ++Unanswered;
    FStore.Clear(user, Counted(std::move(done)));
  }
  void ClearAll(TDone done) override {
    ++Unanswered;
    FStore.ClearAll(Counted(std::move(done)));
  }

private:
  TDone Counted(TDone done) {
    return [this, done](bool ok) {
      --Unanswered;
      if (done) done(ok);
    };
  }
  ISecretStore& FStore;
};

// The settings object on a temporary configuration directory, using the
// real store.
class SecretStoreConfigTest : public SecretStoreTest {
protected:
  void SetUp() override {
    SecretStoreTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::string tmpl = (fs::temp_directory_path() / "morvek-secret-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    FDir = tmpl;
    if (const char* v = std::getenv("XDG_CONFIG_HOME")) FOldXdg = v;
    setenv("XDG_CONFIG_HOME", FDir.c_str(), 1);
    FOldPaths = XDG;
    XDG = TPaths::Instance();
    LKResetPathCache();
  }
  void TearDown() override {
    if (!FDir.empty()) {
      XDG = FOldPaths;
      LKResetPathCache();
      if (FOldXdg)
        setenv("XDG_CONFIG_HOME", FOldXdg->c_str(), 1);
      else
        unsetenv("XDG_CONFIG_HOME");
      std::error_code ec;
      fs::remove_all(FDir, ec);
    }
    SecretStoreTest::TearDown();
  }

  // A settings object whose calls to the store have been answered.
  TLKOwned<TConfig> NewConfig() {
    TLKOwned<TConfig> config(TLKConfig::Create<TConfig>(&Counted));
    Settle();
    return config;
  }
  void Settle() {
    EXPECT_TRUE(Answers.RunUntil([&] { return Counted.Unanswered == 0; }));
  }
  TCountedStore Counted{Store};
  std::string ConfigPath() const { return FDir + "/morvek-editor/config.xml"; }

private:
  std::string FDir;
  std::optional<std::string> FOldXdg;
  TLKPaths* FOldPaths = nullptr;
};

} // namespace

TEST_F(SecretStoreTest, StoreLookupClear) {
  if (ExpectNoStore()) {
    EXPECT_FALSE(Calls.Store("alice", "pw-alice"));
    EXPECT_EQ(Calls.Lookup("alice"), std::nullopt);
    EXPECT_FALSE(Calls.Clear("alice"));
    EXPECT_FALSE(Calls.ClearAll());
    return;
  }
  ASSERT_TRUE(Calls.Store("alice", "pw-alice"));
  ASSERT_TRUE(Calls.Store("bob", "pw-bob ü €"));
  EXPECT_EQ(Calls.Lookup("alice"), "pw-alice");
  EXPECT_EQ(Calls.Lookup("bob"), "pw-bob ü €");
  EXPECT_EQ(Calls.Lookup("carol"), std::nullopt);
  EXPECT_EQ(Calls.Lookup(""), std::nullopt);

  // Storing again replaces; clearing one user leaves the others.
  ASSERT_TRUE(Calls.Store("alice", "pw-alice-2"));
  EXPECT_EQ(Calls.Lookup("alice"), "pw-alice-2");
  EXPECT_TRUE(Calls.Clear("alice"));
  EXPECT_EQ(Calls.Lookup("alice"), std::nullopt);
  EXPECT_TRUE(Calls.Clear("alice")); // nothing left to clear is fine
  EXPECT_EQ(Calls.Lookup("bob"), "pw-bob ü €");
}

TEST_F(SecretStoreTest, ClearAllKeepsOtherApplications) {
  TSecretStore other("morvek-editor-test-other");
  other.SetDelivery(Answers.Delivery());
  TCalls otherCalls(other, Answers);
  if (ExpectNoStore()) {
    EXPECT_FALSE(otherCalls.Store("alice", "pw"));
    EXPECT_EQ(otherCalls.Lookup("alice"), std::nullopt);
    return;
  }
  ASSERT_TRUE(Calls.Store("alice", "pw-a"));
  ASSERT_TRUE(Calls.Store("bob", "pw-b"));
  ASSERT_TRUE(otherCalls.Store("alice", "pw-other"));
  EXPECT_EQ(otherCalls.Lookup("alice"), "pw-other");
  EXPECT_TRUE(Calls.ClearAll());
  EXPECT_EQ(Calls.Lookup("alice"), std::nullopt);
  EXPECT_EQ(Calls.Lookup("bob"), std::nullopt);
  EXPECT_EQ(otherCalls.Lookup("alice"), "pw-other");
  EXPECT_TRUE(otherCalls.ClearAll());
}

// Answers run only where the delivery puts them; those that came before it
// was set wait for it, and none runs once the store is shut down.
TEST_F(SecretStoreTest, AnswersWaitForTheDeliveryAndStopAtShutdown) {
  TSecretStore store(TestApplication);
  int answered = 0;
  store.Lookup("alice", [&](std::optional<std::string>) { ++answered; });
  store.Clear("nobody", [&](bool) { ++answered; });
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(answered, 0);
  store.SetDelivery(Answers.Delivery());
  EXPECT_TRUE(Answers.RunUntil([&] { return answered == 2; }));

  store.Lookup("alice", [&](std::optional<std::string>) { ++answered; });
  store.Shutdown();
  Answers.RunWaiting();
  // Answered within the grace of the shut-down, or dropped: never after.
  const int atShutdown = answered;
  EXPECT_LE(atShutdown, 3);
  store.Store("alice", "pw", [&](bool) { ++answered; });
  store.Lookup("alice", [&](std::optional<std::string>) { ++answered; });
  std::this_thread::sleep_for(100ms);
  Answers.RunWaiting();
  EXPECT_EQ(answered, atShutdown);
}

TEST_F(SecretStoreConfigTest, PasswordRememberedAtLoginAndForgottenWhenSwitchedOff) {
  {
    auto config = NewConfig();
    config->SetUserName("alice");
    config->SetPassword("pw-round-trip");
    EXPECT_NO_THROW(config->Save());
    // Saving is not logging in: nothing is remembered yet.
    EXPECT_EQ(Calls.Lookup("alice"), std::nullopt);
    auto kept = std::make_shared<TAnswer<bool>>();
    config->LoginSucceeded([kept](bool ok) {
      kept->Came = true;
      kept->Value = ok;
    });
    ASSERT_TRUE(Answers.RunUntil([&] { return kept->Came; }));
    EXPECT_EQ(kept->Value, !ExpectNoStore());
  }
  const std::string file = ReadFile(ConfigPath());
  EXPECT_NE(file.find("<UserName>alice</UserName>"), std::string::npos) << file;
  EXPECT_EQ(file.find("pw-round-trip"), std::string::npos) << file;

  if (ExpectNoStore()) {
    // Nothing remembered, nothing raised.
    EXPECT_EQ(NewConfig()->Password(), "");
    return;
  }
  EXPECT_EQ(Calls.Lookup("alice"), "pw-round-trip");
  {
    auto config = NewConfig();
    EXPECT_EQ(config->Password(), "pw-round-trip");
    config->SetStorePassword(false); // forgets at once
    Settle();
    EXPECT_EQ(Calls.Lookup("alice"), std::nullopt);
    config->Save();
  }
  auto config = NewConfig();
  EXPECT_EQ(config->Password(), "");
  // Remembering again after a switch-off starts from nothing.
  config->SetStorePassword(true);
  config->Save();
  EXPECT_EQ(NewConfig()->Password(), "");
}

// A bus that takes the connection and never answers: a call pending there
// is cut off by its time limit, and shutting down does not wait for it.
class StuckBusTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!StuckBus()) return;
    std::string tmpl = (fs::temp_directory_path() / "morvek-stuck-bus-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    Dir = tmpl;
    const std::string path = Dir + "/bus";
    Listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(Listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(bind(Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // Connections wait in the backlog, never accepted, never answered.
    ASSERT_EQ(listen(Listener, 16), 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + path).c_str(), 1);
  }
  static void TearDownTestSuite() {
    if (Listener >= 0) close(Listener);
    std::error_code ec;
    if (!Dir.empty()) fs::remove_all(Dir, ec);
  }
  void SetUp() override {
    if (!StuckBus()) GTEST_SKIP() << "needs MORVEK_STUCK_BUS=1";
  }

  static inline std::string Dir;
  static inline int Listener = -1;
  TAnswerQueue Answers;
};

TEST_F(StuckBusTest, TimeLimitCutsOffACallThatNeverReturns) {
  TSecretStore store(TestApplication, 300ms, 300ms);
  store.SetDelivery(Answers.Delivery());
  auto found = std::make_shared<TAnswer<std::optional<std::string>>>();
  auto stored = std::make_shared<TAnswer<bool>>();
  store.Lookup("alice", [found](std::optional<std::string> v) {
    found->Came = true;
    found->Value = std::move(v);
  });
  store.Store("alice", "pw", [stored](bool ok) {
    stored->Came = true;
    stored->Value = ok;
  });
  ASSERT_TRUE(Answers.RunUntil([&] { return found->Came && stored->Came; }));
  EXPECT_EQ(found->Value, std::nullopt);
  EXPECT_FALSE(stored->Value);
}

TEST_F(StuckBusTest, ShutdownCancelsPendingCallsWithoutWaitingForThem) {
  // Time limits far beyond what a shut-down may take.
  TSecretStore store(TestApplication, 120s, 120s);
  store.SetDelivery(Answers.Delivery());
  int answered = 0;
  store.Lookup("alice", [&](std::optional<std::string>) { ++answered; });
  store.Store("alice", "pw", [&](bool) { ++answered; });
  std::this_thread::sleep_for(100ms);
  const auto start = std::chrono::steady_clock::now();
  store.Shutdown();
  // Not a measurement: a shut-down that waited for the calls would take
  // their two minutes.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  std::this_thread::sleep_for(100ms);
  Answers.RunWaiting();
  EXPECT_EQ(answered, 0);
}

// The real program with no session bus at all: it must start none (GDBus
// would autolaunch one through dbus-launch, which an X display allows) and
// end at once when told to. Everything it starts stays below this process,
// which takes in orphans, and carries a mark in its environment.
class ProgramWithoutBusTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* program = std::getenv("MORVEK_EDITOR_PROGRAM");
    if (!ExpectNoStore() || !program) GTEST_SKIP() << "needs MORVEK_EDITOR_PROGRAM";
    Program = program;
    std::string tmpl = (fs::temp_directory_path() / "morvek-nobus-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    Dir = tmpl;
    for (const char* sub : {"home", "run", "cfg/morvek-editor", "data"})
      fs::create_directories(Dir + "/" + sub);
    fs::permissions(Dir + "/run", fs::perms::owner_all);
    // A user name, so the program looks up a password at start.
    std::ofstream(Dir + "/cfg/morvek-editor/config.xml")
        << "<Config class=\"TConfig\"><StorePassword>True</StorePassword>"
           "<UserName>alice</UserName></Config>";
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    StartDisplay();
  }
  void TearDown() override {
    for (pid_t p : MarkedProcesses())
      kill(p, SIGKILL);
    if (Display > 0) {
      kill(Display, SIGTERM);
      waitpid(Display, nullptr, 0);
    }
    // Whatever was taken in is reaped.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    std::error_code ec;
    if (!Dir.empty()) fs::remove_all(Dir, ec);
  }

  // An X server of its own, when there is one to start.
  void StartDisplay() {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Display = fork();
    ASSERT_GE(Display, 0);
    if (Display == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    close(fds[1]);
    char buffer[32] = {};
    ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    if (n > 0) {
      DisplayName = ":" + std::string(buffer, size_t(n));
      while (!DisplayName.empty() && DisplayName.back() == '\n')
        DisplayName.pop_back();
    } else {
      waitpid(Display, nullptr, 0);
      Display = -1;
    }
  }

  std::vector<pid_t> MarkedProcesses() const {
    std::vector<pid_t> found;
    const std::string mark = "MORVEK_TREE_MARK=" + Dir;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::string environ = ReadFile(entry.path().string() + "/environ");
      size_t at = 0;
      while (at < environ.size()) {
        size_t end = environ.find('\0', at);
        if (end == std::string::npos) end = environ.size();
        if (environ.compare(at, end - at, mark) == 0) found.push_back(std::stoi(name));
        at = end + 1;
      }
    }
    return found;
  }
  static std::string Command(pid_t p) {
    std::string comm = ReadFile("/proc/" + std::to_string(p) + "/comm");
    while (!comm.empty() && comm.back() == '\n')
      comm.pop_back();
    return comm;
  }

  std::string Program;
  std::string Dir;
  pid_t Display = -1;
  std::string DisplayName;
};

TEST_F(ProgramWithoutBusTest, StartsNoBusAndEndsAtOnceOnSIGTERM) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    if (v.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0 || v.rfind("XDG_RUNTIME_DIR=", 0) == 0 ||
        v.rfind("DISPLAY=", 0) == 0 || v.rfind("HOME=", 0) == 0 ||
        v.rfind("XDG_CONFIG_HOME=", 0) == 0 || v.rfind("XDG_DATA_HOME=", 0) == 0 ||
        v.rfind("QT_QPA_PLATFORM=", 0) == 0)
      continue;
    env.emplace_back(v);
  }
  env.push_back("HOME=" + Dir + "/home");
  env.push_back("XDG_RUNTIME_DIR=" + Dir + "/run");
  env.push_back("XDG_CONFIG_HOME=" + Dir + "/cfg");
  env.push_back("XDG_DATA_HOME=" + Dir + "/data");
  env.push_back("QT_QPA_PLATFORM=offscreen");
  env.push_back("MORVEK_TREE_MARK=" + Dir);
  if (!DisplayName.empty()) env.push_back("DISPLAY=" + DisplayName);
  std::vector<char*> envp;
  for (std::string& v : env)
    envp.push_back(v.data());
  envp.push_back(nullptr);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    char* argv[] = {Program.data(), nullptr};
    execve(Program.c_str(), argv, envp.data());
    _exit(127);
  }
  // Long enough for the window to show and the start-up lookup to be made.
  std::this_thread::sleep_for(1500ms);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the program ended by itself";
  for (pid_t p : MarkedProcesses())
    if (p != child) ADD_FAILURE() << "the program started " << Command(p) << " (" << p << ")";

  ASSERT_EQ(kill(child, SIGTERM), 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t ended = 0;
  // Not a measurement: a program held by a D-Bus call lives on for tens of
  // seconds, one that is not ends within a fraction of one.
  while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() - start < 10s)
    std::this_thread::sleep_for(10ms);
  ASSERT_EQ(ended, child) << "the program did not end after SIGTERM";
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  for (pid_t p : MarkedProcesses())
    ADD_FAILURE() << "left running: " << Command(p) << " (" << p << ")";
}
