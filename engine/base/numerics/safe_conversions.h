// Copyright (c) The qv authors.
// Range-checked numeric conversions.

#ifndef BASE_NUMERICS_SAFE_CONVERSIONS_H_
#define BASE_NUMERICS_SAFE_CONVERSIONS_H_

#include <cmath>
#include <limits>
#include <type_traits>

#include "base/logging.h"

namespace base {

// True when |value| is representable in Dst.
template <typename Dst, typename Src>
constexpr bool IsValueInRangeForNumericType(Src value) {
  if constexpr (std::is_floating_point<Src>::value) {
    if (std::isnan(value))
      return false;
    if constexpr (std::is_floating_point<Dst>::value) {
      return std::isinf(value) ||
             (value >= -static_cast<Src>(std::numeric_limits<Dst>::max()) &&
              value <= static_cast<Src>(std::numeric_limits<Dst>::max()));
    } else {
      // Compare in long double so the limits do not round.
      return static_cast<long double>(value) >=
                 static_cast<long double>(std::numeric_limits<Dst>::min()) &&
             static_cast<long double>(value) <=
                 static_cast<long double>(std::numeric_limits<Dst>::max());
    }
  } else if constexpr (std::is_floating_point<Dst>::value) {
    return true;
  } else if constexpr (std::is_signed<Src>::value ==
                       std::is_signed<Dst>::value) {
    return value >= std::numeric_limits<Dst>::min() &&
           value <= std::numeric_limits<Dst>::max();
  } else if constexpr (std::is_signed<Src>::value) {
    // Signed to unsigned.
    return value >= 0 && static_cast<typename std::make_unsigned<Src>::type>(
                             value) <= std::numeric_limits<Dst>::max();
  } else {
    // Unsigned to signed.
    return value <= static_cast<typename std::make_unsigned<Dst>::type>(
                        std::numeric_limits<Dst>::max());
  }
}

// Aborts when |value| does not fit.
template <typename Dst, typename Src>
Dst checked_cast(Src value) {
  CHECK(IsValueInRangeForNumericType<Dst>(value));
  return static_cast<Dst>(value);
}

// Clamps to Dst's range; NaN becomes 0.
template <typename Dst, typename Src>
Dst saturated_cast(Src value) {
  if (IsValueInRangeForNumericType<Dst>(value))
    return static_cast<Dst>(value);
  if constexpr (std::is_floating_point<Src>::value) {
    if (std::isnan(value))
      return 0;
  }
  return value < Src(0) ? std::numeric_limits<Dst>::lowest()
                        : std::numeric_limits<Dst>::max();
}

}  // namespace base

#endif  // BASE_NUMERICS_SAFE_CONVERSIONS_H_
