/*
 * Pins two rules of the language choice: the first wished-for language that is shipped wins,
 * compared without region or encoding and with English as the fallback, and the shipped list opens
 * with English under its code.
 */
#include "framework/widgets/LKTranslations.h"

#include "framework/LKTranslate.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(LKTranslations, PicksTheFirstShippedLanguageTheUserWants) {
  struct TCase {
    std::vector<std::string> wanted;
    const char* expected;
  };
  const TCase cases[] = {
      {{"de"}, "de"},
      {{"de-DE"}, "de"},
      {{"de_AT"}, "de"},
      {{"ru-RU"}, "ru"},
      {{"ru_UA.UTF-8"}, "ru"},
      // Languages not shipped are passed over, in the user's order.
      {{"fr-FR", "de"}, "de"},
      {{"pt-BR", "nb", "ru"}, "ru"},
      // English before a shipped language means English.
      {{"en-GB", "de"}, "en"},
      {{"C", "de"}, "en"},
      {{"C.UTF-8"}, "en"},
      {{"POSIX"}, "en"},
      {{"fr"}, "en"},
      {{}, "en"},
      {{""}, "en"},
  };
  for (const TCase& c : cases) {
    std::string wanted;
    // Joined only for the failure message, to show which row of the table broke.
    for (const std::string& w : c.wanted) wanted += w + " ";
    EXPECT_EQ(LKShippedLanguageFor(c.wanted), c.expected) << wanted;
  }
}

TEST(LKTranslations, ShipsEnglishFirstAndNamesEachLanguageInItsOwnWords) {
  const auto& languages = LKShippedLanguages();
  // An assertion that ends the test, because languages[0] below needs a list that is not empty.
  ASSERT_GE(languages.size(), 3u);
  EXPECT_EQ(languages[0].Code, "en");
  // A code that is not shipped gives an empty name, so the comparison fails instead of the lookup.
  auto name = [&](const std::string& code) {
    for (const auto& l : languages)
      if (l.Code == code) return l.Name;
    return std::string();
  };
  EXPECT_EQ(name("de"), "Deutsch");
  EXPECT_EQ(name("ru"), "Русский");
}
