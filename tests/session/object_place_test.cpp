// What an upload's reply names, and objects found again by their place once
// an upload has dropped them all: new ones under the ids the server gave
// them, their parents fetched as needed, gone ones not at all.
#include "session/MorvekSession.h"
#include "session/ObjectPlace.h"
#include "session/SessionUploader.h"
#include "tests/SeededSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(UploadReply, TheIdsOfCreatedObjectsAreReadFromTheirLines) {
  const struct {
    std::string Reply;
    TCreatedIDs IDs;
  } cases[] = {
      {"Import successful: 0 created, 0 updated, 0 deleted.", {}},
      {"Import successful: 3 created, 0 updated, 0 deleted.\ncreated station -1 as 57\n"
       "created broadcast -2 as 410\ncreated transmission -3 as 9000\n",
       {{{"station", -1}, 57}, {{"broadcast", -2}, 410}, {{"transmission", -3}, 9000}}},
      // Lines that name no local id, or no server id, or something else.
      {"created station 5 as 57\ncreated station -1 as 0\ncreated station -2 as -3\n"
       "made station -4 as 8\ncreated station -5 as x\ncreated broadcast -6 as 12\r\n",
       {{{"broadcast", -6}, 12}}},
      {"", {}},
      // A line without its end may be cut short: "as 1" of "as 11".
      {"created station -1 as 57\ncreated station -5 as 1", {{{"station", -1}, 57}}},
      // Nothing but the line: no trailing text, no number beyond 32 bits,
      // no kind the upload never makes, no double blank.
      {"created station -1 as 57x\ncreated station -2 as 99999999999\n"
       "created transmission-class -3 as 4\ncreated  station -4 as 5\n"
       "created station -4294967297 as 6\n created station -7 as 8\n",
       {}},
      // An id named twice, either way, is trusted in neither line.
      {"created station -1 as 57\ncreated station -1 as 58\ncreated station -2 as 60\n"
       "created station -3 as 60\ncreated broadcast -1 as 57\n",
       {{{"broadcast", -1}, 57}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseCreatedIDs(c.Reply), c.IDs) << c.Reply;
}

TEST(ObjectPlace, ObjectsAreFoundAgainAfterAnUploadUnderTheServersIds) {
  auto server = StartSeededSandboxServer();
  TMorvekSession session(nullptr, [&] { return server->BaseURL(); });
  session.Login("demo", "demo");
  session.Loader().RefreshBaseData(false);

  // Server objects: a station with a broadcast with a transmission.
  TStation* station = nullptr;
  TBroadcast* broadcast = nullptr;
  for (TStation* s : session.Stations().Items()) {
    s->LoadBroadcasts();
    for (int i = 0; i < s->BroadcastCount() && !broadcast; ++i) {
      s->GetBroadcast(i)->LoadTransmissions();
      if (s->GetBroadcast(i)->TransmissionCount() > 0) broadcast = s->GetBroadcast(i);
    }
    if (broadcast) {
      station = s;
      break;
    }
  }
  ASSERT_NE(broadcast, nullptr);
  TTransmission* transmission = broadcast->GetTransmission(0);
  // New ones, the same.
  TStation* newStation = session.NewStation();
  newStation->SetNickname("Placed");
  TBroadcast* newBroadcast = newStation->NewBroadcast();
  TTransmission* newTransmission = newBroadcast->NewTransmission();
  newTransmission->SetTransmissionClass(session.TransmissionClasses().Items().front());
  newTransmission->SetTimestamp(1000000000);

  const std::vector<TMorvekObject*> objects = {station,    broadcast,    transmission,
                                               newStation, newBroadcast, newTransmission};
  std::vector<TObjectPlace> places;
  for (TMorvekObject* o : objects)
    places.push_back(PlaceOf(o));
  EXPECT_EQ(places[5].StationID, newStation->ID());
  EXPECT_EQ(places[5].BroadcastID, newBroadcast->ID());
  EXPECT_EQ(places[2].StationID, station->ID());
  const std::vector<std::string> types = {"station", "broadcast", "transmission",
                                          "station", "broadcast", "transmission"};

  const std::string reply = session.Uploader().UploadTransaction();
  const TCreatedIDs ids = ParseCreatedIDs(reply);
  ASSERT_EQ(ids.size(), 3u) << reply;
  ASSERT_EQ(session.Broadcasts().Count(), 0u) << "the upload dropped every object";

  TPlaceFinder finder(session);
  for (size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(i);
    const TObjectPlace after = PlaceAfterUpload(places[i], ids);
    EXPECT_GT(after.ID, 0);
    TMorvekObject* found = finder.Find(after);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->ID(), after.ID);
    EXPECT_EQ(PlaceOf(found), after);
    EXPECT_EQ(found->ClassType()->XMLNodeName, types[i]);
  }
  // A place the reply does not name is not found; nor an id the server does
  // not have.
  EXPECT_EQ(finder.Find(PlaceAfterUpload(places[3], {})), nullptr);
  EXPECT_EQ(finder.Find({"broadcast", 999999, 0, 0}), nullptr);
  EXPECT_EQ(finder.Find({"transmission", 999999, places[1].StationID, places[1].ID}), nullptr);
  // A broadcast whose station is not known is fetched on its own.
  TMorvekSession other(nullptr, [&] { return server->BaseURL(); });
  other.Login("demo", "demo");
  other.Loader().RefreshBaseData(false);
  TPlaceFinder lone(other);
  TMorvekObject* b = lone.Find({"broadcast", places[1].ID, 0, 0});
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->ID(), places[1].ID);
}

TEST(ObjectPlace, EachParentListIsFetchedOnce) {
  auto server = StartSeededSandboxServer();
  TMorvekSession session(nullptr, [&] { return server->BaseURL(); });
  session.Login("demo", "demo");
  session.Loader().RefreshBaseData(false);
  TStation* station = session.Stations().Items().front();
  station->LoadBroadcasts();
  ASSERT_GT(station->BroadcastCount(), 0);
  std::vector<TObjectPlace> places;
  for (int i = 0; i < station->BroadcastCount(); ++i)
    places.push_back(PlaceOf(station->GetBroadcast(i)));
  session.ClearAll();
  session.Loader().RefreshBaseData(false);
  const std::string path = "station/" + std::to_string(places[0].StationID);
  const int before = server->RequestCount(path);
  TPlaceFinder finder(session);
  for (const TObjectPlace& p : places)
    EXPECT_NE(finder.Find(p), nullptr);
  EXPECT_EQ(server->RequestCount(path), before + 1);
}

} // namespace
