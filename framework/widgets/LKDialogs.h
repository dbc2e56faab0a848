// LKDialogs: how controls ask the user a question. Tests (and hosts) put
// their own asker in place, so that nothing modal blocks them.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// A question and its answers. Return gives Default; Escape and the window's
// close button give Safe, the answer that loses nothing. Neither may be a
// destructive answer.
struct TLKQuestion {
  QString Title, Text;
  QStringList Buttons;
  int Default = 0;
  int Safe = 0;
};

// Asks q and returns the index of the answer chosen.
using TQuestionFn = std::function<int(QWidget* parent, const TLKQuestion& q)>;
// Installs fn (none: the standard question box) and returns the one it
// replaces.
TQuestionFn SetQuestionBox(TQuestionFn fn);
int AskQuestion(QWidget* parent, const TLKQuestion& q);
