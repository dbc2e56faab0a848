/*
 * Turns database rows into indented XML documents, one for each read call. A public function joins
 * a row query with an XmlOut, opens the morvek root, writes the rows and returns what Finish
 * collects. Nested data goes through writer classes, which keep their inner queries prepared for
 * one reply and bind, step and reset them for each parent row. Column lists and the code that
 * reads them are tied together by index. A failed write throws, so no partial document is
 * returned.
 */
#include "sandbox/SandboxReplies.h"

#include <libxml/xmlwriter.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace morvek::sandbox {
namespace {

const xmlChar* X(const char* text) {
  return reinterpret_cast<const xmlChar*>(text);
}

// Formatted UTF-8 output into memory; every string goes through the
// writer's escaping.
class XmlOut {
public:
  XmlOut() : buffer_(xmlBufferCreate()) {
    if (!buffer_) throw std::bad_alloc();
    writer_ = xmlNewTextWriterMemory(buffer_, 0);
    if (!writer_) {
      // The text writer does not own the buffer, and no destructor runs when a constructor throws,
      // so the buffer has to be freed here.
      xmlBufferFree(buffer_);
      throw std::bad_alloc();
    }
    xmlTextWriterSetIndent(writer_, 1);
    xmlTextWriterSetIndentString(writer_, X("  "));
    Check(xmlTextWriterStartDocument(writer_, "1.0", "UTF-8", nullptr));
  }
  ~XmlOut() {
    // The writer goes first because freeing it flushes pending output into the buffer. After
    // Finish it is already null.
    if (writer_) xmlFreeTextWriter(writer_);
    xmlBufferFree(buffer_);
  }
  XmlOut(const XmlOut&) = delete;
  XmlOut& operator=(const XmlOut&) = delete;

  void Start(const char* name) { Check(xmlTextWriterStartElement(writer_, X(name))); }
  void End() { Check(xmlTextWriterEndElement(writer_)); }
  // Must come before text or children of the element: once the start tag is closed, the library
  // reports an error, which Check turns into an exception.
  void Attr(const char* name, const std::string& value) {
    Check(xmlTextWriterWriteAttribute(writer_, X(name), X(value.c_str())));
  }
  void Text(const std::string& text) { Check(xmlTextWriterWriteString(writer_, X(text.c_str()))); }
  void Element(const char* name, const std::string& text) {
    Check(xmlTextWriterWriteElement(writer_, X(name), X(text.c_str())));
  }
  void Element(const char* name, std::int64_t value) { Element(name, std::to_string(value)); }
  void Empty(const char* name) {
    Start(name);
    End();
  }
  void Time(const char* name, std::int64_t unix) {
    Start(name);
    Attr("unix", std::to_string(unix));
    End();
  }
  // Works only once, since it gives up the writer. Ending the document closes elements that are
  // still open, and the writer is freed before the buffer is read because output it still holds
  // would otherwise be missing from the string.
  std::string Finish() {
    Check(xmlTextWriterEndDocument(writer_));
    xmlFreeTextWriter(writer_); // flushes into the buffer
    writer_ = nullptr;
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer_)),
                       static_cast<size_t>(xmlBufferLength(buffer_)));
  }

private:
  static void Check(int rc) {
    if (rc < 0) throw std::runtime_error("writing the XML reply failed");
  }
  xmlBufferPtr buffer_;
  xmlTextWriterPtr writer_ = nullptr;
};

// WriteStationFields reads these columns by index, so a column added or moved here must be matched
// there. Callers append their own WHERE or ORDER BY.
constexpr const char* kStationColumns =
    "SELECT id, enigma, morvek, nickname, description, status, location FROM stations";

void WriteStationFields(XmlOut& out, SqliteStmt& row) {
  out.Element("ID", row.Int(0));
  out.Element("EnigmaIdentifier", row.Text(1));
  out.Element("MorvekIdentifier", row.Text(2));
  out.Element("Nickname", row.Text(3));
  out.Element("Description", row.Text(4));
  out.Element("Status", row.Text(5));
  out.Element("Location", row.Text(6));
}

constexpr const char* kBroadcastColumns =
    "SELECT id, start_time, end_time, type, confirmed FROM broadcasts";

// Writes the children of a broadcast element (the caller opens and closes
// the element, so that transmissions can follow).
class BroadcastWriter {
public:
  explicit BroadcastWriter(SqliteDb& db)
      : frequencies_(db, "SELECT hz, modulation FROM frequencies WHERE broadcast_id = ? "
                         "ORDER BY position") {}

  // Expects row to stand on a result of kBroadcastColumns and does not step it, so the caller's
  // loop keeps its place.
  void WriteFields(XmlOut& out, SqliteStmt& row) {
    std::int64_t id = row.Int(0);
    out.Element("ID", id);
    out.Time("Start", row.Int(1));
    // A broadcast without an end time gets no End element, rather than one holding zero.
    if (!row.IsNull(2)) out.Time("End", row.Int(2));
    out.Element("Type", row.Text(3));
    if (row.Int(4) != 0) out.Empty("Confirmed");
    frequencies_.Bind(1, id);
    while (frequencies_.Step()) {
      out.Start("frequency");
      out.Attr("modulation", frequencies_.Text(1));
      out.Text(std::to_string(frequencies_.Int(0)));
      out.End();
    }
    // SQLite refuses new bindings on a statement that is still running, so it is reset before the
    // next broadcast binds its id.
    frequencies_.Reset();
  }

private:
  SqliteStmt frequencies_;
};

// Write picks these by index but in another order: the callsign parts are 3 to 5, yet come out
// before the timestamp at 2.
constexpr const char* kTransmissionColumns =
    "SELECT id, class_id, timestamp, callsign, callsign_lang, callsign_foreign, recording_url, "
    "remarks FROM transmissions";

class TransmissionWriter {
public:
  // The inner join supplies the group's name, so a group whose table row does not exist is left
  // out of the reply.
  explicit TransmissionWriter(SqliteDb& db)
      : groups_(db, "SELECT g.position, g.table_id, t.table_name FROM tx_groups g "
                    "JOIN class_tables t ON t.id = g.table_id WHERE g.transmission_id = ? "
                    "ORDER BY g.position"),
        fieldCount_(db, "SELECT count(*) FROM class_fields WHERE table_id = ?"),
        items_(db, "SELECT field_position, value, lang, foreign_value FROM tx_items "
                   "WHERE transmission_id = ? AND group_position = ? ORDER BY field_position") {}

  void Write(XmlOut& out, SqliteStmt& row) {
    std::int64_t id = row.Int(0);
    out.Start("transmission");
    out.Element("ID", id);
    out.Element("ClassID", row.Int(1));
    WriteExtended(out, "Callsign", row.Text(3), row.Text(4), row.Text(5));
    out.Time("Timestamp", row.Int(2));
    out.Element("RecordingURL", row.Text(6));
    out.Element("Remarks", row.Text(7));
    out.Start("Contents");
    groups_.Bind(1, id);
    while (groups_.Step()) {
      std::int64_t position = groups_.Int(0);
      out.Start("group");
      out.Attr("name", groups_.Text(2));
      // One item per field of the table, in field order; a field without a
      // stored value gets an empty item.
      std::int64_t fields = FieldCount(groups_.Int(1));
      items_.Bind(1, id).Bind(2, position);
      bool haveItem = items_.Step();
      // Merges the sorted items with the field numbers 0 to fields - 1. With three fields and
      // items at 0 and 2, f = 0 writes the first item, f = 1 steps on to the item at 2 but writes
      // an empty one, and f = 2 writes that item. Items at or beyond the field count are not
      // written.
      for (std::int64_t f = 0; f < fields; ++f) {
        while (haveItem && items_.Int(0) < f)
          haveItem = items_.Step();
        if (haveItem && items_.Int(0) == f)
          WriteExtended(out, "item", items_.Text(1), items_.Text(2), items_.Text(3));
        else
          out.Element("item", "");
      }
      items_.Reset();
      out.End();
    }
    groups_.Reset();
    out.End(); // Contents
    out.End(); // transmission
  }

private:
  // Writes the plain value first; a nonempty lang adds a second element of the same name with the
  // foreign text. With an empty lang the foreign text is not written.
  static void WriteExtended(XmlOut& out, const char* name, const std::string& value,
                            const std::string& lang, const std::string& foreign) {
    out.Element(name, value);
    if (lang.empty()) return;
    out.Start(name);
    out.Attr("lang", lang);
    out.Text(foreign);
    out.End();
  }

  // Counts once per table and keeps the result for later groups. The cache lives only as long as
  // the writer, which is one reply.
  std::int64_t FieldCount(std::int64_t tableId) {
    auto it = fieldCounts_.find(tableId);
    if (it != fieldCounts_.end()) return it->second;
    fieldCount_.Bind(1, tableId);
    std::int64_t count = fieldCount_.Step() ? fieldCount_.Int(0) : 0;
    fieldCount_.Reset();
    fieldCounts_[tableId] = count;
    return count;
  }

  SqliteStmt groups_;
  SqliteStmt fieldCount_;
  SqliteStmt items_;
  std::map<std::int64_t, std::int64_t> fieldCounts_;
};

// Nests two queries: the outer walks the tables of a class, the inner is bound anew for each
// table. They must be separate statements, since resetting a shared one would lose the outer
// position.
class ClassWriter {
public:
  explicit ClassWriter(SqliteDb& db)
      : tables_(db, "SELECT id, table_name, display_name, xml_group_class FROM class_tables "
                    "WHERE class_id = ? ORDER BY position, id"),
        fields_(db, "SELECT id, number, name, kind, max_length FROM class_fields "
                    "WHERE table_id = ? ORDER BY position, id") {}

  void Write(XmlOut& out, std::int64_t id, const std::string& displayName) {
    out.Start("transmission-class");
    out.Element("ID", id);
    out.Element("DisplayName", displayName);
    out.Start("tables");
    tables_.Bind(1, id);
    while (tables_.Step()) {
      std::int64_t tableId = tables_.Int(0);
      out.Start("table");
      out.Element("ID", tableId);
      out.Element("TableName", tables_.Text(1));
      out.Element("DisplayName", tables_.Text(2));
      out.Element("XMLGroupClass", tables_.Text(3));
      out.Start("fields");
      fields_.Bind(1, tableId);
      while (fields_.Step()) {
        out.Start("field");
        out.Element("ID", fields_.Int(0));
        out.Element("Number", fields_.Int(1));
        out.Element("Name", fields_.Text(2));
        out.Element("Kind", fields_.Text(3));
        out.Element("MaxLength", fields_.Int(4));
        out.End();
      }
      fields_.Reset();
      out.End(); // fields
      out.End(); // table
    }
    tables_.Reset();
    out.End(); // tables
    out.End(); // transmission-class
  }

private:
  SqliteStmt tables_;
  SqliteStmt fields_;
};

} // namespace

std::string ListStationsXml(SqliteDb& db) {
  XmlOut out;
  out.Start("morvek");
  SqliteStmt row(db, std::string(kStationColumns) + " ORDER BY id");
  while (row.Step()) {
    out.Start("station");
    WriteStationFields(out, row);
    out.End();
  }
  out.End();
  return out.Finish();
}

std::string ListTransmissionClassesXml(SqliteDb& db) {
  XmlOut out;
  out.Start("morvek");
  ClassWriter writer(db);
  SqliteStmt row(db, "SELECT id, display_name FROM transmission_classes ORDER BY id");
  while (row.Step())
    writer.Write(out, row.Int(0), row.Text(1));
  out.End();
  return out.Finish();
}

std::string ListModulationsXml(SqliteDb& db) {
  XmlOut out;
  out.Start("morvek");
  SqliteStmt row(db, "SELECT name FROM modulations ORDER BY position");
  while (row.Step())
    out.Element("modulation", row.Text(0));
  out.End();
  return out.Finish();
}

// Looks up the row before any XML is started, so an unknown id returns nothing instead of an empty
// document. The row keeps its place while the broadcasts are read through statements of their own.
std::optional<std::string> StationXml(SqliteDb& db, std::int64_t id, bool withBroadcasts) {
  SqliteStmt row(db, std::string(kStationColumns) + " WHERE id = ?");
  row.Bind(1, id);
  if (!row.Step()) return std::nullopt;
  XmlOut out;
  out.Start("morvek");
  out.Start("station");
  WriteStationFields(out, row);
  if (withBroadcasts) {
    out.Start("broadcasts");
    BroadcastWriter writer(db);
    SqliteStmt broadcasts(db, std::string(kBroadcastColumns) + " WHERE station_id = ? ORDER BY id");
    broadcasts.Bind(1, id);
    while (broadcasts.Step()) {
      out.Start("broadcast");
      writer.WriteFields(out, broadcasts);
      out.End();
    }
    out.End();
  }
  out.End();
  out.End();
  return out.Finish();
}

std::optional<std::string> BroadcastXml(SqliteDb& db, std::int64_t id, bool withTransmissions) {
  SqliteStmt row(db, std::string(kBroadcastColumns) + " WHERE id = ?");
  row.Bind(1, id);
  if (!row.Step()) return std::nullopt;
  XmlOut out;
  out.Start("morvek");
  out.Start("broadcast");
  BroadcastWriter writer(db);
  writer.WriteFields(out, row);
  // Transmissions follow the fields directly inside the broadcast element, without a wrapper like
  // the one StationXml puts around broadcasts.
  if (withTransmissions) {
    TransmissionWriter transmissions(db);
    SqliteStmt tx(db, std::string(kTransmissionColumns) + " WHERE broadcast_id = ? ORDER BY id");
    tx.Bind(1, id);
    while (tx.Step())
      transmissions.Write(out, tx);
  }
  out.End();
  out.End();
  return out.Finish();
}

std::optional<std::string> TransmissionXml(SqliteDb& db, std::int64_t id) {
  SqliteStmt row(db, std::string(kTransmissionColumns) + " WHERE id = ?");
  row.Bind(1, id);
  if (!row.Step()) return std::nullopt;
  XmlOut out;
  out.Start("morvek");
  TransmissionWriter writer(db);
  writer.Write(out, row);
  out.End();
  return out.Finish();
}

std::optional<std::string> TransmissionClassXml(SqliteDb& db, std::int64_t id) {
  SqliteStmt row(db, "SELECT id, display_name FROM transmission_classes WHERE id = ?");
  row.Bind(1, id);
  if (!row.Step()) return std::nullopt;
  XmlOut out;
  out.Start("morvek");
  // The same writer serves the full list, so a class looks alike in both replies.
  ClassWriter writer(db);
  writer.Write(out, row.Int(0), row.Text(1));
  out.End();
  return out.Finish();
}

} // namespace morvek::sandbox
