/*
 * Compares text byte by byte, folding only ASCII letters.
 */
#include "framework/LKUtils.h"

namespace {

// 'A' (65) becomes 'a' (97); bytes of multi-byte UTF-8 characters pass unchanged.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

} // namespace

bool LKSameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && LKStartsWithText(a, b);
}

bool LKStartsWithText(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  return true;
}
