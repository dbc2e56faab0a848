// The user's words for the texts the core composes. The core knows no Qt, so
// the window installs its translator here once at start; without one (the
// core's own tools and tests) the English source is used. A text is marked
// for the translators where it is written: LKTranslate for a text used at
// once, LK_TRANSLATE_NOOP for one kept in a table and translated later.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// context, source, disambiguation (or null), count (or -1): the translation
// in UTF-8, or an empty string when there is none.
using TLKTranslator = std::string (*)(const char* context, const char* source,
                                      const char* disambiguation, int n);

// Set once, before any other thread starts; null goes back to English.
void LKSetTranslator(TLKTranslator translator);

// The translation of `source` (a literal, UTF-8) in `context`. With n >= 0,
// "%n" stands for the count, and the translation picks the plural form.
std::string LKTranslate(const char* context, const char* source,
                        const char* disambiguation = nullptr, int n = -1);

// A text translated later, by LKTranslate(context, source): marks it only.
#define LK_TRANSLATE_NOOP(context, source) source

// "%1" .. "%9" replaced by the arguments in one pass: an argument's own text
// is never scanned again, so a name holding "%2" stays as it is. A marker
// without its argument stays in the text.
std::string LKArgs(std::string_view text, std::initializer_list<std::string_view> args);

struct TLKLanguage {
  std::string Code; // "de"
  std::string Name; // "Deutsch", in its own language
};

// The languages the program has translations for, English (the source)
// first.
const std::vector<TLKLanguage>& LKShippedLanguages();
