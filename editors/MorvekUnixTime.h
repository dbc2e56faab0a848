// MorvekUnixTime: times as the views and the time edit read them, the
// reverse of MorvekFormatUnixTime.
#pragma once

#include <cstdint>
#include <string>

// The reverse of MorvekFormatUnixTime: text in that form (surrounding blanks
// allowed, and " UTC" after it as the lists show it) as seconds.
// False for any other text, for a date or time that does not exist, and for
// a point in time outside the signed 64-bit range.
bool MorvekParseUnixTime(const std::string& text, int64_t& seconds);

// The cell text of a time property, "2001-09-09T01:46:40 UTC"; text that is
// no number stays as it is. With zeroUndefined, 0 reads "undefined".
std::string MorvekTimeCellText(std::string text, bool zeroUndefined);
