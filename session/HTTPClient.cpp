#include "session/HTTPClient.h"

#include "framework/LKBase.h"
#include "framework/LKUtils.h"

#include <curl/curl.h>
#include <malloc.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <chrono>
#include <cstdio>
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

// How often a waiting transfer looks whether it was cancelled.
constexpr int CancelPollMs = 50;
// A failed call keeps a body this small (an error page); a larger one goes
// at once, with the memory it took.
constexpr size_t KeptFailedBody = 1 << 20;
// After a call that held this much, freed memory goes back to the system.
constexpr std::int64_t TrimAfter = 8 << 20;

std::int64_t SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A size as people read it: "512 bytes", "64 KB", "1.5 MB", "2.0 GB".
std::string SizeText(std::int64_t bytes) {
  char text[32];
  const double kb = static_cast<double>(bytes) / 1024;
  if (bytes < 1024)
    std::snprintf(text, sizeof text, "%lld bytes", static_cast<long long>(bytes));
  else if (kb < 1024)
    std::snprintf(text, sizeof text, "%.0f KB", kb);
  else if (kb < 1024 * 1024)
    std::snprintf(text, sizeof text, kb < 10 * 1024 ? "%.1f MB" : "%.0f MB", kb / 1024);
  else
    std::snprintf(text, sizeof text, "%.1f GB", kb / (1024 * 1024));
  return text;
}

// Releases a string's memory, not only its contents.
void Release(std::string& text) {
  std::string().swap(text);
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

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
  if (const char* env = std::getenv("MORVEK_CA_FILE"); env && *env) FExtraCAFile = env;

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
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, 0L);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "MorvekEditor");
  // A list reply shrinks to a twentieth or less; libcurl decodes it.
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, &THTTPClient::SSLContextCallback);
  curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, this);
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

void THTTPClient::Fail(THTTPFailure why, std::string text) {
  if (FFailure != THTTPFailure::None) return; // the first reason is the one
  FFailure = why;
  FFailureText = std::move(text);
}

int THTTPClient::ProgressCallback(void* self, curl_off_t dltotal, curl_off_t dlnow,
                                  curl_off_t ultotal, curl_off_t ulnow) {
  auto* client = static_cast<THTTPClient*>(self);
  client->FProgress.Announced.store(dltotal, std::memory_order_relaxed);
  client->FProgress.Received.store(dlnow, std::memory_order_relaxed);
  client->FProgress.ToSend.store(ultotal, std::memory_order_relaxed);
  client->FProgress.Sent.store(ulnow, std::memory_order_relaxed);
  if (client->FCancel.load()) return 1;
  // The time a call may take grows with what it has moved.
  const THTTPLimits& limits = client->FLimits;
  const double elapsed = static_cast<double>(SteadyNs() - client->FStartNs) / 1e9;
  const double allowed = static_cast<double>(limits.CallSeconds) +
                         static_cast<double>(dlnow + ulnow) /
                             static_cast<double>(std::max<std::int64_t>(1, limits.SlowestRate));
  if (limits.CallSeconds > 0 && elapsed > allowed) {
    client->Fail(THTTPFailure::TooSlow,
                 "the server answered too slowly (" + SizeText(dlnow + ulnow) + " in " +
                     std::to_string(static_cast<long long>(elapsed)) + " seconds)");
    return 1;
  }
  return 0;
}

int THTTPClient::SSLContextCallback(void*, void* sslContext, void* self) {
  auto* client = static_cast<THTTPClient*>(self);
  if (client->FExtraCAFile.empty()) return CURLE_OK;
  // Added to the store that already holds the system's authorities (or the
  // CA file's): trusted besides them, not instead.
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  if (!store || X509_STORE_load_file(store, client->FExtraCAFile.c_str()) != 1) {
    ERR_clear_error();
    client->FExtraCAFailed = true;
    return CURLE_SSL_CACERT_BADFILE;
  }
  return CURLE_OK;
}

void THTTPClient::SetExtraCAFile(const std::string& path) {
  if (path != FExtraCAFile) FFreshConnection = true;
  FExtraCAFile = path;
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
  Release(FDocument); // a large reply's memory too, not only its text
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
  // Returning a short count makes libcurl abort the transfer; exceptions
  // must not cross its C frames.
  if (static_cast<std::int64_t>(client->FDocument.size() + bytes) > client->FReplyLimit) {
    client->Fail(THTTPFailure::TooLarge,
                 "the reply is larger than the limit of " + SizeText(client->FReplyLimit));
    return 0;
  }
  try {
    client->FDocument.append(data, bytes);
  } catch (...) {
    client->Fail(THTTPFailure::OutOfMemory,
                 "there was not enough memory for the reply (" +
                     SizeText(static_cast<std::int64_t>(client->FDocument.size())) +
                     " had arrived)");
    return 0;
  }
  return bytes;
}

size_t THTTPClient::HeaderCallback(char* data, size_t size, size_t count, void* self) {
  auto* client = static_cast<THTTPClient*>(self);
  const size_t bytes = size * count;
  try {
    client->ParseHeaderLine(std::string(data, bytes));
  } catch (const std::bad_alloc&) {
    client->Fail(THTTPFailure::OutOfMemory, "there was not enough memory for the reply");
    return 0;
  } catch (...) {
    return 0; // refused; ParseHeaderLine said why
  }
  return bytes;
}

void THTTPClient::ParseHeaderLine(const std::string& line) {
  if (LKStartsWithText(line, "Content-Type:")) {
    FReplyContentType = LKTrimControls(line.substr(13));
    return;
  }
  if (LKStartsWithText(line, "Location:")) {
    FReplyLocation = LKTrimControls(line.substr(9));
    return;
  }
  if (LKStartsWithText(line, "Content-Length:")) {
    // Refused as soon as it is announced, before a byte of it arrives.
    const std::string value = LKTrimControls(line.substr(15));
    long long announced = 0;
    if (FResultCode >= 200 && std::sscanf(value.c_str(), "%lld", &announced) == 1 &&
        announced > FReplyLimit) {
      std::string size = SizeText(announced), limit = SizeText(FReplyLimit);
      if (size == limit) { // just over: said exactly, not as the same rounded figure
        size = std::to_string(announced) + " bytes";
        limit = std::to_string(FReplyLimit) + " bytes";
      }
      Fail(THTTPFailure::TooLarge,
           "the server announced a reply of " + size + ", more than the limit of " + limit);
      throw std::length_error("reply too large");
    }
    return;
  }
  // Each status line (an interim "100 Continue" included) starts a new reply;
  // the last one is the reply that counts.
  if (!LKStartsWithText(line, "HTTP/")) return;
  FReplyContentType.clear();
  FReplyLocation.clear();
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
  // This request's reader and reply limit only: taken before anything can
  // fail.
  const TReplyReader reader = std::move(FReplyReader);
  FReplyReader = nullptr;
  FReplyLimit = FLimits.MaxReplyBytes;
  if (FNextReplyLimit > 0 && FNextReplyLimit < FReplyLimit) FReplyLimit = FNextReplyLimit;
  FNextReplyLimit = 0;
  CURL* h = Handle(FHandle);
  FResultCode = 0;
  FResultString.clear();
  FStatusLineSeen = false;
  FReplyContentType.clear();
  FReplyLocation.clear();
  FProxy = THTTPProxy();
  FFailure = THTTPFailure::None;
  FFailureText.clear();
  FRequestSent = false;
  FDownloadSize = 0;
  FReceivedSize = 0;
  FExtraCAFailed = false;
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
  Release(FRequestBody);
  if (isPost) FRequestBody.swap(FDocument);
  Release(FDocument);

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
    Release(FRequestBody);
    FRequestSent = outcome.RequestSent;
    FStatusLineSeen = outcome.StatusLineSeen || outcome.Completed;
    FResultCode = FStatusLineSeen ? outcome.Status : 0;
    FResultString = LKTrimControls(outcome.StatusText);
    FDocument = std::move(outcome.Body);
    FReceivedSize = static_cast<std::int64_t>(FDocument.size());
    FDownloadSize = FStatusLineSeen && outcome.Announced > 0 ? outcome.Announced : 0;
    if (!outcome.Completed) FFailureText = FResultString;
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
  // libcurl cannot tell that the added authorities belong to the trust: a
  // store it kept would keep them after they are withdrawn.
  curl_easy_setopt(h, CURLOPT_CA_CACHE_TIMEOUT, FExtraCAFile.empty() ? 86400L : 0L);
  curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, FFreshConnection ? 1L : 0L);
  FFreshConnection = false;
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, FLimits.ConnectSeconds);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, FLimits.InactivitySeconds);
  // The proxy is chosen here, not by libcurl, so that a failure can name it.
  FProxy = THTTPProxy::For(url, [](const char* name) { return std::getenv(name); });
  curl_easy_setopt(h, CURLOPT_PROXY, FProxy.URL.c_str());

  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);

  THTTPExchange what{method, url, {}, FMimeType, {}};
  CURLcode result = CURLE_OK;
  FStartNs = SteadyNs();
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
  const bool large = static_cast<std::int64_t>(FRequestBody.size()) > TrimAfter;
  Release(FRequestBody);

  curl_off_t announced = -1;
  if (curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
      announced > 0 && FStatusLineSeen)
    FDownloadSize = static_cast<std::int64_t>(announced);
  // As it came on the wire, compressed or not: what the announced size counts.
  curl_off_t received = 0;
  if (curl_easy_getinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &received) == CURLE_OK)
    FReceivedSize = static_cast<std::int64_t>(received);

  if (result == CURLE_OK) {
    if (large) malloc_trim(0);
    return true;
  }

  // A failed call keeps no more than an error page.
  const bool held = static_cast<std::int64_t>(FDocument.capacity()) > TrimAfter;
  if (FDocument.size() > KeptFailedBody) Release(FDocument);
  if (large || held) malloc_trim(0);

  std::string text = errorBuffer;
  // The URL may carry a password in its query; libcurl's detailed texts
  // normally name only host and port, but fall back to the generic text
  // whenever the URL or its query shows up.
  const size_t query = url.find('?');
  const bool leaks = text.find(url) != std::string::npos ||
                     (query != std::string::npos && query + 1 < url.size() &&
                      text.find(url.substr(query + 1)) != std::string::npos);
  if (text.empty() || leaks) text = curl_easy_strerror(result);
  text = LKTrimControls(text);
  if (FCancelled) {
    FFailure = THTTPFailure::Cancelled;
    FFailureText = CancelledByUser;
  } else {
    DescribeFailure(result, text, url);
  }
  if (!FStatusLineSeen) {
    FResultCode = 0;
    if (FFailure == THTTPFailure::OutOfMemory) text = "Out of memory while receiving the reply.";
    if (FCancelled) text = "Cancelled.";
    FResultString = text;
  }
  return false;
}

void THTTPClient::DescribeFailure(int code, const std::string& curlText, const std::string& url) {
  const THTTPProxy& proxy = FProxy;
  CURL* h = Handle(FHandle);
  if (FFailure != THTTPFailure::None) return; // a limit of ours said it already
  if (FExtraCAFailed) {
    Fail(THTTPFailure::Certificate,
         "the additional certificate file " + FExtraCAFile + " could not be read");
    return;
  }
  const auto result = static_cast<CURLcode>(code);
  switch (result) {
  case CURLE_OPERATION_TIMEDOUT: {
    curl_off_t connected = 0;
    curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connected);
    if (connected > 0 || FStatusLineSeen || FRequestSent)
      Fail(THTTPFailure::Silent,
           "the server sent nothing for " + std::to_string(FLimits.InactivitySeconds) + " seconds");
    else
      FFailureText = "No connection to the server within " +
                     std::to_string(FLimits.ConnectSeconds) + " seconds.";
    return;
  }
  case CURLE_OUT_OF_MEMORY:
    Fail(THTTPFailure::OutOfMemory, "there was not enough memory for the reply");
    return;
  case CURLE_PEER_FAILED_VERIFICATION: {
    long verify = 0;
    curl_easy_getinfo(h, CURLINFO_SSL_VERIFYRESULT, &verify);
    std::string why;
    switch (verify) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
      why = "the server's certificate has expired";
      break;
    case X509_V_ERR_CERT_NOT_YET_VALID:
      why = "the server's certificate is not valid yet (is this computer's clock right?)";
      break;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
      why = "the server's certificate is not from an authority this computer trusts";
      break;
    case X509_V_ERR_CERT_REVOKED:
      why = "the server's certificate has been revoked";
      break;
    default:
      if (Contains(curlText, "subject name") || Contains(curlText, "does not match"))
        why = "the server's certificate is for another name than the address";
      else
        why = "the server's certificate was refused (" + curlText + ")";
    }
    Fail(THTTPFailure::Certificate, why);
    return;
  }
  case CURLE_SSL_CONNECT_ERROR:
    if (Contains(curlText, "unsupported protocol") || Contains(curlText, "protocol version") ||
        Contains(curlText, "no protocols available"))
      Fail(THTTPFailure::TLS, "the server offers only an outdated TLS version, which is not safe");
    else if (Contains(curlText, "wrong version number"))
      Fail(THTTPFailure::TLS,
           "the server does not answer in TLS (is the address https where it should be http?)");
    else
      Fail(THTTPFailure::TLS, "no secure connection could be set up (" + curlText + ")");
    return;
  case CURLE_COULDNT_RESOLVE_PROXY:
    Fail(THTTPFailure::Proxy, "the proxy " + proxy.Shown + " could not be found");
    return;
  case CURLE_BAD_CONTENT_ENCODING:
    Fail(THTTPFailure::BadReply, "the server's compressed reply does not decode");
    return;
  case CURLE_WEIRD_SERVER_REPLY:
  case CURLE_UNSUPPORTED_PROTOCOL:
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) {
      Fail(THTTPFailure::BadReply, "the server's reply is not HTTP (" + curlText + ")");
      return;
    }
    break;
  default:
    break;
  }
  if (proxy.Used() && (result == CURLE_COULDNT_CONNECT || Contains(curlText, "CONNECT") ||
                       Contains(curlText, "proxy") || Contains(curlText, "Proxy"))) {
    Fail(THTTPFailure::Proxy,
         (result == CURLE_COULDNT_CONNECT ? "the proxy " + proxy.Shown + " could not be reached"
                                          : "the proxy " + proxy.Shown + " failed") +
             " (" + curlText + ")");
    return;
  }
  if (result == CURLE_GOT_NOTHING)
    FFailureText = "The server closed the connection without answering.";
  else if (FStatusLineSeen)
    FFailureText = "The connection ended before the whole reply had arrived.";
  else
    FFailureText = curlText;
}
