/*
 * Reads the reply line by line into a map; a last line without a newline counts too, and a
 * repeated key keeps the later id.
 */
#include "session/UploadReply.h"

#include <cstdio>

TCreatedIDs ParseCreatedIDs(const std::string& reply) {
  TCreatedIDs ids;
  size_t line = 0;
  while (line < reply.size()) {
    size_t end = reply.find('\n', line);
    if (end == std::string::npos) end = reply.size();
    char type[32] = {};
    int local = 0, id = 0;
    const std::string text = reply.substr(line, end - line);
    // At most 31 characters, leaving room for the terminating zero.
    if (std::sscanf(text.c_str(), "created %31s %d as %d", type, &local, &id) == 3 && local < 0 &&
        id > 0)
      ids[{type, local}] = id;
    line = end + 1;
  }
  return ids;
}
