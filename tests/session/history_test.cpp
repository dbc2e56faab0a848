// The history of local edits against the sandbox server: its bound, what
// clears it, and loads that bring newer server values while steps could
// still put older ones back.
#include "sandbox/SandboxServer.h"
#include "tests/SeededSandbox.h"
#include "session/MorvekJournal.h"
#include "session/ObjectBatch.h"
#include "session/ObjectState.h"
#include "session/SetOnAll.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;

namespace {

class HistoryTest : public TLoggedInSessionTest {
protected:
  void SetUp() override {
    TLoggedInSessionTest::SetUp();
    empty = session->Transaction().WriteDocument();
  }
  TMorvekHistory& History() { return session->History(); }
  // One edit as one step.
  void Edit(const std::function<void()>& f) {
    f();
    History().EndStep();
  }
  TStation* Station(int index) {
    auto it = session->Stations().Items().begin();
    std::advance(it, index);
    return *it;
  }
  // Another user renames station id on the server.
  void RenameOnServer(int32_t id, const std::string& name) {
    auto other = LoggedInSession(*server);
    other->GetStation(id)->SetNickname(name);
    other->Uploader().UploadTransaction();
  }

  std::string empty;
};

TEST_F(HistoryTest, KeepsTheLastThousandStepsAndForgetsOlderOnes) {
  ASSERT_EQ(TMorvekHistory::Limit, 1000u);
  TStation* station = Station(0);
  const int edits = static_cast<int>(TMorvekHistory::Limit) + 5;
  for (int i = 1; i <= edits; ++i)
    Edit([&] { station->SetNickname("edit " + std::to_string(i)); });
  EXPECT_EQ(History().UndoCount(), TMorvekHistory::Limit);
  while (History().CanUndo())
    History().Undo();
  EXPECT_EQ(station->Nickname(), "edit 5") << "the five oldest steps are gone";
  EXPECT_EQ(History().RedoCount(), TMorvekHistory::Limit);
  // A new step ends what could be redone.
  Edit([&] { station->SetLocation("elsewhere"); });
  EXPECT_FALSE(History().CanRedo());
  EXPECT_EQ(History().UndoCount(), 1u);
}

TEST_F(HistoryTest, UndoAfterARefreshStillTakesEveryEditBack) {
  TStation* edited = Station(0);
  const std::string nickname = edited->Nickname();
  edited->LoadBroadcasts();
  ASSERT_GT(edited->BroadcastCount(), 0);
  const int32_t broadcastID = edited->GetBroadcast(0)->ID();
  Edit([&] { edited->SetNickname("Edited before the refresh"); });
  Edit([&] { session->NewStation()->SetNickname("New before the refresh"); });
  Edit([&] { edited->GetBroadcast(0)->Delete(); });
  const std::string document = session->Transaction().WriteDocument();

  session->Loader().RefreshBaseData(false);
  ASSERT_EQ(History().UndoCount(), 3u) << "a refresh that changed nothing keeps every step";
  while (History().CanUndo())
    History().Undo();
  EXPECT_EQ(session->Transaction().WriteDocument(), empty);
  EXPECT_EQ(edited->Nickname(), nickname);
  EXPECT_FALSE(edited->Changed());
  EXPECT_NE(session->Broadcasts().Find(broadcastID), nullptr);
  // A refresh now (nothing pending) brings nothing new and drops nothing.
  session->Loader().RefreshBaseData(false);
  ASSERT_EQ(History().RedoCount(), 3u);
  while (History().CanRedo())
    History().Redo();
  EXPECT_EQ(session->Transaction().WriteDocument(), document);
}

// A load gives an object newer server values: no step may put the older
// ones back. The steps up to the newest one that touches the object go (and
// every redo step from the first one that touches it on); steps of other
// objects after them stay.
TEST_F(HistoryTest, NewerServerValuesEndTheStepsThatWouldBringOlderOnesBack) {
  TStation* a = Station(0);
  TStation* b = Station(1);
  const int32_t aID = a->ID();
  const std::string bNickname = b->Nickname();

  // Undone edits of a, then the server renames it: they cannot be redone.
  Edit([&] { a->SetNickname("Mine"); });
  Edit([&] { b->SetNickname("Mine too"); });
  History().Undo();
  History().Undo();
  ASSERT_EQ(History().RedoCount(), 2u);
  RenameOnServer(aID, "Theirs");
  session->Loader().RefreshBaseData(false);
  EXPECT_EQ(a->Nickname(), "Theirs");
  EXPECT_FALSE(History().CanRedo());

  // An edit of a, a step of b, then a roll-back of a after the server
  // renamed it again: neither the roll-back nor the edit can be undone (both
  // would bring the old name back); b's step can.
  Edit([&] { a->SetLocation("Local"); });
  Edit([&] { b->SetNickname("Kept"); });
  RenameOnServer(aID, "Theirs again");
  session->Tracker().RollbackEntry(session->Transaction().FindUpdateEntry(a));
  EXPECT_EQ(a->Nickname(), "Theirs again");
  ASSERT_EQ(History().UndoCount(), 1u);
  EXPECT_EQ(History().UndoLabel(), "change of Nickname of station " + std::to_string(b->ID()));
  History().Undo();
  EXPECT_EQ(b->Nickname(), bNickname);
  EXPECT_FALSE(History().CanUndo());
  EXPECT_EQ(a->Nickname(), "Theirs again");
  EXPECT_FALSE(a->Changed());
  EXPECT_EQ(session->Transaction().WriteDocument(), empty);

  // The same values loaded again keep the steps.
  Edit([&] { a->SetStatus("checked"); });
  session->Tracker().RollbackEntry(session->Transaction().FindUpdateEntry(a));
  session->Loader().RefreshBaseData(false);
  ASSERT_EQ(History().UndoCount(), 2u);
  EXPECT_EQ(History().UndoLabel(), "roll-back of station " + std::to_string(aID));
  History().Undo();
  EXPECT_EQ(a->Status(), "checked");
  EXPECT_TRUE(a->Changed());
  History().Undo();
  EXPECT_FALSE(a->Changed());
  EXPECT_EQ(session->Transaction().WriteDocument(), empty);
}

TEST_F(HistoryTest, UploadClearFirstRefreshAndRestoreStartTheHistoryAfresh) {
  struct Case {
    std::string Name;
    std::function<void()> Do;
  };
  const std::vector<Case> cases = {
      {"upload", [&] { session->Uploader().UploadTransaction(); }},
      {"clear-first refresh", [&] { session->Loader().RefreshBaseData(true); }},
      {"restore", [&] {
         const std::string journal = WriteJournal(*session, "url", "demo", 0);
         session = LoggedInSession(*server);
         TUnsentWork::FromJournal(journal).ApplyTo(*session);
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Edit([&] { Station(2)->SetDescription("before " + c.Name); });
    Edit([&] { session->NewStation()->SetNickname("New before " + c.Name); });
    ASSERT_TRUE(History().CanUndo());
    c.Do();
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(History().CanRedo());
    // What comes after is undone to where the action left things.
    const std::string document = session->Transaction().WriteDocument();
    Edit([&] { Station(2)->SetNickname("after " + c.Name); });
    History().Undo();
    EXPECT_EQ(session->Transaction().WriteDocument(), document);
    session = LoggedInSession(*server); // the next case starts clean
  }
}

} // namespace

// Steps interleaved over a few stations; undo walks back through every
// order the transaction had, redo forward again: each entry put back lands
// where it was, also between entries other steps made.
TEST_F(HistoryTest, UndoAndRedoPutEntriesBackInTheirPlaces) {
  struct TCase {
    const char* Name;
    std::vector<std::pair<char, std::vector<int>>> Steps; // e: edit, d: delete, b: bulk value
  };
  const TCase cases[] = {
      {"edits of four stations", {{'e', {0}}, {'e', {1}}, {'e', {2}}, {'e', {3}}}},
      {"the first entry deleted between others",
       {{'e', {0}}, {'e', {1}}, {'e', {2}}, {'d', {0}}, {'e', {3}}}},
      {"a middle entry deleted, then the one before it edited",
       {{'e', {0}}, {'e', {1}}, {'e', {2}}, {'d', {1}}, {'e', {0}}, {'e', {3}}}},
      {"a bulk step over entries there are and new ones",
       {{'e', {1}}, {'e', {3}}, {'b', {0, 1, 2, 3}}, {'e', {4}}, {'d', {1}}}},
      {"bulk deletions around edits",
       {{'e', {0}}, {'e', {2}}, {'e', {4}}, {'d', {0, 4}}, {'e', {1}}, {'d', {2, 1}}}},
  };
  std::vector<int32_t> ids;
  for (int i = 0; i < 5; ++i)
    ids.push_back(Station(i)->ID());
  auto objects = [&](const std::vector<int>& which) {
    std::vector<TMorvekObject*> out;
    for (int i : which)
      out.push_back(session->GetStation(ids[static_cast<size_t>(i)]));
    return out;
  };
  auto order = [&] {
    std::vector<std::string> out;
    for (TTransactionNode* e : session->Transaction())
      out.push_back(e->Description());
    return out;
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::vector<std::string>> orders{order()};
    int n = 0;
    for (const auto& [what, which] : c.Steps) {
      const std::string text = std::string(c.Name) + " " + std::to_string(++n);
      if (what == 'e')
        Edit([&] { session->GetStation(ids[static_cast<size_t>(which[0])])->SetNickname(text); });
      else if (what == 'b')
        session->Tracker().SetObjectsValue(objects(which), "Location", TLKVariant(text));
      else
        session->Tracker().DeleteObjects(objects(which));
      orders.push_back(order());
    }
    ASSERT_EQ(History().UndoCount(), c.Steps.size());
    for (size_t i = orders.size() - 1; i > 0; --i) {
      History().Undo();
      EXPECT_EQ(order(), orders[i - 1]) << "after undoing step " << i;
    }
    for (size_t i = 1; i < orders.size(); ++i) {
      History().Redo();
      EXPECT_EQ(order(), orders[i]) << "after redoing step " << i;
    }
    while (History().CanUndo())
      History().Undo();
    EXPECT_EQ(session->Transaction().WriteDocument(), empty);
    History().Clear();
  }
}

// Many objects given one value, or deleted, in one call: one step, named
// after what it did; the name of a single object's step stays as it was.
TEST_F(HistoryTest, ABulkStepIsOneStepNamedAfterWhatItDid) {
  struct TCase {
    const char* Name;
    bool Delete;
    std::vector<int> Which;
    const char* Value;       // what each gets (the first already has it when "same")
    std::string Label;       // %d: the id of the first station
  };
  const TCase cases[] = {
      {"three stations get a location", false, {0, 1, 2}, "Harbour", "change of Location of 3 stations"},
      {"one station gets a location", false, {3}, "Harbour", "change of Location of station %d"},
      {"one of two has it already", false, {0, 1}, "same", "change of Location of station %d"},
      {"three stations deleted", true, {0, 1, 2}, "", "deletion of 3 stations"},
      {"one station deleted", true, {4}, "", "deletion of station %d"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TMorvekObject*> objects;
    std::vector<int32_t> ids;
    for (int i : c.Which) {
      objects.push_back(Station(i));
      ids.push_back(Station(i)->ID());
    }
    std::string value = c.Value;
    if (value == "same") value = static_cast<TStation*>(objects[0])->Location();
    const int32_t changedID = std::string(c.Value) == "same" ? ids[1] : ids[0];
    std::vector<std::string> locations;
    for (TMorvekObject* o : objects)
      locations.push_back(static_cast<TStation*>(o)->Location());
    const std::string before = session->Transaction().WriteDocument();
    const size_t steps = History().UndoCount();
    if (c.Delete)
      session->Tracker().DeleteObjects(objects);
    else
      session->Tracker().SetObjectsValue(objects, "Location", TLKVariant(value));
    const std::string after = session->Transaction().WriteDocument();
    ASSERT_NE(after, before);
    EXPECT_EQ(History().UndoCount(), steps + 1);
    EXPECT_EQ(History().UndoLabel(), c.Label.find("%d") == std::string::npos
                                         ? c.Label
                                         : LKFormat(c.Label.c_str(), changedID));
    History().Undo();
    EXPECT_EQ(session->Transaction().WriteDocument(), before) << "one undo takes all of it back";
    for (size_t i = 0; i < ids.size(); ++i) {
      TStation* st = session->GetStation(ids[i]);
      ASSERT_NE(st, nullptr);
      EXPECT_EQ(st->Location(), locations[i]);
    }
    History().Redo();
    EXPECT_EQ(session->Transaction().WriteDocument(), after);
    History().Undo();
  }
}

TEST_F(HistoryTest, ABulkValueTheObjectsDoNotHaveChangesNothing) {
  std::vector<TMorvekObject*> objects{Station(0), Station(1)};
  const std::string nickname = Station(0)->Nickname();
  EXPECT_THROW(session->Tracker().SetObjectsValue(objects, "NoSuchValue", TLKVariant(std::string("x"))),
               ELKError);
  // Checked before anything is set: a bad object late in the list too.
  std::vector<TMorvekObject*> mixed{Station(0), session->TransmissionClasses().Items().front()};
  EXPECT_THROW(session->Tracker().SetObjectsValue(mixed, "Nickname", TLKVariant(std::string("x"))),
               ELKError);
  EXPECT_EQ(Station(0)->Nickname(), nickname);
  EXPECT_EQ(session->Transaction().WriteDocument(), empty);
  EXPECT_EQ(History().UndoCount(), 0u);
}

namespace {

// A refusal while many objects take values, by each way in and by the
// first, a middle and the last object: all are as they were, with their
// flags and entries, no step is kept and the refusal passes on.
TEST_F(HistoryTest, ARefusalWhileManyTakeValuesLeavesAllAsTheyWere) {
  // One station with an edit of its own, and so an entry.
  Edit([&] { Station(1)->SetStatus("watched"); });
  History().Clear();
  struct TCase {
    const char* Name;
    std::function<void(const std::vector<TMorvekObject*>&)> Set;
  };
  const TCase cases[] = {
      {"one value by name",
       [&](const std::vector<TMorvekObject*>& o) {
         session->Tracker().SetObjectsValue(o, "Location", TLKVariant(std::string("Bergen")));
       }},
      {"pasted values",
       [&](const std::vector<TMorvekObject*>& o) {
         TObjectBatch::TCopiedValues copied = TObjectBatch::CopyValues(*Station(5));
         for (auto& [name, value] : copied.Values)
           if (name == "Location") value = TLKVariant(std::string("Bergen"));
         TObjectBatch::PasteValues(*session, o, copied, "paste");
       }},
      {"a property, as a selection editor stores it",
       [&](const std::vector<TMorvekObject*>& o) {
         const std::vector<TLKBaseObject*> objects(o.begin(), o.end());
         MorvekSetOnAll(*session, objects, *TStation::StaticClass()->FindProp("Location"),
                        TLKVariant(std::string("Bergen")));
       }},
  };
  const std::vector<TMorvekObject*> objects{Station(0), Station(1), Station(2)};
  std::vector<TObjectState> before;
  for (TMorvekObject* o : objects)
    before.push_back(CaptureState(o));
  for (const TCase& c : cases)
    for (size_t refusing = 0; refusing < objects.size(); ++refusing) {
      SCOPED_TRACE(std::string(c.Name) + ", refused by " + std::to_string(refusing));
      TLKSubscription refuse = objects[refusing]->OnChange.Add(
          [](TLKBaseEditable*) { throw std::runtime_error("Not here."); });
      EXPECT_THROW(c.Set(objects), std::runtime_error);
      refuse.Reset();
      History().EndStep();
      for (size_t i = 0; i < objects.size(); ++i) {
        const TObjectState now = CaptureState(objects[i]);
        ASSERT_TRUE(now.Values && before[i].Values);
        EXPECT_EQ(*now.Values, *before[i].Values) << i;
        EXPECT_EQ(now.Changed, before[i].Changed) << i;
        EXPECT_EQ(session->Transaction().FindUpdateEntry(objects[i]) != nullptr, i == 1) << i;
      }
      EXPECT_EQ(History().UndoCount(), 0u);
    }
  // Unrefused, the same calls change all three as one step.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Set(objects);
    History().EndStep();
    for (TMorvekObject* o : objects)
      EXPECT_EQ(static_cast<TStation*>(o)->Location(), "Bergen");
    EXPECT_EQ(History().UndoCount(), 1u);
    History().Undo();
    History().Clear();
  }
}

// Local objects are found by their id at once, also after they took
// another one, and no longer once they are gone.
TEST_F(HistoryTest, LocalObjectsAreFoundByTheirIDWhateverIDTheyHad) {
  TStation* made = session->NewStation();
  TStation* other = session->NewStation();
  const int32_t first = made->ID();
  ASSERT_LT(first, 0);
  TChangeTracker& t = session->Tracker();
  EXPECT_EQ(t.FindObject({TObjectKind::Station, first}), made);
  EXPECT_EQ(t.FindObject({TObjectKind::Station, other->ID()}), other);
  EXPECT_EQ(t.FindObject({TObjectKind::Broadcast, first}), nullptr) << "another kind";
  // Another local id: found under it, not under the old one.
  t.ChangeID(made, TMorvekObject::NextLocalID());
  EXPECT_EQ(t.FindObject({TObjectKind::Station, made->ID()}), made);
  EXPECT_EQ(t.FindObject({TObjectKind::Station, first}), nullptr);
  // Back to the first (as undo renames), and then a server id.
  t.ChangeID(made, first);
  EXPECT_EQ(t.FindObject({TObjectKind::Station, first}), made);
  // A server object made new: found under its new local id only.
  TStation* server = Station(0);
  const int32_t serverID = server->ID();
  t.MakeNew(server);
  EXPECT_EQ(t.FindObject({TObjectKind::Station, server->ID()}), server);
  EXPECT_EQ(t.FindObject({TObjectKind::Station, serverID}), nullptr);
  const int32_t otherID = other->ID();
  other->Free();
  EXPECT_EQ(t.FindObject({TObjectKind::Station, otherID}), nullptr);
  EXPECT_EQ(t.FindObject({TObjectKind::Station, first}), made);
}

// Undo and redo put a step back as one merge of the loader: views see the
// objects come and change while it runs, and its end once, after them.
TEST_F(HistoryTest, UndoAndRedoPutAStepBackAsOneMerge) {
  std::vector<TMorvekObject*> objects{Station(0), Station(1), Station(2)};
  Edit([&] { session->Tracker().SetObjectsValue(objects, "Location", TLKVariant(std::string("x"))); });
  Edit([&] { session->Tracker().DeleteObjects(objects); });
  std::vector<bool> merging;
  int ends = 0, afterEnd = 0;
  TLKSubscription added = session->OnNodeAdded.Add(
      [&](TLKBaseEditable*, TLKBaseObject*) {
        merging.push_back(session->Loader().Merging());
        if (ends > 0) ++afterEnd;
      },
      TStation::StaticClass());
  TLKSubscription changed = session->OnNodeChanged.Add(
      [&](TLKBaseEditable*, TLKBaseObject*) { merging.push_back(session->Loader().Merging()); },
      TStation::StaticClass());
  TLKSubscription end = session->Loader().OnMergePause.Add([&](TLKBaseEditable*) {
    if (!session->Loader().Merging()) ++ends;
  });
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "undo of a deletion" : "undo of a change");
    merging.clear();
    ends = afterEnd = 0;
    History().Undo();
    ASSERT_FALSE(merging.empty());
    EXPECT_THAT(merging, ::testing::Each(true));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(afterEnd, 0);
  }
  merging.clear();
  ends = 0;
  History().Redo();
  ASSERT_FALSE(merging.empty());
  EXPECT_THAT(merging, ::testing::Each(true));
  EXPECT_EQ(ends, 1);
}

} // namespace
