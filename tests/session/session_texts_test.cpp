// The session's messages go through the translator as whole patterns: the
// arguments (names, numbers, the server's words) are filled in afterwards
// and never translated themselves.
#include "framework/LKTranslate.h"
#include "tests/CoreTranslatorForTest.h"
#include "session/HTTPFailureText.h"
#include "session/ObjectNameText.h"
#include "session/ReplyVerdict.h"
#include "session/UnsentWork.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct TTextCase {
  const char* Context;
  const char* Source;
  const char* German;
};

// The German of the patterns the cases below meet; any other text stays
// English, which shows up in a case that expects it translated.
constexpr TTextCase GermanTexts[] = {
    {"TUnsentWork", "line %1: %2", "Zeile %1: %2"},
    {"TUnsentWork", "\"%1\" is not a valid id.", "„%1“ ist keine gültige ID."},
    {"TUnsentWork", "%1 is listed twice.", "%1 ist doppelt aufgeführt."},
    {"TObjectKey", "station %1", "Station %1"},
    {"TObjectKey", "transmission class %1", "Übertragungsklasse %1"},
    {"HTTPFailureText", "%1 MB", "%1 MByte"},
    {"ReplyVerdict", "API call %1 failed: %2 (%3)", "Aufruf %1 fehlgeschlagen: %2 (%3)"},
};

std::string GermanForTest(const char* context, const char* source, const char*, int) {
  for (const TTextCase& c : GermanTexts)
    if (std::strcmp(context, c.Context) == 0 && std::strcmp(source, c.Source) == 0) return c.German;
  return {};
}

struct TGerman : TCoreTranslatorForTest {
  TGerman() : TCoreTranslatorForTest(&GermanForTest) {}
};

std::string JournalRefusal(const std::string& text) {
  try {
    TUnsentWork::FromJournal(text);
  } catch (const EJournalError& e) {
    return e.what();
  }
  return "(read without refusal)";
}

const char* const JournalWithBadID = "<?xml version=\"1.0\"?>\n"
                                     "<morvek-journal version=\"1\">\n"
                                     "  <objects>\n"
                                     "    <station id=\"%2x\"/>\n"
                                     "  </objects>\n"
                                     "</morvek-journal>\n";

const char* const JournalWithStationTwice = "<?xml version=\"1.0\"?>\n"
                                            "<morvek-journal version=\"1\">\n"
                                            "  <objects>\n"
                                            "    <station id=\"7\"/>\n"
                                            "    <station id=\"7\"/>\n"
                                            "  </objects>\n"
                                            "</morvek-journal>\n";

} // namespace

TEST(SessionTexts, JournalRefusalsAreTranslatedPatternsWithTheFileTextAsItIs) {
  // English without a translator, as today.
  EXPECT_EQ(JournalRefusal(JournalWithBadID), "line 4: \"%2x\" is not a valid id.");
  EXPECT_EQ(JournalRefusal(JournalWithStationTwice), "line 5: station 7 is listed twice.");
  TGerman german;
  // The file's "%2x" is an argument: it stays as it is, never filled in.
  EXPECT_EQ(JournalRefusal(JournalWithBadID), "Zeile 4: „%2x“ ist keine gültige ID.");
  // The object is named by a phrase of its own, not a noun glued in.
  EXPECT_EQ(JournalRefusal(JournalWithStationTwice), "Zeile 5: Station 7 ist doppelt aufgeführt.");
}

TEST(SessionTexts, ObjectsAreNamedByWholePhrases) {
  struct {
    const char* Kind;
    int ID;
    const char* English;
    const char* German;
  } const cases[] = {
      {"station", 12, "station 12", "Station 12"},
      {"transmission class", 3, "transmission class 3", "Übertragungsklasse 3"},
      {"broadcast", -4, "broadcast -4", "broadcast -4"}, // no German given in this test
      {"transmission-class", 5, "transmission-class 5", "transmission-class 5"}, // the file's word
  };
  for (const auto& c : cases)
    EXPECT_EQ(ObjectNameText(c.Kind, c.ID), c.English) << c.Kind;
  TGerman german;
  for (const auto& c : cases)
    EXPECT_EQ(ObjectNameText(c.Kind, c.ID), c.German) << c.Kind;
}

TEST(SessionTexts, SizesKeepTheNumberAndTranslateTheUnit) {
  EXPECT_EQ(SizeText(1536 * 1024), "1.5 MB");
  EXPECT_EQ(SizeText(100), "100 bytes");
  TGerman german;
  EXPECT_EQ(SizeText(1536 * 1024), "1.5 MByte");
  EXPECT_EQ(SizeText(20 * 1024 * 1024), "20 MByte");
}

TEST(SessionTexts, AServersWordsAreAnArgumentNeverTranslated) {
  TReplyFacts facts;
  facts.Completed = true;
  facts.Status = 500;
  facts.StatusText = "Internal Server Error";
  // A server's reason holding a marker stays as the server sent it.
  facts.Reason = "database %1 is down";
  TGerman german;
  try {
    JudgeGetReply("listStations", facts);
    FAIL() << "a 500 reply was accepted";
  } catch (const EAPICallFailed& e) {
    EXPECT_STREQ(e.what(),
                 "Aufruf listStations fehlgeschlagen: 500 Internal Server Error (database %1 is "
                 "down)");
  }
}
