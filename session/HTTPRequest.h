// How the requests of an HTTP client are sent: protocol version, Expect
// handling, the caller's header lines and the body's content type.
#pragma once

#include <string>
#include <vector>

class THTTPRequest {
public:
  // "1.0" or "1.1": the version sent on the request line.
  void SetProtocol(const std::string& version);
  const std::string& Protocol() const { return FProtocol; }

  // Off by default: requests then carry an empty "Expect:" line, which keeps
  // libcurl from waiting for a "100 Continue" before sending a body.
  void SetExpect100(bool on) { FExpect100 = on; }
  bool Expect100() const { return FExpect100; }

  // A raw header line "Name: value". A line holding a line break or a NUL
  // byte would smuggle further headers into the request and is refused with
  // std::invalid_argument.
  void AddHeader(const std::string& line);
  const std::vector<std::string>& Headers() const { return FHeaders; }

  // Content type of the request body.
  void SetMimeType(const std::string& mimeType) { FMimeType = mimeType; }
  const std::string& MimeType() const { return FMimeType; }

  // Empties the header lines and puts the content type back to
  // "text/html"; protocol version and Expect handling survive.
  void Clear();

  // Every header line the request goes with: the caller's, then those that
  // protocol, Expect handling and a body (POST) need.
  std::vector<std::string> Lines(bool isPost) const;

private:
  std::string FProtocol = "1.0";
  bool FExpect100 = false;
  std::vector<std::string> FHeaders;
  std::string FMimeType = "text/html";
};
