// LKXML: a thin object layer over libxml2. Every XML document of the editor
// (API replies, the uploaded transaction, config.xml) is read and written
// through these wrappers.
#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <climits>
#include <limits>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;
struct _xmlAttr;
struct _xmlTextReader;

class ExmlParserError : public std::runtime_error {
public:
  ExmlParserError(const std::string& message, int errorNumber, int line);
  int ErrorNumber = 0;
  int Line = 0;
};

// A read stopped through its guard's Stop flag; never a verdict on the text.
class ExmlCancelled : public std::runtime_error {
public:
  ExmlCancelled() : std::runtime_error("reading was cancelled") {}
};

class ExmlValidityError : public std::runtime_error {
public:
  ExmlValidityError() : std::runtime_error("XML not valid.") {}
};

// The conversion error of text that does not read as the requested type.
class EConvertError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

enum TxmlNodeType { ntElement, ntText, ntComment, ntCDATA, ntOther };

enum TxmlParserFlag : unsigned { pfValidateDTD = 1u };
using TxmlParserFlags = unsigned;

// The most attributes one element may carry, namespace declarations
// included; also the most namespace declarations in force on one element.
// libxml2's cost per element grows with the square of its attributes, so a
// text beyond this is refused before libxml2 sees it.
constexpr int xmlMaxAttributes = 256;

// How a reader of outside text may be held in check.
struct TxmlReadGuard {
  // Set from another thread: reading ends soon after with ExmlCancelled.
  const std::atomic<bool>* Stop = nullptr;
  // Text from a server: a document type declaration refuses it.
  bool RefuseDocType = false;
  // The same bytes passed this guard's check before (a second reading of
  // a reply): they are not scanned again.
  bool Checked = false;
};

std::string NodeTypeToString(int type);

class TxmlDocument;
class TxmlNode;

class TxmlAttribute {
public:
  TxmlAttribute(TxmlNode* owner, _xmlAttr* attr) : FOwner(owner), FAttr(attr) {}
  std::string GetName() const;
  std::string GetValue() const;
  void SetValue(std::string_view value);
  TxmlNode* Owner() const { return FOwner; }
  _xmlAttr* Handle() const { return FAttr; }

private:
  TxmlNode* FOwner;
  _xmlAttr* FAttr;
};

class TxmlNode;
using TxmlNodeArray = std::vector<TxmlNode*>;

class TxmlNode {
public:
  TxmlNode(TxmlDocument* document, TxmlNode* parent, _xmlNode* node);
  ~TxmlNode();
  TxmlNode(const TxmlNode&) = delete;
  TxmlNode& operator=(const TxmlNode&) = delete;

  TxmlDocument* Document() const { return FDocument; }
  TxmlNode* Parent() const { return FParent; }
  TxmlNodeType NodeType() const { return FNodeType; }
  _xmlNode* Handle() const { return FNode; }
  const std::vector<std::unique_ptr<TxmlNode>>& Children() const { return FChildren; }
  const std::vector<std::unique_ptr<TxmlAttribute>>& Attributes() const { return FAttributes; }

  std::string GetName() const;
  void SetName(std::string_view name);
  bool NameIs(std::string_view name) const; // ASCII case ignored

  std::string GetContent() const;
  void SetContent(std::string_view text);
  bool IsCDATA() const;
  void SetCDATA(bool on);

  std::string GetAttribute(std::string_view name) const;
  // Throws std::logic_error on a node that is not an element.
  void SetAttribute(std::string_view name, std::string_view value);
  void RemoveAttribute(std::string_view name);
  TxmlAttribute* FindAttribute(std::string_view name) const;

  // The first / every child element with that name.
  TxmlNode* FindChild(std::string_view name) const;
  TxmlNodeArray FindChildren(std::string_view name) const;
  TxmlNode* AddChild(std::string_view name);
  TxmlNode* FindOrAddChild(std::string_view name);
  std::string GetChildContent(std::string_view name) const;
  void SetChildContent(std::string_view name, std::string_view value);

  // Typed accessors; see the table of defaults in the header comment of each.
  int32_t GetAttributeInt(std::string_view name, int32_t def = 0) const;
  void SetAttributeInt(std::string_view name, int64_t value);
  double GetAttributeFloat(std::string_view name,
                           double def = std::numeric_limits<double>::quiet_NaN()) const;
  void SetAttributeFloat(std::string_view name, double value);
  bool GetAttributeBool(std::string_view name, bool def = false) const;
  void SetAttributeBool(std::string_view name, bool value);

  int32_t GetContentInt() const;
  void SetContentInt(int64_t value);
  double GetContentFloat() const;
  void SetContentFloat(double value);
  bool GetContentBool(bool def = false) const;
  void SetContentBool(bool value);

  int32_t GetChildInt(std::string_view name, int32_t def = 0) const;
  void SetChildInt(std::string_view name, int64_t value);
  double GetChildFloat(std::string_view name,
                       double def = std::numeric_limits<double>::quiet_NaN()) const;
  void SetChildFloat(std::string_view name, double value);
  bool GetChildBool(std::string_view name, bool def = false) const;
  void SetChildBool(std::string_view name, bool value);

  // Deletes the libxml2 node with its subtree and drops this wrapper from its
  // parent, which frees it: the node must not be used afterwards. The root
  // cannot be deleted.
  void Delete();

private:
  void LoadChildren();
  void ClearChildren();
  void DeleteTree(); // frees the libxml2 subtree (not the wrapper)

  TxmlDocument* FDocument;
  TxmlNode* FParent;
  _xmlNode* FNode;
  TxmlNodeType FNodeType = ntOther;
  bool FPendingCDATA = false;
  std::vector<std::unique_ptr<TxmlNode>> FChildren;
  std::vector<std::unique_ptr<TxmlAttribute>> FAttributes;
};

class TxmlDocument {
public:
  TxmlDocument();
  ~TxmlDocument();
  TxmlDocument(const TxmlDocument&) = delete;
  TxmlDocument& operator=(const TxmlDocument&) = delete;

  TxmlNode* Root() const { return FRoot.get(); }

  void LoadFromStream(std::istream* stream, TxmlParserFlags flags = 0);
  void LoadFromMemory(const char* data, size_t size, TxmlParserFlags flags = 0);
  void LoadFromMemory(const char* data, size_t size, TxmlParserFlags flags,
                      const TxmlReadGuard& guard);
  void LoadFromString(std::string_view text);
  void LoadFromFile(const std::string& fileName, TxmlParserFlags flags = 0);
  void SaveToStream(std::ostream& stream) const;
  void SaveToFile(const std::string& fileName) const;
  std::string SaveToString() const;

private:
  void FreeAll();
  _xmlDoc* FDoc = nullptr;
  std::unique_ptr<TxmlNode> FRoot;
};

// Reads the element children of a document's root one at a time, each as a
// small tree that is freed when the next one is read: a long list never
// stands in memory as one tree. Reads what TxmlDocument::LoadFromMemory
// reads, and refuses what it refuses (Check, with the same errors).
class TxmlElementReader {
public:
  // The text must stay alive and unchanged while the reader is used.
  TxmlElementReader(const char* data, size_t size);
  // The guard's Stop flag, if any, must outlive the reader.
  TxmlElementReader(const char* data, size_t size, const TxmlReadGuard& guard);
  ~TxmlElementReader();
  TxmlElementReader(const TxmlElementReader&) = delete;
  TxmlElementReader& operator=(const TxmlElementReader&) = delete;

  // The next element child of the root, or nullptr after the last one. It
  // lives until the next call. Throws ExmlParserError on a broken text,
  // ExmlCancelled once the guard's Stop is set.
  TxmlNode* Next();

  // What Check tells of each element child of the root: its name, and the
  // texts of its own "ID" children (the name's case aside; those marked
  // noprop, which a reader skips, left out), in their order.
  struct TListElement {
    std::string Name;
    std::vector<std::string> IDs;
  };
  // Reads the whole text once, keeping nothing: throws as LoadFromMemory
  // would on the same text, so that a later reading cannot fail halfway.
  // Tells each element child of the root to each, which may refuse it by
  // throwing.
  static void Check(const char* data, size_t size,
                    const std::function<void(const TListElement&)>& each = nullptr);
  static void Check(const char* data, size_t size,
                    const std::function<void(const TListElement&)>& each,
                    const TxmlReadGuard& guard);

private:
  [[noreturn]] void Fail();
  bool Read(int (*move)(_xmlTextReader*));
  bool NextInRoot(bool skip);
  _xmlTextReader* FReader = nullptr;
  std::unique_ptr<TxmlNode> FCurrent;
  struct TError;
  std::unique_ptr<TError> FError;
  struct TSource;
  std::unique_ptr<TSource> FSource; // the text handed to libxml2 in slices, with a Stop
  const std::atomic<bool>* FStop = nullptr;
  bool FInRoot = false;
  bool FDone = false;
};

// Replaces the file at path by data without ever leaving it half-written (a
// temporary file in the same directory, synced, then renamed over it).
// Throws std::system_error with the system's reason.
void LKReplaceFile(const std::string& path, const std::string& data);
// Makes the directory's entries (a rename, a removal) last a power cut.
void LKSyncDirectory(const std::string& directory);

// Locale-independent number text, shared by the XML accessors and the
// generic serialiser.
bool LKTryParseInt64(std::string_view text, int64_t& out);
bool LKTryParseUInt64(std::string_view text, uint64_t& out);
bool LKTryParseFloat(std::string_view text, double& out);
std::string LKFloatToString(double value);
// "True"/"False" in any case, or a number (non-zero is true); empty text gives
// def; anything else throws EConvertError.
bool LKStrToBool(std::string_view text, bool def);
