// The core's translator for one test: installed while it lives, English
// again after it, whatever the test asserts on the way.
#pragma once

#include "framework/LKTranslate.h"

#include <string>

struct TCoreTranslatorForTest {
  explicit TCoreTranslatorForTest(TLKTranslator translator) { LKSetTranslator(translator); }
  ~TCoreTranslatorForTest() { LKSetTranslator(nullptr); }
  TCoreTranslatorForTest(const TCoreTranslatorForTest&) = delete;
  TCoreTranslatorForTest& operator=(const TCoreTranslatorForTest&) = delete;
};

// Every text comes back as «context|source»: a test sees which texts a
// message is made of, and that each reaches the translator whole.
inline std::string MarkingCoreTranslation(const char* context, const char* source, const char*,
                                          int) {
  return std::string("\u00ab") + context + "|" + source + "\u00bb";
}
