// A small HTTP(S) server on 127.0.0.1 standing in for the API server: it runs
// in a background thread and records every request its routes see.
#pragma once

#include <httplib.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct TRecordedRequest {
  std::string Method;
  std::string Target; // path and query as they came on the wire
  std::string Version;
  httplib::Headers Headers;
  std::string Body;
  int RemotePort = 0;

  std::string Header(const std::string& name) const {
    auto it = Headers.find(name);
    return it == Headers.end() ? std::string() : it->second;
  }
  bool HasHeader(const std::string& name) const { return Headers.count(name) > 0; }
};

class TTestServer {
public:
  explicit TTestServer(
      std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
      : FServer(std::move(server)) {
    // Keep stopping fast: an idle keep-alive connection must not hold up the
    // worker threads for long.
    FServer->set_keep_alive_timeout(1);
  }
  ~TTestServer() { Stop(); }

  // Routes are added before Start; each records its request first.
  void Get(const std::string& pattern, httplib::Server::Handler handler) {
    FServer->Get(pattern, Recording(std::move(handler)));
  }
  void Post(const std::string& pattern, httplib::Server::Handler handler) {
    FServer->Post(pattern, Recording(std::move(handler)));
  }

  // Binds to a free port; connections queue from here on even before the
  // thread starts accepting them.
  bool Start() {
    FPort = FServer->bind_to_any_port("127.0.0.1");
    if (FPort <= 0) return false;
    FThread = std::thread([this] { FServer->listen_after_bind(); });
    // stop() is ignored until the server runs, so wait for that; otherwise a
    // test that ends at once would leave the thread accepting forever.
    for (int i = 0; i < 5000 && !FServer->is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return FServer->is_running();
  }

  void Stop() {
    if (FThread.joinable()) {
      FServer->stop();
      FThread.join();
    }
  }

  int Port() const { return FPort; }
  std::string BaseURL(const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(FPort) + "/api/";
  }

  std::vector<TRecordedRequest> Requests() const {
    std::lock_guard<std::mutex> lock(FMutex);
    return FRequests;
  }
  TRecordedRequest LastRequest() const {
    std::lock_guard<std::mutex> lock(FMutex);
    return FRequests.empty() ? TRecordedRequest() : FRequests.back();
  }

private:
  httplib::Server::Handler Recording(httplib::Server::Handler handler) {
    return
        [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
          {
            std::lock_guard<std::mutex> lock(FMutex);
            FRequests.push_back(
                {req.method, req.target, req.version, req.headers, req.body, req.remote_port});
          }
          handler(req, res);
        };
  }

  std::unique_ptr<httplib::Server> FServer;
  std::thread FThread;
  int FPort = 0;
  mutable std::mutex FMutex;
  std::vector<TRecordedRequest> FRequests;
};

// A port on 127.0.0.1 on which nothing listens: bound once to learn a free
// number, then released.
int UnusedPort();
