/*
 * Gives a test the address of a server that takes a request and closes the connection without
 * replying. The constructor opens a loopback port and starts a thread for a single connection; the
 * destructor ends that thread.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

// A peer that reads one request whole and hangs up without a word: whether
// it acted on the request cannot be known.
class TSilentPeer {
public:
  TSilentPeer() {
    FSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(FSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(FSocket, reinterpret_cast<sockaddr*>(&addr), &len);
    FPort = ntohs(addr.sin_port);
    listen(FSocket, 1);
    FThread = std::thread([this] {
      int c = accept(FSocket, nullptr, nullptr);
      if (c < 0) return;
      std::string request;
      char buf[4096];
      ssize_t n;
      while ((n = read(c, buf, sizeof buf)) > 0) {
        request.append(buf, static_cast<size_t>(n));
        // Searches all text so far, since the closing tag may be split between two reads.
        if (request.find("</morvek-transaction>") != std::string::npos) break;
      }
      close(c);
    });
  }
  ~TSilentPeer() {
    // On Linux this wakes a thread still waiting in accept, so that join returns even if no client
    // came.
    shutdown(FSocket, SHUT_RDWR);
    close(FSocket);
    FThread.join();
  }
  std::string BaseURL() const { return "http://127.0.0.1:" + std::to_string(FPort) + "/api/"; }

private:
  int FSocket = -1;
  int FPort = 0;
  std::thread FThread;
};
