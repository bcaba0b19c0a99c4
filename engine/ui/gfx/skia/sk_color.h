// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_GFX_SKIA_SK_COLOR_H_
#define UI_GFX_SKIA_SK_COLOR_H_

#include <cstdint>

// Colours as the drawing library names them: SkColor is an unpremultiplied
// 0xAARRGGBB value; SkPMColor is the same layout with premultiplied alpha,
// which is how bitmap pixels are stored.
typedef uint32_t SkColor;
typedef uint32_t SkPMColor;
typedef uint8_t U8CPU;

constexpr SkColor SkColorSetARGB(U8CPU a, U8CPU r, U8CPU g, U8CPU b) {
  return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
         (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}
constexpr SkColor SkColorSetRGB(U8CPU r, U8CPU g, U8CPU b) {
  return SkColorSetARGB(0xff, r, g, b);
}
constexpr U8CPU SkColorGetA(SkColor c) {
  return static_cast<U8CPU>(c >> 24);
}
constexpr U8CPU SkColorGetR(SkColor c) {
  return static_cast<U8CPU>(c >> 16);
}
constexpr U8CPU SkColorGetG(SkColor c) {
  return static_cast<U8CPU>(c >> 8);
}
constexpr U8CPU SkColorGetB(SkColor c) {
  return static_cast<U8CPU>(c);
}

constexpr SkColor SK_ColorTRANSPARENT = 0x00000000;
constexpr SkColor SK_ColorBLACK = 0xff000000;
constexpr SkColor SK_ColorWHITE = 0xffffffff;
constexpr SkColor SK_ColorRED = 0xffff0000;
constexpr SkColor SK_ColorGREEN = 0xff00ff00;
constexpr SkColor SK_ColorBLUE = 0xff0000ff;

// Rounded a * c / 255.
constexpr uint8_t SkMulDiv255Round(unsigned a, unsigned c) {
  return static_cast<uint8_t>((a * c + 127) / 255);
}

constexpr SkPMColor SkPreMultiplyARGB(U8CPU a, U8CPU r, U8CPU g, U8CPU b) {
  return SkColorSetARGB(a, SkMulDiv255Round(r, a), SkMulDiv255Round(g, a),
                        SkMulDiv255Round(b, a));
}
constexpr SkPMColor SkPreMultiplyColor(SkColor c) {
  return SkPreMultiplyARGB(SkColorGetA(c), SkColorGetR(c), SkColorGetG(c),
                           SkColorGetB(c));
}

// Inverse of SkPreMultiplyColor, exact for opaque and fully transparent
// pixels and within rounding otherwise.
constexpr uint8_t SkUnPreMultiplyComponent(unsigned c, unsigned a) {
  return a == 0 ? 0
                : static_cast<uint8_t>(c >= a ? 255 : (c * 255 + a / 2) / a);
}
constexpr SkColor SkUnPreMultiplyColor(SkPMColor c) {
  return SkColorSetARGB(
      SkColorGetA(c), SkUnPreMultiplyComponent(SkColorGetR(c), SkColorGetA(c)),
      SkUnPreMultiplyComponent(SkColorGetG(c), SkColorGetA(c)),
      SkUnPreMultiplyComponent(SkColorGetB(c), SkColorGetA(c)));
}

#endif  // UI_GFX_SKIA_SK_COLOR_H_
