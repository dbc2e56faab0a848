// morvek-sandbox as a library: a local API server with the same calls as the
// public one, backed by SQLite, for trying the editor and for tests.
//
//   SandboxOptions options;            // loopback, free port, temporary data
//   options.seed = true;               // sample stations, classes, modulations
//   SandboxServer server(options);
//   server.Start();                    // returns once connections are accepted
//   std::string url = server.BaseURL(); // "http://127.0.0.1:PORT/api/"
//   server.SetFault("call/listStations", Fault{.status = 503});
//   ...
//   server.Stop();                     // prompt; also done by the destructor
//
// Calls (relative to BaseURL): GET call/getSession?user=&pass= (plain-text
// session id, or text beginning with "failed"), GET call/listStations,
// call/listTransmissionClasses, call/listModulations, station/N
// [?flags=broadcasts], broadcast/N [?flags=broadcast-transmissions],
// transmission/N, transmissionClass/N, and POST call/import. Every call but
// the login needs the header "X-API-Session" with a valid id, else 403.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace morvek::sandbox {

// How a fault spoils the last element of a list reply (see Fault::badId).
enum class BadId {
  None,
  Dup,     // it repeats the first element's ID
  Neg,     // its ID is negative
  Missing, // it has no ID
  Big,     // its ID lies beyond 2^31
  Kind,    // it is an element of another kind
};

// A fault injected into every reply of one path. Several can be combined:
// the delay comes first, then status or notXml replace the reply, badId
// spoils it, and cutAfter truncates whatever reply is sent.
struct Fault {
  // Reply with this status (200-599), its standard reason phrase and a short
  // text body, instead of handling the request.
  std::optional<int> status{};
  // Announce the reply's full Content-Length, send only this many bytes of
  // the body, then close the connection.
  std::optional<std::size_t> cutAfter{};
  // Reply 200 with a text body that is not XML.
  bool notXml = false;
  // Wait this long before answering (cut short by Stop).
  std::chrono::milliseconds delay{0};
  // Spoil one element of an XML reply with status 200, which stays
  // well-formed: the last element of its list (the root's children, or for
  // a reply of one object its dependents: a station's broadcasts, a
  // broadcast's transmissions). Other replies pass unchanged.
  BadId badId = BadId::None;
};

// Parses the command-line form of a fault: comma-separated "status:N",
// "cut:N", "notxml", "delay:MS", "badid:dup|neg|none|big|kind". Throws
// std::invalid_argument.
Fault ParseFault(const std::string& spec);

struct SandboxOptions {
  // Address to listen on; the default keeps the server private to this
  // machine.
  std::string bindAddress = "127.0.0.1";
  // 0 picks a free port.
  int port = 0;
  // SQLite file; empty means a temporary file that Stop removes.
  std::string dataFile;
  // Fill an empty database with the sample data.
  bool seed = false;
  // The demo account, created (or its password reset) at every start;
  // an empty user name means no demo account.
  std::string demoUser = "demo";
  std::string demoPassword = "demo";
  // PEM files; both set means HTTPS.
  std::string tlsCertFile;
  std::string tlsKeyFile;
  // PBKDF2-HMAC-SHA256 iterations for new password hashes.
  int passwordIterations = 100000;
  // A session id expires after this long without use.
  std::chrono::seconds sessionIdle{std::chrono::hours(24)};
  // Receives one line per request: method, path without query, status.
  // Called from the server's threads. Query strings (which carry the
  // password on login) and headers are never passed.
  std::function<void(const std::string&)> log;
};

class SandboxServer {
public:
  explicit SandboxServer(SandboxOptions options = {});
  ~SandboxServer();
  SandboxServer(const SandboxServer&) = delete;
  SandboxServer& operator=(const SandboxServer&) = delete;

  // Opens the database, binds and starts serving; returns the port once the
  // server accepts connections. Throws std::runtime_error (bad data file,
  // port taken, unreadable TLS files). Can be called again after Stop.
  int Start();
  // Stops serving, closes open connections and the database, and removes a
  // temporary data file. Returns promptly, also with idle keep-alive
  // connections or delayed replies pending. Safe to call more than once.
  void Stop();

  bool Running() const;
  int Port() const;
  // "http://127.0.0.1:PORT/api/" (https with TLS); the base of every call.
  std::string BaseURL() const;
  // The SQLite file in use (the temporary one when no data file was given).
  std::string DataFile() const;

  // Faults, keyed by the path relative to the base without the query, for
  // example "call/listStations". Thread-safe; effective for the next request.
  void SetFault(const std::string& path, const Fault& fault);
  void ClearFault(const std::string& path);
  void ClearFaults();

  // What was received, per path as above (also for refused requests).
  int RequestCount(const std::string& path) const;
  // Headers of the last request to path, as received (sorted by name).
  std::vector<std::pair<std::string, std::string>>
  LastRequestHeaders(const std::string& path) const;
  // One header of the last request to path (name compared ignoring case).
  std::optional<std::string> LastRequestHeader(const std::string& path,
                                               const std::string& name) const;
  void ResetRequestLog();

  // For tests: runs one read-only SQL statement with text parameters and
  // returns its rows as text (NULL as ""). Throws for statements that write.
  std::vector<std::vector<std::string>> Query(const std::string& sql,
                                              const std::vector<std::string>& params = {});
  // For tests: a digest of the whole data set; equal digests, equal data.
  std::string ContentDigest();
  // Adds n generated stations (for load tests and benchmarks).
  void SeedSyntheticStations(int n);

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace morvek::sandbox
