// The standard question box as users meet it: Return gives the default
// answer; Escape and the window's close button give the answer that loses
// nothing, whatever its place among the buttons.
#include "framework/widgets/LKDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Asks q with the real box and does what to it once it shows.
int AskAndThen(const TLKQuestion& q, const std::function<void(QMessageBox*)>& what) {
  const TQuestionFn saved = SetQuestionBox(nullptr);
  bool done = false;
  std::function<void()> poll;
  poll = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      QTimer::singleShot(5, poll);
      return;
    }
    done = true;
    what(box);
  };
  QTimer::singleShot(0, poll);
  const int answer = AskQuestion(nullptr, q);
  SetQuestionBox(saved);
  EXPECT_TRUE(done) << "the box never showed";
  return answer;
}

TEST(QuestionBox, EscapeAndCloseGiveTheSafeAnswerReturnTheDefault) {
  // The safe answer neither first nor last, as where "Decide later" follows
  // a destructive one in the middle.
  const TLKQuestion q{"Unsent changes", "3 unsent changes were kept.",
                      {"Restore", "Discard", "Decide later", "Save"}, 0, 2};
  const struct {
    const char* Name;
    std::function<void(QMessageBox*)> What;
    int Expected;
  } cases[] = {
      {"Escape", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, 2},
      {"close button", [](QMessageBox* b) { b->close(); }, 2},
      {"Return", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, 0},
      {"a click on Discard",
       [](QMessageBox* b) {
         for (QAbstractButton* button : b->buttons())
           if (button->text() == "Discard") button->click();
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(AskAndThen(q, c.What), c.Expected);
  }
}

TEST(QuestionBox, AQuestionWithoutItsSafeAnswerIsRefused) {
  EXPECT_THROW(AskQuestion(nullptr, {"T", "?", {"Yes", "No"}, 0, 2}), std::logic_error);
  EXPECT_THROW(AskQuestion(nullptr, {"T", "?", {}, 0, 0}), std::logic_error);
}

} // namespace
