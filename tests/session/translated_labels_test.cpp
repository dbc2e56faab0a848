// The undo steps' labels and the merge's texts reach the translator as whole
// patterns, with the object's phrase and the value's caption translated
// each by itself: a translator that marks every text shows which pieces a
// label is made of.
#include "tests/CoreTranslatorForTest.h"
#include "tests/SeededSandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TranslatedLabelsTest : public TLoggedInSessionTest {
protected:
  TStation* FirstStation() { return *session->Stations().Items().begin(); }
};

} // namespace

TEST_F(TranslatedLabelsTest, AChangesLabelIsOnePatternWithTheCaptionAndTheObjectTranslated) {
  TCoreTranslatorForTest marking(&MarkingCoreTranslation);
  TStation* station = FirstStation();
  const std::string id = std::to_string(station->ID());
  station->SetNickname("Translated");
  session->History().EndStep();
  EXPECT_EQ(session->History().UndoLabel(),
            "\u00abTHistoryStep|change of \u00abTProperty|Nickname\u00bb of "
            "\u00abTObjectKey|station " + id + "\u00bb\u00bb");
}

TEST_F(TranslatedLabelsTest, ACountedLabelGoesThroughThePluralForms) {
  TCoreTranslatorForTest marking(&MarkingCoreTranslation);
  session->NewStation();
  session->NewStation();
  session->History().EndStep();
  // The translator picks the form; English fills the count in afterwards.
  EXPECT_EQ(session->History().UndoLabel(), "\u00abTHistoryStep|2 new stations\u00bb");
}

TEST_F(TranslatedLabelsTest, WithoutATranslatorTheLabelsReadAsEnglish) {
  TStation* station = FirstStation();
  station->SetNickname("English");
  session->History().EndStep();
  EXPECT_EQ(session->History().UndoLabel(),
            "change of Nickname of station " + std::to_string(station->ID()));
}
