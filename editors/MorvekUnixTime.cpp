#include "editors/MorvekUnixTime.h"

#include "framework/LKXML.h"
#include "model/MorvekObject.h"

#include <QCoreApplication>
#include <QString>

#include <limits>

namespace {

// A time as the lists show it, with its zone: "%1 UTC" in the user's words.
QString ZonedPattern() {
  //: a point in time (%1, as 2001-09-09T01:46:40) and its time zone
  return QCoreApplication::translate("MorvekUnixTime", "%1 UTC");
}

// Takes the zone around a time off t, in the user's words or in English;
// false when t has none.
bool StripZone(std::string& t, const std::string& before, const std::string& after) {
  if (before.empty() && after.empty()) return false;
  if (t.size() < before.size() + after.size() || t.compare(0, before.size(), before) != 0 ||
      t.compare(t.size() - after.size(), after.size(), after) != 0)
    return false;
  t = t.substr(before.size(), t.size() - before.size() - after.size());
  return true;
}

// Reads exactly n decimal digits at text[pos].
bool ReadDigits(const std::string& text, size_t& pos, size_t n, int64_t& value) {
  if (pos + n > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < n; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += n;
  return true;
}

bool Expect(const std::string& text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// Days from 1970-01-01 to a civil date of the proleptic Gregorian calendar
// (the inverse of the conversion in MorvekFormatUnixTime).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool IsLeapYear(int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

} // namespace

bool MorvekParseUnixTime(const std::string& text, int64_t& seconds) {
  size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
    ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
    --end;
  std::string t = text.substr(begin, end - begin);
  // As the lists show it, with its zone: in English (the common case, and
  // what a user may type anywhere) or in the user's words.
  // untranslated: the English form, accepted whatever the language
  bool zoned = StripZone(t, std::string(), " UTC");
  if (!zoned) {
    const QString pattern = ZonedPattern();
    const qsizetype marker = pattern.indexOf(QStringLiteral("%1"));
    zoned = marker >= 0 && StripZone(t, pattern.left(marker).toStdString(),
                                     pattern.mid(marker + 2).toStdString());
  }
  if (zoned) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
      t.erase(0, 1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
      t.pop_back();
  }
  size_t pos = 0;
  const bool negative = !t.empty() && t[0] == '-';
  if (negative) pos = 1;
  // The year: four digits or more (the years of 64-bit seconds have at most
  // twelve).
  size_t digits = 0;
  while (pos + digits < t.size() && t[pos + digits] >= '0' && t[pos + digits] <= '9')
    ++digits;
  if (digits < 4 || digits > 12) return false;
  int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(t, pos, digits, year)) return false;
  if (negative) year = -year;
  if (!Expect(t, pos, '-') || !ReadDigits(t, pos, 2, month) || !Expect(t, pos, '-') ||
      !ReadDigits(t, pos, 2, day) || !Expect(t, pos, 'T') || !ReadDigits(t, pos, 2, hour) ||
      !Expect(t, pos, ':') || !ReadDigits(t, pos, 2, minute) || !Expect(t, pos, ':') ||
      !ReadDigits(t, pos, 2, second) || pos != t.size())
    return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return false;
  const int64_t monthDays = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
  if (day < 1 || day > monthDays || hour > 23 || minute > 59 || second > 59) return false;
  const __int128 total = static_cast<__int128>(DaysFromCivil(year, month, day)) * 86400 +
                         hour * 3600 + minute * 60 + second;
  if (total < std::numeric_limits<int64_t>::min() || total > std::numeric_limits<int64_t>::max())
    return false;
  seconds = static_cast<int64_t>(total);
  return true;
}

std::string MorvekTimeCellText(std::string text, bool zeroUndefined) {
  int64_t seconds = 0;
  if (!LKTryParseInt64(text, seconds)) return text;
  if (zeroUndefined && seconds == 0)
    //: a broadcast's end that is not set
    return QCoreApplication::translate("MorvekUnixTime", "undefined").toStdString();
  return ZonedPattern().arg(QString::fromStdString(MorvekFormatUnixTime(seconds))).toStdString();
}
