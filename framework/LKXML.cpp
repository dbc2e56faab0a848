#include "framework/LKXML.h"
#include "framework/LKUtils.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <type_traits>

namespace {

std::string Format(const char* fmt, auto... args) {
  int n = std::snprintf(nullptr, 0, fmt, args...);
  std::string s(static_cast<size_t>(n), '\0');
  std::snprintf(s.data(), s.size() + 1, fmt, args...);
  return s;
}

const xmlChar* X(const std::string& s) {
  return reinterpret_cast<const xmlChar*>(s.c_str());
}

std::string FromXml(const xmlChar* s) {
  return s ? reinterpret_cast<const char*>(s) : std::string();
}

bool SameName(const xmlChar* a, std::string_view b) {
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

std::string_view TrimWhite(std::string_view t) {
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
bool StripPlus(std::string_view& t) {
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) return false;
  }
  return !t.empty();
}

// Validation reports are raised as ExmlValidityError, not printed.
void IgnoreValidityMessage(void*, const char*, ...) {}

// Recover from small faults, never touch the network, never substitute
// entities or load external subsets; libxml2's own stderr reports are
// suppressed since the error is raised to the caller instead.
constexpr int ReadOptions =
    XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The kinds of node a document's tree holds; any other (an entity
// reference, a processing instruction) refuses the document.
TxmlNodeType KnownNodeType(xmlNodePtr node) {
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
    throw std::runtime_error(Format("Unknown node type for node %s (%d).",
                                    FromXml(node->name).c_str(), static_cast<int>(node->type)));
  }
}

void RequireReadableSize(size_t size) {
  if (size > static_cast<size_t>(INT32_MAX))
    throw ExmlParserError("document too large", XML_ERR_INTERNAL_ERROR, 0);
}

} // namespace

// ---------------------------------------------------------------------------
// The pre-scan. libxml2 2.9.14 spends more than linear time on some shapes
// of text: many attributes or namespace declarations on one element, many
// namespace declarations in force, a large or intricate internal DTD
// subset, many attribute defaults taken by every element. One linear pass
// over the units of the text refuses them before libxml2 sees it. The pass
// must never count less than libxml2 would read: where libxml2 in recovery
// cuts a construct short and reads on as content, the pass reads on as
// text from there too, and where that cannot be known it refuses the text.

namespace {

constexpr uint32_t kEnd = 0xFFFFFFFFu; // what a unit past the last one reads as
// Units scanned between two looks at the Stop flag: about a millisecond.
constexpr size_t kStopCheckUnits = size_t(1) << 20;
// libxml2 cuts a comment, CDATA section or PI at 10 MB of decoded text and
// reads on as content; 2M units never decode to as much.
constexpr size_t kMaxMarkupUnits = 2000000;
// Beyond this a name may be longer than libxml2 takes (50,000).
constexpr size_t kMaxNameUnits = 1000;
constexpr size_t kMaxDocTypeLiteral = 4096;
// libxml2's work on an internal subset grows faster than its size (each
// enumeration value and ID attribute is compared with those before it, and
// the reader scans the whole subset again for every chunk it is given).
constexpr size_t kMaxInternalSubset = 16384;
// Every element of a declared name takes all its defaults, at a cost that
// grows with the square of their number.
constexpr int kMaxAttributeDefaults = 32;

bool IsBlank(uint32_t c) {
  return c == 0x20 || c == 0x9 || c == 0xA || c == 0xD;
}
bool IsAsciiLetter(uint32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiNameStart(uint32_t c) {
  return IsAsciiLetter(c) || c == '_' || c == ':';
}
bool IsAsciiNameChar(uint32_t c) {
  return IsAsciiNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
// The name characters of XML 1.0 fifth edition, which libxml2 applies.
bool IsNameStartCode(uint32_t c) {
  if (c < 0x80) return IsAsciiNameStart(c);
  return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || c == 0x200C ||
         c == 0x200D || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) ||
         (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}
bool IsNameCode(uint32_t c) {
  if (c < 0x80) return IsAsciiNameChar(c);
  return IsNameStartCode(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || c == 0x203F ||
         c == 0x2040;
}
bool IsPubidChar(uint32_t c) {
  return c == 0x20 || c == 0xD || c == 0xA || IsAsciiLetter(c) || (c >= '0' && c <= '9') ||
         (c < 0x80 && std::strchr("-'()+,./:=?;!*#@$_%", static_cast<int>(c)) && c != 0);
}

// The text as single bytes: UTF-8 or an encoding in which the bytes of
// markup ('<', '>', quotes, '=', ...) never stand for anything else.
class TByteUnits {
public:
  TByteUnits(const unsigned char* p, size_t n) : P(p), N(n) {}
  size_t Size() const { return N; }
  uint32_t operator[](size_t i) const { return P[i]; }
  size_t Find(uint32_t c, size_t from, size_t to) const {
    const void* r = std::memchr(P + from, static_cast<int>(c), to - from);
    return r ? static_cast<size_t>(static_cast<const unsigned char*>(r) - P) : to;
  }
  // A character libxml2 may take as none of XML's, which ends a comment, a
  // CDATA section, a PI or an attribute value where it stands. Errs towards
  // yes: a UTF-8 surrogate, U+FFFE, U+FFFF or beyond U+10FFFF.
  bool PossiblyInvalid(size_t i) const {
    const unsigned char c = P[i];
    if (c >= 0x20 && c < 0xED) return false;
    if (c < 0x20) return c != 0x9 && c != 0xA && c != 0xD;
    const unsigned char c1 = i + 1 < N ? P[i + 1] : 0;
    if (c == 0xED) return c1 >= 0xA0;
    if (c == 0xEF) return c1 == 0xBF && i + 2 < N && P[i + 2] >= 0xBE;
    if (c == 0xF4) return c1 >= 0x90;
    return c >= 0xF5 && c <= 0xF7;
  }
  // The character of a name at i and its units, kEnd when it cannot be
  // known: libxml2 reads bytes as Latin-1 once it has met broken UTF-8.
  uint32_t Decode(size_t i, size_t& len) {
    if (!Utf8) return kEnd;
    const uint32_t c = DecodeUtf8(i, len);
    if (c == kEnd || !WellFormedBefore(i)) return kEnd;
    return c;
  }
  size_t Newlines(size_t end) const {
    return static_cast<size_t>(std::count(P, P + end, '\n'));
  }
  bool Utf8 = true; // the declared encoding, if any, is UTF-8

private:
  uint32_t DecodeUtf8(size_t i, size_t& len) const {
    const unsigned char c = P[i];
    if (c < 0x80) {
      len = 1;
      return c;
    }
    size_t n;
    uint32_t v, min;
    if (c >= 0xC2 && c <= 0xDF) n = 2, v = c & 0x1F, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, v = c & 0x0F, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, v = c & 0x07, min = 0x10000;
    else return kEnd;
    if (i + n > N) return kEnd;
    for (size_t k = 1; k < n; ++k) {
      if ((P[i + k] & 0xC0) != 0x80) return kEnd;
      v = (v << 6) | (P[i + k] & 0x3F);
    }
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return kEnd;
    len = n;
    return v;
  }
  // Whether all before i is well-formed UTF-8; checked once, on the way.
  bool WellFormedBefore(size_t i) {
    while (!FBroken && FChecked < i) {
      size_t len = 1;
      if (P[FChecked] >= 0x80 && DecodeUtf8(FChecked, len) == kEnd) FBroken = true;
      FChecked += len;
    }
    return !FBroken;
  }
  const unsigned char* P;
  size_t N;
  size_t FChecked = 0;
  bool FBroken = false;
};

// The text as UTF-16 (W = 2) or UCS-4 (W = 4) units.
template <int W, bool BigEndian>
class TWideUnits {
public:
  TWideUnits(const unsigned char* p, size_t bytes) : P(p), N(bytes / W) {}
  size_t Size() const { return N; }
  uint32_t operator[](size_t i) const {
    const unsigned char* q = P + i * W;
    uint32_t v = 0;
    for (int k = 0; k < W; ++k)
      v |= uint32_t(q[k]) << (8 * (BigEndian ? W - 1 - k : k));
    return v;
  }
  size_t Find(uint32_t c, size_t from, size_t to) const {
    for (size_t i = from; i < to; ++i)
      if ((*this)[i] == c) return i;
    return to;
  }
  // Any surrogate counts: a pair is one character, but never markup.
  bool PossiblyInvalid(size_t i) const {
    const uint32_t c = (*this)[i];
    if (c < 0x20) return c != 0x9 && c != 0xA && c != 0xD;
    return (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF;
  }
  uint32_t Decode(size_t i, size_t& len) {
    const uint32_t c = (*this)[i];
    len = 1;
    if (W == 4) return c > 0x10FFFF ? kEnd : c;
    if (c < 0xD800 || c > 0xDFFF) return c;
    const uint32_t d = i + 1 < N ? (*this)[i + 1] : 0;
    if (c > 0xDBFF || d < 0xDC00 || d > 0xDFFF) return kEnd;
    len = 2;
    return 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
  }
  size_t Newlines(size_t end) const {
    size_t n = 0;
    for (size_t i = 0; i < end; ++i)
      n += (*this)[i] == '\n';
    return n;
  }

private:
  const unsigned char* P;
  size_t N;
};

// How the text's units are laid out, as libxml2 tells it from its first
// bytes.
struct TLayout {
  int Width = 1;
  bool BigEndian = false;
  size_t Start = 0; // units of a byte order mark
};

[[noreturn]] void RefuseEncoding() {
  throw ExmlParserError("the document's character encoding is not accepted here",
                        XML_ERR_UNSUPPORTED_ENCODING, 1);
}

TLayout DetectLayout(const unsigned char* p, size_t n) {
  auto starts = [&](std::initializer_list<unsigned char> b) {
    if (n < b.size()) return false;
    size_t i = 0;
    for (unsigned char c : b)
      if (p[i++] != c) return false;
    return true;
  };
  if (starts({0, 0, 0, 0x3C})) return {4, true, 0};
  if (starts({0x3C, 0, 0, 0})) return {4, false, 0};
  // UCS-4 in unusual byte orders, EBCDIC: units the scan cannot read.
  if (starts({0, 0, 0x3C, 0}) || starts({0, 0x3C, 0, 0}) || starts({0x4C, 0x6F, 0xA7, 0x94}))
    RefuseEncoding();
  if (starts({0x3C, 0, 0x3F, 0})) return {2, false, 0};
  if (starts({0, 0x3C, 0, 0x3F})) return {2, true, 0};
  if (starts({0xEF, 0xBB, 0xBF})) return {1, false, 3};
  if (starts({0xFE, 0xFF})) return {2, true, 1};
  if (starts({0xFF, 0xFE})) return {2, false, 1};
  return {};
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  const size_t n = std::strlen(prefix);
  return s.size() >= n && SameName(reinterpret_cast<const xmlChar*>(prefix), s.substr(0, n));
}

// Encodings whose bytes for markup characters always stand for those: a
// multibyte character never holds one (its bytes are at or above 0x40).
bool IsByteCompatibleEncoding(const std::string& name) {
  static const char* const exact[] = {
      "UTF-8",    "UTF8",      "US-ASCII", "ASCII",       "ISO-LATIN-1", "LATIN1",
      "KOI8-R",   "KOI8-U",    "SHIFT_JIS", "SHIFT-JIS",  "SJIS",        "WINDOWS-31J",
      "CP932",    "MS_KANJI",  "EUC-JP",   "EUC-KR",      "CP949",       "GB2312",
      "GBK",      "CP936",     "GB18030",  "BIG5",        "CP950",       "BIG5-HKSCS",
      "UTF-16",   "UTF16", // in a text of single bytes libxml2 keeps to UTF-8
  };
  for (const char* e : exact)
    if (SameName(reinterpret_cast<const xmlChar*>(e), name)) return true;
  for (const char* prefix : {"ISO-8859-", "ISO8859-", "ISO_8859-", "WINDOWS-125", "CP125"}) {
    if (!StartsWithNoCase(name, prefix)) continue;
    const std::string rest = name.substr(std::strlen(prefix));
    if (!rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) {
          return c >= '0' && c <= '9';
        }))
      return true;
  }
  return false;
}

template <class TUnits>
class TTextScan {
public:
  TTextScan(TUnits& units, const TxmlReadGuard& guard, const TLayout& layout)
      : U(units), N(units.Size()), G(guard), L(layout) {}

  void Run() {
    size_t pos = XmlDeclaration(std::min(L.Start, N));
    while (pos < N) {
      const size_t lt = Find('<', pos);
      if (lt >= N) return;
      pos = Markup(lt);
    }
  }

private:
  [[noreturn]] void Refuse(const std::string& message, int code, size_t at) const {
    throw ExmlParserError(message, code, static_cast<int>(U.Newlines(std::min(at, N)) + 1));
  }
  [[noreturn]] void TooManyAttributes(size_t at) const {
    Refuse(Format("an element has more than %d attributes", xmlMaxAttributes),
           XML_ERR_INTERNAL_ERROR, at);
  }
  [[noreturn]] void DocTypeTooComplex(size_t at) const {
    Refuse("the document type declaration is too complex to be read here", XML_ERR_INTERNAL_ERROR,
           at);
  }
  [[noreturn]] void DocTypeMalformed(size_t at) const {
    Refuse("the document type declaration is malformed", XML_ERR_DOCTYPE_NOT_FINISHED, at);
  }

  void Tick(size_t i) {
    if (i < NextCheck) return;
    if (G.Stop && G.Stop->load(std::memory_order_relaxed)) throw ExmlCancelled();
    NextCheck = i + kStopCheckUnits;
  }
  uint32_t At(size_t i) const { return i < N ? U[i] : kEnd; }
  bool Match(size_t i, const char* s) const {
    for (; *s; ++s, ++i)
      if (At(i) != static_cast<unsigned char>(*s)) return false;
    return true;
  }
  size_t Find(uint32_t c, size_t from) {
    while (from < N) {
      const size_t to = std::min(N, from + kStopCheckUnits);
      const size_t r = U.Find(c, from, to);
      Tick(r);
      if (r < to) return r;
      from = to;
    }
    return N;
  }
  size_t SkipBlanks(size_t i) {
    while (i < N && IsBlank(U[i]))
      Tick(++i);
    return i;
  }

  // The XML declaration, which libxml2 ends at the first '>' whatever
  // stands before it. Each encoding it names must be one the scan reads.
  size_t XmlDeclaration(size_t start) {
    if (!Match(start, "<?xml") || !IsBlank(At(start + 5))) return start;
    const size_t gt = Find('>', start);
    for (size_t i = start + 5; i + 8 <= gt; ++i) {
      Tick(i);
      if (!Match(i, "encoding")) continue;
      size_t j = SkipBlanks(i + 8);
      if (At(j) != '=') continue;
      j = SkipBlanks(j + 1);
      const uint32_t quote = At(j);
      if (quote != '"' && quote != '\'') continue;
      std::string name;
      for (++j; j < gt && (IsAsciiNameChar(U[j]) && U[j] != ':'); ++j)
        name += static_cast<char>(U[j]);
      if (At(j) != quote || name.empty() || !IsAsciiLetter(uint32_t(name[0]))) continue;
      AcceptEncoding(name);
    }
    return gt < N ? gt + 1 : N;
  }
  void AcceptEncoding(const std::string& name) {
    auto is = [&](const char* e) { return SameName(reinterpret_cast<const xmlChar*>(e), name); };
    if (L.Width == 1) {
      if (!IsByteCompatibleEncoding(name)) RefuseEncoding();
      if constexpr (std::is_same_v<TUnits, TByteUnits>)
        if (!is("UTF-8") && !is("UTF8") && !is("UTF-16") && !is("UTF16")) U.Utf8 = false;
      return;
    }
    if (L.Width == 2 &&
        (is("UTF-16") || is("UTF16") || (L.BigEndian ? is("UTF-16BE") : is("UTF-16LE"))))
      return;
    RefuseEncoding();
  }

  // From '<': where text resumes.
  size_t Markup(size_t lt) {
    const uint32_t c = At(lt + 1);
    if (c == '/') return Tag(lt, true);
    if (c == '?') return Instruction(lt);
    if (c != '!') return Tag(lt, false);
    if (Match(lt, "<!--")) return SkipTo(lt + 4, "-->").Pos;
    if (Match(lt, "<![CDATA[")) return SkipTo(lt + 9, "]]>").Pos;
    if (Match(lt, "<!DOCTYPE")) {
      if (G.RefuseDocType)
        Refuse("the document has a document type declaration, which is not accepted here",
               XML_ERR_INTERNAL_ERROR, lt);
      // libxml2 reads one only before the root; elsewhere as text, if at all.
      if (!SeenElement && !SeenDocType) {
        SeenDocType = true;
        return DocType(lt);
      }
    }
    return lt + 1;
  }

  struct TSkip {
    size_t Pos;
    bool Closed; // ended by its terminator
  };
  // The body of a comment, CDATA section or PI. libxml2 ends one at a
  // character that is none of XML's, or when it grows too long, and reads
  // on from there as content: so does the scan.
  TSkip SkipTo(size_t from, const char* terminator) {
    const uint32_t first = static_cast<unsigned char>(terminator[0]);
    for (size_t i = from; i < N; ++i) {
      Tick(i);
      if (i - from >= kMaxMarkupUnits) return {i, false};
      if (U[i] == first && Match(i, terminator)) return {i + std::strlen(terminator), true};
      if (U.PossiblyInvalid(i)) return {i, false};
    }
    return {N, false}; // unterminated: libxml2 reads nothing after it
  }

  size_t Instruction(size_t lt) {
    // Without a target libxml2 reads what follows "<?" as content.
    const size_t target = lt + 2;
    if (!IsAsciiNameStart(At(target))) return lt + 1;
    size_t i = target;
    while (i < N && IsAsciiNameChar(U[i])) {
      if (++i - target > kMaxNameUnits) return lt + 1;
    }
    return SkipTo(i, "?>").Pos;
  }

  // A start or end tag, to its '>' outside quoted values. A '<' ends it
  // wherever it stands, in a value too: libxml2 ends the tag there (a value
  // holds no '<') and reads the '<' as the start of new markup.
  size_t Tag(size_t lt, bool endTag) {
    size_t i = lt + (endTag ? 2 : 1);
    int equals = 0, declarations = 0;
    size_t token = N; // the start of the last name-like run
    bool inRun = false, closedByGt = false;
    for (;;) {
      if (i >= N) return N; // unterminated: libxml2 reads nothing after it
      Tick(i);
      const uint32_t c = U[i];
      if (c == '>') {
        closedByGt = true;
        ++i;
        break;
      }
      if (c == '<') break;
      if (c == '"' || c == '\'') {
        size_t j = i + 1;
        for (; j < N && U[j] != c && U[j] != '<'; ++j)
          Tick(j);
        if (j >= N) return N;
        i = j;
        if (U[j] == '<') break;
        ++i;
        inRun = false;
        continue;
      }
      if (c == '=') {
        // Every attribute libxml2 reads has its '=' outside the values.
        if (++equals > xmlMaxAttributes) TooManyAttributes(lt);
        if (token < N && Match(token, "xmlns")) ++declarations;
        token = N;
        inRun = false;
      } else if (IsBlank(c) || c == '/') {
        inRun = false;
      } else if (!inRun) {
        token = i;
        inRun = true;
      }
      ++i;
    }
    if (endTag) {
      // Every end tag closes one element, whatever its name.
      if (Depth > 0) {
        if (!Scopes.empty() && Scopes.back().first == Depth) {
          InScope -= Scopes.back().second;
          Scopes.pop_back();
        }
        --Depth;
      }
      return i;
    }
    SeenElement = true;
    // Each element's namespace lookups walk every declaration in force.
    const int declared = declarations + NsDefaults;
    if (InScope + declared > xmlMaxAttributes)
      Refuse(Format("an element has more than %d namespace declarations in force",
                    xmlMaxAttributes),
             XML_ERR_INTERNAL_ERROR, lt);
    // The reader keeps an element whose start tag it could not read open,
    // with its declarations: only a tag it surely reads whole as empty
    // leaves nothing open.
    const bool empty = closedByGt && U[i - 2] == '/' && i - 2 > lt;
    if (empty && (declared == 0 || ReadsAsEmptyTag(lt, i))) return i;
    ++Depth;
    if (declared > 0) {
      Scopes.emplace_back(Depth, declared);
      InScope += declared;
    }
    return i;
  }

  // A name libxml2 surely reads whole; false when in doubt.
  bool ReadName(size_t& i, size_t end) {
    const size_t start = i;
    while (i < end) {
      const uint32_t c = U[i];
      const bool first = i == start;
      if (c < 0x80) {
        if (!(first ? IsAsciiNameStart(c) : IsAsciiNameChar(c))) break;
        ++i;
      } else {
        size_t len = 1;
        const uint32_t code = U.Decode(i, len);
        if (code == kEnd || !(first ? IsNameStartCode(code) : IsNameCode(code))) return false;
        i += len;
      }
      if (i - start > kMaxNameUnits) return false;
    }
    return i > start;
  }
  // Whether [lt, end) is an empty-element tag in plain form: names, quoted
  // values of valid characters, blanks where needed, "/>".
  bool ReadsAsEmptyTag(size_t lt, size_t end) {
    size_t i = lt + 1;
    if (!ReadName(i, end)) return false;
    for (;;) {
      const bool blank = IsBlank(At(i));
      i = SkipBlanks(i);
      if (Match(i, "/>")) return i + 2 == end;
      if (!blank || !ReadName(i, end)) return false;
      i = SkipBlanks(i);
      if (At(i) != '=') return false;
      i = SkipBlanks(i + 1);
      const uint32_t quote = At(i);
      if (quote != '"' && quote != '\'') return false;
      for (++i; i < end && U[i] != quote; ++i)
        if (U.PossiblyInvalid(i)) return false;
      if (i >= end) return false;
      ++i;
    }
  }

  // A document type declaration in the prolog. What libxml2 reads of it
  // in recovery cannot be told from a malformed one, nor what a parameter
  // entity brings: both are refused.
  size_t DocType(size_t lt) {
    size_t i = SkipBlanks(lt + 9);
    const size_t name = i;
    while (i < N && (IsAsciiNameChar(U[i]) || (U[i] >= 0x80 && !U.PossiblyInvalid(i))))
      Tick(++i);
    if (i >= N) return N;
    if (i == name) DocTypeMalformed(lt);
    i = SkipBlanks(i);
    if (Match(i, "SYSTEM") || Match(i, "PUBLIC")) {
      const bool pub = U[i] == 'P';
      i += 6;
      if (i >= N) return N;
      if (!IsBlank(U[i])) DocTypeMalformed(lt);
      i = DocTypeLiteral(SkipBlanks(i), pub, lt);
      if (pub) {
        if (i >= N) return N;
        if (!IsBlank(U[i])) DocTypeMalformed(lt);
        i = DocTypeLiteral(SkipBlanks(i), false, lt);
      }
      i = SkipBlanks(i);
    }
    if (i >= N) return N;
    if (U[i] == '>') return i + 1;
    if (U[i] != '[') DocTypeMalformed(lt);
    return InternalSubset(lt, i + 1);
  }
  size_t DocTypeLiteral(size_t i, bool pubid, size_t lt) {
    if (i >= N) return N;
    const uint32_t quote = U[i];
    if (quote != '"' && quote != '\'') DocTypeMalformed(lt);
    for (size_t j = i + 1;; ++j) {
      if (j >= N) return N;
      if (j - i > kMaxDocTypeLiteral) DocTypeTooComplex(lt);
      const uint32_t c = U[j];
      if (c == quote) return j + 1;
      if (U.PossiblyInvalid(j) || (pubid && !IsPubidChar(c))) DocTypeMalformed(lt);
    }
  }
  // True at the end of the text; refuses a subset beyond its bound.
  bool SubsetEnds(size_t i, size_t lt) const {
    if (i >= SubsetLimit && SubsetLimit < N) DocTypeTooComplex(lt);
    return i >= N;
  }
  // Between declarations only blanks, comments, PIs and the declarations
  // themselves: at anything else libxml2 may leave the subset and read a
  // root element from there.
  size_t InternalSubset(size_t lt, size_t i) {
    SubsetLimit = i + kMaxInternalSubset;
    for (;;) {
      i = SkipBlanks(i);
      if (SubsetEnds(i, lt)) return N;
      const uint32_t c = U[i];
      if (c == ']') {
        i = SkipBlanks(i + 1);
        if (i >= N) return N;
        if (U[i] != '>') DocTypeMalformed(lt);
        return i + 1;
      }
      if (c == '%') DocTypeTooComplex(lt); // a parameter entity reference
      if (c != '<') DocTypeMalformed(lt);
      if (Match(i, "<!--") || At(i + 1) == '?') {
        const bool pi = At(i + 1) == '?';
        if (pi && !IsAsciiNameStart(At(i + 2))) DocTypeMalformed(lt);
        const TSkip s = pi ? SkipTo(i + 2, "?>") : SkipTo(i + 4, "-->");
        if (SubsetEnds(s.Pos, lt)) return N;
        if (!s.Closed) DocTypeMalformed(lt);
        i = s.Pos;
        continue;
      }
      bool attlist = false;
      if (Match(i, "<!ATTLIST")) attlist = true, i += 9;
      else if (Match(i, "<!ELEMENT")) i += 9;
      else if (Match(i, "<!ENTITY")) i += 8;
      else if (Match(i, "<!NOTATION")) i += 10;
      else DocTypeMalformed(lt);
      if (SubsetEnds(i, lt)) return N;
      if (!IsBlank(U[i])) DocTypeMalformed(lt);
      i = Declaration(i, attlist, lt);
    }
  }
  // One declaration, to its '>' outside literals.
  size_t Declaration(size_t i, bool attlist, size_t lt) {
    bool inRun = false, xmlns = false;
    for (;;) {
      if (SubsetEnds(i, lt)) return N;
      const uint32_t c = U[i];
      if (c == '>') return i + 1;
      if (c == '<') DocTypeMalformed(lt);
      // '%' and a blank declares a parameter entity; any other refers to one.
      if (c == '%' && !IsBlank(At(i + 1))) DocTypeTooComplex(lt);
      if (c == '"' || c == '\'') {
        // An entity's text may hold an element: as many attributes as it
        // has '=' (or '&', for a character reference to one).
        int refs = 0;
        size_t j = i + 1;
        for (;; ++j) {
          if (SubsetEnds(j, lt)) return N;
          const uint32_t u = U[j];
          if (u == c) break;
          if (U.PossiblyInvalid(j) || (attlist && u == '<')) DocTypeMalformed(lt);
          if ((u == '=' || u == '&') && ++refs > xmlMaxAttributes) TooManyAttributes(lt);
        }
        if (attlist) {
          if (++Defaults > kMaxAttributeDefaults) DocTypeTooComplex(lt);
          // A defaulted namespace declaration may fall on every element.
          if (xmlns) ++NsDefaults;
        }
        i = j + 1;
        inRun = false;
        continue;
      }
      if (U.PossiblyInvalid(i)) DocTypeMalformed(lt);
      if (IsBlank(c) || c == '(' || c == ')' || c == '|' || c == ',') {
        inRun = false;
      } else if (!inRun) {
        inRun = true;
        if (Match(i, "xmlns")) xmlns = true;
      }
      ++i;
    }
  }

  TUnits& U;
  const size_t N;
  const TxmlReadGuard& G;
  const TLayout L;
  size_t NextCheck = 0;
  bool SeenElement = false, SeenDocType = false;
  size_t Depth = 0; // elements open
  // (depth, count) of the open elements that declare namespaces: at most
  // xmlMaxAttributes of them, since their sum is bounded.
  std::vector<std::pair<size_t, int>> Scopes;
  int InScope = 0;
  int Defaults = 0, NsDefaults = 0; // attribute defaults of the internal subset
  size_t SubsetLimit = 0;
};

template <class TUnits>
void ScanUnits(TUnits units, const TxmlReadGuard& guard, const TLayout& layout) {
  TTextScan<TUnits>(units, guard, layout).Run();
}

// Refuses, before libxml2 reads it, a text it would read in more than
// linear time; throws ExmlCancelled once the guard's Stop is set.
void CheckText(const char* data, size_t size, const TxmlReadGuard& guard) {
  if (guard.Stop && guard.Stop->load(std::memory_order_relaxed)) throw ExmlCancelled();
  const auto* p = reinterpret_cast<const unsigned char*>(size ? data : "");
  const TLayout layout = DetectLayout(p, size);
  if (layout.Width == 1) return ScanUnits(TByteUnits(p, size), guard, layout);
  if (layout.Width == 2)
    return layout.BigEndian ? ScanUnits(TWideUnits<2, true>(p, size), guard, layout)
                            : ScanUnits(TWideUnits<2, false>(p, size), guard, layout);
  return layout.BigEndian ? ScanUnits(TWideUnits<4, true>(p, size), guard, layout)
                          : ScanUnits(TWideUnits<4, false>(p, size), guard, layout);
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

int ReadSlice(void* context, char* buffer, int len) {
  auto* text = static_cast<TSlicedText*>(context);
  if (text->Stop->load(std::memory_order_relaxed)) return -1;
  const size_t n = std::min(static_cast<size_t>(std::max(len, 0)), text->Size - text->Pos);
  std::memcpy(buffer, text->Data + text->Pos, n);
  text->Pos += n;
  return static_cast<int>(n);
}

// The Stop of the read whose tree is being wrapped on this thread: a tree
// of millions of nodes takes seconds to wrap.
thread_local const std::atomic<bool>* tWrapStop = nullptr;
thread_local unsigned tWrapCount = 0;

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
void FreeDocAside(xmlDocPtr doc) {
  if (!doc) return;
  try {
    std::thread([doc] { xmlFreeDoc(doc); }).detach();
  } catch (const std::system_error&) {
    xmlFreeDoc(doc); // no thread to be had
  }
}

void StopPoint(const std::atomic<bool>* stop) {
  if (stop && stop->load(std::memory_order_relaxed)) throw ExmlCancelled();
}

} // namespace

// ---------------------------------------------------------------------------
// Number text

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
  throw EConvertError(Format("\"%s\" is not a valid boolean.", std::string(text).c_str()));
}

static bool TryInt32(std::string_view text, int32_t& out) {
  int64_t v;
  if (!LKTryParseInt64(text, v) || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// ---------------------------------------------------------------------------

ExmlParserError::ExmlParserError(const std::string& message, int errorNumber, int line)
    : std::runtime_error(
          Format("XML parser error %d: %s at line %d.", errorNumber, message.c_str(), line)),
      ErrorNumber(errorNumber), Line(line) {}

std::string NodeTypeToString(int type) {
  switch (type) {
  case ntElement:
    return "Element";
  case ntText:
    return "Text";
  case ntComment:
    return "Comment";
  case ntCDATA:
    return "CDATA";
  case ntOther:
    return "Other";
  default:
    return "unknown";
  }
}

// ---------------------------------------------------------------------------
// TxmlAttribute

std::string TxmlAttribute::GetName() const {
  return FromXml(FAttr->name);
}

std::string TxmlAttribute::GetValue() const {
  // The whole value: a parsed value can be split into several nodes (text
  // and references to internal entities).
  xmlChar* c = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(FAttr));
  std::string s = FromXml(c);
  xmlFree(c);
  return s;
}

void TxmlAttribute::SetValue(std::string_view value) {
  // Replace every value node by one raw text node: setting the content of an
  // entity reference node would free the entity's own text.
  xmlNodePtr old = FAttr->children;
  FAttr->children = FAttr->last = nullptr;
  xmlFreeNodeList(old);
  std::string v(value);
  xmlNodePtr text = xmlNewDocTextLen(FAttr->doc, X(v), static_cast<int>(v.size()));
  xmlAddChild(reinterpret_cast<xmlNodePtr>(FAttr), text);
}

// ---------------------------------------------------------------------------
// TxmlNode

TxmlNode::TxmlNode(TxmlDocument* document, TxmlNode* parent, _xmlNode* node)
    : FDocument(document), FParent(parent), FNode(node) {
  if (!node) throw std::runtime_error("nil node!");
  FNodeType = KnownNodeType(node);
  if (node->type == XML_ELEMENT_NODE) {
    for (xmlAttrPtr a = node->properties; a; a = a->next)
      if (a->children) FAttributes.push_back(std::make_unique<TxmlAttribute>(this, a));
  }
  LoadChildren();
}

TxmlNode::~TxmlNode() = default;

void TxmlNode::LoadChildren() {
  FChildren.clear();
  for (xmlNodePtr c = FNode->children; c; c = c->next) {
    if (tWrapStop && (++tWrapCount & 0x3FFF) == 0) StopPoint(tWrapStop);
    FChildren.push_back(std::make_unique<TxmlNode>(FDocument, this, c));
  }
}

void TxmlNode::DeleteTree() {
  for (auto& c : FChildren)
    c->DeleteTree();
  FChildren.clear();
  xmlUnlinkNode(FNode);
  xmlFreeNode(FNode);
  FNode = nullptr;
}

void TxmlNode::ClearChildren() {
  for (auto& c : FChildren)
    c->DeleteTree();
  FChildren.clear();
}

void TxmlNode::Delete() {
  if (!FParent) throw std::logic_error("The root node cannot be deleted.");
  TxmlNode* parent = FParent;
  DeleteTree();
  auto& list = parent->FChildren;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const std::unique_ptr<TxmlNode>& p) { return p.get() == this; }),
             list.end());
}

std::string TxmlNode::GetName() const {
  return FromXml(FNode->name);
}

void TxmlNode::SetName(std::string_view name) {
  xmlNodeSetName(FNode, X(std::string(name)));
}

bool TxmlNode::NameIs(std::string_view name) const {
  return SameName(FNode->name, name);
}

std::string TxmlNode::GetContent() const {
  xmlChar* c = xmlNodeGetContent(FNode);
  std::string s = FromXml(c);
  xmlFree(c);
  return s;
}

bool TxmlNode::IsCDATA() const {
  return FPendingCDATA || (FChildren.size() == 1 && FChildren[0]->FNodeType == ntCDATA);
}

void TxmlNode::SetContent(std::string_view text) {
  std::string t(text);
  if (!IsCDATA()) {
    if (FNode->type != XML_ELEMENT_NODE) {
      xmlNodeSetContentLen(FNode, X(t), static_cast<int>(t.size()));
      return;
    }
    // One raw text node replaces all children; the writer escapes markup, so
    // the text always reads back unchanged.
    ClearChildren();
    if (!t.empty())
      xmlAddChild(FNode, xmlNewDocTextLen(FNode->doc, X(t), static_cast<int>(t.size())));
    LoadChildren();
    return;
  }
  if (!FPendingCDATA) {
    xmlNodeSetContentLen(FChildren[0]->FNode, X(t), static_cast<int>(t.size()));
  } else {
    xmlNodePtr cdata = xmlNewCDataBlock(FNode->doc, X(t), static_cast<int>(t.size()));
    xmlAddChild(FNode, cdata);
    FChildren.push_back(std::make_unique<TxmlNode>(FDocument, this, cdata));
  }
  FPendingCDATA = t.empty();
  if (FPendingCDATA) ClearChildren();
}

void TxmlNode::SetCDATA(bool on) {
  std::string saved = GetContent();
  if (!on) {
    FPendingCDATA = false;
    ClearChildren();
    SetContent(saved);
    return;
  }
  ClearChildren();
  if (saved.empty()) {
    FPendingCDATA = true;
    return;
  }
  xmlNodePtr cdata = xmlNewCDataBlock(FNode->doc, X(saved), static_cast<int>(saved.size()));
  xmlAddChild(FNode, cdata);
  LoadChildren();
}

TxmlAttribute* TxmlNode::FindAttribute(std::string_view name) const {
  for (auto& a : FAttributes)
    if (SameName(a->Handle()->name, name)) return a.get();
  return nullptr;
}

std::string TxmlNode::GetAttribute(std::string_view name) const {
  TxmlAttribute* a = FindAttribute(name);
  return a ? a->GetValue() : std::string();
}

void TxmlNode::SetAttribute(std::string_view name, std::string_view value) {
  if (TxmlAttribute* a = FindAttribute(name)) {
    a->SetValue(value);
    return;
  }
  if (FNode->type != XML_ELEMENT_NODE)
    throw std::logic_error("Only element nodes carry attributes.");
  // xmlNewProp stores the value as raw text; the writer escapes it.
  xmlAttrPtr attr = xmlNewProp(FNode, X(std::string(name)), X(std::string(value)));
  if (!attr->children) {
    // An empty value has no text child: give it one so it can be wrapped.
    xmlNodePtr text = xmlNewDocText(FNode->doc, X(std::string()));
    attr->children = attr->last = text;
    text->parent = reinterpret_cast<xmlNodePtr>(attr);
  }
  FAttributes.push_back(std::make_unique<TxmlAttribute>(this, attr));
}

void TxmlNode::RemoveAttribute(std::string_view name) {
  for (auto it = FAttributes.begin(); it != FAttributes.end(); ++it) {
    if (SameName((*it)->Handle()->name, name)) {
      xmlRemoveProp((*it)->Handle());
      FAttributes.erase(it);
      return;
    }
  }
}

// Only elements are looked up: libxml2 names text and comment nodes "text"
// and "comment", which must not answer for elements of those names.
TxmlNode* TxmlNode::FindChild(std::string_view name) const {
  for (auto& c : FChildren)
    if (c->FNodeType == ntElement && SameName(c->FNode->name, name)) return c.get();
  return nullptr;
}

TxmlNodeArray TxmlNode::FindChildren(std::string_view name) const {
  TxmlNodeArray result;
  for (auto& c : FChildren)
    if (c->FNodeType == ntElement && SameName(c->FNode->name, name)) result.push_back(c.get());
  return result;
}

TxmlNode* TxmlNode::AddChild(std::string_view name) {
  xmlNodePtr n = xmlNewDocNode(FNode->doc, nullptr, X(std::string(name)), nullptr);
  xmlAddChild(FNode, n);
  FChildren.push_back(std::make_unique<TxmlNode>(FDocument, this, n));
  return FChildren.back().get();
}

TxmlNode* TxmlNode::FindOrAddChild(std::string_view name) {
  TxmlNode* c = FindChild(name);
  return c ? c : AddChild(name);
}

std::string TxmlNode::GetChildContent(std::string_view name) const {
  TxmlNode* c = FindChild(name);
  return c ? c->GetContent() : std::string();
}

void TxmlNode::SetChildContent(std::string_view name, std::string_view value) {
  FindOrAddChild(name)->SetContent(value);
}

int32_t TxmlNode::GetAttributeInt(std::string_view name, int32_t def) const {
  int32_t v;
  return TryInt32(GetAttribute(name), v) ? v : def;
}

void TxmlNode::SetAttributeInt(std::string_view name, int64_t value) {
  SetAttribute(name, std::to_string(value));
}

double TxmlNode::GetAttributeFloat(std::string_view name, double def) const {
  double v;
  return LKTryParseFloat(GetAttribute(name), v) ? v : def;
}

void TxmlNode::SetAttributeFloat(std::string_view name, double value) {
  SetAttribute(name, LKFloatToString(value));
}

bool TxmlNode::GetAttributeBool(std::string_view name, bool def) const {
  return LKStrToBool(GetAttribute(name), def);
}

void TxmlNode::SetAttributeBool(std::string_view name, bool value) {
  SetAttribute(name, value ? "-1" : "0");
}

int32_t TxmlNode::GetContentInt() const {
  int32_t v;
  return TryInt32(GetContent(), v) ? v : 0;
}

void TxmlNode::SetContentInt(int64_t value) {
  SetContent(std::to_string(value));
}

double TxmlNode::GetContentFloat() const {
  double v;
  return LKTryParseFloat(GetContent(), v) ? v : std::numeric_limits<double>::quiet_NaN();
}

void TxmlNode::SetContentFloat(double value) {
  SetContent(LKFloatToString(value));
}

bool TxmlNode::GetContentBool(bool def) const {
  return LKStrToBool(GetContent(), def);
}

void TxmlNode::SetContentBool(bool value) {
  SetContent(value ? "-1" : "0");
}

int32_t TxmlNode::GetChildInt(std::string_view name, int32_t def) const {
  TxmlNode* c = FindChild(name);
  return c ? c->GetContentInt() : def;
}

void TxmlNode::SetChildInt(std::string_view name, int64_t value) {
  FindOrAddChild(name)->SetContentInt(value);
}

double TxmlNode::GetChildFloat(std::string_view name, double def) const {
  TxmlNode* c = FindChild(name);
  return c ? c->GetContentFloat() : def;
}

void TxmlNode::SetChildFloat(std::string_view name, double value) {
  FindOrAddChild(name)->SetContentFloat(value);
}

bool TxmlNode::GetChildBool(std::string_view name, bool def) const {
  TxmlNode* c = FindChild(name);
  return c ? c->GetContentBool(def) : def;
}

void TxmlNode::SetChildBool(std::string_view name, bool value) {
  FindOrAddChild(name)->SetContentBool(value);
}

// ---------------------------------------------------------------------------
// TxmlDocument

TxmlDocument::TxmlDocument() {
  FDoc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  xmlNodePtr root = xmlNewDocNode(FDoc, nullptr, reinterpret_cast<const xmlChar*>("root"), nullptr);
  xmlDocSetRootElement(FDoc, root);
  FRoot = std::make_unique<TxmlNode>(this, nullptr, root);
}

TxmlDocument::~TxmlDocument() {
  FreeAll();
}

void TxmlDocument::FreeAll() {
  FRoot.reset();
  if (FDoc) xmlFreeDoc(FDoc);
  FDoc = nullptr;
}

void TxmlDocument::LoadFromStream(std::istream* stream, TxmlParserFlags flags) {
  if (!stream) return;
  std::string buffer((std::istreambuf_iterator<char>(*stream)), std::istreambuf_iterator<char>());
  LoadFromMemory(buffer.data(), buffer.size(), flags);
}

void TxmlDocument::LoadFromString(std::string_view text) {
  LoadFromMemory(text.data(), text.size(), 0);
}

void TxmlDocument::LoadFromMemory(const char* data, size_t size, TxmlParserFlags flags) {
  LoadFromMemory(data, size, flags, TxmlReadGuard{});
}

void TxmlDocument::LoadFromMemory(const char* data, size_t size, TxmlParserFlags flags,
                                  const TxmlReadGuard& guard) {
  FreeAll();
  RequireReadableSize(size);
  CheckText(data, size, guard);
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) throw ExmlParserError("out of memory", XML_ERR_NO_MEMORY, 0);
  xmlDocPtr doc;
  if (guard.Stop) {
    TSlicedText text{size ? data : "", size, 0, guard.Stop};
    doc = xmlCtxtReadIO(ctxt, ReadSlice, nullptr, &text, nullptr, nullptr, ReadOptions);
    if (guard.Stop->load(std::memory_order_relaxed)) {
      xmlFreeParserCtxt(ctxt);
      FreeDocAside(doc);
      throw ExmlCancelled();
    }
  } else {
    // Without a Stop the text is read as it always was.
    doc = xmlCtxtReadMemory(ctxt, size ? data : "", static_cast<int>(size), nullptr, nullptr,
                            ReadOptions);
  }
  int errNo = ctxt->errNo;
  if (errNo != 0 || !doc) {
    const xmlError* err = xmlCtxtGetLastError(ctxt);
    std::string message =
        err && err->message ? LKTrimControls(err->message) : std::string("no document");
    int line = err ? err->line : 0;
    if (errNo == 0) errNo = err && err->code ? err->code : XML_ERR_DOCUMENT_EMPTY;
    if (doc) xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctxt);
    throw ExmlParserError(message, errNo, line);
  }
  xmlFreeParserCtxt(ctxt);

  if (flags & pfValidateDTD) {
    // An external subset would be fetched by the validator: refuse it.
    bool external = doc->intSubset && (doc->intSubset->ExternalID || doc->intSubset->SystemID);
    bool valid = false;
    if (!external) {
      xmlValidCtxtPtr vctxt = xmlNewValidCtxt();
      if (!vctxt) {
        xmlFreeDoc(doc);
        throw ExmlValidityError();
      }
      vctxt->error = IgnoreValidityMessage;
      vctxt->warning = IgnoreValidityMessage;
      valid = xmlValidateDocument(vctxt, doc) != 0;
      xmlFreeValidCtxt(vctxt);
    }
    if (!valid) {
      xmlFreeDoc(doc);
      throw ExmlValidityError();
    }
  }
  FDoc = doc;
  try {
    TWrapStop stop(guard.Stop);
    FRoot = std::make_unique<TxmlNode>(this, nullptr, xmlDocGetRootElement(doc));
  } catch (const ExmlCancelled&) {
    FRoot.reset();
    FreeDocAside(FDoc);
    FDoc = nullptr;
    throw;
  } catch (...) {
    FreeAll();
    throw;
  }
}

void TxmlDocument::LoadFromFile(const std::string& fileName, TxmlParserFlags flags) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error(Format("Unable to open file \"%s\"", fileName.c_str()));
  LoadFromStream(&in, flags);
}

std::string TxmlDocument::SaveToString() const {
  if (!FDoc) return std::string();
  xmlChar* mem = nullptr;
  int len = 0;
  xmlDocDumpFormatMemoryEnc(FDoc, &mem, &len, "UTF-8", 1);
  std::string s(reinterpret_cast<const char*>(mem), static_cast<size_t>(len));
  xmlFree(mem);
  return s;
}

void TxmlDocument::SaveToStream(std::ostream& stream) const {
  std::string s = SaveToString();
  stream.write(s.data(), static_cast<std::streamsize>(s.size()));
}

void TxmlDocument::SaveToFile(const std::string& fileName) const {
  LKReplaceFile(fileName, SaveToString());
}

// ---------------------------------------------------------------------------
// TxmlElementReader

struct TxmlElementReader::TError {
  bool Set = false;
  std::string Message;
  int Code = 0;
  int Line = 0;
};

struct TxmlElementReader::TSource {
  TSlicedText Text;
};

TxmlElementReader::TxmlElementReader(const char* data, size_t size)
    : TxmlElementReader(data, size, TxmlReadGuard{}) {}

TxmlElementReader::TxmlElementReader(const char* data, size_t size, const TxmlReadGuard& guard)
    : FError(std::make_unique<TError>()), FStop(guard.Stop) {
  RequireReadableSize(size);
  CheckText(data, size, guard);
  if (guard.Stop) {
    FSource = std::make_unique<TSource>(TSource{{size ? data : "", size, 0, guard.Stop}});
    FReader = xmlReaderForIO(ReadSlice, nullptr, &FSource->Text, nullptr, nullptr, ReadOptions);
  } else {
    FReader =
        xmlReaderForMemory(size ? data : "", static_cast<int>(size), nullptr, nullptr, ReadOptions);
  }
  if (!FReader) throw ExmlParserError("out of memory", XML_ERR_NO_MEMORY, 0);
  // The first error is the one reported, as the tree's parser reports it;
  // a warning is no error.
  xmlTextReaderSetStructuredErrorHandler(
      FReader,
      [](void* arg, xmlErrorPtr error) {
        auto* e = static_cast<TError*>(arg);
        if (e->Set || !error || error->level < XML_ERR_ERROR) return;
        e->Set = true;
        e->Message = error->message ? LKTrimControls(error->message) : std::string("no document");
        e->Code = error->code;
        e->Line = error->line;
      },
      FError.get());
}

TxmlElementReader::~TxmlElementReader() {
  FCurrent.reset(); // its nodes belong to the reader
  xmlFreeTextReader(FReader);
}

// The reader's error: the first one it reported, else that it read nothing.
void TxmlElementReader::Fail() {
  FDone = true;
  if (!FError->Set) throw ExmlParserError("no document", XML_ERR_DOCUMENT_EMPTY, 0);
  throw ExmlParserError(FError->Message, FError->Code ? FError->Code : XML_ERR_INTERNAL_ERROR,
                        FError->Line);
}

// One step of the reader; false at the end. Throws on an error met on the way.
bool TxmlElementReader::Read(int (*move)(_xmlTextReader*)) {
  const int ret = move(FReader);
  if (FStop && FStop->load(std::memory_order_relaxed)) {
    FDone = true;
    throw ExmlCancelled();
  }
  if (ret < 0 || FError->Set) Fail();
  return ret == 1;
}

// To the next node inside the root (past the current node's subtree when
// skip); false once the root has ended. A text without a root is refused.
bool TxmlElementReader::NextInRoot(bool skip) {
  while (!FDone) {
    if (!Read(skip ? xmlTextReaderNext : xmlTextReaderRead)) {
      FDone = true;
      if (!FInRoot) throw ExmlParserError("no document", XML_ERR_DOCUMENT_EMPTY, 0);
      return false;
    }
    skip = false;
    const int depth = xmlTextReaderDepth(FReader);
    if (FInRoot) {
      if (depth > 0) return true;
      FDone = true; // the root's end
    } else if (depth == 0 && xmlTextReaderNodeType(FReader) == XML_READER_TYPE_ELEMENT) {
      FInRoot = true;
      FDone = xmlTextReaderIsEmptyElement(FReader) != 0;
    }
  }
  return false;
}

TxmlNode* TxmlElementReader::Next() {
  // Past the element handed out last, without reading into it again.
  bool skip = FCurrent != nullptr;
  FCurrent.reset();
  while (NextInRoot(skip)) {
    skip = false;
    if (xmlTextReaderDepth(FReader) != 1 ||
        xmlTextReaderNodeType(FReader) != XML_READER_TYPE_ELEMENT)
      continue; // text, comments between
    xmlNodePtr node = xmlTextReaderExpand(FReader);
    if (FStop && FStop->load(std::memory_order_relaxed)) {
      FDone = true;
      throw ExmlCancelled();
    }
    if (!node) Fail();
    TWrapStop stop(FStop);
    FCurrent = std::make_unique<TxmlNode>(nullptr, nullptr, node);
    return FCurrent.get();
  }
  return nullptr;
}

void TxmlElementReader::Check(const char* data, size_t size,
                              const std::function<void(const TListElement&)>& each) {
  Check(data, size, each, TxmlReadGuard{});
}

void TxmlElementReader::Check(const char* data, size_t size,
                              const std::function<void(const TListElement&)>& each,
                              const TxmlReadGuard& guard) {
  bool broken = true;
  try {
    TxmlElementReader reader(data, size, guard);
    std::optional<TListElement> element;
    auto tell = [&] {
      if (element && each) {
        broken = false; // the text reads: what each refuses is its own
        each(*element);
        broken = true;
      }
      element.reset();
    };
    bool inID = false; // the text of an "ID" child is being gathered
    // Every node inside the root must be one a tree holds.
    while (reader.NextInRoot(false)) {
      xmlNodePtr node = xmlTextReaderCurrentNode(reader.FReader);
      if (!node) continue;
      KnownNodeType(node);
      if (!each) continue;
      const int type = xmlTextReaderNodeType(reader.FReader);
      const int depth = xmlTextReaderDepth(reader.FReader);
      if (inID && depth == 3 &&
          (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
           type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE || type == XML_READER_TYPE_WHITESPACE)) {
        if (const xmlChar* text = xmlTextReaderConstValue(reader.FReader))
          element->IDs.back() += reinterpret_cast<const char*>(text);
        continue;
      }
      if (depth <= 2) inID = false;
      if (type != XML_READER_TYPE_ELEMENT) continue;
      if (depth == 1) {
        tell();
        element = TListElement{reinterpret_cast<const char*>(node->name), {}};
      } else if (depth == 2 && element && SameName(node->name, "ID")) {
        if (xmlTextReaderHasAttributes(reader.FReader) == 1) {
          xmlChar* noprop = xmlTextReaderGetAttribute(reader.FReader, BAD_CAST "noprop");
          const bool skipped = noprop && xmlStrEqual(noprop, BAD_CAST "noprop");
          xmlFree(noprop);
          if (skipped) continue;
        }
        element->IDs.emplace_back();
        inID = xmlTextReaderIsEmptyElement(reader.FReader) == 0;
      }
    }
    tell();
    while (reader.Read(xmlTextReaderRead)) {
    } // what follows the root must read too
  } catch (const ExmlCancelled&) {
    throw;
  } catch (const std::exception&) {
    if (!broken) throw;
    // The tree's parser names the fault of a broken text more plainly (the
    // reader's says "Extra content" of a text cut short), and a caller sees
    // the error a whole document gives. Only a broken text pays for it.
    TxmlDocument doc;
    doc.LoadFromMemory(data, size, 0, guard);
    throw; // refused by the reader alone
  }
}

// Replaces the file at path by data without ever leaving it half-written:
// the data goes to a temporary file in the same directory, which is flushed
// to disk and then renamed over the file. A symbolic link is followed so
// the link itself survives.
void LKReplaceFile(const std::string& path, const std::string& data) {
  std::string target = path;
  std::error_code ec;
  namespace fs = std::filesystem;
  if (fs::is_symlink(path, ec)) {
    fs::path resolved = fs::canonical(path, ec);
    if (!ec) target = resolved.string();
  }

  std::string temp = target + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) throw std::system_error(errno, std::generic_category(), path);
  // A new file is private to the user; an existing one keeps its mode.
  struct stat st;
  if (stat(target.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);

  const char* p = data.data();
  size_t left = data.size();
  int err = 0;
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (!err && fsync(fd) != 0) err = errno;
  if (close(fd) != 0 && !err) err = errno;
  if (!err && rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err) {
    unlink(temp.c_str());
    throw std::system_error(err, std::generic_category(), path);
  }
  // The rename itself reaches the disk only with its directory.
  LKSyncDirectory(std::filesystem::path(target).parent_path().string());
}

void LKSyncDirectory(const std::string& directory) {
  const int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return; // nothing more can be done for it
  fsync(fd);
  close(fd);
}
