// MorvekConfig: the program's settings, where the API server is and who logs
// in to it, kept in config.xml under the "morvek-editor" configuration
// directory; the password is remembered in the desktop's secret store.
#pragma once

#include "app/SecretStore.h"
#include "framework/LKConfig.h"
#include "framework/LKPaths.h"

#include <functional>
#include <memory>
#include <string>

class TPaths : public TLKPaths {
public:
  std::string ApplicationName() const override { return "morvek-editor"; }
  // The one instance the global XDG points at.
  static TPaths* Instance();
};

// Made through TLKConfig::Create<TConfig>(store), which loads config.xml and
// then asks the secret store for the password.
//
// The password never enters the file: its property is not stored, so the
// generic writer leaves it out whatever StorePassword says, and the reader
// is extended to still accept a Password element of an older file when
// StorePassword is true.
//
// The secret store is asked at three moments, never at exit: after loading
// (the lookup, answered when the store answers), after a successful login
// (LoginSucceeded remembers the password), and when StorePassword is
// switched off (every entry of the program is forgotten). Entries are keyed
// by the user name; a login under a changed name stores under the new name
// and removes the entry of the old one, so the store keeps one password of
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
  // Switched off once loaded, it forgets every password of the program in
  // the secret store.
  void SetStorePassword(bool value);
  const std::string& Password() const { return FPassword; }
  void SetPassword(const std::string& value);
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
  // The language of the window: a shipped language's code ("de"), or empty
  // for the desktop's; another code means the desktop's. Written to the
  // file only when set; Help > Language sets it.
  const std::string& Language() const { return FLanguage; }
  void SetLanguage(const std::string& code);

  void LoadFromXML(TxmlNode* node, ILKLoaderContext* context) override;

  // A login with UserName and Password has succeeded: when StorePassword is
  // true the password is remembered under the user name (an empty one
  // clears the entry) and a former user name's entry goes. done gets
  // whether the store took it; it is not called when nothing is remembered.
  void LoginSucceeded(ISecretStore::TDone done = nullptr);
  // Called when the remembered password arrives after start and has become
  // the Password: the user had neither typed one nor changed the user name
  // meanwhile. Runs where the store delivers its answers.
  // Asks the store for the user's remembered password (done once the
  // settings are read); the answer, when it comes, is taken unless a
  // password was typed or the user changed meanwhile.
  void RecallPassword();
  void SetOnPasswordFound(std::function<void()> handler) { FOnPasswordFound = std::move(handler); }
  // Where the password is remembered (not owned); tests put their own.
  ISecretStore* SecretStore() const { return FStore; }
  void SetSecretStore(ISecretStore* store) { FStore = store; }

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
  std::string FLanguage;
  // The user name whose secret-store entry this object stands for: the one
  // it was loaded with, then the one of the last successful login.
  std::string FStoreUserName;
  // Loaded: from now on a switched-off StorePassword is the user's.
  bool FConstructed = false;
  // A password was set after the lookup started; its answer then loses.
  bool FPasswordSet = false;
  std::function<void()> FOnPasswordFound;
  // Answers of the store that come after this object went find it gone.
  std::shared_ptr<char> FAlive = std::make_shared<char>();
};

// The settings of this run; made by InitSettings, freed by FinalizeSettings.
extern TConfig* Config;

// Start-up: XDG becomes the program's path class, then Config is made, which
// reads config.xml and asks for the remembered password. store replaces the desktop's
// secret store (tests). A file that cannot be read raises, and Config stays
// empty.
void InitSettings(ISecretStore* store = nullptr);
// Shut-down: saves Config (backup and file) and frees it; the secret store
// is not asked. When
// the file could not be read in this run nothing is saved, so a damaged
// file is left for the user to look at. Config is freed even when saving
// raises.
void FinalizeSettings();
