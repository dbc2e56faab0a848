/*
 * Applies an XML transaction document to the sandbox database inside one savepoint and answers
 * with a status and a text. Parse builds the tree, ReadEntries turns each top element into a plain
 * entry and checks its shape, and only then does Applier run SQL, so a malformed document is
 * refused before the database is touched. Negative ids stand for objects the document creates;
 * Applier maps them to row ids before it applies the entries in document order. A refusal is
 * thrown as ImportError from wherever it arises, and ImportTransaction turns it into the result.
 */
#include "sandbox/SandboxImport.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sqlite3.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace morvek::sandbox {
namespace {

// Thrown by Refuse and caught in ImportTransaction, which copies both fields into its result. It
// has no base class, so a handler for std::exception would not catch it.
struct ImportError {
  int status;
  std::string message;
};

[[noreturn]] void Refuse(int status, std::string message) {
  throw ImportError{status, std::move(message)};
}

// ---------------------------------------------------------------------------
// Reading the document

std::string NameOf(xmlNodePtr node) {
  return reinterpret_cast<const char*>(node->name);
}

bool Is(xmlNodePtr node, const char* name) {
  return NameOf(node) == name;
}

// "<broadcast> at line 4", for messages.
std::string Where(xmlNodePtr node) {
  std::string where = "<";
  where += NameOf(node);
  where += "> at line ";
  where += std::to_string(xmlGetLineNo(node));
  return where;
}

// The four characters are XML's own white space. Null content counts as blank.
bool IsBlank(const xmlChar* text) {
  for (; text && *text; ++text)
    if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
  return true;
}

// The element children of a container element; text other than blanks
// between them is refused, comments and processing instructions are skipped.
std::vector<xmlNodePtr> ElementChildren(xmlNodePtr parent) {
  std::vector<xmlNodePtr> children;
  for (xmlNodePtr child = parent->children; child; child = child->next) {
    switch (child->type) {
    case XML_ELEMENT_NODE:
      children.push_back(child);
      break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
      if (!IsBlank(child->content)) Refuse(400, Where(parent) + " holds unexpected text");
      break;
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      break;
    default:
      Refuse(400, Where(parent) + " holds an unsupported node");
    }
  }
  return children;
}

// The text of a leaf element; an element inside it is refused.
std::string LeafText(xmlNodePtr node) {
  // A comment splits the text into several nodes, so the pieces are joined: 12, a comment, then 3
  // reads as 123. Blanks are kept; ParseInt trims them for numbers.
  std::string text;
  for (xmlNodePtr child = node->children; child; child = child->next) {
    switch (child->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
      if (child->content) text += reinterpret_cast<const char*>(child->content);
      break;
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      break;
    default:
      Refuse(400, Where(node) + " must hold text only");
    }
  }
  return text;
}

// Tells an absent attribute (nullopt) from an empty one (empty string). An attribute in a
// namespace does not match. The value is allocated by libxml2, so it is copied and then freed with
// xmlFree.
std::optional<std::string> Attribute(xmlNodePtr node, const char* name) {
  xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

std::string_view Trim(std::string_view text) {
  const char* blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::int64_t ParseInt(std::string_view raw, std::int64_t low, std::int64_t high,
                      const std::string& what) {
  std::string_view text = Trim(raw);
  std::int64_t value = 0;
  // from_chars stops at the first character it cannot use, so end must reach the end of the text:
  // "12a" stops at the a and is refused. It takes no leading plus sign, and a number beyond 64
  // bits sets ec. The bounds then narrow the range, so 3000000000 fails for an id.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low ||
      value > high)
    Refuse(400, what + " is not a valid integer: \"" + std::string(raw.substr(0, 40)) + "\"");
  return value;
}

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// Ids are held in 64 bits but must fit 32, including the negative ones by which a document names
// its new objects.
std::int64_t ReadId(xmlNodePtr node) {
  return ParseInt(LeafText(node), kInt32Min, kInt32Max, Where(node));
}

// The time is taken from the attribute alone; the element's own text is not looked at.
std::int64_t ReadUnix(xmlNodePtr node) {
  std::optional<std::string> unix = Attribute(node, "unix");
  if (!unix) Refuse(400, Where(node) + " lacks the attribute \"unix\"");
  return ParseInt(*unix, kInt64Min, kInt64Max, "the attribute \"unix\" of " + Where(node));
}

// The children of an object element by name. `single` names may appear at
// most once, `repeated` any number of times; other names are refused.
class ChildMap {
public:
  // Checks the names as it sorts the children, so a finished ChildMap holds just expected
  // elements. A list enters the map together with its first child, hence none is empty and Find
  // can take front().
  ChildMap(xmlNodePtr parent, std::initializer_list<const char*> single,
           std::initializer_list<const char*> repeated = {})
      : parent_(parent) {
    for (xmlNodePtr child : ElementChildren(parent)) {
      std::string name = NameOf(child);
      bool isSingle = false, known = false;
      for (const char* s : single)
        if (name == s) isSingle = known = true;
      for (const char* r : repeated)
        if (name == r) known = true;
      if (!known) Refuse(422, Where(parent) + ": unknown element <" + name + ">");
      auto& list = children_[name];
      if (isSingle && !list.empty())
        Refuse(400, Where(parent) + ": <" + name + "> appears more than once");
      list.push_back(child);
    }
  }

  xmlNodePtr Find(const char* name) const {
    auto it = children_.find(name);
    return it == children_.end() ? nullptr : it->second.front();
  }
  xmlNodePtr Require(const char* name) const {
    xmlNodePtr node = Find(name);
    if (!node) Refuse(400, Where(parent_) + " lacks the element <" + name + ">");
    return node;
  }
  // A missing child and an empty one both give an empty string; readers that must tell them apart
  // use Find.
  std::string Text(const char* name) const {
    xmlNodePtr node = Find(name);
    return node ? LeafText(node) : std::string();
  }
  std::vector<xmlNodePtr> All(const char* name) const {
    auto it = children_.find(name);
    return it == children_.end() ? std::vector<xmlNodePtr>{} : it->second;
  }

private:
  xmlNodePtr parent_;
  std::map<std::string, std::vector<xmlNodePtr>> children_;
};

// ---------------------------------------------------------------------------
// The entries of a document

enum class Kind { Station, Broadcast, Transmission, TransmissionClass };

const char* KindName(Kind kind) {
  switch (kind) {
  case Kind::Station:
    return "station";
  case Kind::Broadcast:
    return "broadcast";
  case Kind::Transmission:
    return "transmission";
  case Kind::TransmissionClass:
    return "transmission-class";
  }
  return "";
}

// Constant SQL per kind; table names never come from the document.
const char* TableOf(Kind kind) {
  switch (kind) {
  case Kind::Station:
    return "stations";
  case Kind::Broadcast:
    return "broadcasts";
  case Kind::Transmission:
    return "transmissions";
  case Kind::TransmissionClass:
    return "transmission_classes";
  }
  return "";
}

struct StationEntry {
  // The element's description, taken while the tree is at hand, so that Applier can name it in
  // messages without the XML node.
  std::string where;
  std::int64_t id = 0;
  std::string enigma, morvek, nickname, description, status, location;
};

struct FrequencyEntry {
  std::int64_t hz = 0;
  std::string modulation;
};

struct BroadcastEntry {
  std::string where;
  std::int64_t id = 0, stationId = 0, start = 0;
  std::optional<std::int64_t> end;
  std::string type;
  bool confirmed = false;
  std::vector<FrequencyEntry> frequencies;
};

struct ExtendedString {
  std::string value, lang, foreign;
};

struct GroupEntry {
  std::string where;
  std::string tableName;
  std::vector<ExtendedString> items;
};

struct TransmissionEntry {
  std::string where;
  std::int64_t id = 0, broadcastId = 0, classId = 0, timestamp = 0;
  ExtendedString callsign;
  // Optional because absence means something: an update then keeps the stored text, while an empty
  // element overwrites it with an empty one.
  std::optional<std::string> recordingUrl, remarks;
  std::vector<GroupEntry> groups;
};

struct DeleteEntry {
  std::string where;
  Kind kind = Kind::Station;
  std::int64_t id = 0;
};

using Entry = std::variant<StationEntry, BroadcastEntry, TransmissionEntry, DeleteEntry>;

// Every child but ID may be left out and then reads as empty text, which an update writes over the
// stored value.
StationEntry ReadStation(xmlNodePtr node) {
  ChildMap children(node, {"ID", "EnigmaIdentifier", "MorvekIdentifier", "Nickname", "Description",
                           "Status", "Location"});
  StationEntry entry;
  entry.where = Where(node);
  entry.id = ReadId(children.Require("ID"));
  entry.enigma = children.Text("EnigmaIdentifier");
  entry.morvek = children.Text("MorvekIdentifier");
  entry.nickname = children.Text("Nickname");
  entry.description = children.Text("Description");
  entry.status = children.Text("Status");
  entry.location = children.Text("Location");
  return entry;
}

BroadcastEntry ReadBroadcast(xmlNodePtr node) {
  ChildMap children(node, {"ID", "StationID", "Start", "End", "Type", "Confirmed"}, {"frequency"});
  BroadcastEntry entry;
  entry.where = Where(node);
  entry.id = ReadId(children.Require("ID"));
  entry.stationId = ReadId(children.Require("StationID"));
  entry.start = ReadUnix(children.Require("Start"));
  if (xmlNodePtr end = children.Find("End")) entry.end = ReadUnix(end);
  entry.type = LeafText(children.Require("Type"));
  // The text is compared as it stands, so case and surrounding blanks count: "Data" is refused.
  if (entry.type != "data" && entry.type != "continous")
    Refuse(422, Where(children.Find("Type")) + ": unknown broadcast type \"" +
                    entry.type.substr(0, 40) + "\" (expected data or continous)");
  // The element's presence sets the flag; its text is not read.
  entry.confirmed = children.Find("Confirmed") != nullptr;
  for (xmlNodePtr frequency : children.All("frequency")) {
    FrequencyEntry f;
    // The range admits negative numbers so that the next line can refuse them as 422 with their
    // own message instead of 400.
    f.hz = ParseInt(LeafText(frequency), kInt32Min, kInt32Max, Where(frequency));
    if (f.hz < 0) Refuse(422, Where(frequency) + ": a frequency cannot be negative");
    f.modulation = Attribute(frequency, "modulation").value_or("");
    entry.frequencies.push_back(std::move(f));
  }
  return entry;
}

// Plain and foreign renderings: an element without "lang" (or with an empty
// one) starts a new value, the next one with "lang" is its foreign form.
void ReadExtendedList(const std::vector<xmlNodePtr>& nodes, std::vector<ExtendedString>& out) {
  // True while no plain value is waiting for a foreign form. Plain A, foreign A, plain B gives two
  // values: A with its rendering and B without one. A second foreign element straight after the
  // first finds the flag set and is refused.
  bool foreignTaken = true;
  for (xmlNodePtr node : nodes) {
    std::string lang = Attribute(node, "lang").value_or("");
    if (lang.empty()) {
      out.push_back(ExtendedString{LeafText(node), "", ""});
      foreignTaken = false;
    } else if (out.empty()) {
      // Tested before foreignTaken, which also starts out true, so that a leading foreign element
      // gets the fitting message.
      Refuse(422, Where(node) + ": a foreign rendering must follow its plain value");
    } else if (foreignTaken) {
      Refuse(400, Where(node) + ": a value has more than one foreign rendering");
    } else {
      out.back().lang = lang;
      out.back().foreign = LeafText(node);
      foreignTaken = true;
    }
  }
}

TransmissionEntry ReadTransmission(xmlNodePtr node) {
  ChildMap children(
      node, {"ID", "BroadcastID", "ClassID", "Timestamp", "Contents", "RecordingURL", "Remarks"},
      {"Callsign"});
  TransmissionEntry entry;
  entry.where = Where(node);
  entry.id = ReadId(children.Require("ID"));
  entry.broadcastId = ReadId(children.Require("BroadcastID"));
  entry.classId = ReadId(children.Require("ClassID"));
  entry.timestamp = ReadUnix(children.Require("Timestamp"));
  // Callsign counts as repeated because the plain and the foreign form are two elements; the
  // pairing brings them down to one value.
  std::vector<ExtendedString> callsigns;
  ReadExtendedList(children.All("Callsign"), callsigns);
  if (callsigns.size() > 1) Refuse(400, entry.where + " has more than one plain <Callsign>");
  if (!callsigns.empty()) entry.callsign = callsigns.front();
  if (xmlNodePtr url = children.Find("RecordingURL")) entry.recordingUrl = LeafText(url);
  if (xmlNodePtr remarks = children.Find("Remarks")) entry.remarks = LeafText(remarks);
  // No Contents and an empty Contents both leave the groups empty, and Applier then deletes the
  // groups a stored transmission had.
  if (xmlNodePtr contents = children.Find("Contents")) {
    for (xmlNodePtr groupNode : ElementChildren(contents)) {
      if (!Is(groupNode, "group"))
        Refuse(422, Where(contents) + ": unknown element <" + NameOf(groupNode) + ">");
      GroupEntry group;
      group.where = Where(groupNode);
      std::optional<std::string> name = Attribute(groupNode, "name");
      if (!name || name->empty())
        Refuse(422, group.where + " does not name its table (attribute \"name\")");
      group.tableName = *name;
      ChildMap items(groupNode, {}, {"item"});
      ReadExtendedList(items.All("item"), group.items);
      entry.groups.push_back(std::move(group));
    }
  }
  return entry;
}

DeleteEntry ReadDelete(xmlNodePtr node) {
  ChildMap children(node, {}); // a delete element holds no elements
  DeleteEntry entry;
  entry.where = Where(node);
  std::optional<std::string> type = Attribute(node, "type");
  std::optional<std::string> id = Attribute(node, "id");
  if (!type) Refuse(400, entry.where + " lacks the attribute \"type\"");
  if (!id) Refuse(400, entry.where + " lacks the attribute \"id\"");
  if (*type == "station")
    entry.kind = Kind::Station;
  else if (*type == "broadcast")
    entry.kind = Kind::Broadcast;
  else if (*type == "transmission")
    entry.kind = Kind::Transmission;
  else if (*type == "transmission-class")
    entry.kind = Kind::TransmissionClass;
  else
    Refuse(422, entry.where + ": unknown type \"" + type->substr(0, 40) + "\"");
  entry.id = ParseInt(*id, kInt32Min, kInt32Max, "the attribute \"id\" of " + entry.where);
  if (entry.id < 0)
    Refuse(422, entry.where + ": objects with negative ids exist only in the editor and "
                              "cannot be deleted");
  return entry;
}

// Entries keep document order, which Applier relies on: an update after a delete of the same
// object must fail.
std::vector<Entry> ReadEntries(xmlNodePtr root) {
  if (!Is(root, "morvek-transaction"))
    Refuse(400, "the root element is <" + NameOf(root) + ">, not <morvek-transaction>");
  std::vector<Entry> entries;
  for (xmlNodePtr node : ElementChildren(root)) {
    if (Is(node, "station"))
      entries.emplace_back(ReadStation(node));
    else if (Is(node, "broadcast"))
      entries.emplace_back(ReadBroadcast(node));
    else if (Is(node, "transmission"))
      entries.emplace_back(ReadTransmission(node));
    else if (Is(node, "delete"))
      entries.emplace_back(ReadDelete(node));
    else if (Is(node, "transmission-class"))
      Refuse(422, Where(node) + ": transmission classes are read-only through import");
    else
      Refuse(422, "unknown element " + Where(node));
  }
  return entries;
}

// Parses without network access, entity substitution or DTD loading; a
// document type declaration stops the parser before it can declare anything.
struct DocFree {
  void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
struct CtxtFree {
  void operator()(xmlParserCtxtPtr ctxt) const { xmlFreeParserCtxt(ctxt); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// Installed as the SAX handler for the internal subset, which libxml2 calls on meeting a DOCTYPE.
// The user data it receives is the parser context itself; the name and the identifiers of the
// declaration are not needed.
void StopAtDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
  ctxt->_private = ctxt; // marks the reason for the stop
  xmlStopParser(ctxt);
}

void Silent(void*, const char*, ...) {}

// Some parser errors (encoding conversion) bypass the parser context and go
// to the thread's generic handler, which prints them; they would put request
// bytes into the server's log. Silenced while parsing, restored afterwards.
class QuietParser {
public:
  // Handler and context are saved as a pair, since the old handler expects its own context back.
  QuietParser() : handler_(xmlGenericError), context_(xmlGenericErrorContext) {
    xmlSetGenericErrorFunc(nullptr, Silent);
  }
  ~QuietParser() { xmlSetGenericErrorFunc(context_, handler_); }
  QuietParser(const QuietParser&) = delete;
  QuietParser& operator=(const QuietParser&) = delete;

private:
  xmlGenericErrorFunc handler_;
  void* context_;
};

DocPtr Parse(std::string_view document) {
  // xmlCtxtReadMemory takes the size as an int, so a greater one must be refused before the cast.
  if (document.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    Refuse(413, "the document is too large");
  // Declared before the parser context, so it is destroyed after it and messages stay silenced
  // while the context is freed.
  QuietParser quiet;
  std::unique_ptr<xmlParserCtxt, CtxtFree> ctxt(xmlNewParserCtxt());
  if (!ctxt) throw std::bad_alloc();
  ctxt->sax->internalSubset = StopAtDoctype;
  ctxt->_private = nullptr;
  // NONET bars network access, NOERROR and NOWARNING stop reports to the error handlers, and
  // BIG_LINES keeps line numbers above 65535 right for Where. Without XML_PARSE_RECOVER a
  // malformed document yields no tree.
  int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES;
  DocPtr doc(xmlCtxtReadMemory(ctxt.get(), document.data(), static_cast<int>(document.size()),
                               "import.xml", nullptr, options));
  // Comes before the test of doc, because a stopped parse can also leave no tree and would then be
  // reported as malformed XML.
  if (ctxt->_private) Refuse(400, "document type declarations are not accepted");
  if (!doc) {
    const xmlError* error = xmlCtxtGetLastError(ctxt.get());
    std::string reason = error && error->message ? error->message : "unknown error";
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
      reason.pop_back();
    std::string line = error ? " at line " + std::to_string(error->line) : "";
    Refuse(400, "the document is not well-formed XML" + line + ": " + reason);
  }
  if (xmlGetIntSubset(doc.get())) Refuse(400, "document type declarations are not accepted");
  if (!xmlDocGetRootElement(doc.get())) Refuse(400, "the document has no root element");
  return doc;
}

// ---------------------------------------------------------------------------
// Applying the entries

class Applier {
public:
  explicit Applier(SqliteDb& db) : db_(db) {}

  // The order is fixed: ids are reserved first, so that an element may refer to a new object
  // further down, and references are checked last, when each entry has had its effect. An Applier
  // serves one document, as its counts and maps are not reset. The reply starts with the counts,
  // then has a line such as "created station -1 as 8" for each new object.
  std::string Apply(const std::vector<Entry>& entries) {
    ReserveIds(entries);
    for (const Entry& entry : entries)
      std::visit([this](const auto& e) { Do(e); }, entry);
    CheckReferences();
    std::string reply = "Import successful: " + std::to_string(created_.size()) + " created, " +
                        std::to_string(updated_) + " updated, " + std::to_string(deleted_) +
                        " deleted.\n";
    for (const std::string& line : created_)
      reply += line + "\n";
    return reply;
  }

private:
  using Key = std::pair<Kind, std::int64_t>;

  // New ids follow the highest id ever handed out for the table, so that a
  // deleted object's id never comes back.
  void ReserveIds(const std::vector<Entry>& entries) {
    // The next id to give out per kind, read from the database once and then counted up here,
    // since no row is inserted during this pass. With 8 free for stations, -1 and -2 in document
    // order get 8 and 9.
    std::map<Kind, std::int64_t> next;
    auto reserve = [&](Kind kind, std::int64_t localId, const std::string& where) {
      if (localId >= 0) return;
      // The kind is part of the key, so station -1 and broadcast -1 may stand side by side.
      if (newIds_.count({kind, localId}))
        Refuse(422, where + ": " + KindName(kind) + " " + std::to_string(localId) +
                        " is defined more than once");
      auto it = next.find(kind);
      if (it == next.end()) it = next.emplace(kind, NextFreeId(kind)).first;
      if (it->second > kInt32Max)
        Refuse(507, std::string("no ids are left for new ") + KindName(kind) + "s");
      newIds_[{kind, localId}] = it->second++;
    };
    for (const Entry& entry : entries) {
      if (auto* s = std::get_if<StationEntry>(&entry)) reserve(Kind::Station, s->id, s->where);
      if (auto* b = std::get_if<BroadcastEntry>(&entry)) reserve(Kind::Broadcast, b->id, b->where);
      if (auto* t = std::get_if<TransmissionEntry>(&entry))
        reserve(Kind::Transmission, t->id, t->where);
    }
  }

  std::int64_t NextFreeId(Kind kind) {
    std::string table = TableOf(kind); // a constant, never document text
    // Both sources default to 0, so an empty table with no recorded sequence starts at 1. With a
    // recorded sequence of 12 and 9 as the highest row left, the result is 13.
    SqliteStmt stmt(db_, "SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = '" +
                             table + "'), 0), coalesce((SELECT max(id) FROM " + table +
                             "), 0)) + 1");
    stmt.Step();
    return stmt.Int(0);
  }

  bool Exists(Kind kind, std::int64_t id) {
    SqliteStmt stmt(db_, std::string("SELECT 1 FROM ") + TableOf(kind) + " WHERE id = ?");
    stmt.Bind(1, id);
    return stmt.Step();
  }

  // The row id an element's reference stands for.
  std::int64_t Resolve(Kind kind, std::int64_t id, const std::string& where) {
    // A negative id resolves from the map even if its row is not inserted yet, which the deferred
    // foreign keys allow. An id of zero or more must have its row at this moment.
    if (id < 0) {
      auto it = newIds_.find({kind, id});
      if (it == newIds_.end())
        Refuse(422, where + " refers to " + KindName(kind) + " " + std::to_string(id) +
                        ", which the document does not create");
      return it->second;
    }
    if (!Exists(kind, id))
      Refuse(422, where + " refers to " + KindName(kind) + " " + std::to_string(id) +
                      ", which does not exist");
    return id;
  }

  // For an update: the object must exist at this point of the document.
  void RequireExisting(Kind kind, std::int64_t id, const std::string& where) {
    if (Exists(kind, id)) return;
    // removed_ only picks the message here: both cases are refused, but a deletion in this
    // document is named as the cause.
    if (removed_.count({kind, id}))
      Refuse(422, where + ": " + KindName(kind) + " " + std::to_string(id) +
                      " was deleted earlier in the document");
    Refuse(422, where + ": " + KindName(kind) + " " + std::to_string(id) + " does not exist");
  }

  // Returns the row id and whether the element creates the row.
  std::pair<std::int64_t, bool> Target(Kind kind, std::int64_t id, const std::string& where) {
    if (id < 0) {
      // at() finds the key because ReserveIds went over the same entries first.
      std::int64_t rowId = newIds_.at({kind, id});
      created_.push_back(std::string("created ") + KindName(kind) + " " + std::to_string(id) +
                         " as " + std::to_string(rowId));
      return {rowId, true};
    }
    RequireExisting(kind, id, where);
    ++updated_;
    return {id, false};
  }

  void Do(const StationEntry& e) {
    auto [id, create] = Target(Kind::Station, e.id, e.where);
    // Both statements take the six values in the same order with the id last, so one run of binds
    // serves them.
    SqliteStmt stmt(db_, create ? "INSERT INTO stations(enigma, morvek, nickname, description, "
                                  "status, location, id) VALUES(?, ?, ?, ?, ?, ?, ?)"
                                : "UPDATE stations SET enigma = ?, morvek = ?, nickname = ?, "
                                  "description = ?, status = ?, location = ? WHERE id = ?");
    stmt.Bind(1, e.enigma).Bind(2, e.morvek).Bind(3, e.nickname).Bind(4, e.description);
    stmt.Bind(5, e.status).Bind(6, e.location).Bind(7, id).Run();
  }

  void Do(const BroadcastEntry& e) {
    auto [id, create] = Target(Kind::Broadcast, e.id, e.where);
    std::int64_t station = Resolve(Kind::Station, e.stationId, e.where);
    SqliteStmt stmt(db_, create ? "INSERT INTO broadcasts(station_id, start_time, end_time, type, "
                                  "confirmed, id) VALUES(?, ?, ?, ?, ?, ?)"
                                : "UPDATE broadcasts SET station_id = ?, start_time = ?, "
                                  "end_time = ?, type = ?, confirmed = ? WHERE id = ?");
    stmt.Bind(1, station).Bind(2, e.start).Bind(3, e.end).Bind(4, e.type);
    stmt.Bind(5, std::int64_t{e.confirmed}).Bind(6, id).Run();
    // An update replaces the frequencies as a whole, so leaving them all out removes them.
    SqliteStmt clear(db_, "DELETE FROM frequencies WHERE broadcast_id = ?");
    clear.Bind(1, id).Run();
    SqliteStmt insert(db_, "INSERT INTO frequencies(broadcast_id, position, hz, modulation) "
                           "VALUES(?, ?, ?, ?)");
    std::int64_t position = 0;
    for (const FrequencyEntry& f : e.frequencies) {
      insert.Bind(1, id).Bind(2, position++).Bind(3, f.hz).Bind(4, f.modulation).Run();
      insert.Reset();
    }
  }

  struct ClassTable {
    std::int64_t id;
    // The number of fields, which is the most items a group of this table may hold.
    std::int64_t fields;
  };

  // Tables of a class by TableName; the first of equal names wins.
  std::map<std::string, ClassTable> TablesOf(std::int64_t classId) {
    std::map<std::string, ClassTable> tables;
    // The sort makes "first" definite, position before id, and emplace leaves an existing key
    // alone.
    SqliteStmt stmt(db_, "SELECT t.id, t.table_name, (SELECT count(*) FROM class_fields f "
                         "WHERE f.table_id = t.id) FROM class_tables t WHERE t.class_id = ? "
                         "ORDER BY t.position, t.id");
    stmt.Bind(1, classId);
    while (stmt.Step())
      tables.emplace(stmt.Text(1), ClassTable{stmt.Int(0), stmt.Int(2)});
    return tables;
  }

  void Do(const TransmissionEntry& e) {
    auto [id, create] = Target(Kind::Transmission, e.id, e.where);
    std::int64_t broadcast = Resolve(Kind::Broadcast, e.broadcastId, e.where);
    // Resolve would say that the document does not create the class; this check states the real
    // rule, that it cannot.
    if (e.classId < 0)
      Refuse(422, e.where + " refers to transmission-class " + std::to_string(e.classId) +
                      ": transmission classes cannot be created through import");
    std::int64_t klass = Resolve(Kind::TransmissionClass, e.classId, e.where);
    // A null for recording_url or remarks becomes an empty text on insert and the stored value on
    // update. The callsign has no such fallback: left out, it is overwritten with empty text.
    SqliteStmt stmt(
        db_, create ? "INSERT INTO transmissions(broadcast_id, class_id, timestamp, callsign, "
                      "callsign_lang, callsign_foreign, recording_url, remarks, id) "
                      "VALUES(?, ?, ?, ?, ?, ?, coalesce(?, ''), coalesce(?, ''), ?)"
                    : "UPDATE transmissions SET broadcast_id = ?, class_id = ?, timestamp = ?, "
                      "callsign = ?, callsign_lang = ?, callsign_foreign = ?, "
                      "recording_url = coalesce(?, recording_url), "
                      "remarks = coalesce(?, remarks) WHERE id = ?");
    stmt.Bind(1, broadcast).Bind(2, klass).Bind(3, e.timestamp).Bind(4, e.callsign.value);
    stmt.Bind(5, e.callsign.lang).Bind(6, e.callsign.foreign);
    if (e.recordingUrl)
      stmt.Bind(7, *e.recordingUrl);
    else
      stmt.BindNull(7);
    if (e.remarks)
      stmt.Bind(8, *e.remarks);
    else
      stmt.BindNull(8);
    stmt.Bind(9, id).Run();

    // The contents are replaced as a whole.
    SqliteStmt clear(db_, "DELETE FROM tx_groups WHERE transmission_id = ?");
    clear.Bind(1, id).Run();
    // Looked up in the class the transmission has after this element, so a change of class is
    // checked against the new tables.
    std::map<std::string, ClassTable> tables = TablesOf(klass);
    SqliteStmt group(db_, "INSERT INTO tx_groups(transmission_id, position, table_id) "
                          "VALUES(?, ?, ?)");
    SqliteStmt item(db_, "INSERT INTO tx_items(transmission_id, group_position, field_position, "
                         "value, lang, foreign_value) VALUES(?, ?, ?, ?, ?, ?)");
    std::int64_t position = 0;
    for (const GroupEntry& g : e.groups) {
      auto table = tables.find(g.tableName);
      if (table == tables.end())
        Refuse(422, g.where + ": transmission class " + std::to_string(klass) +
                        " has no table named \"" + g.tableName.substr(0, 40) + "\"");
      // Fewer items than fields are accepted: three fields allow zero to three items, and a fourth
      // is refused.
      if (static_cast<std::int64_t>(g.items.size()) > table->second.fields)
        Refuse(422, g.where + ": " + std::to_string(g.items.size()) + " items, but table \"" +
                        g.tableName + "\" has " + std::to_string(table->second.fields) + " fields");
      group.Bind(1, id).Bind(2, position).Bind(3, table->second.id).Run();
      group.Reset();
      // Field positions start again from 0 in each group; the group's own position ties the items
      // to it in tx_items.
      std::int64_t field = 0;
      for (const ExtendedString& value : g.items) {
        item.Bind(1, id).Bind(2, position).Bind(3, field++).Bind(4, value.value);
        item.Bind(5, value.lang).Bind(6, value.foreign).Run();
        item.Reset();
      }
      ++position;
    }
  }

  // Collects ids before the DELETE runs, while the children can still be found through their
  // parent. Later elements that name one of them are then understood: a delete does nothing and an
  // update is refused with the cause.
  void RememberRemoved(Kind kind, const char* sql, std::int64_t parent) {
    SqliteStmt stmt(db_, sql);
    stmt.Bind(1, parent);
    while (stmt.Step())
      removed_.insert({kind, stmt.Int(0)});
  }

  void Do(const DeleteEntry& e) {
    // After station 3 goes with its broadcast 8, a later delete of broadcast 8 returns quietly and
    // does not add to the count.
    if (!Exists(e.kind, e.id)) {
      // Removed with its parent earlier in this document: nothing left to do.
      if (removed_.count({e.kind, e.id})) return;
      Refuse(422,
             e.where + ": " + KindName(e.kind) + " " + std::to_string(e.id) + " does not exist");
    }
    switch (e.kind) {
    case Kind::Station:
      RememberRemoved(Kind::Broadcast, "SELECT id FROM broadcasts WHERE station_id = ?", e.id);
      RememberRemoved(Kind::Transmission,
                      "SELECT t.id FROM transmissions t JOIN broadcasts b ON b.id = "
                      "t.broadcast_id WHERE b.station_id = ?",
                      e.id);
      break;
    case Kind::Broadcast:
      RememberRemoved(Kind::Transmission, "SELECT id FROM transmissions WHERE broadcast_id = ?",
                      e.id);
      break;
    case Kind::Transmission:
      break;
    case Kind::TransmissionClass: {
      // The count sees what earlier elements did, so one document can delete the last transmission
      // of a class and then the class itself.
      SqliteStmt used(db_, "SELECT count(*) FROM transmissions WHERE class_id = ?");
      used.Bind(1, e.id).Step();
      if (used.Int(0) > 0)
        Refuse(409, e.where + ": transmission-class " + std::to_string(e.id) + " is used by " +
                        std::to_string(used.Int(0)) + " transmission(s)");
      break;
    }
    }
    SqliteStmt stmt(db_, std::string("DELETE FROM ") + TableOf(e.kind) + " WHERE id = ?");
    stmt.Bind(1, e.id).Run();
    // The object itself is recorded too, so naming it in a second delete is accepted.
    removed_.insert({e.kind, e.id});
    ++deleted_;
  }

  // References are checked at the end as well, since a later element can
  // delete what an earlier one referred to.
  void CheckReferences() {
    // Lists violations for the whole database as table, row id, parent table and key index. The
    // first one is enough for a refusal; no row means every reference holds.
    SqliteStmt check(db_, "PRAGMA foreign_key_check");
    if (!check.Step()) return;
    std::string table = check.Text(0), parent = check.Text(2);
    Refuse(422, "the document leaves a row of " + table + " (" + std::to_string(check.Int(1)) +
                    ") referring to a missing row of " + parent);
  }

  SqliteDb& db_;
  // From a document's negative id to the row id reserved for it; complete before the first entry
  // is applied.
  std::map<Key, std::int64_t> newIds_;
  std::set<Key> removed_;
  std::vector<std::string> created_;
  int updated_ = 0;
  int deleted_ = 0;
};

} // namespace

// Commit is reached only when Apply returns; a refusal or database error leaves the block earlier.
// Exceptions of other types, such as std::bad_alloc from Parse, pass to the caller.
ImportResult ImportTransaction(SqliteDb& db, std::string_view document) {
  try {
    DocPtr doc = Parse(document);
    std::vector<Entry> entries = ReadEntries(xmlDocGetRootElement(doc.get()));
    SqliteSavepoint savepoint(db);
    // Lets an element refer to a new object defined further down; the
    // check happens before the savepoint is released.
    db.Exec("PRAGMA defer_foreign_keys = ON");
    std::string reply = Applier(db).Apply(entries);
    savepoint.Commit();
    return {200, reply};
  } catch (const ImportError& error) {
    return {error.status, error.message};
  } catch (const SqliteError& error) {
    // The low byte is SQLite's primary code: a foreign key failure, 787, is 3 * 256 + 19, and 19
    // is SQLITE_CONSTRAINT. The document caused it, hence 422 rather than 500.
    if ((error.Code() & 0xff) == SQLITE_CONSTRAINT)
      return {422,
              "the document violates a constraint of the database: " + std::string(error.what())};
    return {500, std::string("database error: ") + error.what()};
  }
}

} // namespace morvek::sandbox
