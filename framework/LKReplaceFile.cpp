#include "framework/LKReplaceFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

// Replaces the file at path by data without ever leaving it half-written:
// the data goes to a temporary file in the same directory, which is flushed
// to disk and then renamed over the file. A symbolic link is followed so
// the link itself survives.
void LKReplaceFile(const std::string& path, const std::string& data) {
  std::string target = path;
  std::error_code ec;
  namespace fs = std::filesystem;
  if (fs::is_symlink(path, ec)) {
    fs::path resolved = fs::canonical(path, ec);
    if (!ec) target = resolved.string();
  }

  std::string temp = target + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) throw std::system_error(errno, std::generic_category(), path);
  // A new file is private to the user; an existing one keeps its mode.
  struct stat st;
  if (stat(target.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);

  const char* p = data.data();
  size_t left = data.size();
  int err = 0;
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (!err && fsync(fd) != 0) err = errno;
  if (close(fd) != 0 && !err) err = errno;
  if (!err && rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err) {
    unlink(temp.c_str());
    throw std::system_error(err, std::generic_category(), path);
  }
  // The rename itself reaches the disk only with its directory.
  LKSyncDirectory(std::filesystem::path(target).parent_path().string());
}

void LKSyncDirectory(const std::string& directory) {
  const int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return; // nothing more can be done for it
  fsync(fd);
  close(fd);
}
