// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "ui/base/layout.h"

#include <cmath>

namespace ui {

namespace {

constexpr float kScales[NUM_SCALE_FACTORS] = {1.0f, 1.0f, 1.25f, 1.33f, 1.4f,
                                              1.5f, 1.8f, 2.0f,  2.5f,  3.0f};

}  // namespace

float GetScaleForScaleFactor(ScaleFactor scale_factor) {
  if (scale_factor < SCALE_FACTOR_NONE || scale_factor >= NUM_SCALE_FACTORS)
    return 1.0f;
  return kScales[scale_factor];
}

ScaleFactor GetSupportedScaleFactor(float scale) {
  ScaleFactor best = SCALE_FACTOR_100P;
  for (int i = SCALE_FACTOR_100P; i < NUM_SCALE_FACTORS; ++i) {
    if (std::fabs(kScales[i] - scale) < std::fabs(kScales[best] - scale))
      best = static_cast<ScaleFactor>(i);
  }
  return best;
}

}  // namespace ui
