#include "session/HTTPConnection.h"

#include "framework/LKTranslate.h"

#include <curl/curl.h>

#include <stdexcept>
#include <string>

namespace {

// libcurl's global set-up is not thread-safe; a function-local static runs it
// exactly once, whichever thread gets here first.
void EnsureCurlGlobalInit() {
  static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (init != CURLE_OK)
    //: %1 is libcurl's own (English) text
    throw std::runtime_error(
        LKArgs(LKTranslate("THTTPConnection", "Could not initialise libcurl: %1"),
               {curl_easy_strerror(init)}));
}

// How often a waiting transfer looks whether it was cancelled.
constexpr int CancelPollMs = 50;

} // namespace

THTTPConnection::THTTPConnection() {
  EnsureCurlGlobalInit();
  CURL* h = curl_easy_init();
  if (!h)
    throw std::runtime_error(
        LKTranslate("THTTPConnection", "Could not create an HTTP client handle."));
  FHandle = h;

  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, 0L);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "MorvekEditor");
  // A list reply shrinks to a twentieth or less; libcurl decodes it.
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip, deflate"); // untranslated: a header value

  // Transfers run through a multi handle: its wait can be cut short, so a
  // cancel takes effect at once even while nothing arrives. It also keeps
  // the connection cache between requests.
  FMulti = curl_multi_init();
  if (!FMulti) {
    curl_easy_cleanup(h);
    throw std::runtime_error(
        LKTranslate("THTTPConnection", "Could not create an HTTP client handle."));
  }
}

THTTPConnection::~THTTPConnection() {
  curl_multi_cleanup(static_cast<CURLM*>(FMulti));
  curl_easy_cleanup(static_cast<CURL*>(FHandle));
}

void THTTPConnection::Wakeup() {
  if (FMulti) curl_multi_wakeup(static_cast<CURLM*>(FMulti));
}

int THTTPConnection::Perform(const std::atomic<bool>& cancel) {
  CURL* h = static_cast<CURL*>(FHandle);
  auto* m = static_cast<CURLM*>(FMulti);
  if (curl_multi_add_handle(m, h) != CURLM_OK) return CURLE_FAILED_INIT;
  CURLcode result = CURLE_OK;
  for (bool done = false; !done;) {
    int running = 0;
    if (curl_multi_perform(m, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left))
      if (msg->msg == CURLMSG_DONE) {
        result = msg->data.result;
        done = true;
      }
    if (done) break;
    if (cancel.load()) {
      result = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    curl_multi_poll(m, nullptr, 0, CancelPollMs, nullptr);
  }
  curl_multi_remove_handle(m, h);
  return result;
}
