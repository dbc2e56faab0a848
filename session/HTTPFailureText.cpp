#include "session/HTTPFailureText.h"

#include "session/HTTPTrust.h"

#include "framework/LKUtils.h"

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <cstdio>

namespace {

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

std::string CertificateRefusal(long verify, const std::string& curlText) {
  switch (verify) {
  case X509_V_ERR_CERT_HAS_EXPIRED:
    return "the server's certificate has expired";
  case X509_V_ERR_CERT_NOT_YET_VALID:
    return "the server's certificate is not valid yet (is this computer's clock right?)";
  case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
  case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
  case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
  case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
  case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    return "the server's certificate is not from an authority this computer trusts";
  case X509_V_ERR_CERT_REVOKED:
    return "the server's certificate has been revoked";
  default:
    if (Contains(curlText, "subject name") || Contains(curlText, "does not match"))
      return "the server's certificate is for another name than the address";
    return "the server's certificate was refused (" + curlText + ")";
  }
}

} // namespace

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

std::string CurlFailureText(int code, const char* errorBuffer, const std::string& url) {
  std::string text = errorBuffer;
  // The URL may carry a password in its query; libcurl's detailed texts
  // normally name only host and port, but fall back to the generic text
  // whenever the URL or its query shows up.
  const size_t query = url.find('?');
  const bool leaks = text.find(url) != std::string::npos ||
                     (query != std::string::npos && query + 1 < url.size() &&
                      text.find(url.substr(query + 1)) != std::string::npos);
  if (text.empty() || leaks) text = curl_easy_strerror(static_cast<CURLcode>(code));
  return LKTrimControls(text);
}

void DescribeCurlFailure(void* handle, int code, const std::string& curlText,
                         const std::string& url, const THTTPLimits& limits,
                         const THTTPTrust& trust, THTTPResult& result) {
  const THTTPProxy& proxy = result.Proxy;
  CURL* h = static_cast<CURL*>(handle);
  if (result.Failure != THTTPFailure::None) return; // a limit of ours said it already
  if (trust.ExtraCAFailed()) {
    result.Fail(THTTPFailure::Certificate,
                "the additional certificate file " + trust.ExtraCAFile() + " could not be read");
    return;
  }
  const auto curlCode = static_cast<CURLcode>(code);
  switch (curlCode) {
  case CURLE_OPERATION_TIMEDOUT: {
    curl_off_t connected = 0;
    curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connected);
    if (connected > 0 || result.StatusLineSeen || result.RequestSent)
      result.Fail(THTTPFailure::Silent, "the server sent nothing for " +
                                            std::to_string(limits.InactivitySeconds) + " seconds");
    else {
      result.ConnectTimedOut = true;
      result.FailureText = "No connection to the server within " +
                           std::to_string(limits.ConnectSeconds) + " seconds.";
    }
    return;
  }
  case CURLE_OUT_OF_MEMORY:
    result.Fail(THTTPFailure::OutOfMemory, "there was not enough memory for the reply");
    return;
  case CURLE_PEER_FAILED_VERIFICATION: {
    long verify = 0;
    curl_easy_getinfo(h, CURLINFO_SSL_VERIFYRESULT, &verify);
    result.Fail(THTTPFailure::Certificate, CertificateRefusal(verify, curlText));
    return;
  }
  case CURLE_SSL_CONNECT_ERROR:
    if (Contains(curlText, "unsupported protocol") || Contains(curlText, "protocol version") ||
        Contains(curlText, "no protocols available"))
      result.Fail(THTTPFailure::TLS,
                  "the server offers only an outdated TLS version, which is not safe");
    else if (Contains(curlText, "wrong version number"))
      result.Fail(THTTPFailure::TLS,
                  "the server does not answer in TLS (is the address https where it should be "
                  "http?)");
    else
      result.Fail(THTTPFailure::TLS, "no secure connection could be set up (" + curlText + ")");
    return;
  case CURLE_COULDNT_RESOLVE_PROXY:
    result.Fail(THTTPFailure::Proxy, "the proxy " + proxy.Shown + " could not be found");
    return;
  case CURLE_BAD_CONTENT_ENCODING:
    result.Fail(THTTPFailure::BadReply, "the server's compressed reply does not decode");
    return;
  case CURLE_WEIRD_SERVER_REPLY:
  case CURLE_UNSUPPORTED_PROTOCOL:
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) {
      result.Fail(THTTPFailure::BadReply, "the server's reply is not HTTP (" + curlText + ")");
      return;
    }
    break;
  default:
    break;
  }
  if (proxy.Used() && (curlCode == CURLE_COULDNT_CONNECT || Contains(curlText, "CONNECT") ||
                       Contains(curlText, "proxy") || Contains(curlText, "Proxy"))) {
    result.Fail(THTTPFailure::Proxy,
                (curlCode == CURLE_COULDNT_CONNECT
                     ? "the proxy " + proxy.Shown + " could not be reached"
                     : "the proxy " + proxy.Shown + " failed") +
                    " (" + curlText + ")");
    return;
  }
  if (curlCode == CURLE_GOT_NOTHING)
    result.FailureText = "The server closed the connection without answering.";
  else if (result.StatusLineSeen)
    result.FailureText = "The connection ended before the whole reply had arrived.";
  else
    result.FailureText = curlText;
}
