// Receives a reply for an HTTP client from libcurl: its body, bounded by the
// call's reply limit (refused on its announced Content-Length already), and
// the header lines that matter.
#pragma once

#include "session/HTTPResult.h"

#include <cstddef>
#include <cstdint>
#include <string>

class THTTPReceiver {
public:
  // body collects the reply; result takes its status line, headers and why
  // receiving stopped.
  THTTPReceiver(std::string& body, THTTPResult& result) : FBody(body), FResult(result) {}
  // libcurl holds its address (the write and header callbacks' data).
  THTTPReceiver(const THTTPReceiver&) = delete;
  THTTPReceiver& operator=(const THTTPReceiver&) = delete;

  // Receives the replies of the curl handle.
  void Install(void* handle);
  // Before a call: bytes of reply it takes at most.
  void Begin(std::int64_t limit) { FLimit = limit; }

private:
  static size_t WriteCallback(char* data, size_t size, size_t count, void* self);
  static size_t HeaderCallback(char* data, size_t size, size_t count, void* self);
  void ParseHeaderLine(const std::string& line);

  std::string& FBody;
  THTTPResult& FResult;
  std::int64_t FLimit = 0; // of the running call
};
