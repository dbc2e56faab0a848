#include "session/HTTPClient.h"

#include "framework/LKBase.h"
#include "framework/LKUtils.h"

#include <curl/curl.h>

#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {

// libcurl's global set-up is not thread-safe; a function-local static runs it
// exactly once, whichever thread gets here first.
void EnsureCurlGlobalInit() {
  static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (init != CURLE_OK)
    throw std::runtime_error(std::string("Could not initialise libcurl: ") +
                             curl_easy_strerror(init));
}

// Seconds without a single byte moving before an exchange is given up.
constexpr long InactivityLimit = 90;
// Seconds for setting up a connection (name lookup, TCP and TLS handshakes):
// a server that does not answer at all is given up long before the
// inactivity limit.
constexpr long ConnectLimit = 15;
// How often a waiting transfer looks whether it was cancelled.
constexpr int CancelPollMs = 50;

CURL* Handle(void* handle) {
  return static_cast<CURL*>(handle);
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
  EnsureCurlGlobalInit();
  CURL* h = curl_easy_init();
  if (!h) throw std::runtime_error("Could not create an HTTP client handle.");
  FHandle = h;

  // Remember libcurl's built-in CA bundle so that an empty CA file can bring
  // it back (setting the option to NULL would mean "no bundle at all").
  char* defaultCA = nullptr;
  if (curl_easy_getinfo(h, CURLINFO_CAINFO, &defaultCA) == CURLE_OK && defaultCA) {
    FDefaultCAInfo = defaultCA;
    FHasDefaultCAInfo = true;
  }
  if (const char* env = std::getenv("CURL_CA_BUNDLE"); env && *env) FCAFile = env;

  // Options that stay the same for every request.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &THTTPClient::WriteCallback);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &THTTPClient::HeaderCallback);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, ConnectLimit);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, InactivityLimit);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, 0L);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "MorvekEditor");
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &THTTPClient::ProgressCallback);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);

  // Transfers run through a multi handle: its wait can be cut short, so a
  // cancel takes effect at once even while nothing arrives. It also keeps
  // the connection cache between requests.
  FMulti = curl_multi_init();
  if (!FMulti) throw std::runtime_error("Could not create an HTTP client handle.");
}

THTTPClient::~THTTPClient() {
  curl_multi_cleanup(static_cast<CURLM*>(FMulti));
  curl_easy_cleanup(Handle(FHandle));
}

int THTTPClient::ProgressCallback(void* self, curl_off_t dltotal, curl_off_t dlnow,
                                  curl_off_t ultotal, curl_off_t ulnow) {
  auto* client = static_cast<THTTPClient*>(self);
  client->FProgress.Announced.store(dltotal, std::memory_order_relaxed);
  client->FProgress.Received.store(dlnow, std::memory_order_relaxed);
  client->FProgress.ToSend.store(ultotal, std::memory_order_relaxed);
  client->FProgress.Sent.store(ulnow, std::memory_order_relaxed);
  return client->FCancel.load() ? 1 : 0;
}

void THTTPClient::Cancel() {
  FCancel.store(true);
  if (FMulti) curl_multi_wakeup(static_cast<CURLM*>(FMulti));
}

THTTPProgress THTTPClient::Progress() const {
  return THTTPProgress{FProgress.Received.load(std::memory_order_relaxed),
                       FProgress.Announced.load(std::memory_order_relaxed),
                       FProgress.Sent.load(std::memory_order_relaxed),
                       FProgress.ToSend.load(std::memory_order_relaxed)};
}

int THTTPClient::Perform() {
  CURL* h = Handle(FHandle);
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
    if (FCancel.load()) {
      result = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    curl_multi_poll(m, nullptr, 0, CancelPollMs, nullptr);
  }
  curl_multi_remove_handle(m, h);
  return result;
}

void THTTPClient::Clear() {
  if (Busy()) throw EHTTPClientBusy();
  FHeaders.clear();
  FDocument.clear();
  FMimeType = "text/html";
}

void THTTPClient::SetProtocol(const std::string& version) {
  if (version != "1.0" && version != "1.1")
    throw std::invalid_argument("Unsupported HTTP protocol version \"" + version + "\".");
  FProtocol = version;
}

void THTTPClient::AddHeader(const std::string& line) {
  if (line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
    throw std::invalid_argument("An HTTP header line must not contain line breaks.");
  FHeaders.push_back(line);
}

size_t THTTPClient::WriteCallback(char* data, size_t size, size_t count, void* self) {
  auto* client = static_cast<THTTPClient*>(self);
  const size_t bytes = size * count;
  try {
    client->FDocument.append(data, bytes);
  } catch (...) {
    // Returning a short count makes libcurl abort the transfer; exceptions
    // must not cross its C frames.
    client->FWriteFailed = true;
    return 0;
  }
  client->FReceivedSize += static_cast<std::int64_t>(bytes);
  return bytes;
}

size_t THTTPClient::HeaderCallback(char* data, size_t size, size_t count, void* self) {
  auto* client = static_cast<THTTPClient*>(self);
  const size_t bytes = size * count;
  try {
    client->ParseHeaderLine(std::string(data, bytes));
  } catch (...) {
    client->FWriteFailed = true;
    return 0;
  }
  return bytes;
}

void THTTPClient::ParseHeaderLine(const std::string& line) {
  if (LKStartsWithText(line, "Content-Type:")) {
    FReplyContentType = LKTrimControls(line.substr(13));
    return;
  }
  // Each status line (an interim "100 Continue" included) starts a new reply;
  // the last one is the reply that counts.
  if (!LKStartsWithText(line, "HTTP/")) return;
  FReplyContentType.clear();
  const size_t codeStart = line.find(' ');
  if (codeStart == std::string::npos) return;
  size_t pos = codeStart + 1;
  int code = 0, digits = 0;
  while (pos < line.size() && digits < 3 && line[pos] >= '0' && line[pos] <= '9') {
    code = code * 10 + (line[pos] - '0');
    ++pos;
    ++digits;
  }
  if (digits != 3) return;
  FResultCode = code;
  FResultString = LKTrimControls(line.substr(pos));
  FStatusLineSeen = true;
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
  // This request's reader only: taken before anything can fail.
  const TReplyReader reader = std::move(FReplyReader);
  FReplyReader = nullptr;
  CURL* h = Handle(FHandle);
  FResultCode = 0;
  FResultString.clear();
  FStatusLineSeen = false;
  FReplyContentType.clear();
  FRequestSent = false;
  FDownloadSize = 0;
  FReceivedSize = 0;
  FWriteFailed = false;
  FCancelled = false;
  FCancel.store(false);
  FProgress.Received = FProgress.Announced = FProgress.Sent = FProgress.ToSend = 0;

  const bool isPost = method == "POST";
  if (!isPost && method != "GET") {
    FResultString = "Unsupported HTTP method.";
    return false;
  }

  // The document becomes the request body (POST only) and then collects the
  // reply. The body must outlive curl_easy_perform, so it moves aside.
  FRequestBody.clear();
  if (isPost) FRequestBody.swap(FDocument);
  FDocument.clear();

  TSlist headers;
  bool hasConnection = false;
  for (const std::string& line : FHeaders) {
    headers.Append(line);
    if (LKStartsWithText(line, "Connection:")) hasConnection = true;
  }
  // HTTP/1.1 connections persist unless closed; HTTP/1.0 ones must ask.
  if (FProtocol == "1.0" && !hasConnection) headers.Append("Connection: Keep-Alive");
  if (!FExpect100) headers.Append("Expect:");
  if (isPost) headers.Append("Content-Type: " + FMimeType);

  if (FTransfer) {
    THTTPExchange exchange{method, url, {}, FMimeType, FRequestBody};
    for (curl_slist* l = headers.List; l; l = l->next)
      exchange.Headers.emplace_back(l->data);
    THTTPOutcome outcome;
    RunTransfer(
        [&] {
          outcome = FTransfer(exchange);
          if (reader && outcome.Completed && outcome.Status == 200) reader(outcome.Body);
        },
        exchange);
    FRequestBody.clear();
    FRequestSent = outcome.RequestSent;
    FStatusLineSeen = outcome.StatusLineSeen || outcome.Completed;
    FResultCode = FStatusLineSeen ? outcome.Status : 0;
    FResultString = LKTrimControls(outcome.StatusText);
    FDocument = std::move(outcome.Body);
    FReceivedSize = static_cast<std::int64_t>(FDocument.size());
    FDownloadSize = FStatusLineSeen && outcome.Announced > 0 ? outcome.Announced : 0;
    return outcome.Completed;
  }

  // Every per-request option is set anew each time instead of resetting the
  // handle, which keeps the connection cache.
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(
      h, CURLOPT_HTTP_VERSION,
      static_cast<long>(FProtocol == "1.0" ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1));
  if (isPost) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, FRequestBody.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(FRequestBody.size()));
  } else {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.List);
  if (!FCAFile.empty())
    curl_easy_setopt(h, CURLOPT_CAINFO, FCAFile.c_str());
  else
    curl_easy_setopt(h, CURLOPT_CAINFO,
                     FHasDefaultCAInfo ? FDefaultCAInfo.c_str()
                                       : static_cast<const char*>(nullptr));

  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);

  THTTPExchange what{method, url, {}, FMimeType, {}};
  CURLcode result = CURLE_OK;
  RunTransfer(
      [&] {
        result = static_cast<CURLcode>(Perform());
        if (reader && result == CURLE_OK && FResultCode == 200) reader(FDocument);
      },
      what);
  FCancelled = FCancel.load() && result != CURLE_OK;
  long requestSize = 0;
  FRequestSent =
      curl_easy_getinfo(h, CURLINFO_REQUEST_SIZE, &requestSize) == CURLE_OK && requestSize > 0;

  // Nothing may point into this frame or into the body once we return.
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
  if (isPost) {
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, static_cast<const char*>(nullptr));
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }
  FRequestBody.clear();

  curl_off_t announced = -1;
  if (curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
      announced > 0 && FStatusLineSeen)
    FDownloadSize = static_cast<std::int64_t>(announced);

  if (result == CURLE_OK) return true;

  if (!FStatusLineSeen) {
    FResultCode = 0;
    std::string text = errorBuffer;
    // The URL may carry a password in its query; libcurl's detailed texts
    // normally name only host and port, but fall back to the generic text
    // whenever the URL or its query shows up.
    const size_t query = url.find('?');
    const bool leaks = text.find(url) != std::string::npos ||
                       (query != std::string::npos && query + 1 < url.size() &&
                        text.find(url.substr(query + 1)) != std::string::npos);
    if (text.empty() || leaks) text = curl_easy_strerror(result);
    if (FWriteFailed) text = "Out of memory while receiving the reply.";
    if (FCancelled) text = "Cancelled.";
    FResultString = LKTrimControls(text);
  }
  return false;
}
