// Small shared helpers of the in-house library: printf-like message
// formatting, the exception family and names compared without case.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace lk_detail {
template <class T> decltype(auto) FormatArg(const T& v) {
  if constexpr (std::is_same_v<T, std::string>)
    return v.c_str();
  else
    return v;
}
} // namespace lk_detail

// printf-style formatting; std::string arguments may be passed directly.
template <class... Args> std::string LKFormat(const char* fmt, const Args&... args) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
  int n = std::snprintf(nullptr, 0, fmt, lk_detail::FormatArg(args)...);
  if (n <= 0) return std::string();
  std::string s(static_cast<size_t>(n), '\0');
  std::snprintf(s.data(), s.size() + 1, fmt, lk_detail::FormatArg(args)...);
#pragma GCC diagnostic pop
  return s;
}

class ELKError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
class ELKCancelProgress : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
class ELKXMLError : public ELKError {
public:
  using ELKError::ELKError;
};
class ELKXMLInvalidProperty : public ELKXMLError {
public:
  using ELKXMLError::ELKXMLError;
};
class ELKContextError : public ELKError {
public:
  using ELKError::ELKError;
};
class ELKReferenceError : public ELKError {
public:
  using ELKError::ELKError;
};
class ELKCoreError : public ELKError {
public:
  using ELKError::ELKError;
};
class ENullReferenceException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
// The standard exceptions the library raises where the platform would.
class EInvalidOperation : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
class EListError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
class EClassNotFound : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
class EPropertyError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The text without leading and trailing bytes of value 32 or less (blanks,
// line breaks, other control characters).
inline std::string LKTrimControls(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
    ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
    --end;
  return text.substr(begin, end - begin);
}

// The list index error of the library's ordered lists.
[[noreturn]] inline void LKListIndexError(long long index) {
  // untranslated: a programming fault, never read in normal use
  throw EListError(LKFormat("List index (%lld) out of bounds", index));
}

// Whether a and b are the same text but for the case of ASCII letters: names
// of properties and enumeration values, and header fields, which never
// depend on the locale.
bool LKSameText(std::string_view a, std::string_view b);
// Whether text begins with prefix, the case of ASCII letters ignored.
bool LKStartsWithText(std::string_view text, std::string_view prefix);
