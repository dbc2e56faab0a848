// JournalKeeper: keeps the journal of the session's unsent work on disk.
//
// The journal is written through the replace-never-truncate writer
// (temporary file, fsync, rename; private to the user) at most about a
// delay after a change (the host calls Poll often), whenever the host asks
// (before every network call, at exit: Flush), and removed once there is
// nothing unsent (after an upload, or when the user discards the work).
// One journal per server URL and user name, in the data directory.
#pragma once

#include "session/MorvekJournal.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class TJournalKeeper {
public:
  using TClock = std::chrono::steady_clock;

  // server and user name the journal: they are asked at each write.
  TJournalKeeper(TMorvekSession& session, std::string directory,
                 std::function<std::string()> server, std::function<std::string()> user,
                 std::chrono::milliseconds delay = std::chrono::milliseconds(1000));
  // Waits for the last write to reach the disk.
  ~TJournalKeeper();
  TJournalKeeper(const TJournalKeeper&) = delete;
  TJournalKeeper& operator=(const TJournalKeeper&) = delete;

  // The journal file of the current server and user.
  std::string Path() const;

  // While held, nothing is written or removed (a journal found at start
  // waits for the user's decision, and must not be replaced by the still
  // empty session).
  void Hold(bool held) { FHeld = held; }
  bool Held() const { return FHeld; }

  // Writes when the work changed at least the delay ago. The text is made
  // here; the disk is written by a thread of the keeper's own.
  void Poll();
  // Writes now when the work changed since the last write, and returns once
  // the journal is on the disk.
  void Flush();
  // The last failure of writing the journal ("" when the last write went
  // well); a host shows it, the work stays in memory.
  std::string LastError() const;
  // Forgets the journal: the file goes, and the current work counts as
  // written.
  void Discard();

  // The journal found for the current server and user, if any. A file that
  // cannot be read is never deleted or overwritten: it is moved aside under
  // a new name, which Unreadable tells, with the reason.
  struct TFound {
    std::optional<TUnsentWork> Work;
    std::string Unreadable; // the name it was moved aside to
    std::string Reason;
  };
  TFound Find();

private:
  void Write();
  void Store(const std::string& path, std::string text); // empty text: remove
  void WaitIdle();
  void Run();

  TMorvekSession& FSession;
  TJournalWriter FWriter;
  std::string FDirectory;
  std::function<std::string()> FServer, FUser;
  std::chrono::milliseconds FDelay;
  uint64_t FWrittenStamp;
  uint64_t FSeenStamp;
  TClock::time_point FChangedAt;
  bool FHeld = false;

  // The disk writer: the newest text waits in FPending; writes happen in the
  // order they were asked for.
  mutable std::mutex FMutex;
  std::condition_variable FWake, FIdle;
  bool FHasPending = false, FBusy = false, FStop = false;
  std::string FPendingPath, FPendingText, FError;
  std::thread FThread;
};
