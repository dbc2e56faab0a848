// JournalKeeper: keeps the journal of the session's unsent work on disk.
//
// The journal is written through the replace-never-truncate writer
// (temporary file, fsync, rename, fsync of the directory; private to the
// user) at most about a delay after a change (the host calls Poll often),
// whenever the host asks (before every network call, at exit: Flush), and
// removed once there is nothing unsent (after an upload, or when the user
// discards the work).
//
// The journal belongs to the server and user the work is made against:
// both are asked once, when the work begins (the first write of a non-empty
// transaction), and stay with the journal until it is removed. Its file is
// named after them, and never replaces a journal already on disk: a kept
// journal of an earlier run (waiting to be restored, or of another server
// or user) keeps its file, and the new work takes the next free name.
//
// A journal is locked while a keeper holds it (its own work's, or a kept
// one it offers or restores): an OS lock on "<journal>.lock", which the
// kernel releases when the process dies. A journal locked by another
// running editor is never offered, adopted or removed here; once that
// editor is gone (also by a crash), its journal is offered again.
#pragma once

#include "framework/LKFileLock.h"
#include "session/JournalRows.h"
#include "session/MorvekJournal.h"

#include <map>
#include <memory>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A journal that another running editor holds.
class EJournalInUse : public EJournalError {
public:
  using EJournalError::EJournalError;
};

class TJournalKeeper {
public:
  using TClock = std::chrono::steady_clock;

  // server and user name the work's owner; they are asked when work begins.
  TJournalKeeper(TMorvekSession& session, std::string directory,
                 std::function<std::string()> server, std::function<std::string()> user,
                 std::chrono::milliseconds delay = std::chrono::milliseconds(1000));
  // Waits for the last write to reach the disk.
  ~TJournalKeeper();
  TJournalKeeper(const TJournalKeeper&) = delete;
  TJournalKeeper& operator=(const TJournalKeeper&) = delete;

  const std::string& Directory() const { return FDirectory; }
  // The journal file of the current work; "" while no work has begun.
  std::string Path() const { return FPath; }
  // The server and user the current work belongs to ("" while none began).
  const std::string& Server() const { return FOwnerServer; }
  const std::string& User() const { return FOwnerUser; }

  // Writes when the work changed at least the delay ago. The text is made
  // here; the disk is written by a thread of the keeper's own.
  void Poll();
  // Writes now when the work changed since the last write, and returns once
  // the journal is on the disk.
  void Flush();
  // The last failure of writing the journal ("" when the last write went
  // well); a host shows it, the work stays in memory.
  std::string LastError() const;
  // Forgets the current work's journal: the file goes, and the current work
  // counts as written. Kept journals stay.
  void Discard();

  // A kept journal: one in the directory that is not the current work's.
  struct TKept {
    std::string Path;
    TUnsentWork Work;
  };
  struct TUnreadable {
    std::string Path;  // the name it was moved aside to
    std::string Reason;
  };
  // A journal another running editor holds.
  struct TInUse {
    std::string Path;
    std::optional<TJournalSummary> Summary; // when it could be read
  };
  struct TFound {
    std::vector<TKept> Kept; // oldest first
    std::vector<TUnreadable> Unreadable;
    std::vector<TInUse> InUse;
  };
  // The kept journals, all of them or those of one server and user; this
  // keeper holds each of them from now on (until Release, Remove or Adopt),
  // so no other editor takes it meanwhile. A file that cannot be read is
  // never deleted or overwritten: it is moved aside under a new name, which
  // Unreadable tells, with the reason.
  TFound Find(const std::optional<std::pair<std::string, std::string>>& owner = std::nullopt);
  // Lets go of a kept journal found before: it stays on disk, for this or
  // another editor to offer again.
  void Release(const std::string& path);
  // Removes a kept journal (its work was restored elsewhere, saved to a
  // file, or discarded by the user). Raises EJournalInUse when another
  // running editor holds it.
  void Remove(const std::string& path);
  // Keeps text (a journal of work that is not the session's) on disk beside
  // the others, to be offered like them (and held like a found one);
  // returns its path. Raises when it cannot be written.
  std::string Keep(const std::string& text, const std::string& server, const std::string& user);
  // The work of the kept journal at path is now the session's (restored):
  // it becomes the current work's journal when none has begun, with its
  // owner; otherwise the current journal takes the whole work and the kept
  // one goes. Returns once the disk holds the result. Raises EJournalInUse
  // when another running editor holds it.
  void Adopt(const std::string& path, const std::string& server, const std::string& user);

private:
  void Write();
  // Hands the keeper's thread a job: a batch for the database at path, or
  // (none) the removal of the journal at path.
  void Store(const std::string& path, std::optional<TJournalBatch> batch);
  void WaitIdle();
  void Run();
  // The first journal name of owner that no file has yet, locked for lock.
  std::string ClaimFreeName(const std::string& server, const std::string& user,
                            std::unique_ptr<TLKFileLock>& lock) const;
  // The lock of the kept journal at path: the one held, or taken now; none
  // when another editor holds it.
  std::unique_ptr<TLKFileLock> TakeKept(const std::string& path);
  // The current work's journal goes from the disk, and its lock after it.
  void RemoveOwn();

  TMorvekSession& FSession;
  TJournalRows FRows;
  bool FWhole = true; // the next batch holds every row
  std::string FDirectory;
  std::function<std::string()> FServer, FUser;
  std::chrono::milliseconds FDelay;
  uint64_t FWrittenStamp;
  uint64_t FSeenStamp;
  TClock::time_point FChangedAt;
  std::string FPath, FOwnerServer, FOwnerUser;
  std::unique_ptr<TLKFileLock> FLock; // of FPath
  std::map<std::string, std::unique_ptr<TLKFileLock>> FHeld; // kept journals, by path

  // The disk writer: jobs are done in the order they were asked for. After a
  // failed batch, the batches that build on it are left (the disk lacks
  // what they change) until a whole one comes.
  struct TJob {
    std::string Path;
    std::optional<TJournalBatch> Batch;
  };
  mutable std::mutex FMutex;
  std::condition_variable FWake, FIdle;
  std::deque<TJob> FJobs;
  bool FBusy = false, FStop = false, FFailed = false;
  std::string FError;
  std::unique_ptr<TJournalStore> FStore; // the keeper's thread's only
  std::thread FThread;
};
