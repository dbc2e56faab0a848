// morvek-sandbox: runs the sandbox API server until SIGINT or SIGTERM.
#include "sandbox/SandboxServer.h"

#include "MorvekVersion.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <string>

using morvek::sandbox::ParseFault;
using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;

namespace {

// Printed verbatim by --help. Its defaults and limits are plain text, not derived from the code,
// so a change to the port default in main or to a field of SandboxOptions has to be repeated here.
constexpr const char* kHelp = R"(Usage: morvek-sandbox [options]

A local stand-in for the Morvek API server, backed by SQLite. It prints its
base URL (for example http://127.0.0.1:8080/api/) as the first line on
standard output and serves until interrupted (Ctrl-C or SIGTERM).

Options:
  --port N             TCP port (default 8080; 0 picks a free port)
  --bind ADDR          address to listen on (default 127.0.0.1, this machine only)
  --data FILE          SQLite file that keeps the data across restarts
                       (default: a temporary file, removed on exit)
  --seed               fill an empty database with sample stations, broadcasts,
                       transmissions, two transmission classes and modulations
  --synthetic N        add N generated stations at start (for load tests)
  --demo-user NAME     name of the demo account (default "demo")
  --demo-pass PASS     password of the demo account (default "demo"); the
                       account is created, or its password reset, at each start
  --tls-cert FILE      PEM certificate; with --tls-key the server speaks HTTPS
  --tls-key FILE       PEM private key
  --fault PATH=SPEC    inject a fault into every reply of PATH (relative to the
                       base, without query, e.g. call/listStations); SPEC is a
                       comma-separated list of
                         status:N   reply with status N (200-599) and a short text
                         cut:N      announce the full length, send N body bytes, close
                         notxml     reply 200 with a body that is not XML
                         delay:MS   wait MS milliseconds before answering
                         badid:KIND spoil the last element of a list, which
                                    stays XML: dup, neg, none, big or kind
                       repeatable, one per path
  --quiet              do not log requests on standard error
  --help               show this text
  --version            show the version

Calls (GET unless noted; every call but the login needs the header
"X-API-Session: <id>", else 403 Forbidden):
  call/getSession?user=U&pass=P   plain-text session id; "failed: ..." when the
                                  name or password is wrong or missing
  call/listStations               <morvek><station>...</station>...</morvek>
  call/listTransmissionClasses    <morvek><transmission-class>...</morvek>
  call/listModulations            <morvek><modulation>AM</modulation>...</morvek>
  station/N[?flags=broadcasts]    one station, optionally with its broadcasts
  broadcast/N[?flags=broadcast-transmissions]
                                  one broadcast, optionally with its transmissions
  transmission/N, transmissionClass/N
  call/import (POST, Content-Type application/xml)
                                  applies a <morvek-transaction> document

Behaviour:
  - Session ids are random (256 bits), kept in memory only (a restart logs
    everybody out) and expire after 24 hours without use. Passwords are
    stored as salted PBKDF2-HMAC-SHA256 hashes; requests are logged without
    query strings or headers.
  - An unknown id gets 404, a malformed id or an unknown flag 400, a wrong
    method 405.
  - An import is applied as a whole or not at all. Elements are applied in
    document order. Negative ids create objects (ids are never reused) and
    may be referred to anywhere in the document, also before their
    definition; non-negative ids update existing objects. "delete" removes
    the object with its dependents; deleting an object already removed with
    its parent earlier in the same document is allowed. Refusals:
      400  not well-formed, a DOCTYPE, wrong root, a missing or repeated
           element, a malformed number or time
      409  deleting a transmission class that transmissions still use
      413  a document over 32 MiB
      415  a Content-Type other than application/xml or text/xml
      422  an unknown element or type, a reference to a missing object, an
           update of a missing object, a transmission-class update (classes
           are read-only), an unknown table name, more items than the
           table has fields, a negative frequency
  - An upload that omits RecordingURL or Remarks of a transmission keeps the
    stored values; a transmission's groups are replaced as a whole.
)";

// Only prints and yields the exit status, so callers must write "return Fail(...)" to stop. Bad
// arguments and a failed start both end with status 2 and leave standard output empty.
int Fail(const std::string& message) {
  std::cerr << "morvek-sandbox: " << message << "\n";
  return 2;
}

} // namespace

// Parses all arguments before anything is started, then blocks the signals, starts the server,
// installs the faults, prints the URL and sleeps until a signal arrives. The order of these later
// steps matters, as noted at each.
int main(int argc, char** argv) {
  SandboxOptions options;
  // Replaces the library's default of 0 (any free port) with a fixed port, so that the URL is
  // predictable unless --port is given.
  options.port = 8080;
  std::vector<std::pair<std::string, morvek::sandbox::Fault>> faults;
  int synthetic = 0;
  bool quiet = false;

  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Captures i by reference and advances it, so the loop skips the value it has consumed: for
    // "--port 9000" at i = 1 it returns argv[2] and the loop goes on at 3. The next argument is
    // taken whatever it looks like, so "--data --seed" names a file "--seed".
    auto value = [&](const char* name) -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(std::string(name) + " needs a value");
      return argv[++i];
    };
    auto number = [&](const char* name, int low, int high) {
      std::string text = value(name);
      char* end = nullptr;
      long n = std::strtol(text.c_str(), &end, 10);
      // An empty text needs its own test, because strtol then leaves end at the terminator as if
      // all had been read. "80x" stops at the x and is refused. A number too large for long is
      // clamped to the largest long, which exceeds high, and the range test also makes the cast to
      // int lossless.
      if (text.empty() || *end != '\0' || n < low || n > high)
        throw std::invalid_argument(std::string(name) + ": bad number " + text);
      return static_cast<int>(n);
    };
    try {
      if (arg == "--help" || arg == "-h") {
        std::cout << kHelp;
        return 0;
      } else if (arg == "--version") {
        std::cout << "morvek-sandbox " MORVEK_VERSION "\n";
        return 0;
      } else if (arg == "--port") {
        options.port = number("--port", 0, 65535);
      } else if (arg == "--bind") {
        options.bindAddress = value("--bind");
      } else if (arg == "--data") {
        options.dataFile = value("--data");
      } else if (arg == "--seed") {
        options.seed = true;
      } else if (arg == "--synthetic") {
        synthetic = number("--synthetic", 0, 10000000);
      } else if (arg == "--demo-user") {
        options.demoUser = value("--demo-user");
      } else if (arg == "--demo-pass") {
        options.demoPassword = value("--demo-pass");
      } else if (arg == "--tls-cert") {
        options.tlsCertFile = value("--tls-cert");
      } else if (arg == "--tls-key") {
        options.tlsKeyFile = value("--tls-key");
      } else if (arg == "--fault") {
        std::string spec = value("--fault");
        // Splits at the first "=": "call/listStations=status:503,delay:200" gives the path
        // "call/listStations" and the spec "status:503,delay:200". A leading "=" would mean an
        // empty path and is refused. The spec is parsed at once, so a bad one ends the program
        // before the server starts.
        size_t eq = spec.find('=');
        if (eq == std::string::npos || eq == 0)
          throw std::invalid_argument("--fault needs PATH=SPEC");
        faults.emplace_back(spec.substr(0, eq), ParseFault(spec.substr(eq + 1)));
      } else if (arg == "--quiet") {
        quiet = true;
      } else {
        return Fail("unknown option " + arg + " (see --help)");
      }
    } catch (const std::invalid_argument& error) {
      return Fail(error.what());
    }
  }

  // Declared before the server, and so destroyed after it, because the log callback holds a
  // reference to it and runs on the server's threads. The lock keeps a line and its newline
  // together when requests overlap.
  std::mutex logMutex;
  if (!quiet)
    options.log = [&logMutex](const std::string& line) {
      std::lock_guard lock(logMutex);
      std::cerr << line << std::endl;
    };

  // Signals are taken by sigwait below; blocked before any thread starts so
  // that the server's threads never receive them. A shell starts background
  // jobs with SIGINT ignored, and an ignored signal never reaches sigwait.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // New threads inherit this mask, which is why it must be set before Start. A signal that arrives
  // during startup stays pending until sigwait, so Ctrl-C during a long --synthetic run takes
  // effect only once startup is done.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  SandboxServer server(options);
  try {
    server.Start();
    // Has to follow Start, which opens the database. Connections are already accepted while the
    // stations are being added, but the URL is not printed until they are all there.
    if (synthetic > 0) server.SeedSyntheticStations(synthetic);
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
  // Set before the URL is printed, so a client that waits for that line meets the faults from its
  // first request.
  for (const auto& [path, fault] : faults)
    server.SetFault(path, fault);

  // Carries the real port, which a caller using --port 0 can't know otherwise. Without the flush a
  // piped reader could wait forever, since main blocks soon after. Everything else from here on
  // goes to standard error.
  std::cout << server.BaseURL() << std::endl; // first line, flushed
  std::cerr << "morvek-sandbox: serving " << server.BaseURL() << " with data in "
            << server.DataFile() << "; stop with Ctrl-C" << std::endl;

  int signal = 0;
  // Takes the signal instead of letting its default action kill the process, so the code below
  // still runs and Stop can remove a temporary data file.
  sigwait(&signals, &signal);
  std::cerr << "morvek-sandbox: stopping" << std::endl;
  server.Stop();
  return 0;
}
