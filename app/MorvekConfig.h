// MorvekConfig: the program's settings, where the API server is and who logs
// in to it, kept in config.xml under the "morvek-editor" configuration
// directory; the password is remembered in the desktop's secret store.
#pragma once

#include "app/SecretStore.h"
#include "framework/LKConfig.h"
#include "framework/LKPaths.h"

#include <string>

class TPaths : public TLKPaths {
public:
  std::string ApplicationName() const override { return "morvek-editor"; }
  // The one instance the global XDG points at.
  static TPaths* Instance();
};

// Made through TLKConfig::Create<TConfig>(store), which loads config.xml and
// then takes the password from the secret store.
//
// The password never enters the file: its property is not stored, so the
// generic writer leaves it out whatever StorePassword says, and the reader
// is extended to still accept a Password element of an older file when
// StorePassword is true.
//
// Secret-store entries are keyed by the user name. A changed user name looks
// up the password of the new name (none: the password starts empty); the
// next save stores the password under the new name and removes the entry of
// the name the settings were loaded with, so the store keeps one password of
// this program at most.
class TConfig : public TLKConfig {
  LK_DECLARE_CLASS()
  friend class TLKConfig;

public:
  static constexpr const char* DefaultAPIURL = "https://api.morvek.org/api/";

  const std::string& APIURL() const { return FAPIURL; }
  // Takes only an http or https URL, and makes it end in "/" so request
  // paths can be appended; anything else is dropped silently.
  void SetAPIURL(const std::string& value);
  bool StorePassword() const { return FStorePassword; }
  void SetStorePassword(bool value) { FStorePassword = value; }
  const std::string& Password() const { return FPassword; }
  void SetPassword(const std::string& value) { FPassword = value; }
  const std::string& UserName() const { return FUserName; }
  void SetUserName(const std::string& value) { FUserName = value; }

  // Set only in the file (written there only when not the default): how
  // much one reply may hold, in megabytes (at least 1); how long a call may
  // take, in seconds, before only a steady flow of at least 1 KB a second
  // keeps it going (at least 10); and a file of CA certificates trusted
  // besides the system's (a company's own authority).
  static constexpr int64_t DefaultMaxReplySize = 256;
  static constexpr int64_t DefaultCallTimeLimit = 120;
  int64_t MaxReplySize() const { return FMaxReplySize; }
  void SetMaxReplySize(int64_t megabytes);
  int64_t CallTimeLimit() const { return FCallTimeLimit; }
  void SetCallTimeLimit(int64_t seconds);
  const std::string& TrustedCAFile() const { return FTrustedCAFile; }
  void SetTrustedCAFile(const std::string& path) { FTrustedCAFile = path; }

  void LoadFromXML(TxmlNode* node, ILKLoaderContext* context) override;
  // Writes the file, then brings the secret store in line: the password
  // under the user name when StorePassword is true, otherwise none at all.
  void Save() override;

protected:
  // store: where the password is remembered; none means the desktop's
  // secret store. Not owned.
  explicit TConfig(ISecretStore* store = nullptr);
  ~TConfig() override = default;
  void AfterConstruction() override;

private:
  ISecretStore* FStore;
  std::string FAPIURL;
  bool FStorePassword = true;
  std::string FPassword;
  std::string FUserName;
  int64_t FMaxReplySize = DefaultMaxReplySize;
  int64_t FCallTimeLimit = DefaultCallTimeLimit;
  std::string FTrustedCAFile;
  // The user name whose secret-store entry this object stands for: the one
  // it was loaded with, then the one it last saved.
  std::string FStoreUserName;
};

// The settings of this run; made by InitSettings, freed by FinalizeSettings.
extern TConfig* Config;

// Start-up: XDG becomes the program's path class, then Config is made, which
// reads config.xml and the remembered password. store replaces the desktop's
// secret store (tests). A file that cannot be read raises, and Config stays
// empty.
void InitSettings(ISecretStore* store = nullptr);
// Shut-down: saves Config (backup, file, secret store) and frees it. When
// the file could not be read in this run nothing is saved, so a damaged
// file is left for the user to look at. Config is freed even when saving
// raises.
void FinalizeSettings();
