/*
 * Generates a key and a self-signed certificate in memory with OpenSSL, then writes each to its
 * own PEM file and returns the two paths. Check turns a failed OpenSSL call into an exception, and
 * the owning pointers free the key and certificate on that path. The order matters: the names and
 * public key go in before the extensions derived from them, and signing comes last because it
 * covers everything set before.
 */
#include "sandbox/SandboxTls.h"

#include <fcntl.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace morvek::sandbox {
namespace {

// Takes the free function as a template argument, so the deleter has no state and a throw from
// Check releases the object.
template <typename T, void (*Free)(T*)> struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("generating the TLS certificate failed: ") + what);
}

// Passes cert as both issuer and subject, which lets the key identifiers be computed from the
// certificate itself. X509_add_ext stores a copy, so ext is freed here whether or not adding it
// worked, before the check can throw.
void AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  Check(ext != nullptr, value);
  int added = X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
  Check(added == 1, value);
}

// Opens path for writing with the given mode, replacing an older file.
std::unique_ptr<FILE, int (*)(FILE*)> OpenForWrite(const std::string& path, mode_t mode) {
  ::unlink(path.c_str());
  // The mode counts only when open creates the file, hence the unlink first: an old key file with
  // wider permissions would otherwise keep them.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) throw std::runtime_error("cannot write " + path);
  FILE* file = ::fdopen(fd, "w");
  if (!file) {
    ::close(fd);
    throw std::runtime_error("cannot write " + path);
  }
  return {file, &std::fclose};
}

} // namespace

TlsFiles GenerateSelfSignedCertificate(const std::string& directory) {
  KeyPtr key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "key");

  CertPtr cert(X509_new());
  Check(cert != nullptr, "certificate");
  // The version field counts from zero, so 2 means X.509 v3, which extensions require.
  Check(X509_set_version(cert.get(), 2) == 1, "version");
  // A random serial, so that two certificates made in one run never clash.
  std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>> serial(BN_new());
  Check(serial && BN_rand(serial.get(), 64, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1, "serial");
  Check(BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert.get())) != nullptr, "serial");
  // Starting 3600 seconds in the past lets a client whose clock runs slightly behind accept the
  // certificate.
  Check(X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) != nullptr, "validity");
  Check(X509_gmtime_adj(X509_getm_notAfter(cert.get()), 30L * 24 * 3600) != nullptr, "validity");
  Check(X509_set_pubkey(cert.get(), key.get()) == 1, "public key");

  X509_NAME* name = X509_get_subject_name(cert.get());
  auto add = [&](const char* field, const char* value) {
    Check(X509_NAME_add_entry_by_txt(name, field, MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>(value), -1, -1, 0) == 1,
          field);
  };
  add("O", "Morvek sandbox");
  add("CN", "localhost");
  // Issuer equal to subject makes it self-issued; copy the name only after both entries are in it.
  Check(X509_set_issuer_name(cert.get(), name) == 1, "issuer");

  AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
  AddExtension(cert.get(), NID_ext_key_usage, "serverAuth");
  AddExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
  // Must precede the authority identifier, which is read from this extension because the
  // certificate is its own issuer.
  AddExtension(cert.get(), NID_subject_key_identifier, "hash");
  AddExtension(cert.get(), NID_authority_key_identifier, "keyid:always");
  Check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signature");

  TlsFiles files{directory + "/sandbox-cert.pem", directory + "/sandbox-key.pem"};
  {
    auto out = OpenForWrite(files.keyFile, 0600);
    Check(PEM_write_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "writing the key");
    // Flushing here reports a full disk; the fclose run by the pointer has its result discarded.
    Check(std::fflush(out.get()) == 0, "writing the key");
  }
  {
    auto out = OpenForWrite(files.certFile, 0644);
    Check(PEM_write_X509(out.get(), cert.get()) == 1, "writing the certificate");
    Check(std::fflush(out.get()) == 0, "writing the certificate");
  }
  return files;
}

} // namespace morvek::sandbox
