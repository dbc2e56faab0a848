/*
 * Gathers name and version pairs for display, asking libxml2 and libcurl at run time and taking
 * libsecret's numbers from its headers.
 */
#include "app/LibraryVersions.h"

#include <cstdlib>

#include <curl/curl.h>
#include <libsecret/secret.h>
#include <libxml/parser.h>

std::vector<std::pair<std::string, std::string>> CoreLibraryVersions() {
  std::vector<std::pair<std::string, std::string>> out;
  // libxml2 tells its version as a number such as "21004" (2.10.4).
  const int xml = std::atoi(xmlParserVersion);
  // 21004 / 10000 is 2, 21004 / 100 % 100 is 10 and 21004 % 100 is 4.
  out.emplace_back("libxml2", std::to_string(xml / 10000) + "." + std::to_string(xml / 100 % 100) +
                                  "." + std::to_string(xml % 100));
  const curl_version_info_data* curl = curl_version_info(CURLVERSION_NOW);
  // The header's version stands in when the loaded library reports none.
  out.emplace_back("libcurl", curl && curl->version ? curl->version : LIBCURL_VERSION);
  // TLS comes through libcurl ("OpenSSL/3.0.11").
  if (curl && curl->ssl_version) {
    const std::string tls = curl->ssl_version;
    const size_t slash = tls.find('/');
    // Without a slash the whole text becomes the name, with an empty version.
    if (slash == std::string::npos)
      out.emplace_back(tls, std::string());
    else
      out.emplace_back(tls.substr(0, slash), tls.substr(slash + 1));
  }
  out.emplace_back("libsecret", std::to_string(SECRET_MAJOR_VERSION) + "." +
                                    std::to_string(SECRET_MINOR_VERSION) + "." +
                                    std::to_string(SECRET_MICRO_VERSION));
  return out;
}
