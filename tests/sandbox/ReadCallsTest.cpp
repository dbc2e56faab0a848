// The read calls: reply shapes as the editor's loaders read them, and the
// statuses of unknown ids, malformed paths and wrong methods.
#include "sandbox/SandboxTestSupport.h"

namespace morvek::sandbox::test {
namespace {

using ReadCalls = SandboxFixture;

TEST_F(ReadCalls, ListStationsHoldsEveryStationInItsReadForm) {
  auto res = Get("call/listStations");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  // Only the beginning is compared, so a charset parameter may follow.
  EXPECT_EQ(res->get_header_value("Content-Type").rfind("application/xml", 0), 0u);
  Xml xml(res->body);
  ASSERT_TRUE(xml.Valid());
  // The expected number comes from the database, so the seed can grow without a change here. The
  // next check makes sure that these children are all stations.
  EXPECT_EQ(xml.Count("/morvek/*"), std::stoi(Scalar("SELECT count(*) FROM stations")));
  EXPECT_EQ(xml.Count("/morvek/*"), xml.Count("/morvek/station"));
  EXPECT_EQ(xml.Text("/morvek/station[1]/ID"), "1");
  EXPECT_EQ(xml.Text("/morvek/station[1]/EnigmaIdentifier"), "S28");
  EXPECT_EQ(xml.Text("/morvek/station[1]/Nickname"), "The Buzzer");
  // Text with markup characters survives escaping.
  EXPECT_EQ(xml.Text("/morvek/station[ID=4]/Description"),
            Scalar("SELECT description FROM stations WHERE id = 4"));
  // The child order of the read form.
  const char* order[] = {"ID",          "EnigmaIdentifier", "MorvekIdentifier", "Nickname",
                         "Description", "Status",           "Location"};
  // XPath counts from 1 and the array from 0, hence i + 1: entry 0, "ID", is compared with the
  // name of child 1. The limit of 7 has to match the length of the array.
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(xml.Text("name(/morvek/station[1]/*[" + std::to_string(i + 1) + "])"), order[i]);
}

// Checks the shape of all tables and fields at once by counting those that break a rule and
// expecting none, instead of walking through them.
TEST_F(ReadCalls, ListTransmissionClassesCarriesTablesAndFields) {
  auto res = Get("call/listTransmissionClasses");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  Xml xml(res->body);
  EXPECT_EQ(xml.Count("/morvek/transmission-class"), 2);
  EXPECT_EQ(xml.Count("/morvek/*"), 2);
  // Needed for the checks below: they expect a count of 0, which a reply without any tables would
  // also give.
  EXPECT_GE(xml.Count("/morvek/transmission-class[1]/tables/table"), 1);
  // The condition matches a table that lacks at least one of the four children, so 0 means that
  // all tables are complete.
  EXPECT_EQ(xml.Count("//table[not(ID and TableName and DisplayName and XMLGroupClass)]"), 0);
  EXPECT_EQ(xml.Count("//field[not(ID and Number and Name and Kind and MaxLength)]"), 0);
  EXPECT_EQ(xml.Count("//field[Kind!='Codeword' and Kind!='Number' and Kind!='Text' and "
                      "Kind!='Other']"),
            0);
  // Every kind is present, so that the editor's kind handling is exercised.
  for (const char* kind : {"Codeword", "Number", "Text", "Other"})
    EXPECT_GE(xml.Count(std::string("//field[Kind='") + kind + "']"), 1) << kind;
  // Fields in table order.
  EXPECT_EQ(xml.Text("//table[TableName='message']/fields/field[2]/Name"), "Number 1");
}

TEST_F(ReadCalls, ListModulationsGivesOneNamePerElement) {
  auto res = Get("call/listModulations");
  ASSERT_TRUE(res);
  Xml xml(res->body);
  EXPECT_EQ(xml.Count("/morvek/modulation"), 7);
  // The order is part of the reply: the names are compared by position and not merely looked for.
  EXPECT_EQ(xml.Text("/morvek/modulation[1]"), "AM");
  EXPECT_EQ(xml.Text("/morvek/modulation[2]"), "USB");
}

TEST_F(ReadCalls, StationWithBroadcastsNestsThemUnderBroadcasts) {
  auto res = Get("station/1?flags=broadcasts");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  Xml xml(res->body);
  EXPECT_EQ(xml.Text("/morvek/station/ID"), "1");
  // Here the broadcasts sit in an element of their own, while the transmissions of a broadcast are
  // its direct children. A loader has to treat the two replies differently.
  ASSERT_EQ(xml.Count("/morvek/station/broadcasts/broadcast"), 2);
  // Broadcast 1: no end, confirmed, continous.
  EXPECT_EQ(xml.Text("//broadcast[ID=1]/Start/@unix"), "1704067200");
  // An open end is shown by leaving the element out, not by an empty element or a time of 0.
  EXPECT_EQ(xml.Count("//broadcast[ID=1]/End"), 0);
  // Confirmed is a flag by its mere presence: one element means yes, and none, as for station 2
  // below, means no.
  EXPECT_EQ(xml.Count("//broadcast[ID=1]/Confirmed"), 1);
  EXPECT_EQ(xml.Text("//broadcast[ID=1]/Type"), "continous");
  // Broadcast 2: an end, data, frequencies in order with their modulation.
  EXPECT_EQ(xml.Text("//broadcast[ID=2]/End/@unix"), "1706746500");
  EXPECT_EQ(xml.Text("//broadcast[ID=2]/Type"), "data");
  EXPECT_EQ(xml.Count("//broadcast[ID=2]/frequency"), 2);
  EXPECT_EQ(xml.Text("//broadcast[ID=2]/frequency[1]/@modulation"), "USB");
  EXPECT_EQ(xml.Text("//broadcast[ID=2]/frequency[1]"), "4625000");

  auto plain = Get("station/1");
  ASSERT_TRUE(plain);
  Xml single(plain->body);
  EXPECT_EQ(single.Text("/morvek/station/EnigmaIdentifier"), "S28");
  // Without the flag even the surrounding element is missing, so a loader can tell "not asked for"
  // from "has none".
  EXPECT_EQ(single.Count("//broadcasts"), 0);

  // A broadcast that is not confirmed has no Confirmed element.
  Xml other(Get("station/2?flags=broadcasts")->body);
  EXPECT_EQ(other.Count("//broadcast"), 1);
  EXPECT_EQ(other.Count("//broadcast/Confirmed"), 0);
}

TEST_F(ReadCalls, BroadcastTransmissionsAreDirectChildrenOfTheBroadcast) {
  auto res = Get("broadcast/2?flags=broadcast-transmissions");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  Xml xml(res->body);
  EXPECT_EQ(xml.Text("/morvek/broadcast/ID"), "2");
  ASSERT_EQ(xml.Count("/morvek/broadcast/transmission"), 2);
  // The frequencies have the same parent as the transmissions, so the flag must add to them and
  // not replace them.
  EXPECT_EQ(xml.Count("/morvek/broadcast/frequency"), 2);
  EXPECT_EQ(Xml(Get("broadcast/2")->body).Count("//transmission"), 0);
}

TEST_F(ReadCalls, TransmissionCarriesCallsignsGroupsAndOneItemPerField) {
  auto res = Get("transmission/1");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  Xml xml(res->body);
  EXPECT_EQ(xml.Text("/morvek/transmission/ID"), "1");
  EXPECT_EQ(xml.Text("/morvek/transmission/ClassID"), "2");
  ASSERT_EQ(xml.Count("/morvek/transmission/Callsign"), 2);
  EXPECT_EQ(xml.Text("/morvek/transmission/Callsign[1]"), "UVB-76");
  // The plain callsign has no lang attribute at all, not an empty one; this is what tells it from
  // the foreign rendering after it.
  EXPECT_EQ(xml.Count("/morvek/transmission/Callsign[1]/@lang"), 0);
  EXPECT_EQ(xml.Text("/morvek/transmission/Callsign[2]/@lang"), "ru");
  EXPECT_EQ(xml.Text("/morvek/transmission/Callsign[2]"), "УВБ-76");
  EXPECT_EQ(xml.Text("/morvek/transmission/Timestamp/@unix"), "1706745900");
  EXPECT_EQ(xml.Text("/morvek/transmission/Remarks"), "Clear reception.");
  EXPECT_EQ(xml.Count("/morvek/transmission/RecordingURL"), 1);
  // Group "message" of class 2 has five fields: five plain items, two of
  // them followed by their foreign rendering.
  EXPECT_EQ(xml.Text("//Contents/group[1]/@name"), "message");
  // Seven items stand for five fields. Only plain items move on to the next field: item 1 is field
  // 1, item 2 is its Russian rendering, and item 3 is therefore field 2.
  EXPECT_EQ(xml.Count("//Contents/group[1]/item[not(@lang)]"), 5);
  EXPECT_EQ(xml.Count("//Contents/group[1]/item[@lang]"), 2);
  EXPECT_EQ(xml.Text("//Contents/group[1]/item[1]"), "NZhTI");
  EXPECT_EQ(xml.Text("//Contents/group[1]/item[2]/@lang"), "ru");
  EXPECT_EQ(xml.Text("//Contents/group[1]/item[2]"), "НЖТИ");
}

// Compares the two replies with each other, not with fixed texts. A single class has to come with
// the same fields as its entry in the list.
TEST_F(ReadCalls, TransmissionClassByIdMatchesTheListEntry) {
  Xml single(Get("transmissionClass/1")->body);
  Xml list(Get("call/listTransmissionClasses")->body);
  EXPECT_EQ(single.Text("/morvek/transmission-class/DisplayName"),
            list.Text("/morvek/transmission-class[ID=1]/DisplayName"));
  EXPECT_EQ(single.Count("/morvek/transmission-class//field"),
            list.Count("/morvek/transmission-class[ID=1]//field"));
}

// One request and the status it must get. The path is given without "/api/", which the test puts
// in front.
struct StatusCase {
  const char* method;
  const char* path;
  int status;
};

// Lets a failing case be printed as its method and path.
void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << c.method << " " << c.path;
}

class ReadStatuses : public SandboxFixture, public ::testing::WithParamInterface<StatusCase> {};

// Sends a valid session with each request, so that the status comes from the path or the method
// and not from a missing login. An error reply must have a body too.
TEST_P(ReadStatuses, AnswerWithTheRightStatus) {
  const StatusCase& c = GetParam();
  httplib::Headers headers{{"X-API-Session", session_}};
  std::string path = std::string("/api/") + c.path;
  // Whatever is not "GET" is sent as a POST, with a small XML body.
  httplib::Result res = std::string(c.method) == "GET"
                            ? client_->Get(path.c_str(), headers)
                            : client_->Post(path.c_str(), headers, "<x/>", "application/xml");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, c.status) << c.method << " " << c.path << ": " << res->body;
  EXPECT_FALSE(res->body.empty());
}

// No naming function is given, so the tests are numbered by position. The ids show where the line
// is drawn: -1 is a proper number that no station has and gives 404, while "1x" and 99999999999,
// which is beyond 32 bits, are malformed and give 400. Likewise an unknown call gives 404, but a
// known one with the wrong method 405.
INSTANTIATE_TEST_SUITE_P(
    Sandbox, ReadStatuses,
    ::testing::Values(
        StatusCase{"GET", "station/999", 404}, StatusCase{"GET", "broadcast/999", 404},
        StatusCase{"GET", "transmission/999", 404}, StatusCase{"GET", "transmissionClass/999", 404},
        StatusCase{"GET", "station/-1", 404}, StatusCase{"GET", "station/abc", 400},
        StatusCase{"GET", "station/1x", 400}, StatusCase{"GET", "station/99999999999", 400},
        StatusCase{"GET", "station/", 400}, StatusCase{"GET", "station/1?flags=everything", 400},
        StatusCase{"GET", "broadcast/1?flags=broadcasts", 400},
        StatusCase{"GET", "call/unknown", 404}, StatusCase{"GET", "stations", 404},
        StatusCase{"POST", "call/listStations", 405}, StatusCase{"GET", "call/import", 405}));

TEST_F(ReadCalls, PathsOutsideTheBaseAreNotFound) {
  // Uses the client directly to leave out the "/api" that the other requests have. The session is
  // valid, so only the path can be the reason for the 404.
  auto res = client_->Get("/call/listStations", {{"X-API-Session", session_}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
}

TEST_F(ReadCalls, SyntheticStationsAreListed) {
  // Counted beforehand, because the new stations come on top of the seeded ones.
  int before = std::stoi(Scalar("SELECT count(*) FROM stations"));
  server_->SeedSyntheticStations(1000);
  Xml xml(Get("call/listStations")->body);
  EXPECT_EQ(xml.Count("/morvek/station"), before + 1000);
  // Exactly 1000 also means that no seeded station has a nickname that begins in this way.
  EXPECT_EQ(xml.Count("/morvek/station[starts-with(Nickname, 'Synthetic station')]"), 1000);
}

} // namespace
} // namespace morvek::sandbox::test
