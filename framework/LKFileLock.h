// LKFileLock: an advisory lock that a process holds on a file of its own,
// beside what it guards, until it lets go or dies: the kernel releases the
// lock of a process that crashed or was killed, so nothing stale remains.
// Two holders in one process exclude each other as two processes do.
#pragma once

#include <memory>
#include <string>

class TLKFileLock {
public:
  // Takes the lock of path (the file is made when missing); none when
  // another holder has it. Raises ELKError when the file cannot be opened.
  static std::unique_ptr<TLKFileLock> TryLock(const std::string& path);
  // Lets go; the file stays.
  ~TLKFileLock();
  TLKFileLock(const TLKFileLock&) = delete;
  TLKFileLock& operator=(const TLKFileLock&) = delete;

  const std::string& Path() const { return FPath; }
  // Removes the file, then lets go: the next holder makes it anew.
  void ReleaseAndRemove();

private:
  TLKFileLock(std::string path, int fd) : FPath(std::move(path)), FFd(fd) {}
  std::string FPath;
  int FFd;
};
