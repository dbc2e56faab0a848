// The settings of one benchmark run: configuration and data in a private
// directory, removed at the end, and no secret store (nothing is remembered).
#pragma once

#include "app/MorvekConfig.h"
#include "app/SecretStore.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

class TBenchSettings {
public:
  explicit TBenchSettings(const std::string& name)
      : FHome(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(FHome);
    setenv("XDG_CONFIG_HOME", FHome.c_str(), 1);
    setenv("XDG_DATA_HOME", (FHome / "data").c_str(), 1);
    InitSettings(&FStore);
  }
  ~TBenchSettings() {
    FinalizeSettings();
    std::error_code ec;
    std::filesystem::remove_all(FHome, ec);
  }
  TBenchSettings(const TBenchSettings&) = delete;
  TBenchSettings& operator=(const TBenchSettings&) = delete;

private:


  std::filesystem::path FHome;
  TNoSecretStore FStore;
};
