// The window's language for one test, English again after it: windows made
// meanwhile speak the language; those made before keep their texts.
#pragma once

#include "framework/widgets/LKTranslations.h"

struct TLanguageForTest {
  explicit TLanguageForTest(const char* code) { LKChooseLanguage(code); }
  ~TLanguageForTest() { LKChooseLanguage("en"); }
  TLanguageForTest(const TLanguageForTest&) = delete;
  TLanguageForTest& operator=(const TLanguageForTest&) = delete;
};
