#include "session/HTTPReceiver.h"

#include "session/HTTPFailureText.h"

#include "framework/LKBase.h"
#include "framework/LKTranslate.h"
#include "framework/LKUtils.h"

#include <curl/curl.h>

#include <cstdio>
#include <new>
#include <stdexcept>

void THTTPReceiver::Install(void* handle) {
  CURL* h = static_cast<CURL*>(handle);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &THTTPReceiver::WriteCallback);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &THTTPReceiver::HeaderCallback);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
}

size_t THTTPReceiver::WriteCallback(char* data, size_t size, size_t count, void* self) {
  auto* receiver = static_cast<THTTPReceiver*>(self);
  const size_t bytes = size * count;
  std::string& body = receiver->FBody;
  // Returning a short count makes libcurl abort the transfer; exceptions
  // must not cross its C frames.
  if (static_cast<std::int64_t>(body.size() + bytes) > receiver->FLimit) {
    //: %1 is a size
    receiver->FResult.Fail(
        THTTPFailure::TooLarge,
        LKArgs(LKTranslate("THTTPReceiver", "the reply is larger than the limit of %1"),
               {SizeText(receiver->FLimit)}));
    return 0;
  }
  try {
    body.append(data, bytes);
  } catch (...) {
    //: %1 is a size
    receiver->FResult.Fail(
        THTTPFailure::OutOfMemory,
        LKArgs(LKTranslate("THTTPReceiver", "there was not enough memory for the reply (%1 had "
                                            "arrived)"),
               {SizeText(static_cast<std::int64_t>(body.size()))}));
    return 0;
  }
  return bytes;
}

size_t THTTPReceiver::HeaderCallback(char* data, size_t size, size_t count, void* self) {
  auto* receiver = static_cast<THTTPReceiver*>(self);
  const size_t bytes = size * count;
  try {
    receiver->ParseHeaderLine(std::string(data, bytes));
  } catch (const std::bad_alloc&) {
    receiver->FResult.Fail(
        THTTPFailure::OutOfMemory,
        LKTranslate("THTTPReceiver", "there was not enough memory for the reply"));
    return 0;
  } catch (...) {
    return 0; // refused; ParseHeaderLine said why
  }
  return bytes;
}

void THTTPReceiver::ParseHeaderLine(const std::string& line) {
  if (LKStartsWithText(line, "Content-Type:")) {
    FResult.ContentType = LKTrimControls(line.substr(13));
    return;
  }
  if (LKStartsWithText(line, "Location:")) {
    FResult.Location = LKTrimControls(line.substr(9));
    return;
  }
  if (LKStartsWithText(line, "Content-Length:")) {
    // Refused as soon as it is announced, before a byte of it arrives.
    const std::string value = LKTrimControls(line.substr(15));
    long long announced = 0;
    if (FResult.Status >= 200 && std::sscanf(value.c_str(), "%lld", &announced) == 1 &&
        announced > FLimit) {
      std::string size = SizeText(announced), limit = SizeText(FLimit);
      if (size == limit) { // just over: said exactly, not as the same rounded figure
        //: a size; %1 is a number of bytes, said exactly
        size = LKArgs(LKTranslate("THTTPReceiver", "%1 bytes"), {std::to_string(announced)});
        limit = LKArgs(LKTranslate("THTTPReceiver", "%1 bytes"), {std::to_string(FLimit)});
      }
      //: %1 and %2 are sizes
      FResult.Fail(
          THTTPFailure::TooLarge,
          LKArgs(LKTranslate("THTTPReceiver",
                             "the server announced a reply of %1, more than the limit of %2"),
                 {size, limit}));
      throw std::length_error("reply too large"); // untranslated: caught below, never shown
    }
    return;
  }
  // Each status line (an interim "100 Continue" included) starts a new reply;
  // the last one is the reply that counts.
  if (!LKStartsWithText(line, "HTTP/")) return;
  FResult.ContentType.clear();
  FResult.Location.clear();
  const size_t codeStart = line.find(' ');
  if (codeStart == std::string::npos) return;
  size_t pos = codeStart + 1;
  int code = 0, digits = 0;
  while (pos < line.size() && digits < 3 && line[pos] >= '0' && line[pos] <= '9') {
    code = code * 10 + (line[pos] - '0');
    ++pos;
    ++digits;
  }
  if (digits != 3) return;
  FResult.Status = code;
  FResult.StatusText = LKTrimControls(line.substr(pos));
  FResult.StatusLineSeen = true;
}
