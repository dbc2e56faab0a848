// LKTranslations: the program's own translations, built into it, and Qt's.
// English is the source language, but its plural forms ("1 change",
// "2 changes") come from a translation of their own, so that every count is
// written through tr("%n ...", nullptr, n) and a translator meets each
// plural once. The core's texts are translated through the same
// translators.
#pragma once

#include "framework/LKTranslate.h"

#include <string>
#include <vector>

// Chooses the language of the texts: `code` ("de"), or with an empty code
// the desktop's (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG). A language the
// program does not ship means English. May be called before the
// application exists (the command line's texts need it) and again later,
// which replaces the earlier choice.
void LKChooseLanguage(const std::string& code);

// The first of a user's languages (BCP 47 tags or POSIX names, the most
// wanted first) that the program ships; English where none is, or where
// English comes before any shipped one.
std::string LKShippedLanguageFor(const std::vector<std::string>& uiLanguages);

// The language chosen ("en" when none was, or none is shipped).
std::string LKChosenLanguage();

// Puts the chosen translations (the desktop's, unless one was chosen) on the
// application, once it exists; later calls do nothing.
void LKInstallTranslations();
