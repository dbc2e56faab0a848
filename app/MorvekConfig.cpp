#include "app/MorvekConfig.h"

#include "framework/LKTranslate.h"

#include <algorithm>

TConfig* Config = nullptr;

TPaths* TPaths::Instance() {
  static TPaths paths;
  return &paths;
}

namespace {

ISecretStore* DesktopSecretStore() {
  static TSecretStore store;
  return &store;
}

// http or https, then "//" and a host: the text before the first ':' is the
// scheme, compared exactly.
bool IsHTTPURL(const std::string& value) {
  size_t colon = value.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = value.substr(0, colon);
  if (scheme != "http" && scheme != "https") return false;
  if (value.compare(colon + 1, 2, "//") != 0) return false;
  size_t host = colon + 3;
  return host < value.size() && value[host] != '/';
}

} // namespace

const TLKClass* TConfig::StaticClass() {
  static const TLKClass* cls =
      // untranslated: the class name and the property names below
      TLKClassBuilder<TConfig>("TConfig", TLKConfig::StaticClass())
          .Factory([]() -> TLKBaseObject* { return TLKConfig::Create<TConfig>(); })
          .String("APIURL", &TConfig::APIURL, &TConfig::SetAPIURL)
          .Boolean("StorePassword", &TConfig::StorePassword, &TConfig::SetStorePassword)
          .String("Password", &TConfig::Password, &TConfig::SetPassword) // untranslated: a name
          .Stored(false)
          .String("UserName", &TConfig::UserName, &TConfig::SetUserName)
          .Integer("MaxReplySize", &TConfig::MaxReplySize, &TConfig::SetMaxReplySize)
          .StoredIf([](const TConfig& c) { return c.MaxReplySize() != DefaultMaxReplySize; })
          .Integer("CallTimeLimit", &TConfig::CallTimeLimit, &TConfig::SetCallTimeLimit)
          .StoredIf([](const TConfig& c) { return c.CallTimeLimit() != DefaultCallTimeLimit; })
          .String("TrustedCAFile", &TConfig::TrustedCAFile, &TConfig::SetTrustedCAFile)
          .StoredIf([](const TConfig& c) { return !c.TrustedCAFile().empty(); })
          .String("Language", &TConfig::Language, &TConfig::SetLanguage) // untranslated: a name
          .StoredIf([](const TConfig& c) { return !c.Language().empty(); })
          .Build();
  return cls;
}

TConfig::TConfig(ISecretStore* store)
    : FStore(store ? store : DesktopSecretStore()), FAPIURL(DefaultAPIURL) {}

void TConfig::SetAPIURL(const std::string& value) {
  if (value == FAPIURL) return;
  if (!IsHTTPURL(value)) return;
  FAPIURL = value;
  if (FAPIURL.back() != '/') FAPIURL += '/';
}

void TConfig::SetMaxReplySize(int64_t megabytes) {
  // Beyond what 64-bit byte counts hold, or below one reply of any use.
  FMaxReplySize = std::clamp<int64_t>(megabytes, 1, int64_t(1) << 30);
}

void TConfig::SetLanguage(const std::string& code) {
  FLanguage.clear();
  for (const TLKLanguage& language : LKShippedLanguages())
    if (language.Code == code) FLanguage = code;
}

void TConfig::SetCallTimeLimit(int64_t seconds) {
  FCallTimeLimit = std::clamp<int64_t>(seconds, 10, int64_t(1) << 30);
}

void TConfig::LoadFromXML(TxmlNode* node, ILKLoaderContext* context) {
  TLKConfig::LoadFromXML(node, context);
  // The generic reader skips what is written only when not the default,
  // since at load time it still is: these are read here.
  for (auto& child : node->Children()) {
    if (child->NodeType() != ntElement || child->GetAttribute("noprop") == "noprop") continue;
    int64_t number = 0;
    if (child->NameIs("MaxReplySize") && LKTryParseInt64(child->GetContent(), number))
      SetMaxReplySize(number);
    else if (child->NameIs("CallTimeLimit") && LKTryParseInt64(child->GetContent(), number))
      SetCallTimeLimit(number);
    else if (child->NameIs("TrustedCAFile"))
      SetTrustedCAFile(child->GetContent());
    else if (child->NameIs("Language")) // untranslated: an element name
      SetLanguage(child->GetContent());
  }
  // A password kept in the file by an older version still counts when the
  // file says it may be remembered; the next save leaves it out of the
  // file, and the next successful login puts it in the secret store. The last such element wins, as with any property.
  if (!StorePassword()) return;
  for (auto& child : node->Children()) {
    // untranslated: an element name
    if (child->NodeType() != ntElement || !child->NameIs("Password")) continue;
    if (child->GetAttribute("noprop") == "noprop") continue;
    SetPassword(child->GetContent());
  }
}

void TConfig::SetStorePassword(bool value) {
  const bool switchedOff = FStorePassword && !value;
  FStorePassword = value;
  if (switchedOff && FConstructed) FStore->ClearAll(nullptr);
}

void TConfig::SetPassword(const std::string& value) {
  FPassword = value;
  FPasswordSet = true;
}

void TConfig::AfterConstruction() {
  TLKConfig::AfterConstruction();
  FStoreUserName = FUserName;
  FConstructed = true;
  if (!FStorePassword) {
    // Not remembering means nothing of ours stays in the store, whatever an
    // earlier run or version left there.
    FStore->ClearAll(nullptr);
    return;
  }
  RecallPassword();
}

void TConfig::RecallPassword() {
  if (!FStorePassword) return;
  FPasswordSet = false;
  std::weak_ptr<char> alive = FAlive;
  const std::string user = FUserName;
  FStore->Lookup(user, [this, alive, user](std::optional<std::string> remembered) {
    if (alive.expired() || !remembered) return;
    // What the user typed, or a name changed meanwhile, wins.
    if (FPasswordSet || user != FUserName || !FStorePassword) return;
    FPassword = std::move(*remembered);
    if (FOnPasswordFound) FOnPasswordFound();
  });
}

void TConfig::LoginSucceeded(ISecretStore::TDone done) {
  if (!FStorePassword) return;
  // An empty password is nothing to remember.
  if (FPassword.empty())
    FStore->Clear(FUserName, std::move(done));
  else
    FStore->Store(FUserName, FPassword, std::move(done));
  if (FStoreUserName != FUserName) FStore->Clear(FStoreUserName, nullptr);
  FStoreUserName = FUserName;
}

void InitSettings(ISecretStore* store) {
  XDG = TPaths::Instance();
  Config = TLKConfig::Create<TConfig>(store);
}

void FinalizeSettings() {
  if (!Config) return;
  TLKOwned<TConfig> config(Config);
  Config = nullptr;
  if (!config->LoadFailed()) config->Save();
}
