// Another editor's work in the window: the upload merges it in and shows it
// in the review, conflicts are asked in the conflict dialog, and each answer
// a user gives there ends with the server holding what was chosen.
#include "app/ConflictDialog.h"
#include "app/MainForm.h"
#include "app/ReviewDialog.h"
#include "tests/app/ReviewLines.h"
#include "tests/app/SandboxForTests.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTranslator>
#include <QTreeWidget>

#include <map>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

std::vector<std::string> Lines(QTreeView* view) {
  std::vector<std::string> out;
  for (auto& row : ReviewRows(view))
    out.push_back(row.second);
  return out;
}

class ConflictsWindowTest : public TSandboxWindowTest {
protected:
  void SetUp() override {
    TSandboxWindowTest::SetUp();
    Connect();
    other = std::make_unique<TMorvekSession>(nullptr, [this] { return server->BaseURL(); });
    other->Login("demo", "demo");
    other->Loader().RefreshBaseData(false);
    id = form->Session().Stations().First()->ID();
    savedReview = TReviewDialog::SetRunner([this](TReviewDialog& d) {
      reviewed = Lines(d.Changes());
      return int(TReviewDialog::UploadChosen);
    });
  }
  void TearDown() override {
    TConflictDialog::SetRunner(nullptr);
    TReviewDialog::SetRunner(savedReview);
    other.reset();
    TSandboxWindowTest::TearDown();
  }
  std::string Column(const std::string& column) {
    return server->Query("SELECT " + column + " FROM stations WHERE id = ?",
                         {std::to_string(id)})[0][0];
  }
  // The other editor changes the nickname and the location; I change the
  // nickname too. Each round with values of its own.
  void BothChange() {
    ++round;
    other->Loader().RefreshBaseData(false);
    other->GetStation(id)->SetNickname(Their());
    other->GetStation(id)->SetLocation("Their location " + std::to_string(round));
    other->Uploader().UploadTransaction();
    form->Session().GetStation(id)->SetNickname(Mine());
  }
  std::string Their() const { return "Their nickname " + std::to_string(round); }
  std::string Mine() const { return "My nickname " + std::to_string(round); }
  int round = 0;

  std::unique_ptr<TMorvekSession> other;
  int32_t id = 0;
  std::vector<std::string> reviewed;
  TReviewDialog::TRunner savedReview;
};

TEST_F(ConflictsWindowTest, TheirOtherChangesAreMergedAndShownInTheReview) {
  other->GetStation(id)->SetDescription("Their description");
  other->Uploader().UploadTransaction();
  form->Session().GetStation(id)->SetNickname("My nickname");
  bool asked = false;
  TConflictDialog::SetRunner([&](TConflictDialog&) {
    asked = true;
    return int(QDialog::Rejected);
  });
  form->Database().DatabaseUploadExecute();
  EXPECT_FALSE(asked) << "nothing to decide";
  EXPECT_THAT(reviewed, Contains(HasSubstr("Merged from other editors (1)")));
  EXPECT_THAT(reviewed, Contains(HasSubstr("Description \u2192 Their description")));
  EXPECT_EQ(Column("nickname"), "My nickname");
  EXPECT_EQ(Column("description"), "Their description");
}

// The dialog as a user answers it: one row per conflict with the three
// values; per row, or all at once; Cancel uploads nothing.
TEST_F(ConflictsWindowTest, TheConflictDialogsChoices) {
  struct TCase {
    const char* Name;
    std::function<int(TConflictDialog&)> Answer;
    bool Mine; // my nickname on the server afterwards (else theirs)
  };
  const TCase cases[] = {
      {"keep mine in the row",
       [](TConflictDialog& d) {
         d.Choice(0)->setCurrentIndex(0);
         return int(QDialog::Accepted);
       },
       true},
      {"take theirs in the row",
       [](TConflictDialog& d) {
         d.Choice(0)->setCurrentIndex(1);
         return int(QDialog::Accepted);
       },
       false},
      {"take all theirs",
       [](TConflictDialog& d) {
         d.TakeAllTheirs()->click();
         return int(QDialog::Accepted);
       },
       false},
      {"keep all mine",
       [](TConflictDialog& d) {
         d.TakeAllTheirs()->click();
         d.KeepAllMine()->click();
         return int(QDialog::Accepted);
       },
       true},
      {"cancel", [](TConflictDialog&) { return int(QDialog::Rejected); }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    BothChange();
    std::vector<std::string> row;
    std::string named;
    TConflictDialog::SetRunner([&](TConflictDialog& d) {
      // Named as the lists name it, the id after the name people chose.
      named = "station " + form->Session().GetStation(id)->ToString() + " #" + std::to_string(id);
      EXPECT_EQ(d.Rows()->topLevelItemCount(), 1);
      for (int col = 0; col < 5; ++col)
        row.push_back(d.Rows()->topLevelItem(0)->text(col).toStdString());
      return c.Answer(d);
    });
    const std::string before = form->Session().Transaction().WriteDocument();
    boxes.clear();
    form->Database().DatabaseUploadExecute();
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[0], named);
    EXPECT_EQ(row[1], "Nickname");
    EXPECT_EQ(row[3], Their());
    EXPECT_EQ(row[4], Mine());
    EXPECT_EQ(Column("nickname"), c.Mine ? Mine() : Their());
    EXPECT_EQ(Column("location"), "Their location " + std::to_string(round));
    if (std::string(c.Name) == "cancel") {
      EXPECT_EQ(form->Session().Transaction().WriteDocument(), before) << "nothing changed";
      EXPECT_TRUE(boxes.empty()) << "nothing uploaded";
    }
  }
}

// A translator for the tests: a few texts of the dialog and of the upload in
// other words, the object's name in another order.
class TTestTranslator : public QTranslator {
public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int) const override {
    static const std::map<std::tuple<std::string, std::string, std::string>, QString> kTexts = {
        {{"TConflictDialog", "%1 %2 #%3", ""}, "#%3: %2 (%1)"},
        {{"TConflictDialog", "Object", ""}, "Objekt"},
        {{"TConflictDialog", "Yours", "the choice to keep the user's own value"}, "Meins"},
        {{"TConflictDialog", "The server's", ""}, "Das des Servers"},
        {{"TDatabaseCommands", "Upload", ""}, "Hochladen"},
    };
    const auto found = kTexts.find({context, source, disambiguation ? disambiguation : ""});
    return found == kTexts.end() ? QString() : found->second;
  }
};

// The rows are composed from translated texts: a translation may put the
// parts of a name in its own order, and the choices and the button read
// as it says.
TEST_F(ConflictsWindowTest, TheConflictDialogShowsItsTextsTranslated) {
  TTestTranslator translator;
  QCoreApplication::installTranslator(&translator);
  struct TRemove {
    QTranslator* Translator;
    ~TRemove() { QCoreApplication::removeTranslator(Translator); }
  } remove{&translator};
  BothChange();
  std::string object, header, go;
  QStringList choices;
  TConflictDialog::SetRunner([&](TConflictDialog& d) {
    object = d.Rows()->topLevelItem(0)->text(0).toStdString();
    header = d.Rows()->headerItem()->text(0).toStdString();
    for (int i = 0; i < d.Choice(0)->count(); ++i)
      choices << d.Choice(0)->itemText(i);
    go = d.GoOn()->text().toStdString();
    return int(QDialog::Rejected);
  });
  form->Database().DatabaseUploadExecute();
  EXPECT_EQ(object, "#" + std::to_string(id) + ": " + form->Session().GetStation(id)->ToString() +
                        " (station)");
  EXPECT_EQ(header, "Objekt");
  EXPECT_EQ(choices, QStringList({"Meins", "Das des Servers"}));
  EXPECT_EQ(go, "Hochladen");
}

// "Keep their newer version" of a station I deleted: the review says what
// was kept with it, and the upload deletes none of it.
TEST_F(ConflictsWindowTest, KeepingTheirNewerVersionOfWhatIDeletedIsInTheReview) {
  const int32_t sid = std::stoi(server->Query(
      "SELECT station_id FROM broadcasts GROUP BY station_id HAVING count(*) > 1 LIMIT 1",
      {})[0][0]);
  const std::string broadcasts =
      server->Query("SELECT count(*) FROM broadcasts WHERE station_id = ?", {std::to_string(sid)})[0][0];
  form->Session().GetStation(sid)->Delete();
  other->GetStation(sid)->SetDescription("Their newer description");
  other->Uploader().UploadTransaction();
  std::vector<std::string> rows;
  TConflictDialog::SetRunner([&](TConflictDialog& d) {
    for (int i = 0; i < d.Rows()->topLevelItemCount(); ++i)
      rows.push_back(d.Rows()->topLevelItem(i)->text(3).toStdString());
    d.Choice(0)->setCurrentIndex(1); // Keep their newer version
    return int(QDialog::Accepted);
  });
  form->Database().DatabaseUploadExecute();
  EXPECT_THAT(rows, ::testing::ElementsAre("changed by another editor"));
  EXPECT_THAT(reviewed, Contains(AllOf(HasSubstr("kept as another editor left it"),
                                       HasSubstr(broadcasts + " broadcasts"))));
  EXPECT_EQ(server->Query("SELECT description FROM stations WHERE id = ?", {std::to_string(sid)})[0][0],
            "Their newer description");
  EXPECT_EQ(server->Query("SELECT count(*) FROM broadcasts WHERE station_id = ?", {std::to_string(sid)})[0][0],
            broadcasts);
}

// A refresh that meets a conflict asks at once; cancelled, it asks again
// before the upload.
TEST_F(ConflictsWindowTest, ARefreshAsksAboutConflictsToo) {
  BothChange();
  int asked = 0;
  TConflictDialog::SetRunner([&](TConflictDialog& d) {
    ++asked;
    EXPECT_EQ(d.GoOn()->text().toStdString(), asked == 1 ? "Apply" : "Upload");
    return int(asked == 1 ? QDialog::Rejected : QDialog::Accepted);
  });
  form->Database().DatabaseRefreshExecute();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(form->Session().GetStation(id)->Location(), "Their location 1") << "merged";
  form->Database().DatabaseUploadExecute();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Column("nickname"), Mine());
}

} // namespace
