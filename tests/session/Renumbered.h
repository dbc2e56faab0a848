// Documents of two sessions compare once their local ids (negative numbers
// standing alone in an element, ">-12<") are renumbered in the order they
// first appear.
#pragma once

#include <map>
#include <string>

inline std::string Renumbered(const std::string& doc) {
  std::map<std::string, int> seen;
  std::string out;
  size_t i = 0;
  while (i < doc.size()) {
    if (doc[i] == '>' && i + 2 < doc.size() && doc[i + 1] == '-' && isdigit(doc[i + 2])) {
      size_t end = i + 2;
      while (end < doc.size() && isdigit(static_cast<unsigned char>(doc[end])))
        ++end;
      if (end < doc.size() && doc[end] == '<') {
        const std::string id = doc.substr(i + 1, end - i - 1);
        if (!seen.count(id)) seen[id] = static_cast<int>(seen.size()) + 1;
        out += ">local" + std::to_string(seen[id]);
        i = end;
        continue;
      }
    }
    out += doc[i++];
  }
  return out;
}

// text with the first occurrence of what replaced by with.
inline std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}
