// call/import: creation with negative ids (also forward references),
// updates, cascading deletes, and refusals that leave the data untouched.
#include "sandbox/SandboxTestSupport.h"

namespace morvek::sandbox::test {
namespace {

using Imports = SandboxFixture;

// Runs one import whose elements come in reverse order of dependency: transmission -3 needs
// broadcast -2, which needs station -1. A negative id is only a label inside the document, so the
// import has to know all labels before it can link the rows. The test then checks the result in
// three ways: the reply text, the ids in the database, and the objects as the read calls return
// them.
TEST_F(Imports, NegativeIdsCreateObjectsAndResolveForwardReferences) {
  // The transmission refers to a broadcast and the broadcast to a station,
  // both defined further down.
  std::string doc = Doc(R"(
  <transmission>
    <ID>-3</ID><BroadcastID>-2</BroadcastID><ClassID>1</ClassID>
    <Callsign>425</Callsign><Callsign lang="ru">ЧЕТЫРЕ</Callsign>
    <Timestamp unix="4102444800"/>
    <Contents>
      <group name="header"><item>425</item><item>2</item></group>
      <group name="group"><item>12345</item><item lang="x-test">one two</item></group>
    </Contents>
  </transmission>
  <broadcast>
    <ID>-2</ID><StationID>-1</StationID>
    <Start unix="-86400"/><End unix="9223372036854775807"/>
    <Type>data</Type><Confirmed/>
    <frequency modulation="USB">7000000</frequency>
    <frequency modulation="">0</frequency>
  </broadcast>
  <station>
    <ID>-1</ID><EnigmaIdentifier>X99</EnigmaIdentifier><MorvekIdentifier>MV-9</MorvekIdentifier>
    <Nickname>New &amp; shiny</Nickname><Description/><Status>new</Status><Location>Here</Location>
  </station>)");
  auto res = Import(doc);
  // A result without a reply tests false, and reading the status through it would be invalid, so
  // this has to be a fatal assertion and has to come first.
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;

  // The lookups go from the parent down. The station is found by its own text, and each later id
  // only through the link to the row before. If a label such as -2 had been stored unresolved, the
  // next query would not find its row.
  std::string station = Scalar("SELECT id FROM stations WHERE enigma = 'X99'");
  std::string broadcast = Scalar("SELECT id FROM broadcasts WHERE station_id = ?", {station});
  std::string transmission =
      Scalar("SELECT id FROM transmissions WHERE broadcast_id = ?", {broadcast});
  // The lines follow the order of the document, not the order of dependency: -3, -2, -1. Each
  // pairs the uploaded label with the new id, which is how a client learns what its objects are
  // called from now on.
  EXPECT_EQ(res->body, "Import successful: 3 created, 0 updated, 0 deleted.\n"
                       "created transmission -3 as " +
                           transmission + "\n" + "created broadcast -2 as " + broadcast + "\n" +
                           "created station -1 as " + station + "\n");

  Xml s(Get("station/" + station + "?flags=broadcasts")->body);
  // The upload holds "&amp;", which stands for one "&". Text escaped twice on the way out, or
  // never unescaped on the way in, would still show the entity here.
  EXPECT_EQ(s.Text("/morvek/station/Nickname"), "New & shiny");
  EXPECT_EQ(s.Text("/morvek/station/Description"), "");
  // The start is one day before 1970, so times must be signed. The end is 2^63 - 1, the largest
  // signed 64-bit value; the refusal TimeOutOfRange uses the number one above it.
  EXPECT_EQ(s.Text("//broadcast/Start/@unix"), "-86400");
  EXPECT_EQ(s.Text("//broadcast/End/@unix"), "9223372036854775807");
  EXPECT_EQ(s.Count("//broadcast/Confirmed"), 1);
  // The second frequency is 0 and has an empty modulation. It must still be stored as an entry of
  // its own and not be taken for a missing value.
  EXPECT_EQ(s.Count("//broadcast/frequency"), 2);
  EXPECT_EQ(s.Text("//broadcast/frequency[2]"), "0");

  Xml t(Get("transmission/" + transmission)->body);
  EXPECT_EQ(t.Text("//Timestamp/@unix"), "4102444800"); // after 2038
  EXPECT_EQ(t.Text("//Callsign[@lang='ru']"), "ЧЕТЫРЕ");
  EXPECT_EQ(t.Count("//group"), 2);
  EXPECT_EQ(t.Text("//group[1]/@name"), "header");
  // Table "group" of class 1 has one field, yet two item elements are accepted. The second carries
  // a lang attribute, so it is a rendering of the value before it and does not count as a field.
  // Two plain items are refused, as the case TooManyItems shows.
  EXPECT_EQ(t.Text("//group[2]/item[1]"), "12345");
  EXPECT_EQ(t.Text("//group[2]/item[2]/@lang"), "x-test");
  EXPECT_EQ(t.Text("//group[2]/item[2]"), "one two");
  EXPECT_EQ(t.Text("//RecordingURL"), "");
}

// Updates one seeded object of each kind by its positive id. What an omitted element means depends
// on the kind and the element: it can clear the value, or leave it alone if the upload form has no
// place for it.
TEST_F(Imports, UpdatesReplaceTheUploadedFormAndKeepTheRest) {
  auto res = Import(Doc(R"(
  <station><ID>2</ID><Nickname>Renamed</Nickname></station>
  <broadcast><ID>3</ID><StationID>2</StationID><Start unix="100"/><Type>continous</Type></broadcast>
  <transmission>
    <ID>3</ID><BroadcastID>3</BroadcastID><ClassID>1</ClassID>
    <Callsign>426</Callsign><Timestamp unix="200"/>
    <Contents><group name="footer"><item>bye</item></group></Contents>
  </transmission>)"));
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  // The reply ends after the summary, as only created objects get a line of their own; an updated
  // object keeps the id the client already knows.
  EXPECT_EQ(res->body, "Import successful: 0 created, 3 updated, 0 deleted.\n");

  // A station's upload form is the whole record: omitted strings are empty.
  auto station = server_->Query("SELECT enigma, nickname, location FROM stations WHERE id = 2");
  // The parentheses around the vector are needed: the preprocessor does not see braces as
  // grouping, so the commas inside would split it into extra macro arguments.
  EXPECT_EQ(station[0], (std::vector<std::string>{"", "Renamed", ""}));
  // End and Confirmed absent: no end, not confirmed; frequencies replaced.
  Xml b(Get("broadcast/3")->body);
  EXPECT_EQ(b.Count("//End"), 0);
  EXPECT_EQ(b.Count("//Confirmed"), 0);
  EXPECT_EQ(b.Count("//frequency"), 0);
  EXPECT_EQ(b.Text("//Type"), "continous");
  // RecordingURL and Remarks are not part of the upload and stay; the
  // groups are replaced.
  Xml t(Get("transmission/3")->body);
  EXPECT_EQ(t.Text("//Remarks"), "Repeated twice.");
  EXPECT_EQ(t.Count("//group"), 1);
  EXPECT_EQ(t.Text("//group/item"), "bye");
  // Counts the rows directly, because items left over from the replaced groups might not show in
  // the read form. One uploaded item must leave exactly one row.
  EXPECT_EQ(Scalar("SELECT count(*) FROM tx_items WHERE transmission_id = 3"), "1");
}

// What the editor uploads for a transmission it loaded and did not change
// (a load gives it an update entry) must leave it exactly as it was.
TEST_F(Imports, ReuploadOfAReadTransmissionChangesNothing) {
  // The digest is compared with a second one after the import, so the test need not name the
  // columns that must stay the same.
  std::string before = server_->ContentDigest();
  std::string read = Get("transmission/1")->body;
  // Upload form: the read form with BroadcastID, without RecordingURL and
  // Remarks.
  std::string form = read.substr(read.find("<transmission>"));
  // Cuts the reply down to the transmission element alone, without the root's end tag, so that it
  // can be put into an upload document.
  form = form.substr(0, form.find("</morvek>"));
  for (std::string name : {"RecordingURL", "Remarks"}) {
    size_t begin = form.find("<" + name + ">");
    size_t end = form.find("</" + name + ">");
    // The erase below needs both positions. The search is for separate start and end tags, so an
    // element written as a single empty tag would stop the test here with its name.
    ASSERT_TRUE(begin != std::string::npos && end != std::string::npos) << name;
    // The end tag is name.size() + 3 characters long, for "</" and ">", and has to go too. For
    // Remarks that is 7 + 3 = 10 characters after the position in end.
    form.erase(begin, end + name.size() + 3 - begin);
  }
  size_t id = form.find("<ID>1</ID>");
  ASSERT_NE(id, std::string::npos);
  // "<ID>1</ID>" is 10 characters long, so the new element lands directly behind it. The value
  // must be the broadcast the transmission already belongs to; with another one the upload would
  // be a real change.
  form.insert(id + 10, "<BroadcastID>2</BroadcastID>");
  auto res = Import(Doc(form));
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body << form;
  EXPECT_EQ(server_->ContentDigest(), before);
}

// Station 1 owns broadcasts 1 and 2, so the second delete names an object that the first one takes
// along. That must not count as a missing object: the whole import still has to succeed, while an
// id that never existed is refused in the case DeleteMissing.
TEST_F(Imports, DeletesTakeTheirDependentsAlong) {
  auto res = Import(Doc(R"(
  <delete type="station" id="1"/>
  <delete type="broadcast" id="2"/>
  <delete type="transmission" id="3"/>)"));
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  EXPECT_EQ(Scalar("SELECT count(*) FROM stations WHERE id = 1"), "0");
  EXPECT_EQ(Scalar("SELECT count(*) FROM broadcasts WHERE station_id = 1"), "0");
  EXPECT_EQ(Scalar("SELECT count(*) FROM transmissions WHERE id IN (1, 2, 3)"), "0");
  EXPECT_EQ(Scalar("SELECT count(*) FROM frequencies WHERE broadcast_id IN (1, 2)"), "0");
  // Groups and items are counted in their own tables. Rows whose transmission is gone can no
  // longer be seen through the read calls, so only a query can find them.
  EXPECT_EQ(Scalar("SELECT count(*) FROM tx_groups WHERE transmission_id IN (1, 2, 3)"), "0");
  EXPECT_EQ(Scalar("SELECT count(*) FROM tx_items WHERE transmission_id IN (1, 2, 3)"), "0");
  // One transmission outside the deleted ones has to remain, which rules out a cascade that
  // reaches too far.
  EXPECT_EQ(Scalar("SELECT count(*) FROM transmissions"), "1");
  EXPECT_EQ(Get("station/1")->status, 404);
  EXPECT_EQ(Get("transmission/1")->status, 404);
}

// Deletes the station with the highest id and creates another in a second import. The highest id
// is the one that matters, because a plain "maximum plus one" would hand it out again. If it was
// 7, the new station must get 8 and not 7.
TEST_F(Imports, IdsOfDeletedObjectsAreNeverHandedOutAgain) {
  std::string last = Scalar("SELECT max(id) FROM stations");
  ASSERT_EQ(Import(Doc("<delete type=\"station\" id=\"" + last + "\"/>"))->status, 200);
  auto res = Import(Doc("<station><ID>-1</ID><Nickname>Next</Nickname></station>"));
  ASSERT_EQ(res->status, 200) << res->body;
  EXPECT_EQ(Scalar("SELECT id FROM stations WHERE nickname = 'Next'"),
            std::to_string(std::stoi(last) + 1));
}

// Class 1 can go only because transmissions 3 and 4, which use it, are deleted earlier in the same
// document. Without those two lines the reply would be the 409 of the case ClassInUse.
TEST_F(Imports, AnUnusedTransmissionClassCanBeDeleted) {
  auto res = Import(Doc(R"(
  <delete type="transmission" id="3"/>
  <delete type="transmission" id="4"/>
  <delete type="transmission-class" id="1"/>)"));
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  // Three is the number of delete elements. The table rows that vanish with the class are not
  // counted.
  EXPECT_EQ(res->body, "Import successful: 0 created, 0 updated, 3 deleted.\n");
  EXPECT_EQ(Scalar("SELECT count(*) FROM class_tables WHERE class_id = 1"), "0");
  EXPECT_EQ(Xml(Get("call/listTransmissionClasses")->body).Count("/morvek/transmission-class"), 1);
}

// A document without elements is a valid request that does nothing, unlike a request without any
// body, which the case EmptyBody expects to be refused as not well-formed.
TEST_F(Imports, AnEmptyTransactionIsAccepted) {
  auto res = Import(Doc(""));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, "Import successful: 0 created, 0 updated, 0 deleted.\n");
}

// One document that must be refused as a whole, with the status and a piece of the message that
// show it was refused for the intended cause and not for some other mistake in it.
struct Refusal {
  // Also becomes the last part of the test's name, so it has to be unique in the table and may
  // hold only letters, digits and underscores.
  const char* name;
  std::string document;
  // 400 stands, among others, for broken XML, missing parts and bad integers; 422 for readable
  // requests that cannot be carried out, such as a link to an absent station; 409 for a class
  // still in use.
  int status;
  const char* reason; // part of the reply
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the type. Without it a failing case would be printed as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.name;
}

// Puts the elements in as they are, with no escaping or checking, so that a case can hand over
// whatever markup it wants to see refused.
std::string Wrap(const std::string& elements) {
  return "<morvek-transaction>" + elements + "</morvek-transaction>";
}

// Each document starts with a valid change where it can, so that a refusal
// also proves that the earlier elements were not applied.
const std::string kValidFirst = "<station><ID>1</ID><Nickname>changed</Nickname></station>";

// Must stay below kValidFirst: objects in one source file are initialised in the order they are
// written, and the documents are built from that string. IdOutOfRange uses 2147483648, one more
// than a signed 32-bit number can hold. UpdateAfterDelete needs no kValidFirst, as its own delete
// is the change to be undone: it removes station 1 and with it broadcast 1, so the update of that
// broadcast comes too late even though its new station 2 exists.
const Refusal kRefusals[] = {
    {"EmptyBody", "", 400, "not well-formed"},
    {"NotXml", "this is not XML", 400, "not well-formed"},
    {"Unterminated", "<morvek-transaction>" + kValidFirst, 400, "not well-formed"},
    {"WrongRoot", "<transaction>" + kValidFirst + "</transaction>", 400, "root element"},
    {"Doctype", "<!DOCTYPE morvek-transaction [<!ENTITY a \"aaaaaaaaaa\">]>" + Wrap(kValidFirst),
     400, "document type"},
    {"ExternalEntity",
     "<!DOCTYPE morvek-transaction [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
         Wrap("<station><ID>1</ID><Nickname>&x;</Nickname></station>"),
     400, "document type"},
    {"TextInRoot", Wrap(kValidFirst + "stray text"), 400, "unexpected text"},
    {"UnknownElement", Wrap(kValidFirst + "<frequency>5</frequency>"), 422, "unknown element"},
    {"UnknownChild", Wrap(kValidFirst + "<station><ID>2</ID><Colour>red</Colour></station>"), 422,
     "unknown element <Colour>"},
    {"ClassUpdate",
     Wrap(kValidFirst + "<transmission-class><export-not-implemented/></transmission-class>"), 422,
     "read-only"},
    {"UnknownDeleteType", Wrap(kValidFirst + "<delete type=\"planet\" id=\"1\"/>"), 422,
     "unknown type"},
    {"DeleteMissing", Wrap(kValidFirst + "<delete type=\"station\" id=\"999\"/>"), 422,
     "does not exist"},
    {"DeleteNegative", Wrap(kValidFirst + "<delete type=\"broadcast\" id=\"-1\"/>"), 422,
     "negative"},
    {"DeleteWithoutId", Wrap(kValidFirst + "<delete type=\"station\"/>"), 400, "\"id\""},
    {"BadId", Wrap(kValidFirst + "<station><ID>abc</ID></station>"), 400, "not a valid integer"},
    {"IdOutOfRange", Wrap(kValidFirst + "<station><ID>2147483648</ID></station>"), 400,
     "not a valid integer"},
    {"MissingId", Wrap(kValidFirst + "<station><Nickname>x</Nickname></station>"), 400,
     "lacks the element <ID>"},
    {"RepeatedChild",
     Wrap(kValidFirst +
          "<station><ID>2</ID><Nickname>a</Nickname><Nickname>b</Nickname></station>"),
     400, "more than once"},
    {"ElementInLeaf", Wrap(kValidFirst + "<station><ID><b>2</b></ID></station>"), 400, "text only"},
    {"UpdateMissing", Wrap(kValidFirst + "<station><ID>999</ID></station>"), 422, "does not exist"},
    {"MissingStation",
     Wrap(kValidFirst + "<broadcast><ID>-1</ID><StationID>999</StationID><Start unix=\"1\"/>"
                        "<Type>data</Type></broadcast>"),
     422, "station 999, which does not exist"},
    {"UndefinedNegativeStation",
     Wrap(kValidFirst + "<broadcast><ID>-1</ID><StationID>-9</StationID><Start unix=\"1\"/>"
                        "<Type>data</Type></broadcast>"),
     422, "does not create"},
    {"BadBroadcastType",
     Wrap(kValidFirst + "<broadcast><ID>1</ID><StationID>1</StationID><Start unix=\"1\"/>"
                        "<Type>Data</Type></broadcast>"),
     422, "unknown broadcast type"},
    {"StartWithoutUnix",
     Wrap(kValidFirst + "<broadcast><ID>1</ID><StationID>1</StationID><Start/>"
                        "<Type>data</Type></broadcast>"),
     400, "\"unix\""},
    {"TimeOutOfRange",
     Wrap(kValidFirst + "<broadcast><ID>1</ID><StationID>1</StationID>"
                        "<Start unix=\"9223372036854775808\"/><Type>data</Type></broadcast>"),
     400, "not a valid integer"},
    {"NegativeFrequency",
     Wrap(kValidFirst + "<broadcast><ID>1</ID><StationID>1</StationID><Start unix=\"1\"/>"
                        "<Type>data</Type><frequency>-5</frequency></broadcast>"),
     422, "negative"},
    {"BadFrequency",
     Wrap(kValidFirst + "<broadcast><ID>1</ID><StationID>1</StationID><Start unix=\"1\"/>"
                        "<Type>data</Type><frequency>5 MHz</frequency></broadcast>"),
     400, "not a valid integer"},
    {"MissingClass",
     Wrap(kValidFirst + "<transmission><ID>1</ID><BroadcastID>2</BroadcastID><ClassID>999</ClassID>"
                        "<Timestamp unix=\"1\"/></transmission>"),
     422, "transmission-class 999"},
    {"NewClass",
     Wrap(kValidFirst + "<transmission><ID>1</ID><BroadcastID>2</BroadcastID><ClassID>-4</ClassID>"
                        "<Timestamp unix=\"1\"/></transmission>"),
     422, "cannot be created"},
    {"UnknownTable",
     Wrap(kValidFirst + "<transmission><ID>1</ID><BroadcastID>2</BroadcastID><ClassID>2</ClassID>"
                        "<Timestamp unix=\"1\"/><Contents><group name=\"header\"><item>1</item>"
                        "</group></Contents></transmission>"),
     422, "no table named \"header\""},
    {"TooManyItems",
     Wrap(kValidFirst + "<transmission><ID>3</ID><BroadcastID>3</BroadcastID><ClassID>1</ClassID>"
                        "<Timestamp unix=\"1\"/><Contents><group name=\"group\"><item>1</item>"
                        "<item>2</item></group></Contents></transmission>"),
     422, "2 items, but table \"group\" has 1 fields"},
    {"GroupWithoutName",
     Wrap(kValidFirst + "<transmission><ID>3</ID><BroadcastID>3</BroadcastID><ClassID>1</ClassID>"
                        "<Timestamp unix=\"1\"/><Contents><group><item>1</item></group>"
                        "</Contents></transmission>"),
     422, "does not name its table"},
    {"ForeignItemFirst",
     Wrap(kValidFirst + "<transmission><ID>3</ID><BroadcastID>3</BroadcastID><ClassID>1</ClassID>"
                        "<Timestamp unix=\"1\"/><Contents><group name=\"group\">"
                        "<item lang=\"ru\">x</item></group></Contents></transmission>"),
     422, "must follow its plain value"},
    {"TwoPlainCallsigns",
     Wrap(kValidFirst + "<transmission><ID>3</ID><BroadcastID>3</BroadcastID><ClassID>1</ClassID>"
                        "<Callsign>a</Callsign><Callsign>b</Callsign><Timestamp unix=\"1\"/>"
                        "</transmission>"),
     400, "more than one plain <Callsign>"},
    {"NegativeIdTwice",
     Wrap(kValidFirst + "<station><ID>-1</ID></station><station><ID>-1</ID></station>"), 422,
     "more than once"},
    {"ClassInUse", Wrap(kValidFirst + "<delete type=\"transmission-class\" id=\"1\"/>"), 409,
     "is used by"},
    {"UpdateAfterDelete",
     Wrap("<delete type=\"station\" id=\"1\"/><broadcast><ID>1</ID><StationID>2</StationID>"
          "<Start unix=\"1\"/><Type>data</Type></broadcast>"),
     422, "deleted earlier"},
};

// Takes the parameter through WithParamInterface because the fixture already brings the GoogleTest
// base class; TestWithParam would add a second one.
class ImportRefusals : public SandboxFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ImportRefusals, RefuseWithAReasonAndChangeNothing) {
  const Refusal& r = GetParam();
  std::string before = server_->ContentDigest();
  auto res = Import(r.document);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, r.status) << res->body;
  // Searching backwards from position 0 can only match at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(res->body.rfind("Import refused: ", 0), 0u) << res->body;
  EXPECT_NE(res->body.find(r.reason), std::string::npos) << res->body;
  EXPECT_EQ(server_->ContentDigest(), before);
  // Checks one value by name besides the digest. Had the earlier elements been kept, the nickname
  // would be "changed", or the row would be gone in the case UpdateAfterDelete.
  EXPECT_EQ(Scalar("SELECT nickname FROM stations WHERE id = 1"), "The Buzzer");
}

// The function names each test after its case, so one can be picked with a filter and keeps its
// name when the table grows; the default would be a running index.
INSTANTIATE_TEST_SUITE_P(Sandbox, ImportRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Sends the same document twice with different content types. That the second attempt succeeds
// shows that the first was refused for its type alone.
TEST_F(Imports, OnlyXmlContentIsTaken) {
  std::string before = server_->ContentDigest();
  auto res = Import(Doc(kValidFirst), "text/plain");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 415);
  EXPECT_EQ(server_->ContentDigest(), before);
  // The charset parameter has to be ignored when the type is compared, and text/xml has to be
  // accepted as well as application/xml.
  auto xml = Import(Doc(kValidFirst), "text/xml; charset=utf-8");
  ASSERT_TRUE(xml);
  EXPECT_EQ(xml->status, 200) << xml->body;
}

} // namespace
} // namespace morvek::sandbox::test

namespace morvek::sandbox::test {
namespace {

// Undecodable bytes are refused like any other broken document, and the
// parser's complaint (with the request's bytes) stays out of the server's
// standard error.
TEST_F(Imports, UndecodableBytesAreRefusedQuietly) {
  std::string before = server_->ContentDigest();
  // The same bytes are sent under three declared encodings. The name is added to each assertion,
  // as the loop would otherwise not tell which one failed.
  for (const char* encoding : {"ISO-2022-JP", "EUC-JP", "UCS-4"}) {
    std::string doc = std::string("<?xml version=\"1.0\" encoding=\"") + encoding +
                      "\"?><morvek-transaction>\xd6\xd6\xd6\xd6\xff\xfe\x80\x1b"
                      "</morvek-transaction>";
    ::testing::internal::CaptureStderr();
    auto res = Import(doc);
    // The capture ends before the first assertion. A fatal one returns from the test at once and
    // would leave standard error redirected for the tests that follow.
    std::string errors = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(res) << encoding;
    EXPECT_EQ(res->status, 400) << encoding << ": " << res->body;
    EXPECT_EQ(errors, "") << encoding;
  }
  // One comparison after the loop covers all three requests.
  EXPECT_EQ(server_->ContentDigest(), before);
}

} // namespace
} // namespace morvek::sandbox::test
