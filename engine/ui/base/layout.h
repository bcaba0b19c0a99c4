// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_BASE_LAYOUT_H_
#define UI_BASE_LAYOUT_H_

namespace ui {

// Device scales that resources come in.
enum ScaleFactor {
  SCALE_FACTOR_NONE = 0,
  SCALE_FACTOR_100P,
  SCALE_FACTOR_125P,
  SCALE_FACTOR_133P,
  SCALE_FACTOR_140P,
  SCALE_FACTOR_150P,
  SCALE_FACTOR_180P,
  SCALE_FACTOR_200P,
  SCALE_FACTOR_250P,
  SCALE_FACTOR_300P,
  NUM_SCALE_FACTORS
};

// 1.0 for SCALE_FACTOR_100P and SCALE_FACTOR_NONE, 2.0 for 200P, ...
float GetScaleForScaleFactor(ScaleFactor scale_factor);

// The scale factor whose scale is closest to |scale|.
ScaleFactor GetSupportedScaleFactor(float scale);

}  // namespace ui

#endif  // UI_BASE_LAYOUT_H_
