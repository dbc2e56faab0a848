#include "framework/LKNumberText.h"

#include "framework/LKXMLDetail.h"

#include <charconv>

using namespace lk_xml;

bool LKTryParseInt64(std::string_view text, int64_t& out) {
  text = TrimWhite(text);
  if (!StripPlus(text)) return false;
  int64_t v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
  if (ec != std::errc() || p != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool LKTryParseUInt64(std::string_view text, uint64_t& out) {
  text = TrimWhite(text);
  if (!StripPlus(text) || text.front() == '-') return false;
  uint64_t v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
  if (ec != std::errc() || p != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool LKTryParseFloat(std::string_view text, double& out) {
  text = TrimWhite(text);
  if (!StripPlus(text)) return false;
  double v = 0;
  // from_chars never consults the process locale: '.' is always the separator.
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return false;
  out = v;
  return true;
}

std::string LKFloatToString(double value) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  if (ec != std::errc()) return "NaN";
  return std::string(buf, p);
}

bool LKStrToBool(std::string_view text, bool def) {
  if (text.empty()) return def;
  std::string_view t = TrimWhite(text);
  double d;
  if (LKTryParseFloat(t, d)) return d != 0;
  if (SameName(reinterpret_cast<const xmlChar*>("true"), t)) return true;
  if (SameName(reinterpret_cast<const xmlChar*>("false"), t)) return false;
  // untranslated: a programming fault, never read in normal use
  throw EConvertError(Format("\"%s\" is not a valid boolean.", std::string(text).c_str()));
}
