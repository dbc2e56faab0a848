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
#include <vector>

namespace {

// Asks q with the real box and does what to it once it shows.
int AskAndThen(const TLKQuestion& q, const std::function<void(QMessageBox*)>& what) {
  // The call hands back the asker that was installed, so it can be put back after the answer and
  // other tests keep theirs.
  const TQuestionFn saved = SetQuestionBox(nullptr);
  bool done = false;
  std::function<void()> poll;
  // Runs inside the box's own event loop and arms itself again every 5 ms until the active modal
  // widget is a QMessageBox.
  poll = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      QTimer::singleShot(5, poll);
      return;
    }
    done = true;
    what(box);
  };
  // Armed before the question is asked, since AskQuestion returns only once the box is answered.
  // The timer needs a running event loop, and the box's is the one that fires it.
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
  // Expected is a position in q.Buttons: 2 is "Decide later" (Safe), 0 is "Restore" (Default), 1
  // is "Discard".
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
  // Positions count from 0, so with two buttons a Safe of 2 is one past the end.
  EXPECT_THROW(AskQuestion(nullptr, {"T", "?", {"Yes", "No"}, 0, 2}), std::logic_error);
  // With no buttons even position 0 names no answer.
  EXPECT_THROW(AskQuestion(nullptr, {"T", "?", {}, 0, 0}), std::logic_error);
}

TEST(QuestionBox, ADestructiveAnswerIsNeverTheDefaultNorTheSafeOne) {
  const QStringList answers{"Upload", "Save", "Discard", "Cancel"};
  // A destructive Safe gives way to the first answer that is not destructive, and a destructive
  // Default ends up on the Safe one. With 0 and 1 destructive and both set to 1, both become 2;
  // with Default 2 destructive and Safe 3, Default becomes 3.
  const struct {
    const char* Name;
    int Default, Safe;
    std::vector<int> Destructive;
    int ExpectedDefault, ExpectedSafe;
  } cases[] = {
      {"nothing destructive", 0, 3, {}, 0, 3},
      {"destructive elsewhere", 0, 3, {2}, 0, 3},
      {"destructive default", 2, 3, {2}, 3, 3},
      {"destructive safe", 0, 2, {2}, 0, 0},
      {"both destructive", 2, 2, {2}, 0, 0},
      {"the first ones destructive", 1, 1, {0, 1}, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TLKQuestion q =
        LKSafeQuestion({"Unsent changes", "?", answers, c.Default, c.Safe, c.Destructive});
    EXPECT_EQ(q.Default, c.ExpectedDefault);
    EXPECT_EQ(q.Safe, c.ExpectedSafe);
    // Default and Safe are positions in this list, so mending must not reorder it.
    EXPECT_EQ(q.Buttons, answers);
  }
  // Every answer is destructive, which leaves none to fall back on.
  EXPECT_THROW(LKSafeQuestion({"T", "?", {"Delete", "Discard"}, 0, 1, {0, 1}}), std::logic_error);
}

#ifdef QT_NO_DEBUG
TEST(QuestionBox, TheAskerIsGivenTheMendedQuestion) {
  TLKQuestion seen;
  // Keeps a copy of the question as the asker receives it and answers with its Default, so no box
  // opens.
  const TQuestionFn saved = SetQuestionBox([&seen](QWidget*, const TLKQuestion& q) {
    seen = q;
    return q.Default;
  });
  // "Delete" at 0 is default, safe and destructive at once; both positions move to "Cancel" at 1,
  // which the asker then returns.
  const int answer = AskQuestion(nullptr, {"Delete", "?", {"Delete", "Cancel"}, 0, 0, {0}});
  SetQuestionBox(saved);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(seen.Default, 1);
  EXPECT_EQ(seen.Safe, 1);
}
#endif

} // namespace
