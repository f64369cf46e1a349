#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "net/text_codec.h"

namespace pelmo {
namespace {

// Sets the process's time zone for one test and puts the old one back.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

// A local wall time as a caller builds it by hand; the day of week is
// deliberately wrong and the daylight flag says "not known".
std::tm WallTime(int year, int month, int day, int hour, int minute, int second, int isDst = -1) {
  std::tm t{};
  t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day;
  t.tm_hour = hour, t.tm_min = minute, t.tm_sec = second;
  t.tm_wday = 3;
  t.tm_isdst = isDst;
  return t;
}

struct DateCase {
  const char* zone;
  std::tm local;
  const char* text;
};

TEST(FormatMailDate, WritesDayMonthTimeAndTheZoneInEffectAtThatTime) {
  const DateCase cases[] = {
      {"UTC", WallTime(2026, 12, 6, 23, 1, 25), "Sun, 6 Dec 2026 23:01:25 +0000"},
      {"UTC", WallTime(2027, 1, 1, 0, 0, 0), "Fri, 1 Jan 2027 00:00:00 +0000"},
      {"UTC", WallTime(2024, 2, 29, 9, 5, 7), "Thu, 29 Feb 2024 09:05:07 +0000"},
      {"Europe/Prague", WallTime(2026, 12, 6, 23, 1, 25), "Sun, 6 Dec 2026 23:01:25 +0100"},
      // Spring forward: 02:00 CET becomes 03:00 CEST on the last Sunday of March.
      {"Europe/Prague", WallTime(2026, 3, 29, 1, 59, 59), "Sun, 29 Mar 2026 01:59:59 +0100"},
      {"Europe/Prague", WallTime(2026, 3, 29, 3, 0, 0), "Sun, 29 Mar 2026 03:00:00 +0200"},
      // Fall back: the hour from 02:00 comes twice; the caller's flag picks one.
      {"Europe/Prague", WallTime(2026, 10, 25, 1, 30, 0), "Sun, 25 Oct 2026 01:30:00 +0200"},
      {"Europe/Prague", WallTime(2026, 10, 25, 2, 30, 0, 1), "Sun, 25 Oct 2026 02:30:00 +0200"},
      {"Europe/Prague", WallTime(2026, 10, 25, 2, 30, 0, 0), "Sun, 25 Oct 2026 02:30:00 +0100"},
      {"Europe/Prague", WallTime(2026, 10, 25, 3, 30, 0), "Sun, 25 Oct 2026 03:30:00 +0100"},
      // A summer date made by hand with the flag left at 0 keeps its wall time.
      {"Europe/Prague", WallTime(2026, 7, 1, 12, 0, 0, 0), "Wed, 1 Jul 2026 12:00:00 +0200"},
      {"America/St_Johns", WallTime(2026, 1, 15, 8, 0, 0), "Thu, 15 Jan 2026 08:00:00 -0330"},
      {"America/St_Johns", WallTime(2026, 7, 15, 8, 0, 0), "Wed, 15 Jul 2026 08:00:00 -0230"},
      {"Asia/Kolkata", WallTime(2026, 5, 3, 17, 45, 0), "Sun, 3 May 2026 17:45:00 +0530"},
  };
  for (const auto& [zone, local, text] : cases) {
    ScopedTimeZone tz(zone);
    EXPECT_EQ(FormatMailDate(local), text) << zone;
  }
}

TEST(FormatMailDate, FormatsWhatTheClockGives) {
  ScopedTimeZone tz("Europe/Prague");
  const std::time_t instant = 1782900000;  // 2026-07-01 10:00:00 UTC
  std::tm local{};
  localtime_r(&instant, &local);
  EXPECT_EQ(FormatMailDate(local), "Wed, 1 Jul 2026 12:00:00 +0200");
}

TEST(LocalZoneOffset, GivesMinutesEastOfUtc) {
  const struct {
    const char* zone;
    int minutes;
  } fixed[] = {{"UTC", 0}, {"EST5", -300}, {"<+0530>-5:30", 330}, {"<-0330>3:30", -210}};
  for (const auto& [zone, minutes] : fixed) {
    ScopedTimeZone tz(zone);
    EXPECT_EQ(LocalZoneOffset(), minutes) << zone;
  }
}

TEST(LocalZoneOffset, FollowsDaylightSavingNow) {
  ScopedTimeZone tz("Europe/Prague");
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  EXPECT_EQ(LocalZoneOffset(), local.tm_isdst > 0 ? 120 : 60);
}

}  // namespace
}  // namespace pelmo
