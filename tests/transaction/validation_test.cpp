// The checks made before an upload, each shown firing and not firing.
#include "tests/CoreTranslatorForTest.h"
#include "session/MorvekSession.h"
#include "tests/session/ReplyDouble.h"
#include "transaction/MorvekValidation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a transaction that yields no findings, changes one thing in it and checks what
// ValidateTransaction then reports. Each TWorld is such a transaction in a session of its own,
// using the transmission class of this reply, which the fixture registers before a world is made.
// Tables of cases pair a change with part of the expected text, or with an empty text where the
// change must stay silent. Further tests cover a parent left out of the upload, a group that fits
// no table, and the form of the translated texts.
const char* kClasses =
    "<morvek><transmission-class><ID>1</ID><DisplayName>Five figures</DisplayName><tables>"
    "<table><ID>10</ID><TableName>t</TableName><DisplayName>T</DisplayName><fields>"
    "<field><ID>100</ID><Number>1</Number><Name>code</Name><Kind>Codeword</Kind>"
    "<MaxLength>5</MaxLength></field>"
    "<field><ID>101</ID><Number>2</Number><Name>free</Name><Kind>Text</Kind>"
    "<MaxLength>0</MaxLength></field>"
    "</fields></table></tables></transmission-class></morvek>";

// A sound transaction: a new station with a broadcast (one frequency, a
// time span) and a transmission heard within it, with one group.
struct TWorld {
  // The session's callback keeps a reference to peer, so the double must outlive the world.
  explicit TWorld(ReplyDouble& peer) : session(nullptr, [&peer] { return peer.BaseURL(); }) {
    // Comes before the objects are made: NewTransmission below throws as long as no transmission
    // class is loaded.
    session.Loader().RefreshBaseData(false);
    station = session.NewStation();
    station->SetEnigmaIdentifier("E07");
    broadcast = station->NewBroadcast();
    broadcast->SetBroadcastStart(1000);
    broadcast->SetBroadcastEnd(2000);
    // The end time counts only while this flag is false, so the cases that move the end or the
    // time heard depend on it.
    broadcast->SetBroadcastEndUndefined(false);
    broadcast->NewFrequency()->SetFrequency(4625000);
    tx = broadcast->NewTransmission();
    // Lies between the start at 1000 and the end at 2000; the cases use 999 and 2001, each just
    // outside.
    tx->SetTimestamp(1500);
    group = tx->AddGroup(tx->TransmissionClass()->GetTable(0));
    // Five characters, exactly the maximum length of field code, so one more is already too long.
    group->GetItem(0)->Value().SetSimpleValue("12345");
  }
  // The severity goes in front as three characters, "E: " or "W: ", which the last test counts on
  // when it looks for text at position 3.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const TFinding& f : ValidateTransaction(session.Transaction()))
      out.push_back((f.Severity == TFindingSeverity::Error ? "E: " : "W: ") + f.Text);
    return out;
  }
  // The pointers below lead to objects that live in this session and are good only as long as it
  // is.
  TMorvekSession session;
  TStation* station = nullptr;
  TBroadcast* broadcast = nullptr;
  TTransmission* tx = nullptr;
  TTransmissionGroup* group = nullptr;
};

class ValidationTest : public ::testing::Test {
protected:
  void SetUp() override { peer.Reply("call/listTransmissionClasses", kClasses); }
  ReplyDouble peer;
};

TEST_F(ValidationTest, EachRuleFiresOnlyWhereItShould) {
  // The unchanged world must be silent first; only then can a finding in a case be put down to its
  // change.
  EXPECT_THAT(TWorld(peer).Texts(), ::testing::IsEmpty()) << "a sound transaction";
  const struct {
    const char* Name;
    std::function<void(TWorld&)> Change;
    std::string Finding; // empty: none
  } cases[] = {
      {"station without identifiers", [](TWorld& t) { t.station->SetEnigmaIdentifier(""); },
       "W: " + std::string("Stat #") /* completed below */},
      {"station with a Morvek identifier only",
       [](TWorld& t) {
         // The Enigma identifier is cleared before the other is set, to show that either one alone
         // is enough.
         t.station->SetEnigmaIdentifier("");
         t.station->SetMorvekIdentifier("M1");
       },
       ""},
      {"end before start", [](TWorld& t) { t.broadcast->SetBroadcastEnd(999); },
       "ends (1970-01-01T00:16:39) before it starts (1970-01-01T00:16:40)."},
      {"end undefined", [](TWorld& t) { t.broadcast->SetBroadcastEndUndefined(true); }, ""},
      {"frequency of 0", [](TWorld& t) { t.broadcast->GetFrequency(0)->SetFrequency(0); },
       "has a frequency of 0 Hz: a frequency must be above 0 Hz."},
      {"negative frequency", [](TWorld& t) { t.broadcast->GetFrequency(0)->SetFrequency(-5); },
       "has a frequency of -5 Hz"},
      {"the same frequency twice",
       [](TWorld& t) { t.broadcast->NewFrequency()->SetFrequency(4625000); },
       "lists 4625000 Hz  twice."},
      {"the same frequency in two modulations",
       [](TWorld& t) {
         // Same frequency, other modulation: the two together decide what counts as a repeat.
         TFrequency* f = t.broadcast->NewFrequency();
         f->SetFrequency(4625000);
         f->SetModulation("USB");
       },
       ""},
      {"heard before the broadcast", [](TWorld& t) { t.tx->SetTimestamp(999); },
       "was heard at 1970-01-01T00:16:39, outside the time of"},
      {"heard after the broadcast", [](TWorld& t) { t.tx->SetTimestamp(2001); },
       "outside the time of"},
      {"heard while open-ended",
       [](TWorld& t) {
         t.broadcast->SetBroadcastEndUndefined(true);
         t.tx->SetTimestamp(99999);
       },
       ""},
      {"item longer than its field",
       [](TWorld& t) { t.group->GetItem(0)->Value().SetSimpleValue("123456"); },
       "\"123456\" has 6 characters, more than the 5 of field code."},
      {"item as long as its field in characters, not bytes",
       [](TWorld& t) {
         // Five times a two-byte character: 10 bytes but 5 characters, which just fits the limit
         // of 5.
         t.group->GetItem(0)->Value().SetSimpleValue("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
       },
       ""},
      {"a field without maximum length",
       [](TWorld& t) { t.group->GetItem(1)->Value().SetSimpleValue(std::string(500, 'x')); }, ""},
  };
  for (const auto& c : cases) {
    // Each case gets a new world, so that changes do not add up from one case to the next.
    TWorld w(peer);
    c.Change(w);
    std::vector<std::string> texts = w.Texts();
    std::string expected = c.Finding;
    // The text holds the station's name, which is known only once the world exists and the
    // identifier is cleared, so it is put together here in place of the table's text.
    if (std::string(c.Name) == "station without identifiers")
      expected = "W: " + w.station->ToString() + " has neither an Enigma nor a Morvek identifier.";
    if (expected.empty()) {
      EXPECT_THAT(texts, ::testing::IsEmpty()) << c.Name;
    } else {
      // Other findings may stand beside the expected one, since one change can upset more than one
      // rule; a case with an empty text allows none at all.
      EXPECT_THAT(texts, ::testing::Contains(::testing::HasSubstr(expected))) << c.Name;
    }
  }
}

TEST_F(ValidationTest, AReferenceToANewObjectOutsideTheUploadIsAnError) {
  TWorld w(peer);
  TMorvekSession& session = w.session;
  // A broadcast of a new station made without the station noticing: the
  // station has no entry of its own and will not be in the document.
  TStation* quiet = session.NewStation();
  TBroadcast* orphan = session.NewBroadcast(quiet);
  // Gives the broadcast an entry and so brings it into the upload, while its station still has
  // none.
  orphan->SetConfirmed(true);
  std::vector<TFinding> findings;
  for (const TFinding& f : ValidateTransaction(session.Transaction()))
    if (f.Object == orphan) findings.push_back(f);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].Severity, TFindingSeverity::Error);
  EXPECT_EQ(findings[0].Object, orphan);
  EXPECT_EQ(findings[0].Text, orphan->ToString() + " belongs to the new station " +
                                  quiet->ToString() + ", which is not part of the upload.");
  EXPECT_TRUE(HasErrors(findings));
  // Once the station has changes of its own, it travels with the upload.
  quiet->SetNickname("Now in the upload");
  // Checks the whole transaction and not just the broadcast, which works because the rest of the
  // world is sound.
  EXPECT_FALSE(HasErrors(ValidateTransaction(session.Transaction())));
}

TEST_F(ValidationTest, AGroupThatFollowsNoTableIsAnError) {
  TWorld w(peer);
  TMorvekSession& session = w.session;
  // As a reply can leave it: a group whose table name the class lacks.
  peer.Reply("call/listStations", "<morvek><station><ID>3</ID></station></morvek>");
  peer.Reply("station/3", "<morvek><station><ID>3</ID><broadcasts><broadcast><ID>30</ID>"
                          "</broadcast></broadcasts></station></morvek>");
  // The class in kClasses has only the table "t", so the group named "nope" matches none.
  peer.Reply("broadcast/30", "<morvek><broadcast><ID>30</ID><transmission><ID>300</ID>"
                             "<ClassID>1</ClassID><Contents><group name=\"nope\"/></Contents>"
                             "</transmission></broadcast></morvek>");
  // A second refresh is needed, as the station list was registered after the world had done its
  // first.
  session.Loader().RefreshBaseData(false);
  TStation* s = session.GetStation(3);
  s->LoadBroadcasts();
  s->GetBroadcast(0)->LoadTransmissions();
  TTransmission* loaded = s->GetBroadcast(0)->GetTransmission(0);
  // Loading alone is no change; the edit makes the entry through which the transmission gets
  // checked.
  loaded->SetRemarks("edited");
  bool found = false;
  for (const TFinding& f : ValidateTransaction(session.Transaction()))
    if (f.Object == loaded) {
      found = true;
      EXPECT_EQ(f.Severity, TFindingSeverity::Error);
      // Groups are counted from 1 in the text, so this is the first and only group of the reply.
      EXPECT_EQ(f.Text, "Group 1 of TX #300 follows no table of its class.");
    }
  EXPECT_TRUE(found);
}

} // namespace

TEST_F(ValidationTest, EachFindingIsOneTranslatedPatternWithItsValuesFilledIn) {
  // Stands before the worlds are made and stays until the end of the test, so that each finding
  // below is made with the marking translation.
  TCoreTranslatorForTest marking(&MarkingCoreTranslation);
  const struct {
    std::function<void(TWorld&)> Change;
    std::string Pattern; // the source the finding is made of
  } cases[] = {
      {[](TWorld& t) { t.broadcast->GetFrequency(0)->SetFrequency(0); },
       "has a frequency of 0 Hz: a frequency must be above 0 Hz."},
      {[](TWorld& t) { t.broadcast->SetBroadcastEnd(999); },
       "ends (1970-01-01T00:16:39) before it starts (1970-01-01T00:16:40)."},
  };
  for (const auto& c : cases) {
    TWorld world(peer);
    c.Change(world);
    int found = 0;
    // The mark must follow the severity directly, at position 3: the whole finding is then one
    // pattern and not pieces joined together.
    for (const std::string& text : world.Texts()) {
      // Every finding, whatever it says, is one of the checks' patterns.
      EXPECT_EQ(text.find("\u00abTMorvekValidation|"), 3u) << text;
      EXPECT_EQ(text.find('%'), std::string::npos) << "a marker left unfilled: " << text;
      if (text.find(c.Pattern) != std::string::npos) ++found;
    }
    // Exactly one finding may carry the text: none means the rule stayed silent, two that it
    // reported the same thing twice.
    EXPECT_EQ(found, 1) << c.Pattern;
  }
}
