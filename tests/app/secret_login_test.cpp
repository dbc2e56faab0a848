// Connect and the remembered password: a successful login with "Store
// password" ticked remembers it, a failed one does not, and unticking the
// box forgets it at once.
#include "tests/app/MemorySecretStore.h"
#include "tests/app/SandboxForTests.h"

#include "framework/widgets/LKBoundCheckBox.h"
#include "framework/widgets/LKBoundEdit.h"

#include <map>

namespace {

using TRecordingStore = TMemorySecretStore;

struct TLoginCase {
  const char* Name;
  const char* Password;
  bool Ticked;
  // What the store holds for "demo" afterwards ("" for nothing).
  const char* Remembered;
};

void PrintTo(const TLoginCase& c, std::ostream* os) {
  *os << c.Name;
}

class SecretLoginTest : public TSandboxWindowTest,
                        public ::testing::WithParamInterface<TLoginCase> {
protected:
  void SetUp() override {
    TSandboxWindowTest::SetUp();
    FPrevious = Config->SecretStore();
    Config->SetSecretStore(&Store);
  }
  void TearDown() override {
    Config->SetSecretStore(FPrevious);
    Config->SetStorePassword(true);
    TSandboxWindowTest::TearDown();
  }

  // Ticks or unticks the box as a click does.
  void Tick(bool ticked) {
    TLKBoundCheckBox* box = form->Login().CStorePassword();
    if (box->isChecked() != ticked) box->click();
    ASSERT_EQ(Config->StorePassword(), ticked);
  }

  TRecordingStore Store;

private:
  ISecretStore* FPrevious = nullptr;
};

} // namespace

TEST_P(SecretLoginTest, RememberedOnlyAfterASuccessfulLogin) {
  const TLoginCase& c = GetParam();
  Store.Entries["demo"] = "before";
  Tick(c.Ticked);
  if (!c.Ticked) {
    EXPECT_TRUE(Store.Entries.empty()) << "unticking forgets at once";
  }
  form->Login().EPassword()->setText(QString::fromUtf8(c.Password));
  form->Database().LoginConnectExecute();
  Settle();
  const bool failed = std::string(c.Password) != "demo";
  EXPECT_EQ(boxes.empty(), !failed);
  const auto it = Store.Entries.find("demo");
  EXPECT_EQ(it == Store.Entries.end() ? "" : it->second, c.Remembered);
}

INSTANTIATE_TEST_SUITE_P(
    Connect, SecretLoginTest,
    ::testing::Values(TLoginCase{"Succeeded", "demo", true, "demo"},
                      TLoginCase{"Failed", "wrong-password", true, "before"},
                      TLoginCase{"Unticked", "demo", false, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// No store answering: the login goes on, and the status line says once
// that the password is not remembered.
TEST_F(SecretLoginTest, MissingStoreIsToldOnce) {
  Store.Available = false;
  Tick(true);
  form->Database().LoginConnectExecute();
  Settle();
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  const QString told = form->Status().Text();
  EXPECT_TRUE(told.contains("not remembered")) << told.toStdString();
  form->Database().LoginConnectExecute();
  Settle();
  EXPECT_FALSE(form->Status().Text().contains("not remembered"))
      << form->Status().Text().toStdString();
}

namespace {

// Keeps each lookup's answer until the test gives it, as a slow desktop
// store would.
class TLateStore : public TRecordingStore {
public:
  std::vector<TFound> Waiting;
  void Lookup(const std::string&, TFound found) override { Waiting.push_back(std::move(found)); }
};

} // namespace

// The remembered password comes after the window shows: it fills the
// field unless the user has typed one meanwhile.
TEST_F(SecretLoginTest, ALateRememberedPasswordFillsTheFieldUnlessTyped) {
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed meanwhile" : "untouched");
    TLateStore late;
    Config->SetSecretStore(&late);
    Tick(true);
    TLKBoundEdit* field = form->Login().EPassword();
    field->clear();
    field->setModified(false);
    Config->RecallPassword();
    ASSERT_EQ(late.Waiting.size(), 1u);
    if (typed) {
      field->setText("typed");
      field->setModified(true);
    }
    late.Waiting[0](std::string("remembered"));
    Settle();
    EXPECT_EQ(field->text().toStdString(), typed ? "typed" : "remembered");
    Config->SetSecretStore(&Store);
  }
}
