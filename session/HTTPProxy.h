// Which proxy a request goes through. The client decides it itself, from the
// variables that curl, wget and most desktop programs read, instead of
// leaving it to libcurl: a failure can then say that it was the proxy's.
#pragma once

#include <functional>
#include <string>

struct THTTPProxy {
  // What the request is sent through ("" for none): the variable's value,
  // credentials included.
  std::string URL;
  // The same for messages: never the credentials.
  std::string Shown;
  bool Used() const { return !URL.empty(); }

  // http_proxy for http (only in lower case: HTTP_PROXY may be set by a web
  // server for its scripts), https_proxy or HTTPS_PROXY for https, else
  // all_proxy or ALL_PROXY; none where no_proxy (NO_PROXY) names the host:
  // "*", a host name or a domain suffix ("example.org", ".example.org"), an
  // IPv4 address or network ("10.0.0.0/8"), an IPv6 address.
  // getenv: the environment (tests give their own).
  static THTTPProxy For(const std::string& url,
                        const std::function<const char*(const char*)>& getenv);
};

// url without the "user:password@" its authority may carry: fit to be shown.
std::string URLWithoutUserInfo(const std::string& url);
