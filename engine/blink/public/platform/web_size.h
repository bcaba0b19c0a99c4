// Copyright (c) The qv authors.
// WebSize: a width and a height in CSS pixels.

#ifndef BLINK_PUBLIC_PLATFORM_WEB_SIZE_H_
#define BLINK_PUBLIC_PLATFORM_WEB_SIZE_H_

namespace blink {

struct WebSize {
  WebSize() = default;
  WebSize(int w, int h) : width(w), height(h) {}

  bool isEmpty() const { return width <= 0 || height <= 0; }
  bool operator==(const WebSize& other) const {
    return width == other.width && height == other.height;
  }
  bool operator!=(const WebSize& other) const { return !(*this == other); }

  int width = 0;
  int height = 0;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_PLATFORM_WEB_SIZE_H_
