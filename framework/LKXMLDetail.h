// LKXMLDetail: what the parts of the XML layer share inside the library
// (names and text between libxml2 and std::string, the read options, reading
// with a Stop). Included by the layer's own .cpp files only.
#pragma once

#include "framework/LKXMLCommon.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace lk_xml {

std::string Format(const char* fmt, auto... args) {
  int n = std::snprintf(nullptr, 0, fmt, args...);
  std::string s(static_cast<size_t>(n), '\0');
  std::snprintf(s.data(), s.size() + 1, fmt, args...);
  return s;
}

inline const xmlChar* X(const std::string& s) {
  return reinterpret_cast<const xmlChar*>(s.c_str());
}

inline std::string FromXml(const xmlChar* s) {
  return s ? reinterpret_cast<const char*>(s) : std::string();
}

inline bool SameName(const xmlChar* a, std::string_view b) {
  if (!a) return b.empty();
  size_t i = 0;
  for (; a[i] && i < b.size(); ++i) {
    unsigned char x = a[i], y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return a[i] == 0 && i == b.size();
}

inline std::string_view TrimWhite(std::string_view t) {
  while (!t.empty() &&
         (t.front() == ' ' || t.front() == '\t' || t.front() == '\n' || t.front() == '\r'))
    t.remove_prefix(1);
  while (!t.empty() &&
         (t.back() == ' ' || t.back() == '\t' || t.back() == '\n' || t.back() == '\r'))
    t.remove_suffix(1);
  return t;
}

// Drops one leading '+' (from_chars takes only '-'); false when no number can
// follow, also for a second sign after the '+'.
inline bool StripPlus(std::string_view& t) {
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) return false;
  }
  return !t.empty();
}

// Validation reports are raised as ExmlValidityError, not printed.
inline void IgnoreValidityMessage(void*, const char*, ...) {}

// Recover from small faults, never touch the network, never substitute
// entities or load external subsets; libxml2's own stderr reports are
// suppressed since the error is raised to the caller instead.
constexpr int ReadOptions =
    XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The kinds of node a document's tree holds; any other (an entity
// reference, a processing instruction) refuses the document.
inline TxmlNodeType KnownNodeType(xmlNodePtr node) {
  switch (node->type) {
  case XML_ELEMENT_NODE:
    return ntElement;
  case XML_TEXT_NODE:
    return ntText;
  case XML_CDATA_SECTION_NODE:
    return ntCDATA;
  case XML_COMMENT_NODE:
    return ntComment;
  default:
    // untranslated: a programming fault, never read in normal use
    throw std::runtime_error(Format("Unknown node type for node %s (%d).",
                                    FromXml(node->name).c_str(), static_cast<int>(node->type)));
  }
}

inline void RequireReadableSize(size_t size) {
  if (size > static_cast<size_t>(INT32_MAX))
    // untranslated: a programming fault, never read in normal use
    throw ExmlParserError("document too large", XML_ERR_INTERNAL_ERROR, 0);
}

// ---------------------------------------------------------------------------
// Reading with a Stop: libxml2 takes the text in slices through a read
// callback, which ends the input once Stop is set.

struct TSlicedText {
  const char* Data;
  size_t Size;
  size_t Pos;
  const std::atomic<bool>* Stop;
};

inline int ReadSlice(void* context, char* buffer, int len) {
  auto* text = static_cast<TSlicedText*>(context);
  if (text->Stop->load(std::memory_order_relaxed)) return -1;
  const size_t n = std::min(static_cast<size_t>(std::max(len, 0)), text->Size - text->Pos);
  std::memcpy(buffer, text->Data + text->Pos, n);
  text->Pos += n;
  return static_cast<int>(n);
}

// The Stop of the read whose tree is being wrapped on this thread: a tree
// of millions of nodes takes seconds to wrap.
inline thread_local const std::atomic<bool>* tWrapStop = nullptr;
inline thread_local unsigned tWrapCount = 0;

class TWrapStop {
public:
  explicit TWrapStop(const std::atomic<bool>* stop) : FOld(tWrapStop) { tWrapStop = stop; }
  ~TWrapStop() { tWrapStop = FOld; }
  TWrapStop(const TWrapStop&) = delete;
  TWrapStop& operator=(const TWrapStop&) = delete;

private:
  const std::atomic<bool>* FOld;
};

// Frees the tree of a cancelled read on a thread of its own: freeing what a
// long read built takes a good part of the time it took to build, and the
// reader asked to stop now.
inline void FreeDocAside(xmlDocPtr doc) {
  if (!doc) return;
  try {
    std::thread([doc] { xmlFreeDoc(doc); }).detach();
  } catch (const std::system_error&) {
    xmlFreeDoc(doc); // no thread to be had
  }
}

inline void StopPoint(const std::atomic<bool>* stop) {
  if (stop && stop->load(std::memory_order_relaxed)) throw ExmlCancelled();
}

} // namespace lk_xml
