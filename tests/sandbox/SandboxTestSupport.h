// Helpers of the sandbox tests: a running seeded server with a logged-in
// client, and XPath look-ups into replies.
#pragma once

#include "sandbox/SandboxServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <filesystem>
#include <memory>
#include <string>

namespace morvek::sandbox::test {

// Password hashing at full strength costs tens of milliseconds per login;
// the tests that do not look at hashing use fewer iterations.
inline SandboxOptions FastOptions() {
  SandboxOptions options;
  options.seed = true;
  options.passwordIterations = 1000;
  return options;
}

// A parsed reply; Count and Text evaluate XPath expressions.
class Xml {
public:
  // Malformed text leaves doc_ null instead of throwing. XML_PARSE_NOERROR and XML_PARSE_NOWARNING
  // only silence what libxml2 would print, so a test has to ask Valid().
  explicit Xml(const std::string& text)
      : doc_(xmlReadMemory(text.data(), static_cast<int>(text.size()), "reply.xml", nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING)) {}
  ~Xml() { xmlFreeDoc(doc_); }
  // The destructor frees doc_, so a copy would free the same document twice.
  Xml(const Xml&) = delete;
  Xml& operator=(const Xml&) = delete;

  bool Valid() const { return doc_ != nullptr; }

  // Evaluates expr in a fresh context and converts the result by the XPath rules: a node-set goes
  // by the text of its first node, and text that is no number gives NaN. Without a document, or
  // when the expression does not evaluate, the result is -1.
  double Number(const std::string& expr) const {
    if (!doc_) return -1;
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc_);
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST expr.c_str(), ctx);
    double value = result ? xmlXPathCastToNumber(result) : -1;
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(ctx);
    return value;
  }
  // Wraps expr in count(), so it has to select nodes: "//station" is evaluated as
  // "count(//station)". No match gives 0, while -1 means there was no document or the expression
  // failed.
  int Count(const std::string& expr) const {
    return static_cast<int>(Number("count(" + expr + ")"));
  }
  // string() takes the first matching node in document order and yields "" when nothing matches.
  // An empty result therefore does not prove that the node exists; Count does.
  std::string Text(const std::string& expr) const {
    if (!doc_) return "<no document>";
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc_);
    xmlXPathObjectPtr result =
        xmlXPathEvalExpression(BAD_CAST("string(" + expr + ")").c_str(), ctx);
    // The text belongs to result, so it is copied before the object is freed.
    std::string value = result && result->stringval
                            ? reinterpret_cast<const char*>(result->stringval)
                            : "<no result>";
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(ctx);
    return value;
  }

private:
  xmlDocPtr doc_;
};

// A private temporary directory, removed with its contents.
class TempDir {
public:
  TempDir() {
    // mkdtemp overwrites the six X in place, which is why it gets a writable string and path_ is
    // set only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "morvek-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

// A started, seeded server and a client logged in as the demo user.
class SandboxFixture : public ::testing::Test {
protected:
  void SetUp() override { StartServer(FastOptions()); }

  // Replaces server, client and session together, so a test can call it again with other options.
  // A reply that is not 64 characters long is a fatal failure showing the reply; raised from
  // SetUp, it keeps the test body from running.
  void StartServer(const SandboxOptions& options) {
    server_ = std::make_unique<SandboxServer>(options);
    server_->Start();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
    client_->set_read_timeout(10, 0);
    session_ = Login("demo", "demo");
    ASSERT_EQ(session_.size(), 64u) << session_;
  }

  // Returns the raw reply, which is either a session id or a "failed: ..." text, and leaves
  // session_ alone.
  std::string Login(const std::string& user, const std::string& pass) {
    httplib::Params params{{"user", user}, {"pass", pass}};
    auto res = client_->Get("/api/call/getSession", params, httplib::Headers{});
    return res ? res->body : "<no reply>";
  }

  httplib::Result Get(const std::string& path) {
    return client_->Get(("/api/" + path).c_str(), {{"X-API-Session", session_}});
  }
  httplib::Result GetWithout(const std::string& path) {
    return client_->Get(("/api/" + path).c_str());
  }
  httplib::Result Import(const std::string& document, const std::string& type = "application/xml") {
    return client_->Post("/api/call/import", {{"X-API-Session", session_}}, document, type.c_str());
  }
  // The transaction document around the given elements.
  static std::string Doc(const std::string& elements) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<morvek-transaction>\n" + elements +
           "\n</morvek-transaction>\n";
  }
  // First column of the first row. An empty result gives "<no row>", so a comparison fails with a
  // readable text instead of indexing past the end.
  std::string Scalar(const std::string& sql, const std::vector<std::string>& params = {}) {
    auto rows = server_->Query(sql, params);
    return rows.empty() || rows[0].empty() ? "<no row>" : rows[0][0];
  }

  // Declared before client_, so the client is destroyed first and the server outlives it.
  std::unique_ptr<SandboxServer> server_;
  std::unique_ptr<httplib::Client> client_;
  std::string session_;
};

} // namespace morvek::sandbox::test
