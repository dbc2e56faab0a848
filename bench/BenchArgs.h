// BenchArgs: the lists the benchmarks take on their command lines
// ("1000,10000,100000", "edit,journal").
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// The comma-separated names of text, empty ones left out.
inline std::vector<std::string> ParseNames(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ','))
    if (!part.empty()) out.push_back(part);
  return out;
}

// The comma-separated counts of text (0 for one that is no number).
template <class T = int> std::vector<T> ParseCounts(const std::string& text) {
  std::vector<T> out;
  for (const std::string& part : ParseNames(text))
    out.push_back(static_cast<T>(std::strtoll(part.c_str(), nullptr, 10)));
  return out;
}
