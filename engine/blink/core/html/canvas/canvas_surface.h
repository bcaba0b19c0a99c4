// Copyright (c) The qv authors.
// CanvasSurface: the pixels of a <canvas> 2D context, or of a decoded image
// a canvas draws, on a cairo image surface (premultiplied ARGB32), with the
// drawing state the context last set. Surfaces live in a per-process
// registry by id: the page's context holds the id, and painting reads the
// pixels of a <canvas> by it. The renderer's main thread only.

#ifndef BLINK_CORE_HTML_CANVAS_CANVAS_SURFACE_H_
#define BLINK_CORE_HTML_CANVAS_CANVAS_SURFACE_H_

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace blink {

class CanvasSurface {
 public:
  // A canvas may be at most this wide or tall, and have at most this many
  // pixels (1 GiB of pixels); bigger ones are refused before anything is
  // allocated.
  static constexpr int kMaxSide = 32767;
  static constexpr long long kMaxArea = 268435456;
  static bool SizeAllowed(int width, int height);

  // A new transparent surface of that size (0 x 0 allowed), or null when
  // the size is refused or cannot be allocated.
  static std::unique_ptr<CanvasSurface> Create(int width, int height);
  // PNG or JPEG bytes decoded (up to 8192 pixels a side, read from the
  // header before decoding); null when they are neither or do not decode.
  static std::unique_ptr<CanvasSurface> Decode(const std::string& bytes);

  // The registry: Add takes ownership and answers the id (never 0).
  static int Add(std::unique_ptr<CanvasSurface> surface);
  static CanvasSurface* FromId(int id);
  static void Remove(int id);

  ~CanvasSurface();
  CanvasSurface(const CanvasSurface&) = delete;
  CanvasSurface& operator=(const CanvasSurface&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Null for a 0 x 0 surface.
  cairo_surface_t* surface() const { return surface_; }
  cairo_t* cr() const { return cr_; }

  // A copy of the pixels (for painting), or null when empty.
  cairo_surface_t* CopySurface() const;

  // The drawing state the context last set.
  struct State {
    double fill[4] = {0, 0, 0, 1};
    double stroke[4] = {0, 0, 0, 1};
    double line_width = 1;
    int line_cap = 0;   // butt, round, square
    int line_join = 0;  // miter, round, bevel
    double miter_limit = 10;
    double global_alpha = 1;
    int composite = 0;  // index in the context's operator list
    double matrix[6] = {1, 0, 0, 1, 0, 0};
    double font_size = 10;
    bool bold = false;
    bool italic = false;
    int text_align = 0;     // start/left, center, end/right
    int text_baseline = 0;  // alphabetic, top, middle, bottom, hanging,
                            // ideographic
    std::string font_family = "sans-serif";
    std::vector<double> dash;
    double dash_offset = 0;
    // A gradient or pattern that paints instead of the colour (owned; null
    // for the colour).
    cairo_pattern_t* fill_pattern = nullptr;
    cairo_pattern_t* stroke_pattern = nullptr;
  };
  State& state() { return state_; }
  // Replaces the fill's (or the stroke's) pattern; null paints the colour.
  void SetPattern(bool stroke, cairo_pattern_t* pattern);

 private:
  CanvasSurface(int width, int height, cairo_surface_t* surface);

  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
  State state_;
};

}  // namespace blink

#endif  // BLINK_CORE_HTML_CANVAS_CANVAS_SURFACE_H_
