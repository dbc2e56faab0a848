// Why an HTTP call failed, in the user's words: the texts of the causes a
// failed curl transfer can have.
#pragma once

#include "session/HTTPLimits.h"
#include "session/HTTPResult.h"

#include <cstdint>
#include <string>

class THTTPTrust;

// A size as people read it: "512 bytes", "64 KB", "1.5 MB", "2.0 GB".
std::string SizeText(std::int64_t bytes);

// libcurl's words for a failed transfer (its error buffer, else the text of
// its code), never showing the URL, which may carry a password.
std::string CurlFailureText(int code, const char* errorBuffer, const std::string& url);

// Says in result why the transfer of url through the curl handle failed
// with code, once it is over, unless a limit of ours said it already.
// curlText: CurlFailureText's.
void DescribeCurlFailure(void* handle, int code, const std::string& curlText,
                         const std::string& url, const THTTPLimits& limits,
                         const THTTPTrust& trust, THTTPResult& result);
