// The table views of the application against a session: columns, cell
// display, rows fed by the session and by the sandbox server, messages.
#include "editors/MorvekControls.h"
#include "sandbox/SandboxServer.h"
#include "tests/SeededSandbox.h"

#include <QAbstractItemModel>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using morvek::sandbox::Fault;
using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;

namespace {

using TRow = std::vector<std::string>;

// Runs f and turns its outcome into text, so a table of cases can compare messages. A
// std::exception gives its what(), a normal return gives "(no error)", which then fails against
// the expected message. Anything thrown that is not a std::exception passes through.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

// Reads the cells through the list item, one per column, so a view whose columns are not bound yet
// gives an empty row. The row index must be below the list's Count().
TRow RowOf(TLKRTTITable* view, int row) {
  TRow out;
  for (int c = 0; c < view->ListView()->ColumnCount(); ++c)
    out.push_back(view->ListView()->Item(row)->Text(c));
  return out;
}
// Rows come in the order of Item(), which need not be the order of a query. Callers that compare
// with the database sort both sides by ID first.
std::vector<TRow> RowsOf(TLKRTTITable* view) {
  std::vector<TRow> out;
  for (int r = 0; r < view->ListView()->Count(); ++r)
    out.push_back(RowOf(view, r));
  return out;
}
TRow Captions(TLKRTTITable* view) {
  TRow out;
  for (int c = 0; c < view->ListView()->ColumnCount(); ++c)
    out.push_back(view->ListView()->Column(c)->Caption());
  return out;
}

// The caller owns the view. A null session skips SetSession altogether, which leaves the view
// unassigned instead of raising the error that a null argument causes. The view is not editing
// yet: BeginEdit has to follow before it has columns.
template <class V> std::unique_ptr<V> MakeView(TLKSession* session) {
  std::unique_ptr<V> view(LKCreateEditor<V>());
  if (session) view->SetSession(session);
  return view;
}

// The cases sit where calendar arithmetic tends to slip: -1 must fall on the previous day at
// 23:59:59, which a division rounding toward zero would miss; 951782400 is a leap day in a century
// year; 2147483648 is one past the 32-bit signed range.
TEST(UnixTime, ShowsUTCCalendarTimeForAnySignedValue) {
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {0, "1970-01-01T00:00:00"},
      {1000000000, "2001-09-09T01:46:40"},
      {-1, "1969-12-31T23:59:59"},
      {951782400, "2000-02-29T00:00:00"},
      {2147483648LL, "2038-01-19T03:14:08"},
      {4102444800LL, "2100-01-01T00:00:00"},
      {-62135596800LL, "0001-01-01T00:00:00"},
      {253402300799LL, "9999-12-31T23:59:59"},
  };
  for (auto& [seconds, text] : cases)
    EXPECT_EQ(MorvekFormatUnixTime(seconds), text) << seconds;
  // The extremes give some date, and no overflow (the sanitizer build checks).
  EXPECT_FALSE(MorvekFormatUnixTime(INT64_MIN).empty());
  EXPECT_FALSE(MorvekFormatUnixTime(INT64_MAX).empty());
}

// Formatting needs neither a session nor BeginEdit, so both views stay unassigned and
// FormatCellText is called with the raw property text.
TEST(ViewCells, BroadcastAndTransmissionViewsFormatTypesAndTimes) {
  auto broadcasts = MakeView<TMorvekBroadcastTable>(nullptr);
  auto transmissions = MakeView<TMorvekTransmissionTable>(nullptr);
  struct Case {
    TLKRTTITable* view;
    int column;
    std::string text, shown;
  };
  // The result depends on view and column, not on the text alone. "0" is "undefined" as a
  // broadcast's end in column 3, the epoch as a start in column 2, and plain "0" in column 2 of
  // the transmissions. The raw name btContinous is spelled differently from the word shown for it.
  const std::vector<Case> cases = {
      {broadcasts.get(), 1, "btData", "Data"},
      {broadcasts.get(), 1, "btContinous", "Continuous"},
      {broadcasts.get(), 2, "0", "1970-01-01T00:00:00 UTC"},
      {broadcasts.get(), 2, "-86400", "1969-12-31T00:00:00 UTC"},
      {broadcasts.get(), 3, "0", "undefined"},
      {broadcasts.get(), 3, "4102444800", "2100-01-01T00:00:00 UTC"},
      {broadcasts.get(), 0, "12", "12"},
      {transmissions.get(), 4, "1000000000", "2001-09-09T01:46:40 UTC"},
      {transmissions.get(), 4, "0", "1970-01-01T00:00:00 UTC"},
      {transmissions.get(), 2, "0", "0"},
  };
  for (auto& c : cases)
    EXPECT_EQ(c.view->FormatCellText(c.column, c.text), c.shown)
        << c.view->ClassName() << " column " << c.column << " " << c.text;
}

// A session that is never asked anything over the network.
class LocalViews : public ::testing::Test {
protected:
  // As a fixture member the session is destroyed after the locals of a test body, so views made in
  // a test go first unless the test resets the session itself.
  std::unique_ptr<TMorvekSession> session =
      std::make_unique<TMorvekSession>(nullptr, [] { return std::string("http://127.0.0.1:9/"); });
};

// Creates each view through its class descriptor and checks that the columns come from BeginEdit,
// not from construction. A null object is accepted here even by the two views that otherwise list
// the children of an owner.
TEST_F(LocalViews, ColumnsAfterBinding) {
  struct Case {
    const TLKEditorClass* view;
    TRow captions;
  };
  const std::vector<Case> cases = {
      {TMorvekTransactionTable::StaticEditorClass(),
       {"Kind", "Target class", "Target ID", "Description"}},
      {TMorvekStationTable::StaticEditorClass(),
       {"ID", "EnigmaID", "MorvekID", "Nickname", "Description"}},
      {TMorvekBroadcastTable::StaticEditorClass(), {"ID", "Type", "Start", "End"}},
      {TMorvekTransmissionClassTable::StaticEditorClass(), {"ID", "Display Name"}},
      {TMorvekTransmissionTable::StaticEditorClass(),
       {"ID", "Class", "Callsign", "F.Callsign", "Timestamp", "RecordingURL", "Remarks"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.view->Name);
    std::unique_ptr<TLKEditor> editor(c.view->Create(nullptr));
    // The cast is unchecked, so every class in the cases must derive from TMorvekRTTITable.
    auto* view = static_cast<TMorvekRTTITable*>(editor.get());
    EXPECT_EQ(view->ListView()->ColumnCount(), 0);
    view->SetSession(session.get());
    view->BeginEdit(nullptr);
    EXPECT_EQ(Captions(view), c.captions);
    for (int col = 0; col < view->ListView()->ColumnCount(); ++col)
      EXPECT_GE(view->ListView()->Column(col)->Tag(), 0) << "column " << col << " has a property";
    EXPECT_TRUE(view->TracedColumns().empty());
  }
}

// Two views watch one session. "Before" exists when editing begins and so tests the initial fill;
// the second station arrives later and tests the announcements.
TEST_F(LocalViews, SessionFedRowsAppearChangeAndGo) {
  auto stations = MakeView<TMorvekStationTable>(session.get());
  auto transaction = MakeView<TMorvekTransactionTable>(session.get());
  TStation* before = session->NewStation();
  before->SetNickname("Before");
  stations->BeginEdit(nullptr);
  transaction->BeginEdit(nullptr);
  ASSERT_EQ(stations->ListView()->Count(), 1);
  ASSERT_EQ(transaction->ListView()->Count(), 1); // the update entry of "Before"

  TStation* station = session->NewStation();
  ASSERT_EQ(stations->ListView()->Count(), 2);
  const std::string id = std::to_string(station->ID());
  EXPECT_EQ(RowOf(stations.get(), 1), (TRow{id, "", "", "", ""}));
  // A new station alone adds no transaction entry. The entry appears with the first property that
  // is set.
  EXPECT_EQ(transaction->ListView()->Count(), 1);

  // Two changes to one station share a single update entry, so the count goes from 1 to 2 and not
  // to 3. The entry's description takes up the nickname.
  station->SetNickname("Swedish Rhapsody");
  station->SetEnigmaIdentifier("G2");
  EXPECT_EQ(RowOf(stations.get(), 1), (TRow{id, "G2", "", "Swedish Rhapsody", ""}));
  ASSERT_EQ(transaction->ListView()->Count(), 2);
  EXPECT_EQ(RowOf(transaction.get(), 1),
            (TRow{"update", "station", id, "Update Swedish Rhapsody"}));

  station->Free(); // its update entry goes with it (a local station has no delete entry)
  EXPECT_EQ(stations->ListView()->Count(), 1);
  // Comparing the object and not just the count shows that the right row was removed. The freed
  // station must not be touched from here on; its ID was copied into a string earlier.
  EXPECT_EQ(stations->ListView()->Item(0)->Data(), before);
  EXPECT_EQ(transaction->ListView()->Count(), 1);
}

// Activating a row must end in the session's OnEditObject with the session as sender, whichever
// view it came from. The handler only records the pairs, so no editor is opened.
TEST_F(LocalViews, DoubleClickedRowsAskTheSessionToEditTheirObject) {
  std::vector<std::pair<TLKBaseEditable*, TLKBaseEditable*>> asked;
  session->OnEditObject = [&](TLKBaseEditable* sender, TLKBaseEditable* node) {
    asked.emplace_back(sender, node);
  };
  auto stations = MakeView<TMorvekStationTable>(session.get());
  auto transaction = MakeView<TMorvekTransactionTable>(session.get());
  stations->BeginEdit(nullptr);
  transaction->BeginEdit(nullptr);
  TStation* station = session->NewStation();
  station->SetNickname("Lincolnshire Poacher");

  stations->ItemActivated(stations->ListView()->Item(0));
  transaction->ItemActivated(transaction->ListView()->Item(0));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].first, session.get());
  EXPECT_EQ(asked[0].second, station);
  // A row of the transaction view stands for the entry, not for the station it changes, so the
  // entry is what the session is asked to edit.
  EXPECT_EQ(asked[1].second, session->Transaction().front());

  // Through the list: a selected row and a double click.
  stations->ListView()->SetSelected(stations->ListView()->Item(0));
  // OnDblClick takes no row; it acts on the selection, which is why the row is selected first.
  stations->ListView()->OnDblClick();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[2].second, station);
}

// Each case is an action that must be refused, compared with the full message. The wording differs
// by call: BeginEdit without a session says "this operation", while Populate and the Request
// methods say "this action".
TEST_F(LocalViews, EveryMessageNamesTheView) {
  // A session of the base class is refused with the same message as a null one, because these
  // views need a TMorvekSession.
  TLKSession plainSession;
  auto stations = MakeView<TMorvekStationTable>(session.get());
  auto unassigned = MakeView<TMorvekTransactionTable>(nullptr);
  auto classes = MakeView<TMorvekTransmissionClassTable>(nullptr);
  auto broadcasts = MakeView<TMorvekBroadcastTable>(session.get());
  auto transmissions = MakeView<TMorvekTransmissionTable>(session.get());
  // This broadcast belongs to no session and is owned by the test. Its class alone gets it
  // refused: a broadcast table edits the station whose broadcasts it lists.
  TLKOwned<TBroadcast> broadcast = LKMake<TBroadcast>();
  TStation* station = session->NewStation();

  struct Case {
    std::function<void()> action;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[&] { stations->SetSession(nullptr); },
       "TMorvekStationTable needs at least a TMorvekSession."},
      {[&] { stations->SetSession(&plainSession); },
       "TMorvekStationTable needs at least a TMorvekSession."},
      {[&] { unassigned->BeginEdit(nullptr); },
       "TMorvekTransactionTable needs a session assigned to perform this operation."},
      {[&] { classes->Populate(); },
       "TMorvekTransmissionClassTable needs a session assigned to perform this action."},
      {[&] { unassigned->Populate(); },
       "TMorvekTransactionTable needs a session assigned to perform this action."},
      {[&] { classes->RequestEdit(station); },
       "TMorvekTransmissionClassTable needs a session assigned to perform this action."},
      {[&] { classes->RequestInspect(station); },
       "TMorvekTransmissionClassTable needs a session assigned to perform this action."},
      {[&] { classes->RequestSelect(station); },
       "TMorvekTransmissionClassTable needs a session assigned to perform this action."},
      {[&] { broadcasts->BeginEdit(broadcast.get()); },
       "TMorvekBroadcastTable cannot edit an object of class TBroadcast."},
      {[&] { transmissions->BeginEdit(station); },
       "TMorvekTransmissionTable cannot edit an object of class TStation."},
  };
  for (auto& c : cases)
    EXPECT_EQ(ErrorOf(c.action), c.message);
  // ErrorOf catches every std::exception alike, so the exception types are checked separately: a
  // missing session and an object of the wrong class raise different ones.
  EXPECT_THROW(stations->SetSession(nullptr), ELKEditorNeedsSession);
  EXPECT_THROW(unassigned->BeginEdit(nullptr), ELKEditorNeedsSession);
  EXPECT_THROW(broadcasts->BeginEdit(broadcast.get()), ELKEditorError);
  // Refused: the old session stays, the rejected views stay unbound.
  EXPECT_EQ(stations->Session(), session.get());
  EXPECT_FALSE(broadcasts->Editing());
  EXPECT_FALSE(unassigned->Editing());
}

// Destroys things in the unusual order, session before views. The views must drop their session,
// rows and owner by themselves, since each of these would otherwise point to freed memory. The
// station pointer is not used after the reset.
TEST_F(LocalViews, ViewsOutliveTheirSessionAndTheirOwner) {
  auto stations = MakeView<TMorvekStationTable>(session.get());
  auto broadcasts = MakeView<TMorvekBroadcastTable>(session.get());
  TStation* station = session->NewStation();
  stations->BeginEdit(nullptr);
  broadcasts->BeginEdit(station); // a local station: nothing is fetched
  EXPECT_EQ(broadcasts->OwnerStation(), station);
  session->NewStation();
  ASSERT_EQ(stations->ListView()->Count(), 2);

  session.reset(); // frees every station
  EXPECT_EQ(stations->Session(), nullptr);
  EXPECT_EQ(stations->ListView()->Count(), 0);
  EXPECT_EQ(broadcasts->OwnerStation(), nullptr);
  broadcasts->RefreshEditor(); // no owner: no rows, no request
  EXPECT_EQ(broadcasts->ListView()->Count(), 0);
  stations.reset(); // ends the edit without the session (the sanitizer build checks)
}

TEST_F(LocalViews, ADestroyedViewNoLongerFollowsTheSession) {
  // The session may have subscribers of its own, so the counts are compared with this starting
  // value and not with zero.
  const size_t own = session->OnNodeAdded.Count();
  auto stations = MakeView<TMorvekStationTable>(session.get());
  stations->BeginEdit(nullptr);
  stations->BeginEdit(nullptr); // bound again: still one subscription
  EXPECT_EQ(session->OnNodeAdded.Count(), own + 1);
  stations.reset();
  EXPECT_EQ(session->OnNodeAdded.Count(), own);
  EXPECT_EQ(session->OnDestruction.Count(), 0u);
  // Announces a node and a change once the view is gone. A subscription left behind would call
  // into the destroyed view here.
  session->NewStation()->SetNickname("after");
}

// The rows of a view hold no texts and no subscriptions of their own: a
// cell reads its object when asked, and the view follows every row through
// the session (one subscription per view), also when the session drops
// everything at once.
TEST_F(LocalViews, RowsReadTheirObjectsAndHoldNeitherTextsNorSubscriptions) {
  TStation* before = session->NewStation();
  // Taken before any view exists. Both stations are held to these numbers later: one was there
  // when the view was bound, the other was added afterwards.
  const size_t destruction = before->OnDestruction.Count(), change = before->OnChange.Count(),
               props = before->OnPropUpdate.Count();
  auto stations = MakeView<TMorvekStationTable>(session.get());
  stations->BeginEdit(nullptr);
  TStation* station = session->NewStation();
  TLKListView* list = stations->ListView();
  ASSERT_EQ(list->Count(), 2);
  for (TStation* s : {before, station}) {
    EXPECT_EQ(s->OnDestruction.Count(), destruction);
    EXPECT_EQ(s->OnChange.Count(), change);
    EXPECT_EQ(s->OnPropUpdate.Count(), props);
  }
  for (int r = 0; r < list->Count(); ++r)
    EXPECT_FALSE(list->Item(r)->HoldsTexts()) << "row " << r;

  station->SetNickname("Swedish Rhapsody");
  // Row 1 is the second station and column 3 its Nickname. The text is read through the Qt model
  // and through the item, and afterwards the item must still hold no text, so reading does not
  // leave a copy behind.
  const QModelIndex nickname = list->Model()->index(1, 3);
  EXPECT_EQ(list->Model()->data(nickname, Qt::DisplayRole).toString(), "Swedish Rhapsody");
  EXPECT_EQ(list->Item(1)->Text(3), "Swedish Rhapsody");
  EXPECT_FALSE(list->Item(1)->HoldsTexts());

  station->Free();
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Item(0)->Data(), before);
  session->ClearAll(); // frees every station without announcing each
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->Model()->rowCount(), 0);
}

// ---------------------------------------------------------------------------
// Against the sandbox server

class SandboxViews : public TLoggedInSessionTest {
protected:
  std::vector<std::vector<std::string>> Query(const std::string& sql,
                                              const std::vector<std::string>& params = {}) {
    return server->Query(sql, params);
  }
  // Compares the IDs as numbers, since as text "10" would come before "9". Each row needs a first
  // cell that std::stoll can read. The rows are taken by value, so the caller's order stays as it
  // was.
  static std::vector<TRow> SortedByID(std::vector<TRow> rows) {
    std::sort(rows.begin(), rows.end(),
              [](const TRow& a, const TRow& b) { return std::stoll(a[0]) < std::stoll(b[0]); });
    return rows;
  }
};

// The rows a merge announces reach the view together at its end (and at
// its pauses, a few times a second): one insertion, not one per row.
TEST_F(SandboxViews, RowsOfAMergeReachTheViewTogether) {
  // Empties the session first, so that the refresh announces every station as new and the view
  // starts without rows.
  session->ClearAll();
  auto stations = MakeView<TMorvekStationTable>(session.get());
  stations->BeginEdit(nullptr);
  TLKListView* list = stations->ListView();
  ASSERT_EQ(list->Count(), 0);
  int insertions = 0;
  QObject::connect(list->Model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
  std::vector<int> shownWhileMerging;
  // Records how many rows the model shows at each announced station. The class filter keeps
  // transmission classes out, so the vector gets one entry per station.
  TLKSubscription added = session->OnNodeAdded.Add(
      [&](TLKBaseEditable*, TLKBaseObject*) { shownWhileMerging.push_back(list->Model()->rowCount()); },
      TStation::StaticClass());
  session->Loader().RefreshBaseData(false);
  const int n = static_cast<int>(session->Stations().Count());
  // With a single station, one insertion would not tell a joint insertion from one per row.
  ASSERT_GT(n, 1);
  EXPECT_EQ(list->Count(), n);
  EXPECT_EQ(list->Model()->rowCount(), n);
  EXPECT_EQ(insertions, 1);
  // Every announcement must still find an empty model: for three stations the vector is {0, 0, 0}.
  // The rows appear only after the last of them.
  EXPECT_EQ(shownWhileMerging, std::vector<int>(static_cast<size_t>(n), 0));
  // Outside a merge a new station shows at once.
  session->NewStation();
  EXPECT_EQ(list->Model()->rowCount(), n + 1);
}

// No refresh is run here: the views fill from what the fixture's session already holds. The
// queries name their fields in the order of the view's columns, so whole rows can be compared.
TEST_F(SandboxViews, ContainerViewsListWhatTheRefreshBrought) {
  auto stations = MakeView<TMorvekStationTable>(session.get());
  auto classes = MakeView<TMorvekTransmissionClassTable>(session.get());
  stations->BeginEdit(nullptr);
  classes->BeginEdit(nullptr);
  std::vector<TRow> expectStations, expectClasses;
  for (auto& r : Query("SELECT id, enigma, morvek, nickname, description FROM stations"))
    expectStations.push_back(r);
  for (auto& r : Query("SELECT id, display_name FROM transmission_classes"))
    expectClasses.push_back(r);
  // Two empty lists would compare equal and prove nothing, so the seeded data must contain rows.
  ASSERT_FALSE(expectStations.empty());
  ASSERT_FALSE(expectClasses.empty());
  EXPECT_EQ(SortedByID(RowsOf(stations.get())), SortedByID(expectStations));
  EXPECT_EQ(SortedByID(RowsOf(classes.get())), SortedByID(expectClasses));
}

TEST_F(SandboxViews, AStationViewFollowsRefreshesOfTheSession) {
  // A session of its own, because this one has to start without stations. It is declared before
  // the view and so outlives it.
  TMorvekSession fresh(nullptr, [this] { return server->BaseURL(); });
  fresh.Login("demo", "demo");
  auto stations = MakeView<TMorvekStationTable>(&fresh);
  stations->BeginEdit(nullptr);
  EXPECT_EQ(stations->ListView()->Count(), 0);
  const int count = std::stoi(Query("SELECT count(*) FROM stations")[0][0]);
  ASSERT_GT(count, 0);

  fresh.Loader().RefreshBaseData(false); // every station announced: one row each
  EXPECT_EQ(stations->ListView()->Count(), count);
  fresh.Loader().RefreshBaseData(false); // merged into the same objects: no new rows
  EXPECT_EQ(stations->ListView()->Count(), count);
  fresh.Loader().RefreshBaseData(true); // everything freed and read again
  ASSERT_EQ(stations->ListView()->Count(), count);
  EXPECT_EQ(stations->ListView()->Model()->rowCount(), count);
  // The count alone would not notice rows that still point to the freed objects. Each row's object
  // must be one the session holds now.
  for (int r = 0; r < count; ++r)
    EXPECT_TRUE(fresh.Stations().Contains(
        static_cast<const TStation*>(stations->ListView()->Item(r)->Data())));
}

// Picks the station with the most broadcasts, with the lower ID winning a tie, so the choice is
// the same on each run with the same data.
TEST_F(SandboxViews, BroadcastViewLoadsItsStationsBroadcastsAtEveryRefresh) {
  const std::string stationID =
      Query("SELECT station_id FROM broadcasts GROUP BY station_id ORDER BY count(*) DESC, "
            "station_id LIMIT 1")[0][0];
  TStation* station = session->GetStation(std::stoi(stationID));
  ASSERT_NE(station, nullptr);
  auto view = MakeView<TMorvekBroadcastTable>(session.get());
  // Clears requests made before this point, so the counts below belong to the view: one for
  // BeginEdit and a second for RefreshEditor.
  server->ResetRequestLog();
  view->BeginEdit(station);
  EXPECT_EQ(server->RequestCount("station/" + stationID), 1);

  std::vector<TRow> expected;
  // A missing end time is NULL in the database; coalesce turns it into 0, which the view shows as
  // "undefined". Any other end is formatted like the start, with " UTC" added.
  for (auto& r : Query("SELECT id, type, start_time, coalesce(end_time, 0) FROM broadcasts "
                       "WHERE station_id = ?",
                       {stationID})) {
    const int64_t end = std::stoll(r[3]);
    expected.push_back({r[0], r[1] == "data" ? "Data" : "Continuous",
                        MorvekFormatUnixTime(std::stoll(r[2])) + " UTC",
                        end == 0 ? "undefined" : MorvekFormatUnixTime(end) + " UTC"});
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(SortedByID(RowsOf(view.get())), SortedByID(expected));

  view->RefreshEditor(); // asks the server again, lists each broadcast once
  EXPECT_EQ(server->RequestCount("station/" + stationID), 2);
  EXPECT_EQ(view->ListView()->Count(), static_cast<int>(expected.size()));
}

// The texts of a column in the order shown.
std::vector<std::string> Shown(const TLKListView& list, int column);

TEST_F(SandboxViews, TransmissionViewLoadsItsBroadcastsTransmissions) {
  auto r = Query("SELECT b.station_id, t.broadcast_id FROM transmissions t JOIN broadcasts b ON "
                 "b.id = t.broadcast_id ORDER BY t.id LIMIT 1");
  ASSERT_FALSE(r.empty());
  TStation* station = session->GetStation(std::stoi(r[0][0]));
  // The broadcasts must be loaded first, as the lookup below searches only what the session holds.
  station->LoadBroadcasts();
  TBroadcast* broadcast = session->Broadcasts().Find(std::stoi(r[0][1]));
  ASSERT_NE(broadcast, nullptr);
  auto view = MakeView<TMorvekTransmissionTable>(session.get());
  view->BeginEdit(broadcast);
  std::vector<TRow> expected;
  for (auto& t : Query("SELECT id, class_id, callsign, callsign_foreign, timestamp, "
                       "recording_url, remarks FROM transmissions WHERE broadcast_id = ?",
                       {r[0][1]})) {
    // Turns the raw row into what the cells show, in place: the timestamp becomes a calendar time
    // with its zone, and the class ID gives way to the class's name.
    t[4] = MorvekFormatUnixTime(std::stoll(t[4])) + " UTC";
    // The class by its name.
    t[1] = session->TransmissionClasses().Find(std::stoi(t[1]))->ToString();
    expected.push_back(t);
  }
  EXPECT_EQ(SortedByID(RowsOf(view.get())), SortedByID(expected));
  // Sorted by the class, the rows follow its name.
  std::vector<std::string> names;
  for (const auto& t : expected)
    names.push_back(t[1]);
  std::sort(names.begin(), names.end());
  view->ListView()->SortBy(1, Qt::AscendingOrder);
  // Only the class column is compared. Rows of the same class have equal texts there, so their
  // order among themselves does not matter.
  EXPECT_EQ(Shown(*view->ListView(), 1), names);
}

// The fault makes the server answer this station's request with 500. BeginEdit passes the failure
// on as an exception, yet the four columns are in place, no partial rows remain, and the list's
// update state has ended despite the throw.
TEST_F(SandboxViews, AFailedLoadLeavesColumnsAndNoRows) {
  const std::string stationID = Query("SELECT station_id FROM broadcasts LIMIT 1")[0][0];
  auto view = MakeView<TMorvekBroadcastTable>(session.get());
  Fault fault;
  fault.status = 500;
  server->SetFault("station/" + stationID, fault);
  EXPECT_THROW(view->BeginEdit(session->GetStation(std::stoi(stationID))), EAPICallFailed);
  EXPECT_EQ(view->ListView()->ColumnCount(), 4);
  EXPECT_EQ(view->ListView()->Count(), 0);
  EXPECT_FALSE(view->ListView()->Updating());
}

} // namespace

namespace {

// Walks the visible items, that is, the order after sorting, while RowOf goes by Item(). This
// defines the function declared above: both unnamed namespaces of the file are the same one.
std::vector<std::string> Shown(const TLKListView& list, int column) {
  std::vector<std::string> out;
  for (int i = 0; i < list.VisibleCount(); ++i)
    out.push_back(list.VisibleItem(i)->Text(column));
  return out;
}

TEST(ListSort, TimesOfATableSortChronologically) {
  // Text order would put 0999 after 2026 and the year -50 first.
  TMorvekSession session(nullptr, [] { return std::string("http://127.0.0.1:9/"); });
  std::unique_ptr<TMorvekBroadcastTable> view(LKCreateEditor<TMorvekBroadcastTable>());
  view->SetSession(&session);
  // Binding to no station gives the columns without rows, so the rows can be added by hand with
  // times a database would hardly hold.
  view->BeginEdit(nullptr);
  TLKListView* list = view->ListView();
  ASSERT_GE(list->ColumnCount(), 3);
  // As the cells show them, with their zone, or without it.
  const std::vector<std::string> starts = {"2026-03-01T12:00:00 UTC", "0999-12-31T23:59:59",
                                           "-0050-06-01T00:00:00", "2026-03-01T09:30:00",
                                           "10000-01-01T00:00:00"};
  for (const auto& s : starts) {
    // The caption fills column 0 and each sub-item the next one, so the time lands in column 2,
    // the one sorted below.
    TLKListItem* item = list->Add();
    list->SetCaption(item, "1");
    list->AddSubItem(item, "Data");
    list->AddSubItem(item, s);
  }
  // Compared as plain text, "10000-" would come before "2026-", yet it must be last. The two times
  // of 2026 also show that a trailing " UTC" does not disturb the order: 09:30 without it comes
  // before 12:00 with it.
  list->SortBy(2, Qt::AscendingOrder);
  EXPECT_EQ(Shown(*list, 2),
            (std::vector<std::string>{"-0050-06-01T00:00:00", "0999-12-31T23:59:59",
                                      "2026-03-01T09:30:00", "2026-03-01T12:00:00 UTC",
                                      "10000-01-01T00:00:00"}));
}

} // namespace
