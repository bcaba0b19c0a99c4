// Copyright (c) The qv authors.
// Natives of the canvas 2D context (core/html/canvas/*.js): surfaces by id
// (a canvas's pixels, or a decoded image), the drawing state, and the
// drawing itself with cairo. Each context owns the surfaces it made; they go
// with the context, or earlier when script releases them. Ids of another
// context are not found.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/base64.h"
#include "blink/bindings/natives.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/core/html/canvas/canvas_surface.h"
#include "ui/gfx/codec/jpeg_codec.h"
#include "v8-array-buffer.h"
#include "v8-exception.h"
#include "v8-isolate.h"
#include "v8-primitive.h"
#include "v8-typed-array.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// Each native turns the id in its arguments into a CanvasSurface through the calling context's id
// set, then paints on its cairo context or works on its pixels directly. Styles travel apart from
// drawing: canvasSetState, canvasSetFill and canvasSetPattern store them on the surface, and a
// later draw loads them into cairo inside a DrawScope, so changed state has to arrive before the
// draw that needs it. The clip differs: it lives in cairo's own save stack between calls. Paths
// arrive as one flat array of opcodes and numbers, which BuildPath replays.
const char kCanvasesKey = 0;

// The surfaces one page context made.
class ContextCanvases : public ScriptState::Data {
 public:
  // Runs when the context's data is destroyed and frees the surfaces script never released.
  // Release takes an id out of the set before removing its surface, so no id is removed twice.
  ~ContextCanvases() override {
    for (int id : ids)
      CanvasSurface::Remove(id);
  }
  // The ids this context may use. SurfaceArg checks this set before it asks the registry shared by
  // all contexts, so an id missing here counts as unknown even if its surface exists.
  std::set<int> ids;
};

// Finds the calling context's set, making it on first need only when |create| is true. Lookups
// pass false, so a context that never made a surface gets null and no empty set. The address of
// kCanvasesKey is the key, not its value, which is why the static_cast can rely on the type stored
// there.
ContextCanvases* CanvasesOf(const Args& args, bool create) {
  ScriptState* state = NativeState(args);
  if (!state)
    return nullptr;
  auto* canvases = static_cast<ContextCanvases*>(state->GetData(&kCanvasesKey));
  if (!canvases && create) {
    auto made = std::make_unique<ContextCanvases>();
    // The raw pointer is taken before the move; ownership passes to the state but the object stays
    // where it is, so the pointer remains good.
    canvases = made.get();
    state->SetData(&kCanvasesKey, std::move(made));
  }
  return canvases;
}

// Reads a number as script would convert it. A missing argument, a failed conversion, NaN and the
// infinities all give |fallback|, so callers can do arithmetic on the result without testing it.
double Num(const Args& args, int index, double fallback = 0) {
  if (args.Length() <= index)
    return fallback;
  double value = args[index]
                     ->NumberValue(args.GetIsolate()->GetCurrentContext())
                     .FromMaybe(fallback);
  return std::isfinite(value) ? value : fallback;
}

// Clamps before the cast, because casting a double outside int's range is undefined in C++. So
// 1e12 becomes 2147483647, and 3.9 is cut to 3.
int Int(const Args& args, int index, int fallback = 0) {
  double value = Num(args, index, fallback);
  if (value > 2147483647.0)
    return 2147483647;
  if (value < -2147483647.0)
    return -2147483647;
  return static_cast<int>(value);
}

// The surface of the context's id in argument |index|; null when unknown.
CanvasSurface* SurfaceArg(const Args& args, int index = 0) {
  ContextCanvases* canvases = CanvasesOf(args, false);
  const int id = Int(args, index);
  if (!canvases || !canvases->ids.count(id))
    return nullptr;
  return CanvasSurface::FromId(id);
}

// The one way a surface gets an id: it goes into the registry and the id into the context's set,
// and both are needed for SurfaceArg to find it. Returns 0 for a null surface or a caller without
// a context state; the surface is then freed here.
int AddSurface(const Args& args, std::unique_ptr<CanvasSurface> surface) {
  ContextCanvases* canvases = CanvasesOf(args, true);
  if (!canvases || !surface)
    return 0;
  const int id = CanvasSurface::Add(std::move(surface));
  canvases->ids.insert(id);
  return id;
}

// canvasCreate(width, height) -> id, or 0 when the size is refused.
void Create(const Args& args) {
  const double width = Num(args, 0);
  const double height = Num(args, 1);
  // Checked as doubles, before the casts below, so a huge size cannot overflow an int. A fraction
  // is cut after the check: 300.7 makes a canvas 300 wide, while -0.5 is refused.
  if (width < 0 || height < 0 || width > CanvasSurface::kMaxSide ||
      height > CanvasSurface::kMaxSide) {
    args.GetReturnValue().Set(0);
    return;
  }
  args.GetReturnValue().Set(
      AddSurface(args, CanvasSurface::Create(static_cast<int>(width),
                                             static_cast<int>(height))));
}

// canvasRelease(id)
void Release(const Args& args) {
  ContextCanvases* canvases = CanvasesOf(args, false);
  const int id = Int(args, 0);
  // erase() returns how many ids it took out, so an unknown id, another context's id or a second
  // release does nothing.
  if (canvases && canvases->ids.erase(id))
    CanvasSurface::Remove(id);
}

// imageDecode(arrayBuffer) -> [id, width, height], or null.
void ImageDecode(const Args& args) {
  if (args.Length() < 1 || !args[0]->IsArrayBuffer()) {
    args.GetReturnValue().SetNull();
    return;
  }
  std::shared_ptr<v8::BackingStore> store =
      args[0].As<v8::ArrayBuffer>()->GetBackingStore();
  // Decoding works on a copy of the buffer's bytes.
  std::string bytes(static_cast<const char*>(store->Data()),
                    store->ByteLength());
  std::unique_ptr<CanvasSurface> surface = CanvasSurface::Decode(bytes);
  if (!surface || !surface->surface()) {
    args.GetReturnValue().SetNull();
    return;
  }
  // The size has to be read before the move below, which leaves |surface| null.
  const int width = surface->width();
  const int height = surface->height();
  const int id = AddSurface(args, std::move(surface));
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Array> result = v8::Array::New(isolate, 3);
  result->Set(context, 0, v8::Integer::New(isolate, id)).FromMaybe(false);
  result->Set(context, 1, v8::Integer::New(isolate, width)).FromMaybe(false);
  result->Set(context, 2, v8::Integer::New(isolate, height)).FromMaybe(false);
  args.GetReturnValue().Set(result);
}

// canvasSetState(id, numbers, fontFamily, dash): see CanvasSurface::State
// and core/html/canvas/canvas_rendering_context_2d.js for the order.
void SetState(const Args& args) {
  CanvasSurface* surface = SurfaceArg(args);
  if (!surface || args.Length() < 2 || !args[1]->IsFloat64Array())
    return;
  v8::Local<v8::Float64Array> array = args[1].As<v8::Float64Array>();
  constexpr size_t kCount = 26;
  // A short array is dropped whole and the earlier state stays as it was. A longer one is accepted
  // and only its first 26 numbers are read.
  if (array->Length() < kCount)
    return;
  double v[kCount];
  array->CopyContents(v, sizeof(v));
  // A number that is not finite becomes 0 before anything is stored, so NaN reaches neither the
  // int casts below nor cairo.
  for (double& d : v) {
    if (!std::isfinite(d))
      d = 0;
  }
  CanvasSurface::State& state = surface->state();
  // The array is read by position: 0-3 fill, 4-7 stroke, 8-13 line and compositing, 14-19 matrix,
  // 20-25 text and dash offset. The script has to fill it in the same order. Fill and stroke
  // patterns are not touched here.
  std::copy(v, v + 4, state.fill);
  std::copy(v + 4, v + 8, state.stroke);
  state.line_width = v[8];
  state.line_cap = static_cast<int>(v[9]);
  state.line_join = static_cast<int>(v[10]);
  state.miter_limit = v[11];
  state.global_alpha = std::clamp(v[12], 0.0, 1.0);
  state.composite = static_cast<int>(v[13]);
  std::copy(v + 14, v + 20, state.matrix);
  state.font_size = std::clamp(v[20], 0.0, 10000.0);
  state.bold = v[21] != 0;
  state.italic = v[22] != 0;
  state.text_align = static_cast<int>(v[23]);
  state.text_baseline = static_cast<int>(v[24]);
  state.dash_offset = v[25];
  state.font_family = args.Length() > 2 && args[2]->IsString()
                          ? ToStdString(args.GetIsolate(), args[2])
                          : std::string("sans-serif");
  // Cleared first, so a call without a dash array goes back to solid lines rather than keeping the
  // last dash.
  state.dash.clear();
  if (args.Length() > 3 && args[3]->IsFloat64Array()) {
    v8::Local<v8::Float64Array> dash = args[3].As<v8::Float64Array>();
    // At most 1024 dash lengths are kept; the rest of a longer array is ignored.
    state.dash.resize(std::min<size_t>(dash->Length(), 1024));
    if (!state.dash.empty())
      dash->CopyContents(state.dash.data(), state.dash.size() * sizeof(double));
  }
}

// canvasSetFill(id, r, g, b, a): the fill colour alone (the common change).
void SetFill(const Args& args) {
  CanvasSurface* surface = SurfaceArg(args);
  if (!surface)
    return;
  double* fill = surface->state().fill;
  for (int i = 0; i < 4; ++i)
    fill[i] = std::clamp(Num(args, i + 1), 0.0, 1.0);
  // Dropping the fill pattern is what makes the new colour show, since SetSource prefers a pattern
  // to a colour.
  surface->SetPattern(false, nullptr);
}

// The context's composite operators, in the order the script's list gives.
cairo_operator_t Operator(int index) {
  // The position in this table is the number script sends, so entries may not be reordered or
  // inserted without the same change in the script's list.
  static const cairo_operator_t kOperators[] = {
      CAIRO_OPERATOR_OVER,        CAIRO_OPERATOR_SOURCE,
      CAIRO_OPERATOR_DEST_OVER,   CAIRO_OPERATOR_IN,
      CAIRO_OPERATOR_OUT,         CAIRO_OPERATOR_ATOP,
      CAIRO_OPERATOR_DEST_IN,     CAIRO_OPERATOR_DEST_OUT,
      CAIRO_OPERATOR_DEST_ATOP,   CAIRO_OPERATOR_XOR,
      CAIRO_OPERATOR_ADD,         CAIRO_OPERATOR_MULTIPLY,
      CAIRO_OPERATOR_SCREEN,      CAIRO_OPERATOR_OVERLAY,
      CAIRO_OPERATOR_DARKEN,      CAIRO_OPERATOR_LIGHTEN,
      CAIRO_OPERATOR_COLOR_DODGE, CAIRO_OPERATOR_COLOR_BURN,
      CAIRO_OPERATOR_HARD_LIGHT,  CAIRO_OPERATOR_SOFT_LIGHT,
      CAIRO_OPERATOR_DIFFERENCE,  CAIRO_OPERATOR_EXCLUSION,
      CAIRO_OPERATOR_HSL_HUE,     CAIRO_OPERATOR_HSL_SATURATION,
      CAIRO_OPERATOR_HSL_COLOR,   CAIRO_OPERATOR_HSL_LUMINOSITY};
  const int count = static_cast<int>(sizeof(kOperators) / sizeof(*kOperators));
  // A number outside the table draws with plain OVER, as index 0 does.
  return index >= 0 && index < count ? kOperators[index] : CAIRO_OPERATOR_OVER;
}

// Tests the determinant of the 2x2 part; the translation in m[4] and m[5] has no say. A scale of 2
// by 3 gives 6 and passes, while 1 2 2 4 gives 1*4 - 2*2 = 0 and fails.
bool Invertible(const double m[6]) {
  return std::fabs(m[0] * m[3] - m[1] * m[2]) > 1e-12;
}

// A singular matrix draws nothing (callers check); cairo would stop the
// context for good.
void SetMatrix(cairo_t* cr, const double m[6]) {
  // Identity keeps the cairo context usable when a singular matrix gets this far; cairo would
  // otherwise enter an error state that no later call clears.
  if (!Invertible(m)) {
    cairo_identity_matrix(cr);
    return;
  }
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, m[0], m[1], m[2], m[3], m[4], m[5]);
  cairo_set_matrix(cr, &matrix);
}

// The fill's or the stroke's source: its gradient or pattern (under the
// transform it was made for: the current one), else its colour.
void SetSource(CanvasSurface* surface, const double color[4]) {
  const CanvasSurface::State& state = surface->state();
  // Compares addresses, not colours: the caller has to pass the state's own |stroke| or |fill|
  // array. A copy of the stroke colour would pick the fill's pattern.
  cairo_pattern_t* pattern =
      color == state.stroke ? state.stroke_pattern : state.fill_pattern;
  if (pattern) {
    cairo_set_source(surface->cr(), pattern);
    return;
  }
  // The global alpha multiplies the colour's own: 0.5 under a global alpha of 0.5 paints at 0.25.
  cairo_set_source_rgba(surface->cr(), color[0], color[1], color[2],
                        color[3] * state.global_alpha);
}

// canvasSetPattern(id, stroke, kind, numbers, sourceId):
// kind 0 none (the colour), 1 linear (x0 y0 x1 y1, then offset r g b a per
// stop), 2 radial (x0 y0 r0 x1 y1 r1, then the stops), 3 an image or
// canvas surface (numbers: repeat x, repeat y).
void SetPattern(const Args& args) {
  CanvasSurface* surface = SurfaceArg(args);
  if (!surface)
    return;
  const bool stroke = args.Length() > 1 && args[1]->IsTrue();
  const int kind = Int(args, 2);
  std::vector<double> v;
  if (args.Length() > 3 && args[3]->IsFloat64Array()) {
    v8::Local<v8::Float64Array> array = args[3].As<v8::Float64Array>();
    // Caps the numbers at 4096, which bounds the number of colour stops too.
    v.resize(std::min<size_t>(array->Length(), 4096));
    if (!v.empty())
      array->CopyContents(v.data(), v.size() * sizeof(double));
  }
  for (double& d : v) {
    if (!std::isfinite(d))
      d = 0;
  }
  cairo_pattern_t* pattern = nullptr;
  size_t stops = 0;
  if (kind == 1 && v.size() >= 4) {
    pattern = cairo_pattern_create_linear(v[0], v[1], v[2], v[3]);
    stops = 4;
  } else if (kind == 2 && v.size() >= 6) {
    // Radii below 0 are raised to 0, as cairo expects none to be negative.
    pattern = cairo_pattern_create_radial(v[0], v[1], std::max(0.0, v[2]), v[3],
                                          v[4], std::max(0.0, v[5]));
    stops = 6;
  } else if (kind == 3) {
    CanvasSurface* source = SurfaceArg(args, 4);
    cairo_surface_t* pixels = source ? source->CopySurface() : nullptr;
    if (pixels) {
      pattern = cairo_pattern_create_for_surface(pixels);
      // The pattern holds its own reference to the pixels, so this one can go at once. The pixels
      // are a copy: later drawing on the source canvas does not change the pattern.
      cairo_surface_destroy(pixels);
      const bool repeat = v.size() < 2 || v[0] != 0 || v[1] != 0;
      cairo_pattern_set_extend(
          pattern, repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE);
    }
  }
  if (pattern && stops) {
    // A gradient's alpha is fixed into its stops here, since SetSource hands a pattern to cairo
    // without applying alpha. Once the global alpha changes, the gradient has to be set again to
    // follow it.
    const double alpha = surface->state().global_alpha;
    // Each stop takes five numbers; a cut-off group at the end is ignored. A linear gradient of 14
    // numbers has 4 for its line and two stops, at 4 and 9.
    for (size_t i = stops; i + 5 <= v.size(); i += 5) {
      cairo_pattern_add_color_stop_rgba(pattern, v[i], v[i + 1], v[i + 2],
                                        v[i + 3], v[i + 4] * alpha);
    }
  }
  // Its coordinates are the canvas's user space when it paints (the
  // transform of that moment), as cairo reads a source.
  surface->SetPattern(stroke, pattern);
}

// Loads the line style into cairo. Call it inside a save/restore pair, since it changes the
// context, and with the drawing matrix already set, since cairo measures the pen in user space
// when it strokes.
void SetStroke(CanvasSurface* surface) {
  cairo_t* cr = surface->cr();
  const CanvasSurface::State& state = surface->state();
  cairo_set_line_width(cr, state.line_width);
  static const cairo_line_cap_t kCaps[] = {
      CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
  static const cairo_line_join_t kJoins[] = {
      CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
  // Clamped because the number comes from script and indexes a table of three.
  cairo_set_line_cap(cr, kCaps[std::clamp(state.line_cap, 0, 2)]);
  cairo_set_line_join(cr, kJoins[std::clamp(state.line_join, 0, 2)]);
  cairo_set_miter_limit(cr, state.miter_limit);
  // No dash lengths turns dashing off, which is why an empty vector passes null and a count of 0.
  cairo_set_dash(cr, state.dash.empty() ? nullptr : state.dash.data(),
                 static_cast<int>(state.dash.size()), state.dash_offset);
}

// Replays a path of the script's commands (canvas_path.js): opcode, then
// its numbers. Points are in the user space of the matrix the path last
// set (opcode 7), as cairo keeps the path in device space.
void BuildPath(cairo_t* cr, v8::Local<v8::Value> value) {
  // Drops whatever path an earlier call left. A value that is not a Float64Array therefore gives
  // an empty path, not the previous one.
  cairo_new_path(cr);
  if (!value->IsFloat64Array())
    return;
  v8::Local<v8::Float64Array> array = value.As<v8::Float64Array>();
  const size_t length = array->Length();
  std::vector<double> p(length);
  if (length)
    array->CopyContents(p.data(), length * sizeof(double));
  // The save guards only the matrix. Cairo keeps the path outside its saved state, so the points
  // built here outlive the restore at the end.
  cairo_save(cr);
  cairo_identity_matrix(cr);
  // False after a singular setMatrix. Commands are then skipped, but each still steps over its
  // numbers so that the next opcode is read from the right place, until an invertible matrix
  // arrives.
  bool usable = true;
  size_t i = 0;
  // Asks whether |n| more numbers remain after the opcode. When they do not, building stops and
  // the path made so far is kept.
  auto has = [&](size_t n) { return i + n <= length; };
  while (i < length) {
    const int op = static_cast<int>(p[i++]);
    switch (op) {
      case 0:  // moveTo x y
        if (!has(2))
          goto done;
        if (usable)
          cairo_move_to(cr, p[i], p[i + 1]);
        i += 2;
        break;
      case 1:  // lineTo x y
        if (!has(2))
          goto done;
        if (usable) {
          if (cairo_has_current_point(cr))
            cairo_line_to(cr, p[i], p[i + 1]);
          else
            cairo_move_to(cr, p[i], p[i + 1]);
        }
        i += 2;
        break;
      case 2:  // bezierCurveTo cp1 cp2 end
        if (!has(6))
          goto done;
        if (usable) {
          // With no current point, the curve starts at its first control point.
          if (!cairo_has_current_point(cr))
            cairo_move_to(cr, p[i], p[i + 1]);
          cairo_curve_to(cr, p[i], p[i + 1], p[i + 2], p[i + 3], p[i + 4],
                         p[i + 5]);
        }
        i += 6;
        break;
      case 3: {  // quadraticCurveTo cp end
        if (!has(4))
          goto done;
        if (usable) {
          if (!cairo_has_current_point(cr))
            cairo_move_to(cr, p[i], p[i + 1]);
          double x0, y0;
          cairo_get_current_point(cr, &x0, &y0);
          const double cx = p[i], cy = p[i + 1], x = p[i + 2], y = p[i + 3];
          // Cairo has only cubic curves, so each control point is set two thirds of the way from
          // an end to the quadratic's control point. From (0,0) with control (30,60) to (60,0),
          // they are (20,40) and (40,40), and the shape is the same.
          cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0),
                         x + 2.0 / 3 * (cx - x), y + 2.0 / 3 * (cy - y), x, y);
        }
        i += 4;
        break;
      }
      case 4:    // arc x y r start end ccw
      case 8: {  // ellipse x y rx ry rotation start end ccw
        // An ellipse carries two more numbers than an arc, the second radius and the rotation, so
        // its angles and direction sit two places later.
        const bool ellipse = op == 8;
        if (!has(ellipse ? 8 : 6))
          goto done;
        const double x = p[i], y = p[i + 1];
        const double rx = p[i + 2], ry = ellipse ? p[i + 3] : p[i + 2];
        const double rotation = ellipse ? p[i + 4] : 0;
        const double start = p[i + (ellipse ? 5 : 3)];
        const double end = p[i + (ellipse ? 6 : 4)];
        const bool ccw = p[i + (ellipse ? 7 : 5)] != 0;
        i += ellipse ? 8 : 6;
        // Adds nothing for a radius of 0 or less; a radius of 0 would also make the scale below
        // singular. The numbers have already been stepped over.
        if (!usable || rx <= 0 || ry <= 0)
          break;
        // Draws a unit circle in a moved, turned and stretched space. The restore afterwards
        // brings the path's own matrix back and leaves the points where they landed. Cairo joins
        // an existing current point to the arc's start with a line.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rotation);
        cairo_scale(cr, rx, ry);
        double a0 = start, a1 = end;
        const double full = 2 * M_PI;
        // Limits the sweep to one turn. From 0 to 7 clockwise passes 2 pi (about 6.283), so the
        // end becomes 6.283. An end on the other side of the start is left to cairo, which adds or
        // takes whole turns until the direction fits.
        if (!ccw && a1 - a0 >= full)
          a1 = a0 + full;
        else if (ccw && a0 - a1 >= full)
          a1 = a0 - full;
        if (ccw)
          cairo_arc_negative(cr, 0, 0, 1, a0, a1);
        else
          cairo_arc(cr, 0, 0, 1, a0, a1);
        cairo_restore(cr);
        break;
      }
      case 5:  // rect x y w h
        if (!has(4))
          goto done;
        if (usable)
          cairo_rectangle(cr, p[i], p[i + 1], p[i + 2], p[i + 3]);
        i += 4;
        break;
      case 6:  // closePath
        if (usable && cairo_has_current_point(cr))
          cairo_close_path(cr);
        break;
      case 7: {  // setMatrix a b c d e f
        if (!has(6))
          goto done;
        // Replaces the matrix for the commands that follow; points already placed do not move. One
        // path can thus mix points given under several transforms.
        usable = Invertible(&p[i]);
        if (usable) {
          cairo_matrix_t m;
          cairo_matrix_init(&m, p[i], p[i + 1], p[i + 2], p[i + 3], p[i + 4],
                            p[i + 5]);
          cairo_set_matrix(cr, &m);
        }
        i += 6;
        break;
      }
      case 9: {  // arcTo x1 y1 x2 y2 r
        if (!has(5))
          goto done;
        const double x1 = p[i], y1 = p[i + 1], x2 = p[i + 2], y2 = p[i + 3];
        const double r = p[i + 4];
        i += 5;
        if (!usable)
          break;
        if (!cairo_has_current_point(cr)) {
          cairo_move_to(cr, x1, y1);
          break;
        }
        double x0, y0;
        cairo_get_current_point(cr, &x0, &y0);
        // The legs run from the corner (x1, y1) to the current point and to (x2, y2). The sign of
        // their cross product tells which way the path turns.
        const double ax = x0 - x1, ay = y0 - y1, bx = x2 - x1, by = y2 - y1;
        const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        const double cross = ax * by - ay * bx;
        // Without a corner there is nothing to round, so a straight line goes to (x1, y1). This
        // also keeps the divisions below away from a zero length and a zero tangent.
        if (r == 0 || la == 0 || lb == 0 || std::fabs(cross) < 1e-9) {
          cairo_line_to(cr, x1, y1);
          break;
        }
        // Rounding can push the cosine a hair past 1 or -1, where acos returns NaN; hence the
        // clamp.
        const double angle =
            std::acos(std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0));
        // Distance from the corner to each tangent point. From (0,0) round (10,0) towards (10,10)
        // with radius 5, the angle is 90 degrees and d is 5, so the arc touches at (5,0) and
        // (10,5).
        const double d = r / std::tan(angle / 2);
        const double tx0 = x1 + ax / la * d, ty0 = y1 + ay / la * d;
        const double tx1 = x1 + bx / lb * d, ty1 = y1 + by / lb * d;
        // The centre is along the bisector, r away from both tangents.
        const double nx = ax / la + bx / lb, ny = ay / la + by / lb;
        const double nl = std::hypot(nx, ny);
        const double dist = std::hypot(d, r);
        const double cx = x1 + nx / nl * dist, cy = y1 + ny / nl * dist;
        cairo_line_to(cr, tx0, ty0);
        const double s0 = std::atan2(ty0 - cy, tx0 - cx);
        const double s1 = std::atan2(ty1 - cy, tx1 - cx);
        // Picks the short way round. The example has cross = -100, so cairo_arc runs from -90
        // degrees to 0, from (5,0) to (10,5).
        if (cross > 0)
          cairo_arc_negative(cr, cx, cy, r, s0, s1);
        else
          cairo_arc(cr, cx, cy, r, s0, s1);
        break;
      }
      default:
        // An unknown opcode has an unknown count of numbers, so nothing after it can be read.
        goto done;
    }
  }
done:
  cairo_restore(cr);
}

// Draws with the state's operator and alpha, keeping cairo's state as it
// was (the clip stays).
class DrawScope {
 public:
  // Saves first, so all that a draw changes after this (operator, matrix, source, line style, an
  // extra clip) is undone by the destructor. The pair is balanced within one call and so leaves
  // the levels of canvasSave alone.
  explicit DrawScope(CanvasSurface* surface) : cr_(surface->cr()) {
    cairo_save(cr_);
    cairo_set_operator(cr_, Operator(surface->state().composite));
    SetMatrix(cr_, surface->state().matrix);
  }
  ~DrawScope() { cairo_restore(cr_); }

 private:
  cairo_t* cr_;
};

// canvasFillRect / canvasStrokeRect / canvasClearRect (id, x, y, w, h)
void Rect(const Args& args, int kind) {
  CanvasSurface* surface = SurfaceArg(args);
  if (!surface || !surface->cr() || !Invertible(surface->state().matrix))
    return;
  const double x = Num(args, 1), y = Num(args, 2), w = Num(args, 3),
               h = Num(args, 4);
  cairo_t* cr = surface->cr();
  DrawScope scope(surface);
  cairo_rectangle(cr, x, y, w, h);
  if (kind == 0) {
    SetSource(surface, surface->state().fill);
    cairo_fill(cr);
  } else if (kind == 1) {
    SetSource(surface, surface->state().stroke);
    SetStroke(surface);
    cairo_stroke(cr);
  } else {
    // Overrides the operator DrawScope set, so clearing ignores the state's composite mode and
    // colour. The matrix and the clip still apply.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
  }
}
void FillRect(const Args& args) {
  Rect(args, 0);
}
void StrokeRect(const Args& args) {
  Rect(args, 1);
}
void ClearRect(const Args& args) {
  Rect(args, 2);
}

// canvasFill(id, path, evenOdd) / canvasStroke(id, path)
void FillPath(const Args& args) {
  CanvasSurface* surface = SurfaceArg(args);
  if (!surface || !surface->cr() || args.Length() < 2)
    return;
  cairo_t* cr = surface->cr();
  DrawScope scope(surface);
  // The path brings its own matrices, so the scope's matrix does not move its points. It matters
  // for SetSource, which places a gradient or pattern by the matrix current at that time.
  BuildPath(cr, args[1]);
  cairo_set_fill_rule(cr, args.Length() > 2 && args[2]->IsTrue()
                              ? CAIRO_FILL_RULE_EVEN_ODD
                              : CAIRO_FILL_RULE_WINDING);
  SetSource(surface, surface->state().fill);
  cairo_fill(cr);
}

void StrokePath(const Args& args) {
  CanvasSurface* surface = SurfaceArg(args);
  if (!surface || !surface->cr() || args.Length() < 2 ||
      !Invertible(surface->state().matrix))
    return;
  cairo_t* cr = surface->cr();
  DrawScope scope(surface);
  BuildPath(cr, args[1]);
  SetSource(surface, surface->state().stroke);
  SetStroke(surface);
  cairo_stroke(cr);
}

// canvasClip(id, path, evenOdd): intersects the clip (kept until the
// matching canvasRestore).
void Clip(const Args& args) {
  CanvasSurface* surface = SurfaceArg(args);
  if (!surface || !surface->cr() || args.Length() < 2)
    return;
  cairo_t* cr = surface->cr();
  // No DrawScope here: its restore would throw the new clip away. An empty path clips everything
  // out. The fill rule set below also stays on the context, so code that fills a path sets its own
  // each time.
  BuildPath(cr, args[1]);
  cairo_set_fill_rule(cr, args.Length() > 2 && args[2]->IsTrue()
                              ? CAIRO_FILL_RULE_EVEN_ODD
                              : CAIRO_FILL_RULE_WINDING);
  cairo_clip(cr);
}

// canvasIsPointInPath(id, path, x, y, evenOdd, stroke) -> bool; the point
// is in the canvas's own pixels.
void IsPointInPath(const Args& args) {
  CanvasSurface* surface = SurfaceArg(args);
  if (!surface || !surface->cr() || args.Length() < 2) {
    args.GetReturnValue().Set(false);
    return;
  }
  cairo_t* cr = surface->cr();
  cairo_save(cr);
  BuildPath(cr, args[1]);
  // cairo_in_fill reads its point in user space. With the identity matrix user space is the pixel
  // grid, so the caller's point needs no conversion.
  cairo_identity_matrix(cr);
  cairo_set_fill_rule(cr, args.Length() > 4 && args[4]->IsTrue()
                              ? CAIRO_FILL_RULE_EVEN_ODD
                              : CAIRO_FILL_RULE_WINDING);
  bool inside;
  if (args.Length() > 5 && args[5]->IsTrue()) {
    // The stroke test needs the state's matrix for the width of the pen, so the point has to be
    // carried into that space: under a scale of 2, pixel (10,10) becomes (5,5).
    SetMatrix(cr, surface->state().matrix);
    SetStroke(surface);
    double x = Num(args, 2), y = Num(args, 3);
    cairo_device_to_user(cr, &x, &y);
    inside = cairo_in_stroke(cr, x, y);
  } else {
    inside = cairo_in_fill(cr, Num(args, 2), Num(args, 3));
  }
  // The tests do not consume the path and the restore would not drop it, so it is cleared by hand;
  // a later draw would otherwise add to it.
  cairo_new_path(cr);
  cairo_restore(cr);
  args.GetReturnValue().Set(inside);
}

// canvasSave(id) / canvasRestore(id): the clip's stack.
void Save(const Args& args) {
  CanvasSurface* surface = SurfaceArg(args);
  // In effect this saves the clip alone, since the draw calls load their operator, matrix, source
  // and line style from the surface's state each time.
  if (surface && surface->cr())
    cairo_save(surface->cr());
}
void Restore(const Args& args) {
  CanvasSurface* surface = SurfaceArg(args);
  if (surface && surface->cr())
    cairo_restore(surface->cr());
}
// canvasResetClip(id, depth): back to no clip (a new size, reset()).
void ResetClip(const Args& args) {
  CanvasSurface* surface = SurfaceArg(args);
  // Resets the clip of the current save level only. A canvasRestore after it brings back the clip
  // saved one level below.
  if (surface && surface->cr())
    cairo_reset_clip(surface->cr());
}

// Turns the generic family names into installed-font names and passes others to cairo unchanged.
// The size is in user space, so the context's matrix scales the glyphs as well.
void SelectFont(CanvasSurface* surface, cairo_t* cr) {
  const CanvasSurface::State& state = surface->state();
  std::string family = state.font_family;
  if (family == "sans-serif" || family.empty())
    family = "DejaVu Sans";
  else if (family == "serif")
    family = "DejaVu Serif";
  else if (family == "monospace")
    family = "DejaVu Sans Mono";
  cairo_select_font_face(
      cr, family.c_str(),
      state.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
      state.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, state.font_size);
}

// A surface to measure text on when the canvas has none (0 x 0).
cairo_t* MeasureContext() {
  // Made on first use and kept for the life of the process. All canvases share it, so a user has
  // to save and restore around its changes.
  static cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  static cairo_t* cr = cairo_create(surface);
  return cr;
}

// canvasMeasureText(id, text) -> [width, ascent, descent]
void MeasureText(const Args& args) {
  CanvasSurface* surface = SurfaceArg(args);
  v8::Isolate* isolate = args.GetIsolate();
  double width = 0, ascent = 0, descent = 0;
  if (surface) {
    // Measures on the shared context, whose matrix is the identity, so the result is in the
    // canvas's user units whatever transform the canvas has. An unknown id answers [0, 0, 0].
    cairo_t* cr = MeasureContext();
    cairo_save(cr);
    SelectFont(surface, cr);
    const std::string text =
        args.Length() > 1 ? ToStdString(isolate, args[1]) : std::string();
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // The advance, not the inked width, so trailing spaces count. Ascent and descent come from the
    // font and are the same for every text set in it.
    width = extents.x_advance;
    ascent = font.ascent;
    descent = font.descent;
    cairo_restore(cr);
  }
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Array> result = v8::Array::New(isolate, 3);
  result->Set(context, 0, v8::Number::New(isolate, width)).FromMaybe(false);
  result->Set(context, 1, v8::Number::New(isolate, ascent)).FromMaybe(false);
  result->Set(context, 2, v8::Number::New(isolate, descent)).FromMaybe(false);
  args.GetReturnValue().Set(result);
}

// canvasText(id, text, x, y, maxWidth (<= 0: none), stroke, direction rtl)
void Text(const Args& args) {
  CanvasSurface* surface = SurfaceArg(args);
  if (!surface || !surface->cr() || !Invertible(surface->state().matrix))
    return;
  v8::Isolate* isolate = args.GetIsolate();
  const std::string text =
      args.Length() > 1 ? ToStdString(isolate, args[1]) : std::string();
  cairo_t* cr = surface->cr();
  DrawScope scope(surface);
  SelectFont(surface, cr);
  const CanvasSurface::State& state = surface->state();
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  double x = Num(args, 2), y = Num(args, 3);
  const double max_width = Num(args, 4);
  double width = extents.x_advance;
  const bool rtl = args.Length() > 6 && args[6]->IsTrue();
  // Moving the origin to (x, y) first makes the squeeze below work around the anchor point, so the
  // text shrinks towards it and does not drift.
  cairo_translate(cr, x, y);
  // Squeezes only text that is too wide. For width 200 and a limit of 100 the scale is 0.5; the
  // offsets below use the full width, so right alignment moves by -200, which lands 100 left of x.
  if (max_width > 0 && width > max_width) {
    cairo_scale(cr, max_width / width, 1);
  }
  // Align: start/left 0, center 1, end/right 2 (start and end follow the
  // direction).
  double dx = 0;
  int align = state.text_align;
  if (rtl && align != 1)
    align = 2 - align;
  if (align == 1)
    dx = -width / 2;
  else if (align == 2)
    dx = -width;
  double dy = 0;
  // Cairo draws from the alphabetic baseline with y growing downwards, so a positive offset lowers
  // the text. With ascent 12 and descent 4, top gives 12, middle 4 and bottom -4. Other numbers
  // keep the baseline at y.
  switch (state.text_baseline) {
    case 1:  // top
    case 4:  // hanging
      dy = font.ascent;
      break;
    case 2:  // middle
      dy = (font.ascent - font.descent) / 2;
      break;
    case 3:  // bottom
    case 5:  // ideographic
      dy = -font.descent;
      break;
    default:
      break;
  }
  cairo_move_to(cr, dx, dy);
  const bool stroke = args.Length() > 5 && args[5]->IsTrue();
  if (stroke) {
    cairo_text_path(cr, text.c_str());
    SetSource(surface, state.stroke);
    SetStroke(surface);
    cairo_stroke(cr);
  } else {
    SetSource(surface, state.fill);
    cairo_show_text(cr, text.c_str());
  }
}

// canvasDrawImage(id, sourceId, sx, sy, sw, sh, dx, dy, dw, dh)
void DrawImage(const Args& args) {
  CanvasSurface* surface = SurfaceArg(args);
  CanvasSurface* source = SurfaceArg(args, 1);
  if (!surface || !surface->cr() || !source || !source->surface() ||
      !Invertible(surface->state().matrix))
    return;
  const double sx = Num(args, 2), sy = Num(args, 3), sw = Num(args, 4),
               sh = Num(args, 5), dx = Num(args, 6), dy = Num(args, 7),
               dw = Num(args, 8), dh = Num(args, 9);
  // A zero source side would divide by zero in the scale below, and a zero target side would make
  // the matrix singular.
  if (sw == 0 || sh == 0 || dw == 0 || dh == 0)
    return;
  cairo_t* cr = surface->cr();
  // Drawing a canvas onto itself reads a copy.
  cairo_surface_t* pixels = source == surface
                                ? source->CopySurface()
                                : cairo_surface_reference(source->surface());
  if (!pixels)
    return;
  cairo_surface_flush(pixels);
  DrawScope scope(surface);
  cairo_rectangle(cr, dx, dy, dw, dh);
  cairo_clip(cr);
  // Maps source coordinates onto the target: x goes to dx + (x - sx) * dw / sw. With sx 10, sw 20,
  // dx 100 and dw 40, source column 15 lands at 110.
  cairo_translate(cr, dx, dy);
  cairo_scale(cr, dw / sw, dh / sh);
  cairo_translate(cr, -sx, -sy);
  cairo_set_source_surface(cr, pixels, 0, 0);
  // Scaling blends neighbouring pixels. PAD repeats the image's edge outwards, so its border does
  // not fade into transparency.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, sx, sy, sw, sh);
  cairo_clip(cr);
  // Paint covers all that the clip allows, and the two clips above bound it to the target and
  // source rectangles. DrawScope removes both clips.
  cairo_paint_with_alpha(cr, surface->state().global_alpha);
  // Either branch above gave a reference owned here, so one destroy fits both. Cairo holds its own
  // while the pixels are its source.
  cairo_surface_destroy(pixels);
}

// Un-premultiplies one ARGB32 pixel into RGBA bytes.
inline void ToRGBA(uint32_t pixel, uint8_t* out) {
  const uint32_t a = pixel >> 24;
  // Fully transparent pixels hold no colour, and the divisions below would divide by zero.
  if (a == 0) {
    out[0] = out[1] = out[2] = out[3] = 0;
    return;
  }
  const uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF,
                 b = pixel & 0xFF;
  // Adding half the alpha rounds to the nearest value: 64 stored at alpha 128 gives (16320 + 64) /
  // 128 = 128.
  out[0] = static_cast<uint8_t>((r * 255 + a / 2) / a);
  out[1] = static_cast<uint8_t>((g * 255 + a / 2) / a);
  out[2] = static_cast<uint8_t>((b * 255 + a / 2) / a);
  out[3] = static_cast<uint8_t>(a);
}

// canvasGetImageData(id, x, y, w, h, uint8ClampedArray): fills the array
// (w * h * 4 bytes) with the rectangle's pixels; outside the canvas stays 0.
void GetImageData(const Args& args) {
  CanvasSurface* surface = SurfaceArg(args);
  if (!surface || args.Length() < 6 || !args[5]->IsUint8ClampedArray())
    return;
  // Held in 64 bits because x + w and y + h can pass what an int holds.
  const long long x = Int(args, 1), y = Int(args, 2), w = Int(args, 3),
                  h = Int(args, 4);
  v8::Local<v8::Uint8ClampedArray> array = args[5].As<v8::Uint8ClampedArray>();
  if (w <= 0 || h <= 0 ||
      array->ByteLength() < static_cast<size_t>(w) * h * 4 ||
      !surface->surface())
    return;
  uint8_t* out =
      static_cast<uint8_t*>(array->Buffer()->GetBackingStore()->Data()) +
      array->ByteOffset();
  // Cairo has to finish pending drawing before its pixels are read directly.
  cairo_surface_flush(surface->surface());
  const unsigned char* data = cairo_image_surface_get_data(surface->surface());
  const int stride = cairo_image_surface_get_stride(surface->surface());
  // Cuts the rectangle to the canvas. For x = -2 and w = 5 on a wide canvas, columns 0 to 2 are
  // read. A rectangle wholly outside leaves an empty range, and the loops do not run.
  const long long x0 = std::max(0LL, x);
  const long long x1 = std::min<long long>(surface->width(), x + w);
  const long long y0 = std::max(0LL, y);
  const long long y1 = std::min<long long>(surface->height(), y + h);
  for (long long row = y0; row < y1; ++row) {
    const auto* in = reinterpret_cast<const uint32_t*>(data + row * stride);
    // Rows of the array are w pixels apart whatever was cut off, so the first pixel is shifted by
    // x0 - x: with x = -2, two pixels at the start of each row are left as the caller made them.
    uint8_t* dest = out + (static_cast<size_t>(row - y) * w + (x0 - x)) * 4;
    for (long long col = x0; col < x1; ++col, dest += 4)
      ToRGBA(in[col], dest);
  }
}

// canvasPutImageData(id, uint8ClampedArray, width, height, dx, dy, dirtyX,
// dirtyY, dirtyW, dirtyH): pixels replace the canvas's, without the state
// (no operator, alpha, matrix or clip).
void PutImageData(const Args& args) {
  CanvasSurface* surface = SurfaceArg(args);
  if (!surface || !surface->surface() || args.Length() < 10 ||
      !args[1]->IsUint8ClampedArray())
    return;
  v8::Local<v8::Uint8ClampedArray> array = args[1].As<v8::Uint8ClampedArray>();
  const int width = Int(args, 2), height = Int(args, 3);
  if (width <= 0 || height <= 0 ||
      array->ByteLength() < static_cast<size_t>(width) * height * 4)
    return;
  const long long dx = Int(args, 4), dy = Int(args, 5);
  // The dirty rectangle within the image data, then within the canvas (in
  // 64 bits: the sums may pass what an int holds).
  const long long rx0 = Int(args, 6), ry0 = Int(args, 7);
  const long long rx = std::max(0LL, rx0), ry = std::max(0LL, ry0);
  // The part of the dirty rectangle before 0 is cut off, not moved: for a width of 10, dirtyX -3
  // and dirtyW 5 give the end 2 and the start 0, so two columns are copied. A negative size copies
  // nothing.
  const long long rw = std::min<long long>(width, rx0 + Int(args, 8)) - rx;
  const long long rh = std::min<long long>(height, ry0 + Int(args, 9)) - ry;
  const uint8_t* in =
      static_cast<const uint8_t*>(array->Buffer()->GetBackingStore()->Data()) +
      array->ByteOffset();
  cairo_surface_flush(surface->surface());
  unsigned char* data = cairo_image_surface_get_data(surface->surface());
  const int stride = cairo_image_surface_get_stride(surface->surface());
  for (long long row = ry; row < ry + rh; ++row) {
    // The position on the canvas is checked row by row and pixel by pixel, so image data hanging
    // over an edge is simply cropped.
    const long long cy = dy + row;
    if (cy < 0 || cy >= surface->height())
      continue;
    auto* dest = reinterpret_cast<uint32_t*>(data + cy * stride);
    for (long long col = rx; col < rx + rw; ++col) {
      const long long cx = dx + col;
      if (cx < 0 || cx >= surface->width())
        continue;
      const uint8_t* p = in + (static_cast<size_t>(row) * width + col) * 4;
      const uint32_t a = p[3];
      // Cairo stores colours multiplied by alpha, here rounded: 128 at alpha 128 becomes (16384 +
      // 127) / 255 = 64, which ToRGBA turns back into 128. At alpha 0 the colour is lost.
      const uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255,
                     b = (p[2] * a + 127) / 255;
      dest[cx] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  // Tells cairo that the pixels changed behind its back, so that it does not go on using anything
  // it cached from them.
  cairo_surface_mark_dirty(surface->surface());
}

// Cairo hands the PNG over in pieces, so each is appended to the string passed as |closure|.
cairo_status_t AppendBytes(void* closure,
                           const unsigned char* data,
                           unsigned int length) {
  static_cast<std::string*>(closure)->append(
      reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// canvasToDataURL(id, type, quality) -> "data:image/png;base64,..." (or
// JPEG when asked); "data:," for a canvas without pixels.
void ToDataURL(const Args& args) {
  CanvasSurface* surface = SurfaceArg(args);
  v8::Isolate* isolate = args.GetIsolate();
  if (!surface || !surface->surface()) {
    args.GetReturnValue().Set(V8String(isolate, "data:,"));
    return;
  }
  const std::string type =
      args.Length() > 1 ? ToStdString(isolate, args[1]) : std::string();
  cairo_surface_flush(surface->surface());
  std::string bytes;
  std::string mime = "image/png";
  if (type == "image/jpeg") {
    // A missing, non-finite or out-of-range quality becomes 0.92. It is then scaled to whole
    // percents with a floor of 1, so 0.92 encodes at 92 and 0 at 1.
    double quality = Num(args, 2, 0.92);
    if (quality < 0 || quality > 1)
      quality = 0.92;
    std::vector<unsigned char> out;
    if (gfx::JPEGCodec::Encode(
            cairo_image_surface_get_data(surface->surface()),
            gfx::JPEGCodec::FORMAT_BGRA, surface->width(), surface->height(),
            cairo_image_surface_get_stride(surface->surface()),
            std::max(1, static_cast<int>(std::lround(quality * 100))), &out)) {
      bytes.assign(out.begin(), out.end());
      mime = "image/jpeg";
    }
  }
  // Other types end up here as PNG, and so does a JPEG that failed to encode; the type is set
  // again so that the URL names what the bytes really are.
  if (bytes.empty()) {
    mime = "image/png";
    cairo_surface_write_to_png_stream(surface->surface(), AppendBytes, &bytes);
  }
  std::string encoded;
  base::Base64Encode(bytes, &encoded);
  args.GetReturnValue().Set(
      V8String(isolate, "data:" + mime + ";base64," + encoded));
}

}  // namespace

// Binds the natives under the names the canvas scripts call, so a rename has to happen on both
// sides. Nothing is allocated for surfaces here: a context's id set appears with its first
// surface.
void InstallCanvasNatives(v8::Local<v8::Context> context,
                          v8::Local<v8::Object> native) {
  SetNative(context, native, "canvasCreate", Create, 2);
  SetNative(context, native, "canvasRelease", Release, 1);
  SetNative(context, native, "imageDecode", ImageDecode, 1);
  SetNative(context, native, "canvasSetState", SetState, 4);
  SetNative(context, native, "canvasSetFill", SetFill, 5);
  SetNative(context, native, "canvasSetPattern", SetPattern, 5);
  SetNative(context, native, "canvasFillRect", FillRect, 5);
  SetNative(context, native, "canvasStrokeRect", StrokeRect, 5);
  SetNative(context, native, "canvasClearRect", ClearRect, 5);
  SetNative(context, native, "canvasFill", FillPath, 3);
  SetNative(context, native, "canvasStroke", StrokePath, 2);
  SetNative(context, native, "canvasClip", Clip, 3);
  SetNative(context, native, "canvasIsPointInPath", IsPointInPath, 6);
  SetNative(context, native, "canvasSave", Save, 1);
  SetNative(context, native, "canvasRestore", Restore, 1);
  SetNative(context, native, "canvasResetClip", ResetClip, 1);
  SetNative(context, native, "canvasMeasureText", MeasureText, 2);
  SetNative(context, native, "canvasText", Text, 7);
  SetNative(context, native, "canvasDrawImage", DrawImage, 10);
  SetNative(context, native, "canvasGetImageData", GetImageData, 6);
  SetNative(context, native, "canvasPutImageData", PutImageData, 10);
  SetNative(context, native, "canvasToDataURL", ToDataURL, 3);
}

}  // namespace blink
