// Fuzz target: arbitrary bytes as the settings file. Reading it either fails
// with the configuration's own error (and then leaves the file as it was) or
// gives settings that obey their rules: an http(s) API address ending in
// "/", and a save that reads back to the same settings. The password never
// reaches the file.
#include "app/MorvekConfig.h"
#include "framework/LKPaths.h"
#include "framework/LKXML.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class TMemoryStore : public ISecretStore {
public:
  std::map<std::string, std::string> Entries;
  // Answers at once, as a store on the same thread would.
  void Lookup(const std::string& user, TFound found) override {
    auto it = Entries.find(user);
    if (found) found(it == Entries.end() ? std::nullopt : std::optional(it->second));
  }
  void Store(const std::string& user, const std::string& password, TDone done) override {
    Entries[user] = password;
    if (done) done(true);
  }
  void Clear(const std::string& user, TDone done) override {
    Entries.erase(user);
    if (done) done(true);
  }
  void ClearAll(TDone done) override {
    Entries.clear();
    if (done) done(true);
  }
};

[[noreturn]] void Finding(const std::string& what) {
  std::fprintf(stderr, "fuzz_config: %s\n", what.c_str());
  std::abort();
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const fs::path& Home() {
  static const fs::path home = [] {
    fs::path dir = fs::temp_directory_path() / ("morvek-fuzz-config-" + std::to_string(getpid()));
    fs::create_directories(dir);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    XDG = TPaths::Instance();
    return dir;
  }();
  return home;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path dir = Home() / "morvek-editor";
  fs::create_directories(dir);
  const fs::path file = dir / "config.xml";
  const std::string input(reinterpret_cast<const char*>(data), size);
  { std::ofstream(file, std::ios::binary | std::ios::trunc) << input; }
  TMemoryStore store;
  store.Entries["editor"] = "hunter2";
  TConfig* config = nullptr;
  try {
    config = TLKConfig::Create<TConfig>(&store);
  } catch (const ELKConfigError&) {
    if (ReadFile(file) != input) Finding("a refused file was changed");
    return 0;
  }
  const std::string url = config->APIURL();
  if (url.empty() || url.back() != '/' ||
      (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0))
    Finding("an API address that is not http(s) ending in '/': " + url);
  config->SetPassword("Pa55-word");
  config->Save();
  const std::string saved = ReadFile(file);
  // No Password element, and the password nowhere unless the input itself
  // carried that text (in a user name, say).
  TxmlDocument written;
  written.LoadFromString(saved);
  if (written.Root()->FindChild("Password")) Finding("a Password element was written");
  if (saved.find("Pa55-word") != std::string::npos && input.find("Pa55-word") == std::string::npos)
    Finding("the password reached the file");
  TConfig* again = TLKConfig::Create<TConfig>(&store);
  if (again->APIURL() != config->APIURL() || again->UserName() != config->UserName() ||
      again->StorePassword() != config->StorePassword())
    Finding("a saved file reads back to other settings");
  again->Free();
  config->Free();
  std::error_code ec;
  fs::remove(file.string() + "~", ec);
  return 0;
}
