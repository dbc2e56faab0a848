/*
 * Picks the proxy for a URL from environment variables and derives the form of its address used in
 * messages. For splits the URL into scheme and host, takes the first non-empty variable for that
 * scheme, and drops the proxy again when an entry of the no-proxy list matches the host. Host and
 * list are both lowered beforehand, so Matches can compare plain text.
 */
#include "session/HTTPProxy.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values, which a plain char above 127 may have.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The host of an http(s) URL, lower case, without brackets or port.
std::string HostOf(const std::string& url, std::string& scheme) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos) return std::string();
  scheme = Lower(url.substr(0, colon));
  size_t start = colon + 3;
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  // A bracketed IPv6 host has colons of its own, so the port cannot be cut at the first one:
  // "[::1]:8080" gives "::1".
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    return Lower(authority.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  }
  return Lower(authority.substr(0, authority.find(':')));
}

bool ParseIPv4(const std::string& text, std::uint32_t& out) {
  in_addr addr{};
  if (inet_pton(AF_INET, text.c_str(), &addr) != 1) return false;
  out = ntohl(addr.s_addr);
  return true;
}

bool Matches(const std::string& host, std::string entry) {
  if (entry == "*") return true;
  std::uint32_t ip = 0;
  // Past "*", an IPv4 host is compared by number; an entry that is a name does not parse and so
  // cannot match.
  if (ParseIPv4(host, ip)) {
    const size_t slash = entry.find('/');
    std::uint32_t net = 0;
    if (!ParseIPv4(entry.substr(0, slash), net)) return false;
    int bits = 32;
    if (slash != std::string::npos) {
      const std::string prefix = entry.substr(slash + 1);
      // At most two digits, so std::stoi can neither throw nor overflow.
      if (prefix.empty() || prefix.size() > 2 ||
          !std::all_of(prefix.begin(), prefix.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
      bits = std::stoi(prefix);
      if (bits > 32) return false;
    }
    const std::uint32_t mask = bits == 0 ? 0 : ~std::uint32_t(0) << (32 - bits);
    return (ip & mask) == (net & mask);
  }
  if (!entry.empty() && entry.front() == '[') entry = entry.substr(1, entry.find(']') - 1);
  if (!entry.empty() && entry.front() == '.') entry.erase(0, 1);
  if (entry.empty()) return false;
  if (host == entry) return true;
  return host.size() > entry.size() && host.compare(host.size() - entry.size(), entry.size(), entry) == 0 &&
         host[host.size() - entry.size() - 1] == '.';
}

// A variable set to an empty value counts as unset, so the next name is tried.
const char* FirstSet(const std::function<const char*(const char*)>& getenv,
                     std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (const char* value = getenv(name); value && *value) return value;
  return nullptr;
}

// scheme://host:port of a proxy URL, without user and password.
std::string WithoutCredentials(const std::string& proxy) {
  std::string shown = URLWithoutUserInfo(proxy);
  const size_t colon = shown.find("://");
  // The search starts behind "://", whose own slashes would otherwise end the text there.
  const size_t tail = shown.find_first_of("/?#", colon == std::string::npos ? 0 : colon + 3);
  if (tail != std::string::npos) shown.erase(tail);
  return shown;
}

} // namespace

std::string URLWithoutUserInfo(const std::string& url) {
  const size_t colon = url.find("://");
  const size_t start = colon == std::string::npos ? 0 : colon + 3;
  const size_t end = url.find_first_of("/?#", start);
  const size_t at = url.rfind('@', end == std::string::npos ? std::string::npos : end);
  std::string shown = url;
  if (at != std::string::npos && at >= start) shown.erase(start, at + 1 - start);
  return shown;
}

THTTPProxy THTTPProxy::For(const std::string& url,
                           const std::function<const char*(const char*)>& getenv) {
  std::string scheme;
  const std::string host = HostOf(url, scheme);
  const char* proxy = nullptr;
  if (scheme == "http")
    proxy = FirstSet(getenv, {"http_proxy"});
  else if (scheme == "https")
    proxy = FirstSet(getenv, {"https_proxy", "HTTPS_PROXY"});
  if (!proxy) proxy = FirstSet(getenv, {"all_proxy", "ALL_PROXY"});
  if (!proxy) return THTTPProxy();
  if (const char* noProxy = FirstSet(getenv, {"no_proxy", "NO_PROXY"})) {
    const std::string list = Lower(noProxy);
    size_t pos = 0;
    // With ", " between entries an empty piece appears, which end > pos skips. The last entry sets
    // pos to size + 1, ending the loop.
    while (pos <= list.size()) {
      size_t end = list.find_first_of(", ", pos);
      if (end == std::string::npos) end = list.size();
      if (end > pos && Matches(host, list.substr(pos, end - pos))) return THTTPProxy();
      pos = end + 1;
    }
  }
  return THTTPProxy{proxy, WithoutCredentials(proxy)};
}
