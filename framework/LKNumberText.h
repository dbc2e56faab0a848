// LKNumberText: locale-independent number text, shared by the XML accessors
// and the generic serialiser.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// The conversion error of text that does not read as the requested type.
class EConvertError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

bool LKTryParseInt64(std::string_view text, int64_t& out);
bool LKTryParseUInt64(std::string_view text, uint64_t& out);
bool LKTryParseFloat(std::string_view text, double& out);
std::string LKFloatToString(double value);
// "True"/"False" in any case, or a number (non-zero is true); empty text gives
// def; anything else throws EConvertError.
bool LKStrToBool(std::string_view text, bool def);
