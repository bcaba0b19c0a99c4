// Copyright (c) The qv authors.

#ifndef PRINTING_UNITS_H_
#define PRINTING_UNITS_H_

namespace printing {

constexpr int kPointsPerInch = 72;
constexpr int kPixelsPerInch = 96;
constexpr int kMicronsPerInch = 25400;

// |value| at |old_unit| per inch, at |new_unit| per inch: value × new / old,
// rounded half away from zero.
int ConvertUnit(double value, int old_unit, int new_unit);
double ConvertUnitDouble(double value, double old_unit, double new_unit);

}  // namespace printing

#endif  // PRINTING_UNITS_H_
