// XML replies of the read calls, written with libxml2's text writer straight
// from the database (the caller holds the store's lock).
#pragma once

#include "sandbox/SqliteDb.h"

#include <cstdint>
#include <optional>
#include <string>

namespace morvek::sandbox {

std::string ListStationsXml(SqliteDb& db);
std::string ListTransmissionClassesXml(SqliteDb& db);
std::string ListModulationsXml(SqliteDb& db);

// Single objects; none when the id is unknown.
std::optional<std::string> StationXml(SqliteDb& db, std::int64_t id, bool withBroadcasts);
std::optional<std::string> BroadcastXml(SqliteDb& db, std::int64_t id, bool withTransmissions);
std::optional<std::string> TransmissionXml(SqliteDb& db, std::int64_t id);
std::optional<std::string> TransmissionClassXml(SqliteDb& db, std::int64_t id);

} // namespace morvek::sandbox
