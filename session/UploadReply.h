// UploadReply: what the server's reply to an upload says beyond being shown:
// the ids it gave the new objects, one line each, such as
// "created station -1 as 57".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

// (element name, local id) -> server id: ("station", -1) -> 57. Only whole
// lines count: each ends with a line break (a carriage return before it
// aside) and is exactly "created TYPE -N as M", TYPE a station, broadcast or
// transmission and both numbers 32-bit, M above 0. A line cut short could
// name another object's id ("as 1" of "as 11"), so it is passed over, and
// so are both lines where a local or a server id is named twice.
using TCreatedIDs = std::map<std::pair<std::string, int32_t>, int32_t>;
TCreatedIDs ParseCreatedIDs(const std::string& reply);
