// The keyboard in the views and editors: where the focus starts, the order
// in which Tab visits the controls, and the letters of the field captions.
#include "editors/BroadcastEditor.h"
#include "editors/FrequencyEditor.h"
#include "editors/StationEditor.h"
#include "editors/StationList.h"
#include "editors/TransactionOverview.h"
#include "editors/TransmissionClassList.h"
#include "editors/TransmissionEditor.h"
#include "framework/widgets/LKFocusOrder.h"
#include "framework/widgets/LKMnemonics.h"
#include "framework/widgets/LKObjectSelection.h"
#include "sandbox/SandboxServer.h"
#include "tests/editors/EditorHarness.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// Opens real editors through the harness, presses keys on whatever holds the focus and compares
// the widgets reached with the expected ones. Focus places the starting point, TabRound records
// the stops from there, and Reachable works out separately, from the widget tree, which controls
// should have been met. Widgets are compared by pointer where identity matters and through Name
// where order matters; Name tries the object name, then the accessible name, then the class. The
// last test opens no editor and runs the letter assignment on bare labels.
std::string Name(const QWidget* w) {
  if (!w) return "(none)";
  std::string name = w->objectName().toStdString();
  if (name.empty()) name = w->accessibleName().toStdString();
  if (name.empty()) name = w->metaObject()->className();
  return name;
}

class KeyboardTest : public TEditorHarness {
protected:
  // First column of the first row. Both at() calls throw when the query finds nothing, and stoi
  // throws on text that is no number, so a test ends there instead of going on with a wrong id.
  int QueryInt(const std::string& sql) { return std::stoi(server->Query(sql, {}).at(0).at(0)); }
  TStation* StationWithBroadcasts() {
    // The station with the most broadcasts, so that its broadcast list has rows.
    TStation* station = session->GetStation(QueryInt(
        "SELECT station_id FROM broadcasts GROUP BY station_id ORDER BY count(*) DESC LIMIT 1"));
    station->LoadBroadcasts();
    return station;
  }
  TBroadcast* BroadcastWithFrequencies() {
    // At least two frequencies, so the editor shows more than one row; ordering by id makes the
    // same broadcast come up on each run.
    const int id = QueryInt("SELECT b.id FROM broadcasts b JOIN frequencies f ON "
                            "f.broadcast_id = b.id GROUP BY b.id HAVING count(*) >= 2 "
                            "ORDER BY b.id LIMIT 1");
    // The broadcast is fetched from the session by id below, so the station that owns it loads its
    // broadcasts first.
    session
        ->GetStation(QueryInt("SELECT station_id FROM broadcasts WHERE id = " + std::to_string(id)))
        ->LoadBroadcasts();
    return session->Broadcasts().Find(id);
  }
  TTransmission* TransmissionWithGroups() {
    const int id = QueryInt("SELECT t.id FROM transmissions t JOIN tx_groups g ON "
                            "g.transmission_id = t.id GROUP BY t.id HAVING count(*) >= 2 "
                            "ORDER BY t.id LIMIT 1");
    // Two levels have to be loaded on the way down: the station's broadcasts, then this
    // broadcast's transmissions. Only then is the transmission looked up by id.
    const std::string broadcast = std::to_string(
        QueryInt("SELECT broadcast_id FROM transmissions WHERE id = " + std::to_string(id)));
    session->GetStation(QueryInt("SELECT station_id FROM broadcasts WHERE id = " + broadcast))
        ->LoadBroadcasts();
    session->Broadcasts().Find(std::stoi(broadcast))->LoadTransmissions();
    return session->Transmissions().Find(id);
  }

  // The editor in a window of its own, active, its focus placed as a tab
  // places it.
  void Focus(TLKEditor* editor) {
    editor->activateWindow();
    // QApplication::focusWidget() belongs to the active window, so the tests can't read the focus
    // before this window is active. ASSERT_TRUE returns from the function it stands in, which is
    // why Focus must stay void.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    editor->FocusFirst();
    Settle();
  }
  // The widgets Tab visits from the focus, until it comes back.
  std::vector<QWidget*> TabRound(int limit = 200) {
    std::vector<QWidget*> round;
    QWidget* start = QApplication::focusWidget();
    if (!start) return round;
    round.push_back(start);
    for (int i = 0; i < limit; ++i) {
      // Each press goes to the widget that has the focus by now, not to the first one. In a full
      // round the last press lands on start again, which isn't recorded twice, and leaves the
      // focus there for whatever the test does next.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* now = QApplication::focusWidget();
      if (!now || now == start) break;
      round.push_back(now);
    }
    return round;
  }
  static std::vector<std::string> Names(const std::vector<QWidget*>& ws) {
    std::vector<std::string> out;
    for (QWidget* w : ws)
      out.push_back(Name(w));
    return out;
  }
};

// The controls of editor that Tab should reach now: shown, enabled, taking
// the focus by Tab themselves.
std::set<QWidget*> Reachable(QWidget* editor) {
  std::set<QWidget*> out;
  // isVisible() and isEnabled() also take the parents into account, so a control inside a hidden
  // header or a disabled group drops out here. isWindow() leaves out children that are windows of
  // their own, which Tab in the editor doesn't enter.
  for (QWidget* w : editor->findChildren<QWidget*>())
    if (LKTakesTabFocus(w) && w->isVisible() && w->isEnabled() && !w->isWindow()) {
      // The inner text of a spin or combo box is the box's.
      bool inner = false;
      // Walks from the parent up to the editor, which is not looked at itself. Any spin box, combo
      // box or item view on the way makes w a part of that control; the control itself is still
      // counted when its own turn comes.
      for (QWidget* p = w->parentWidget(); p && p != editor; p = p->parentWidget())
        inner = inner || (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p) ||
                          qobject_cast<QAbstractItemView*>(p));
      if (!inner) out.insert(w);
    }
  return out;
}

// Visits is matched as a subsequence of the round and its front must be the very first stop, so it
// can't be empty. Last is matched as the exact end of the round; an empty Last checks nothing.
struct TChainCase {
  const char* Kind;
  // Where the focus starts, then fields in the order Tab must visit them
  // (not every one: those the case is about).
  std::vector<std::string> Visits;
  // The last stops of the round, in order (the header's buttons).
  std::vector<std::string> Last;
};

TEST_F(KeyboardTest, EachEditorStartsInItsFirstFieldAndTabsInReadingOrderWithTheHeaderLast) {
  std::vector<TLKBaseObject*> stations;
  // Three stations at most, enough to make the station editor show a selection instead of one
  // object.
  for (TStation* st : session->Stations().Items())
    if (stations.size() < 3) stations.push_back(st);
  TLKObjectSelection several(stations);
  const std::vector<TChainCase> cases = {
      {"station",
       {"EEnigmaID", "EMorvekID", "ENickname", "EDescription", "ELocation", "EStatus", "AddButton",
        "DeleteAllButton", "qt_tabwidget_tabbar"},
       {"RollbackButton", "DeleteButton"}},
      {"broadcast",
       {"StartEditor", "EndEditor", "UndefinedEndBox", "ConfirmedBox", "FrequencyField",
        "ModulationBox", "RemoveButton", "AddFrequencyButton", "AddButton", "DeleteAllButton"},
       {"RollbackButton", "DeleteButton"}},
      {"frequency", {"FrequencyField", "ModulationBox", "RemoveButton"}, {}},
      {"transmission",
       {"TimestampEditor", "TextEdit", "ForeignCheckBox", "RecordingURLEdit", "RemarksEdit",
        "TextEdit", "UpButton", "DownButton", "RemoveButton", "GroupTypeBox"},
       {"RollbackButton", "DeleteButton"}},
      // Several stations: the fields only; the header and the lists are
      // hidden.
      {"stations",
       {"EEnigmaID", "EMorvekID", "ENickname", "EDescription", "ELocation", "EStatus"},
       {"EStatus"}},
      {"station list", {"TLKListView", "AddButton", "SearchField"}, {"SearchField"}},
      {"overview",
       {"TLKListView", "RollBackButton", "RollBackAllButton", "UploadSelectedButton"},
       {"UploadSelectedButton"}},
  };
  for (const TChainCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    const std::string kind = c.Kind;
    TLKEditor* editor = nullptr;
    if (kind == "station") editor = Open<TStationEditor>(StationWithBroadcasts());
    if (kind == "broadcast") editor = Open<TBroadcastEditor>(BroadcastWithFrequencies());
    if (kind == "frequency")
      editor = Open<TFrequencyEditor>(BroadcastWithFrequencies()->GetFrequency(0));
    if (kind == "transmission") editor = Open<TTransmissionEditor>(TransmissionWithGroups());
    if (kind == "stations") editor = Open<TStationEditor>(&several);
    if (kind == "station list") editor = Open<TStationList>(nullptr);
    if (kind == "overview") editor = Open<TTransactionOverview>(nullptr);
    // A Kind that none of the comparisons above knows leaves editor null and stops the test here.
    ASSERT_NE(editor, nullptr);
    Focus(editor);
    ASSERT_EQ(Name(QApplication::focusWidget()), c.Visits.front());

    const std::vector<QWidget*> round = TabRound();
    const std::vector<std::string> names = Names(round);
    // Every control once, and nothing else.
    const std::set<QWidget*> visited(round.begin(), round.end());
    // A widget met twice makes the set smaller than the round.
    EXPECT_EQ(visited.size(), round.size()) << ::testing::PrintToString(names);
    // Fails in both directions: for a control that Tab skips and for a stop that shouldn't be one.
    EXPECT_EQ(visited, Reachable(editor)) << ::testing::PrintToString(names);
    // In order.
    size_t at = 0;
    // The search goes on from the last match and never back. In the transmission case the second
    // TextEdit is looked for after RemarksEdit, so the first one can't satisfy it. Once a name is
    // missing, at stays at the end and the names after it are reported too.
    for (const std::string& name : c.Visits) {
      while (at < names.size() && names[at] != name)
        ++at;
      EXPECT_LT(at, names.size()) << name << " out of order in " << ::testing::PrintToString(names);
    }
    // Must come before the subtraction below, which would otherwise step in front of the first
    // name.
    ASSERT_GE(names.size(), c.Last.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<long>(c.Last.size()), names.end()),
              c.Last);
    // Shift+Tab goes the same way back.
    std::vector<QWidget*> back = {QApplication::focusWidget()};
    for (size_t i = 1; i < round.size(); ++i) {
      // Qt reports Shift+Tab as Key_Backtab with Shift held, not as Key_Tab.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      back.push_back(QApplication::focusWidget());
    }
    std::vector<QWidget*> expected = {round.front()};
    // The start stays in front and the rest is reversed; rend() - 1 leaves out the start, which
    // would come a second time. A round A, B, C gives A, C, B.
    expected.insert(expected.end(), round.rbegin(), round.rend() - 1);
    EXPECT_EQ(Names(back), Names(expected));
  }
}

TEST_F(KeyboardTest, ARowAddedLaterTakesItsPlaceInTheChain) {
  TBroadcast* broadcast = BroadcastWithFrequencies();
  auto* editor = Open<TBroadcastEditor>(broadcast);
  Focus(editor);
  const size_t rows = editor->FrequencyEditors().size();
  editor->AddFrequencyButton()->click();
  Settle();
  ASSERT_EQ(editor->FrequencyEditors().size(), rows + 1);
  QWidget* added = editor->FrequencyEditors().back()->findChild<QWidget*>("FrequencyField");
  // The round begins at the widget that holds the focus after the click. The check of round.back()
  // below relies on that being the first stop of the chain.
  const std::vector<QWidget*> round = TabRound();
  const auto field = std::find(round.begin(), round.end(), added);
  ASSERT_NE(field, round.end()) << ::testing::PrintToString(Names(round));
  // Under the rows before it, above the button that added it; the header
  // still last.
  ASSERT_LT(field + 3, round.end());
  // A row has three stops, FrequencyField, ModulationBox and RemoveButton, at field + 0 to field +
  // 2, so field + 3 is the first control after the row. A further control in the row would move
  // this number.
  EXPECT_EQ(Name(*(field + 3)), "AddFrequencyButton");
  EXPECT_EQ(Name(round.back()), "DeleteButton");
}

TEST_F(KeyboardTest, EveryFieldCaptionHasALetterOfItsOwnThatTakesTheFocusToItsField) {
  std::vector<TMorvekEditor*> forms = {Open<TStationEditor>(StationWithBroadcasts()),
                                       Open<TBroadcastEditor>(BroadcastWithFrequencies()),
                                       Open<TTransmissionEditor>(TransmissionWithGroups())};
  for (TMorvekEditor* form : forms) {
    SCOPED_TRACE(form->ClassName());
    // The forms are open at the same time, and Alt with a letter acts in the active window, so
    // each is activated before its letters are pressed.
    Focus(form);
    const std::vector<QLabel*> labels = form->FieldLabels();
    ASSERT_FALSE(labels.empty());
    // Every other letter the form marks (a tab's title, a button) counts
    // too.
    std::multiset<QChar> letters;
    for (QWidget* w : form->findChildren<QWidget*>()) {
      QString text;
      if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
      if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
      if (!LKMnemonicOf(text).isNull()) letters.insert(LKMnemonicOf(text));
      // The tabs are no widgets of their own; their titles are read one by one from the bar.
      if (auto* bar = qobject_cast<QTabBar*>(w))
        for (int i = 0; i < bar->count(); ++i)
          if (!LKMnemonicOf(bar->tabText(i)).isNull())
            letters.insert(LKMnemonicOf(bar->tabText(i)));
    }
    for (QChar letter : letters)
      EXPECT_EQ(letters.count(letter), 1u) << "two captions mark " << QString(letter).toStdString();
    for (QLabel* label : labels) {
      const QChar letter = LKMnemonicOf(label->text());
      SCOPED_TRACE(label->text().toStdString());
      ASSERT_FALSE(letter.isNull());
      QWidget* field = label->buddy();
      ASSERT_NE(field, nullptr);
      // A disabled field can't take the focus, so for it only the letter and the buddy are
      // checked.
      if (!field->isEnabled()) continue;
      QTest::keyClick(QApplication::focusWidget(), letter.toLatin1(), Qt::AltModifier);
      QWidget* focus = QApplication::focusWidget();
      // A compound field may pass the focus on to a widget inside it, so a descendant of the buddy
      // counts as well.
      EXPECT_TRUE(focus == field || field->isAncestorOf(focus)) << Name(focus);
    }
  }
}

TEST(Mnemonics, TheFirstFreeLetterOfAWordElseOfTheCaptionElseNone) {
  struct TCase {
    std::vector<QString> Captions;
    QString Taken;
    std::vector<QString> Marked;
  } cases[] = {
      {{"Enigma ID", "Morvek ID", "Nickname"}, "", {"&Enigma ID", "&Morvek ID", "&Nickname"}},
      {{"Enigma ID", "Nickname"}, "e", {"Enigma &ID", "&Nickname"}},
      {{"Start time", "Status", "Station"}, "", {"&Start time", "S&tatus", "St&ation"}},
      {{"R&&D", "Recording url"}, "", {"&R&&D", "Recording &url"}},
      {{"Ab", "Ba"}, "ab", {"Ab", "Ba"}},
      {{"&Kept", "Keep"}, "", {"&Kept", "K&eep"}},
  };
  for (const TCase& c : cases) {
    std::vector<std::unique_ptr<QLabel>> owned;
    std::vector<QLabel*> labels;
    // A QLabel treats & as a mnemonic only when it has a buddy; one widget serves for all the
    // labels here.
    QWidget buddy;
    QString taken = c.Taken;
    for (const QString& caption : c.Captions) {
      owned.push_back(std::make_unique<QLabel>(caption));
      owned.back()->setBuddy(&buddy);
      labels.push_back(owned.back().get());
    }
    // "&Kept" marks its K before any letter is given out.
    for (QLabel* l : labels)
      if (!LKMnemonicOf(l->text()).isNull()) taken += LKMnemonicOf(l->text());
    // The labels are changed in place; owned keeps them alive while labels only points to them.
    LKAssignMnemonics(labels, taken);
    for (size_t i = 0; i < labels.size(); ++i)
      EXPECT_EQ(labels[i]->text(), c.Marked[i]) << c.Captions[i].toStdString();
  }
  // The single & goes, the doubled one stands for a literal & and becomes one.
  EXPECT_EQ(LKStripMnemonic("&R&&D"), "R&D");
}

} // namespace
