// A small HTTP test double that answers every GET below /api/ with a fixed
// document per path ("<morvek/>" for paths it was not told about) and every
// POST with a fixed reply.
#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// Runs an httplib server on its own thread and on a free loopback port, so that a client can be
// pointed at BaseURL(). The handlers run on server threads while the test calls Reply, Requests
// and Posted, so one mutex guards the replies, the counts and the last posted body. GET and POST
// share one count per path, keyed by what follows "/api/". The constructor returns once the server
// runs, and the destructor stops it before joining the thread.
class ReplyDouble {
public:
  ReplyDouble() {
    server.Get(R"(/api/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      ++requests[req.matches[1]];
      auto it = replies.find(req.matches[1]);
      res.set_content(it == replies.end() ? "<morvek/>" : it->second, "application/xml");
    });
    server.Post(R"(/api/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      ++requests[req.matches[1]];
      posted = req.body;
      res.set_content(postReply, "text/plain");
    });
    // Binding before the thread starts makes the port known to BaseURL() as soon as the
    // constructor returns.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ReplyDouble() {
    server.stop();
    thread.join();
  }
  void Reply(const std::string& path, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex);
    replies[path] = body;
  }
  int Requests(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex);
    return requests[path];
  }
  std::string Posted() {
    std::lock_guard<std::mutex> lock(mutex);
    return posted;
  }
  std::string BaseURL() const { return "http://127.0.0.1:" + std::to_string(port) + "/api/"; }

private:
  httplib::Server server;
  std::thread thread;
  std::mutex mutex;
  std::map<std::string, std::string> replies;
  std::map<std::string, int> requests;
  std::string posted;
  std::string postReply = "Import successful.";
  int port = 0;
};
