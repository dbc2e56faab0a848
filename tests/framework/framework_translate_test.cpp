/*
 * Checks how an English source text becomes the text shown. LKTranslate looks the source up by
 * context, falls back to the source itself and puts the count in place of %n. Numbered markers
 * pass through it untouched and are filled by LKArgs in a separate step. The German translator is
 * in force while the test object that holds it exists.
 */
#include "framework/LKTranslate.h"
#include "tests/CoreTranslatorForTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// An empty result means "no translation" and makes LKTranslate return the English source. The
// count picks the plural form: 1 gives "Station", 12 gives "Stationen".
std::string GermanForTest(const char* context, const char* source, const char*, int n) {
  if (std::strcmp(context, "Test") != 0) return {};
  if (std::strcmp(source, "%1 has no %2.") == 0) return "%1: %2 fehlt.";
  if (std::strcmp(source, "%n stations") == 0) return n == 1 ? "%n Station" : "%n Stationen";
  return {};
}

} // namespace

TEST(LKTranslate, EnglishWithoutTranslatorFillsTheCount) {
  EXPECT_EQ(LKTranslate("Test", "station %1"), "station %1");
  EXPECT_EQ(LKTranslate("Test", "%n stations", nullptr, 3), "3 stations");
  // The marker is replaced where it stands, so "100" followed by the count 0 reads "1000".
  EXPECT_EQ(LKTranslate("Test", "100%n", nullptr, 0), "1000");
  EXPECT_EQ(LKTranslate("Test", "50% of %n", nullptr, 2), "50% of 2");
}

TEST(LKTranslate, UsesTheTranslatorAndFallsBackToTheSource) {
  TCoreTranslatorForTest german(&GermanForTest);
  EXPECT_EQ(LKTranslate("Test", "%1 has no %2."), "%1: %2 fehlt.");
  EXPECT_EQ(LKTranslate("Test", "%n stations", nullptr, 1), "1 Station");
  EXPECT_EQ(LKTranslate("Test", "%n stations", nullptr, 12), "12 Stationen");
  // Not in the translation, or in another context: the English source.
  EXPECT_EQ(LKTranslate("Test", "unknown text"), "unknown text");
  EXPECT_EQ(LKTranslate("Other", "%1 has no %2."), "%1 has no %2.");
}

TEST(LKArgs, ReplacesEachMarkerOnceInOnePass) {
  struct TCase {
    const char* text;
    std::initializer_list<std::string_view> args;
    const char* expected;
  };
  const TCase cases[] = {
      {"%1 has no %2.", {"station 5", "Nickname"}, "station 5 has no Nickname."},
      {"%2 before %1", {"a", "b"}, "b before a"},
      // An argument's own markers are not replaced again.
      {"%1 and %2", {"%2", "x"}, "%2 and x"},
      // A marker without its argument, and a lone percent, stay.
      {"%1 of %3 at 50%", {"one"}, "one of %3 at 50%"},
      {"%", {"x"}, "%"},
      {"%1%1", {"ab"}, "abab"},
      {"UTF-8 «%1»", {"Повар"}, "UTF-8 «Повар»"},
  };
  for (const TCase& c : cases) EXPECT_EQ(LKArgs(c.text, c.args), c.expected) << c.text;
}
