// Kills a process that edits with the journal kept (SIGKILL, at moments
// spread over its run, some in the middle of a journal write) and restores
// its work in a fresh session: every edit older than the journal's delay is
// back, and the journal is never found damaged.
#include "sandbox/SandboxServer.h"
#include "session/JournalKeeper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

long long Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct TEdit {
  std::string Name;
  long long At;
};

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);)
    lines.push_back(l);
  return lines;
}

TEST(JournalKill, EditsOlderThanTheDelaySurviveAKill) {
  morvek::sandbox::SandboxOptions o;
  o.seed = true;
  o.passwordIterations = 1000;
  morvek::sandbox::SandboxServer server(o);
  server.Start();
  const std::string url = server.BaseURL();
  const int delayMs = 200;
  const fs::path work = fs::temp_directory_path() / ("morvek-kill-" + std::to_string(getpid()));

  // Moments after the bulk edits: some fixed, some waiting for a write in
  // progress.
  const struct {
    int AfterBulkMs;
    bool DuringWrite;
  } kills[] = {{0, false}, {150, false}, {450, false}, {900, false}, {300, true}, {700, true},
               {1200, true}};
  int runs = 0, midWrite = 0;
  for (const auto& k : kills) {
    fs::remove_all(work);
    fs::create_directories(work);
    const std::string progress = (work / "progress").string();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      execl(MORVEK_JOURNAL_WRITER, MORVEK_JOURNAL_WRITER, url.c_str(), work.c_str(),
            progress.c_str(), std::to_string(delayMs).c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Wait for the bulk work, then for the chosen moment.
    long long bulkAt = 0;
    for (int i = 0; i < 3000 && !bulkAt; ++i) {
      for (const std::string& l : ReadLines(progress))
        if (l.rfind("E bulk ", 0) == 0) bulkAt = std::stoll(l.substr(7));
      if (!bulkAt) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(bulkAt, 0) << "the writer did not start";
    while (Now() < bulkAt + k.AfterBulkMs)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    bool inWrite = false;
    if (k.DuringWrite) {
      // The journal's rollback file present: a write is under way (the
      // keeper writes on a thread of its own, after the poll has returned).
      for (int i = 0; i < 4000 && !inWrite; ++i) {
        for (auto& e : fs::directory_iterator(work))
          if (e.path().filename().string().find(".db-journal") != std::string::npos) inWrite = true;
        if (!inWrite) std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
    const long long killedAt = Now();
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ++runs;
    midWrite += inWrite;

    std::vector<TEdit> edits;
    for (const std::string& l : ReadLines(progress)) {
      std::istringstream in(l);
      std::string tag, name;
      long long at = 0;
      if (l[0] == 'E' && (in >> tag >> name >> at))
        edits.push_back({name == "bulk" ? "bulk-1499" : "edit-" + name, at});
    }
    // An edit is safe once the delay, a poll's gap and a write have passed.
    const long long safeBefore = killedAt - delayMs - 400;

    std::vector<std::string> journals;
    for (auto& e : fs::directory_iterator(work))
      if (e.path().extension() == ".db") journals.push_back(e.path().string());
    std::set<std::string> restored;
    if (!journals.empty()) {
      ASSERT_EQ(journals.size(), 1u);
      // Never damaged: a kill leaves the last write or the one before.
      TUnsentWork found = TUnsentWork::FromJournal(ReadJournalText(journals[0]));
      TMorvekSession fresh(nullptr, [&] { return url; });
      fresh.Login("demo", "demo");
      EXPECT_TRUE(found.ApplyTo(fresh).empty());
      for (TStation* s : fresh.Stations().Items())
        if (s->ID() < 0) restored.insert(s->Nickname());
    }
    for (const TEdit& e : edits) {
      if (e.At < safeBefore) {
        EXPECT_TRUE(restored.count(e.Name))
            << e.Name << " made " << killedAt - e.At << " ms before the kill was lost";
      }
    }
  }
  EXPECT_EQ(runs, static_cast<int>(std::size(kills)));
  EXPECT_GE(midWrite, 1) << "no kill landed in the middle of a write";
  RecordProperty("kills_during_a_write", midWrite);
  fs::remove_all(work);
}

} // namespace
