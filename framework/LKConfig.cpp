#include "framework/LKConfig.h"

#include "framework/LKPaths.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const TLKClass* TLKConfig::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TLKConfig>("TLKConfig", TLKBaseObject::StaticClass()).Build();
  return cls;
}

namespace {

namespace fs = std::filesystem;

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

[[noreturn]] void RaiseWriteError(const std::string& path, int err) {
  throw ELKConfigError(
      LKFormat("Could not write the configuration file '%s': %s", path, std::strerror(err)));
}

// Replaces the file at path by data without ever leaving it half-written:
// the data goes to a temporary file in the same directory, which is flushed
// to disk and then renamed over the file. A symbolic link is followed so
// the link itself survives.
void ReplaceFile(const std::string& path, const std::string& data) {
  std::string target = path;
  std::error_code ec;
  if (fs::is_symlink(path, ec)) {
    fs::path resolved = fs::canonical(path, ec);
    if (!ec) target = resolved.string();
  }

  std::string temp = target + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) RaiseWriteError(path, errno);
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
    RaiseWriteError(path, err);
  }
}

bool ReadWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

} // namespace

std::string TLKConfig::ConfigFilePath() const {
  if (!XDG) return TLKPaths().GetConfigDirectory(); // raises: no path class assigned
  return XDG->GetConfigDirectory() + ConfigFileName();
}

void TLKConfig::AfterConstruction() {
  if (!FAutoLoadDisabled) Load();
}

void TLKConfig::Load() {
  const std::string path = ConfigFilePath();
  if (!FileExists(path)) {
    FLoadFailed = false;
    return;
  }
  try {
    LoadFromFile(path);
  } catch (const std::exception& e) {
    FLoadFailed = true;
    throw ELKConfigError(
        LKFormat("Could not read the configuration file '%s': %s", path, e.what()));
  }
  FLoadFailed = false;
}

void TLKConfig::Save() {
  const std::string path = ConfigFilePath();

  // The backup is written the same careful way, so a failed copy leaves the
  // previous backup; the failure itself does not stop the save.
  std::string previous;
  if (FileExists(path) && ReadWholeFile(path, previous)) {
    try {
      ReplaceFile(path + "~", previous);
    } catch (const ELKConfigError&) {
    }
  }

  std::ostringstream out;
  SaveToStream(out);
  ReplaceFile(path, out.str());
}
