// The "Date:" header text and the local zone offset, taken from the C
// library's time-zone data so that daylight saving comes out right. Names are
// fixed English, whatever the locale.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

#include "net/text_codec.h"

namespace pelmo {
namespace {

constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool SameWallTime(const std::tm& a, const std::tm& b) {
  return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
         a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

int OffsetMinutes(const std::tm& resolved) {
#ifdef _WIN32
  // The system's zone, as the C runtime's mktime used it; biases are minutes
  // to add to local time for UTC.
  TIME_ZONE_INFORMATION zone{};
  if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return 0;
  return static_cast<int>(-(zone.Bias + (resolved.tm_isdst > 0 ? zone.DaylightBias : zone.StandardBias)));
#else
  return static_cast<int>(resolved.tm_gmtoff / 60);
#endif
}

// Fills in the day of week and the zone for a local wall time. The caller's
// daylight-saving flag decides the doubled hour in autumn; when the flag does
// not fit the wall time (a hand-made date), the C library decides.
bool Resolve(const std::tm& local, std::tm& resolved) {
  if (local.tm_isdst >= 0) {
    resolved = local;
    if (std::mktime(&resolved) != static_cast<std::time_t>(-1) && SameWallTime(local, resolved)) {
      return true;
    }
  }
  resolved = local;
  resolved.tm_isdst = -1;
  return std::mktime(&resolved) != static_cast<std::time_t>(-1);
}

std::string Format(const std::tm& t, int zoneMinutes) {
  const int month = ((t.tm_mon % 12) + 12) % 12;
  const int absolute = std::abs(zoneMinutes);
  char text[96];
  std::snprintf(text, sizeof text, "%s, %d %s %04lld %02d:%02d:%02d %c%.2d%.2d",
                kDayNames[((t.tm_wday % 7) + 7) % 7], t.tm_mday, kMonthNames[month],
                t.tm_year + 1900LL, t.tm_hour, t.tm_min, t.tm_sec, zoneMinutes >= 0 ? '+' : '-',
                absolute / 60, absolute % 60);
  return text;
}

}  // namespace

std::string FormatMailDate(const std::tm& localTime) {
  std::tm resolved{};
  if (Resolve(localTime, resolved)) return Format(resolved, OffsetMinutes(resolved));
  // A date the C library cannot place (before 1970 on some systems): the
  // fields as given, with the zone of now.
  return Format(localTime, LocalZoneOffset());
}

std::tm LocalTimeOf(std::time_t instant) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &instant);
#else
  localtime_r(&instant, &local);
#endif
  return local;
}

std::string FormatMailDate(std::time_t instant) { return FormatMailDate(LocalTimeOf(instant)); }

int LocalZoneOffset() { return OffsetMinutes(LocalTimeOf(std::time(nullptr))); }

}  // namespace pelmo
