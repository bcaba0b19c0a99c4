// Copyright (c) The qv authors.

#include "base/time/time.h"

#include <math.h>
#include <stdio.h>

#include <ostream>

namespace base {

namespace {

// Converts times and durations, held as 64-bit microsecond counts, to and from C, JavaScript and
// calendar forms, and reads the system clocks. Time counts from its own zero, so conversions to
// and from Unix time shift by kTimeTToMicrosecondsOffset, while TimeTicks follows the monotonic
// clock. Conversions that test is_max() answer with the target type's maximum or infinity.
// Floating-point inputs pass through ClampDouble(), so huge ones land on the integer limits.
const int64_t kMicrosecondsPerSecond = Time::kMicrosecondsPerSecond;

int64_t ClockMicroseconds(clockid_t clock) {
  struct timespec ts;
  clock_gettime(clock, &ts);
  return static_cast<int64_t>(ts.tv_sec) * kMicrosecondsPerSecond +
         ts.tv_nsec / 1000;
}

// Rounds toward negative infinity, where plain division rounds toward zero: -1 / 1000000 is 0 with
// a remainder and mixed signs, so q becomes -1. b must not be 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0)))
    --q;
  return q;
}

int64_t ClampDouble(double value) {
  // Negated so that NaN, for which < is false, takes this branch and gives the maximum. The
  // int64_t maximum becomes 2^63 as a double, so equality has to be caught here too; casting that
  // value would be undefined.
  if (!(value < static_cast<double>(std::numeric_limits<int64_t>::max())))
    return std::numeric_limits<int64_t>::max();
  if (!(value > static_cast<double>(std::numeric_limits<int64_t>::min())))
    return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

}  // namespace

// TimeDelta -------------------------------------------------------------------

// static
int64_t TimeDelta::SaturatedAdd(int64_t a, int64_t b) {
  int64_t result;
  // An overflow needs both operands of the same sign, so the sign of b alone tells which limit was
  // passed.
  if (__builtin_add_overflow(a, b, &result))
    return b > 0 ? std::numeric_limits<int64_t>::max()
                 : std::numeric_limits<int64_t>::min();
  return result;
}

// static
TimeDelta TimeDelta::FromSecondsD(double secs) {
  return TimeDelta(ClampDouble(secs * kMicrosecondsPerSecond));
}

// static
TimeDelta TimeDelta::FromMillisecondsD(double ms) {
  return TimeDelta(ClampDouble(ms * 1000.0));
}

// Truncates toward zero: 36 hours give 1 and -36 hours give -1.
int TimeDelta::InDays() const {
  if (is_max())
    return std::numeric_limits<int>::max();
  return static_cast<int>(delta_ / (24LL * 3600 * kMicrosecondsPerSecond));
}

int TimeDelta::InHours() const {
  if (is_max())
    return std::numeric_limits<int>::max();
  return static_cast<int>(delta_ / (3600LL * kMicrosecondsPerSecond));
}

int TimeDelta::InMinutes() const {
  if (is_max())
    return std::numeric_limits<int>::max();
  return static_cast<int>(delta_ / (60LL * kMicrosecondsPerSecond));
}

double TimeDelta::InSecondsF() const {
  if (is_max())
    return std::numeric_limits<double>::infinity();
  return static_cast<double>(delta_) / kMicrosecondsPerSecond;
}

int64_t TimeDelta::InSeconds() const {
  if (is_max())
    return std::numeric_limits<int64_t>::max();
  return delta_ / kMicrosecondsPerSecond;
}

double TimeDelta::InMillisecondsF() const {
  if (is_max())
    return std::numeric_limits<double>::infinity();
  return static_cast<double>(delta_) / 1000.0;
}

int64_t TimeDelta::InMilliseconds() const {
  if (is_max())
    return std::numeric_limits<int64_t>::max();
  return delta_ / 1000;
}

int64_t TimeDelta::InMillisecondsRoundedUp() const {
  if (is_max())
    return std::numeric_limits<int64_t>::max();
  int64_t ms = delta_ / 1000;
  // Only positive values need the step: 1001 us becomes 2 ms, while -1500 us is already -1 after
  // truncation, which is the rounded-up result.
  if (delta_ > 0 && delta_ % 1000 != 0)
    ++ms;
  return ms;
}

struct timespec TimeDelta::ToTimeSpec() const {
  struct timespec ts;
  if (delta_ <= 0) {
    ts.tv_sec = 0;
    ts.tv_nsec = 0;
    return ts;
  }
  // The remainder is below one second, so tv_nsec stays under 1000000000: 2500000 us gives 2 s and
  // 500000000 ns.
  ts.tv_sec = static_cast<time_t>(delta_ / kMicrosecondsPerSecond);
  ts.tv_nsec = static_cast<long>(delta_ % kMicrosecondsPerSecond) * 1000;
  return ts;
}

// Time ------------------------------------------------------------------------

// static
Time Time::Now() {
  return Time(ClockMicroseconds(CLOCK_REALTIME) + kTimeTToMicrosecondsOffset);
}

// static
Time Time::FromTimeT(time_t tt) {
  // 0 yields the null Time and not the Unix epoch; ToTimeT() turns null back into 0.
  if (tt == 0)
    return Time();
  if (tt == std::numeric_limits<time_t>::max())
    return Max();
  return Time(
      TimeDelta::SaturatedAdd(static_cast<int64_t>(tt) * kMicrosecondsPerSecond,
                              kTimeTToMicrosecondsOffset));
}

time_t Time::ToTimeT() const {
  if (is_null())
    return 0;
  if (is_max())
    return std::numeric_limits<time_t>::max();
  // Floored so that half a second before the Unix epoch is -1, not 0.
  return static_cast<time_t>(
      FloorDiv(us_ - kTimeTToMicrosecondsOffset, kMicrosecondsPerSecond));
}

// static
Time Time::FromDoubleT(double dt) {
  if (dt == 0 || isnan(dt))
    return Time();
  return Time(TimeDelta::SaturatedAdd(ClampDouble(dt * kMicrosecondsPerSecond),
                                      kTimeTToMicrosecondsOffset));
}

double Time::ToDoubleT() const {
  if (is_null())
    return 0;
  if (is_max())
    return std::numeric_limits<double>::infinity();
  return static_cast<double>(us_ - kTimeTToMicrosecondsOffset) /
         kMicrosecondsPerSecond;
}

// static
Time Time::FromJsTime(double ms_since_epoch) {
  // Unlike in FromDoubleT(), 0 isn't special here: it is the Unix epoch itself.
  if (isnan(ms_since_epoch))
    return Time();
  return Time(TimeDelta::SaturatedAdd(ClampDouble(ms_since_epoch * 1000.0),
                                      kTimeTToMicrosecondsOffset));
}

double Time::ToJsTime() const {
  if (is_max())
    return std::numeric_limits<double>::infinity();
  return static_cast<double>(us_ - kTimeTToMicrosecondsOffset) / 1000.0;
}

bool Time::Exploded::HasValidValues() const {
  // Checks each field alone, so the 31st of a 30-day month passes; FromExploded() catches that
  // later.
  return month >= 1 && month <= 12 && day_of_month >= 1 && day_of_month <= 31 &&
         hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
         second >= 0 && second <= 60 && millisecond >= 0 && millisecond <= 999;
}

void Time::Explode(bool is_local, Exploded* exploded) const {
  int64_t unix_us = us_ - kTimeTToMicrosecondsOffset;
  // Floor division keeps milliseconds in 0..999 before 1970 as well. For unix_us = -1, seconds is
  // -1, the rest is 999999 us and ms is 999, which reads as 23:59:59.999 in UTC.
  int64_t seconds = FloorDiv(unix_us, kMicrosecondsPerSecond);
  int64_t ms = FloorDiv(unix_us - seconds * kMicrosecondsPerSecond, 1000);
  time_t tt = static_cast<time_t>(seconds);
  struct tm tm = {};
  if (is_local)
    localtime_r(&tt, &tm);
  else
    gmtime_r(&tt, &tm);
  exploded->year = tm.tm_year + 1900;
  exploded->month = tm.tm_mon + 1;
  exploded->day_of_week = tm.tm_wday;
  exploded->day_of_month = tm.tm_mday;
  exploded->hour = tm.tm_hour;
  exploded->minute = tm.tm_min;
  exploded->second = tm.tm_sec;
  exploded->millisecond = static_cast<int>(ms);
}

// static
bool Time::FromExploded(bool is_local, const Exploded& exploded, Time* time) {
  *time = Time();
  if (!exploded.HasValidValues())
    return false;
  struct tm tm = {};
  tm.tm_year = exploded.year - 1900;
  tm.tm_mon = exploded.month - 1;
  tm.tm_mday = exploded.day_of_month;
  tm.tm_hour = exploded.hour;
  tm.tm_min = exploded.minute;
  tm.tm_sec = exploded.second;
  // -1 leaves it to mktime() to work out whether daylight saving applies at that time.
  tm.tm_isdst = -1;
  // Both calls rewrite tm in place, which the check below relies on: 31 February 2023 comes back
  // as 3 March, so tm_mday is 3 and the date is refused.
  time_t seconds = is_local ? mktime(&tm) : timegm(&tm);
  // Reject fields that the C library normalised (the 31st of February).
  if (tm.tm_mday != exploded.day_of_month || tm.tm_mon != exploded.month - 1)
    return false;
  *time = Time(static_cast<int64_t>(seconds) * kMicrosecondsPerSecond +
               exploded.millisecond * kMicrosecondsPerMillisecond +
               kTimeTToMicrosecondsOffset);
  return true;
}

// static
bool Time::FromUTCExploded(const Exploded& exploded, Time* time) {
  return FromExploded(false, exploded, time);
}

// static
bool Time::FromLocalExploded(const Exploded& exploded, Time* time) {
  return FromExploded(true, exploded, time);
}

// Goes through calendar fields rather than subtracting a time of day, because a local day with a
// clock change isn't 24 hours long.
Time Time::LocalMidnight() const {
  Exploded exploded;
  LocalExplode(&exploded);
  exploded.hour = exploded.minute = exploded.second = exploded.millisecond = 0;
  Time result;
  FromLocalExploded(exploded, &result);
  return result;
}

// TimeTicks -------------------------------------------------------------------

// static
TimeTicks TimeTicks::Now() {
  // Offset by one so that a fresh boot never reads as the null value.
  return TimeTicks(ClockMicroseconds(CLOCK_MONOTONIC) + 1);
}

std::ostream& operator<<(std::ostream& os, TimeDelta delta) {
  // Prints fractional seconds, so 1500 ms reads 1.5s and the maximum reads infs.
  return os << delta.InSecondsF() << "s";
}

std::ostream& operator<<(std::ostream& os, TimeTicks ticks) {
  return os << ticks.ToInternalValue() << " bogo-microseconds";
}

std::ostream& operator<<(std::ostream& os, Time time) {
  Time::Exploded e;
  time.UTCExplode(&e);
  char buf[64];
  snprintf(buf, sizeof(buf), "%04d-%02d-%02d %02d:%02d:%02d.%03d UTC", e.year,
           e.month, e.day_of_month, e.hour, e.minute, e.second, e.millisecond);
  return os << buf;
}

}  // namespace base
