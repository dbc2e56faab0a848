// The main window by keyboard: where the focus is at start, the login
// bar's Tab order and letters, and where the focus goes when a tab opens,
// closes, or an upload closes and opens tabs again.
#include "app/LoginBar.h"
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/MorvekConfig.h"
#include "app/ReviewDialog.h"
#include "editors/StationEditor.h"
#include "editors/StationList.h"
#include "framework/widgets/LKBoundControls.h"
#include "framework/widgets/LKMnemonics.h"
#include "sandbox/SandboxServer.h"
#include "tests/app/LanguageForTest.h"
#include "tests/app/SandboxForTests.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <set>

namespace {

class KeyboardWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    server = StartSeededSandbox();
    previous = SetMessageBox([this](QWidget*, TMessageKind, const QString& title, const QString&) {
      boxes.push_back(title.toStdString());
    });
  }
  void TearDown() override {
    form.reset();
    SettleEvents();
    SetMessageBox(previous);
  }
  void Show() {
    form = std::make_unique<TMainForm>();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    SettleEvents();
  }
  void Connect() {
    form->Database().LoginConnectExecute();
    form->Database().DatabaseRefreshExecute();
    SettleEvents();
  }
  static QWidget* Focus() { return QApplication::focusWidget(); }
  static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    SettleEvents();
  }
  TLKEditor* CurrentEditor() {
    TMorvekEditorTab* tab = form->Tabs().CurrentTab();
    return tab ? tab->Editor() : nullptr;
  }

  std::unique_ptr<morvek::sandbox::SandboxServer> server;
  std::unique_ptr<TMainForm> form;
  std::vector<std::string> boxes;
  TMessageBoxFn previous;
};

TEST_F(KeyboardWindowTest, AtStartTheFocusIsInTheFirstLoginFieldStillToBeTyped) {
  const std::string user = Config->UserName();
  struct TCase {
    const char* What;
    std::string User;
    const char* Focused;
  } cases[] = {
      {"server and user known", user, "EPassword"},
      {"no user yet", "", "EUserName"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Config->SetUserName(c.User);
    Show();
    ASSERT_NE(Focus(), nullptr);
    EXPECT_EQ(Focus()->objectName().toStdString(), c.Focused);
    form.reset();
    SettleEvents();
  }
  Config->SetUserName(user);
  // The server's address is checked first (a valid one is always kept in
  // the settings, so only the bar's text can be empty).
  Show();
  form->Login().EAPIServer()->clear();
  form->Login().FocusStart();
  EXPECT_EQ(Focus(), form->Login().EAPIServer());
}

TEST_F(KeyboardWindowTest, TheLoginBarTabsLeftToRightIntoTheTabsAndItsLettersFindTheFields) {
  Show();
  TLoginBar& login = form->Login();
  login.EAPIServer()->setFocus();
  std::vector<QWidget*> round = {Focus()};
  for (int i = 0; i < 4; ++i) {
    Key(Qt::Key_Tab);
    round.push_back(Focus());
  }
  const std::vector<QWidget*> expected = {login.EAPIServer(), login.EUserName(), login.EPassword(),
                                          login.CStorePassword(), form->Tabs().Pages()->tabBar()};
  EXPECT_EQ(round, expected);
  for (int i = 3; i >= 0; --i) {
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), expected[static_cast<size_t>(i)]);
  }
  // Activating the window again (after a dialog) leaves the focus alone.
  login.EUserName()->setFocus();
  login.PlaceControls();
  EXPECT_EQ(Focus(), login.EUserName());

  const std::vector<std::pair<Qt::Key, QWidget*>> letters = {{Qt::Key_P, login.EPassword()},
                                                             {Qt::Key_A, login.EAPIServer()},
                                                             {Qt::Key_U, login.EUserName()}};
  for (auto [key, field] : letters) {
    Key(key, Qt::AltModifier);
    EXPECT_EQ(Focus(), field) << field->objectName().toStdString();
  }
  for (QLabel* label : login.Bar()->findChildren<QLabel*>())
    EXPECT_NE(label->buddy(), nullptr) << label->objectName().toStdString();
}

TEST_F(KeyboardWindowTest, AnEditorOpensInItsFirstFieldAndAClosedTabHandsTheFocusToTheOneShown) {
  Show();
  Connect();
  TStation* station = form->Session().Stations().First();
  form->Session().EditObject(station);
  SettleEvents();
  auto* editor = qobject_cast<TStationEditor*>(CurrentEditor());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Focus(), editor->Field(0));
  // The letters of its captions are its own in the window: not those of
  // the menus nor of the login bar.
  QString outside;
  for (QAction* menu : form->menuBar()->actions())
    if (!LKMnemonicOf(menu->text()).isNull()) outside += LKMnemonicOf(menu->text());
  outside += LKMnemonicsIn(form->Login().Bar(), true);
  EXPECT_GE(outside.size(), 5);
  for (QLabel* label : editor->FieldLabels()) {
    const QChar letter = LKMnemonicOf(label->text());
    EXPECT_FALSE(letter.isNull()) << label->text().toStdString();
    EXPECT_FALSE(outside.contains(letter)) << label->text().toStdString();
  }

  // Closed from the field (Ctrl+W): the focus goes into the tab now shown,
  // not on to the login bar.
  Key(Qt::Key_W, Qt::ControlModifier);
  SettleEvents();
  TLKEditor* shown = CurrentEditor();
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(Focus(), nullptr);
  EXPECT_TRUE(shown->isAncestorOf(Focus())) << Focus()->objectName().toStdString();
  EXPECT_EQ(Focus(), shown->FirstFocus());
  EXPECT_FALSE(form->Login().Bar()->isAncestorOf(Focus()));
}

TEST_F(KeyboardWindowTest, AfterAnUploadTheFocusIsInTheTabThatWasActive) {
  Show();
  Connect();
  TStation* station = form->Session().Stations().First();
  const int id = station->ID();
  form->Session().EditObject(station);
  SettleEvents();
  auto* editor = qobject_cast<TStationEditor*>(CurrentEditor());
  ASSERT_NE(editor, nullptr);
  station->SetNickname("Renamed by keyboard");
  form->Database().DatabaseUploadExecute();
  SettleEvents();
  ASSERT_FALSE(boxes.empty());
  // The station's tab, opened again for the station as fetched anew.
  auto* again = qobject_cast<TStationEditor*>(CurrentEditor());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(static_cast<TStation*>(form->Tabs().CurrentTab()->EditedObject())->ID(), id);
  EXPECT_EQ(Focus(), again->Field(0));
}

// A field that claims Ctrl+U for its own line editing, as the text fields
// of the X11 desktops do (the headless platform binds no such key).
class TClaimingEdit : public QLineEdit {
public:
  using QLineEdit::QLineEdit;
  int Claims = 0;

protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(e)->keyCombination() == (Qt::CTRL | Qt::Key_U)) {
      ++Claims;
      e->accept();
      return true;
    }
    return QLineEdit::event(e);
  }
};

TEST_F(KeyboardWindowTest, ACommandsKeyWorksFromATextFieldAndEditingKeysStayTheFields) {
  Show();
  Connect();
  int reviews = 0;
  auto runner = TReviewDialog::SetRunner([&](TReviewDialog&) {
    ++reviews;
    return TReviewDialog::Cancelled;
  });
  auto* field = new TClaimingEdit("Typed here", form.get());
  form->statusBar()->addWidget(field);
  field->show();
  field->setFocus();
  SettleEvents();
  ASSERT_EQ(Focus(), field);
  form->Session().Stations().First()->SetNickname("Something to upload");
  // Ctrl+U would empty the line up to the cursor: here it is Upload.
  Key(Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(reviews, 1);
  EXPECT_EQ(field->Claims, 0) << "the field was asked to keep the key";
  EXPECT_EQ(field->text(), "Typed here");
  // Select all is the field's own, though the window has a command too.
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(field->selectedText(), "Typed here");
  // Typing stays typing.
  Key(Qt::Key_End);
  Key(Qt::Key_X);
  EXPECT_EQ(field->text(), "Typed herex");
  EXPECT_EQ(reviews, 1);
  TReviewDialog::SetRunner(runner);
}

TEST_F(KeyboardWindowTest, TheReviewGoesOnByReturnOnlyOnceReadAndEscapeLosesNothing) {
  Show();
  Connect();
  form->Session().Stations().First()->SetNickname("Reviewed by keys");
  struct TCase {
    Qt::Key Key;
    int Result;
  } cases[] = {{Qt::Key_Escape, TReviewDialog::Cancelled},
               {Qt::Key_Return, TReviewDialog::UploadChosen}};
  for (const TCase& c : cases) {
    TReviewDialog review(form->Session(), {}, form.get());
    review.open();
    for (int turn = 0; turn < 1000 && !review.Ready(); ++turn)
      QCoreApplication::processEvents();
    ASSERT_TRUE(review.Ready());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(review.isAncestorOf(focus)) << "the keys go to the review";
    QTest::keyClick(focus, c.Key);
    SettleEvents();
    EXPECT_FALSE(review.isVisible());
    EXPECT_EQ(review.result(), c.Result) << QKeySequence(c.Key).toString().toStdString();
  }
  EXPECT_EQ(form->Session().Transaction().size(), 1u) << "nothing was sent by the review itself";
}

} // namespace

namespace {

// The letters (Alt+letter) marked in the texts of w and its children.
void CollectLetters(QWidget* w, std::multiset<QChar>& letters) {
  auto add = [&](const QString& text) {
    const QChar letter = LKMnemonicOf(text);
    if (!letter.isNull()) letters.insert(letter.toLower());
  };
  for (QWidget* child : w->findChildren<QWidget*>()) {
    if (auto* l = qobject_cast<QLabel*>(child)) add(l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(child)) add(b->text());
    if (auto* bar = qobject_cast<QTabBar*>(child))
      for (int i = 0; i < bar->count(); ++i) add(bar->tabText(i));
  }
}

} // namespace

TEST_F(KeyboardWindowTest, InEveryLanguageEachLetterOfTheWindowLeadsToOnePlace) {
  for (const TLKLanguage& language : LKShippedLanguages()) {
    SCOPED_TRACE(language.Code);
    TLanguageForTest speaking(language.Code.c_str());
    Show();
    Connect();
    form->Session().EditObject(form->Session().Stations().First());
    SettleEvents();
    TLKEditor* editor = CurrentEditor();
    ASSERT_NE(editor, nullptr);
    // The menu bar, the login bar and the editor shown share one window.
    std::multiset<QChar> letters;
    for (QAction* menu : form->menuBar()->actions())
      if (!LKMnemonicOf(menu->text()).isNull()) letters.insert(LKMnemonicOf(menu->text()).toLower());
    CollectLetters(form->Login().Bar(), letters);
    CollectLetters(editor, letters);
    EXPECT_GE(letters.size(), 12u);
    for (QChar letter : std::set<QChar>(letters.begin(), letters.end()))
      EXPECT_EQ(letters.count(letter), 1u) << "two places mark " << QString(letter).toStdString();
    form.reset();
    SettleEvents();
  }
}
