// Copyright (c) The qv authors.

#include "printing/units.h"

#include <cmath>
#include <limits>

namespace printing {

// Multiplies before dividing and rounds once at the end: 10 at 72 per inch becomes 13.33 at 96 per
// inch, returned as 13.
int ConvertUnit(double value, int old_unit, int new_unit) {
  if (old_unit <= 0)
    return 0;
  const double result =
      std::round(value * static_cast<double>(new_unit) / old_unit);
  // Clamps before the cast, because converting an out-of-range double to int is undefined.
  if (result > std::numeric_limits<int>::max())
    return std::numeric_limits<int>::max();
  if (result < std::numeric_limits<int>::min())
    return std::numeric_limits<int>::min();
  return static_cast<int>(result);
}

double ConvertUnitDouble(double value, double old_unit, double new_unit) {
  return old_unit > 0 ? value * new_unit / old_unit : 0;
}

}  // namespace printing
