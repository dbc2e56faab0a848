#include "session/JournalKeeper.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

TJournalKeeper::TJournalKeeper(TMorvekSession& session, std::string directory,
                               std::function<std::string()> server,
                               std::function<std::string()> user, std::chrono::milliseconds delay)
    : FSession(session), FDirectory(std::move(directory)), FServer(std::move(server)),
      FUser(std::move(user)), FDelay(delay), FWrittenStamp(session.Stamp()),
      FSeenStamp(session.Stamp()), FChangedAt(TClock::now()) {
  if (!FDirectory.empty() && FDirectory.back() != '/') FDirectory += '/';
  FThread = std::thread([this] { Run(); });
}

TJournalKeeper::~TJournalKeeper() {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FStop = true;
  }
  FWake.notify_all();
  FThread.join();
}

void TJournalKeeper::Run() {
  std::unique_lock<std::mutex> lock(FMutex);
  for (;;) {
    FWake.wait(lock, [this] { return FHasPending || FStop; });
    if (!FHasPending) return; // stopping with nothing left to write
    std::string path = std::move(FPendingPath), text = std::move(FPendingText);
    FHasPending = false;
    FBusy = true;
    lock.unlock();
    std::string error;
    try {
      std::error_code ec;
      if (text.empty()) {
        fs::remove(path, ec);
      } else {
        fs::create_directories(fs::path(path).parent_path(), ec);
        LKReplaceFile(path, text);
      }
    } catch (const std::exception& e) {
      error = LKFormat("Could not write the journal of unsent changes '%s': %s", path, e.what());
    }
    lock.lock();
    FError = error;
    FBusy = false;
    if (!FHasPending) FIdle.notify_all();
  }
}

void TJournalKeeper::Store(const std::string& path, std::string text) {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FPendingPath = path;
    FPendingText = std::move(text);
    FHasPending = true;
  }
  FWake.notify_one();
}

void TJournalKeeper::WaitIdle() {
  std::unique_lock<std::mutex> lock(FMutex);
  FIdle.wait(lock, [this] { return !FHasPending && !FBusy; });
}

std::string TJournalKeeper::LastError() const {
  std::lock_guard<std::mutex> lock(FMutex);
  return FError;
}

std::string TJournalKeeper::Path() const {
  return FDirectory + JournalFileName(FServer(), FUser());
}

void TJournalKeeper::Poll() {
  const uint64_t stamp = FSession.Stamp();
  if (stamp == FWrittenStamp) return;
  // The delay counts from the first change not yet written.
  if (FSeenStamp == FWrittenStamp) FChangedAt = TClock::now();
  FSeenStamp = stamp;
  if (TClock::now() - FChangedAt >= FDelay) Write();
}

void TJournalKeeper::Flush() {
  if (FSession.Stamp() != FWrittenStamp) Write();
  WaitIdle();
}

void TJournalKeeper::Discard() {
  Store(Path(), std::string());
  WaitIdle();
  FWrittenStamp = FSeenStamp = FSession.Stamp();
}

void TJournalKeeper::Write() {
  if (FHeld) return;
  const uint64_t stamp = FSession.Stamp();
  if (FSession.Transaction().empty()) {
    Store(Path(), std::string());
  } else {
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    Store(Path(), FWriter.Write(FSession, FServer(), FUser(), now));
  }
  FWrittenStamp = FSeenStamp = stamp;
}

TJournalKeeper::TFound TJournalKeeper::Find() {
  WaitIdle();
  TFound found;
  const std::string path = Path();
  std::error_code ec;
  if (!fs::exists(path, ec)) return found;
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    TUnsentWork work = TUnsentWork::FromJournal(text);
    if (work.Summary().Server != FServer() || work.Summary().User != FUser())
      throw EJournalError("it belongs to another server or user.");
    found.Work = std::move(work);
  } catch (const std::exception& e) {
    // Kept for the user to look at, under a name no journal has.
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    std::string aside = path + ".unreadable-" + std::to_string(now);
    for (int i = 1; fs::exists(aside, ec); ++i)
      aside = path + ".unreadable-" + std::to_string(now) + "-" + std::to_string(i);
    fs::rename(path, aside, ec);
    found.Unreadable = ec ? path : aside;
    found.Reason = e.what();
  }
  return found;
}
