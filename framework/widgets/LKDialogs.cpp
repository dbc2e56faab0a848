/*
 * Puts a question with a list of answers to the user, through an installed asker or else a modal
 * message box, and returns the index of the chosen button.
 */
#include "framework/widgets/LKDialogs.h"

#include <QMessageBox>
#include <QPushButton>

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

int AskQuestion(QWidget* parent, const QString& title, const QString& text,
                const QStringList& buttons) {
  if (Question()) return Question()(parent, title, text, buttons);
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
  // Markup in the text is shown literally.
  box.setTextFormat(Qt::PlainText);
  // Platforms may order buttons by role, so the answer is found through this list, not by screen
  // position.
  std::vector<QAbstractButton*> made;
  for (int i = 0; i < buttons.size(); ++i)
    made.push_back(box.addButton(buttons[i], i + 1 == buttons.size() ? QMessageBox::RejectRole
                                                                     : QMessageBox::AcceptRole));
  box.setEscapeButton(made.back());
  box.setDefaultButton(static_cast<QPushButton*>(made.front()));
  box.exec();
  for (size_t i = 0; i < made.size(); ++i)
    if (box.clickedButton() == made[i]) return static_cast<int>(i);
  // Closing without a known button counts as the last answer.
  return static_cast<int>(made.size()) - 1;
}
