// The configuration directory, the settings file and the settings object,
// with an in-memory secret store standing in for the desktop's.

#include "app/MorvekConfig.h"
#include "framework/LKConfig.h"
#include "framework/LKPaths.h"
#include "framework/LKXML.h"
#include "tests/app/MemorySecretStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the length of a test and puts back what
// was there before.
class TEnvVar {
public:
  // The old value is copied into a string here, because a later setenv may invalidate the pointer
  // that getenv returned. The name is kept as a bare pointer, so it must outlive the object; the
  // fixture passes string literals.
  explicit TEnvVar(const char* name) : FName(name) {
    // An unset variable leaves FOld without a value, while one set to "" leaves an empty string.
    // The destructor needs the difference to choose between unsetenv and setenv.
    if (const char* v = std::getenv(name)) FOld = v;
  }
  ~TEnvVar() {
    if (FOld)
      setenv(FName, FOld->c_str(), 1);
    else
      unsetenv(FName);
  }
  // A copy would hold the same saved value and write it back a second time when it is destroyed,
  // possibly in the middle of a test.
  TEnvVar(const TEnvVar&) = delete;
  TEnvVar& operator=(const TEnvVar&) = delete;
  // Passing nullopt removes the variable, and passing "" sets it to nothing. The path cases try
  // both.
  void Set(const std::optional<std::string>& value) {
    if (value)
      setenv(FName, value->c_str(), 1);
    else
      unsetenv(FName);
  }

private:
  const char* FName;
  std::optional<std::string> FOld;
};

// A file that cannot be opened reads as an empty string, without an error. Tests that look for
// forbidden text in a backup that does not exist yet depend on this.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Missing parent directories are made first. The stream is a temporary, so the file is flushed and
// closed before the function returns and can be read at once.
void WriteFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The result has no trailing slash, so the expected paths add one after "{E}".
std::string ExecutableDirectory() {
  return fs::read_symlink("/proc/self/exe").parent_path().string();
}

using TFakeSecretStore = TMemorySecretStore;

// A private temporary tree with XDG_CONFIG_HOME and HOME pointing into it,
// the path cache emptied and XDG set to the program's path class.
class ConfigEnvTest : public ::testing::Test {
protected:
  // The variables point into the new tree before the cache is emptied, so the first lookup of a
  // test works out its path from them and not from what an earlier test left.
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "morvek-config-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, which is why it gets the string's own
    // writable buffer.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    Dir = tmpl;
    FXdg.Set(Dir + "/cfg");
    FHome.Set(Dir + "/home");
    FSavedXDG = XDG;
    XDG = TPaths::Instance();
    LKResetPathCache();
  }
  // The environment is still redirected here: the TEnvVar members put it back when the fixture is
  // destroyed, after TearDown.
  void TearDown() override {
    XDG = FSavedXDG;
    LKResetPathCache();
    std::error_code ec;
    // The overload with an error code reports a failed removal through ec instead of throwing.
    fs::remove_all(Dir, ec);
  }

  std::string ConfigDir() const { return Dir + "/cfg/morvek-editor"; }
  std::string ConfigPath() const { return ConfigDir() + "/config.xml"; }

  // Creating the object reads the settings file at once, so calling this again stands for the next
  // start of the program. All objects of one test share the fixture's Store, which is how a
  // password outlasts the object that stored it.
  TLKOwned<TConfig> NewConfig() { return TLKOwned<TConfig>(TLKConfig::Create<TConfig>(&Store)); }

  std::string Dir;
  TFakeSecretStore Store;
  // Both members save the outer values while the fixture is being constructed, before SetUp
  // changes them.
  TEnvVar FXdg{"XDG_CONFIG_HOME"};
  TEnvVar FHome{"HOME"};

private:
  TLKPaths* FSavedXDG = nullptr;
};

// The element children of the saved file's root, as (name, text).
std::vector<std::pair<std::string, std::string>> Elements(const TxmlDocument& doc) {
  // Comments and the white space between elements are skipped. Document order is kept, so
  // comparing the result also checks the order in which settings are written.
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& c : doc.Root()->Children())
    if (c->NodeType() == ntElement) out.emplace_back(c->GetName(), c->GetContent());
  return out;
}

// TEST_F takes the class name as the suite name, so these empty classes group the tests under two
// names with one shared fixture.
class LKPathsTest : public ConfigEnvTest {};
class TConfigTest : public ConfigEnvTest {};

// Compared as a whole, for the base class called directly and for a null XDG alike.
const char* const NotSubclassed = "You must subclass TLKXDGPaths and assign the class to the "
                                  "global XDG variable to use XDG paths.";

} // namespace

// ---------------------------------------------------------------------------
// LKPaths

struct PathCase {
  // Becomes the last part of the test's name, so it must be unique within the list and made of
  // letters, digits or underscores.
  const char* Name;
  std::optional<std::string> Xdg;  // "{T}" stands for the temporary tree
  std::optional<std::string> Home; // nullopt: unset
  std::string Expected;            // "{E}" stands for the executable's directory
};

// Without this, googletest would print the raw bytes of the struct when a case fails.
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << c.Name;
}

class LKPathsResolveTest : public ConfigEnvTest, public ::testing::WithParamInterface<PathCase> {};

// Replaces every placeholder: with tmp "/tmp/a", "{T}/x/" becomes "/tmp/a/x/".
static std::string Expand(std::string s, const std::string& tmp) {
  for (auto [key, value] : {std::pair<std::string, std::string>{"{T}", tmp},
                            std::pair<std::string, std::string>{"{E}", ExecutableDirectory()}}) {
    // The search restarts from the beginning after each replacement, so the loop ends only because
    // no value contains its own key.
    for (size_t pos; (pos = s.find(key)) != std::string::npos;)
      s.replace(pos, key.size(), value);
  }
  return s;
}

// SetUp emptied the cache and nothing has asked for the directory since, so the variables set here
// still take effect.
TEST_P(LKPathsResolveTest, FindsAndCreatesTheDirectory) {
  const PathCase& c = GetParam();
  FXdg.Set(c.Xdg ? std::optional(Expand(*c.Xdg, Dir)) : std::nullopt);
  FHome.Set(c.Home ? std::optional(Expand(*c.Home, Dir)) : std::nullopt);
  std::string expected = Expand(c.Expected, Dir);

  // This call must come first, since it is what creates the directory checked on the next line.
  EXPECT_EQ(XDG->GetConfigDirectory(), expected);
  EXPECT_TRUE(fs::is_directory(expected));
  // The directory already ends in a slash, so the file name is appended directly. For an XDG value
  // of "{T}/x/" the doubled slash therefore stays in the file's path too.
  EXPECT_EQ(NewConfig()->ConfigFilePath(), expected + "config.xml");
}

// An empty variable counts as unset: XDG_CONFIG_HOME is tried first, then .config under HOME, then
// the executable's own directory, which gets no subdirectory for the program.
INSTANTIATE_TEST_SUITE_P(
    LKPaths, LKPathsResolveTest,
    ::testing::Values(
        PathCase{"XdgSet", "{T}/x", "{T}/h", "{T}/x/morvek-editor/"},
        PathCase{"XdgTrailingSlashDoubles", "{T}/x/", "{T}/h", "{T}/x//morvek-editor/"},
        PathCase{"XdgEmptyUsesHome", "", "{T}/h", "{T}/h/.config/morvek-editor/"},
        PathCase{"XdgUnsetUsesHome", std::nullopt, "{T}/h", "{T}/h/.config/morvek-editor/"},
        PathCase{"NeitherUsesExecutableDir", std::nullopt, std::nullopt, "{E}/"},
        PathCase{"BothEmptyUseExecutableDir", "", "", "{E}/"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LKPathsTest, BaseClassAndMissingPathClassRaise) {
  TLKPaths base;
  try {
    base.GetConfigDirectory();
    // FAIL records the failure and returns from the test; it does not throw, so the handler below
    // cannot swallow it.
    FAIL() << "no error";
  } catch (const ELKPathError& e) {
    EXPECT_STREQ(e.what(), NotSubclassed);
  }

  // Deriving alone is not enough: a class that gives no application name is refused like the base
  // class.
  struct TUnnamed : TLKPaths {};
  TUnnamed unnamed;
  EXPECT_THROW(unnamed.GetConfigDirectory(), ELKPathError);

  // TearDown puts the saved pointer back, so the null value does not reach the next test.
  XDG = nullptr;
  try {
    NewConfig();
    FAIL() << "no error";
  } catch (const ELKPathError& e) {
    EXPECT_STREQ(e.what(), NotSubclassed);
  }
}

TEST_F(LKPathsTest, CacheHoldsUntilReset) {
  std::string first = XDG->GetConfigDirectory();
  // The changed variable goes unnoticed while the cached path stands, and it counts again after
  // the reset.
  FXdg.Set(Dir + "/other");
  EXPECT_EQ(XDG->GetConfigDirectory(), first);
  LKResetPathCache();
  EXPECT_EQ(XDG->GetConfigDirectory(), Dir + "/other/morvek-editor/");
}

TEST_F(LKPathsTest, SubclassNamesItsConfigDirectory) {
  // The two names differ so that the result shows which one is used: the path ends in
  // "app-settings", not "app".
  struct TOtherPaths : TLKPaths {
    std::string ApplicationName() const override { return "app"; }
    std::string ConfigDirectoryName() const override { return "app-settings"; }
  } other;
  EXPECT_EQ(other.GetConfigDirectory(), Dir + "/cfg/app-settings/");
}

TEST_F(LKPathsTest, DirectoryThatCannotBeCreated) {
  // A regular file stands once in place of a parent, once in place of the
  // directory itself.
  for (std::string blocker : {Dir + "/cfg", ConfigDir()}) {
    SCOPED_TRACE(blocker);
    WriteFile(blocker, "in the way");
    // The message names the wanted directory in both rounds, even when the obstacle is its parent,
    // and without the trailing slash that a successful call returns.
    const std::string message = "Could not create config directory: '" + ConfigDir() + "'.";
    try {
      XDG->GetConfigDirectory();
      FAIL() << "no error";
    } catch (const ELKPathError& e) {
      EXPECT_EQ(e.what(), message);
    }
    // Creating the settings object fails the same way and writes nothing.
    try {
      NewConfig();
      FAIL() << "no error";
    } catch (const ELKPathError& e) {
      EXPECT_EQ(e.what(), message);
    }
    EXPECT_EQ(ReadFile(blocker), "in the way");

    // Nothing was cached: once the way is clear the directory is made.
    fs::remove(blocker);
    // There is no cache reset before this call, so it would fail if the earlier error had been
    // remembered.
    EXPECT_EQ(XDG->GetConfigDirectory(), ConfigDir() + "/");
    // The second round needs a fresh start: a cached path would hide the new obstacle, and the
    // blocking file could not be written where a directory stands.
    LKResetPathCache();
    fs::remove_all(Dir + "/cfg");
  }
}

// ---------------------------------------------------------------------------
// TConfig

struct URLCase {
  const char* Name;
  std::string Value;
  std::string Expected; // empty: the previous value stays
};

// The quotes make an empty value and a leading space visible in the output.
void PrintTo(const URLCase& c, std::ostream* os) {
  *os << '"' << c.Value << '"';
}

class TConfigAPIURLTest : public ConfigEnvTest, public ::testing::WithParamInterface<URLCase> {};

TEST_P(TConfigAPIURLTest, SetterAndFileReader) {
  const URLCase& c = GetParam();
  // A valid address is set first, so a rejected value can be seen to leave it in place.
  const std::string previous = "http://127.0.0.1:8080/api/";
  const std::string expected = c.Expected.empty() ? previous : c.Expected;

  auto config = NewConfig();
  EXPECT_EQ(config->APIURL(), TConfig::DefaultAPIURL);
  config->SetAPIURL(previous);
  config->SetAPIURL(c.Value);
  EXPECT_EQ(config->APIURL(), expected);

  // The file reader goes through the same setter: a rejected value keeps
  // the default.
  TxmlDocument doc;
  doc.LoadFromString("<Config/>");
  doc.Root()->AddChild("APIURL")->SetContent(c.Value);
  WriteFile(ConfigPath(), doc.SaveToString());
  // The first object was never saved, so the file holds just the value under test. A rejected one
  // gives the default here, not the previous address, because this object starts anew.
  EXPECT_EQ(NewConfig()->APIURL(), c.Expected.empty() ? TConfig::DefaultAPIURL : c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    TConfig, TConfigAPIURLTest,
    ::testing::Values(
        URLCase{"HttpsGetsSlash", "https://example.org/api", "https://example.org/api/"},
        URLCase{"HttpGetsSlash", "http://localhost:9000", "http://localhost:9000/"},
        URLCase{"SlashKept", "https://example.org/api/", "https://example.org/api/"},
        URLCase{"Ftp", "ftp://example.org/api/", ""},
        URLCase{"Misspelt", "htp://example.org/api/", ""},
        URLCase{"UpperCase", "HTTPS://example.org/api/", ""},
        URLCase{"NoScheme", "example.org/api/", ""}, URLCase{"SchemeOnlyWord", "https", ""},
        URLCase{"NoDoubleSlash", "https:example.org/api/", ""},
        URLCase{"OneSlash", "https:/example.org/api/", ""}, URLCase{"NoHost", "https:///api/", ""},
        URLCase{"NothingAfterSlashes", "https://", ""},
        URLCase{"OtherSchemeFirst", "mailto:https://example.org/", ""},
        URLCase{"LeadingSpace", " https://example.org/", ""}, URLCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TConfigTest, FirstRunThenTwoSaves) {
  auto config = NewConfig();
  EXPECT_EQ(config->APIURL(), TConfig::DefaultAPIURL);
  EXPECT_TRUE(config->StorePassword());
  EXPECT_EQ(config->UserName(), "");
  EXPECT_EQ(config->Password(), "");
  EXPECT_FALSE(fs::exists(ConfigPath())); // creating reads, never writes

  config->Save();
  const std::string first = ReadFile(ConfigPath());
  // There was no earlier file to keep, so the first save makes no backup.
  EXPECT_FALSE(fs::exists(ConfigPath() + "~"));
  TxmlDocument doc;
  doc.LoadFromString(first);
  EXPECT_EQ(doc.Root()->GetName(), "Config");
  EXPECT_EQ(doc.Root()->GetAttribute("class"), "TConfig");
  using E = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(Elements(doc),
            (E{{"APIURL", TConfig::DefaultAPIURL}, {"StorePassword", "True"}, {"UserName", ""}}));
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the text begins with the declaration.
  EXPECT_EQ(first.rfind("<?xml", 0), 0u);

  config->SetUserName("alice");
  config->SetStorePassword(false);
  config->Save();
  // The backup is the previous file byte for byte, not a fresh rendering of the old settings.
  EXPECT_EQ(ReadFile(ConfigPath() + "~"), first);
  doc.LoadFromString(ReadFile(ConfigPath()));
  EXPECT_EQ(
      Elements(doc),
      (E{{"APIURL", TConfig::DefaultAPIURL}, {"StorePassword", "False"}, {"UserName", "alice"}}));
  // Only the file and its backup are left in the directory.
  EXPECT_EQ(std::distance(fs::directory_iterator(ConfigDir()), fs::directory_iterator()), 2);
}

TEST_F(TConfigTest, ReadsKnownElementsAndIgnoresTheRest) {
  // Element names match without regard to case, so "username" sets the user name. The later
  // UserName carries the noprop attribute and is passed over; "bob" would not survive if it were
  // read.
  WriteFile(ConfigPath(), R"(<?xml version="1.0"?>
<Config class="TConfig">
  <!-- a comment -->
  <StorePassword>False</StorePassword>
  <Colour>red</Colour>
  <UserNme>typo</UserNme>
  <username>bob</username>
  <UserName noprop="noprop">skipped</UserName>
  <Template>1</Template>
</Config>
)");
  auto config = NewConfig();
  EXPECT_EQ(config->APIURL(), TConfig::DefaultAPIURL); // missing element keeps the default
  EXPECT_FALSE(config->StorePassword());
  EXPECT_EQ(config->UserName(), "bob");
}

// The network's limits and an added authority live only in the file, and
// only when they differ from their defaults; what cannot work is brought
// into range rather than taken.
TEST_F(TConfigTest, NetworkSettingsAreWrittenOnlyWhenChanged) {
  WriteFile(ConfigPath(), R"(<?xml version="1.0"?>
<Config class="TConfig">
  <MaxReplySize>512</MaxReplySize>
  <CallTimeLimit>3</CallTimeLimit>
  <TrustedCAFile>/etc/company/ca.pem</TrustedCAFile>
</Config>
)");
  auto config = NewConfig();
  EXPECT_EQ(config->MaxReplySize(), 512);
  // The file's 3 is raised to the lower bound of 10, while 512 is within range and kept.
  EXPECT_EQ(config->CallTimeLimit(), 10) << "a limit too short for any call";
  EXPECT_EQ(config->TrustedCAFile(), "/etc/company/ca.pem");
  // The setter applies a lower bound as well: 0 becomes 1, and the save below writes the corrected
  // numbers, not those first given.
  config->SetMaxReplySize(0);
  EXPECT_EQ(config->MaxReplySize(), 1);
  config->Save();
  TxmlDocument doc;
  doc.LoadFromString(ReadFile(ConfigPath()));
  using E = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(Elements(doc), (E{{"APIURL", TConfig::DefaultAPIURL},
                              {"StorePassword", "True"},
                              {"UserName", ""},
                              {"MaxReplySize", "1"},
                              {"CallTimeLimit", "10"},
                              {"TrustedCAFile", "/etc/company/ca.pem"}}));

  // With both limits at their defaults and the authority path empty, the next save drops the three
  // elements again.
  config->SetMaxReplySize(TConfig::DefaultMaxReplySize);
  config->SetCallTimeLimit(TConfig::DefaultCallTimeLimit);
  config->SetTrustedCAFile("");
  config->Save();
  doc.LoadFromString(ReadFile(ConfigPath()));
  EXPECT_EQ(Elements(doc),
            (E{{"APIURL", TConfig::DefaultAPIURL}, {"StorePassword", "True"}, {"UserName", ""}}));
}

struct PasswordElementCase {
  // The literal text of the element; "1" is understood as true just like "True".
  const char* StorePassword;
  bool Read;
};

void PrintTo(const PasswordElementCase& c, std::ostream* os) {
  *os << c.StorePassword;
}

class TConfigPasswordElementTest : public ConfigEnvTest,
                                   public ::testing::WithParamInterface<PasswordElementCase> {};

// An older file may still hold the password: it counts only while the file
// allows remembering it, and the next save moves it out of the file.
TEST_P(TConfigPasswordElementTest, ReadOnlyWhenRemembered) {
  const auto& c = GetParam();
  WriteFile(ConfigPath(), std::string("<Config class=\"TConfig\"><StorePassword>") +
                              c.StorePassword +
                              "</StorePassword><Password>file-pw-1</Password>"
                              "<UserName>alice</UserName></Config>");
  // An entry of a different user shows how far clearing goes: it survives while passwords are
  // remembered and goes when they are not.
  Store.Entries["carol"] = "left-over";
  auto config = NewConfig();
  EXPECT_EQ(config->Password(), c.Read ? "file-pw-1" : "");

  config->Save();
  const std::string saved = ReadFile(ConfigPath());
  // The search text has no closing bracket, so an element with attributes would be found too.
  // "<StorePassword" does not match, because the bracket must come directly before "Password".
  EXPECT_EQ(saved.find("<Password"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("file-pw-1"), std::string::npos) << saved;
  using M = std::map<std::string, std::string>;
  if (c.Read) {
    EXPECT_EQ(Store.Entries, (M{{"carol", "left-over"}})); // saving is not logging in
    config->LoginSucceeded();
    EXPECT_EQ(Store.Entries, (M{{"alice", "file-pw-1"}, {"carol", "left-over"}}));
  } else {
    EXPECT_EQ(Store.Entries, M{}); // not remembering clears every entry of the program
  }
}

INSTANTIATE_TEST_SUITE_P(TConfig, TConfigPasswordElementTest,
                         ::testing::Values(PasswordElementCase{"False", false},
                                           PasswordElementCase{"True", true},
                                           PasswordElementCase{"1", true}),
                         [](const auto& info) {
                           return std::string("StorePassword_") + info.param.StorePassword;
                         });

TEST_F(TConfigTest, PasswordNeverWritten) {
  // The four rounds share one directory, so each later round loads the file of the round before
  // and turns it into the backup.
  for (bool remember : {true, false})
    for (bool available : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "remember=" << remember << " available=" << available);
      Store.Available = available;
      auto config = NewConfig();
      config->SetUserName("alice");
      // The markup characters would be escaped in XML, so the checks look for "s3cr3t", a part
      // that reads the same either way.
      config->SetPassword("s3cr3t <&> pw");
      config->SetStorePassword(remember);
      EXPECT_NO_THROW(config->Save());
      for (const std::string& file : {ConfigPath(), ConfigPath() + "~"}) {
        const std::string text = ReadFile(file);
        EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
        EXPECT_EQ(text.find("<Password"), std::string::npos) << text;
      }
    }
}

TEST_F(TConfigTest, RemembersPasswordInTheStore) {
  {
    auto config = NewConfig();
    config->SetUserName("alice");
    config->SetPassword("pw-alice");
    config->Save();
    EXPECT_TRUE(Store.Entries.empty()); // saving is not logging in
    config->LoginSucceeded();
  }
  EXPECT_EQ(Store.Entries.at("alice"), "pw-alice");
  // The file holds no password, so this value can only have come from the store.
  EXPECT_EQ(NewConfig()->Password(), "pw-alice");

  // The store wins over a password element of the file.
  WriteFile(ConfigPath(), "<Config><StorePassword>True</StorePassword><Password>old</Password>"
                          "<UserName>alice</UserName></Config>");
  EXPECT_EQ(NewConfig()->Password(), "pw-alice");

  // Not remembering: switching it off empties the store, and then the store
  // is not even asked.
  {
    auto config = NewConfig();
    config->SetStorePassword(false);
    // Checked before Save: the setter itself clears the entries.
    EXPECT_TRUE(Store.Entries.empty());
    config->Save();
  }
  // The saved file says False, so an entry that turns up later is not picked up.
  Store.Entries["alice"] = "planted";
  EXPECT_EQ(NewConfig()->Password(), "");
}

TEST_F(TConfigTest, UserNameChangeMovesTheEntry) {
  Store.Entries["alice"] = "pw-alice";
  Store.Entries["bob"] = "pw-bob";
  WriteFile(ConfigPath(), "<Config><UserName>alice</UserName></Config>");
  {
    auto config = NewConfig();
    EXPECT_EQ(config->Password(), "pw-alice");
    // The object was loaded as alice, so the login below removes her entry and adds carol's. Bob's
    // was never in use here and stays.
    config->SetUserName("carol");
    config->SetPassword("pw-carol");
    config->LoginSucceeded();
  }
  using M = std::map<std::string, std::string>;
  EXPECT_EQ(Store.Entries, (M{{"bob", "pw-bob"}, {"carol", "pw-carol"}}));

  // A user name changed in the file looks up that user's password.
  WriteFile(ConfigPath(), "<Config><UserName>bob</UserName></Config>");
  auto config = NewConfig();
  EXPECT_EQ(config->Password(), "pw-bob");
  // An emptied password is nothing to remember.
  config->SetPassword("");
  // Logging in with an empty password removes bob's entry and leaves carol's.
  config->LoginSucceeded();
  EXPECT_EQ(Store.Entries, (M{{"carol", "pw-carol"}}));
}

TEST_F(TConfigTest, UnavailableStoreIsNotAnError) {
  Store.Entries["alice"] = "pw-alice";
  Store.Available = false;
  WriteFile(ConfigPath(), "<Config><UserName>alice</UserName></Config>");
  auto config = NewConfig();
  EXPECT_EQ(config->Password(), "");
  config->SetPassword("typed");
  EXPECT_NO_THROW(config->Save());
  // Starts as true, so the check after the call passes only if the callback has run by then and
  // reported failure.
  bool kept = true;
  config->LoginSucceeded([&](bool ok) { kept = ok; });
  EXPECT_FALSE(kept);
  EXPECT_EQ(NewConfig()->Password(), "");
}

TEST_F(TConfigTest, MalformedFileIsReportedAndLeftAlone) {
  // The last text contains a null character and needs its length of 18 spelled out (8 + 1 + 9);
  // otherwise the string would end after "<Config>". The empty text shows that an empty file
  // counts as damaged, unlike a missing one.
  const std::vector<std::string> broken = {
      "<Config class=\"TConfig\"><APIURL>https://x/</Config>",
      "<Config><UserName>al",
      "not xml at all",
      "",
      std::string("<Config>\0</Config>", 18),
  };
  for (const std::string& text : broken) {
    SCOPED_TRACE(text);
    WriteFile(ConfigPath(), text);
    try {
      NewConfig();
      FAIL() << "no error";
    } catch (const ELKConfigError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind("Could not read the configuration file '" + ConfigPath() +
                                  "': "
                                  "XML parser error ",
                              0),
                0u)
          << message;
    }

    // At start-up the error leaves no settings object, and shutdown then
    // writes nothing.
    EXPECT_THROW(InitSettings(&Store), ELKConfigError);
    EXPECT_EQ(Config, nullptr);
    // Must cope with a null Config, since start-up has just failed.
    FinalizeSettings();
    EXPECT_EQ(ReadFile(ConfigPath()), text);
    EXPECT_FALSE(fs::exists(ConfigPath() + "~"));
  }
}

TEST_F(TConfigTest, FailedLoadIsNotSavedAtExit) {
  InitSettings(&Store);
  ASSERT_NE(Config, nullptr);
  Config->SetUserName("alice");
  // The file is damaged only after a good start, so a live object with an unsaved change exists
  // when Load fails.
  WriteFile(ConfigPath(), "<Config><UserName>");
  EXPECT_THROW(Config->Load(), ELKConfigError);
  EXPECT_TRUE(Config->LoadFailed());
  // The failed load is remembered in the object, and the save at exit is skipped: alice is lost,
  // but the file on disk stays as it was.
  FinalizeSettings();
  EXPECT_EQ(Config, nullptr);
  EXPECT_EQ(ReadFile(ConfigPath()), "<Config><UserName>");
}

TEST_F(TConfigTest, InitAndFinalizeSettings) {
  // InitSettings has to install the path class itself, as it does when the program starts.
  XDG = nullptr;
  WriteFile(ConfigPath(), "<Config><StorePassword>True</StorePassword>"
                          "<UserName>alice</UserName></Config>");
  Store.Entries["alice"] = "pw-alice";
  InitSettings(&Store);
  ASSERT_NE(Config, nullptr);
  EXPECT_EQ(XDG, TPaths::Instance());
  EXPECT_EQ(Config->APIURL(), TConfig::DefaultAPIURL);
  EXPECT_EQ(Config->Password(), "pw-alice");

  Config->SetAPIURL("http://127.0.0.1:8080/api");
  Config->SetPassword("pw-new");
  // Saves the changed address before letting go of the object, which the new object below reads
  // back with its slash added.
  FinalizeSettings();
  EXPECT_EQ(Config, nullptr);
  // Only a successful login remembers a password, never the exit.
  EXPECT_EQ(Store.Entries.at("alice"), "pw-alice");
  auto config = NewConfig();
  EXPECT_EQ(config->APIURL(), "http://127.0.0.1:8080/api/");
  EXPECT_EQ(config->UserName(), "alice");
}

// A write that fails half-way leaves the previous file whole: the new
// content never touches it until it is complete.
TEST_F(TConfigTest, FailedWriteKeepsTheOldFile) {
  auto config = NewConfig();
  config->SetUserName("alice");
  config->Save();
  const std::string good = ReadFile(ConfigPath());
  // Makes the new content far longer than the 64 bytes allowed below, so the write is sure to be
  // cut short.
  config->SetUserName(std::string(4096, 'b'));

  // Writes past 64 bytes fail with EFBIG instead of killing the process.
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered. A process without privileges may raise it again up to the
  // untouched hard limit, which the restoring call needs.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The text is kept and checked later, because a fatal assertion here would return with the
  // process-wide limit still in force.
  std::string message;
  try {
    config->Save();
  } catch (const ELKConfigError& e) {
    message = e.what();
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  // If Save did not throw, the message is still empty and this check fails.
  EXPECT_EQ(message.rfind("Could not write the configuration file '" + ConfigPath() + "': ", 0), 0u)
      << message;
  EXPECT_EQ(ReadFile(ConfigPath()), good);
  // No temporary file is left behind (the backup may have been refreshed).
  for (auto& entry : fs::directory_iterator(ConfigDir())) {
    std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "config.xml" || name == "config.xml~") << name;
  }
}

TEST_F(TConfigTest, SaveKeepsASymbolicLink) {
  // The real file lies outside the configuration directory, as when settings are kept in one place
  // and linked from there.
  const std::string real = Dir + "/dotfiles/morvek.xml";
  WriteFile(real, "<Config><UserName>alice</UserName></Config>");
  // WriteFile made only the directory of the real file, and a link cannot be created in a
  // directory that does not exist.
  fs::create_directories(ConfigDir());
  fs::create_symlink(real, ConfigPath());
  auto config = NewConfig();
  EXPECT_EQ(config->UserName(), "alice");
  config->SetUserName("bob");
  config->Save();
  // Renaming a new file onto the link's own path would replace the link with a regular file, so
  // the save has to write to its target.
  EXPECT_TRUE(fs::is_symlink(ConfigPath()));
  EXPECT_NE(ReadFile(real).find("<UserName>bob</UserName>"), std::string::npos);
  // The backup appears beside the link, not beside the real file, and holds the target's old
  // content.
  EXPECT_EQ(ReadFile(ConfigPath() + "~"), "<Config><UserName>alice</UserName></Config>");
}
