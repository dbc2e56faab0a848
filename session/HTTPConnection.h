// The libcurl handles of an HTTP client: one easy handle for the client's
// whole life, so that persistent connections (and TLS sessions) are reused
// between requests, and the multi handle that runs its transfers.
#pragma once

#include <atomic>

class THTTPConnection {
public:
  // Sets the options that stay the same for every request.
  THTTPConnection();
  ~THTTPConnection();
  THTTPConnection(const THTTPConnection&) = delete;
  THTTPConnection& operator=(const THTTPConnection&) = delete;

  // The CURL easy handle.
  void* Handle() const { return FHandle; }
  // Runs the transfer set up on the easy handle until it is over or cancel
  // is set; returns the CURLcode.
  int Perform(const std::atomic<bool>& cancel);
  // Thread-safe: cuts a running Perform's wait short.
  void Wakeup();

private:
  void* FHandle = nullptr; // the CURL easy handle
  void* FMulti = nullptr;  // the CURLM multi handle that runs it
};
