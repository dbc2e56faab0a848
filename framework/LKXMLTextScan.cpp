#include "framework/LKXMLTextScan.h"

#include "framework/LKTranslate.h"

#include "framework/LKBase.h"

#include <libxml/xmlerror.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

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
  throw ExmlParserError(LKTranslate("ExmlParserError", "the document's character encoding is not accepted here"),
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
  return s.size() >= n && LKSameText(prefix, s.substr(0, n));
}

// Encodings whose bytes for markup characters always stand for those: a
// multibyte character never holds one (its bytes are at or above 0x40).
bool IsByteCompatibleEncoding(const std::string& name) {
  static const char* const exact[] = {
      // untranslated: an encoding name
      "UTF-8",    "UTF8",      "US-ASCII", "ASCII",       "ISO-LATIN-1", "LATIN1",
      // untranslated: an encoding name
      "KOI8-R",   "KOI8-U",    "SHIFT_JIS", "SHIFT-JIS",  "SJIS",        "WINDOWS-31J",
      // untranslated: an encoding name
      "CP932",    "MS_KANJI",  "EUC-JP",   "EUC-KR",      "CP949",       "GB2312",
      // untranslated: an encoding name
      "GBK",      "CP936",     "GB18030",  "BIG5",        "CP950",       "BIG5-HKSCS",
      // untranslated: an encoding name
      "UTF-16",   "UTF16", // in a text of single bytes libxml2 keeps to UTF-8
  };
  for (const char* e : exact)
    if (LKSameText(e, name)) return true;
  // untranslated: an encoding name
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
    Refuse(LKArgs(LKTranslate("ExmlParserError", "an element has more than %1 attributes"),
                  {std::to_string(xmlMaxAttributes)}),
           XML_ERR_INTERNAL_ERROR, at);
  }
  [[noreturn]] void DocTypeTooComplex(size_t at) const {
    Refuse(LKTranslate("ExmlParserError", "the document type declaration is too complex to be read here"),
           XML_ERR_INTERNAL_ERROR,
           at);
  }
  [[noreturn]] void DocTypeMalformed(size_t at) const {
    Refuse(LKTranslate("ExmlParserError", "the document type declaration is malformed"),
           XML_ERR_DOCTYPE_NOT_FINISHED, at);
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
    auto is = [&](const char* e) { return LKSameText(e, name); };
    if (L.Width == 1) {
      if (!IsByteCompatibleEncoding(name)) RefuseEncoding();
      if constexpr (std::is_same_v<TUnits, TByteUnits>)
        // untranslated: an encoding name
        if (!is("UTF-8") && !is("UTF8") && !is("UTF-16") && !is("UTF16")) U.Utf8 = false;
      return;
    }
    if (L.Width == 2 &&
        // untranslated: an encoding name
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
        Refuse(LKTranslate("ExmlParserError",
                           "the document has a document type declaration, which is not accepted here"),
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
      Refuse(LKArgs(LKTranslate("ExmlParserError",
                                "an element has more than %1 namespace declarations in force"),
                    {std::to_string(xmlMaxAttributes)}),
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

} // namespace

void LKCheckXMLText(const char* data, size_t size, const TxmlReadGuard& guard) {
  if (guard.Stop && guard.Stop->load(std::memory_order_relaxed)) throw ExmlCancelled();
  if (guard.Checked) return;
  const auto* p = reinterpret_cast<const unsigned char*>(size ? data : "");
  const TLayout layout = DetectLayout(p, size);
  if (layout.Width == 1) return ScanUnits(TByteUnits(p, size), guard, layout);
  if (layout.Width == 2)
    return layout.BigEndian ? ScanUnits(TWideUnits<2, true>(p, size), guard, layout)
                            : ScanUnits(TWideUnits<2, false>(p, size), guard, layout);
  return layout.BigEndian ? ScanUnits(TWideUnits<4, true>(p, size), guard, layout)
                          : ScanUnits(TWideUnits<4, false>(p, size), guard, layout);
}
