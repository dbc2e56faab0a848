// The object editors in the main window against the sandbox server, driven
// through their widgets as a user does: new objects made, filled in and
// uploaded; an existing transmission edited and uploaded; roll-back and
// deletion through the tabs.
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/MorvekConfig.h"
#include "editors/BroadcastEditor.h"
#include "editors/StationEditor.h"
#include "editors/StationList.h"
#include "editors/TransmissionEditor.h"
#include "sandbox/SandboxServer.h"
#include "tests/app/SandboxForTests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;
using ::testing::StartsWith;

namespace {

using TRows = std::vector<std::vector<std::string>>;

// Each test puts text, clicks and box choices into the editor widgets, then checks tab captions,
// recorded message boxes, session objects or rows read straight from the server's database. The
// two overloads of Type replace what a field holds and finish with Return, which hands the value
// to the edited object. Buttons open further tabs, so Current has to be asked again after each
// such step to get the editor now in front. An upload ends the life of the session's objects, so
// whatever is needed afterwards is copied first, as ids or strings.
void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}
void Type(QTextEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  edit->insertPlainText(text);
  QTest::keyClick(edit, Qt::Key_Return);
}
// setCurrentIndex alone doesn't send activated, which Qt keeps for a choice made by the user, so
// the signal is sent by hand. The check on index catches the -1 that findText returns for a
// missing entry; being an ASSERT in a helper, it leaves Pick but not the calling test.
void Pick(QComboBox* box, int index) {
  ASSERT_GE(index, 0);
  box->setCurrentIndex(index);
  Q_EMIT box->activated(index);
}

class EditorsWindowTest : public TSandboxWindowTest {
protected:
  // The base fixture is set up before Connect is called, and every test in this fixture starts
  // connected, with stations in the session.
  void SetUp() override {
    TSandboxWindowTest::SetUp();
    Connect();
  }
  TMorvekEditorTab* CurrentTab() {
    return qobject_cast<TMorvekEditorTab*>(form->EditorPages()->currentWidget());
  }
  // Settles first, so that tabs opened or closed by the previous step are in place. The result is
  // null both when there is no current tab and when its editor is of another kind, so one null
  // check in a test covers both.
  template <class E> E* Current() {
    Settle();
    TMorvekEditorTab* tab = CurrentTab();
    return tab ? qobject_cast<E*>(tab->Editor()) : nullptr;
  }
  std::string CurrentCaption() {
    return form->EditorPages()->tabText(form->EditorPages()->currentIndex()).toStdString();
  }
  TRows Query(const std::string& sql, const std::vector<std::string>& params = {}) {
    return server->Query(sql, params);
  }
  // Old boxes are dropped first, so the count of one belongs to this upload alone. A recorded box
  // is one string, the title and the text joined by a colon. Callers must not use session objects
  // they fetched before this call.
  void Upload() {
    boxes.clear();
    form->DatabaseUploadExecute();
    Settle();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_THAT(boxes[0], StartsWith("Upload successful: Import successful"));
  }

};

TEST_F(EditorsWindowTest, NewObjectsMadeThroughTheEditorsReachTheServer) {
  // The Stations tab: a new station.
  form->EditorPages()->setCurrentIndex(2);
  // Page 2 is the station list; its add button opens the new station in a tab of its own, which
  // the next Current call finds.
  auto* list = Current<TStationList>();
  ASSERT_NE(list, nullptr);
  list->AddButton()->click();
  auto* stationEditor = Current<TStationEditor>();
  ASSERT_NE(stationEditor, nullptr);
  // The order is that of the editor's field indexes and also that of the columns queried after the
  // upload.
  const std::vector<std::string> stationValues = {"E99",        "M99",     "Test station",
                                                  "Heard once", "Nowhere", "active"};
  // Edit gives null for the index that has no line edit, and that value goes to the description
  // instead. Here this is i = 3, "Heard once", which must come back without a line break although
  // Type ends with Return in the text edit too.
  for (size_t i = 0; i < stationValues.size(); ++i)
    if (TLKBoundEdit* edit = stationEditor->Edit(static_cast<int>(i)))
      Type(edit, QString::fromStdString(stationValues[i]));
    else
      Type(stationEditor->DescriptionEdit(), QString::fromStdString(stationValues[i]));
  // The star marks unsaved changes, and both identifiers stand in the brackets because both were
  // filled in.
  EXPECT_EQ(CurrentCaption(), "* Test station (E99 / M99)");

  // Its broadcast, with a frequency.
  stationEditor->AddButton()->click();
  auto* broadcastEditor = Current<TBroadcastEditor>();
  ASSERT_NE(broadcastEditor, nullptr);
  Type(broadcastEditor->StartEditor(), "2024-03-01T10:00:00");
  // An end this late becomes 2214212400 seconds, above the signed 32-bit limit of 2147483647, so a
  // narrower type anywhere on the way to the database would show up in the row compared below.
  Type(broadcastEditor->EndEditor(), "2040-03-01T11:00:00");
  Pick(broadcastEditor->TypeBox(), 1);
  broadcastEditor->AddFrequencyButton()->click();
  ASSERT_EQ(broadcastEditor->FrequencyEditors().size(), 1u);
  TFrequencyEditor* row = broadcastEditor->FrequencyEditors()[0];
  row->FrequencyField()->setFocus();
  row->FrequencyField()->selectAll();
  // The number is typed in hertz and has to reach the hz column unscaled.
  QTest::keyClicks(row->FrequencyField(), "6840000");
  QTest::keyClick(row->FrequencyField(), Qt::Key_Return);
  Pick(row->ModulationBox(), row->ModulationBox()->findText("USB"));

  // Its transmission, with a call sign and a group.
  broadcastEditor->AddButton()->click();
  auto* transmissionEditor = Current<TTransmissionEditor>();
  ASSERT_NE(transmissionEditor, nullptr);
  Type(transmissionEditor->TimestampEditor(), "2024-03-01T10:05:00");
  TMorvekExtendedStringEditor* callsign = transmissionEditor->CallsignEditor();
  Type(callsign->TextEdit(), "CALL-99");
  callsign->ForeignCheckBox()->click();
  Type(callsign->LanguageEdit(), "ru");
  // setText produces no key events and no Return follows, yet this value too has to arrive with
  // the upload.
  callsign->ForeignEdit()->setText(QString::fromUtf8("ЗОВ-99"));
  TTransmissionClass* cls = nullptr;
  int classIndex = -1;
  // The first class with a table is taken, then replaced by each later one whose first table has
  // more than one field. With first tables of none, 1, 3 and 2 fields the choice moves from index
  // 1 to 2 to 3. This prefers a group with several items but still works when there are just
  // single ones. Every entry of the box must carry a class object.
  for (int i = 0; i < transmissionEditor->ClassBox()->count(); ++i) {
    auto* c = static_cast<TTransmissionClass*>(transmissionEditor->ClassBox()->ItemObject(i));
    if (c->TableCount() > 0 && (!cls || c->GetTable(0)->FieldCount() > 1)) {
      cls = c;
      classIndex = i;
    }
  }
  ASSERT_NE(cls, nullptr);
  const int classID = cls->ID(); // the upload frees every object
  Pick(transmissionEditor->ClassBox(), classIndex);
  // Choosing entry 1 is what creates the group, so exactly one group editor has to exist once the
  // window has settled.
  Pick(transmissionEditor->GroupTypeBox(), 1);
  Settle();
  ASSERT_EQ(transmissionEditor->GroupEditors().size(), 1u);
  TTransmissionGroupEditor* group = transmissionEditor->GroupEditors()[0];
  // The values are made to fit the number of item editors, V1, V2 and so on, and kept for the
  // comparison with the stored rows.
  std::vector<std::string> items;
  for (size_t i = 0; i < group->ItemEditors().size(); ++i) {
    items.push_back("V" + std::to_string(i + 1));
    Type(group->ItemEditors()[i]->TextEdit(), QString::fromStdString(items.back()));
  }
  // Without this, an empty group would match an empty query result at the end and the test would
  // prove nothing about items.
  ASSERT_FALSE(items.empty());
  // The streamed part is evaluated just when the check fails, so front() is not reached on an
  // empty list.
  EXPECT_TRUE(boxes.empty()) << boxes.front();

  Upload();
  // Everything local went with the upload; its tabs are open again, on the
  // objects as the server now has them.
  ASSERT_EQ(form->EditorPages()->count(), 6);
  // Tabs 0 to 2 are the fixed ones; 3 to 5 belong to the station, the broadcast and the
  // transmission. A page of the wrong kind ends up as a null object here, like an object of the
  // wrong type.
  for (int i = 3; i < 6; ++i) {
    auto* tab = qobject_cast<TMorvekEditorTab*>(form->EditorPages()->widget(i));
    auto* o = tab ? dynamic_cast<TMorvekObject*>(tab->EditedObject()) : nullptr;
    ASSERT_NE(o, nullptr);
    EXPECT_GT(o->ID(), 0);
    EXPECT_FALSE(o->Changed());
  }

  // The new id isn't known beforehand, so the station is looked up by nickname; from there each id
  // found leads to the next level down.
  const TRows stations =
      Query("SELECT id, enigma, morvek, nickname, description, location, status FROM stations "
            "WHERE nickname = 'Test station'");
  ASSERT_EQ(stations.size(), 1u);
  const std::string stationID = stations[0][0];
  EXPECT_GT(std::stoi(stationID), 0);
  EXPECT_EQ(stations[0], (std::vector<std::string>{stationID, "E99", "M99", "Test station",
                                                   "Heard once", "Nowhere", "active"}));
  const TRows broadcasts = Query(
      "SELECT id, start_time, end_time, type FROM broadcasts WHERE station_id = ?", {stationID});
  ASSERT_EQ(broadcasts.size(), 1u);
  const std::string broadcastID = broadcasts[0][0];
  EXPECT_GT(std::stoi(broadcastID), 0);
  // Times are stored as Unix seconds in UTC: 10:00 on 1 March 2024 is 1709287200, and the
  // transmission five minutes later is 1709287500, which is 300 more.
  EXPECT_EQ(broadcasts[0],
            (std::vector<std::string>{broadcastID, "1709287200", "2214212400", "data"}));
  EXPECT_EQ(Query("SELECT hz, modulation FROM frequencies WHERE broadcast_id = ?", {broadcastID}),
            (TRows{{"6840000", "USB"}}));
  const TRows transmissions =
      Query("SELECT id, class_id, timestamp, callsign, callsign_lang, callsign_foreign FROM "
            "transmissions WHERE broadcast_id = ?",
            {broadcastID});
  ASSERT_EQ(transmissions.size(), 1u);
  const std::string transmissionID = transmissions[0][0];
  EXPECT_GT(std::stoi(transmissionID), 0);
  EXPECT_EQ(transmissions[0], (std::vector<std::string>{transmissionID, std::to_string(classID),
                                                        "1709287500", "CALL-99", "ru", "ЗОВ-99"}));
  // The inner join drops a group whose table_id has no match, so a single row also proves that the
  // group refers to an existing table.
  const TRows groups = Query("SELECT g.position, t.table_name FROM tx_groups g JOIN class_tables "
                             "t ON t.id = g.table_id WHERE g.transmission_id = ?",
                             {transmissionID});
  ASSERT_EQ(groups.size(), 1u);
  TRows expectedItems;
  // Field positions count from zero while the typed values count from one, so the first expected
  // row is 0 with V1.
  for (size_t i = 0; i < items.size(); ++i)
    expectedItems.push_back({std::to_string(i), items[i]});
  EXPECT_EQ(Query("SELECT field_position, value FROM tx_items WHERE transmission_id = ? ORDER BY "
                  "field_position",
                  {transmissionID}),
            expectedItems);
}

TEST_F(EditorsWindowTest, AnItemEditOfAnExistingTransmissionIsUploaded) {
  // Takes the lowest transmission id that has an item at group 0, field 0, so the item edited
  // below is sure to exist, and brings the parent ids needed to open the tabs above it.
  const TRows found = Query("SELECT t.id, t.broadcast_id, b.station_id, i.value FROM "
                            "transmissions t JOIN broadcasts b ON b.id = t.broadcast_id JOIN "
                            "tx_items i ON i.transmission_id = t.id AND i.group_position = 0 AND "
                            "i.field_position = 0 ORDER BY t.id LIMIT 1");
  ASSERT_EQ(found.size(), 1u);
  const std::string transmissionID = found[0][0];
  TMorvekSession& session = form->Session();
  // Opened the way double clicks open them: station, broadcast, transmission.
  session.EditObject(session.GetStation(std::stoi(found[0][2])));
  ASSERT_NE(Current<TStationEditor>(), nullptr);
  session.EditObject(session.Broadcasts().Find(std::stoi(found[0][1])));
  ASSERT_NE(Current<TBroadcastEditor>(), nullptr);
  session.EditObject(session.Transmissions().Find(std::stoi(transmissionID)));
  auto* editor = Current<TTransmissionEditor>();
  ASSERT_NE(editor, nullptr);
  ASSERT_FALSE(editor->GroupEditors().empty());
  // Opening and loading an object must not mark it as changed.
  EXPECT_THAT(CurrentCaption(), ::testing::Not(StartsWith("* ")));

  // Group 0 and item 0 are the positions named in the query, so the field and the database row are
  // the same item.
  TMorvekExtendedStringEditor* item = editor->GroupEditors()[0]->ItemEditors().at(0);
  EXPECT_EQ(item->TextEdit()->text().toStdString(), found[0][3]);
  Type(item->TextEdit(), "EDITED");
  EXPECT_THAT(CurrentCaption(), StartsWith("* "));
  Upload();
  EXPECT_EQ(Query("SELECT value FROM tx_items WHERE transmission_id = ? AND group_position = 0 "
                  "AND field_position = 0",
                  {transmissionID}),
            (TRows{{"EDITED"}}));
}

TEST_F(EditorsWindowTest, RollBackAndDeleteThroughTheTabs) {
  TMorvekSession& session = form->Session();
  TStation* station = session.Stations().First();
  // A copy, taken before the edit, since the object's own nickname is about to change.
  const std::string nickname = station->Nickname();
  session.EditObject(station);
  auto* editor = Current<TStationEditor>();
  ASSERT_NE(editor, nullptr);
  // This count includes the station's tab, which is the last one, at index tabs - 1.
  const int tabs = form->EditorPages()->count();
  Type(editor->Edit(2), "Not for keeps");
  EXPECT_THAT(CurrentCaption(), StartsWith("* Not for keeps"));
  editor->RollbackButton()->click();
  EXPECT_THAT(CurrentCaption(), StartsWith(nickname)) << "no longer marked changed";
  EXPECT_EQ(editor->Edit(2)->text().toStdString(), nickname);
  // Rolling back removes the station's entry from the transaction as well as restoring the field.
  EXPECT_TRUE(session.Transaction().empty());
  EXPECT_TRUE(boxes.empty());

  // A new broadcast of it, deleted by its own button: its tab goes.
  editor->AddButton()->click();
  auto* broadcastEditor = Current<TBroadcastEditor>();
  ASSERT_NE(broadcastEditor, nullptr);
  broadcastEditor->AddFrequencyButton()->click();
  EXPECT_EQ(form->EditorPages()->count(), tabs + 1);
  broadcastEditor->DeleteButton()->click();
  Settle();
  EXPECT_EQ(form->EditorPages()->count(), tabs);

  // The station, deleted from its tab: the tab goes, a delete entry stays.
  const int id = station->ID();
  // The broadcast's tab has gone, so the station's tab is brought to the front explicitly; the
  // check that follows makes sure it is still the same editor.
  form->EditorPages()->setCurrentIndex(tabs - 1);
  ASSERT_EQ(Current<TStationEditor>(), editor);
  editor->DeleteButton()->click();
  Settle();
  EXPECT_EQ(form->EditorPages()->count(), tabs - 1);
  // The entry is looked up by class and by the id read before the deletion, so the station itself
  // isn't touched any more.
  EXPECT_NE(session.Transaction().FindDeleteEntry(TStation::StaticClass(), id), nullptr);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(EditorsWindowTest, ARefusedTimeIsShownInTheErrorBoxAndKeptInItsField) {
  TMorvekSession& session = form->Session();
  TTransmission* transmission = session.NewStation()->NewBroadcast()->NewTransmission();
  session.EditObject(transmission);
  auto* editor = Current<TTransmissionEditor>();
  ASSERT_NE(editor, nullptr);
  // Return starts the conversion, which fails. The text stays for correction while the object
  // keeps the 0 of a new transmission.
  Type(editor->TimestampEditor(), "next Tuesday");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Error: Invalid morvek datetime: 'next Tuesday'.");
  EXPECT_EQ(editor->TimestampEditor()->text(), "next Tuesday");
  EXPECT_EQ(transmission->Timestamp(), 0);
}

} // namespace
