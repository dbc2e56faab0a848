#include "framework/LKXML.h"
#include "framework/LKXMLTextScan.h"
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
// Reading with a Stop: libxml2 takes the text in slices through a read
// callback, which ends the input once Stop is set.

namespace {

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
  LKCheckXMLText(data, size, guard);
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
  LKCheckXMLText(data, size, guard);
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
