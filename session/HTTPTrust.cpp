#include "session/HTTPTrust.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <cstdlib>

THTTPTrust::THTTPTrust() {
  if (const char* env = std::getenv("CURL_CA_BUNDLE"); env && *env) FCAFile = env;
  if (const char* env = std::getenv("MORVEK_CA_FILE"); env && *env) FExtraCAFile = env;
}

void THTTPTrust::Install(void* handle) {
  CURL* h = static_cast<CURL*>(handle);
  // Remember libcurl's built-in CA bundle so that an empty CA file can bring
  // it back (setting the option to NULL would mean "no bundle at all").
  char* defaultCA = nullptr;
  if (curl_easy_getinfo(h, CURLINFO_CAINFO, &defaultCA) == CURLE_OK && defaultCA) {
    FDefaultCAInfo = defaultCA;
    FHasDefaultCAInfo = true;
  }
  curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, &THTTPTrust::SSLContextCallback);
  curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, this);
}

int THTTPTrust::SSLContextCallback(void*, void* sslContext, void* self) {
  auto* trust = static_cast<THTTPTrust*>(self);
  if (trust->FExtraCAFile.empty()) return CURLE_OK;
  // Added to the store that already holds the system's authorities (or the
  // CA file's): trusted besides them, not instead.
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  if (!store || X509_STORE_load_file(store, trust->FExtraCAFile.c_str()) != 1) {
    ERR_clear_error();
    trust->FExtraCAFailed = true;
    return CURLE_SSL_CACERT_BADFILE;
  }
  return CURLE_OK;
}

void THTTPTrust::SetExtraCAFile(const std::string& path) {
  if (path != FExtraCAFile) FFreshConnection = true;
  FExtraCAFile = path;
}

void THTTPTrust::Apply(void* handle) {
  CURL* h = static_cast<CURL*>(handle);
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
}
