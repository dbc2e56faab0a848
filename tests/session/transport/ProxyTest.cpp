/*
 * Checks how a proxy is chosen from environment variables, what a transport reports when that
 * proxy does not answer, and which address is shown for a redirect. The choice and the redirect
 * run as tables of input and expected text, the choice with a map in place of the environment. The
 * test between them makes real calls: it sets process variables for its own scope, then runs one
 * transport against a local server, first through a dead port and then around it. The server's
 * request log shows which call arrived.
 */
#include "session/APITransport.h"
#include "session/HTTPProxy.h"
#include "tests/session/transport/ScopedEnv.h"
#include "tests/session/transport/TestServer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(HTTPProxyChoice, FollowsTheUsualVariables) {
  using TEnv = std::map<std::string, std::string>;
  const struct {
    TEnv Env;
    std::string URL, Proxy, Shown;
  } cases[] = {
      {{}, "https://api.example.org/api/", "", ""},
      {{{"https_proxy", "http://proxy:3128"}}, "https://api.example.org/api/", "http://proxy:3128",
       "http://proxy:3128"},
      {{{"HTTPS_PROXY", "http://big:8080/"}}, "https://api.example.org/", "http://big:8080/",
       "http://big:8080"},
      // Only the lower-case name for http: a web server sets HTTP_PROXY
      // from a request's "Proxy:" header for its scripts.
      {{{"HTTP_PROXY", "http://evil:1"}}, "http://api.example.org/", "", ""},
      {{{"http_proxy", "http://p:1"}}, "http://api.example.org/", "http://p:1", "http://p:1"},
      {{{"http_proxy", "http://p:1"}}, "https://api.example.org/", "", ""},
      {{{"all_proxy", "socks5://s:1080"}}, "https://api.example.org/", "socks5://s:1080",
       "socks5://s:1080"},
      // Credentials go to the proxy, never into a message.
      {{{"https_proxy", "http://me:pw@proxy:3128"}}, "https://h/", "http://me:pw@proxy:3128",
       "http://proxy:3128"},
      {{{"https_proxy", "me:pw@proxy:3128"}}, "https://h/", "me:pw@proxy:3128", "proxy:3128"},
      // no_proxy: a name, a domain, everything, an address, a network.
      {{{"https_proxy", "http://p:1"}, {"no_proxy", "example.org"}}, "https://api.example.org/", "",
       ""},
      {{{"https_proxy", "http://p:1"}, {"no_proxy", ".example.org"}}, "https://api.example.org/",
       "", ""},
      {{{"https_proxy", "http://p:1"}, {"no_proxy", "example.org"}}, "https://badexample.org/",
       "http://p:1", "http://p:1"},
      {{{"https_proxy", "http://p:1"}, {"NO_PROXY", "localhost, API.Example.org"}},
       "https://api.example.org:8443/", "", ""},
      {{{"https_proxy", "http://p:1"}, {"no_proxy", "*"}}, "https://anything/", "", ""},
      {{{"https_proxy", "http://p:1"}, {"no_proxy", "10.0.0.0/8"}}, "https://10.1.2.3/", "", ""},
      {{{"https_proxy", "http://p:1"}, {"no_proxy", "10.0.0.0/8"}}, "https://11.1.2.3/",
       "http://p:1", "http://p:1"},
      {{{"https_proxy", "http://p:1"}, {"no_proxy", "127.0.0.1"}}, "https://127.0.0.1:5/", "", ""},
      {{{"https_proxy", "http://p:1"}, {"no_proxy", "::1"}}, "https://[::1]:5/", "", ""},
      // A user name in the address is no host name.
      {{{"https_proxy", "http://p:1"}, {"no_proxy", "inside"}}, "https://inside@outside/",
       "http://p:1", "http://p:1"},
  };
  for (const auto& c : cases) {
    // Stands in for getenv: nullptr means unset. The returned pointer refers to text inside the
    // case's own map, which outlives the call.
    const THTTPProxy proxy = THTTPProxy::For(c.URL, [&](const char* name) -> const char* {
      auto it = c.Env.find(name);
      return it == c.Env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(proxy.URL, c.Proxy) << c.URL;
    EXPECT_EQ(proxy.Shown, c.Shown) << c.URL;
  }
}

// Turns the outcome of a call into text, so that success, too, is a value to compare. The reply
// itself is dropped.
std::string MessageOf(TAPITransport& transport, const std::string& path) {
  try {
    transport.APIGet(path);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<no exception>";
}

// The request goes where the variables say, and a proxy that is not there
// is named as the cause, without its password.
TEST(HTTPProxyUse, AProxyThatIsNotThereIsNamedAndNoProxyGoesAround) {
  TTestServer server;
  server.Get("/api/call/listStations", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<stations/>", "application/xml");
  });
  ASSERT_TRUE(server.Start());
  const std::string proxy = "127.0.0.1:" + std::to_string(UnusedPort());
  TScopedEnv viaProxy("http_proxy", ("http://me:Secret99@" + proxy).c_str());
  TScopedEnv everyProxy("all_proxy", nullptr);
  // TestServer.cpp sets both spellings to the loopback addresses at program start. Left in place,
  // they would send the first call straight to the server, and no proxy error would arise.
  TScopedEnv noProxy("no_proxy", nullptr);
  TScopedEnv noProxyUpper("NO_PROXY", nullptr);
  TAPITransport transport([&] { return server.BaseURL(); });

  const std::string message = MessageOf(transport, "call/listStations");
  // A result of 0 from rfind with position 0 means "starts with"; the cause in parentheses is left
  // open.
  EXPECT_EQ(message.rfind("API call call/listStations failed: the proxy http://" + proxy +
                              " could not be reached (",
                          0),
            0u)
      << message;
  EXPECT_EQ(message.find("Secret99"), std::string::npos) << message;
  // The failed call must not fall back to a direct connection.
  EXPECT_TRUE(server.Requests().empty());

  // http_proxy is still set, so only this exception can let the call through. The transport
  // already exists, so it has to notice the change between calls. Destruction runs backwards: this
  // object unsets the name again before noProxy puts the startup value back.
  TScopedEnv around("no_proxy", "localhost,127.0.0.1");
  EXPECT_EQ(MessageOf(transport, "call/listStations"), "<no exception>");
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(RedirectTarget, IsAnAddressToType) {
  const std::string asked = "http://db.example.org/api/call/listStations";
  const struct {
    std::string Location, Shown;
  } cases[] = {
      // The same call elsewhere: the new base is what the login bar takes.
      {"https://db.example.org/api/call/listStations", "https://db.example.org/api/"},
      {"https://db.example.org/api/call/listStations?user=u&pass=secret",
       "https://db.example.org/api/"},
      {"/v2/call/listStations", "http://db.example.org/v2/"},
      {"https://new.example.org/", "https://new.example.org/"},
      {"https://u:pw@new.example.org/api/call/listStations", "https://new.example.org/api/"},
      // What cannot be shown as typed is not shown.
      {"", ""},
      {"javascript:alert(1)", ""},
      {"https://x.org/\x1b[31m", ""},
      {"https://x.org/" + std::string(400, 'a'), ""},
      {"https://x.org/a b", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RedirectTarget(c.Location, asked, "call/listStations"), c.Shown) << c.Location;
}

} // namespace
