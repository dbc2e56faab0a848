// LKDialogs: how controls ask the user a question. Tests (and hosts) put
// their own asker in place, so that nothing modal blocks them.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

// A question and its answers. Return gives Default; Escape and the window's
// close button give Safe, the answer that loses nothing. Destructive lists
// the answers that lose work (delete, discard, roll back); neither Default
// nor Safe may be one of them.
struct TLKQuestion {
  QString Title, Text;
  QStringList Buttons;
  int Default = 0;
  int Safe = 0;
  std::vector<int> Destructive = {};
};

// q as it is asked: a destructive Safe gives way to the first answer that
// is not destructive, a destructive Default to Safe. Throws std::logic_error
// when Default or Safe is not an answer, or every answer is destructive.
TLKQuestion LKSafeQuestion(const TLKQuestion& q);

// Asks q and returns the index of the answer chosen.
using TQuestionFn = std::function<int(QWidget* parent, const TLKQuestion& q)>;
// Installs fn (none: the standard question box) and returns the one it
// replaces.
TQuestionFn SetQuestionBox(TQuestionFn fn);
// Asks LKSafeQuestion(q); a question that had to be mended is a fault of
// its caller (asserted in debug builds).
int AskQuestion(QWidget* parent, const TLKQuestion& q);
