// Change tracking, transaction entries and the transaction document, on
// local objects and on objects a small test double serves.
#include "session/MorvekSession.h"
#include "tests/session/ReplyDouble.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

// Drives a session through its own calls and checks what the transaction then lists: update
// entries that setters make, delete entries that freeing or AddDeleteEntry makes, their order, and
// the document written from them. Server objects come from canned replies of the double, whose
// address the session asks for through a callback; local objects come from NewStation and its
// like. Tests that need a loaded broadcast go through ServerBroadcast, the others start on a
// session with no entries. Handlers on OnNodeAdded and OnNodeRemoved look at containers and
// transaction at the very moment of the notice.
class TransactionTest : public ::testing::Test {
protected:
  ReplyDouble peer;
  // The callback reads peer when it is called, so peer is declared first: members are destroyed in
  // reverse order, and the session goes before the double it talks to.
  TMorvekSession session{nullptr, [this] { return peer.BaseURL(); }};

  // Station 12 and its broadcast 40, as the server would give them.
  TBroadcast* ServerBroadcast() {
    // Both replies must be in place before the requests they answer. The list names station 12
    // without broadcasts, so broadcast 40 is there only after LoadBroadcasts.
    peer.Reply("call/listStations", "<morvek><station><ID>12</ID></station></morvek>");
    peer.Reply("station/12",
               "<morvek><station><ID>12</ID><broadcasts><broadcast><ID>40</ID><Type>data</Type>"
               "</broadcast></broadcasts></station></morvek>");
    session.Loader().RefreshBaseData(false);
    TStation* station = session.GetStation(12);
    station->LoadBroadcasts();
    return station->GetBroadcast(0);
  }

  // Keeps the list order, so comparing the result checks the order of the entries as well as their
  // texts.
  std::vector<std::string> Descriptions() {
    std::vector<std::string> out;
    for (TTransactionNode* e : session.Transaction())
      out.push_back(e->Description());
    return out;
  }
  // Turns a missing exception into a text of its own, so a call that wrongly succeeds fails the
  // comparison instead of ending the test quietly. Something thrown that is not a std::exception
  // passes through.
  static std::string ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "(no error)";
  }
};

TEST_F(TransactionTest, EntriesAreMadeOnlyWithTheirOwnConstructors) {
  EXPECT_EQ(ErrorOf([] { TTransactionUpdate::StaticClass()->Factory(); }),
            "Cannot create instance of TTransactionUpdate using the generic constructor.");
  EXPECT_EQ(ErrorOf([] { TTransactionDelete::StaticClass()->Factory(); }),
            "Cannot create instance of TTransactionDelete using the generic constructor.");
  // This goes through the entry's own constructor, but with no object to update, so the message
  // differs from the two above.
  EXPECT_EQ(ErrorOf([] { LKMake<TTransactionUpdate>(nullptr); }),
            "Cannot create update without a valid instance.");
}

TEST_F(TransactionTest, OneUpdateEntryPerObjectHoweverOftenItChanges) {
  TStation* station = session.NewStation();
  EXPECT_TRUE(session.Transaction().empty()) << "creating is not yet a change";
  station->SetNickname("Lincolnshire Poacher");
  station->SetEnigmaIdentifier("E03");
  station->SetNickname("Lincolnshire Poacher"); // same value: nothing
  ASSERT_EQ(session.Transaction().size(), 1u);
  TTransactionNode* entry = session.Transaction().front();
  // The identifier was set after the nickname had already made the entry, yet it shows here: the
  // description follows the object's present state.
  EXPECT_EQ(entry->Description(), "Update Lincolnshire Poacher (E03)");
  EXPECT_EQ(entry->Kind(), "update");
  EXPECT_EQ(entry->TargetClassName(), "station");
  EXPECT_EQ(entry->TargetID(), station->ID());
  // A station the server has not seen yet has a negative ID, and the entry passes that ID on as it
  // is.
  EXPECT_LT(entry->TargetID(), 0);
}

TEST_F(TransactionTest, DeletingALocalObjectDropsItsEntryAndAddsNone) {
  TStation* station = session.NewStation();
  station->SetNickname("Short-lived");
  ASSERT_EQ(session.Transaction().size(), 1u);
  station->Delete(); // a local station has no broadcasts to fetch
  // The server never knew the station, so there is nothing to ask it to delete; a delete entry
  // here would name an ID it cannot have.
  EXPECT_TRUE(session.Transaction().empty());
  EXPECT_EQ(session.Stations().Count(), 0u);
}

TEST_F(TransactionTest, DeletingAServerObjectReplacesItsUpdateEntryWithADeleteEntry) {
  TBroadcast* b = ServerBroadcast();
  TStation* station = b->Station();
  // Makes the update entry that Free has to replace; without it the test would show only that a
  // delete entry is added.
  b->SetConfirmed(true);
  ASSERT_NE(session.Transaction().FindUpdateEntry(b), nullptr);
  b->Free(); // what Delete ends with, without fetching the transmissions

  EXPECT_EQ(Descriptions(), std::vector<std::string>{"Delete broadcast object with id 40"});
  // After Free the pointer b must not be used any more, so the delete entry is looked up by class
  // and ID.
  TTransactionDelete* del = session.Transaction().FindDeleteEntry(TBroadcast::StaticClass(), 40);
  ASSERT_NE(del, nullptr);
  EXPECT_EQ(del->Kind(), "delete");
  EXPECT_EQ(del->TargetClassName(), "broadcast");
  EXPECT_EQ(del->TargetID(), 40);
  EXPECT_TRUE(session.Tracker().DeletedMarksOf(TBroadcast::StaticClass()).Get(40));
  EXPECT_EQ(station->BroadcastCount(), 0);
}

TEST_F(TransactionTest, AnEntryIsOutOfTheTransactionWhenItsLeavingIsAnnounced) {
  TBroadcast* b = ServerBroadcast();
  b->SetConfirmed(true);
  TTransactionNode* update = session.Transaction().FindUpdateEntry(b);
  ASSERT_NE(update, nullptr);
  std::vector<std::string> seen;
  // The class given as the last argument narrows the notices to entries. That makes the cast in
  // the handler valid and keeps the removal of the broadcast itself out of seen.
  TLKSubscription removals = session.OnNodeRemoved.Add(
      [&](TLKBaseEditable*, TLKBaseObject* node) {
        auto* entry = static_cast<TTransactionNode*>(node);
        const auto& list = session.Transaction();
        seen.push_back(
            entry->Description() +
            (std::find(list.begin(), list.end(), entry) == list.end() ? ": gone" : ": listed"));
      },
      TTransactionNode::StaticClass());
  b->Free(); // the update entry leaves, a delete entry comes
  TTransactionNode* del = session.Transaction().front();
  // Rolling back the delete entry takes it out as well, which gives the second notice; both must
  // find their entry already off the list.
  session.Tracker().RollbackEntry(del);
  EXPECT_EQ(seen, (std::vector<std::string>{"Update BCast #40: gone",
                                            "Delete broadcast object with id 40: gone"}));
}

// Order keys rise in list order; an entry put back with the key it had is
// listed where it was, and is announced only once it is there.
TEST_F(TransactionTest, AnEntryPutBackWithItsOrderKeyLandsWhereItWas) {
  TMorvekTransaction& t = session.Transaction();
  std::vector<TStation*> stations;
  for (const char* name : {"A", "B", "C", "D"}) {
    // Each nickname makes one entry, so orders[i] below is the key of stations[i].
    stations.push_back(session.NewStation());
    stations.back()->SetNickname(name);
  }
  std::vector<uint64_t> orders;
  for (TTransactionNode* e : t)
    orders.push_back(t.Order(e));
  ASSERT_EQ(orders.size(), 4u);
  EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end()));
  EXPECT_EQ(std::adjacent_find(orders.begin(), orders.end()), orders.end()) << "keys are unique";
  const std::vector<std::string> all = Descriptions();
  std::vector<std::string> seen;
  TLKSubscription additions = session.OnNodeAdded.Add(
      [&](TLKBaseEditable*, TLKBaseObject* node) {
        auto* entry = static_cast<TTransactionNode*>(node);
        // The neighbour is recorded during the notice, which tells whether the entry was already
        // in its final place or only put there afterwards.
        TTransactionNode* next = t.NextEntry(entry);
        seen.push_back(entry->Description() + (t.Contains(entry) ? " before " : " unlisted ") +
                       (next ? next->Description() : "the end"));
      },
      TTransactionNode::StaticClass());
  // B and C out, then back in the other order: each between its neighbours.
  for (int i : {1, 2})
    t.RemoveEntry(t.FindUpdateEntry(stations[static_cast<size_t>(i)]));
  ASSERT_EQ(Descriptions(), (std::vector<std::string>{all[0], all[3]}));
  // C returns while only A and D are listed and must land before D; B follows and must land before
  // C. Appending them would give A, D, C, B.
  t.PutBackUpdateEntry(stations[2], orders[2]);
  t.PutBackUpdateEntry(stations[1], orders[1]);
  EXPECT_EQ(Descriptions(), all);
  EXPECT_EQ(t.Order(t.FindUpdateEntry(stations[1])), orders[1]);
  EXPECT_EQ(seen, (std::vector<std::string>{all[2] + " before " + all[3],
                                            all[1] + " before " + all[2]}));
  // An entry there is stays where it is; a new one goes at the end, after
  // every key given so far.
  t.PutBackUpdateEntry(stations[3], orders[0]);
  EXPECT_EQ(Descriptions(), all);
  TStation* e = session.NewStation();
  e->SetNickname("E");
  // A new key must be above D's, the highest given so far, or the keys would no longer rise in
  // list order.
  EXPECT_GT(t.Order(t.back()), orders[3]);
  EXPECT_EQ(t.back(), t.FindUpdateEntry(e));
  // Unlike an entry put back, a new one is announced before it is listed, so a handler cannot
  // count on finding it in the transaction yet.
  EXPECT_EQ(seen.back(), t.back()->Description() + " unlisted the end");
}

TEST_F(TransactionTest, ADeleteEntryPublishesItsTargetClass) {
  TTransactionDelete* del = session.Transaction().AddDeleteEntry(TTransmissionClass::StaticClass(), 7);
  const PropInfo* p = del->ClassType()->FindProp("TargetClass");
  ASSERT_NE(p, nullptr);
  // The property gives the name of the C++ class, not the "transmission class" that
  // TargetClassName shows to people.
  EXPECT_EQ(GetStrProp(*del, *p), "TTransmissionClass");
  EXPECT_FALSE(p->HasSetter());
}

TEST_F(TransactionTest, DeleteEntriesAreUniquePerClassAndId) {
  TTransactionDelete* a = session.Transaction().AddDeleteEntry(TStation::StaticClass(), 12);
  // Asking again for the same class and ID returns the entry that is there; ID 12 of another class
  // is a different object and gets its own.
  EXPECT_EQ(session.Transaction().AddDeleteEntry(TStation::StaticClass(), 12), a);
  TTransactionDelete* b = session.Transaction().AddDeleteEntry(TBroadcast::StaticClass(), 12);
  EXPECT_NE(a, b);
  EXPECT_EQ(session.Transaction().size(), 2u);
  EXPECT_EQ(a->Description(), "Delete station object with id 12");
}

TEST_F(TransactionTest, DocumentListsEntriesInCreationOrder) {
  session.Transaction().AddDeleteEntry(TTransmissionClass::StaticClass(), 7);
  TStation* station = session.NewStation();
  station->SetNickname("Swedish Rhapsody");
  session.Transaction().AddDeleteEntry(TBroadcast::StaticClass(), 40);

  TxmlDocument doc;
  doc.LoadFromString(session.Transaction().WriteDocument());
  TxmlNode* root = doc.Root();
  EXPECT_EQ(root->GetName(), "morvek-transaction");
  EXPECT_TRUE(root->Attributes().empty());
  std::vector<TxmlNode*> elements;
  // Text nodes, such as line breaks between the entries, are left out so that the indexes below
  // count elements only.
  for (auto& c : root->Children())
    if (c->NodeType() == ntElement) elements.push_back(c.get());
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0]->GetName(), "delete");
  EXPECT_EQ(elements[0]->GetAttribute("type"), "transmission-class");
  EXPECT_EQ(elements[0]->GetAttribute("id"), "7");
  EXPECT_EQ(elements[0]->Attributes()[0]->GetName(), "type");
  EXPECT_EQ(elements[1]->GetName(), "station");
  EXPECT_EQ(elements[1]->GetChildContent("Nickname"), "Swedish Rhapsody");
  // The negative local ID is written too, so the element still says which new object it stands
  // for.
  EXPECT_EQ(elements[1]->GetChildInt("ID"), station->ID());
  EXPECT_EQ(elements[1]->GetAttribute("class"), "") << "the upload form carries no class attribute";
  EXPECT_EQ(elements[2]->GetAttribute("type"), "broadcast");
  // The overview names classes for people, the document for the server.
  EXPECT_EQ(session.Transaction().front()->TargetClassName(), "transmission class");
}

TEST_F(TransactionTest, EmptyTransactionIsAnEmptyRoot) {
  TxmlDocument doc;
  doc.LoadFromString(session.Transaction().WriteDocument());
  EXPECT_EQ(doc.Root()->GetName(), "morvek-transaction");
  EXPECT_TRUE(doc.Root()->Children().empty());
}

TEST_F(TransactionTest, DeletedMarksOfAClassWithoutContainerIsAnError) {
  EXPECT_EQ(ErrorOf([&] { session.Tracker().DeletedMarksOf(TFrequency::StaticClass()); }),
            "No managed container available for TFrequency.");
  // Comparing addresses shows that the tracker hands out the container's own marks and not a copy
  // that could go out of step.
  EXPECT_EQ(&session.Tracker().DeletedMarksOf(TTransmission::StaticClass()),
            &session.Transmissions().DeletedMarks());
}

TEST_F(TransactionTest, ClearAllDropsEverythingWithoutNewEntriesOrRemovalNotices) {
  TStation* station = session.NewStation();
  station->SetNickname("To be cleared");
  session.Transaction().AddDeleteEntry(TStation::StaticClass(), 99);
  int removedNotices = 0, destroyed = 0;
  // No class narrows this handler, so neither the station nor the two entries may send a removal
  // notice.
  TLKSubscription removals = session.OnNodeRemoved.Add(
      [&](TLKBaseEditable*, TLKBaseObject*) { ++removedNotices; }, nullptr);
  TLKSubscription destruction = station->OnDestruction.Add([&](TLKBaseEditable*) { ++destroyed; });
  session.ClearAll();
  EXPECT_TRUE(session.Transaction().empty());
  EXPECT_EQ(session.Stations().Count(), 0u);
  EXPECT_EQ(removedNotices, 0);
  // The station's own destruction handler still runs, once: only the session's removal notices are
  // left out.
  EXPECT_EQ(destroyed, 1);
  // Tracking must be on again after the clearing, or later edits would make no entries.
  EXPECT_FALSE(session.Tracker().TrackingSuspended());
}

TEST_F(TransactionTest, NewStationIsAnnouncedAndNewBroadcastIsNot) {
  std::vector<const TLKClass*> announced;
  TLKSubscription additions = session.OnNodeAdded.Add(
      [&](TLKBaseEditable* src, TLKBaseObject* o) {
        EXPECT_EQ(src, &session);
        announced.push_back(o->ClassType());
      },
      nullptr);
  TStation* station = session.NewStation();
  session.NewBroadcast(station);
  ASSERT_FALSE(announced.empty());
  EXPECT_EQ(announced.front(), TStation::StaticClass());
  for (const TLKClass* c : announced)
    EXPECT_NE(c, TBroadcast::StaticClass());
  // The broadcast is in its container although no notice told of it.
  EXPECT_EQ(session.Broadcasts().Count(), 1u);
  EXPECT_EQ(session.GetStation(station->ID()), nullptr) << "local objects are never found by id";
}

// Without the base data set (a refresh that failed) it says what is missing.
TEST_F(TransactionTest, NewTransmissionNeedsALoadedClass) {
  TBroadcast* b = session.NewBroadcast(session.NewStation());
  EXPECT_EQ(ErrorOf([&] { session.NewTransmission(b); }),
            "Refresh first: no transmission classes are loaded");
  // The refusal must leave no half-made transmission behind in the container.
  EXPECT_EQ(session.Transmissions().Count(), 0u);
}

TEST_F(TransactionTest, AHeldObjectLeavesItsContainerBeforeRemovalHandlersRun) {
  peer.Reply("call/listStations", "<morvek><station><ID>5000</ID></station></morvek>");
  session.Loader().RefreshBaseData(false);
  TStation* station = session.GetStation(5000);
  ASSERT_NE(station, nullptr);
  // The map reaches from 0 to the highest ID, so ID 5000 needs 5001 places.
  EXPECT_EQ(session.Stations().IDMapSize(), 5001);
  bool checked = false;
  TLKSubscription removals = session.OnNodeRemoved.Add(
      [&](TLKBaseEditable*, TLKBaseObject* o) {
        if (o != station) return;
        checked = true;
        // Handlers may look the object up while it is leaving; by then neither its ID nor its
        // pointer may lead to it through the container.
        EXPECT_EQ(session.GetStation(5000), nullptr);
        EXPECT_FALSE(session.Stations().Contains(station));
      },
      TStation::StaticClass());
  station->Free();
  // Without this the test would pass even if the handler, and the checks in it, never ran.
  EXPECT_TRUE(checked);
  // A negative ID must give null and not reach outside the ID map.
  EXPECT_EQ(session.GetStation(-1), nullptr);
}

TEST_F(TransactionTest, ReloadOfAnUntrackedClassIsRefused) {
  auto* field = new TTransmissionClassTableField();
  field->SetID(3);
  EXPECT_EQ(ErrorOf([&] { session.Loader().ReloadObject(field); }),
            "Cannot reload TTransmissionClassTableField.");
  // A refused reload leaves the object with the caller, who still has to free it.
  field->Free();
}

} // namespace
