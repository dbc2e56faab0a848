#include "framework/LKFileLock.h"

#include "framework/LKTranslate.h"

#include "framework/LKUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<TLKFileLock> TLKFileLock::TryLock(const std::string& path) {
  // A holder removes the file before it lets go; whoever locked the removed
  // file meanwhile holds nothing, and tries again with the new one.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
      throw ELKError(LKArgs(LKTranslate("TLKFileLock", "Could not open the lock '%1': %2"),
                            {path, std::strerror(errno)}));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK || error == EINTR) return nullptr;
      throw ELKError(
          LKArgs(LKTranslate("TLKFileLock", "Could not lock '%1': %2"), {path, std::strerror(error)}));
    }
    struct stat held {}, now {};
    if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
        held.st_ino == now.st_ino)
      return std::unique_ptr<TLKFileLock>(new TLKFileLock(path, fd));
    ::close(fd);
  }
  return nullptr;
}

TLKFileLock::~TLKFileLock() {
  if (FFd >= 0) ::close(FFd);
}

void TLKFileLock::ReleaseAndRemove() {
  if (FFd < 0) return;
  ::unlink(FPath.c_str());
  ::close(FFd);
  FFd = -1;
}
