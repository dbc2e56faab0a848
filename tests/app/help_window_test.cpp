// Help: F1 opens the user guide that ships inside the program, in a window
// that blocks nothing and closes with Escape; the guide covers what a user
// does and lists the window's shortcuts as the window has them; About names
// the licence and the project's address.
#include "app/AboutBox.h"
#include "app/HelpWindow.h"
#include "app/LanguageMenu.h"
#include "app/MainForm.h"
#include "app/MorvekConfig.h"
#include "app/StatusLine.h"
#include "tests/app/LanguageForTest.h"
#include "tests/app/SandboxForTests.h"

#include "MorvekVersion.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

using ::testing::HasSubstr;

namespace {

// An unreadable resource gives an empty string, not an error. Callers check for that or for a
// minimum of matches, as an empty page would pass every loop over its links.
QString ResourceText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Collects the first capture group of each match, so regex needs one. From <a href="#undo"> the
// link pattern below keeps "undo". Being a set, it counts a repeated link once and can be compared
// whatever the order on the page.
std::set<QString> Captured(const QString& html, const char* regex) {
  std::set<QString> found;
  for (const auto& m : QRegularExpression(regex).globalMatch(html)) found.insert(m.captured(1));
  return found;
}

class HelpWindowTest : public TSandboxWindowTest {
protected:
  // Every shortcut of the window, as the window shows it now, is in text.
  void ExpectEveryShortcutIn(const QString& text) const {
    int checked = 0;
    // Searches the whole window, so a new command with a shortcut is checked without being added
    // here.
    for (QAction* action : form->findChildren<QAction*>()) {
      if (action->shortcut().isEmpty()) continue;
      // The native text follows the platform and the language set at the time of the call, so one
      // check serves the English guide and the translated ones.
      const QString keys = action->shortcut().toString(QKeySequence::NativeText);
      EXPECT_TRUE(text.contains(keys))
          << action->objectName().toStdString() << ": " << keys.toStdString();
      ++checked;
    }
    // Without a minimum the test would pass if the search found no shortcuts at all.
    EXPECT_GE(checked, 6) << "F1, F5, Ctrl+U, Ctrl+Z, Ctrl+Q, Ctrl+W at least";
  }

  // Null until the guide is first opened. Only direct children are searched, so the guide has to
  // be owned by the main window itself.
  THelpWindow* Guide() const {
    return form->findChild<THelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
  }
};

TEST_F(HelpWindowTest, F1OpensTheGuideBesideTheWindowAndEscapeClosesIt) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // The guide is made on demand, not along with the main window.
  EXPECT_EQ(Guide(), nullptr);
  QTest::keyClick(form.get(), Qt::Key_F1);
  Settle();
  THelpWindow* guide = Guide();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->isVisible());
  EXPECT_TRUE(guide->isWindow());
  EXPECT_EQ(guide->windowModality(), Qt::NonModal);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_THAT(guide->Browser()->toPlainText().toStdString(), HasSubstr("Morvek Editor user guide"));
  // The menu item says how to reach it.
  auto* item = form->findChild<QAction*>("HelpUserGuide");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->shortcut(), QKeySequence(QKeySequence::HelpContents));

  // Sent to the browser, the widget a reader would have the focus in, so the key has to work from
  // there and not just from the window's frame.
  QTest::keyClick(guide->Browser(), Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(guide->isVisible());
  EXPECT_TRUE(form->isVisible()) << "Escape closes the guide only";
  // Again: the same window comes back.
  item->trigger();
  Settle();
  // Closing only hides the guide. That is why the old pointer may still be used above, and why the
  // count below stays at one however often it is opened.
  EXPECT_EQ(Guide(), guide);
  EXPECT_TRUE(guide->isVisible());
  EXPECT_EQ(form->findChildren<THelpWindow*>().size(), 1);
}

TEST_F(HelpWindowTest, TheGuideCoversWhatAUserDoes) {
  // Opened directly, without key or menu, as only the text matters here.
  THelpWindow* guide = THelpWindow::ShowFor(form.get());
  const std::string text = guide->Browser()->toPlainText().toStdString();
  for (const char* section :
       {"Logging in", "Refreshing", "Finding and editing stations", "Broadcasts", "Transmissions",
        "The transaction", "Review and upload", "Undo and redo", "Working on many objects at once",
        "Saving and opening transaction files", "The journal of unsent work",
        "Conflicts with other editors", "Keyboard shortcuts"})
    EXPECT_THAT(text, HasSubstr(section));
}

TEST_F(HelpWindowTest, TheGuideListsEveryShortcutOfTheWindow) {
  ExpectEveryShortcutIn(THelpWindow::ShowFor(form.get())->Browser()->toPlainText());
}

TEST_F(HelpWindowTest, EveryLinkOfTheGuideLeadsToAPlaceInIt) {
  // Reads the HTML source, since the plain text of the browser no longer holds anchors or link
  // targets.
  const QString html = ResourceText(THelpWindow::GuideResource());
  ASSERT_FALSE(html.isEmpty());
  const std::set<QString> names = Captured(html, "<a name=\"([^\"]+)\"");
  // Only links starting with # are taken, those that lead to a place in the guide itself.
  const std::set<QString> links = Captured(html, "<a href=\"#([^\"]+)\"");
  EXPECT_GE(links.size(), 10u);
  for (const QString& link : links)
    EXPECT_TRUE(names.count(link)) << link.toStdString();
}

TEST_F(HelpWindowTest, AboutNamesTheLicenceAndTheAddress) {
  form->HelpAbout()->trigger();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], HasSubstr("Licence: none granted yet; the authors reserve all rights."));
  EXPECT_THAT(boxes[0], HasSubstr(std::string("Address: ") + MORVEK_PROJECT_URL));
  // The recorded box is its title, a colon and its text, so this compares the whole message.
  EXPECT_EQ(boxes[0], "About Morvek Editor: " + AboutText().toStdString());
}

} // namespace


TEST_F(HelpWindowTest, EachTranslatedGuideHasTheEnglishPlacesAndTheShortcutsAsItsDesktopShowsThem) {
  const QString english = ResourceText(":/help/user-guide.html");
  // The English places are the measure for the translations: headings may be translated, the
  // anchor names may not, or links would lead nowhere.
  const auto places = Captured(english, "<a name=\"([^\"]+)\"");
  ASSERT_GE(places.size(), 10u);
  for (const char* code : {"de", "ru"}) {
    SCOPED_TRACE(code);
    // Lives for one turn of the loop. GuideResource has to be asked after it is made, since the
    // file name depends on the language.
    TLanguageForTest language(code);
    const QString resource = THelpWindow::GuideResource();
    EXPECT_EQ(resource, QStringLiteral(":/help/user-guide_%1.html").arg(code));
    const QString html = ResourceText(resource);
    ASSERT_FALSE(html.isEmpty());
    EXPECT_TRUE(html.contains(QStringLiteral("lang=\"%1\"").arg(code)));
    // The same places, every link leading to one of them.
    EXPECT_EQ(Captured(html, "<a name=\"([^\"]+)\""), places);
    for (const QString& link : Captured(html, "<a href=\"#([^\"]+)\""))
      EXPECT_TRUE(places.count(link)) << link.toStdString();
    // Every shortcut as the window shows it in this language ("Strg+U").
    QTextDocument document;
    // Turns the HTML into the text a reader sees, without opening a window for each language.
    document.setHtml(html);
    const QString text = document.toPlainText();
    ExpectEveryShortcutIn(text);
    EXPECT_FALSE(text.contains("Keyboard shortcuts")) << "an English heading left in the guide";
  }
}

TEST_F(HelpWindowTest, HelpLanguageKeepsTheChoiceForTheNextStartAndSaysSo) {
  auto* menu = form->findChild<TLanguageMenu*>("LanguageMenu");
  ASSERT_NE(menu, nullptr);
  // An empty code stands for the desktop's language. The test starts from it and returns to it at
  // the end.
  ASSERT_EQ(Config->Language(), "");
  EXPECT_EQ(menu->Chosen(), "") << "the desktop's language, unless one is chosen";
  // Found by its text, as languages are named in their own tongue, and so the test does not depend
  // on the order of the menu.
  QAction* german = nullptr;
  for (QAction* action : menu->actions())
    if (action->text() == "Deutsch") german = action;
  ASSERT_NE(german, nullptr);
  // The choice is stored at once, but the language in use must not change while the window is
  // open.
  german->trigger();
  EXPECT_EQ(menu->Chosen(), "de");
  EXPECT_EQ(Config->Language(), "de");
  EXPECT_EQ(form->Status().Text().toStdString(),
            "The language changes when Morvek Editor starts again.");
  // The window keeps its language until then.
  EXPECT_EQ(LKChosenLanguage(), "en");
  EXPECT_EQ(TLanguageMenu("de", nullptr).Chosen(), "de") << "the next start shows it chosen";
  // The first entry is the desktop's language, so choosing it empties the setting again.
  menu->actions().first()->trigger();
  EXPECT_EQ(Config->Language(), "");
}
