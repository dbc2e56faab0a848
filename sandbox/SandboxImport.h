// The "call/import" reader: reads a "morvek-transaction" document and applies
// it to the database as a whole, or not at all.
#pragma once

#include "sandbox/SqliteDb.h"

#include <string>
#include <string_view>

namespace morvek::sandbox {

struct ImportResult {
  // HTTP status: 200 when applied; 400 for a document that is not
  // well-formed or has a malformed value; 422 for an unknown element, type,
  // table or object; 409 for deleting a transmission class still in use;
  // 500 for a database failure.
  int status = 200;
  // The reply text: the summary when applied, otherwise the reason.
  std::string text;
};

// Applies the document inside one savepoint (so it nests in an enclosing
// transaction). A refused document leaves the database exactly as it was.
// The caller holds the store's lock.
//
// Element order is applied as written; negative ids create rows whose ids
// are reserved before anything is applied, so references to a negative id
// defined later in the document resolve as well.
ImportResult ImportTransaction(SqliteDb& db, std::string_view document);

} // namespace morvek::sandbox
