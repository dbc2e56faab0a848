/*
 * Looks up the user's wording through one installed function pointer and fills in counts and
 * numbered arguments. The pointer is the only state that changes, and it is atomic. Composed texts
 * usually go through LKTranslate first and LKArgs second, so the markers can move within a
 * translation.
 */
#include "framework/LKTranslate.h"

#include <atomic>
#include <vector>

static std::atomic<TLKTranslator> GTranslator{nullptr};

void LKSetTranslator(TLKTranslator translator) {
  GTranslator.store(translator);
}

std::string LKTranslate(const char* context, const char* source, const char* disambiguation,
                        int n) {
  std::string text;
  if (TLKTranslator t = GTranslator.load()) text = t(context, source, disambiguation, n);
  // No translator and no translation both end here, with the source text.
  if (text.empty()) text = source;
  // With a negative count any "%n" stays in the text.
  if (n < 0) return text;
  // The translator fills in the count itself; English needs it done here.
  const std::string count = std::to_string(n);
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += count;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string LKArgs(std::string_view text, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> list(args);
  std::string out;
  out.reserve(text.size() + 16 * list.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      // "%1" gives index 0. With two arguments "%3" gives 2, which is out of range, so the percent
      // sign is copied and the digit follows in the next round.
      const size_t k = size_t(text[i + 1] - '1');
      if (k < list.size()) {
        out += list[k];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

const std::vector<TLKLanguage>& LKShippedLanguages() {
  static const std::vector<TLKLanguage> languages = {
      // untranslated: each language is named in its own words
      {"en", "English"}, {"de", "Deutsch"}, {"ru", "Русский"}};
  return languages;
}
