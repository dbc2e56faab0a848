// The journal database: what a keeper writes piece by piece reads back as
// the document the whole writer makes of the same work; a database that
// cannot be read is moved aside with its reason; a write that fails (a full
// disk) is told and the next one holds the whole work again.
#include "session/JournalKeeper.h"
#include "session/MorvekSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

const std::string kServer = "http://x/api/", kUser = "demo";

// Without the time it was saved: the only piece the two writers differ in.
std::string Unsaved(std::string text) {
  const size_t at = text.find("  <saved unix=\"");
  if (at != std::string::npos) text.erase(at, text.find('\n', at) - at);
  return text;
}

class JournalStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("morvek-jstore-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    keeper = std::make_unique<TJournalKeeper>(
        session, dir.string(), [] { return kServer; }, [] { return kUser; },
        std::chrono::milliseconds(0));
  }
  void TearDown() override {
    keeper.reset();
    fs::remove_all(dir);
  }
  // A small work: two new stations, a broadcast of one, a server object's
  // deletion and a deleted mark.
  void MakeWork() {
    a = session.NewStation();
    a->SetNickname("First & <new>");
    b = session.NewStation();
    b->SetNickname("Second");
    broadcast = a->NewBroadcast();
    broadcast->SetBroadcastType(btData);
    session.Transaction().AddDeleteEntry(TStation::StaticClass(), 7);
    session.Tracker().MarkDeleted(TStation::StaticClass(), 7, true);
  }
  void ExpectDiskIsWhole(const std::string& after) {
    keeper->Flush();
    ASSERT_EQ(keeper->LastError(), "") << after;
    ASSERT_FALSE(keeper->Path().empty()) << after;
    EXPECT_EQ(Unsaved(ReadJournalText(keeper->Path())),
              Unsaved(WriteJournal(session, kServer, kUser, 0)))
        << "after " << after;
  }

  fs::path dir;
  TMorvekSession session{nullptr, [] { return kServer; }};
  std::unique_ptr<TJournalKeeper> keeper;
  TStation *a = nullptr, *b = nullptr;
  TBroadcast* broadcast = nullptr;
};

TEST_F(JournalStoreTest, EveryWriteReadsBackAsTheWholeJournal) {
  MakeWork();
  ExpectDiskIsWhole("the first write");
  const struct {
    const char* What;
    std::function<void()> Do;
  } steps[] = {
      {"an edit", [&] { b->SetDescription("described"); }},
      {"an edit of the first entry's object", [&] { a->SetLocation("north"); }},
      {"an entry taken out between others",
       [&] { session.Transaction().RemoveEntry(session.Transaction().FindUpdateEntry(b)); }},
      {"an entry made again at the end", [&] { b->SetStatus("active"); }},
      {"a deletion added", [&] { session.Transaction().AddDeleteEntry(TStation::StaticClass(), 3); }},
      {"a mark added", [&] { session.Tracker().MarkDeleted(TBroadcast::StaticClass(), 12, true); }},
      {"a mark taken off", [&] { session.Tracker().MarkDeleted(TStation::StaticClass(), 7, false); }},
      {"a local object left without its entry",
       [&] { session.Transaction().RemoveEntry(session.Transaction().FindUpdateEntry(broadcast)); }},
      {"the bases forgotten", [&] { session.Transaction().ForgetBases(); }},
      {"everything dropped", [&] { session.Transaction().Clear(); b->SetNickname("anew"); }},
  };
  for (const auto& step : steps) {
    step.Do();
    ExpectDiskIsWhole(step.What);
  }
}

// A journal database of this editor that cannot be read, made in place of a
// good one: how it is damaged, and what the reason says.
TEST_F(JournalStoreTest, ADamagedDatabaseIsMovedAsideWithItsReason) {
  MakeWork();
  keeper->Flush();
  const std::string good = keeper->Path();
  ASSERT_TRUE(IsJournalDatabase(good));
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(bytes.size(), 4096u);
  auto pragma = [](const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  };
  const struct {
    const char* What;
    std::function<void(const std::string&)> Damage;
    const char* Reason;
  } cases[] = {
      {"truncated",
       [&](const std::string& p) { std::ofstream(p, std::ios::binary) << bytes.substr(0, 2048); },
       "cannot be read"},
      {"garbage",
       [&](const std::string& p) {
         std::ofstream(p, std::ios::binary) << std::string(8192, '\x5a');
       },
       "cannot be read"},
      {"of another application",
       [&](const std::string& p) {
         std::ofstream(p, std::ios::binary) << bytes;
         pragma(p, "PRAGMA application_id=1234");
       },
       "not a journal of unsent changes"},
      {"of a later version",
       [&](const std::string& p) {
         std::ofstream(p, std::ios::binary) << bytes;
         pragma(p, "PRAGMA user_version=99");
       },
       "another version (99)"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = (dir / ("journal-00000000000000a" + std::to_string(n++) + ".db")).string();
    c.Damage(path);
    TJournalKeeper::TFound found;
    ASSERT_NO_THROW(found = keeper->Find()) << c.What;
    ASSERT_EQ(found.Unreadable.size(), 1u) << c.What;
    EXPECT_TRUE(found.Kept.empty()) << c.What;
    EXPECT_THAT(found.Unreadable[0].Reason, HasSubstr(c.Reason)) << c.What;
    EXPECT_FALSE(fs::exists(path)) << c.What << ": left where a journal is looked for";
    EXPECT_TRUE(fs::exists(found.Unreadable[0].Path)) << c.What << ": not kept aside";
    EXPECT_NE(found.Unreadable[0].Path, path) << c.What;
    fs::remove(found.Unreadable[0].Path);
  }
  // The work's own journal is untouched by all that.
  ExpectDiskIsWhole("the damaged ones were found");
}

// Files may not grow past a limit while it holds, as on a full disk.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &FWas);
    FSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = FWas;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &FWas);
    std::signal(SIGXFSZ, FSignal);
  }

private:
  rlimit FWas{};
  void (*FSignal)(int) = nullptr;
};

TEST_F(JournalStoreTest, AFullDiskIsToldAndTheNextWriteHoldsTheWholeWork) {
  MakeWork();
  ExpectDiskIsWhole("the first write");
  const std::string before = ReadJournalText(keeper->Path());
  {
    TFileSizeLimit full(4096);
    b->SetDescription(std::string(20000, 'd'));
    keeper->Flush();
    EXPECT_THAT(keeper->LastError(), HasSubstr("Could not write the journal"));
  }
  EXPECT_EQ(ReadJournalText(keeper->Path()), before) << "a failed write changed the journal";
  // Room again: the next write brings the disk up to the whole work,
  // the change the failed write carried included.
  a->SetLocation("south");
  ExpectDiskIsWhole("room again");
  EXPECT_THAT(ReadJournalText(keeper->Path()), HasSubstr(std::string(20000, 'd')));
}

} // namespace
