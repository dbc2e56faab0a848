// LKMnemonics: the underlined letters of captions, Alt plus which takes the
// keyboard to a field. Within one window no two may share a letter, or
// neither works as the reader expects.
#pragma once

#include <QString>

#include <vector>

class QLabel;
class QWidget;

// The letter text marks with '&' (lower case), or a null character.
QChar LKMnemonicOf(const QString& text);
// text as the reader sees it: without the marks ("&&" is one '&').
QString LKStripMnemonic(const QString& text);
// The letters that the captions inside root already mark: labels, buttons,
// tab titles and a menu bar's menus (lower case); with shownOnly, only of
// those shown (a hidden one's letter does not work).
QString LKMnemonicsIn(const QWidget* root, bool shownOnly);
// Marks in each label that has none yet the first letter of its caption
// that neither taken nor an earlier label holds, preferring the first
// letters of words; a caption whose letters are all taken stays unmarked.
// The letters given out are added to taken.
void LKAssignMnemonics(const std::vector<QLabel*>& labels, QString& taken);
