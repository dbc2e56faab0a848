/*
 * Serves scripted HTTP replies over raw loopback sockets. The constructor binds, listens and
 * starts AcceptLoop on its own thread; that gives an accepted socket to a worker running Serve,
 * which calls ServeOne until it returns Close. ServeOne gathers a head and body in a buffer that
 * outlives the request, picks a route and passes it to Answer, which replies itself or hands over
 * to Stream or DripBytes. The threads share the routes, which are just read, atomic counters and
 * flags, and the heads and worker list under FMutex. Waits look at FStop between polls, which lets
 * the destructor join acceptor and workers.
 */
#include "tests/session/transport/HostileServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <system_error>

namespace {

// Every wait is cut into slices this long so that a stop is seen promptly.
constexpr int SliceMs = 20;
// Counts the blank line too: a head that ends at exactly 65536 bytes is served, one byte more
// closes the connection.
constexpr std::size_t MaxHead = 64 * 1024;
// Endless and HugeAnnounced send their repeated chunk in blocks about this
// large, so that a short chunk does not cost a system call per repetition.
constexpr std::size_t BlockSize = 64 * 1024;

std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char above 0x7F can be, hence the
  // unsigned char parameter.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

struct TRequest {
  std::string Target;
  std::string Version;
  std::int64_t ContentLength = 0;
  bool Chunked = false;
  bool Expect100 = false;
  std::string Connection; // lower case
};

// Reads the parts of a head that decide how to serve it; false if it is not
// a request at all.
bool ParseHead(const std::string& head, TRequest& req) {
  std::size_t pos = head.find("\r\n");
  const std::string line = head.substr(0, pos);
  const auto sp1 = line.find(' ');
  const auto sp2 = line.rfind(' ');
  // One space at most means there is no version, so the line is refused. Splitting at the first
  // and last space keeps a target with spaces whole.
  if (sp1 == std::string::npos || sp2 == sp1) return false;
  req.Target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  req.Version = line.substr(sp2 + 1);
  // The head must end with the "\r\n" of its last line, which is what stops the loop. For "GET /
  // HTTP/1.1\r\nA: b\r\n" (22 bytes) pos is 14, the field is the 4 bytes from 16, then pos is 20
  // and 20 + 2 is no longer below 22.
  while (pos != std::string::npos && pos + 2 < head.size()) {
    const auto next = head.find("\r\n", pos + 2);
    const std::string field = head.substr(pos + 2, next - pos - 2);
    pos = next;
    const auto colon = field.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = Lower(Trim(field.substr(0, colon)));
    const std::string value = Trim(field.substr(colon + 1));
    if (name == "content-length") {
      // stoll throws on text without a number and on overflow. Both refuse the head, as a negative
      // length does, because ServeOne needs the length to find where the next request starts.
      try {
        req.ContentLength = std::stoll(value);
      } catch (const std::exception&) {
        return false;
      }
      if (req.ContentLength < 0) return false;
    } else if (name == "transfer-encoding") {
      req.Chunked = true;
    } else if (name == "expect") {
      req.Expect100 = Lower(value) == "100-continue";
    } else if (name == "connection") {
      req.Connection = Lower(value);
    }
  }
  return true;
}

// Finds a Connection line by the "\r\n" before it, so the caller puts one in front of a Head to
// have its first line seen too. The 13 skipped below is the length of "\r\nconnection:"; the loop
// goes on to later Connection lines if one does not say close.
bool HeadSaysClose(const std::string& head) {
  const std::string lower = Lower(head);
  std::size_t pos = 0;
  while ((pos = lower.find("\r\nconnection:", pos)) != std::string::npos) {
    pos += 13;
    const auto end = lower.find("\r\n", pos);
    if (lower.substr(pos, end - pos).find("close") != std::string::npos) return true;
  }
  return false;
}

bool Transient(int err) {
  return err == EAGAIN || err == EWOULDBLOCK || err == EINTR;
}

// Appends what the peer sends next; false once it has hung up, on an error,
// or on a stop.
bool ReadSome(int fd, std::string& buf, const std::atomic<bool>& stop) {
  char chunk[16384];
  while (!stop) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, SliceMs) <= 0) continue;
    // poll may report data that recv then does not find; without MSG_DONTWAIT the call could block
    // and miss a stop.
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      buf.append(chunk, static_cast<std::size_t>(n));
      return true;
    }
    if (n == 0 || !Transient(errno)) return false;
  }
  return false;
}

} // namespace

// Leaves out the blank line, so that Stream can still add a Content-Length. The length is written
// as given and not compared with a body.
std::string HostileHead(int status, const std::string& reason, const std::string& contentType,
                        std::optional<std::int64_t> contentLength) {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
  if (!contentType.empty()) head += "Content-Type: " + contentType + "\r\n";
  if (contentLength) head += "Content-Length: " + std::to_string(*contentLength) + "\r\n";
  return head;
}

THostileServer::THostileServer(std::vector<THostileRoute> routes) : FRoutes(std::move(routes)) {
  FListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (FListen < 0) throw std::system_error(errno, std::generic_category(), "socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // The port is left 0, so the system picks a free one at bind; getsockname then writes it back
  // into addr.
  if (::bind(FListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(FListen, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
      ::listen(FListen, SOMAXCONN) != 0) {
    // close may overwrite errno, so it is saved first. The socket is closed by hand because no
    // destructor runs when a constructor throws.
    const int err = errno;
    ::close(FListen);
    throw std::system_error(err, std::generic_category(), "bind/listen");
  }
  FPort = ntohs(addr.sin_port);
  FAcceptor = std::thread([this] { AcceptLoop(); });
}

THostileServer::~THostileServer() {
  FStop = true;
  FAcceptor.join();
  ::close(FListen);
  // The acceptor is gone, so no worker is added from here on.
  std::vector<std::thread> workers;
  {
    // The list is taken over under the lock but joined outside it: a worker may still need FMutex
    // in ServeOne to record a head, and joining with the lock held would deadlock.
    std::lock_guard<std::mutex> lock(FMutex);
    workers.swap(FWorkers);
  }
  for (auto& w : workers)
    w.join();
}

std::string THostileServer::BaseURL() const {
  return "http://127.0.0.1:" + std::to_string(FPort) + "/api/";
}
int THostileServer::Port() const {
  return FPort;
}

std::vector<std::string> THostileServer::RequestHeads() const {
  std::lock_guard<std::mutex> lock(FMutex);
  return FHeads;
}
std::int64_t THostileServer::BytesSent() const {
  return FBytesSent;
}
int THostileServer::Connections() const {
  return FConnections;
}
bool THostileServer::PeerClosed() const {
  return FPeerClosed;
}

void THostileServer::AcceptLoop() {
  while (!FStop) {
    pollfd p{FListen, POLLIN, 0};
    if (::poll(&p, 1, SliceMs) <= 0) continue;
    const int fd = ::accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Counted before the worker starts, so whoever sees a request's head also sees its connection
    // counted. Finished workers stay in the list until the destructor joins them.
    ++FConnections;
    std::lock_guard<std::mutex> lock(FMutex);
    FWorkers.emplace_back([this, fd] { Serve(fd); });
  }
}

void THostileServer::Serve(int fd) {
  // Requests one after another while the connection lasts.
  std::string buf; // bytes read and not yet used: may hold a pipelined request
  while (ServeOne(fd, buf) == TEnd::Continue) {
  }
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

THostileServer::TEnd THostileServer::ServeOne(int fd, std::string& buf) {
  std::size_t end;
  while ((end = buf.find("\r\n\r\n")) == std::string::npos && buf.size() <= MaxHead)
    if (!ReadSome(fd, buf, FStop)) return TEnd::Close;
  // Reads come in chunks, so the end of the head may turn up beyond the limit; the second test
  // catches that.
  if (end == std::string::npos || end + 4 > MaxHead) return TEnd::Close;
  // Keeps the last header line's "\r\n", which ParseHead relies on, and drops the blank line; the
  // erase removes all 4 bytes and leaves the body or a pipelined request.
  const std::string head = buf.substr(0, end + 2);
  buf.erase(0, end + 4);
  {
    // Recorded before parsing, so a head that is then refused still shows up in RequestHeads.
    std::lock_guard<std::mutex> lock(FMutex);
    FHeads.push_back(head);
  }
  TRequest req;
  // A chunked request body is beyond this server; the client is not expected
  // to send one.
  if (!ParseHead(head, req) || req.Chunked) return TEnd::Close;
  // Skipped when the body is already in the buffer, or when there is none.
  if (req.Expect100 && static_cast<std::int64_t>(buf.size()) < req.ContentLength) {
    static const char cont[] = "HTTP/1.1 100 Continue\r\n\r\n";
    if (!SendAll(fd, cont, sizeof cont - 1, false)) return TEnd::Close;
  }
  while (static_cast<std::int64_t>(buf.size()) < req.ContentLength)
    if (!ReadSome(fd, buf, FStop)) return TEnd::Close;
  buf.erase(0, static_cast<std::size_t>(req.ContentLength));

  const THostileRoute* route = nullptr;
  // A target shorter than Path compares unequal. Since the first match ends the search, a longer
  // prefix must stand before a shorter one that covers it.
  for (const auto& r : FRoutes)
    if (req.Target.compare(0, r.Path.size(), r.Path) == 0) {
      route = &r;
      break;
    }
  const bool clientWantsClose =
      req.Connection.find("close") != std::string::npos ||
      (req.Version == "HTTP/1.0" && req.Connection.find("keep-alive") == std::string::npos);
  return Answer(fd, route, clientWantsClose);
}

THostileServer::TEnd THostileServer::Answer(int fd, const THostileRoute* route,
                                            bool clientWantsClose) {
  if (!route) {
    static const char notFound[] = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    if (!SendAll(fd, notFound, sizeof notFound - 1, false)) return TEnd::Close;
    return clientWantsClose ? TEnd::Close : TEnd::Continue;
  }
  switch (route->Kind) {
  case THostileRoute::Fixed: {
    const std::string head = route->Head + "\r\n";
    if (!SendAll(fd, head.data(), head.size(), false) ||
        !SendAll(fd, route->Body.data(), route->Body.size(), true))
      return TEnd::Close;
    return clientWantsClose || HeadSaysClose("\r\n" + route->Head) ? TEnd::Close : TEnd::Continue;
  }
  case THostileRoute::Endless:
  case THostileRoute::HugeAnnounced:
    return Stream(fd, *route);
  case THostileRoute::Drip:
    return DripBytes(fd, *route);
  }
  return TEnd::Close;
}

THostileServer::TEnd THostileServer::Stream(int fd, const THostileRoute& route) {
  const bool huge = route.Kind == THostileRoute::HugeAnnounced;
  std::string head = route.Head;
  if (huge) head += "Content-Length: " + std::to_string(route.Announced) + "\r\n";
  head += "\r\n";
  if (!SendAll(fd, head.data(), head.size(), false) ||
      !SendAll(fd, route.Prologue.data(), route.Prologue.size(), true))
    return TEnd::Close;
  // The prologue counts towards the announced length: with 300001 announced and a prologue of 10
  // bytes, 299991 are left for the chunk. A prologue longer than the length is still sent whole,
  // with nothing after it.
  std::int64_t remaining =
      huge ? std::max<std::int64_t>(0, route.Announced -
                                           static_cast<std::int64_t>(route.Prologue.size()))
           : INT64_MAX;
  if (route.Body.empty()) {
    // Nothing to repeat: hold the reply open until the client gives up.
    if (remaining > 0)
      while (WaitPeer(fd, SliceMs)) {
      }
    return TEnd::Close;
  }
  std::string block;
  // Holds whole chunks only, so going from its end back to its start continues the pattern. A
  // chunk of 10 bytes gives 6554 copies, 65540 bytes.
  while (block.size() < BlockSize)
    block += route.Body;
  std::size_t offset = 0; // where in the block the next byte comes from
  char sink[4096];
  while (!FStop && remaining > 0) {
    // POLLIN is watched as well because a client that stops reading keeps POLLOUT away, and its
    // hang-up would go unseen.
    pollfd p{fd, POLLIN | POLLOUT, 0};
    if (::poll(&p, 1, SliceMs) <= 0) continue;
    if (p.revents & POLLIN) {
      // Whatever the client sends now is dropped; its hang-up ends the reply.
      const ssize_t n = ::recv(fd, sink, sizeof sink, MSG_DONTWAIT);
      if (n == 0 || (n < 0 && !Transient(errno))) {
        FPeerClosed = true;
        break;
      }
    }
    if (p.revents & (POLLERR | POLLHUP)) {
      FPeerClosed = true;
      break;
    }
    if (!(p.revents & POLLOUT)) continue;
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::int64_t>(block.size() - offset, remaining));
    const ssize_t n = ::send(fd, block.data() + offset, want, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      FBytesSent += n;
      remaining -= n;
      // A short send resumes in the middle of a chunk; reaching the block's end gives 0 again.
      offset = (offset + static_cast<std::size_t>(n)) % block.size();
    } else if (n < 0 && !Transient(errno)) {
      FPeerClosed = true;
      break;
    }
  }
  return TEnd::Close;
}

THostileServer::TEnd THostileServer::DripBytes(int fd, const THostileRoute& route) {
  const std::string head = route.Head + "\r\n";
  if (!SendAll(fd, head.data(), head.size(), false) ||
      !SendAll(fd, route.Prologue.data(), route.Prologue.size(), true))
    return TEnd::Close;
  // The wait comes before the byte, the first one included, and none follows the last: 3 bytes at
  // 150 ms take about 450 ms.
  for (char c : route.Body)
    if (!WaitPeer(fd, route.DripIntervalMs) || !SendAll(fd, &c, 1, true)) break;
  return TEnd::Close;
}

// Never reads from the socket, unlike Stream and WaitPeer: after a Fixed reply the connection may
// go on, and waiting input may be the next request. MSG_NOSIGNAL turns a broken connection into an
// error instead of a SIGPIPE that would end the process.
bool THostileServer::SendAll(int fd, const char* data, std::size_t size, bool isBody) {
  std::size_t sent = 0;
  while (sent < size) {
    if (FStop) return false;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, SliceMs) <= 0) continue;
    if (p.revents & (POLLERR | POLLHUP)) {
      FPeerClosed = true;
      return false;
    }
    const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      if (isBody) FBytesSent += n;
    } else if (n < 0 && !Transient(errno)) {
      FPeerClosed = true;
      return false;
    }
  }
  return true;
}

// Waits ms while watching for the client's hang-up; false if it hung up (then
// PeerClosed is set) or on a stop.
bool THostileServer::WaitPeer(int fd, int ms) {
  // A fixed deadline keeps the wait from growing when client data wakes the poll early.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  char sink[4096];
  for (;;) {
    if (FStop) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) return true;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(std::min<long long>(left, SliceMs))) <= 0) continue;
    // Tested before POLLHUP so that pending data is drained first; the hang-up then shows as a
    // recv of 0 in a later round.
    if (p.revents & POLLIN) {
      const ssize_t n = ::recv(fd, sink, sizeof sink, MSG_DONTWAIT);
      if (n == 0 || (n < 0 && !Transient(errno))) {
        FPeerClosed = true;
        return false;
      }
    } else if (p.revents & (POLLERR | POLLHUP)) {
      FPeerClosed = true;
      return false;
    }
  }
}
