// Writes the seed inputs of the journal fuzz target: real journals and
// transaction documents of sessions edited against the fixture server, each
// kind of work in a file of its own, and a few changed by hand towards the
// paths a written file never takes (a parent that cannot be fetched, a
// group of a table the class lacks, an older file without the journal-only
// values).
//   fuzz_journal_seeds OUT_DIR
#include "session/MorvekJournal.h"
#include "tests/fuzz/FixtureServer.h"
#include "tests/session/Renumbered.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using fixture_server::TFixtureSession;

namespace {

// The id has to be one of station 17's broadcasts, 512 to 514: Find sees them once LoadBroadcasts
// has run, and its result is used at once.
TBroadcast* Broadcast(TMorvekSession& s, int32_t id) {
  s.GetStation(17)->LoadBroadcasts();
  TBroadcast* b = s.Broadcasts().Find(id);
  b->LoadTransmissions();
  return b;
}

void EditServerStation(TMorvekSession& s) {
  // The ampersand and angle brackets are XML markup, so this seed holds text that has to be
  // escaped when written.
  s.GetStation(17)->SetNickname("The Buzzer & <friends>");
}

void NewStationTree(TMorvekSession& s) {
  TStation* st = s.NewStation();
  st->SetNickname("New station");
  st->SetEnigmaIdentifier("X99");
  TBroadcast* b = st->NewBroadcast();
  // Above 2147483647, the largest signed 32-bit value, so the seed carries a number that needs a
  // wider type; the negative timestamp further down covers the other side of zero.
  b->SetBroadcastStart(4102444800);
  b->SetConfirmed(true);
  TFrequency* f = b->NewFrequency();
  f->SetFrequency(4625000);
  f->SetModulation("USB");
  TTransmission* t = b->NewTransmission();
  t->SetTimestamp(-86400);
  t->Callsign().SetSimpleValue("ABC");
  t->Callsign().SetForeignLang("ru");
  t->Callsign().SetForeignValue("\xD0\x90\xD0\x91\xD0\x92");
  TTransmissionGroup* g = t->AddGroup(t->TransmissionClass()->GetTable(0));
  g->GetItem(0)->Value().SetSimpleValue("123");
  g->GetItem(0)->Value().SetForeignLang("de");
  // A hex escape runs on over every following hex digit. It ends here because l is not one; a
  // letter from a to f in that place would need the literal split.
  g->GetItem(0)->Value().SetForeignValue("zw\xC3\xB6lf");
  t->SetRemarks("heard twice");
  t->SetRecordingURL("https://recordings.example.org/x.ogg");
}

void EditServerBroadcast(TMorvekSession& s) {
  TBroadcast* b = Broadcast(s, 512);
  b->SetBroadcastEndUndefined(false);
  b->SetBroadcastEnd(1262304000);
  b->NewFrequency()->SetFrequency(6998000);
}

void EditServerTransmission(TMorvekSession& s) {
  TTransmission* t = Broadcast(s, 512)->GetTransmission(0);
  t->GetGroup(0)->GetItem(0)->Value().SetSimpleValue("999");
  t->AddGroup(t->TransmissionClass()->GetTable(1));
  // The count is read after AddGroup, so there are at least two groups and the move changes the
  // order: with one group before, this is MoveGroup(0, 1), and the group edited to 999 ends up
  // last.
  t->MoveGroup(0, t->GroupCount() - 1);
  t->NotifyChange();
}

void NewTransmissionOfServerBroadcast(TMorvekSession& s) {
  TTransmission* t = Broadcast(s, 512)->NewTransmission();
  t->Callsign().SetSimpleValue("NEW");
}

void NewBroadcastOfServerStation(TMorvekSession& s) {
  s.GetStation(23)->NewBroadcast()->SetBroadcastType(btData);
}

// Deletes one object of each level. Broadcast(s, 512) also loads the other broadcasts of station
// 17, which is why 514 can be found without a load of its own.
void Deletions(TMorvekSession& s) {
  Broadcast(s, 512)->GetTransmission(1)->Delete();
  s.Broadcasts().Find(514)->Delete();
  s.GetStation(23)->Delete();
}

// Deletions comes last since it removes station 23, which the step before it looks up; that way
// the station already has a new broadcast when it is deleted.
void Everything(TMorvekSession& s) {
  for (auto step : {EditServerStation, NewStationTree, EditServerBroadcast, EditServerTransmission,
                    NewTransmissionOfServerBroadcast, NewBroadcastOfServerStation, Deletions})
    step(s);
}

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out);
  // The names become file names, so new_tree gives journal_new_tree and transaction_new_tree. The
  // loop also compares against "everything"; without that entry the hand-changed seeds would be
  // made from empty text.
  const std::pair<const char*, std::function<void(TMorvekSession&)>> works[] = {
      {"server_station", EditServerStation},
      {"new_tree", NewStationTree},
      {"server_broadcast", EditServerBroadcast},
      {"server_transmission", EditServerTransmission},
      {"new_transmission", NewTransmissionOfServerBroadcast},
      {"new_broadcast", NewBroadcastOfServerStation},
      {"deletions", Deletions},
      {"everything", Everything},
  };
  std::string everythingJournal, everythingDocument;
  for (const auto& [name, make] : works) {
    // A fresh session for each work, so that no entries carry over from one seed to the next.
    TFixtureSession session;
    session.S.Loader().RefreshBaseData(false);
    make(session.S);
    const std::string journal =
        WriteJournal(session.S, fixture_server::BaseURL, "editor", 1765000000);
    const std::string document = session.S.Transaction().WriteDocument();
    Write(out / (std::string("journal_") + name), journal);
    Write(out / (std::string("transaction_") + name), document);
    if (std::string(name) == "everything") {
      everythingJournal = journal;
      everythingDocument = document;
    }
  }
  // Towards paths a written file does not take.
  Write(out / "journal_unfetchable_parent",
        Replaced(everythingJournal, "station=\"17\"", "station=\"42\""));
  Write(out / "transaction_unknown_table",
        Replaced(everythingDocument, "name=\"numbers\"", "name=\"nothing\""));
  Write(out / "transaction_unknown_class",
        Replaced(everythingDocument, "<ClassID>3</ClassID>", "<ClassID>77</ClassID>"));
  // Id 18 is not among the fixture server's stations 17, 23 and 42, and a request for its
  // broadcasts is answered with 404, unlike the 503 of station 42.
  Write(out / "journal_gone_from_server",
        Replaced(Replaced(everythingJournal, "id=\"17\"", "id=\"18\""), "id=\"17\"", "id=\"18\""));
  std::printf("seeds written to %s\n", out.c_str());
  return 0;
}
