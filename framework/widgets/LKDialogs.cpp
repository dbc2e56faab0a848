/*
 * Checks a question, then asks it through the installed function or, with none installed, a modal
 * message box. LKSafeQuestion runs first on both paths, so either asker gets valid indexes and no
 * destructive default. The message box path returns an index into Buttons even when no button was
 * clicked.
 */
#include "framework/widgets/LKDialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

TQuestionFn& Question() {
  static TQuestionFn fn;
  return fn;
}

} // namespace

TQuestionFn SetQuestionBox(TQuestionFn fn) {
  return std::exchange(Question(), std::move(fn));
}

TLKQuestion LKSafeQuestion(const TLKQuestion& asked) {
  TLKQuestion q = asked;
  const int n = static_cast<int>(q.Buttons.size());
  if (q.Safe < 0 || q.Safe >= n || q.Default < 0 || q.Default >= n)
    // untranslated: a programming fault, never shown in normal use
    throw std::logic_error("A question without its default or its safe answer.");
  auto destructive = [&q](int i) {
    return std::find(q.Destructive.begin(), q.Destructive.end(), i) != q.Destructive.end();
  };
  // For the buttons Save, Discard, Cancel with Default and Safe both 1 and Destructive {1}, the
  // search stops at 0, so Safe and then Default become 0.
  if (destructive(q.Safe)) {
    int safe = 0;
    while (safe < n && destructive(safe))
      ++safe;
    // untranslated: a programming fault, never shown in normal use
    if (safe == n) throw std::logic_error("A question whose every answer loses work.");
    q.Safe = safe;
  }
  // Must follow the repair of Safe, or Default could take over a destructive index.
  if (destructive(q.Default)) q.Default = q.Safe;
  return q;
}

int AskQuestion(QWidget* parent, const TLKQuestion& asked) {
  const TLKQuestion q = LKSafeQuestion(asked);
  Q_ASSERT_X(q.Safe == asked.Safe && q.Default == asked.Default, "AskQuestion",
             "a destructive answer given as the default or the safe one");
  const int n = static_cast<int>(q.Buttons.size());
  if (Question()) return Question()(parent, q);
  QMessageBox box(QMessageBox::Question, q.Title, q.Text, QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  // Filled in the order of Buttons, so a position here is the answer's index wherever the style
  // places the button.
  std::vector<QAbstractButton*> made;
  for (int i = 0; i < n; ++i)
    made.push_back(
        box.addButton(q.Buttons[i], i == q.Safe ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
  box.setEscapeButton(made[static_cast<size_t>(q.Safe)]);
  box.setDefaultButton(static_cast<QPushButton*>(made[static_cast<size_t>(q.Default)]));
  box.exec();
  for (size_t i = 0; i < made.size(); ++i)
    if (box.clickedButton() == made[i]) return static_cast<int>(i);
  // Closed some other way (the window manager, the session ending).
  return q.Safe;
}
