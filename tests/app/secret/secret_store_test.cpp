// The libsecret store against a real Secret Service, or against none.
//
// Run through with-keyring.sh (MORVEK_PRIVATE_KEYRING=1: a throw-away
// gnome-keyring on a private bus) the passwords must round-trip. Run with
// MORVEK_EXPECT_NO_STORE=1 and no reachable bus, every call must fail
// softly. Run in neither mode the tests skip, so they never touch the
// keyring of whoever starts the binary by hand.

#include "app/MorvekConfig.h"
#include "app/SecretStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

bool EnvIs(const char* name, const char* value) {
  const char* v = std::getenv(name);
  return v && std::string(v) == value;
}

bool ExpectNoStore() {
  return EnvIs("MORVEK_EXPECT_NO_STORE", "1");
}
bool PrivateKeyring() {
  return EnvIs("MORVEK_PRIVATE_KEYRING", "1");
}

// The items of the tests carry their own application name, apart from the
// program's.
const char* const TestApplication = "morvek-editor-test";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SecretStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!ExpectNoStore() && !PrivateKeyring())
      GTEST_SKIP()
          << "needs MORVEK_PRIVATE_KEYRING=1 (with-keyring.sh) or MORVEK_EXPECT_NO_STORE=1";
    if (PrivateKeyring()) {
      ASSERT_TRUE(Store.ClearAll()) << "the private keyring does not answer";
    }
  }
  void TearDown() override {
    if (PrivateKeyring()) Store.ClearAll();
  }

  TSecretStore Store{TestApplication};
};

// The settings object on a temporary configuration directory, using the
// real store.
class SecretStoreConfigTest : public SecretStoreTest {
protected:
  void SetUp() override {
    SecretStoreTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::string tmpl = (fs::temp_directory_path() / "morvek-secret-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    FDir = tmpl;
    if (const char* v = std::getenv("XDG_CONFIG_HOME")) FOldXdg = v;
    setenv("XDG_CONFIG_HOME", FDir.c_str(), 1);
    FOldPaths = XDG;
    XDG = TPaths::Instance();
    LKResetPathCache();
  }
  void TearDown() override {
    if (!FDir.empty()) {
      XDG = FOldPaths;
      LKResetPathCache();
      if (FOldXdg)
        setenv("XDG_CONFIG_HOME", FOldXdg->c_str(), 1);
      else
        unsetenv("XDG_CONFIG_HOME");
      std::error_code ec;
      fs::remove_all(FDir, ec);
    }
    SecretStoreTest::TearDown();
  }

  TLKOwned<TConfig> NewConfig() { return TLKOwned<TConfig>(TLKConfig::Create<TConfig>(&Store)); }
  std::string ConfigPath() const { return FDir + "/morvek-editor/config.xml"; }

private:
  std::string FDir;
  std::optional<std::string> FOldXdg;
  TLKPaths* FOldPaths = nullptr;
};

} // namespace

TEST_F(SecretStoreTest, StoreLookupClear) {
  if (ExpectNoStore()) {
    EXPECT_FALSE(Store.Store("alice", "pw-alice"));
    EXPECT_EQ(Store.Lookup("alice"), std::nullopt);
    EXPECT_FALSE(Store.Clear("alice"));
    EXPECT_FALSE(Store.ClearAll());
    return;
  }
  ASSERT_TRUE(Store.Store("alice", "pw-alice"));
  ASSERT_TRUE(Store.Store("bob", "pw-bob ü €"));
  EXPECT_EQ(Store.Lookup("alice"), "pw-alice");
  EXPECT_EQ(Store.Lookup("bob"), "pw-bob ü €");
  EXPECT_EQ(Store.Lookup("carol"), std::nullopt);
  EXPECT_EQ(Store.Lookup(""), std::nullopt);

  // Storing again replaces; clearing one user leaves the others.
  ASSERT_TRUE(Store.Store("alice", "pw-alice-2"));
  EXPECT_EQ(Store.Lookup("alice"), "pw-alice-2");
  EXPECT_TRUE(Store.Clear("alice"));
  EXPECT_EQ(Store.Lookup("alice"), std::nullopt);
  EXPECT_TRUE(Store.Clear("alice")); // nothing left to clear is fine
  EXPECT_EQ(Store.Lookup("bob"), "pw-bob ü €");
}

TEST_F(SecretStoreTest, ClearAllKeepsOtherApplications) {
  TSecretStore other("morvek-editor-test-other");
  if (ExpectNoStore()) {
    EXPECT_FALSE(other.Store("alice", "pw"));
    EXPECT_EQ(other.Lookup("alice"), std::nullopt);
    return;
  }
  ASSERT_TRUE(Store.Store("alice", "pw-a"));
  ASSERT_TRUE(Store.Store("bob", "pw-b"));
  ASSERT_TRUE(other.Store("alice", "pw-other"));
  EXPECT_EQ(other.Lookup("alice"), "pw-other");
  EXPECT_TRUE(Store.ClearAll());
  EXPECT_EQ(Store.Lookup("alice"), std::nullopt);
  EXPECT_EQ(Store.Lookup("bob"), std::nullopt);
  EXPECT_EQ(other.Lookup("alice"), "pw-other");
  EXPECT_TRUE(other.ClearAll());
}

TEST_F(SecretStoreConfigTest, PasswordRoundTripThroughTheSettings) {
  {
    auto config = NewConfig();
    config->SetUserName("alice");
    config->SetPassword("pw-round-trip");
    EXPECT_NO_THROW(config->Save());
  }
  const std::string file = ReadFile(ConfigPath());
  EXPECT_NE(file.find("<UserName>alice</UserName>"), std::string::npos) << file;
  EXPECT_EQ(file.find("pw-round-trip"), std::string::npos) << file;

  if (ExpectNoStore()) {
    // Nothing remembered, nothing raised.
    EXPECT_EQ(NewConfig()->Password(), "");
    return;
  }
  EXPECT_EQ(Store.Lookup("alice"), "pw-round-trip");
  {
    auto config = NewConfig();
    EXPECT_EQ(config->Password(), "pw-round-trip");
    config->SetStorePassword(false);
    config->Save();
  }
  EXPECT_EQ(Store.Lookup("alice"), std::nullopt);
  auto config = NewConfig();
  EXPECT_EQ(config->Password(), "");
  // Remembering again after a switch-off starts from nothing.
  config->SetStorePassword(true);
  config->Save();
  EXPECT_EQ(NewConfig()->Password(), "");
}
