// Watches a running HTTP transfer: how far it has come, whether it was
// cancelled, and whether it has taken longer than its bytes buy it. Fed by
// libcurl's progress callback on the transfer's thread; cancel and progress
// are read and set from any thread.
#pragma once

#include "session/HTTPLimits.h"
#include "session/HTTPResult.h"

#include <atomic>
#include <cstdint>

// How far the running transfer has come, in bytes; 0 where unknown.
struct THTTPProgress {
  std::int64_t Received = 0, Announced = 0, Sent = 0, ToSend = 0;
};

class THTTPTransferWatch {
public:
  // limits: the client's, read while a transfer runs; result takes why the
  // watch stopped a transfer.
  THTTPTransferWatch(const THTTPLimits& limits, THTTPResult& result)
      : FLimits(limits), FResult(result) {}
  // libcurl holds its address (the progress callback's data).
  THTTPTransferWatch(const THTTPTransferWatch&) = delete;
  THTTPTransferWatch& operator=(const THTTPTransferWatch&) = delete;

  // Watches the transfers of the curl handle.
  void Install(void* handle);
  // Before a call: not cancelled, nothing moved.
  void Reset();
  // The call's time starts now.
  void StartClock();

  // Thread-safe.
  void RequestCancel() { FCancel.store(true); }
  const std::atomic<bool>& CancelRequested() const { return FCancel; }
  THTTPProgress Progress() const;

private:
  static int ProgressCallback(void* self, std::int64_t dltotal, std::int64_t dlnow,
                              std::int64_t ultotal, std::int64_t ulnow);

  const THTTPLimits& FLimits;
  THTTPResult& FResult;
  std::int64_t FStartNs = 0; // steady clock at the running call's start
  std::atomic<bool> FCancel{false};
  struct {
    std::atomic<std::int64_t> Received{0}, Announced{0}, Sent{0}, ToSend{0};
  } FProgress;
};
