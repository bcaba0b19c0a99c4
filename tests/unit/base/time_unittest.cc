// Copyright (c) The qv authors.

#include "base/time/time.h"
#include "base/time/elapsed_timer.h"
#include "gtest/gtest.h"

namespace base {
namespace {

TEST(TimeDeltaTest, ConversionsAndRounding) {
  // InMilliseconds() cuts toward zero and the rounded form goes up: 1001 gives 1 and 2, while
  // -1500 gives -1 both ways.
  struct Case {
    int64_t us;
    int64_t ms;
    int64_t ms_up;
  } cases[] = {
      {0, 0, 0},    {1, 0, 1},  {999, 0, 1},     {1000, 1, 1},
      {1001, 1, 2}, {-1, 0, 0}, {-1500, -1, -1}, {2500000, 2500, 2500},
  };
  for (const Case& c : cases) {
    TimeDelta d = TimeDelta::FromMicroseconds(c.us);
    EXPECT_EQ(c.ms, d.InMilliseconds()) << c.us;
    EXPECT_EQ(c.ms_up, d.InMillisecondsRoundedUp()) << c.us;
  }
  EXPECT_EQ(TimeDelta::FromSeconds(90),
            TimeDelta::FromMinutes(1) + TimeDelta::FromMilliseconds(30000));
  EXPECT_EQ(2, TimeDelta::FromMilliseconds(2999).InSeconds());
  EXPECT_DOUBLE_EQ(1.5, TimeDelta::FromMilliseconds(1500).InSecondsF());
  EXPECT_EQ(TimeDelta::FromMillisecondsD(0.5),
            TimeDelta::FromMicroseconds(500));
  // Adding to the maximum saturates instead of wrapping.
  EXPECT_TRUE((TimeDelta::Max() + TimeDelta::FromSeconds(1)).is_max());
  EXPECT_TRUE((TimeTicks::Now() + TimeDelta::Max()).is_max());
}

TEST(TimeTest, EpochsAndDoubleT) {
  // The internal value counts microseconds from 1601-01-01 UTC.
  EXPECT_EQ(11644473600000000LL, Time::UnixEpoch().ToInternalValue());
  EXPECT_DOUBLE_EQ(0.0, Time::UnixEpoch().ToDoubleT());
  // Zero seconds is read as the null time, not as the Unix epoch, and the null time converts back
  // to 0.
  EXPECT_TRUE(Time::FromDoubleT(0).is_null());
  EXPECT_EQ(0, Time().ToDoubleT());
  // A quarter is exact in binary, so the fraction survives. ToTimeT() drops it.
  Time t = Time::FromDoubleT(1700000000.25);
  EXPECT_DOUBLE_EQ(1700000000.25, t.ToDoubleT());
  EXPECT_EQ(1700000000, t.ToTimeT());
  EXPECT_EQ(t, Time::FromInternalValue(t.ToInternalValue()));
  EXPECT_DOUBLE_EQ(1700000000250.0, t.ToJsTime());

  Time now = Time::Now();
  EXPECT_GT(now.ToDoubleT(), 1.6e9);  // After 2020.
}

TEST(TimeTest, ExplodeRoundTrip) {
  // The third field is the weekday. The 0 given here does not fit the date, yet it is accepted,
  // and exploding the result gives the right one, 6.
  Time::Exploded e = {2015, 3, 0, 14, 9, 26, 53, 589};
  Time t;
  ASSERT_TRUE(Time::FromUTCExploded(e, &t));
  Time::Exploded back;
  t.UTCExplode(&back);
  EXPECT_EQ(2015, back.year);
  EXPECT_EQ(3, back.month);
  EXPECT_EQ(6, back.day_of_week);  // A Saturday.
  EXPECT_EQ(14, back.day_of_month);
  EXPECT_EQ(9, back.hour);
  EXPECT_EQ(589, back.millisecond);
  // Before the Unix epoch.
  Time old = Time::UnixEpoch() - TimeDelta::FromMilliseconds(1);
  // One millisecond before 1970 is the last of 1969, so the field reads 999 and not -1.
  old.UTCExplode(&back);
  EXPECT_EQ(1969, back.year);
  EXPECT_EQ(999, back.millisecond);

  // The 31st of February is refused, not carried over into March, and the time held in t is
  // cleared.
  Time::Exploded bad = {2015, 2, 0, 31, 0, 0, 0, 0};
  EXPECT_FALSE(Time::FromUTCExploded(bad, &t));
  EXPECT_TRUE(t.is_null());
}

TEST(TimeTicksTest, MonotonicAndElapsedTimer) {
  TimeTicks a = TimeTicks::Now();
  TimeTicks b = TimeTicks::Now();
  EXPECT_FALSE(a.is_null());
  // Two readings in a row may be equal, so only going backwards is an error.
  EXPECT_LE(a, b);
  ElapsedTimer timer;
  EXPECT_GE(timer.Elapsed(), TimeDelta());
}

}  // namespace
}  // namespace base
