#include "session/HTTPRequest.h"

#include "framework/LKBase.h"

#include <stdexcept>

void THTTPRequest::SetProtocol(const std::string& version) {
  if (version != "1.0" && version != "1.1")
    // untranslated: a programming fault
    throw std::invalid_argument("Unsupported HTTP protocol version \"" + version + "\".");
  FProtocol = version;
}

void THTTPRequest::AddHeader(const std::string& line) {
  if (line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
    // untranslated: a programming fault; a server's token is checked before it gets here
    throw std::invalid_argument("An HTTP header line must not contain line breaks.");
  FHeaders.push_back(line);
}

void THTTPRequest::Clear() {
  FHeaders.clear();
  FMimeType = "text/html";
}

std::vector<std::string> THTTPRequest::Lines(bool isPost) const {
  std::vector<std::string> lines;
  bool hasConnection = false;
  for (const std::string& line : FHeaders) {
    lines.push_back(line);
    if (LKStartsWithText(line, "Connection:")) hasConnection = true;
  }
  // HTTP/1.1 connections persist unless closed; HTTP/1.0 ones must ask.
  // untranslated: header lines
  if (FProtocol == "1.0" && !hasConnection) lines.push_back("Connection: Keep-Alive");
  if (!FExpect100) lines.push_back("Expect:");
  if (isPost) lines.push_back("Content-Type: " + FMimeType); // untranslated: a header line
  return lines;
}
