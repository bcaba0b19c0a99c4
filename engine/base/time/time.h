// Copyright (c) The qv authors.
// TimeDelta (a signed span in microseconds), Time (wall clock, microseconds
// since 1601-01-01 UTC, the epoch of the platform the runtime came from) and
// TimeTicks (a monotonic clock that never goes back; use it for timeouts).

#ifndef BASE_TIME_TIME_H_
#define BASE_TIME_TIME_H_

#include <stdint.h>
#include <time.h>

#include <iosfwd>
#include <limits>

namespace base {

// Addition and subtraction go through SaturatedAdd() and clamp. The unit factories, negation and
// multiplication use plain int64_t arithmetic, so their callers must keep results within 64 bits.
class TimeDelta {
 public:
  constexpr TimeDelta() : delta_(0) {}

  // The int64_t argument makes the whole product 64-bit: FromDays(1) is 1 * 24 * 3600 * 1000000 =
  // 86400000000 us, which would not fit in 32 bits.
  static constexpr TimeDelta FromDays(int64_t d) {
    return FromMicroseconds(d * 24 * 3600 * 1000000LL);
  }
  static constexpr TimeDelta FromHours(int64_t h) {
    return FromMicroseconds(h * 3600 * 1000000LL);
  }
  static constexpr TimeDelta FromMinutes(int64_t m) {
    return FromMicroseconds(m * 60 * 1000000LL);
  }
  static constexpr TimeDelta FromSeconds(int64_t s) {
    return FromMicroseconds(s * 1000000LL);
  }
  static constexpr TimeDelta FromMilliseconds(int64_t ms) {
    return FromMicroseconds(ms * 1000LL);
  }
  static constexpr TimeDelta FromMicroseconds(int64_t us) {
    return TimeDelta(us);
  }
  static TimeDelta FromSecondsD(double secs);
  static TimeDelta FromMillisecondsD(double ms);
  static TimeDelta FromInternalValue(int64_t delta) { return TimeDelta(delta); }
  // Doubles as the "no limit" value. is_max() tests for exactly this count, so a Max() span
  // shortened by even 1us is treated as an ordinary, very long one.
  static constexpr TimeDelta Max() {
    return TimeDelta(std::numeric_limits<int64_t>::max());
  }

  int64_t ToInternalValue() const { return delta_; }
  bool is_max() const { return delta_ == std::numeric_limits<int64_t>::max(); }
  TimeDelta magnitude() const {
    return TimeDelta(delta_ < 0 ? -delta_ : delta_);
  }

  int InDays() const;
  int InHours() const;
  int InMinutes() const;
  double InSecondsF() const;
  int64_t InSeconds() const;
  double InMillisecondsF() const;
  // Truncates toward zero.
  int64_t InMilliseconds() const;
  // Rounds toward positive infinity (a wait of 1us becomes 1ms, not 0).
  int64_t InMillisecondsRoundedUp() const;
  int64_t InMicroseconds() const { return delta_; }
  // A timespec for waits; negative spans give zero.
  struct timespec ToTimeSpec() const;

  TimeDelta operator+(TimeDelta other) const {
    return TimeDelta(SaturatedAdd(delta_, other.delta_));
  }
  // Subtraction adds the negated right side so that it shares the clamping: 5us - 8us becomes
  // SaturatedAdd(5, -8), which is -3us.
  TimeDelta operator-(TimeDelta other) const {
    return TimeDelta(SaturatedAdd(delta_, -other.delta_));
  }
  TimeDelta& operator+=(TimeDelta other) { return *this = *this + other; }
  TimeDelta& operator-=(TimeDelta other) { return *this = *this - other; }
  TimeDelta operator-() const { return TimeDelta(-delta_); }
  TimeDelta operator*(int64_t a) const { return TimeDelta(delta_ * a); }
  // Integer division drops the fraction toward zero: 7us / 2 is 3us and -7us / 2 is -3us. The
  // divisor must not be zero.
  TimeDelta operator/(int64_t a) const { return TimeDelta(delta_ / a); }
  // Gives a plain count, not a span: how many whole times the divisor fits. 10ms / 3ms is 10000 /
  // 3000 = 3. The divisor must not be a zero span.
  int64_t operator/(TimeDelta a) const { return delta_ / a.delta_; }

  bool operator==(TimeDelta o) const { return delta_ == o.delta_; }
  bool operator!=(TimeDelta o) const { return delta_ != o.delta_; }
  bool operator<(TimeDelta o) const { return delta_ < o.delta_; }
  bool operator<=(TimeDelta o) const { return delta_ <= o.delta_; }
  bool operator>(TimeDelta o) const { return delta_ > o.delta_; }
  bool operator>=(TimeDelta o) const { return delta_ >= o.delta_; }

  // Adds two microsecond counts, clamping instead of overflowing.
  static int64_t SaturatedAdd(int64_t a, int64_t b);

 private:
  // Private and explicit, so a bare integer cannot turn into a span by accident; outside code has
  // to name the unit through a factory.
  constexpr explicit TimeDelta(int64_t us) : delta_(us) {}
  int64_t delta_;
};

// Lets the integer stand on the left, as in 3 * delay, which a member operator cannot offer.
inline TimeDelta operator*(int64_t a, TimeDelta td) {
  return td * a;
}

// A point moves by a TimeDelta, and subtracting two points gives a TimeDelta. There is no operator
// that adds two points, so such a mix-up does not compile.
class Time {
 public:
  static constexpr int64_t kMicrosecondsPerMillisecond = 1000;
  static constexpr int64_t kMicrosecondsPerSecond = 1000000;
  static constexpr int64_t kMillisecondsPerSecond = 1000;
  // Microseconds between 1601-01-01 and 1970-01-01.
  static constexpr int64_t kTimeTToMicrosecondsOffset = 11644473600000000LL;

  // Broken-down calendar time. month 1-12, day_of_week 0 (Sunday)-6.
  struct Exploded {
    int year;
    int month;
    int day_of_week;
    int day_of_month;
    int hour;
    int minute;
    int second;
    int millisecond;
    bool HasValidValues() const;
  };

  // Zero is the null value, so the instant 1601-01-01 itself cannot be told apart from "not set".
  constexpr Time() : us_(0) {}

  bool is_null() const { return us_ == 0; }
  bool is_max() const { return us_ == std::numeric_limits<int64_t>::max(); }

  // Holds 11644473600000000 us (134774 days), so it is not null. FromTimeT(0) does not return it,
  // because that conversion maps 0 to the null Time.
  static Time UnixEpoch() { return Time(kTimeTToMicrosecondsOffset); }
  static Time Now();
  static Time Max() { return Time(std::numeric_limits<int64_t>::max()); }

  // 0 converts to and from the null Time.
  static Time FromTimeT(time_t tt);
  time_t ToTimeT() const;
  static Time FromDoubleT(double dt);
  double ToDoubleT() const;
  // JavaScript time: milliseconds since the Unix epoch; 0 is not special.
  static Time FromJsTime(double ms_since_epoch);
  double ToJsTime() const;

  static Time FromInternalValue(int64_t us) { return Time(us); }
  int64_t ToInternalValue() const { return us_; }

  // Returns false (and sets a null *time) for out-of-range fields.
  static bool FromUTCExploded(const Exploded& exploded, Time* time);
  static bool FromLocalExploded(const Exploded& exploded, Time* time);
  // Both public variants share Explode(); the flag alone picks UTC or local time.
  void UTCExplode(Exploded* exploded) const { Explode(false, exploded); }
  void LocalExplode(Exploded* exploded) const { Explode(true, exploded); }

  Time LocalMidnight() const;

  // Clamping keeps a far deadline in order: adding a positive span to Max() stays at Max() instead
  // of wrapping to a time in the past.
  Time operator+(TimeDelta d) const {
    return Time(TimeDelta::SaturatedAdd(us_, d.InMicroseconds()));
  }
  Time operator-(TimeDelta d) const {
    return Time(TimeDelta::SaturatedAdd(us_, -d.InMicroseconds()));
  }
  // Positive when this time is the later one, negative when it is the earlier one.
  TimeDelta operator-(Time other) const {
    return TimeDelta::FromMicroseconds(us_ - other.us_);
  }
  Time& operator+=(TimeDelta d) { return *this = *this + d; }
  Time& operator-=(TimeDelta d) { return *this = *this - d; }

  bool operator==(Time o) const { return us_ == o.us_; }
  bool operator!=(Time o) const { return us_ != o.us_; }
  bool operator<(Time o) const { return us_ < o.us_; }
  bool operator<=(Time o) const { return us_ <= o.us_; }
  bool operator>(Time o) const { return us_ > o.us_; }
  bool operator>=(Time o) const { return us_ >= o.us_; }

 private:
  constexpr explicit Time(int64_t us) : us_(us) {}
  void Explode(bool is_local, Exploded* exploded) const;
  static bool FromExploded(bool is_local, const Exploded& exploded, Time* time);

  int64_t us_;
};

// Has the same microsecond layout as Time but is a separate type, so a monotonic reading cannot be
// compared with or subtracted from a wall clock time. The clock's starting point is unspecified,
// so differences between readings carry the meaning, not the raw count.
class TimeTicks {
 public:
  constexpr TimeTicks() : us_(0) {}

  // CLOCK_MONOTONIC; never null.
  static TimeTicks Now();
  static TimeTicks FromInternalValue(int64_t us) { return TimeTicks(us); }
  int64_t ToInternalValue() const { return us_; }
  // A default-built value is null, and Now() does not return null, so this can tell "not recorded
  // yet" from a real reading.
  bool is_null() const { return us_ == 0; }
  bool is_max() const { return us_ == std::numeric_limits<int64_t>::max(); }
  // Useful as a deadline that does not arrive: a positive reading plus TimeDelta::Max() clamps to
  // this value.
  static TimeTicks Max() {
    return TimeTicks(std::numeric_limits<int64_t>::max());
  }

  TimeTicks operator+(TimeDelta d) const {
    return TimeTicks(TimeDelta::SaturatedAdd(us_, d.InMicroseconds()));
  }
  TimeTicks operator-(TimeDelta d) const {
    return TimeTicks(TimeDelta::SaturatedAdd(us_, -d.InMicroseconds()));
  }
  TimeDelta operator-(TimeTicks other) const {
    return TimeDelta::FromMicroseconds(us_ - other.us_);
  }
  TimeTicks& operator+=(TimeDelta d) { return *this = *this + d; }
  TimeTicks& operator-=(TimeDelta d) { return *this = *this - d; }

  bool operator==(TimeTicks o) const { return us_ == o.us_; }
  bool operator!=(TimeTicks o) const { return us_ != o.us_; }
  bool operator<(TimeTicks o) const { return us_ < o.us_; }
  bool operator<=(TimeTicks o) const { return us_ <= o.us_; }
  bool operator>(TimeTicks o) const { return us_ > o.us_; }
  bool operator>=(TimeTicks o) const { return us_ >= o.us_; }

 private:
  constexpr explicit TimeTicks(int64_t us) : us_(us) {}
  int64_t us_;
};

std::ostream& operator<<(std::ostream& os, TimeDelta delta);
std::ostream& operator<<(std::ostream& os, TimeTicks ticks);
std::ostream& operator<<(std::ostream& os, Time time);

}  // namespace base

#endif  // BASE_TIME_TIME_H_
