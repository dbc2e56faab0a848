// Smaller things an editor of the database meets in the editors, against a
// session on the sandbox server: the broadcast's Confirmed box, the fields
// the upload does not carry, a refused time kept in its field, the hints of
// the extended-string inputs, the frequency in kHz, and the order of rows
// brought back by undo.
#include "editors/BroadcastEditor.h"
#include "editors/FrequencyEditor.h"
#include "editors/MorvekDateTimeEditor.h"
#include "editors/MorvekExtendedStringEditor.h"
#include "editors/StationEditor.h"
#include "editors/TransactionOverview.h"
#include "editors/TransmissionEditor.h"
#include "framework/widgets/LKPendingInput.h"
#include "sandbox/SandboxServer.h"
#include "session/MorvekJournal.h"
#include "tests/editors/EditorHarness.h"
#include "transaction/MorvekReview.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QPushButton>
#include <QTextEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

using morvek::sandbox::SandboxServer;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
  Settle();
}

class WindowItemsTest : public TEditorHarness {
protected:
  void SetUp() override {
    TEditorHarness::SetUp();
    EndStepsAsTheWindowDoes();
  }

  int QueryInt(const std::string& sql) { return std::stoi(server->Query(sql, {}).at(0).at(0)); }
  TStation* StationWithBroadcasts(int atLeast) {
    return session->GetStation(QueryInt("SELECT station_id FROM broadcasts GROUP BY station_id "
                                        "HAVING count(*) >= " +
                                        std::to_string(atLeast) + " LIMIT 1"));
  }
  TBroadcast* LoadedBroadcast() {
    TStation* station = StationWithBroadcasts(1);
    station->LoadBroadcasts();
    return station->GetBroadcast(0);
  }
  TTransmission* LoadedTransmission() {
    const int id = QueryInt("SELECT id FROM transmissions ORDER BY id LIMIT 1");
    const int broadcast = QueryInt("SELECT broadcast_id FROM transmissions WHERE id = " +
                                   std::to_string(id));
    const int station =
        QueryInt("SELECT station_id FROM broadcasts WHERE id = " + std::to_string(broadcast));
    session->GetStation(station)->LoadBroadcasts();
    session->Broadcasts().Find(broadcast)->LoadTransmissions();
    return session->Transmissions().Find(id);
  }
  // The review's lines of the one item of the transaction.
  TReviewItem OnlyReviewItem() {
    std::vector<TReviewItem> items = ReviewTransaction(session->Transaction());
    EXPECT_EQ(items.size(), 1u);
    return items.empty() ? TReviewItem{} : items[0];
  }

};

// ---------------------------------------------------------------------------
// Confirmed

TEST_F(WindowItemsTest, TheConfirmedBoxEditsTheBroadcastLikeEveryProperty) {
  TBroadcast* broadcast = LoadedBroadcast();
  TBroadcastEditor* editor = Open<TBroadcastEditor>(broadcast);
  QCheckBox* box = editor->ConfirmedBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "Confirmed");
  EXPECT_EQ(box->accessibleName(), "Confirmed");
  const bool before = broadcast->Confirmed();
  EXPECT_EQ(box->isChecked(), before);

  box->click();
  Settle();
  EXPECT_EQ(broadcast->Confirmed(), !before);
  EXPECT_TRUE(broadcast->Changed());
  ASSERT_NE(session->Transaction().FindUpdateEntry(broadcast), nullptr);
  // In the review, the journal and the upload document, as every property.
  const TReviewItem item = OnlyReviewItem();
  EXPECT_THAT(item.Differences, Contains(std::string("Confirmed: ") + (before ? "yes" : "no") +
                                         " \u2192 " + (before ? "no" : "yes")));
  const std::string journal = WriteJournal(*session, "http://server/", "demo", 0);
  const std::string document = session->Transaction().WriteDocument();
  for (const std::string* text : {&journal, &document})
    EXPECT_EQ(text->find("<Confirmed/>") != std::string::npos, !before) << *text;
  // Undo is one step, and the box follows it.
  ASSERT_TRUE(session->History().CanUndo());
  EXPECT_THAT(session->History().UndoLabel(), HasSubstr("Confirmed"));
  session->History().Undo();
  Settle();
  EXPECT_EQ(broadcast->Confirmed(), before);
  EXPECT_EQ(box->isChecked(), before);
  EXPECT_TRUE(session->Transaction().empty());
}

// ---------------------------------------------------------------------------
// A refused time

TEST_F(WindowItemsTest, ARefusedTimeStaysInItsFieldUntilMendedOrTakenBack) {
  TBroadcast* broadcast = LoadedBroadcast();
  TBroadcastEditor* editor = Open<TBroadcastEditor>(broadcast);
  TMorvekDateTimeEditor* field = editor->StartEditor();
  const int64_t before = broadcast->BroadcastStart();
  const QString stored = QString::fromStdString(MorvekFormatUnixTime(before));
  const QString hint = field->toolTip();
  const std::string refused = "Invalid morvek datetime: '2024-13-01T00:00:00'.";

  Type(field, "2024-13-01T00:00:00");
  EXPECT_EQ(messages, std::vector<std::string>{refused});
  // The text stays, marked; the property and the transaction do not change.
  EXPECT_EQ(field->text(), "2024-13-01T00:00:00");
  EXPECT_TRUE(field->MarkedRefused());
  EXPECT_EQ(field->toolTip().toStdString(), refused);
  EXPECT_TRUE(field->HoldsRefusedInput());
  EXPECT_EQ(broadcast->BroadcastStart(), before);
  EXPECT_TRUE(session->Transaction().empty());
  EXPECT_EQ(WriteJournal(*session, "http://server/", "demo", 0).find("2024-13-01"),
            std::string::npos);
  // Leaving the field again, or the editor shown again, changes nothing
  // and says nothing more.
  messages.clear();
  Q_EMIT field->editingFinished();
  editor->RefreshEditor();
  EXPECT_EQ(field->text(), "2024-13-01T00:00:00");
  EXPECT_TRUE(messages.empty());

  // A command started from another field of the window does not go ahead:
  // the refused field gets the focus and the message is given again.
  editor->EndEditor()->setFocus();
  EXPECT_FALSE(LKCommitPendingInput(editor->EndEditor()));
  EXPECT_EQ(messages, std::vector<std::string>{refused});
  EXPECT_TRUE(field->hasFocus() || !editor->isActiveWindow());

  // Escape takes it back: the stored time, unmarked.
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(field->text(), stored);
  EXPECT_FALSE(field->MarkedRefused());
  EXPECT_EQ(field->toolTip(), hint);
  EXPECT_TRUE(LKCommitPendingInput(editor->EndEditor()));

  // Refused again, then mended by one digit: stored.
  Type(field, "2024-13-01T00:00:00");
  field->setFocus();
  field->setCursorPosition(7);
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, "2");
  QTest::keyClick(field, Qt::Key_Return);
  Settle();
  EXPECT_EQ(field->text(), "2024-12-01T00:00:00");
  EXPECT_FALSE(field->MarkedRefused());
  EXPECT_EQ(broadcast->BroadcastStart(), 1733011200);
  EXPECT_NE(session->Transaction().FindUpdateEntry(broadcast), nullptr);
}

// ---------------------------------------------------------------------------
// The inputs of an extended string

TEST_F(WindowItemsTest, TheInputsOfAnExtendedStringSayWhatTheyAre) {
  TTransmissionEditor* transmissionEditor = Open<TTransmissionEditor>(LoadedTransmission());
  TMorvekExtendedStringEditor item;
  item.SetCaption("Digits");
  const std::vector<std::pair<std::string, TMorvekExtendedStringEditor*>> cases = {
      {"Callsign", transmissionEditor->CallsignEditor()}, {"Digits", &item}};
  for (const auto& [base, editor] : cases) {
    SCOPED_TRACE(base);
    // Seen: a hint where the second row's fields are empty.
    EXPECT_FALSE(editor->LanguageEdit()->placeholderText().isEmpty());
    EXPECT_FALSE(editor->ForeignEdit()->placeholderText().isEmpty());
    // Heard: a name of its own for every input, after the field's caption.
    std::vector<QString> names;
    for (QWidget* w : std::initializer_list<QWidget*>{editor->TextEdit(), editor->ForeignCheckBox(),
                                                      editor->LanguageEdit(), editor->ForeignEdit()}) {
      EXPECT_TRUE(w->accessibleName().startsWith(QString::fromStdString(base)))
          << w->accessibleName().toStdString();
      EXPECT_FALSE(w->toolTip().isEmpty() && w != editor->TextEdit());
      names.push_back(w->accessibleName());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
  }
}

// ---------------------------------------------------------------------------
// Frequencies in kHz

TEST(FrequencyInKilohertz, AsListenersQuoteIt) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  const struct {
    int32_t Hertz;
    const QLocale& Locale;
    std::string Text;
  } cases[] = {
      {5810000, english, "5,810 kHz"},           {5810500, english, "5,810.5 kHz"},
      {999, english, "0.999 kHz"},               {0, english, "0 kHz"},
      {1000, english, "1 kHz"},                  {25000000, english, "25,000 kHz"},
      {1234567890, english, "1,234,567.89 kHz"}, {-1500, english, "-1.5 kHz"},
      {INT32_MIN, english, "-2,147,483.648 kHz"}, {INT32_MAX, english, "2,147,483.647 kHz"},
      {10426000, german, "10.426 kHz"},          {5810500, german, "5.810,5 kHz"},
      {999, german, "0,999 kHz"},                {-1500, german, "-1,5 kHz"},
      {1234567890, german, "1.234.567,89 kHz"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MorvekFormatKilohertz(c.Hertz, c.Locale), c.Text)
        << c.Hertz << " " << c.Locale.name().toStdString();
}

TEST_F(WindowItemsTest, TheKilohertzBesideTheFieldFollowIt) {
  // The label groups as the user's locale does: English here.
  const QLocale was;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  struct TRestore {
    QLocale Was;
    ~TRestore() { QLocale::setDefault(Was); }
  } restore{was};
  TBroadcast* broadcast = LoadedBroadcast();
  TBroadcastEditor* editor = Open<TBroadcastEditor>(broadcast);
  editor->AddFrequencyButton()->click();
  Settle();
  ASSERT_FALSE(editor->FrequencyEditors().empty());
  for (TFrequencyEditor* row : editor->FrequencyEditors())
    EXPECT_EQ(row->KilohertzLabel()->text().toStdString(),
              MorvekFormatKilohertz(row->Frequency()->Frequency()));
  TFrequencyEditor* row = editor->FrequencyEditors().back();
  row->FrequencyField()->setFocus();
  row->FrequencyField()->selectAll();
  QTest::keyClicks(row->FrequencyField(), "6840500");
  // While typed, and once stored.
  EXPECT_EQ(row->KilohertzLabel()->text(), "6,840.5 kHz");
  QTest::keyClick(row->FrequencyField(), Qt::Key_Return);
  EXPECT_EQ(row->Frequency()->Frequency(), 6840500);
  EXPECT_EQ(row->KilohertzLabel()->text(), "6,840.5 kHz");
  // Beside the field, left of the modulation.
  EXPECT_LT(row->FrequencyField()->x(), row->KilohertzLabel()->x());
  EXPECT_LT(row->KilohertzLabel()->x(), row->ModulationBox()->x());
}

// ---------------------------------------------------------------------------
// Fields the upload does not carry

TEST_F(WindowItemsTest, FieldsTheUploadDoesNotCarrySaySoAndAreReviewedAsNotSent) {
  TTransmission* transmission = LoadedTransmission();
  TTransmissionEditor* editor = Open<TTransmissionEditor>(transmission);
  // The fields say so, in their tool tips and beside them.
  for (QWidget* field : {static_cast<QWidget*>(editor->RecordingURLEdit()),
                         static_cast<QWidget*>(editor->RemarksEdit())})
    EXPECT_THAT(field->toolTip().toStdString(), HasSubstr("does not take"));
  EXPECT_EQ(editor->PropertyPanel()->findChildren<QLabel*>("NotSentHint").size(), 2);
  EXPECT_THAT(editor->TimestampEditor()->toolTip().toStdString(),
              ::testing::Not(HasSubstr("does not take")));

  const std::string remarks = transmission->Remarks();
  editor->RemarksEdit()->setFocus();
  editor->RemarksEdit()->selectAll();
  editor->RemarksEdit()->insertPlainText("heard twice");
  QTest::keyClick(editor->RemarksEdit(), Qt::Key_Return);
  Settle();
  ASSERT_EQ(transmission->Remarks(), "heard twice");
  TReviewItem item = OnlyReviewItem();
  EXPECT_TRUE(item.Differences.empty());
  EXPECT_EQ(item.NotSent, std::vector<std::string>{"Remarks: " + remarks + " \u2192 heard twice"});
  EXPECT_FALSE(item.Sends());
  EXPECT_EQ(session->Transaction().WriteDocument().find("heard twice"), std::string::npos);

  // Beside a change that is sent, the entry is uploaded; the remark still
  // is not.
  Type(editor->TimestampEditor(), "2001-09-09T01:46:40");
  item = OnlyReviewItem();
  EXPECT_THAT(item.Differences, Contains(HasSubstr("Timestamp: ")));
  EXPECT_EQ(item.NotSent.size(), 1u);
  EXPECT_TRUE(item.Sends());

  // A new transmission: what it has of them is listed as not sent.
  session->History().Undo();
  session->History().Undo();
  Settle();
  TTransmission* made = transmission->Broadcast()->NewTransmission();
  made->SetRecordingURL("https://example.invalid/rec.ogg");
  std::vector<TReviewItem> items = ReviewTransaction(session->Transaction());
  auto it = std::find_if(items.begin(), items.end(),
                         [&](const TReviewItem& i) { return i.Object == made; });
  ASSERT_NE(it, items.end());
  EXPECT_EQ(it->Kind, TReviewItem::New);
  EXPECT_EQ(it->NotSent, std::vector<std::string>{"Recording url: https://example.invalid/rec.ogg"});
  EXPECT_TRUE(it->Sends());
}

// What the review calls not sent is exactly what the upload form leaves out.
TEST(UploadForm, LeavesOutExactlyTheValuesTheReviewCallsNotSent) {
  TLKOwned<TBroadcast> broadcast = LKMake<TBroadcast>();
  TLKOwned<TTransmission> transmission = LKMake<TTransmission>();
  transmission->SetBroadcast(broadcast.get());
  transmission->SetRecordingURL("value-of-the-recording-url");
  transmission->SetRemarks("value-of-the-remarks");
  transmission->Callsign().SetSimpleValue("value-of-the-callsign");
  TxmlDocument doc;
  transmission->ExportToXML(doc.Root());
  const std::string form = doc.SaveToString();
  for (const auto& [name, value] : ObjectValues(transmission.get())) {
    if (value.rfind("value-of-", 0) != 0) continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(form.find(value) != std::string::npos, IsUploadedValue(transmission.get(), name));
  }
  EXPECT_FALSE(IsUploadedValue(transmission.get(), "Remarks"));
  EXPECT_FALSE(IsUploadedValue(transmission.get(), "Recording url"));
  EXPECT_TRUE(IsUploadedValue(transmission.get(), "Callsign"));
  EXPECT_TRUE(IsUploadedValue(broadcast.get(), "Remarks"));
}

// ---------------------------------------------------------------------------
// Rows brought back by undo

TEST_F(WindowItemsTest, UndoPutsEntriesAndBroadcastsBackInTheirPlace) {
  TStation* station = StationWithBroadcasts(1);
  station->LoadBroadcasts();
  // Three at least: new ones at the end make up for it.
  while (station->BroadcastCount() < 3)
    station->NewBroadcast();
  Settle();
  std::vector<TBroadcast*> broadcasts;
  for (int i = 0; i < station->BroadcastCount(); ++i) {
    broadcasts.push_back(station->GetBroadcast(i));
    broadcasts.back()->LoadTransmissions();
  }
  std::vector<TStation*> others;
  for (TStation* s : session->Stations().Items())
    if (s != station && s->ID() > 0) others.push_back(s);
  ASSERT_GE(others.size(), 2u);
  TStationEditor* stationEditor = Open<TStationEditor>(station);
  TTransactionOverview* overview = Open<TTransactionOverview>(nullptr);
  auto rows = [](TLKRTTITable* table) {
    std::vector<TLKBaseEditable*> out;
    for (int i = 0; i < table->ListView()->Count(); ++i)
      out.push_back(table->ListView()->Item(i)->Data());
    return out;
  };
  auto entries = [&] {
    return std::vector<TLKBaseEditable*>(session->Transaction().begin(),
                                         session->Transaction().end());
  };
  auto listed = [&] {
    std::vector<TLKBaseEditable*> out;
    for (int i = 0; i < station->BroadcastCount(); ++i)
      out.push_back(station->GetBroadcast(i));
    return out;
  };

  // The middle broadcast deleted, then brought back: in the middle again,
  // in the station's list and in the station editor's table.
  TBroadcast* middle = broadcasts[1];
  const int32_t middleID = middle->ID();
  middle->Delete();
  Settle();
  EXPECT_EQ(station->BroadcastCount(), static_cast<int>(broadcasts.size()) - 1);
  EXPECT_EQ(rows(stationEditor->BroadcastTable()), listed());
  session->History().Undo();
  Settle();
  ASSERT_EQ(station->BroadcastCount(), static_cast<int>(broadcasts.size()));
  EXPECT_EQ(station->GetBroadcast(1)->ID(), middleID);
  EXPECT_EQ(rows(stationEditor->BroadcastTable()), listed());
  EXPECT_EQ(rows(overview->Table()), entries());

  // Two stations edited, the first rolled back, and that undone: its entry
  // comes back before the other's, in the list and in the overview.
  const size_t before = session->Transaction().size();
  others[0]->SetNickname("First");
  Settle();
  others[1]->SetNickname("Second");
  Settle();
  ASSERT_EQ(session->Transaction().size(), before + 2);
  session->Tracker().RollbackObject(others[0]);
  Settle();
  ASSERT_EQ(session->Transaction().size(), before + 1);
  EXPECT_EQ(rows(overview->Table()), entries());
  session->History().Undo();
  Settle();
  ASSERT_EQ(session->Transaction().size(), before + 2);
  const std::vector<TLKBaseEditable*> now = entries();
  EXPECT_EQ(now[before], session->Transaction().FindUpdateEntry(others[0]));
  EXPECT_EQ(now[before + 1], session->Transaction().FindUpdateEntry(others[1]));
  EXPECT_EQ(rows(overview->Table()), now);
}

} // namespace
