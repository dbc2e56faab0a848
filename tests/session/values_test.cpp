// Every value of every class's value table, walked through what users rely
// on: undo and redo put it back and bring it again, the journal keeps it
// across a restore, the review shows it changed, the upload sends it, and
// another editor's change of it merges with mine. A value added to a class
// later is covered here without any edit of this test or of the history,
// journal, review, merge or upload.
#include "sandbox/SandboxServer.h"
#include "session/ConcurrentChanges.h"
#include "session/MorvekJournal.h"
#include "tests/SeededSandbox.h"
#include "transaction/MorvekReview.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class ValuesTest : public ::testing::Test {
protected:
  void SetUp() override { server = StartSeededSandboxServer(); }
  std::unique_ptr<TMorvekSession> LoggedIn() {
    auto s = LoggedInSession(*server);
    for (TStation* st : s->Stations().Items()) {
      st->LoadBroadcasts();
      for (int i = 0; i < st->BroadcastCount(); ++i)
        st->GetBroadcast(i)->LoadTransmissions();
    }
    return s;
  }
  // A server object of each class with values: one that has the most parts
  // (frequencies, groups), so that list values have something to keep.
  std::vector<TMorvekObject*> Subjects(TMorvekSession& s) {
    std::vector<TMorvekObject*> out{s.Stations().First()};
    TBroadcast* broadcast = nullptr;
    for (TBroadcast* b : s.Broadcasts().Items())
      if (!broadcast || b->FrequencyCount() > broadcast->FrequencyCount()) broadcast = b;
    TTransmission* transmission = nullptr;
    for (TTransmission* t : s.Transmissions().Items())
      if (!transmission || t->GroupCount() > transmission->GroupCount()) transmission = t;
    out.push_back(broadcast);
    out.push_back(transmission);
    return out;
  }
  TMorvekObject* Same(TMorvekSession& s, const TMorvekObject* o) {
    TObjectKey key;
    return ObjectKeyOf(o, key) ? s.Tracker().FindObject(key) : nullptr;
  }

  std::unique_ptr<morvek::sandbox::SandboxServer> server;
};

TEST_F(ValuesTest, EveryValueIsUndoneKeptAndReviewed) {
  auto s = LoggedIn();
  size_t walked = 0;
  for (TMorvekObject* subject : Subjects(*s)) {
    ASSERT_NE(subject, nullptr);
    const TObjectKey key = [&] {
      TObjectKey k;
      ObjectKeyOf(subject, k);
      return k;
    }();
    const std::vector<TLKValueInfo>& values = subject->ClassType()->Values;
    EXPECT_FALSE(values.empty()) << subject->ClassName() << " has no value table";
    for (size_t i = 0; i < values.size(); ++i) {
      const TLKValueInfo& info = values[i];
      SCOPED_TRACE(subject->ClassName() + " " + info.Caption);
      TMorvekObject* o = s->Tracker().FindObject(key);
      ASSERT_NE(o, nullptr);
      const TLKVariant before = info.Get(*o);
      const TLKVariant other = LKOtherValue(info, *o, before);
      ASSERT_NE(other, before) << "the value table knows no other value";
      s->History().EndStep();
      info.Set(*o, other);
      s->History().EndStep();
      ++walked;
      EXPECT_EQ(info.Get(*o), other) << "the object takes the value";
      EXPECT_NE(s->Transaction().FindUpdateEntry(o), nullptr) << "setting it is an edit";

      // The review shows the change by its caption: among what is sent, or,
      // for a value the upload does not carry, among what is not.
      bool reviewed = false;
      for (const TReviewItem& item : ReviewTransaction(s->Transaction()))
        if (item.Object == o)
          for (const std::string& line : info.Uploaded ? item.Differences : item.NotSent)
            reviewed |= line.rfind(info.Caption, 0) == 0 ||
                        (info.Name == "Groups" && line.rfind("Group ", 0) == 0);
      EXPECT_TRUE(reviewed) << "the review lists the change";

      // The journal keeps it: a fresh session restores the same value.
      {
        auto fresh = LoggedIn();
        TUnsentWork::FromJournal(WriteJournal(*s, server->BaseURL(), "demo", 1)).ApplyTo(*fresh);
        TMorvekObject* restored = Same(*fresh, o);
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(info.Get(*restored), other) << "the journal keeps the value";
      }

      // Undo puts the value back, redo brings it again; undone, the object
      // has nothing to upload.
      s->History().Undo();
      o = s->Tracker().FindObject(key);
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(info.Get(*o), before) << "undo puts it back";
      EXPECT_EQ(s->Transaction().FindUpdateEntry(o), nullptr);
      s->History().Redo();
      o = s->Tracker().FindObject(key);
      EXPECT_EQ(info.Get(*o), other) << "redo brings it again";
      s->History().Undo();
    }
  }
  EXPECT_GE(walked, 15u);
}

// Each value the upload carries: another editor changes it while I change
// another value of the same object; the check for their changes takes
// theirs and keeps mine, and after my upload a fresh session reads both.
TEST_F(ValuesTest, EveryUploadedValueIsSentAndMergedWithAnotherEditorsChange) {
  size_t walked = 0;
  std::vector<std::string> refused;
  auto probe = LoggedIn();
  std::vector<TObjectKey> keys;
  for (TMorvekObject* subject : Subjects(*probe)) {
    ASSERT_NE(subject, nullptr);
    TObjectKey k;
    ASSERT_TRUE(ObjectKeyOf(subject, k));
    keys.push_back(k);
  }
  for (const TObjectKey& key : keys) {
    const std::vector<TLKValueInfo>& values = probe->Tracker().FindObject(key)->ClassType()->Values;
    for (size_t i = 0; i < values.size(); ++i) {
      const TLKValueInfo& theirValue = values[i];
      if (!theirValue.Uploaded) continue;
      // Mine is the next text the upload carries: a text the server takes
      // whatever it holds.
      auto isText = [&](size_t k) {
        return values[k].Uploaded &&
               std::holds_alternative<std::string>(values[k].Get(*probe->Tracker().FindObject(key)));
      };
      size_t j = (i + 1) % values.size();
      while (j != i && !isText(j)) j = (j + 1) % values.size();
      ASSERT_NE(j, i) << "a class with one value cannot show a merge";
      const TLKValueInfo& myValue = values[j];
      SCOPED_TRACE(probe->Tracker().FindObject(key)->ClassName() + " " + theirValue.Caption + " (mine: " +
                   myValue.Caption + ")");
      auto mine = LoggedIn();
      auto theirs = LoggedIn();

      TMorvekObject* t = theirs->Tracker().FindObject(key);
      ASSERT_NE(t, nullptr);
      const TLKVariant theirOld = theirValue.Get(*t);
      theirValue.Set(*t, LKOtherValue(theirValue, *t, theirOld));
      // A change the server refuses alone (a transmission's class, which
      // its groups must fit) is walked by the test above only.
      try {
        theirs->Uploader().UploadTransaction();
      } catch (const EAPICallFailed& e) {
        ASSERT_THAT(e.what(), ::testing::HasSubstr("Import refused")) << "a refusal, not a fault";
        refused.push_back(theirValue.Caption);
        continue;
      }
      // Their value as the server keeps it (new parts get their ids there).
      const TLKVariant stored = theirValue.Get(*LoggedIn()->Tracker().FindObject(key));
      EXPECT_NE(stored, theirOld) << "they changed it";

      TMorvekObject* m = mine->Tracker().FindObject(key);
      ASSERT_NE(m, nullptr);
      const TLKVariant myNew = LKOtherValue(myValue, *m, myValue.Get(*m));
      myValue.Set(*m, myNew);
      mine->History().EndStep();
      ++walked;

      auto changes = FindConcurrentChanges(*mine);
      ASSERT_EQ(changes.size(), 1u) << "their change is found";
      EXPECT_TRUE(changes[0].Merge.Conflicts.empty()) << "different values do not conflict";
      ApplyConcurrentChanges(*mine, changes, KeepMine(changes));
      m = mine->Tracker().FindObject(key);
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(theirValue.Get(*m), stored) << "their change is merged in";
      EXPECT_EQ(myValue.Get(*m), myNew) << "mine is kept";

      mine->Uploader().UploadTransaction();
      auto fresh = LoggedIn();
      TMorvekObject* f = fresh->Tracker().FindObject(key);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(theirValue.Get(*f), stored) << "the server keeps theirs";
      EXPECT_EQ(myValue.Get(*f), myNew) << "the upload sends mine";
    }
  }
  EXPECT_GE(walked, 12u);
  EXPECT_THAT(refused, ::testing::ElementsAre("Transmission class"));
}

} // namespace
