// Replies that parse but lack what a loader expects, from a small test
// double that answers every path with a fixed document.
#include "session/MorvekSession.h"
#include "tests/session/ReplyDouble.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

const char* kStations =
    "<morvek><station><ID>12</ID><Nickname>Buzzer</Nickname></station></morvek>";
const char* kClasses =
    "<morvek><transmission-class><ID>1</ID><DisplayName>Five figures</DisplayName>"
    "</transmission-class></morvek>";

class ReplyShapeTest : public ::testing::Test {
protected:
  void SetUp() override {
    peer.Reply("call/listStations", kStations);
    peer.Reply("call/listTransmissionClasses", kClasses);
    peer.Reply("call/listModulations", "<morvek><m>AM</m><m>USB</m><m>AM</m></morvek>");
    session.RefreshBaseData(false);
    station = session.GetStation(12);
    ASSERT_NE(station, nullptr);
  }
  std::string ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const EAPICallFailed& e) {
      return e.what();
    }
    return "(no EAPICallFailed)";
  }

  ReplyDouble peer;
  TMorvekSession session{nullptr, [this] { return peer.BaseURL(); }};
  TStation* station = nullptr;
};

TEST_F(ReplyShapeTest, ModulationsKeepOrderAndDuplicates) {
  EXPECT_EQ(session.Modulations(), (std::vector<std::string>{"AM", "USB", "AM"}));
}

TEST_F(ReplyShapeTest, MissingElementNamesTheCallAndChangesNothing) {
  station->SetNickname("Local");
  station->SetChanged(false);
  const size_t entries = session.Transaction().size();
  EXPECT_EQ(ErrorOf([&] { session.ReloadObject(station); }),
            "API call station/12 failed: the reply holds no \"station\" element.");
  EXPECT_EQ(station->Nickname(), "Local");
  EXPECT_EQ(session.Transaction().size(), entries);

  EXPECT_EQ(ErrorOf([&] { station->LoadBroadcasts(); }),
            "API call station/12 failed: the reply holds no \"station\" element.");
  EXPECT_EQ(session.Broadcasts().Count(), 0u);
}

TEST_F(ReplyShapeTest, BrokenReplyIsAFailedCallNotAHalfLoad) {
  peer.Reply("station/12", "<morvek><station><ID>12</ID><Nickname>Half");
  std::string message = ErrorOf([&] { session.ReloadObject(station); });
  EXPECT_THAT(message,
              HasSubstr("API call station/12 failed: the reply is not a valid XML document"));
  EXPECT_EQ(station->Nickname(), "Buzzer");
}

TEST_F(ReplyShapeTest, StationWithoutBroadcastListHasNoBroadcasts) {
  peer.Reply("station/12", "<morvek><station><ID>12</ID></station></morvek>");
  station->LoadBroadcasts();
  EXPECT_EQ(station->BroadcastCount(), 0);
}

TEST_F(ReplyShapeTest, ElementsWithoutIdShareTheObjectUnderZero) {
  peer.Reply(
      "call/listStations",
      "<morvek><station><Nickname>A</Nickname></station><station><Nickname>B</Nickname></station>"
      "</morvek>");
  session.RefreshBaseData(false);
  TStation* zero = session.Stations().Find(0);
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->Nickname(), "B");
  EXPECT_EQ(session.Stations().Count(), 2u);
  // Once it is gone, nothing is left behind under 0.
  zero->Free();
  EXPECT_EQ(session.Stations().Find(0), nullptr);
  session.RefreshBaseData(false);
  EXPECT_NE(session.Stations().Find(0), nullptr);
}

TEST_F(ReplyShapeTest, NegativeIdEndsTheRefreshWithoutALeak) {
  peer.Reply("call/listStations", "<morvek><station><ID>-4</ID></station></morvek>");
  try {
    session.RefreshBaseData(false);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "Invalid key '-4'.");
  }
  EXPECT_EQ(session.Stations().Count(), 1u);
}

} // namespace
