/*
 * Checks, over TLS connections to a loopback server, which certificates the client accepts and how
 * a refusal is worded. A self-signed certificate is generated for each test, served by the test
 * server, and its PEM file is named to the client as a CA file, by a setter or an environment
 * variable. Variables are set before the client or transport is built, because the trust settings
 * are read back straight after construction. A refused handshake shows as an empty request log, as
 * no route has run.
 */
#include "session/APITransport.h"
#include "session/HTTPClient.h"
#include "tests/session/transport/ScopedEnv.h"
#include "tests/session/transport/TestServer.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// A self-signed certificate made for the test, written to a PEM file so that
// it can be trusted as a CA file.
struct TTestCertificate {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> Key{nullptr, &EVP_PKEY_free};
  std::unique_ptr<X509, decltype(&X509_free)> Cert{nullptr, &X509_free};
  std::string PemPath;

  TTestCertificate(const std::string& commonName, const std::string& altNames) {
    Key.reset(EVP_EC_gen("P-256"));
    if (!Key) throw std::runtime_error("key generation failed");
    Cert.reset(X509_new());
    X509* x = Cert.get();
    // X.509 counts versions from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Starts a minute in the past, so that the certificate is already valid at the first
    // handshake, and ends a day ahead.
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    X509_set_pubkey(x, Key.get());
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    // Issuer and subject are the same name, which makes the certificate its own authority.
    X509_set_issuer_name(x, name);

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject. The order below matters: the authority
    // key identifier is copied from the issuer's subject key identifier, so that one must already
    // have been added, and it in turn is a hash of the public key set above.
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    const std::pair<int, std::string> extensions[] = {
        {NID_basic_constraints, "critical,CA:TRUE"},
        {NID_key_usage, "critical,keyCertSign,digitalSignature"},
        {NID_subject_key_identifier, "hash"},
        {NID_authority_key_identifier, "keyid:always"},
        {NID_subject_alt_name, altNames},
    };
    for (const auto& [nid, value] : extensions) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
      if (!ext) throw std::runtime_error("bad extension " + value);
      // Adds a copy at the end, so the extension made here still has to be freed.
      X509_add_ext(x, ext, -1);
      X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers every field and extension set before it.
    if (X509_sign(x, Key.get(), EVP_sha256()) == 0) throw std::runtime_error("signing failed");

    char path[] = "/tmp/morvek-test-cert-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) throw std::runtime_error("no temporary file");
    // The stream takes over the descriptor, so fclose closes both and also flushes the text before
    // a client reads the file. Only the certificate is written; the key stays in memory.
    FILE* file = ::fdopen(fd, "w");
    PEM_write_X509(file, x);
    std::fclose(file);
    PemPath = path;
  }
  ~TTestCertificate() { std::filesystem::remove(PemPath); }
};

std::unique_ptr<httplib::Server> MakeTLSServer(const TTestCertificate& cert) {
  return std::make_unique<httplib::SSLServer>(cert.Cert.get(), cert.Key.get());
}

void AddRoutes(TTestServer& server) {
  server.Get("/api/call/listStations", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<stations/>", "application/xml");
  });
}

class TLSTest : public ::testing::Test {
protected:
  void SetUp() override {
    AddRoutes(Server);
    ASSERT_TRUE(Server.Start());
  }
  std::string URL() const { return Server.BaseURL("https") + "call/listStations"; }

  // Must stay above Server: members are built in this order, and Server's initialiser uses the
  // certificate. The IP entry matters because BaseURL names the host as 127.0.0.1.
  TTestCertificate Cert{"localhost", "DNS:localhost,IP:127.0.0.1"};
  TTestServer Server{MakeTLSServer(Cert)};
};

TEST_F(TLSTest, UntrustedCertificateIsRefusedUntilItsCAFileIsSet) {
  TScopedEnv noBundle("CURL_CA_BUNDLE", nullptr);
  THTTPClient client;
  EXPECT_EQ(client.Trust().CAFile(), "");
  EXPECT_FALSE(client.HTTPMethod("GET", URL()));
  // No HTTP status exists when the handshake fails before any reply.
  EXPECT_EQ(client.ResultCode(), 0);
  EXPECT_NE(client.Result().StatusText.find("certificate"), std::string::npos)
      << client.Result().StatusText;
  EXPECT_TRUE(Server.Requests().empty()) << "the request went out over an unverified channel";

  // The same client, now trusting the certificate.
  client.Trust().SetCAFile(Cert.PemPath);
  ASSERT_TRUE(client.HTTPMethod("GET", URL())) << client.Result().StatusText;
  EXPECT_EQ(client.ResultCode(), 200);
  EXPECT_EQ(client.Document(), "<stations/>");

  // Back to the default bundle: refused again.
  client.Trust().SetCAFile("");
  EXPECT_FALSE(client.HTTPMethod("GET", URL()));
}

TEST_F(TLSTest, AFailedVerificationSaysWhatIsWrongWithTheCertificate) {
  TScopedEnv noBundle("CURL_CA_BUNDLE", nullptr);
  const std::string base = Server.BaseURL("https");
  TAPITransport transport([&] { return base; });
  // Stays empty if nothing is thrown, so the comparison below fails in that case as well.
  std::string message;
  try {
    transport.APIGet("call/listStations");
  } catch (const EAPICallFailed& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "API call call/listStations failed: the server's certificate is not from an "
                     "authority this computer trusts.");
}

TEST_F(TLSTest, CABundleFromTheEnvironmentIsTheDefault) {
  TScopedEnv bundle("CURL_CA_BUNDLE", Cert.PemPath.c_str());
  const std::string base = Server.BaseURL("https");
  TAPITransport transport([&] { return base; });
  EXPECT_EQ(transport.HTTPClient.Trust().CAFile(), Cert.PemPath);
  transport.APIGet("call/listStations");
  EXPECT_EQ(transport.ReplyText(), "<stations/>");
}

// A company's own authority is trusted besides the system's, not instead:
// the system's store stays in use, and a file that cannot be read is said.
TEST_F(TLSTest, AnAddedCAFileIsTrustedBesidesTheSystemsAuthorities) {
  TScopedEnv noBundle("CURL_CA_BUNDLE", nullptr);
  TScopedEnv added("MORVEK_CA_FILE", Cert.PemPath.c_str());
  const std::string base = Server.BaseURL("https");
  TAPITransport transport([&] { return base; });
  EXPECT_EQ(transport.HTTPClient.Trust().CAFile(), "") << "the system's store stays";
  EXPECT_EQ(transport.HTTPClient.Trust().ExtraCAFile(), Cert.PemPath);
  transport.APIGet("call/listStations");
  EXPECT_EQ(transport.ReplyText(), "<stations/>");

  // An unreadable additional file makes the next call fail with its path in the message, instead
  // of being passed over.
  transport.HTTPClient.Trust().SetExtraCAFile("/nonexistent/company-ca.pem");
  std::string message;
  try {
    transport.APIGet("call/listStations");
  } catch (const EAPICallFailed& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "API call call/listStations failed: the additional certificate file "
                     "/nonexistent/company-ca.pem could not be read.");
}

TEST(TLSHostName, TrustedCertificateForAnotherHostIsRefused) {
  TTestCertificate other("other.invalid", "DNS:other.invalid");
  TTestServer server(MakeTLSServer(other));
  AddRoutes(server);
  ASSERT_TRUE(server.Start());

  THTTPClient client;
  client.Trust().SetCAFile(other.PemPath);
  EXPECT_FALSE(client.HTTPMethod("GET", server.BaseURL("https") + "call/listStations"));
  EXPECT_NE(client.Result().StatusText.find("certificate"), std::string::npos)
      << client.Result().StatusText;
  EXPECT_TRUE(server.Requests().empty());
}

} // namespace
