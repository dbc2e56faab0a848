// Smaller things an editor of the database meets in the editors, against a
// session on the sandbox server: the broadcast's Confirmed box, the fields
// the upload does not carry, a refused time kept in its field, the hints of
// the extended-string inputs, the frequency in kHz, and the order of rows
// brought back by undo.
#include "editors/BroadcastEditor.h"
#include "editors/FrequencyEditor.h"
#include "editors/MorvekControls.h"
#include "editors/StationEditor.h"
#include "editors/TransactionOverview.h"
#include "editors/TransmissionEditor.h"
#include "framework/widgets/LKPendingInput.h"
#include "sandbox/SandboxServer.h"
#include "session/MorvekJournal.h"
#include "tests/SeededSandbox.h"
#include "transaction/MorvekReview.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using morvek::sandbox::SandboxServer;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
  Settle();
}

class WindowItemsTest : public ::testing::Test {
protected:
  void SetUp() override {
    server = StartSeededSandboxServer();
    session = std::make_unique<TMorvekSession>(nullptr, [this] { return server->BaseURL(); });
    session->Login("demo", "demo");
    session->RefreshBaseData(false);
    // As the main window does: a step ends with the event that made it.
    session->History().OnStepOpened = [this] {
      QTimer::singleShot(0, &context, [s = session.get()] { s->History().EndStep(); });
    };
    previous = LKSetErrorReporter(
        [this](QWidget*, const std::string& message) { messages.push_back(message); });
    session->OnEditObject = [](TLKBaseEditable*, TLKBaseEditable*) {};
  }
  void TearDown() override {
    editors.clear();
    Settle();
    LKSetErrorReporter(previous);
  }

  // An editor bound to obj, enabled and shown in a window of its own.
  template <class E> E* Open(TLKBaseEditable* obj) {
    std::unique_ptr<TLKEditor> editor(LKCreateEditor<E>());
    editor->SetSession(session.get());
    editor->BeginEdit(obj);
    editor->EnableEditor();
    editor->resize(990, 480);
    editor->show();
    Settle();
    auto* e = static_cast<E*>(editor.get());
    editors.push_back(std::move(editor));
    return e;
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
    std::vector<TReviewItem> items = ReviewTransaction(*session);
    EXPECT_EQ(items.size(), 1u);
    return items.empty() ? TReviewItem{} : items[0];
  }

  std::unique_ptr<SandboxServer> server;
  std::unique_ptr<TMorvekSession> session;
  QObject context; // goes before the session: no step closes after it
  std::vector<std::unique_ptr<TLKEditor>> editors;
  std::vector<std::string> messages;
  TLKErrorReporter previous;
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
  ASSERT_NE(session->FindUpdateEntry(broadcast), nullptr);
  // In the review, the journal and the upload document, as every property.
  const TReviewItem item = OnlyReviewItem();
  EXPECT_THAT(item.Differences, Contains(std::string("Confirmed: ") + (before ? "yes" : "no") +
                                         " \u2192 " + (before ? "no" : "yes")));
  const std::string journal = WriteJournal(*session, "http://server/", "demo", 0);
  const std::string document = session->WriteTransaction();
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

} // namespace
