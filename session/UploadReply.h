// UploadReply: what the server's reply to an upload says beyond being shown:
// the ids it gave the new objects, one line each, such as
// "created station -1 as 57".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

// (element name, local id) -> server id: ("station", -1) -> 57. Lines that
// are not such (or name no local id, or no server id) are passed over.
using TCreatedIDs = std::map<std::pair<std::string, int32_t>, int32_t>;
TCreatedIDs ParseCreatedIDs(const std::string& reply);
