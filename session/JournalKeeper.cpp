#include "session/JournalKeeper.h"

#include "framework/LKTranslate.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

int64_t NowUnix() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool IsJournalName(const std::string& name) {
  // "journal-<hash>.xml" or "journal-<hash>-<n>.xml" (a document, as earlier
  // versions wrote), or the same names ending ".db" (a database); not the
  // writer's temporary files, SQLite's beside a database, nor journals
  // moved aside.
  return name.rfind("journal-", 0) == 0 && name.size() > 12 &&
         (name.compare(name.size() - 4, 4, ".xml") == 0 ||
          name.compare(name.size() - 3, 3, ".db") == 0);
}

// A journal's file and, for a database, SQLite's beside it.
void RemoveJournalFiles(const std::string& path) {
  std::error_code ec;
  bool removed = fs::remove(path, ec);
  if (IsJournalDatabase(path)) removed = fs::remove(JournalDatabaseSidecar(path), ec) || removed;
  // The removal must last a power cut too: an uploaded journal that came
  // back would offer its work a second time.
  if (removed) LKSyncDirectory(fs::path(path).parent_path().string());
}

} // namespace

TJournalKeeper::TJournalKeeper(TMorvekSession& session, std::string directory,
                               std::function<std::string()> server,
                               std::function<std::string()> user, std::chrono::milliseconds delay)
    : FSession(session), FRows(session), FDirectory(std::move(directory)), FServer(std::move(server)),
      FUser(std::move(user)), FDelay(delay), FWrittenStamp(session.Transaction().Stamp()),
      FSeenStamp(session.Transaction().Stamp()), FChangedAt(TClock::now()) {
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
  // Every journal is on the disk now: it may be offered elsewhere.
  if (FLock) FLock->ReleaseAndRemove();
  for (auto& [path, lock] : FHeld)
    lock->ReleaseAndRemove();
}

namespace {

std::string LockOf(const std::string& journal) {
  return journal + ".lock";
}

[[noreturn]] void RefuseInUse(const std::string& path) {
  //: %1 is a file's path
  throw EJournalInUse(
      LKArgs(LKTranslate("TJournalKeeper", "The journal of unsent changes '%1' is in "
                                           "use by another running Morvek Editor."),
             {path}));
}

} // namespace

void TJournalKeeper::Run() {
  std::unique_lock<std::mutex> lock(FMutex);
  for (;;) {
    FWake.wait(lock, [this] { return !FJobs.empty() || FStop; });
    if (FJobs.empty()) return; // stopping with nothing left to write
    TJob job = std::move(FJobs.front());
    FJobs.pop_front();
    const bool skip = job.Batch && !job.Batch->Whole && FFailed;
    FBusy = true;
    lock.unlock();
    std::string error;
    bool failed = false;
    try {
      if (!job.Batch) {
        if (FStore && FStore->Path() == job.Path) FStore.reset();
        RemoveJournalFiles(job.Path);
      } else if (!skip) {
        if (!FStore || FStore->Path() != job.Path) {
          FStore.reset();
          std::error_code ec;
          fs::create_directories(fs::path(job.Path).parent_path(), ec);
          const bool made = !fs::exists(job.Path, ec);
          FStore = std::make_unique<TJournalStore>(job.Path);
          if (made) LKSyncDirectory(fs::path(job.Path).parent_path().string());
        }
        FStore->Apply(*job.Batch);
      }
    } catch (const std::exception& e) {
      //: %1 is a file's path, %2 why it could not be written
      error = LKArgs(
          LKTranslate("TJournalKeeper", "Could not write the journal of unsent changes '%1': %2"),
          {job.Path, e.what()});
      failed = job.Batch.has_value();
      FStore.reset();
    }
    lock.lock();
    if (!skip) FError = error;
    if (failed) FFailed = true;
    else if (job.Batch && job.Batch->Whole && !skip) FFailed = false;
    FBusy = false;
    if (FJobs.empty()) FIdle.notify_all();
  }
}

void TJournalKeeper::Store(const std::string& path, std::optional<TJournalBatch> batch) {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FJobs.push_back({path, std::move(batch)});
  }
  FWake.notify_one();
}

void TJournalKeeper::WaitIdle() {
  std::unique_lock<std::mutex> lock(FMutex);
  FIdle.wait(lock, [this] { return FJobs.empty() && !FBusy; });
}

std::string TJournalKeeper::LastError() const {
  std::lock_guard<std::mutex> lock(FMutex);
  return FError;
}

std::string TJournalKeeper::ClaimFreeName(const std::string& server, const std::string& user,
                                          std::unique_ptr<TLKFileLock>& lock) const {
  const std::string base = JournalFileName(server, user);
  const std::string stem = base.substr(0, base.size() - 4); // without ".xml"
  std::error_code ec;
  fs::create_directories(FDirectory.empty() ? "." : FDirectory, ec);
  for (int i = 1;; ++i) {
    // A name is free when neither kind of journal has it.
    const std::string name = FDirectory + (i == 1 ? stem : stem + "-" + std::to_string(i));
    const std::string path = name + ".db", document = name + ".xml";
    if (path == FPath || document == FPath || FHeld.count(path) || FHeld.count(document) ||
        fs::exists(path, ec) || fs::exists(document, ec) ||
        fs::exists(JournalDatabaseSidecar(path), ec))
      continue;
    // Another editor may have taken the name a moment ago, its first
    // write still on the way: the lock tells.
    std::unique_ptr<TLKFileLock> l = TLKFileLock::TryLock(LockOf(path));
    if (!l || fs::exists(path, ec)) continue;
    lock = std::move(l);
    return path;
  }
}

std::unique_ptr<TLKFileLock> TJournalKeeper::TakeKept(const std::string& path) {
  auto it = FHeld.find(path);
  if (it != FHeld.end()) {
    std::unique_ptr<TLKFileLock> lock = std::move(it->second);
    FHeld.erase(it);
    return lock;
  }
  return TLKFileLock::TryLock(LockOf(path));
}

void TJournalKeeper::RemoveOwn() {
  if (FPath.empty()) return;
  Store(FPath, std::nullopt);
  FWhole = true;
  // The lock goes only once the file has: until then no other editor may
  // offer what is about to be removed (it was uploaded or discarded).
  WaitIdle();
  if (FLock) FLock->ReleaseAndRemove();
  FLock.reset();
  FPath.clear();
  FOwnerServer.clear();
  FOwnerUser.clear();
}

void TJournalKeeper::Poll() {
  const uint64_t stamp = FSession.Transaction().Stamp();
  if (stamp == FWrittenStamp) return;
  // The delay counts from the first change not yet written.
  if (FSeenStamp == FWrittenStamp) FChangedAt = TClock::now();
  FSeenStamp = stamp;
  if (TClock::now() - FChangedAt >= FDelay) Write();
}

void TJournalKeeper::Flush() {
  if (FSession.Transaction().Stamp() != FWrittenStamp) Write();
  // Needed even when the stamp is unchanged, since an earlier Poll may have queued text that is
  // not on disk yet.
  WaitIdle();
}

void TJournalKeeper::Discard() {
  RemoveOwn();
  WaitIdle();
  FWrittenStamp = FSeenStamp = FSession.Transaction().Stamp();
}

void TJournalKeeper::Write() {
  {
    // A batch that failed left the disk behind: the next one holds all.
    std::lock_guard<std::mutex> lock(FMutex);
    if (FFailed) FWhole = true;
  }
  // Half merged when the program was asked to end: what is on disk (written
  // before the call) stays the work.
  if (FSession.Loader().MergeAbandoned()) return;
  const uint64_t stamp = FSession.Transaction().Stamp();
  if (FSession.Transaction().empty()) {
    // Nothing unsent: the journal goes, and the next work begins anew.
    RemoveOwn();
  } else {
    if (FPath.empty()) {
      FOwnerServer = FServer();
      FOwnerUser = FUser();
      try {
        FPath = ClaimFreeName(FOwnerServer, FOwnerUser, FLock);
      } catch (const std::exception& e) {
        // No lock to be had (the directory cannot be written): the work
        // stays in memory, and the next write tries again.
        std::lock_guard<std::mutex> lock(FMutex);
        //: %1 is why it could not be written
        FError = LKArgs(
            LKTranslate("TJournalKeeper", "Could not write the journal of unsent changes: %1"),
            {e.what()});
        return;
      }
    }
    Store(FPath, FRows.Collect(FOwnerServer, FOwnerUser, NowUnix(), FWhole));
    FWhole = false;
  }
  FWrittenStamp = FSeenStamp = stamp;
}

TJournalKeeper::TFound
TJournalKeeper::Find(const std::optional<std::pair<std::string, std::string>>& owner) {
  WaitIdle();
  TFound found;
  std::error_code ec;
  std::vector<std::string> paths;
  for (fs::directory_iterator it(FDirectory.empty() ? "." : FDirectory, ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsJournalName(name) || !it->is_regular_file(ec)) continue;
    const std::string path = FDirectory + name;
    if (path != FPath) paths.push_back(path);
  }
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) {
    const bool held = FHeld.count(path) != 0;
    std::unique_ptr<TLKFileLock> lock;
    if (!held) {
      try {
        lock = TLKFileLock::TryLock(LockOf(path));
      } catch (const std::exception&) {
        continue; // no lock can be had: not offered, never touched
      }
    }
    std::string text, unreadable;
    try {
      text = ReadJournalText(path);
    } catch (const std::exception& e) {
      unreadable = e.what();
    }
    if (!held && !lock) {
      // Another running editor's: told, never offered.
      TInUse busy{path, std::nullopt};
      try {
        busy.Summary = TUnsentWork::FromJournal(text).Summary();
      } catch (const std::exception&) {
      }
      if (!owner || (busy.Summary && busy.Summary->Server == owner->first &&
                     busy.Summary->User == owner->second))
        found.InUse.push_back(std::move(busy));
      continue;
    }
    try {
      if (!unreadable.empty()) throw EJournalError(unreadable);
      TUnsentWork work = TUnsentWork::FromJournal(text);
      if (owner && (work.Summary().Server != owner->first || work.Summary().User != owner->second)) {
        if (lock) lock->ReleaseAndRemove();
        continue;
      }
      if (lock) FHeld[path] = std::move(lock);
      found.Kept.push_back({path, std::move(work)});
    } catch (const std::exception& e) {
      // Kept for the user to look at, under a name no journal has.
      std::string aside = path + ".unreadable-" + std::to_string(NowUnix());
      for (int i = 1; fs::exists(aside, ec); ++i)
        aside = path + ".unreadable-" + std::to_string(NowUnix()) + "-" + std::to_string(i);
      fs::rename(path, aside, ec);
      if (!ec && IsJournalDatabase(path) && fs::exists(JournalDatabaseSidecar(path)))
        fs::rename(JournalDatabaseSidecar(path), JournalDatabaseSidecar(aside), ec);
      found.Unreadable.push_back({ec ? path : aside, e.what()});
      if (!ec) Release(path);
      if (lock) lock->ReleaseAndRemove();
    }
  }
  std::stable_sort(found.Kept.begin(), found.Kept.end(), [](const TKept& a, const TKept& b) {
    return a.Work.Summary().Saved < b.Work.Summary().Saved;
  });
  return found;
}

void TJournalKeeper::Release(const std::string& path) {
  auto it = FHeld.find(path);
  if (it == FHeld.end()) return;
  it->second->ReleaseAndRemove();
  FHeld.erase(it);
}

void TJournalKeeper::Remove(const std::string& path) {
  if (path.empty() || path == FPath) return;
  std::unique_ptr<TLKFileLock> lock = TakeKept(path);
  if (!lock) RefuseInUse(path);
  Store(path, std::nullopt);
  WaitIdle();
  lock->ReleaseAndRemove();
}

std::string TJournalKeeper::Keep(const std::string& text, const std::string& server,
                                 const std::string& user) {
  WaitIdle();
  std::unique_ptr<TLKFileLock> lock;
  std::string path = ClaimFreeName(server, user, lock);
  // Kept as a document, under the lock of the name claimed.
  const std::string document = path.substr(0, path.size() - 3) + ".xml";
  {
    std::unique_ptr<TLKFileLock> own = TLKFileLock::TryLock(LockOf(document));
    if (own) {
      lock->ReleaseAndRemove();
      lock = std::move(own);
      path = document;
    }
  }
  try {
    LKReplaceFile(path, text);
  } catch (...) {
    lock->ReleaseAndRemove();
    throw;
  }
  FHeld[path] = std::move(lock);
  return path;
}

void TJournalKeeper::Adopt(const std::string& path, const std::string& server,
                           const std::string& user) {
  if (path == FPath) return;
  if (FPath.empty() && !IsJournalDatabase(path)) {
    // A document becomes this work's database under a name of its own; the
    // document goes once the database holds the work.
    if (!FHeld.count(path)) {
      std::unique_ptr<TLKFileLock> lock = TLKFileLock::TryLock(LockOf(path));
      if (!lock) RefuseInUse(path);
      FHeld[path] = std::move(lock);
    }
    FOwnerServer = server;
    FOwnerUser = user;
    try {
      // The document's own name, as a database, while no file has it.
      const std::string same = path.substr(0, path.size() - 4) + ".db";
      std::error_code ec;
      std::unique_ptr<TLKFileLock> lock;
      if (!fs::exists(same, ec) && !fs::exists(JournalDatabaseSidecar(same), ec))
        lock = TLKFileLock::TryLock(LockOf(same));
      if (lock) {
        FPath = same;
        FLock = std::move(lock);
      } else {
        FPath = ClaimFreeName(server, user, FLock);
      }
    } catch (const std::exception& e) {
      std::lock_guard<std::mutex> lock(FMutex);
      //: %1 is why it could not be written
      FError =
          LKArgs(LKTranslate("TJournalKeeper", "Could not write the journal of unsent changes: %1"),
                 {e.what()});
      FOwnerServer.clear();
      FOwnerUser.clear();
      return;
    }
    FWhole = true;
    FWrittenStamp = FSeenStamp = FSession.Transaction().Stamp() - 1;
    Flush();
    if (LastError().empty()) Remove(path);
    return;
  }
  if (FPath.empty()) {
    std::unique_ptr<TLKFileLock> lock = TakeKept(path);
    if (!lock) RefuseInUse(path);
    FPath = path;
    FLock = std::move(lock);
    FOwnerServer = server;
    FOwnerUser = user;
    FWhole = true; // the database holds the work's rows anew
    FWrittenStamp = FSeenStamp = FSession.Transaction().Stamp() - 1; // written at the next flush
    Flush();
    return;
  }
  // The current journal takes the restored work before the kept one goes.
  if (!FHeld.count(path)) {
    std::unique_ptr<TLKFileLock> lock = TLKFileLock::TryLock(LockOf(path));
    if (!lock) RefuseInUse(path);
    FHeld[path] = std::move(lock);
  }
  Flush();
  if (LastError().empty()) Remove(path);
}
