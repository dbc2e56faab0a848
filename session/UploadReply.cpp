/*
 * Picks the new objects' server ids out of an upload's reply. The reply is cut at its line breaks,
 * each line is held against the one accepted form, and its two numbers are read strictly. Pairs
 * are gathered first and ambiguous ones removed at the end, so the order of the lines does not
 * matter.
 */
#include "session/UploadReply.h"

#include <set>
#include <string_view>

namespace {

// A decimal number that takes the whole of text, in 32 bits.
bool WholeNumber(std::string_view text, bool negative, int32_t& out) {
  if (negative) {
    if (text.empty() || text[0] != '-') return false;
    text.remove_prefix(1);
  }
  // Ten digits are enough for 32 bits and cannot overflow v; 4294967296 passes here and fails the
  // range check below.
  if (text.empty() || text.size() > 10) return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  v = negative ? -v : v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  // Zero is refused for either sign, "-0" included.
  return negative ? out < 0 : out > 0;
}

// "created TYPE -N as M", nothing more, nothing less.
bool CreatedLine(std::string_view line, std::string& type, int32_t& local, int32_t& id) {
  constexpr std::string_view Lead = "created ", As = " as ";
  if (line.substr(0, Lead.size()) != Lead) return false;
  line.remove_prefix(Lead.size());
  const size_t space = line.find(' ');
  if (space == std::string_view::npos) return false;
  type = std::string(line.substr(0, space));
  if (type != "station" && type != "broadcast" && type != "transmission") return false;
  line.remove_prefix(space + 1);
  const size_t as = line.find(As);
  // Text after the second number makes it unreadable: "57 now" fails at the space.
  return as != std::string_view::npos && WholeNumber(line.substr(0, as), true, local) &&
         WholeNumber(line.substr(as + As.size()), false, id);
}

} // namespace

TCreatedIDs ParseCreatedIDs(const std::string& reply) {
  TCreatedIDs ids;
  std::set<std::pair<std::string, int32_t>> twice;
  std::set<std::pair<std::string, int32_t>> given;
  std::set<std::pair<std::string, int32_t>> givenTwice;
  const std::string_view text(reply);
  for (size_t line = 0, end; (end = text.find('\n', line)) != std::string_view::npos;
       line = end + 1) {
    std::string_view l = text.substr(line, end - line);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    std::string type;
    int32_t local = 0, id = 0;
    if (!CreatedLine(l, type, local, id)) continue;
    // emplace keeps the first id, so a repeated local id has to be remembered here.
    if (!ids.emplace(std::make_pair(type, local), id).second) twice.insert({type, local});
    if (!given.insert({type, id}).second) givenTwice.insert({type, id});
  }
  // Erasing earlier would let a third line bring a dropped pair back. With -1 as 57 and -2 as 57,
  // both go.
  for (auto it = ids.begin(); it != ids.end();)
    if (twice.count(it->first) || givenTwice.count({it->first.first, it->second}))
      it = ids.erase(it);
    else
      ++it;
  return ids;
}
