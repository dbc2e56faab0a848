#include "session/HTTPClient.h"

#include "session/HTTPFailureText.h"

#include "framework/LKTranslate.h"
#include "framework/LKUtils.h"

#include <curl/curl.h>
#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

// A failed call keeps a body this small (an error page); a larger one goes
// at once, with the memory it took.
constexpr size_t KeptFailedBody = 1 << 20;
// After a call that held this much, freed memory goes back to the system.
constexpr std::int64_t TrimAfter = 8 << 20;

// Releases a string's memory, not only its contents.
void Release(std::string& text) {
  std::string().swap(text);
}

struct TSlist {
  curl_slist* List = nullptr;
  ~TSlist() { curl_slist_free_all(List); }
  void Append(const std::string& line) {
    curl_slist* next = curl_slist_append(List, line.c_str());
    if (!next) throw std::bad_alloc();
    List = next;
  }
};

} // namespace

THTTPClient::THTTPClient() {
  void* h = FConnection.Handle();
  FTrust.Install(h);
  FReceiver.Install(h);
  FWatch.Install(h);
}

THTTPClient::~THTTPClient() = default;

void THTTPClient::Cancel() {
  FWatch.RequestCancel();
  FConnection.Wakeup();
}

void THTTPClient::Clear() {
  if (Busy()) throw EHTTPClientBusy();
  FRequest.Clear();
  Release(FDocument); // a large reply's memory too, not only its text
}

void THTTPClient::RunTransfer(const std::function<void()>& transfer, const THTTPExchange& what) {
  if (FRunner)
    FRunner(transfer, what);
  else
    transfer();
}

bool THTTPClient::HTTPMethod(const std::string& method, const std::string& url) {
  // Before anything is touched: the running call owns every field below.
  if (Busy()) throw EHTTPClientBusy();
  TBusy busy(*this);
  // This request's reader and reply limit only: taken before anything can
  // fail.
  const TReplyReader reader = std::move(FReplyReader);
  FReplyReader = nullptr;
  std::int64_t replyLimit = FLimits.MaxReplyBytes;
  if (FNextReplyLimit > 0 && FNextReplyLimit < replyLimit) replyLimit = FNextReplyLimit;
  FNextReplyLimit = 0;
  FReceiver.Begin(replyLimit);
  FResult = THTTPResult();
  FTrust.BeginCall();
  FWatch.Reset();

  const bool isPost = method == "POST";
  if (!isPost && method != "GET") {
    FResult.StatusText = "Unsupported HTTP method."; // untranslated: a programming fault
    return false;
  }

  // The document becomes the request body (POST only) and then collects the
  // reply. The body must outlive curl_easy_perform, so it moves aside.
  Release(FRequestBody);
  if (isPost) FRequestBody.swap(FDocument);
  Release(FDocument);

  const std::vector<std::string> lines = FRequest.Lines(isPost);
  if (FTransfer)
    return ReplacedExchange(THTTPExchange{method, url, lines, FRequest.MimeType(), FRequestBody},
                            reader);
  return CurlExchange(method, url, lines, reader);
}

bool THTTPClient::ReplacedExchange(const THTTPExchange& exchange, const TReplyReader& reader) {
  THTTPOutcome outcome;
  RunTransfer(
      [&] {
        outcome = FTransfer(exchange);
        if (reader && outcome.Completed && outcome.Status == 200) reader(outcome.Body);
      },
      exchange);
  Release(FRequestBody);
  FResult.RequestSent = outcome.RequestSent;
  FResult.StatusLineSeen = outcome.StatusLineSeen || outcome.Completed;
  FResult.Status = FResult.StatusLineSeen ? outcome.Status : 0;
  FResult.StatusText = LKTrimControls(outcome.StatusText);
  FDocument = std::move(outcome.Body);
  FResult.Received = static_cast<std::int64_t>(FDocument.size());
  FResult.Announced = FResult.StatusLineSeen && outcome.Announced > 0 ? outcome.Announced : 0;
  if (!outcome.Completed) FResult.FailureText = FResult.StatusText;
  return outcome.Completed;
}

bool THTTPClient::CurlExchange(const std::string& method, const std::string& url,
                               const std::vector<std::string>& lines,
                               const TReplyReader& reader) {
  const bool isPost = method == "POST";
  TSlist headers;
  for (const std::string& line : lines)
    headers.Append(line);
  CURL* h = static_cast<CURL*>(FConnection.Handle());

  // Every per-request option is set anew each time instead of resetting the
  // handle, which keeps the connection cache.
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_HTTP_VERSION,
                   static_cast<long>(FRequest.Protocol() == "1.0" ? CURL_HTTP_VERSION_1_0
                                                                  : CURL_HTTP_VERSION_1_1));
  if (isPost) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, FRequestBody.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(FRequestBody.size()));
  } else {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.List);
  FTrust.Apply(h);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, FLimits.ConnectSeconds);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, FLimits.InactivitySeconds);
  // The proxy is chosen here, not by libcurl, so that a failure can name it.
  FResult.Proxy = THTTPProxy::For(url, [](const char* name) { return std::getenv(name); });
  curl_easy_setopt(h, CURLOPT_PROXY, FResult.Proxy.URL.c_str());

  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);

  THTTPExchange what{method, url, {}, FRequest.MimeType(), {}};
  CURLcode result = CURLE_OK;
  FWatch.StartClock();
  RunTransfer(
      [&] {
        result = static_cast<CURLcode>(FConnection.Perform(FWatch.CancelRequested()));
        if (reader && result == CURLE_OK && FResult.Status == 200) reader(FDocument);
      },
      what);
  FResult.Cancelled = FWatch.CancelRequested().load() && result != CURLE_OK;
  long requestSize = 0;
  FResult.RequestSent =
      curl_easy_getinfo(h, CURLINFO_REQUEST_SIZE, &requestSize) == CURLE_OK && requestSize > 0;

  // Nothing may point into this frame or into the body once we return.
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
  if (isPost) {
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, static_cast<const char*>(nullptr));
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }
  const bool large = static_cast<std::int64_t>(FRequestBody.size()) > TrimAfter;
  Release(FRequestBody);

  curl_off_t announced = -1;
  if (curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
      announced > 0 && FResult.StatusLineSeen)
    FResult.Announced = static_cast<std::int64_t>(announced);
  // As it came on the wire, compressed or not: what the announced size counts.
  curl_off_t received = 0;
  if (curl_easy_getinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &received) == CURLE_OK)
    FResult.Received = static_cast<std::int64_t>(received);

  if (result == CURLE_OK) {
    if (large) malloc_trim(0);
    return true;
  }

  // A failed call keeps no more than an error page.
  const bool held = static_cast<std::int64_t>(FDocument.capacity()) > TrimAfter;
  if (FDocument.size() > KeptFailedBody) Release(FDocument);
  if (large || held) malloc_trim(0);

  std::string text = CurlFailureText(result, errorBuffer, url);
  if (FResult.Cancelled) {
    FResult.Failure = THTTPFailure::Cancelled;
    FResult.FailureText = LKTranslate("HTTPResult", CancelledByUser);
  } else {
    DescribeCurlFailure(h, result, text, url, FLimits, FTrust, FResult);
  }
  if (!FResult.StatusLineSeen) {
    FResult.Status = 0;
    if (FResult.Failure == THTTPFailure::OutOfMemory)
      text = LKTranslate("THTTPClient", "Out of memory while receiving the reply.");
    if (FResult.Cancelled) text = LKTranslate("THTTPClient", "Cancelled.");
    FResult.StatusText = text;
  }
  return false;
}
