/*
 * Turns a failed libcurl transfer into words for people, and formats byte counts.
 * THTTPClient::CurlExchange first gets libcurl's own text from CurlFailureText, then hands it to
 * DescribeCurlFailure, which looks for a more telling reason and writes it into the THTTPResult.
 * That second step reads the result's Proxy, StatusLineSeen and RequestSent, so these must be
 * filled in before the call, and it asks the easy handle for details, so the handle must not have
 * started another transfer. SizeText stands apart from this path.
 */
#include "session/HTTPFailureText.h"

#include "session/HTTPTrust.h"

#include "framework/LKTranslate.h"
#include "framework/LKUtils.h"

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <cstdio>

namespace {

// Case-sensitive, so callers list each spelling they expect.
bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// Chooses by OpenSSL's verify code, because libcurl reports the same CURLcode for all these cases.
// The result is a clause without capital or full stop.
std::string CertificateRefusal(long verify, const std::string& curlText) {
  switch (verify) {
  case X509_V_ERR_CERT_HAS_EXPIRED:
    return LKTranslate("HTTPFailureText", "the server's certificate has expired");
  case X509_V_ERR_CERT_NOT_YET_VALID:
    return LKTranslate(
        "HTTPFailureText",
        "the server's certificate is not valid yet (is this computer's clock right?)");
  // In all five cases the chain does not lead to a root that is trusted here: the certificate
  // signed itself, or an issuer is missing.
  case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
  case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
  case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
  case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
  case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    return LKTranslate("HTTPFailureText",
                       "the server's certificate is not from an authority this computer trusts");
  case X509_V_ERR_CERT_REVOKED:
    return LKTranslate("HTTPFailureText", "the server's certificate has been revoked");
  // A wrong host name lands here: the chain itself verified, so the code is X509_V_OK and only
  // libcurl's text tells the reason.
  default:
    // untranslated: libcurl's words, looked for in its text
    if (Contains(curlText, "subject name") || Contains(curlText, "does not match"))
      return LKTranslate("HTTPFailureText",
                         "the server's certificate is for another name than the address");
    //: %1 is libcurl's own (English) text
    return LKArgs(LKTranslate("HTTPFailureText", "the server's certificate was refused (%1)"),
                  {curlText});
  }
}

} // namespace

// Units are powers of 1024, and the limits are tested before rounding: 5000 bytes give "5 KB",
// while 1048575 bytes are still below 1024 KB and give "1024 KB".
std::string SizeText(std::int64_t bytes) {
  // The number is formatted here, the unit is the translators': a
  // translated pattern never reaches printf.
  char number[32];
  const double kb = static_cast<double>(bytes) / 1024;
  if (bytes < 1024) {
    std::snprintf(number, sizeof number, "%lld", static_cast<long long>(bytes));
    //: a size; %1 is a number under 1024
    return LKArgs(LKTranslate("HTTPFailureText", "%1 bytes"), {number});
  }
  if (kb < 1024) {
    std::snprintf(number, sizeof number, "%.0f", kb);
    //: a size; %1 is a number of kilobytes
    return LKArgs(LKTranslate("HTTPFailureText", "%1 KB"), {number});
  }
  if (kb < 1024 * 1024) {
    // One decimal below 10 MB, none from there on: 5242880 bytes give "5.0", 20971520 give "20".
    std::snprintf(number, sizeof number, kb < 10 * 1024 ? "%.1f" : "%.0f", kb / 1024);
    //: a size; %1 is a number of megabytes
    return LKArgs(LKTranslate("HTTPFailureText", "%1 MB"), {number});
  }
  std::snprintf(number, sizeof number, "%.1f", kb / (1024 * 1024));
  //: a size; %1 is a number of gigabytes
  return LKArgs(LKTranslate("HTTPFailureText", "%1 GB"), {number});
}

// errorBuffer must not be null; an empty one, where libcurl wrote no details, leads to the generic
// text for the code.
std::string CurlFailureText(int code, const char* errorBuffer, const std::string& url) {
  std::string text = errorBuffer;
  // The URL may carry a password in its query; libcurl's detailed texts
  // normally name only host and port, but fall back to the generic text
  // whenever the URL or its query shows up.
  const size_t query = url.find('?');
  // The query is also looked for alone, as a text may quote it without the host. A URL that ends
  // in "?" has an empty query, which find would report in any text, hence the size test.
  const bool leaks = text.find(url) != std::string::npos ||
                     (query != std::string::npos && query + 1 < url.size() &&
                      text.find(url.substr(query + 1)) != std::string::npos);
  if (text.empty() || leaks) text = curl_easy_strerror(static_cast<CURLcode>(code));
  return LKTrimControls(text);
}

// The order of the tests decides which reason wins: one already recorded, then the extra
// certificate file, then the CURLcode, then the proxy, then general wording. The last step leaves
// result.Failure at None and sets just the text.
void DescribeCurlFailure(void* handle, int code, const std::string& curlText,
                         const std::string& url, const THTTPLimits& limits,
                         const THTTPTrust& trust, THTTPResult& result) {
  const THTTPProxy& proxy = result.Proxy;
  CURL* h = static_cast<CURL*>(handle);
  if (result.Failure != THTTPFailure::None) return; // a limit of ours said it already
  // Tested before the code, so that the message names the file instead of a certificate error that
  // may merely follow from it.
  if (trust.ExtraCAFailed()) {
    result.Fail(THTTPFailure::Certificate,
                LKArgs(LKTranslate("HTTPFailureText",
                                   "the additional certificate file %1 could not be read"),
                       {trust.ExtraCAFile()}));
    return;
  }
  const auto curlCode = static_cast<CURLcode>(code);
  switch (curlCode) {
  // libcurl has one code for both time limits. Any sign that a connection stood means the
  // inactivity limit ran out; without one it was the connect limit.
  case CURLE_OPERATION_TIMEDOUT: {
    curl_off_t connected = 0;
    curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connected);
    if (connected > 0 || result.StatusLineSeen || result.RequestSent) {
      const int seconds = static_cast<int>(limits.InactivitySeconds);
      result.Fail(THTTPFailure::Silent,
                  LKTranslate("HTTPFailureText", "the server sent nothing for %n seconds", nullptr,
                              seconds));
    } else {
      // Failure stays None here; ConnectTimedOut is what tells this case apart.
      result.ConnectTimedOut = true;
      const int seconds = static_cast<int>(limits.ConnectSeconds);
      result.FailureText = LKTranslate(
          "HTTPFailureText", "No connection to the server within %n seconds.", nullptr, seconds);
    }
    return;
  }
  case CURLE_OUT_OF_MEMORY:
    result.Fail(THTTPFailure::OutOfMemory,
                LKTranslate("HTTPFailureText", "there was not enough memory for the reply"));
    return;
  case CURLE_PEER_FAILED_VERIFICATION: {
    // Stays 0 if libcurl cannot tell, which sends CertificateRefusal to its default branch.
    long verify = 0;
    curl_easy_getinfo(h, CURLINFO_SSL_VERIFYRESULT, &verify);
    result.Fail(THTTPFailure::Certificate, CertificateRefusal(verify, curlText));
    return;
  }
  case CURLE_SSL_CONNECT_ERROR:
    // untranslated: libcurl's words, looked for in its text
    if (Contains(curlText, "unsupported protocol") || Contains(curlText, "protocol version") ||
        Contains(curlText, "no protocols available")) // untranslated: libcurl's words
      result.Fail(THTTPFailure::TLS,
                  LKTranslate("HTTPFailureText",
                              "the server offers only an outdated TLS version, which is not safe"));
    else if (Contains(curlText, "wrong version number")) // untranslated: libcurl's words
      result.Fail(THTTPFailure::TLS,
                  LKTranslate("HTTPFailureText",
                              "the server does not answer in TLS (is the address https where it "
                              "should be http?)"));
    else
      //: %1 is libcurl's own (English) text
      result.Fail(
          THTTPFailure::TLS,
          LKArgs(LKTranslate("HTTPFailureText", "no secure connection could be set up (%1)"),
                 {curlText}));
    return;
  case CURLE_COULDNT_RESOLVE_PROXY:
    result.Fail(
        THTTPFailure::Proxy,
        LKArgs(LKTranslate("HTTPFailureText", "the proxy %1 could not be found"), {proxy.Shown}));
    return;
  case CURLE_BAD_CONTENT_ENCODING:
    result.Fail(THTTPFailure::BadReply,
                LKTranslate("HTTPFailureText", "the server's compressed reply does not decode"));
    return;
  case CURLE_WEIRD_SERVER_REPLY:
  case CURLE_UNSUPPORTED_PROTOCOL:
    // With an http or https address the protocol cannot be what libcurl refused, so the reply is
    // to blame. Other addresses go on to the general wording below.
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) {
      //: %1 is libcurl's own (English) text
      result.Fail(THTTPFailure::BadReply,
                  LKArgs(LKTranslate("HTTPFailureText", "the server's reply is not HTTP (%1)"),
                         {curlText}));
      return;
    }
    break;
  default:
    break;
  }
  // Comes after the switch, so that timeouts, certificate and TLS failures keep their own reason
  // even through a proxy. With a proxy in use libcurl connects to the proxy, not the server, so a
  // refused connection is the proxy's.
  if (proxy.Used() && (curlCode == CURLE_COULDNT_CONNECT || Contains(curlText, "CONNECT") ||
                       Contains(curlText, "proxy") ||
                       Contains(curlText, "Proxy"))) { // untranslated: libcurl's words
    //: %1 is the proxy's address, %2 libcurl's own (English) text
    result.Fail(
        THTTPFailure::Proxy,
        LKArgs(curlCode == CURLE_COULDNT_CONNECT
                   ? LKTranslate("HTTPFailureText", "the proxy %1 could not be reached (%2)")
                   : LKTranslate("HTTPFailureText", "the proxy %1 failed (%2)"),
               {proxy.Shown, curlText}));
    return;
  }
  // An empty answer is told apart from one cut off after its status line. What remains, such as a
  // host name that does not resolve, keeps libcurl's text.
  if (curlCode == CURLE_GOT_NOTHING)
    result.FailureText =
        LKTranslate("HTTPFailureText", "The server closed the connection without answering.");
  else if (result.StatusLineSeen)
    result.FailureText =
        LKTranslate("HTTPFailureText", "The connection ended before the whole reply had arrived.");
  else
    result.FailureText = curlText;
}
