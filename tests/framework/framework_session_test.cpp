// Tests of the session base component: host callbacks, node lists and their
// suspension, the destruction notice and the loading process.
#include "framework/LKSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Smallest node class that can stand in a list and be read from XML. Its one string property
// serves as the mark by which log entries are told apart. The destructor is protected, so a test
// can neither put an item on the stack nor delete it; it takes one from LKMake, keeps the owner in
// a variable and works through a reference.
class TFwItem : public TLKBaseObject {
  LK_DECLARE_CLASS()
public:
  std::string Title;

protected:
  ~TFwItem() override = default;
};

// The static local is built on the first call and kept, so each caller gets the same descriptor
// pointer. The name given to String is also the element name that LoadFromXML matches in the
// loading tests.
const TLKClass* TFwItem::StaticClass() {
  static const TLKClass* cls = TLKClassBuilder<TFwItem>("TFwItem", TLKBaseObject::StaticClass())
                                   .String(
                                       "Title", [](const TFwItem& o) { return o.Title; },
                                       [](TFwItem& o, const std::string& v) { o.Title = v; })
                                   .Build();
  return cls;
}

// A derived session that announces its destruction first, as it must to be
// seen whole by the subscribers.
class TFwSession : public TLKSession {
public:
  TFwSession() : Label("alive") {}
  // The order matters because of virtual dispatch: once this body has ended and the base
  // destructor runs, ToString is no longer this override and Label is gone. Label changes after
  // the announcement, so a subscriber that still reads "alive" was called in time.
  ~TFwSession() override {
    AnnounceDestruction();
    Label = "dismantled";
  }
  std::string ToString() const override { return "fw-session:" + Label; }
  std::string Label;
};

// Writes each callback as one line into a log that several subscribers can share, so the order of
// lines is the order of calls. It holds plain pointers, so the log and session must live as long
// as callbacks can come.
struct TFwSubscriber {
  TFwSubscriber(TLKSession* session, std::vector<std::string>* log, bool leaveOnNotice = false)
      : Session(session), Log(log), LeaveOnNotice(leaveOnNotice) {}
  TLKSession* Session;
  std::vector<std::string>* Log;
  bool LeaveOnNotice;
  TLKSubscription Added, Changed, Removed, Gone;

  // The count is taken before this subscriber leaves the list, so it tells how many were still in
  // OnNodeAdded at that moment. With two in the list, the first called writes 2 and the second
  // writes 1.
  void OnSessionGone(TLKBaseEditable* sender) {
    // The session and all its lists are still there.
    Log->push_back((sender == Session ? "session:" : "other:") + sender->ToString() + ":" +
                   std::to_string(Session->OnNodeAdded.Count()));
    Added.Reset();
    // Leaves by receiver and method instead of through the Changed handle, which is thus still
    // held when its entry is gone. It must also do nothing for a subscriber that was never in that
    // list.
    Session->OnNodeChanged.RemoveAll(this, &TFwSubscriber::OnNode);
    // Ends a subscription of the very list that is being fired, so the list has to bear losing an
    // entry in the middle of its walk and still call the next one.
    if (LeaveOnNotice) Gone.Reset();
  }
  // The static_cast checks nothing: whoever fires a node list with this subscriber in it must pass
  // a TFwItem.
  void OnNode(TLKBaseEditable* source, TLKBaseObject* node) {
    Log->push_back(std::string(source == Session ? "session" : "other") + ":" +
                   static_cast<TFwItem*>(node)->Title);
  }
};

} // namespace

// ---------------------------------------------------------------------------
// Host callbacks

TEST(FrameworkSessionHost, RequestsReachTheHostWithTheRightSender) {
  TLKSession session;
  EXPECT_FALSE(session.OnEditObject);
  EXPECT_FALSE(session.OnInspectObject);
  EXPECT_FALSE(session.OnSelectObject);
  auto itemOwned = LKMake<TFwItem>();
  TFwItem& item = *itemOwned;
  auto viewOwned = LKMake<TFwItem>();
  TFwItem& view = *viewOwned;

  // Not set: silently ignored.
  session.EditObject(&item);
  session.InspectObject(&item, &view);
  session.SelectObject(&item);

  std::vector<std::string> log;
  auto record = [&](const char* what) {
    // The label is captured by value since the returned callable outlives the call of record; log,
    // session and view are captured by reference and live until the test ends.
    return [&log, &session, &view, what](TLKBaseEditable* sender, TLKBaseEditable* node) {
      log.push_back(std::string(what) + ":" +
                    (sender == &session ? "session"
                     : sender == &view  ? "view"
                                        : "?") +
                    ":" + static_cast<TFwItem*>(node)->Title);
    };
  };
  session.OnEditObject = record("edit");
  session.OnInspectObject = record("inspect");
  session.OnSelectObject = record("select");
  item.Title = "item";
  // Without a second argument the session is the sender, with one that object is. Each pair of
  // calls thus gives a "session" line followed by a "view" line.
  session.EditObject(&item);
  session.EditObject(&item, &view);
  session.InspectObject(&item);
  session.InspectObject(&item, &view);
  session.SelectObject(&item);
  session.SelectObject(&item, &view);
  EXPECT_EQ(log, (std::vector<std::string>{"edit:session:item", "edit:view:item",
                                           "inspect:session:item", "inspect:view:item",
                                           "select:session:item", "select:view:item"}));

  // The host's exception reaches the requester.
  session.OnEditObject = [](TLKBaseEditable*, TLKBaseEditable*) {
    throw std::runtime_error("no editor");
  };
  EXPECT_THROW(session.EditObject(&item), std::runtime_error);
  // Cleared again: ignored again.
  session.OnEditObject = nullptr;
  session.EditObject(&item);
  // Neither the throwing callback nor the cleared one wrote a line, so the six from above are all
  // there is.
  EXPECT_EQ(log.size(), 6u);
}

// ---------------------------------------------------------------------------
// Node lists

TEST(FrameworkSessionNodes, SuspendedNotificationsAreDroppedNotQueued) {
  TLKSession session;
  std::vector<std::string> log;
  TFwSubscriber sub{&session, &log};
  sub.Added = session.OnNodeAdded.Add(&sub, &TFwSubscriber::OnNode, TFwItem::StaticClass());
  sub.Changed = session.OnNodeChanged.Add(&sub, &TFwSubscriber::OnNode, TFwItem::StaticClass());
  sub.Removed = session.OnNodeRemoved.Add(&sub, &TFwSubscriber::OnNode, TFwItem::StaticClass());
  auto itemOwned = LKMake<TFwItem>();
  TFwItem& item = *itemOwned;
  // Fires the three lists once each, so one call that gets through adds three lines. The title
  // names the phase a stray line would come from.
  auto fireAll = [&](const std::string& title) {
    item.Title = title;
    session.OnNodeAdded.Fire(&session, &item);
    session.OnNodeChanged.Fire(&session, &item);
    session.OnNodeRemoved.Fire(&session, &item);
  };

  // Suspensions are counted. After two of them the first resume still leaves one open, so
  // "dropped2" is lost as well, and the second resume opens the lists again.
  session.SuspendNodeEvents();
  session.SuspendNodeEvents();
  fireAll("dropped1");
  session.ResumeNodeEvents();
  fireAll("dropped2");
  EXPECT_TRUE(log.empty());
  session.ResumeNodeEvents();
  EXPECT_TRUE(log.empty()); // nothing is delivered late
  fireAll("live");
  EXPECT_EQ(log, (std::vector<std::string>{"session:live", "session:live", "session:live"}));

  // The destruction notice is not a node list: suspension leaves it alone.
  log.clear();
  TFwSubscriber watcher{&session, &log};
  watcher.Gone = session.OnDestruction.Add(&watcher, &TFwSubscriber::OnSessionGone);
  session.SuspendNodeEvents();
  session.OnDestruction.Fire(&session);
  session.ResumeNodeEvents();
  EXPECT_EQ(log.size(), 1u);
  // Leaves the notice while both sides still exist, ahead of the session's own end.
  watcher.Gone.Reset();
}

// ---------------------------------------------------------------------------
// Destruction

TEST(FrameworkSessionLifetime, DestructionIsAnnouncedOnceBeforeTheListsGo) {
  std::vector<std::string> log;
  // Allocated with new so that delete sets the moment of destruction, while the log and the
  // subscribers on the stack remain to be looked at.
  auto* session = new TLKSession;
  // The first leaves the notice from inside its own call, the second stays. Both must be called,
  // and neither twice, which makes two lines.
  TFwSubscriber a{session, &log, true}, b{session, &log, false};
  a.Gone = session->OnDestruction.Add(&a, &TFwSubscriber::OnSessionGone);
  b.Gone = session->OnDestruction.Add(&b, &TFwSubscriber::OnSessionGone);
  a.Added = session->OnNodeAdded.Add(&a, &TFwSubscriber::OnNode, nullptr);
  b.Added = session->OnNodeAdded.Add(&b, &TFwSubscriber::OnNode, nullptr);
  a.Changed = session->OnNodeChanged.Add(&a, &TFwSubscriber::OnNode, TFwItem::StaticClass());
  delete session;
  ASSERT_EQ(log.size(), 2u);
  // The text after the at sign differs from run to run, so only the start and the count at the end
  // are compared. Searching backwards from position 0 is a test for a prefix.
  EXPECT_EQ(log[0].rfind("session:TLKSession@", 0), 0u) << log[0];
  EXPECT_EQ(log[0].substr(log[0].size() - 2), ":2");
  EXPECT_EQ(log[1].substr(log[1].size() - 2), ":1"); // a had already left OnNodeAdded
}

TEST(FrameworkSessionLifetime, DerivedSessionIsSeenWholeAndAnnouncedOnce) {
  std::vector<std::string> log;
  auto* session = new TFwSession;
  // The one that stays subscribed is the probe: if the base destructor announced a second time, it
  // would add a third line.
  TFwSubscriber a{session, &log, false}, b{session, &log, true};
  a.Gone = session->OnDestruction.Add(&a, &TFwSubscriber::OnSessionGone);
  b.Gone = session->OnDestruction.Add(&b, &TFwSubscriber::OnSessionGone);
  // Only this one is in OnNodeAdded and it leaves during its notice, hence the counts 1 and then
  // 0.
  a.Added = session->OnNodeAdded.Add(&a, &TFwSubscriber::OnNode, nullptr);
  delete session;
  EXPECT_EQ(log,
            (std::vector<std::string>{"session:fw-session:alive:1", "session:fw-session:alive:0"}));
}

// ---------------------------------------------------------------------------
// Loading process

TEST(FrameworkSessionLoading, RegistrationsNeedAnOpenProcess) {
  TLKSession session;
  auto itemOwned = LKMake<TFwItem>();
  TFwItem& item = *itemOwned;
  // TFwItem declares only Title, so this property is found through its base class.
  const PropInfo* tmpl = TFwItem::StaticClass()->FindProp("Template");
  // A try block instead of EXPECT_THROW, because the message is checked too. ADD_FAILURE is
  // reached only when nothing was thrown.
  try {
    session.RegisterFinalization(&item, tmpl, 1);
    ADD_FAILURE();
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "You may not call RegisterFinalization outside of a loading process.");
  }
  try {
    session.RegisterFinalizationHandler([](TLKBaseEditable*) {});
    ADD_FAILURE();
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(),
                 "You may not call RegisterFinalizationHandler outside of a loading process.");
  }
  EXPECT_FALSE(session.Loading());

  // An element naming a template, read with the session as context, fails
  // the same way, before any property is read.
  TxmlDocument doc;
  doc.LoadFromString("<item template=\"5\"><Title>new</Title></item>");
  item.Title = "old";
  try {
    item.LoadFromXML(doc.Root(), &session);
    ADD_FAILURE();
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "You may not call RegisterFinalization outside of a loading process.");
  }
  EXPECT_EQ(item.Title, "old");
  // Without a template the session context is not consulted.
  doc.Root()->RemoveAttribute("template");
  item.LoadFromXML(doc.Root(), &session);
  EXPECT_EQ(item.Title, "new");
}

TEST(FrameworkSessionLoading, ProcessResolvesReferencesAtItsEnd) {
  TLKSession session;
  // Made and freed by the test; registering it with the session's manager further down only gives
  // it an id.
  auto* known = new TLKTemplate;
  auto aOwned = LKMake<TFwItem>();
  TFwItem& a = *aOwned;
  auto bOwned = LKMake<TFwItem>();
  TFwItem& b = *bOwned;
  auto cOwned = LKMake<TFwItem>();
  TFwItem& c = *cOwned;
  // Gives c a template to lose: reading the id 0 later must clear it at once, without waiting for
  // the references to be resolved.
  c.SetTemplate(known);

  session.BeginLoading();
  EXPECT_TRUE(session.Loading());
  try {
    session.BeginLoading();
    ADD_FAILURE();
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "You must not nest BeginLoading calls.");
  }
  EXPECT_TRUE(session.Loading()); // the open process is unchanged

  std::vector<std::string> log;
  // Notes whether a has its template yet, which shows where handlers stand in the order of work:
  // "pending" means they run before the references are set.
  auto handler = [&](TLKBaseEditable* sender) {
    log.push_back(std::string(sender == &session ? "session" : "other") +
                  (a.Template() ? ":resolved" : ":pending"));
  };
  session.RegisterFinalizationHandler(handler);

  TxmlDocument doc;
  doc.LoadFromString("<item template=\"7\"><Title>A</Title></item>");
  a.LoadFromXML(doc.Root(), &session);
  doc.Root()->SetAttribute("template", "8");
  b.LoadFromXML(doc.Root(), &session);
  doc.Root()->SetAttribute("template", "0");
  c.LoadFromXML(doc.Root(), &session);
  EXPECT_EQ(a.Title, "A");
  EXPECT_EQ(a.Template(), nullptr);
  EXPECT_EQ(c.Template(), nullptr);

  // The id is registered after the elements that name it were read. That is the case the delayed
  // resolving exists for: 7 is found now, while 8 stays without a template and raises no error.
  session.TemplateManager.Register(7, known);
  session.ResolveFinalizations();
  EXPECT_EQ(log, (std::vector<std::string>{"session:pending"}));
  EXPECT_EQ(a.Template(), known);
  EXPECT_EQ(b.Template(), nullptr); // no such id

  session.EndLoading();
  EXPECT_FALSE(session.Loading());
  EXPECT_THROW(session.RegisterFinalization(&b, TFwItem::StaticClass()->FindProp("Template"), 7),
               EInvalidOperation);
  // A new process can be opened after the last one ended.
  session.BeginLoading();
  // The handler belonged to the process that ended, so a new process does not call it and the log
  // keeps its one line.
  session.ResolveFinalizations();
  EXPECT_EQ(log.size(), 1u);
  session.EndLoading();

  // Freeing the template must also clear the reference a holds, so this comes after the checks
  // that compare with known.
  known->Free();
  EXPECT_EQ(a.Template(), nullptr);
}
