#include "framework/LKPaths.h"

#include "framework/LKUtils.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <typeinfo>

TLKPaths* XDG = nullptr;

namespace {

// untranslated: a programming fault, never read in normal use
const char* const NotSubclassed = "You must subclass TLKXDGPaths and assign the class to the "
                                  "global XDG variable to use XDG paths.";

// Written once per process by the first successful lookup.
std::string ConfigDirectoryCache;

std::string EnvValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// The directory the running program was started from, without a trailing
// separator.
std::string ExecutableDirectory() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return ".";
  std::string dir = exe.parent_path().string();
  return dir.empty() ? std::string("/") : dir;
}

// The directory for name: $variable/name, else $HOME/fallback/name, else the
// executable's directory (without name). Created with its parents; returned
// with a trailing "/". Values are taken as they stand: a variable ending in
// "/" gives a doubled separator, which the file system accepts.
std::string ResolveDirectory(const std::string& name, const std::string& fallback,
                             const char* variable, const char* what = "config") {
  std::string dir;
  std::string base = EnvValue(variable);
  std::string home = EnvValue("HOME");
  if (!base.empty())
    dir = base + "/" + name;
  else if (!home.empty())
    dir = home + "/" + fallback + "/" + name;
  else
    dir = ExecutableDirectory();

  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // create_directories does not complain about a file standing where the
  // directory should be, so check the result itself.
  if (ec || !std::filesystem::is_directory(dir, ec))
    // untranslated: a programming fault, never read in normal use
    throw ELKPathError(LKFormat("Could not create %s directory: '%s'.", what, dir));
  if (dir.back() != '/') dir += '/';
  return dir;
}

} // namespace

std::string TLKPaths::ApplicationName() const {
  throw ELKPathError(NotSubclassed);
}

std::string TLKPaths::GetConfigDirectory() const {
  if (typeid(*this) == typeid(TLKPaths)) throw ELKPathError(NotSubclassed);
  if (!ConfigDirectoryCache.empty()) return ConfigDirectoryCache;
  std::string dir = ResolveDirectory(ConfigDirectoryName(), ".config", "XDG_CONFIG_HOME");
  ConfigDirectoryCache = dir;
  return dir;
}

std::string TLKPaths::GetDataDirectory() const {
  if (typeid(*this) == typeid(TLKPaths)) throw ELKPathError(NotSubclassed);
  return ResolveDirectory(DataDirectoryName(), ".local/share", "XDG_DATA_HOME", "data");
}

void LKResetPathCache() {
  ConfigDirectoryCache.clear();
}
