#include "framework/LKConfig.h"

#include "framework/LKTranslate.h"

#include "framework/LKPaths.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

const TLKClass* TLKConfig::StaticClass() {
  static const TLKClass* cls =
      // untranslated: a class name
      TLKClassBuilder<TLKConfig>("TLKConfig", TLKBaseObject::StaticClass()).Build();
  return cls;
}

namespace {

namespace fs = std::filesystem;

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// The configuration's own words for a failed write, with the system's reason.
void ReplaceConfigFile(const std::string& path, const std::string& data) {
  try {
    LKReplaceFile(path, data);
  } catch (const std::system_error& e) {
    throw ELKConfigError(
        LKArgs(LKTranslate("TLKConfig", "Could not write the configuration file '%1': %2"),
               {path, std::strerror(e.code().value())}));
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
        LKArgs(LKTranslate("TLKConfig", "Could not read the configuration file '%1': %2"),
               {path, e.what()}));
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
      ReplaceConfigFile(path + "~", previous);
    } catch (const ELKConfigError&) {
    }
  }

  std::ostringstream out;
  SaveToStream(out);
  ReplaceConfigFile(path, out.str());
}
