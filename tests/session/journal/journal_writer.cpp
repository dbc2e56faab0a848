// Makes edits through a session with the journal kept, and notes each edit
// in a progress file, until it is killed. Driven by journal_kill_test.
//   journal_writer BASE_URL DATA_DIR PROGRESS_FILE DELAY_MS
#include "session/JournalKeeper.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

namespace {
long long Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
} // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const std::string url = argv[1];
  TMorvekSession session(nullptr, [&] { return url; });
  session.Login("demo", "demo");
  session.Loader().RefreshBaseData(false);
  TJournalKeeper keeper(session, argv[2], [&] { return url; }, [] { return std::string("demo"); },
                        std::chrono::milliseconds(std::atoi(argv[4])));
  FILE* progress = std::fopen(argv[3], "w");
  if (!progress) return 2;
  // A large transaction, so that writing the journal takes a while and a
  // kill can land in the middle of it.
  for (int i = 0; i < 1500; ++i) {
    TStation* s = session.NewStation();
    s->SetNickname("bulk-" + std::to_string(i));
    s->SetDescription(std::string(200, 'x'));
  }
  std::fprintf(progress, "E bulk %lld\n", Now());
  std::fflush(progress);
  std::mt19937 random(42);
  for (int i = 0;; ++i) {
    session.NewStation()->SetNickname("edit-" + std::to_string(i));
    std::fprintf(progress, "E %d %lld\n", i, Now());
    std::fprintf(progress, "P %lld\n", Now());
    std::fflush(progress);
    keeper.Poll();
    std::fprintf(progress, "p %lld\n", Now());
    std::fflush(progress);
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 20));
  }
}
