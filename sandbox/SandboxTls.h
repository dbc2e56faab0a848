// A throw-away TLS identity for tests: a self-signed certificate for
// "localhost" and 127.0.0.1 that a client can trust as its own CA.
#pragma once

#include <string>

namespace morvek::sandbox {

struct TlsFiles {
  std::string certFile; // PEM certificate; give it to the client as its CA file
  std::string keyFile;  // PEM private key (unencrypted, mode 0600)
};

// Generates an EC P-256 key and a certificate (CN=localhost, subjectAltName
// DNS:localhost and IP:127.0.0.1, CA:TRUE, valid for 30 days from an hour
// ago) and writes "sandbox-cert.pem" and "sandbox-key.pem" into directory,
// which must exist. Throws std::runtime_error when OpenSSL or a write fails.
TlsFiles GenerateSelfSignedCertificate(const std::string& directory);

} // namespace morvek::sandbox
