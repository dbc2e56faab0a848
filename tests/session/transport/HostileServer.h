// A misbehaving HTTP/1.x server on 127.0.0.1 (plain TCP, raw sockets), for
// tests of how the HTTP client survives servers that lie about lengths, never
// finish, or trickle. Each connection runs in its own thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// What the server answers to a request whose target starts with Path.
// Every member has an initializer, so that a route written in braces may
// leave out the trailing ones without a -Wextra warning.
struct THostileRoute {
  std::string Path{}; // prefix of the request target; the first matching route wins
  enum TKind { Fixed, Endless, HugeAnnounced, Drip } Kind = Fixed;
  // Status line and header lines, each ending "\r\n", without the blank line.
  // Fixed sends it as given, so a test can announce a wrong Content-Length.
  std::string Head{};
  // Fixed: the body. Endless/HugeAnnounced: a chunk repeated for ever.
  // Drip: the bytes dripped.
  std::string Body{};
  std::int64_t Announced = 0; // HugeAnnounced: the Content-Length announced
  int DripIntervalMs = 1000;  // Drip: one byte per interval
  std::string Prologue{};     // Endless/HugeAnnounced/Drip: sent once before the rest
};

// Builds a Head: the status line, then Content-Type if not empty, then
// Content-Length if given.
std::string HostileHead(int status, const std::string& reason, const std::string& contentType,
                        std::optional<std::int64_t> contentLength);

// After a Fixed reply (or the 404 for an unknown path) the connection waits
// for the next request, unless the request or the Head says
// "Connection: close", or the request is HTTP/1.0 without keep-alive: so a
// Fixed Head without Content-Length needs "Connection: close" for its body to
// end. Endless, HugeAnnounced and Drip always end the connection. A request
// with Expect: 100-continue is told to go on; one with Transfer-Encoding is
// refused by closing.
class THostileServer {
public:
  // Binds an ephemeral port and starts accepting at once.
  explicit THostileServer(std::vector<THostileRoute> routes);
  // Stops within about 100 ms whatever the clients do: closes every socket
  // and joins every thread.
  ~THostileServer();
  THostileServer(const THostileServer&) = delete;
  THostileServer& operator=(const THostileServer&) = delete;

  std::string BaseURL() const; // "http://127.0.0.1:PORT/api/"
  int Port() const;

  // What was seen, for assertions; safe to call while connections run.
  // Each request's head as received: the request line and header lines, each
  // ending "\r\n", without the blank line.
  std::vector<std::string> RequestHeads() const;
  std::int64_t BytesSent() const; // body bytes (Prologue included) sent so far, all connections
  int Connections() const;        // connections accepted so far
  bool PeerClosed() const;        // some client hung up before its reply was over

private:
  enum class TEnd { Continue, Close };

  void AcceptLoop();
  void Serve(int fd);
  TEnd ServeOne(int fd, std::string& buf);
  TEnd Answer(int fd, const THostileRoute* route, bool clientWantsClose);
  TEnd Stream(int fd, const THostileRoute& route);
  TEnd DripBytes(int fd, const THostileRoute& route);
  bool SendAll(int fd, const char* data, std::size_t size, bool isBody);
  bool WaitPeer(int fd, int ms);

  std::vector<THostileRoute> FRoutes;
  int FListen = -1;
  int FPort = 0;
  std::atomic<bool> FStop{false};
  std::atomic<std::int64_t> FBytesSent{0};
  std::atomic<int> FConnections{0};
  std::atomic<bool> FPeerClosed{false};
  mutable std::mutex FMutex;
  std::vector<std::string> FHeads;   // guarded by FMutex
  std::vector<std::thread> FWorkers; // guarded by FMutex
  std::thread FAcceptor;
};
