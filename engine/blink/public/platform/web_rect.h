// Copyright (c) The qv authors.
// WebRect: an origin and a size in CSS pixels.

#ifndef BLINK_PUBLIC_PLATFORM_WEB_RECT_H_
#define BLINK_PUBLIC_PLATFORM_WEB_RECT_H_

namespace blink {

struct WebRect {
  WebRect() = default;
  WebRect(int x, int y, int w, int h) : x(x), y(y), width(w), height(h) {}

  bool isEmpty() const { return width <= 0 || height <= 0; }

  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_PLATFORM_WEB_RECT_H_
