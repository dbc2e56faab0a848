// The journal of unsent work and transaction files: a transaction holding
// every kind of entry survives the round trip into a fresh session, and a
// file that cannot be read is refused naming the line.
#include "sandbox/SandboxServer.h"
#include "tests/SeededSandbox.h"
#include "session/MorvekJournal.h"
#include "tests/session/Renumbered.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;
using ::testing::HasSubstr;

namespace {

// The round-trip tests make work in one session, turn it into text and apply that text to another
// session on the same server. Documents are compared through Renumbered, because new objects carry
// negative ids that belong to their own session.
class JournalTest : public ::testing::Test {
protected:
  void SetUp() override {
    server = StartSeededSandboxServer();
  }
  std::string Value(const std::string& sql) { return server->Query(sql, {}).at(0).at(0); }

  // A transaction with every kind of entry.
  void MakeWork(TMorvekSession& s) {
    // The join picks a station that has at least one transmission, so the search for
    // serverBroadcast below can succeed.
    const int32_t withTx = std::stoi(Value("SELECT b.station_id FROM broadcasts b JOIN "
                                           "transmissions t ON t.broadcast_id = b.id LIMIT 1"));
    TStation* served = s.GetStation(withTx);
    served->SetNickname("Edited server station");

    TStation* local = s.NewStation();
    local->SetNickname("New station");
    local->SetEnigmaIdentifier("X99");
    TBroadcast* localBroadcast = local->NewBroadcast();
    // 4102444800 is beyond 2,147,483,647, the largest signed 32-bit value, so a time narrowed on
    // the way would show.
    localBroadcast->SetBroadcastStart(4102444800); // 2100: 64-bit times survive
    localBroadcast->SetConfirmed(true);
    TFrequency* f = localBroadcast->NewFrequency();
    f->SetFrequency(4625000);
    f->SetModulation("USB");
    TTransmission* localTx = localBroadcast->NewTransmission();
    localTx->SetTimestamp(-86400);
    localTx->Callsign().SetSimpleValue("ABC");
    localTx->Callsign().SetForeignLang("ru");
    localTx->Callsign().SetForeignValue("\xD0\x90\xD0\x91\xD0\x92");
    TTransmissionGroup* g = localTx->AddGroup(localTx->TransmissionClass()->GetTable(0));
    g->GetItem(0)->Value().SetSimpleValue("12345");
    g->GetItem(0)->Value().SetForeignLang("de");
    g->GetItem(0)->Value().SetForeignValue("zwölf");
    localTx->SetRemarks("heard twice");

    served->LoadBroadcasts();
    TBroadcast* serverBroadcast = nullptr;
    // Without a break, the last broadcast that has transmissions is taken, and the transmissions
    // of all the station's broadcasts get loaded on the way.
    for (int i = 0; i < served->BroadcastCount(); ++i) {
      served->GetBroadcast(i)->LoadTransmissions();
      if (served->GetBroadcast(i)->TransmissionCount() > 0)
        serverBroadcast = served->GetBroadcast(i);
    }
    // An ASSERT in a helper leaves only the helper, so callers check HasFatalFailure before going
    // on.
    ASSERT_NE(serverBroadcast, nullptr);
    serverBroadcast->SetBroadcastEndUndefined(false);
    serverBroadcast->SetBroadcastEnd(1262304000);
    serverBroadcast->NewFrequency()->SetFrequency(6998000);
    TTransmission* serverTx = serverBroadcast->GetTransmission(0);
    ASSERT_GT(serverTx->GroupCount(), 0);
    serverTx->GetGroup(0)->GetItem(0)->Value().SetSimpleValue("99999");
    // The value was changed below the transmission, inside a group's item; this reports the change
    // on the transmission itself.
    serverTx->NotifyChange();
    // Takes the second transmission, as the first was just edited: no object here should be both
    // changed and deleted.
    if (serverBroadcast->TransmissionCount() > 1) serverBroadcast->GetTransmission(1)->Delete();

    // A new broadcast of a server station; a server station deleted whole.
    TStation* other = nullptr;
    // other becomes the first server station besides served, doomed below the last one left over.
    // Three server stations are needed, or one of the two pointers stays null.
    for (TStation* st : s.Stations().Items())
      if (st->ID() > 0 && st != served && !other) other = st;
    other->NewBroadcast()->SetBroadcastType(btData);
    TStation* doomed = nullptr;
    for (TStation* st : s.Stations().Items())
      if (st->ID() > 0 && st != served && st != other) doomed = st;
    // Nothing here deletes a broadcast directly, yet the round-trip test expects a broadcast
    // deletion in the document: deleting the station brings it along.
    doomed->Delete();
  }

  std::unique_ptr<SandboxServer> server;
};

TEST_F(JournalTest, EveryKindOfEntryComesBackAsTheSameUpload) {
  auto first = LoggedInSession(*server);
  MakeWork(*first);
  if (HasFatalFailure()) return;
  const std::string before = first->Transaction().WriteDocument();
  const std::string journal = WriteJournal(*first, server->BaseURL(), "demo", 1765000000);
  EXPECT_THAT(journal, ::testing::Not(HasSubstr("<Password"))) << "never a password";
  const size_t entries = first->Transaction().size();
  // Every kind: updates of server and new objects, deletions.
  EXPECT_GE(entries, 9u);
  // Proves that MakeWork really produced these kinds, so the comparison later is not made on a
  // poorer transaction. A negative ID belongs to an object the server does not have yet.
  for (const char* kind : {"<station>", "<broadcast>", "<transmission>", "<delete type=\"station\"",
                           "<delete type=\"broadcast\"", "<delete type=\"transmission\"", "<ID>-",
                           "lang=\"ru\"", "4102444800"})
    EXPECT_THAT(before, HasSubstr(kind));
  first.reset();

  TUnsentWork work = TUnsentWork::FromJournal(journal);
  EXPECT_EQ(work.Summary().Server, server->BaseURL());
  EXPECT_EQ(work.Summary().User, "demo");
  EXPECT_EQ(work.Summary().Saved, 1765000000);
  EXPECT_EQ(work.Summary().Changes, entries);

  // Only logged in, with no refresh of its own; ApplyTo fetches the base data, as the test with
  // the stopped server shows.
  auto second = std::make_unique<TMorvekSession>(nullptr, [this] { return server->BaseURL(); });
  second->Login("demo", "demo");
  EXPECT_THAT(work.ApplyTo(*second), ::testing::IsEmpty());
  EXPECT_EQ(Renumbered(second->Transaction().WriteDocument()), Renumbered(before));
  EXPECT_EQ(second->Transaction().size(), entries);
  // Restored edits are edits: changed objects, marks that keep deleted
  // objects away from the next refresh.
  for (TTransactionNode* e : second->Transaction()) {
    if (auto* u = dynamic_cast<TTransactionUpdate*>(e)) {
      EXPECT_TRUE(u->Instance()->Changed());
    }
  }
  // Counted after the restore. A deleted station whose mark was lost would come back with the
  // refresh and raise the count by one.
  const size_t stations = second->Stations().Count();
  second->Loader().RefreshBaseData(false);
  EXPECT_EQ(second->Stations().Count(), stations);
  EXPECT_EQ(Renumbered(second->Transaction().WriteDocument()), Renumbered(before));

  // And the server takes it.
  EXPECT_THAT(second->Uploader().UploadTransaction(), HasSubstr("Import successful"));
}

// The writer reuses an object's text while the object is unchanged, but not
// once a parent took another id (a station made new): the text names it.
TEST_F(JournalTest, AWriterWritesAgainWhatNamesAParentThatTookAnotherId) {
  auto s = LoggedInSession(*server);
  TStation* st = s->Stations().First();
  // The broadcast is new and its station is not, so its text names the station by a server id
  // until MakeNew below changes that.
  st->NewBroadcast()->SetBroadcastStart(1234567890);
  TJournalWriter writer;
  // The result is dropped; this call is there to give the writer texts to reuse.
  writer.Write(*s, server->BaseURL(), "demo", 1);
  s->Tracker().MakeNew(st);
  // Has to be the same writer: a new one would have nothing to reuse and would pass in any case.
  const std::string journal = writer.Write(*s, server->BaseURL(), "demo", 2);
  auto fresh = LoggedInSession(*server);
  EXPECT_THAT(TUnsentWork::FromJournal(journal).ApplyTo(*fresh), ::testing::IsEmpty());
  EXPECT_EQ(Renumbered(fresh->Transaction().WriteDocument()),
            Renumbered(s->Transaction().WriteDocument()));
}

TEST_F(JournalTest, ATransactionFileAppliesAsLocalEdits) {
  auto first = LoggedInSession(*server);
  MakeWork(*first);
  if (HasFatalFailure()) return;
  const std::string before = first->Transaction().WriteDocument();
  first.reset();
  auto second = LoggedInSession(*server);
  EXPECT_THAT(TUnsentWork::FromTransactionDocument(before).ApplyTo(*second), ::testing::IsEmpty());
  EXPECT_EQ(Renumbered(second->Transaction().WriteDocument()), Renumbered(before));
}

TEST_F(JournalTest, ADeletionWithoutItsMarkStillKeepsTheObjectAway) {
  auto first = LoggedInSession(*server);
  TStation* doomed = first->Stations().Items().front();
  const int32_t id = doomed->ID();
  doomed->Delete();
  const std::string journal = WriteJournal(*first, server->BaseURL(), "demo", 1765000000);
  const std::string mark = LKFormat("    <mark type=\"station\" id=\"%d\"/>\n", id);
  // Replaced must find this exact line, indent and line end included; if the writer's layout
  // changed, the test would otherwise run on an unaltered journal.
  ASSERT_THAT(journal, HasSubstr(mark));
  first.reset();

  auto second = std::make_unique<TMorvekSession>(nullptr, [this] { return server->BaseURL(); });
  second->Login("demo", "demo");
  // The transaction's delete entry stays while its mark is taken out, so the mark checked below
  // can have been derived from that entry alone.
  EXPECT_THAT(TUnsentWork::FromJournal(Replaced(journal, mark, "")).ApplyTo(*second),
              ::testing::IsEmpty());
  // Not back beside its own pending deletion, now or after a refresh.
  EXPECT_EQ(second->GetStation(id), nullptr);
  EXPECT_TRUE(second->Tracker().DeletedMarksOf(TStation::StaticClass()).Get(id));
  EXPECT_NE(second->Transaction().FindDeleteEntry(TStation::StaticClass(), id), nullptr);
  second->Loader().RefreshBaseData(false);
  EXPECT_EQ(second->GetStation(id), nullptr);
}

TEST_F(JournalTest, AFailedRestoreLeavesNoMarkEvenOfAnIdListedTwice) {
  auto first = LoggedInSession(*server);
  TStation* doomed = first->Stations().Items().front();
  const int32_t id = doomed->ID();
  doomed->Delete();
  const std::string journal = WriteJournal(*first, server->BaseURL(), "demo", 1765000000);
  const std::string mark = LKFormat("    <mark type=\"station\" id=\"%d\"/>\n", id);
  ASSERT_THAT(journal, HasSubstr(mark));
  // With the mark listed twice, an undo that put back the state noted before each marking would
  // note it as already set at the second one and could leave it behind.
  const TUnsentWork work = TUnsentWork::FromJournal(Replaced(journal, mark, mark + mark));
  first.reset();

  auto second = std::make_unique<TMorvekSession>(nullptr, [this] { return server->BaseURL(); });
  second->Login("demo", "demo");
  server->Stop(); // the base data cannot be fetched
  // Restoring is all or nothing: after this failure the session holds neither the mark nor a
  // transaction entry.
  EXPECT_THROW(work.ApplyTo(*second), EAPICallFailed);
  EXPECT_FALSE(second->Tracker().DeletedMarksOf(TStation::StaticClass()).Get(id));
  EXPECT_TRUE(second->Transaction().empty());
}

TEST(JournalReading, FilesThatCannotBeReadAreRefusedNamingTheLine) {
  const std::string good =
      "<?xml version=\"1.0\"?>\n"
      "<morvek-journal version=\"1\">\n"
      "  <server>http://x/api/</server><user>u</user>\n"
      "  <objects>\n"
      "    <broadcast id=\"-1\" station=\"5\"><Start unix=\"10\"/></broadcast>\n"
      "  </objects>\n"
      "  <transaction><update type=\"broadcast\" id=\"-1\"/></transaction>\n"
      "</morvek-journal>\n";
  // The unaltered text is accepted, so the refusals below come from what was altered in it.
  EXPECT_EQ(TUnsentWork::FromJournal(good).Summary().Changes, 1u);
  const struct {
    std::string Text;
    const char* Says;
  } bad[] = {
      {good.substr(0, good.size() / 2), "not a readable journal"},
      {Replaced(good, "unix=\"10\"", "unix=\"ten\""), "line 5: \"ten\" is not a valid time."},
      {Replaced(good, "version=\"1\"", "version=\"7\""),
       "line 2: the journal was written by a newer version of the program (format 7)."},
      {Replaced(good, "id=\"-1\"/>", "id=\"-2\"/>"),
       "line 7: the changes of broadcast -2 are missing."},
      {"<morvek-transaction/>", "this is not a journal of unsent work."},
      // A session never holds such a transaction: restored, the object would
      // be listed twice or kept beside its own deletion.
      {Replaced(good, "</transaction>", "<update type=\"broadcast\" id=\"-1\"/></transaction>"),
       "line 7: the changes of broadcast -1 are listed twice."},
      {Replaced(good, "<transaction>",
                "<transaction><delete type=\"station\" id=\"5\"/>\n"
                "<delete type=\"station\" id=\"5\"/>"),
       "line 8: the deletion of station 5 is listed twice."},
      {Replaced(Replaced(good, "<objects>", "<objects><station id=\"5\"/>"), "<transaction>",
                "<transaction><update type=\"station\" id=\"5\"/>"
                "<delete type=\"station\" id=\"5\"/>"),
       "line 7: station 5 is both changed and deleted."},
      // Nothing in the program changes a transmission class.
      {Replaced(good, "<objects>", "<objects><transmission-class id=\"3\"/>"),
       "line 4: changes of a transmission class, which this program never makes."},
  };
  for (const auto& b : bad) {
    try {
      TUnsentWork::FromJournal(b.Text);
      ADD_FAILURE() << "took: " << b.Text;
    } catch (const EJournalError& e) {
      EXPECT_THAT(e.what(), HasSubstr(b.Says));
    }
  }
  try {
    TUnsentWork::FromTransactionDocument("<morvek-transaction>\n<station><ID>x</ID></station>"
                                         "</morvek-transaction>");
    ADD_FAILURE();
  } catch (const EJournalError& e) {
    EXPECT_THAT(e.what(), HasSubstr("line 2: \"x\" is not a valid id."));
  }
  const struct {
    const char* Text;
    const char* Says;
  } badDocuments[] = {
      {"<morvek-transaction>\n<delete type=\"station\" id=\"5\"/>\n"
       "<delete type=\"station\" id=\"5\"/></morvek-transaction>",
       "line 3: the deletion of station 5 is listed twice."},
      {"<morvek-transaction>\n<station><ID>5</ID></station>\n"
       "<delete type=\"station\" id=\"5\"/></morvek-transaction>",
       "line 3: station 5 is both changed and deleted."},
  };
  for (const auto& b : badDocuments) {
    try {
      TUnsentWork::FromTransactionDocument(b.Text);
      ADD_FAILURE() << "took: " << b.Text;
    } catch (const EJournalError& e) {
      EXPECT_THAT(e.what(), HasSubstr(b.Says));
    }
  }
}

TEST(JournalReading, OneFilePerServerAndUser) {
  const std::string a = JournalFileName("http://a/api/", "u");
  // Sixteen hexadecimal digits stand for server and user, so the slashes of the address do not
  // reach the file name.
  EXPECT_THAT(a, ::testing::MatchesRegex("journal-[0-9a-f]{16}\\.xml"));
  // The same pair has to give the same name again, or a later run would not find its journal.
  EXPECT_EQ(a, JournalFileName("http://a/api/", "u"));
  EXPECT_NE(a, JournalFileName("http://a/api/", "v"));
  EXPECT_NE(a, JournalFileName("http://b/api/", "u"));
}

} // namespace
