// LKDialogs: how controls ask the user a question. Tests (and hosts) put
// their own asker in place, so that nothing modal blocks them.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Asks a question with the given buttons (the first is the default, the
// last the answer to Escape) and returns the index of the one chosen.
using TQuestionFn = std::function<int(QWidget* parent, const QString& title, const QString& text,
                                      const QStringList& buttons)>;
// Installs fn (none: the standard question box) and returns the one it
// replaces.
TQuestionFn SetQuestionBox(TQuestionFn fn);
int AskQuestion(QWidget* parent, const QString& title, const QString& text,
                const QStringList& buttons);
