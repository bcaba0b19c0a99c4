// The canvas benchmark's baseline: the same drawing as the page's (10,000
// rectangles in 16 colours on a 1,000 x 1,000 surface, then the whole
// surface read back as unpremultiplied RGBA bytes) with cairo directly.
// Prints the milliseconds it took.

#include <cairo.h>
#include <stdint.h>
#include <stdio.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kSize = 1000;
constexpr int kRects = 10000;

// The page's generator: the same positions and colours.
uint32_t g_seed = 1;
int NextInt(int bound) {
  g_seed = g_seed * 1103515245u + 12345u;
  return static_cast<int>((g_seed >> 16) % static_cast<uint32_t>(bound));
}

}  // namespace

int main() {
  const auto start = std::chrono::steady_clock::now();
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_t* cr = cairo_create(surface);
  for (int i = 0; i < kRects; ++i) {
    const int colour = i % 16;
    cairo_set_source_rgba(cr, (colour * 16) / 255.0,
                          (255 - colour * 16) / 255.0, (colour * 8) / 255.0, 1);
    // In the page's order (C++ leaves the order of arguments open).
    const int x = NextInt(kSize);
    const int y = NextInt(kSize);
    const int w = 1 + NextInt(50);
    const int h = 1 + NextInt(50);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
  }
  cairo_surface_flush(surface);
  std::vector<uint8_t> rgba(static_cast<size_t>(kSize) * kSize * 4);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < kSize; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    uint8_t* out = &rgba[static_cast<size_t>(y) * kSize * 4];
    for (int x = 0; x < kSize; ++x, out += 4) {
      const uint32_t p = row[x], a = p >> 24;
      if (!a) {
        out[0] = out[1] = out[2] = out[3] = 0;
        continue;
      }
      out[0] = static_cast<uint8_t>((((p >> 16) & 0xFF) * 255 + a / 2) / a);
      out[1] = static_cast<uint8_t>((((p >> 8) & 0xFF) * 255 + a / 2) / a);
      out[2] = static_cast<uint8_t>(((p & 0xFF) * 255 + a / 2) / a);
      out[3] = static_cast<uint8_t>(a);
    }
  }
  const double ms = std::chrono::duration<double, std::milli>(
                        std::chrono::steady_clock::now() - start)
                        .count();
  // Keeps the read-back from being optimised away.
  unsigned sum = 0;
  for (size_t i = 0; i < rgba.size(); i += 4099)
    sum += rgba[i];
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  printf("%.3f %u\n", ms, sum);
  return 0;
}
