// Whom an HTTP client trusts for TLS: the CA file in place of the system's,
// and a file of authorities trusted besides those (a company's own), added
// to every new connection's store through libcurl's SSL context callback.
#pragma once

#include <string>

class THTTPTrust {
public:
  // Starts from $CURL_CA_BUNDLE and $MORVEK_CA_FILE where they are set.
  THTTPTrust();
  // libcurl holds its address (the SSL context callback's data).
  THTTPTrust(const THTTPTrust&) = delete;
  THTTPTrust& operator=(const THTTPTrust&) = delete;

  // Takes part in the transfers of the curl handle, whose own CA bundle it
  // keeps for when no CA file is set.
  void Install(void* handle);

  // File of trusted CA certificates in PEM form, in place of the system's;
  // empty means libcurl's own default bundle. Starts as $CURL_CA_BUNDLE when
  // that is set and not empty.
  void SetCAFile(const std::string& path) { FCAFile = path; }
  const std::string& CAFile() const { return FCAFile; }
  // File of CA certificates in PEM form trusted besides those above (a
  // company's own authority); empty for none. Starts as $MORVEK_CA_FILE.
  void SetExtraCAFile(const std::string& path);
  const std::string& ExtraCAFile() const { return FExtraCAFile; }

  // Before a call: it has not failed to read the additional file yet.
  void BeginCall() { FExtraCAFailed = false; }
  // Sets the trust of the next transfer on the curl handle.
  void Apply(void* handle);
  // The additional file could not be read during the last call.
  bool ExtraCAFailed() const { return FExtraCAFailed; }

private:
  static int SSLContextCallback(void* curl, void* sslContext, void* self);

  std::string FDefaultCAInfo;
  bool FHasDefaultCAInfo = false;
  std::string FCAFile;
  std::string FExtraCAFile;
  bool FExtraCAFailed = false;
  // The trust changed: a connection set up before it is not used again.
  bool FFreshConnection = false;
};
