/*
 * Opens or creates one SQLite database for the sandbox, and fills, queries and fingerprints it.
 * The constructor decides whether a file is new, already ours or to be refused, so the other
 * methods can rely on the schema being there. Sample data lives in static tables that refer to
 * each other by index; Seed inserts parents before children and turns those indexes into row ids.
 * The methods share the connection db_, and savepoints and the last insert id belong to that
 * connection, so writers must not interleave on it.
 */
#include "sandbox/SandboxStore.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <memory>

namespace morvek::sandbox {
namespace {

// Marks a database file as this server's, so that --data pointing at some
// other SQLite file is refused instead of being altered.
constexpr std::int64_t kApplicationId = 0x4D52564B; // "MRVK"
// Compared for equality when a file is opened, and there is no migration: raising it makes the
// constructor refuse existing files.
constexpr std::int64_t kSchemaVersion = 1;

// Times and ids are INTEGER (64-bit in SQLite). AUTOINCREMENT keeps ids of
// deleted rows from being handed out again: the editor remembers deleted ids.
constexpr const char* kSchema = R"sql(
CREATE TABLE users(
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  salt TEXT NOT NULL,
  hash TEXT NOT NULL,
  iterations INTEGER NOT NULL);
CREATE TABLE stations(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  enigma TEXT NOT NULL DEFAULT '',
  morvek TEXT NOT NULL DEFAULT '',
  nickname TEXT NOT NULL DEFAULT '',
  description TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL DEFAULT '',
  location TEXT NOT NULL DEFAULT '');
CREATE TABLE broadcasts(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  station_id INTEGER NOT NULL REFERENCES stations(id) ON DELETE CASCADE,
  start_time INTEGER NOT NULL,
  end_time INTEGER,
  type TEXT NOT NULL CHECK(type IN ('continous', 'data')),
  confirmed INTEGER NOT NULL DEFAULT 0);
CREATE INDEX broadcasts_station ON broadcasts(station_id);
CREATE TABLE frequencies(
  broadcast_id INTEGER NOT NULL REFERENCES broadcasts(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  hz INTEGER NOT NULL,
  modulation TEXT NOT NULL,
  PRIMARY KEY(broadcast_id, position));
CREATE TABLE transmission_classes(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  display_name TEXT NOT NULL);
CREATE TABLE class_tables(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  class_id INTEGER NOT NULL REFERENCES transmission_classes(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  table_name TEXT NOT NULL,
  display_name TEXT NOT NULL,
  xml_group_class TEXT NOT NULL);
CREATE INDEX class_tables_class ON class_tables(class_id);
CREATE TABLE class_fields(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  table_id INTEGER NOT NULL REFERENCES class_tables(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  number INTEGER NOT NULL,
  name TEXT NOT NULL,
  kind TEXT NOT NULL,
  max_length INTEGER NOT NULL);
CREATE INDEX class_fields_table ON class_fields(table_id);
CREATE TABLE transmissions(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  broadcast_id INTEGER NOT NULL REFERENCES broadcasts(id) ON DELETE CASCADE,
  class_id INTEGER NOT NULL REFERENCES transmission_classes(id),
  timestamp INTEGER NOT NULL,
  callsign TEXT NOT NULL DEFAULT '',
  callsign_lang TEXT NOT NULL DEFAULT '',
  callsign_foreign TEXT NOT NULL DEFAULT '',
  recording_url TEXT NOT NULL DEFAULT '',
  remarks TEXT NOT NULL DEFAULT '');
CREATE INDEX transmissions_broadcast ON transmissions(broadcast_id);
CREATE INDEX transmissions_class ON transmissions(class_id);
CREATE TABLE tx_groups(
  transmission_id INTEGER NOT NULL REFERENCES transmissions(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  table_id INTEGER NOT NULL REFERENCES class_tables(id),
  PRIMARY KEY(transmission_id, position));
CREATE INDEX tx_groups_table ON tx_groups(table_id);
CREATE TABLE tx_items(
  transmission_id INTEGER NOT NULL,
  group_position INTEGER NOT NULL,
  field_position INTEGER NOT NULL,
  value TEXT NOT NULL,
  lang TEXT NOT NULL DEFAULT '',
  foreign_value TEXT NOT NULL DEFAULT '',
  PRIMARY KEY(transmission_id, group_position, field_position),
  FOREIGN KEY(transmission_id, group_position)
    REFERENCES tx_groups(transmission_id, position) ON DELETE CASCADE);
CREATE TABLE modulations(
  position INTEGER PRIMARY KEY,
  name TEXT NOT NULL);
)sql";

// Data tables in a fixed order, with the columns that order their rows.
struct DumpedTable {
  // Run by ContentDigest and also hashed as text, so it marks where one table's rows end and the
  // next begin. Rewording a query changes the digest even if its rows stay the same.
  const char* sql;
};
// The users table is left out, so creating an account or resetting its password does not change
// the digest. sqlite_sequence is included, so two databases with equal rows still differ if one
// has handed out, and since deleted, higher ids. Each query needs a total order, because SQLite
// promises no row order without ORDER BY.
constexpr DumpedTable kDumpedTables[] = {
    {"SELECT * FROM stations ORDER BY id"},
    {"SELECT * FROM broadcasts ORDER BY id"},
    {"SELECT * FROM frequencies ORDER BY broadcast_id, position"},
    {"SELECT * FROM transmission_classes ORDER BY id"},
    {"SELECT * FROM class_tables ORDER BY id"},
    {"SELECT * FROM class_fields ORDER BY id"},
    {"SELECT * FROM transmissions ORDER BY id"},
    {"SELECT * FROM tx_groups ORDER BY transmission_id, position"},
    {"SELECT * FROM tx_items ORDER BY transmission_id, group_position, field_position"},
    {"SELECT * FROM modulations ORDER BY position"},
    {"SELECT name, seq FROM sqlite_sequence ORDER BY name"},
};

// Runs any statement that yields one integer, including the count queries below. No row gives 0,
// which a caller cannot tell from a stored 0.
std::int64_t PragmaInt(SqliteDb& db, const char* sql) {
  SqliteStmt stmt(db, sql);
  return stmt.Step() ? stmt.Int(0) : 0;
}

// Seed data. Times are Unix seconds (UTC).
struct SeedStation {
  // Unknown values are empty strings, not null pointers, because these columns are NOT NULL.
  const char *enigma, *morvek, *nickname, *description, *status, *location;
};
// SeedBroadcast::station counts into this array from 0, so inserting or reordering entries moves
// broadcasts to other stations; append instead. Index 4 has no broadcast, which gives the samples
// a station without any.
constexpr SeedStation kSeedStations[] = {
    {"S28", "MV-0001", "The Buzzer",
     "Continous buzz tone, interrupted now and then by a voice message.", "active",
     "Povarovo, Russia"},
    {"E11", "MV-0002", "Oblique",
     "Female voice reading three-figure call-ups and five-figure groups.", "inactive", "Poland"},
    {"M12", "MV-0003", "", "Morse code, five-figure groups; call-up repeated before the message.",
     "active", "Russia"},
    {"E03", "MV-0004", "Lincolnshire Poacher",
     "Folk tune interval signal & an English female voice <5F groups>.", "inactive", "Cyprus"},
    {"", "MV-0005", "", "Heard only once; nothing else is known yet.", "unknown", ""},
    {"V07", "", "Spanish Man", "Spanish male voice, five-figure groups.", "irregular", "Unknown"},
};

// Frequency in hertz, so 4625000 is 4.625 MHz. The modulation is stored as plain text, with no
// foreign key to the modulations table.
struct SeedFrequency {
  int hz;
  const char* modulation;
};
struct SeedBroadcast {
  int station; // index into kSeedStations
  std::int64_t start;
  // Nullopt stands for a broadcast without an end; the end_time column accepts NULL for this.
  std::optional<std::int64_t> end;
  // Must match one of the two values in the CHECK on broadcasts.type letter for letter, or the
  // insert is rejected.
  const char* type;
  bool confirmed;
  // List order becomes the position column. The list may be empty, as in the last sample
  // broadcast, and then no frequency rows are written.
  std::vector<SeedFrequency> frequencies;
};

// An item has no field reference of its own: its place in SeedGroup::items becomes field_position,
// counted from 0. The schema does not tie that position to class_fields, so the items must be
// listed in the order of the table's fields, with an empty value for a field left blank.
struct SeedItem {
  const char *value, *lang, *foreign;
};
// One filled-in table of a transmission. The same table may occur several times in a row, since
// groups are keyed by their position and not by the table.
struct SeedGroup {
  int table; // index into the class's tables
  std::vector<SeedItem> items;
};
// The two indexes must fit together with the groups: each SeedGroup::table is looked up among the
// tables of the class named by klass.
struct SeedTransmission {
  int broadcast; // index into the broadcasts
  int klass;     // index into the classes
  std::int64_t timestamp;
  const char *callsign, *lang, *foreign, *url, *remarks;
  std::vector<SeedGroup> groups;
};

struct SeedField {
  // Counted from 1 in the samples and stored as given, unlike the position column, which Seed
  // derives from the list index starting at 0.
  int number;
  const char *name, *kind;
  // Stored for readers of the class definition; neither Seed nor the schema checks item values
  // against it.
  int maxLength;
};
struct SeedTable {
  const char *tableName, *displayName, *groupClass;
  std::vector<SeedField> fields;
};
struct SeedClass {
  const char* displayName;
  std::vector<SeedTable> tables;
};

// Nested vectors cannot be constexpr here, so the data is a local static: built on the first call,
// with thread-safe initialisation, and valid by reference until the program exits. The order of
// classes, and of tables within a class, is what SeedTransmission::klass and SeedGroup::table
// count into.
const std::vector<SeedClass>& SeedClasses() {
  static const std::vector<SeedClass> classes = {
      {"Voice message, five-figure groups",
       {{"header",
         "Header",
         "TVoiceHeader",
         {{1, "Call-up", "Codeword", 3}, {2, "Group count", "Number", 3}}},
        {"group", "Message group", "TVoiceGroup", {{1, "Figures", "Number", 5}}},
        {"footer", "Footer", "TVoiceFooter", {{1, "Closing words", "Text", 40}}}}},
      {"Buzzer voice message",
       {{"message",
         "Voice message",
         "TBuzzerMessage",
         {{1, "Name", "Codeword", 16},
          {2, "Number 1", "Number", 2},
          {3, "Number 2", "Number", 2},
          {4, "Codeword", "Codeword", 16},
          {5, "Extra", "Other", 32}}},
        {"notice", "Operator notice", "TBuzzerNotice", {{1, "Text", "Text", 200}}}}},
  };
  return classes;
}

// SeedTransmission::broadcast counts into this list, so new entries belong at the end. Station 0
// has two: an open-ended one and a 900-second one at index 1 (1706745600 to 1706746500), which
// holds the first two sample transmissions, 300 and 600 seconds after its start.
const std::vector<SeedBroadcast>& SeedBroadcasts() {
  static const std::vector<SeedBroadcast> broadcasts = {
      {0, 1704067200, std::nullopt, "continous", true, {{4625000, "AM"}}},
      {0, 1706745600, 1706746500, "data", true, {{4625000, "USB"}, {4625000, "AM"}}},
      {1, 1262304000, 1262305800, "data", false, {{5810000, "USB"}, {6855000, "AM"}}},
      {2, 1420070400, 1420071000, "data", true, {{6507000, "CW"}}},
      {3, 946684800, std::nullopt, "continous", false, {{10426000, "AM"}, {13375000, "USB"}}},
      {5, 1577836800, 1577837400, "data", false, {}},
  };
  return broadcasts;
}

// The third entry shows how groups map to tables: it uses class 0 with tables 0, 1, 1, 1, 2, which
// is a header, three message groups and a footer, stored at group positions 0 to 4. Timestamps are
// chosen to fall within the broadcast each entry points to; nothing in the schema checks that.
const std::vector<SeedTransmission>& SeedTransmissions() {
  static const std::vector<SeedTransmission> transmissions = {
      {1,
       1,
       1706745900,
       "UVB-76",
       "ru",
       "УВБ-76",
       "",
       "Clear reception.",
       {{0,
         {{"NZhTI", "ru", "НЖТИ"},
          {"74", "", ""},
          {"27", "", ""},
          {"ANTIFON", "ru", "АНТИФОН"},
          {"", "", ""}}}}},
      {1,
       1,
       1706746200,
       "UVB-76",
       "ru",
       "УВБ-76",
       "https://recordings.example.org/s28/2024-02-01.ogg",
       "",
       {{1, {{"Channel check", "", ""}}}}},
      {2,
       0,
       1262304300,
       "425",
       "",
       "",
       "",
       "Repeated twice.",
       {{0, {{"425", "", ""}, {"3", "", ""}}},
        {1, {{"12345", "", ""}}},
        {1, {{"67890", "", ""}}},
        {1, {{"11111", "", ""}}},
        {2, {{"end of message", "", ""}}}}},
      {3,
       0,
       1420070500,
       "371",
       "",
       "",
       "",
       "",
       {{0, {{"371", "", ""}, {"1", "", ""}}}, {1, {{"90210", "", ""}}}}},
  };
  return transmissions;
}

// List order becomes the position column. The names used in SeedBroadcasts should also appear
// here, as no constraint links the two.
constexpr const char* kSeedModulations[] = {"AM", "USB", "LSB", "CW", "FM", "RTTY", "MFSK"};

} // namespace

// Throws SqliteError if the file is not acceptable, so no store object exists for a refused file.
SandboxStore::SandboxStore(const std::string& path) : db_(path) {
  db_.Exec("PRAGMA foreign_keys = ON");
  // An in-memory database has no file to keep a write-ahead log beside, so WAL is requested for
  // real paths only.
  if (path != ":memory:") db_.Exec("PRAGMA journal_mode = WAL");
  // With WAL this skips the sync at each commit: a power cut may lose the latest commits but does
  // not corrupt the database.
  db_.Exec("PRAGMA synchronous = NORMAL");
  std::int64_t appId = PragmaInt(db_, "PRAGMA application_id");
  // 0 is SQLite's default, found in a brand-new file but also in files of programs that never set
  // an id. Only a file with no tables, indexes or other schema entries is taken as new.
  if (appId == 0) {
    if (PragmaInt(db_, "SELECT count(*) FROM sqlite_schema") != 0)
      throw SqliteError(SQLITE_MISMATCH, path + " is an SQLite database of another program");
    CreateSchema();
  } else if (appId != kApplicationId) {
    throw SqliteError(SQLITE_MISMATCH, path + " is an SQLite database of another program");
  } else if (PragmaInt(db_, "PRAGMA user_version") != kSchemaVersion) {
    throw SqliteError(SQLITE_MISMATCH, path + " has an unknown schema version");
  }
}

// Tables and both marks are committed together. If the tables could be saved without the id, the
// next start would find id 0 with a non-empty schema and refuse the file as foreign.
void SandboxStore::CreateSchema() {
  SqliteSavepoint tx(db_);
  db_.Exec(kSchema);
  db_.Exec("PRAGMA application_id = 1297241675"); // kApplicationId
  db_.Exec("PRAGMA user_version = 1");            // kSchemaVersion
  tx.Commit();
  static_assert(kApplicationId == 1297241675 && kSchemaVersion == 1);
}

// Users are not counted, so an account created beforehand does not prevent seeding. Broadcasts,
// transmissions and their parts need no count, since foreign keys keep them from existing without
// a station or class.
bool SandboxStore::IsEmpty() {
  return PragmaInt(db_, "SELECT (SELECT count(*) FROM stations) + (SELECT count(*) FROM "
                        "transmission_classes) + (SELECT count(*) FROM modulations)") == 0;
}

// Meant for an empty store, which it does not check itself: on a second run the modulation at
// position 0 would already hold that primary key. Everything sits in one savepoint, committed only
// after the last insert.
void SandboxStore::Seed() {
  SqliteSavepoint tx(db_);
  std::vector<std::int64_t> stationIds;
  SqliteStmt station(db_, "INSERT INTO stations(enigma, morvek, nickname, description, status, "
                          "location) VALUES(?, ?, ?, ?, ?, ?)");
  for (const SeedStation& s : kSeedStations) {
    station.Bind(1, s.enigma).Bind(2, s.morvek).Bind(3, s.nickname).Bind(4, s.description);
    station.Bind(5, s.status).Bind(6, s.location).Run();
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so each
    // reused insert is reset before its next round.
    station.Reset();
    // Keeps stationIds[i] in step with kSeedStations[i]. Row ids start at 1 in a fresh database,
    // so index 0 becomes id 1; using the index itself as an id would be wrong.
    stationIds.push_back(db_.LastInsertId());
  }

  std::vector<std::vector<std::int64_t>> tableIds; // per class, per table
  std::vector<std::int64_t> classIds;
  SqliteStmt klass(db_, "INSERT INTO transmission_classes(display_name) VALUES(?)");
  SqliteStmt table(db_, "INSERT INTO class_tables(class_id, position, table_name, display_name, "
                        "xml_group_class) VALUES(?, ?, ?, ?, ?)");
  SqliteStmt field(db_, "INSERT INTO class_fields(table_id, position, number, name, kind, "
                        "max_length) VALUES(?, ?, ?, ?, ?, ?)");
  for (const SeedClass& c : SeedClasses()) {
    klass.Bind(1, c.displayName).Run();
    klass.Reset();
    classIds.push_back(db_.LastInsertId());
    // Opens this class's own list, so that tableIds and classIds share the same index.
    tableIds.emplace_back();
    for (size_t t = 0; t < c.tables.size(); ++t) {
      const SeedTable& st = c.tables[t];
      table.Bind(1, classIds.back()).Bind(2, static_cast<std::int64_t>(t)).Bind(3, st.tableName);
      table.Bind(4, st.displayName).Bind(5, st.groupClass).Run();
      table.Reset();
      tableIds.back().push_back(db_.LastInsertId());
      for (size_t f = 0; f < st.fields.size(); ++f) {
        const SeedField& sf = st.fields[f];
        field.Bind(1, tableIds.back().back()).Bind(2, static_cast<std::int64_t>(f));
        field.Bind(3, std::int64_t{sf.number}).Bind(4, sf.name).Bind(5, sf.kind);
        field.Bind(6, std::int64_t{sf.maxLength}).Run();
        field.Reset();
      }
    }
  }

  std::vector<std::int64_t> broadcastIds;
  SqliteStmt broadcast(db_, "INSERT INTO broadcasts(station_id, start_time, end_time, type, "
                            "confirmed) VALUES(?, ?, ?, ?, ?)");
  SqliteStmt frequency(db_, "INSERT INTO frequencies(broadcast_id, position, hz, modulation) "
                            "VALUES(?, ?, ?, ?)");
  for (const SeedBroadcast& b : SeedBroadcasts()) {
    broadcast.Bind(1, stationIds[static_cast<size_t>(b.station)]).Bind(2, b.start).Bind(3, b.end);
    // Braces widen the bool to a 64-bit integer, stored as 0 or 1.
    broadcast.Bind(4, b.type).Bind(5, std::int64_t{b.confirmed}).Run();
    broadcast.Reset();
    // Must be read before the frequency inserts, which change the connection's last insert id.
    broadcastIds.push_back(db_.LastInsertId());
    for (size_t f = 0; f < b.frequencies.size(); ++f) {
      frequency.Bind(1, broadcastIds.back()).Bind(2, static_cast<std::int64_t>(f));
      frequency.Bind(3, std::int64_t{b.frequencies[f].hz}).Bind(4, b.frequencies[f].modulation);
      frequency.Run();
      frequency.Reset();
    }
  }

  SqliteStmt transmission(db_, "INSERT INTO transmissions(broadcast_id, class_id, timestamp, "
                               "callsign, callsign_lang, callsign_foreign, recording_url, "
                               "remarks) VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
  SqliteStmt group(db_, "INSERT INTO tx_groups(transmission_id, position, table_id) "
                        "VALUES(?, ?, ?)");
  SqliteStmt item(db_, "INSERT INTO tx_items(transmission_id, group_position, field_position, "
                       "value, lang, foreign_value) VALUES(?, ?, ?, ?, ?, ?)");
  for (const SeedTransmission& t : SeedTransmissions()) {
    // One index selects both the class id and its table list, which guarantees that a group's
    // table belongs to the transmission's class; the schema does not enforce this. For the second
    // sample, class 1 and table 1 give tableIds[1][1], the operator notice, which is the fifth
    // table inserted and so has id 5 in a fresh database.
    size_t c = static_cast<size_t>(t.klass);
    transmission.Bind(1, broadcastIds[static_cast<size_t>(t.broadcast)]).Bind(2, classIds[c]);
    transmission.Bind(3, t.timestamp).Bind(4, t.callsign).Bind(5, t.lang).Bind(6, t.foreign);
    transmission.Bind(7, t.url).Bind(8, t.remarks).Run();
    transmission.Reset();
    // Saved in a variable because the group and item inserts below replace the last insert id.
    std::int64_t txId = db_.LastInsertId();
    for (size_t g = 0; g < t.groups.size(); ++g) {
      const SeedGroup& sg = t.groups[g];
      // The group row goes in before its items, whose foreign key refers to the pair of
      // transmission and group position.
      group.Bind(1, txId).Bind(2, static_cast<std::int64_t>(g));
      group.Bind(3, tableIds[c][static_cast<size_t>(sg.table)]).Run();
      group.Reset();
      for (size_t i = 0; i < sg.items.size(); ++i) {
        item.Bind(1, txId)
            .Bind(2, static_cast<std::int64_t>(g))
            .Bind(3, static_cast<std::int64_t>(i));
        item.Bind(4, sg.items[i].value).Bind(5, sg.items[i].lang).Bind(6, sg.items[i].foreign);
        item.Run();
        item.Reset();
      }
    }
  }

  SqliteStmt modulation(db_, "INSERT INTO modulations(position, name) VALUES(?, ?)");
  std::int64_t position = 0;
  for (const char* name : kSeedModulations) {
    modulation.Bind(1, position++).Bind(2, name).Run();
    modulation.Reset();
  }
  tx.Commit();
}

// Zero or a negative n adds nothing. The single savepoint spares large runs a separate commit for
// each row.
void SandboxStore::AddSyntheticStations(int n) {
  SqliteSavepoint tx(db_);
  SqliteStmt station(db_, "INSERT INTO stations(enigma, morvek, nickname, description, status, "
                          "location) VALUES(?, ?, ?, ?, ?, ?)");
  // Numbering continues from the row count, not from the highest id: with the six sample stations
  // present, n = 3 gives X7, X8 and X9. After deletions a number can occur again, which the schema
  // allows because these columns are not unique.
  std::int64_t base = PragmaInt(db_, "SELECT count(*) FROM stations");
  for (int i = 0; i < n; ++i) {
    std::string number = std::to_string(base + i + 1);
    station.Bind(1, "X" + number)
        .Bind(2, "MV-SYN-" + number)
        .Bind(3, "Synthetic station " + number);
    station.Bind(4, "Generated for load tests.").Bind(5, "synthetic").Bind(6, "Nowhere").Run();
    station.Reset();
  }
  tx.Commit();
}

// Names are compared exactly, including case, and the UNIQUE constraint means at most one row
// matches. Nullopt means there is no such user.
std::optional<UserRecord> SandboxStore::FindUser(const std::string& name) {
  SqliteStmt stmt(db_, "SELECT id, salt, hash, iterations FROM users WHERE name = ?");
  stmt.Bind(1, name);
  if (!stmt.Step()) return std::nullopt;
  UserRecord record;
  record.id = stmt.Int(0);
  record.salt = stmt.Text(1);
  record.hash = stmt.Text(2);
  record.iterations = static_cast<int>(stmt.Int(3));
  return record;
}

// Inserts or updates by name. An existing user keeps its id, which a REPLACE would not ensure;
// record.id is ignored.
void SandboxStore::PutUser(const std::string& name, const UserRecord& record) {
  SqliteStmt stmt(db_, "INSERT INTO users(name, salt, hash, iterations) VALUES(?, ?, ?, ?) "
                       "ON CONFLICT(name) DO UPDATE SET salt = excluded.salt, "
                       "hash = excluded.hash, iterations = excluded.iterations");
  stmt.Bind(1, name).Bind(2, record.salt).Bind(3, record.hash);
  stmt.Bind(4, std::int64_t{record.iterations}).Run();
}

std::string SandboxStore::ContentDigest() {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr);
  // The prefix keeps neighbouring values apart: "ab", "c" is hashed as 2:ab1:c, while "a", "bc"
  // becomes 1:a2:bc.
  auto feed = [&](const std::string& text) {
    // Length-prefixed, so that no two different row sets hash alike.
    std::string length = std::to_string(text.size()) + ":";
    EVP_DigestUpdate(ctx.get(), length.data(), length.size());
    EVP_DigestUpdate(ctx.get(), text.data(), text.size());
  };
  for (const DumpedTable& table : kDumpedTables) {
    SqliteStmt stmt(db_, table.sql);
    feed(table.sql);
    while (stmt.Step()) {
      for (int c = 0; c < stmt.ColumnCount(); ++c)
        feed(stmt.IsNull(c) ? "\x01N" : stmt.Text(c));
      // Closes the row. The hex escape ends after 01 only because R, like the N used for NULL, is
      // not a hex digit; a marker letter from A to F would be absorbed into the escape.
      feed("\x01R");
    }
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(ctx.get(), digest, &length);
  static const char* hex = "0123456789abcdef";
  std::string out;
  // High half of the byte first, so 0xA7 becomes "a7"; the 32 bytes of SHA-256 give 64 characters.
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

std::vector<std::vector<std::string>> SandboxStore::Query(const std::string& sql,
                                                          const std::vector<std::string>& params) {
  SqliteStmt stmt(db_, sql);
  // Checked before the first Step, as preparing a statement does not yet run it.
  if (!stmt.ReadOnly()) throw SqliteError(SQLITE_READONLY, "only read-only queries are allowed");
  // SQLite numbers parameters from 1, hence i + 1. Values are bound as text, yet "3" still matches
  // an INTEGER column, because SQLite applies the column's affinity in the comparison.
  // Placeholders without a value stay NULL.
  for (size_t i = 0; i < params.size(); ++i)
    stmt.Bind(static_cast<int>(i + 1), params[i]);
  std::vector<std::vector<std::string>> rows;
  while (stmt.Step()) {
    std::vector<std::string> row;
    for (int c = 0; c < stmt.ColumnCount(); ++c)
      row.push_back(stmt.Text(c));
    rows.push_back(std::move(row));
  }
  return rows;
}

} // namespace morvek::sandbox
