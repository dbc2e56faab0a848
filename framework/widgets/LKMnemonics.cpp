/*
 * Reads, strips, collects and assigns the '&' marks of captions. The letters in use travel as one
 * lower-case string that serves as a set: collecting builds it, and assigning adds each letter it
 * gives out, so that later labels avoid it.
 */
#include "framework/widgets/LKMnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QWidget>

// Stops one short of the end, so a last lone '&' marks nothing. "R&&D &File" gives 'f'.
QChar LKMnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return text[i + 1].toLower();
    ++i; // "&&" is a plain '&'
  }
  return QChar();
}

QString LKStripMnemonic(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skips the '&' and copies the next character unexamined, which turns "&&" into '&'; a last
    // lone '&' is kept.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

QString LKMnemonicsIn(const QWidget* root, bool shownOnly) {
  QString taken;
  auto take = [&taken](const QString& text) {
    const QChar c = LKMnemonicOf(text);
    if (!c.isNull() && !taken.contains(c)) taken += c;
  };
  const QList<QWidget*> widgets = root->findChildren<QWidget*>();
  for (QWidget* w : widgets) {
    // isVisibleTo asks whether w would show if root did, so this also works before the window
    // opens.
    if (shownOnly && !w->isVisibleTo(root)) continue;
    if (auto* label = qobject_cast<QLabel*>(w))
      take(label->text());
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
      take(button->text());
    else if (auto* bar = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < bar->count(); ++i)
        take(bar->tabText(i));
    else if (auto* menus = qobject_cast<QMenuBar*>(w))
      for (QAction* a : menus->actions())
        take(a->text());
  }
  return taken;
}

void LKAssignMnemonics(const std::vector<QLabel*>& labels, QString& taken) {
  for (QLabel* label : labels) {
    const QString text = label->text();
    if (!label->buddy() || !LKMnemonicOf(text).isNull()) continue;
    // The first free letter that starts a word, else any free letter.
    qsizetype pick = -1;
    // With "f" taken, "File name" becomes "File &name" in the first pass. With "n" taken, "Name"
    // has no free word start and becomes "N&ame" in the second.
    for (int pass = 0; pass < 2 && pick < 0; ++pass)
      for (qsizetype i = 0; i < text.size() && pick < 0; ++i) {
        const QChar c = text[i];
        const bool startsWord = i == 0 || !text[i - 1].isLetterOrNumber();
        if (c.isLetterOrNumber() && (pass == 1 || startsWord) && !taken.contains(c.toLower()))
          pick = i;
      }
    if (pick < 0) continue;
    taken += text[pick].toLower();
    // Any '&' already there is a doubled, plain one: the mark goes right
    // before the letter.
    QString marked = text;
    marked.insert(pick, '&');
    label->setText(marked);
  }
}
