// libFuzzer target: arbitrary bytes as a call/import document. Besides
// crashes and hangs it catches a refused import that changed the data, an
// accepted one that left dangling references, and database errors (500),
// which no document should be able to cause.
#include "sandbox/SandboxImport.h"
#include "sandbox/SandboxStore.h"

#include <libxml/parser.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using morvek::sandbox::ImportResult;
using morvek::sandbox::SandboxStore;
using morvek::sandbox::SqliteStmt;

namespace {

SandboxStore& Store() {
  static SandboxStore* store = [] {
    xmlInitParser();
    auto* s = new SandboxStore(":memory:");
    s->Seed();
    return s;
  }();
  return *store;
}

[[noreturn]] void Finding(const char* what, const ImportResult& result) {
  std::fprintf(stderr, "fuzz_import: %s (status %d: %s)\n", what, result.status,
               result.text.c_str());
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SandboxStore& store = Store();
  static const std::string seeded = store.ContentDigest();

  // Every input starts from the seed data: the import nests in a transaction
  // that is rolled back afterwards.
  store.Db().Exec("BEGIN");
  ImportResult result = morvek::sandbox::ImportTransaction(
      store.Db(), std::string_view(reinterpret_cast<const char*>(data), size));
  switch (result.status) {
  case 200: {
    SqliteStmt check(store.Db(), "PRAGMA foreign_key_check");
    if (check.Step()) Finding("an accepted import left a dangling reference", result);
    break;
  }
  case 400:
  case 409:
  case 413:
  case 422:
  case 507:
    if (result.text.empty()) Finding("a refusal without a reason", result);
    if (store.ContentDigest() != seeded) Finding("a refused import changed the data", result);
    break;
  default:
    Finding("unexpected status", result);
  }
  store.Db().Exec("ROLLBACK");
  return 0;
}
