/*
 * Stops a libcurl transfer that was cancelled or has outrun its time, and publishes its byte
 * counts. Install hooks the progress callback into the handle; Reset and StartClock then prepare a
 * call. While it runs, the callback stores the counts in atomics that Progress reads, and checks
 * the cancel flag and the clock.
 */
#include "session/HTTPTransferWatch.h"

#include "session/HTTPFailureText.h"

#include "framework/LKTranslate.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

// A steady clock, so that setting the system time cannot shorten or stretch a call.
std::int64_t SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

} // namespace

void THTTPTransferWatch::Install(void* handle) {
  CURL* h = static_cast<CURL*>(handle);
  // libcurl leaves the progress callback uncalled unless this option is turned off.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &THTTPTransferWatch::ProgressCallback);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
}

void THTTPTransferWatch::Reset() {
  // A cancel requested before this point is forgotten.
  FCancel.store(false);
  FProgress.Received = FProgress.Announced = FProgress.Sent = FProgress.ToSend = 0;
}

void THTTPTransferWatch::StartClock() {
  FStartNs = SteadyNs();
}

THTTPProgress THTTPTransferWatch::Progress() const {
  // Four separate loads: the counts may come from two different callbacks.
  return THTTPProgress{FProgress.Received.load(std::memory_order_relaxed),
                       FProgress.Announced.load(std::memory_order_relaxed),
                       FProgress.Sent.load(std::memory_order_relaxed),
                       FProgress.ToSend.load(std::memory_order_relaxed)};
}

int THTTPTransferWatch::ProgressCallback(void* self, curl_off_t dltotal, curl_off_t dlnow,
                                         curl_off_t ultotal, curl_off_t ulnow) {
  auto* watch = static_cast<THTTPTransferWatch*>(self);
  watch->FProgress.Announced.store(dltotal, std::memory_order_relaxed);
  watch->FProgress.Received.store(dlnow, std::memory_order_relaxed);
  watch->FProgress.ToSend.store(ultotal, std::memory_order_relaxed);
  watch->FProgress.Sent.store(ulnow, std::memory_order_relaxed);
  // A nonzero return makes libcurl abort the transfer. Cancelling comes first and leaves no reason
  // in FResult here.
  if (watch->FCancel.load()) return 1;
  // The time a call may take grows with what it has moved.
  const THTTPLimits& limits = watch->FLimits;
  const double elapsed = static_cast<double>(SteadyNs() - watch->FStartNs) / 1e9;
  // With 120 seconds and a rate of 1024, 1 MiB moved allows 120 + 1024 = 1144 seconds. The max
  // prevents a division by zero.
  const double allowed = static_cast<double>(limits.CallSeconds) +
                         static_cast<double>(dlnow + ulnow) /
                             static_cast<double>(std::max<std::int64_t>(1, limits.SlowestRate));
  // A CallSeconds of 0 or less switches the time limit off.
  if (limits.CallSeconds > 0 && elapsed > allowed) {
    const int seconds = static_cast<int>(elapsed);
    //: %1 is a size; %n a number of seconds
    watch->FResult.Fail(
        THTTPFailure::TooSlow,
        LKArgs(LKTranslate("THTTPTransferWatch",
                           "the server answered too slowly (%1 in %n seconds)", nullptr, seconds),
               {SizeText(dlnow + ulnow)}));
    return 1;
  }
  return 0;
}
