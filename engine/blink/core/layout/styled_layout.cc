// Copyright (c) The qv authors.

#include "blink/core/layout/styled_layout.h"

#if defined(QV_HAVE_LITEHTML)

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>
#include <string_view>

#include <litehtml/litehtml.h>

#include "blink/core/html/canvas/canvas_surface.h"
#include "blink/core/paint/png_surface.h"
#include "blink/core/paint/snapshot_node.h"
#include "blink/public/platform/web_url_request.h"
#include "blink/public/platform/web_url_response.h"
#include "blink/web/web_local_frame_impl.h"

namespace blink {

namespace {

// Images larger than this in either direction are not decoded.
// Style sheets larger than this are not applied.
constexpr size_t kMaxSheetSize = 8 * 1024 * 1024;

// Reported to litehtml as the default family, and used by FamilyFrom() when a list yields no name.
const char kDefaultFont[] = "DejaVu Sans";

// The user agent's defaults for the HTML elements litehtml lays out.
const char kUserAgentSheet[] = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame,
frameset, h1, h2, h3, h4, h5, h6, noframes, ol, p, ul, center, dir, hr,
menu, pre, article, aside, footer, header, hgroup, main, nav, section,
figure, figcaption, details, summary, dialog, legend { display: block; }
head, script, style, template, title, meta, link, base, noscript, datalist,
[hidden], area, param { display: none; }
html { background-color: transparent; }
body { margin: 8px; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .83em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 1em 0; font-weight: bold; }
h4 { margin: 1.33em 0; font-weight: bold; }
h5 { font-size: .83em; margin: 1.67em 0; font-weight: bold; }
h6 { font-size: .67em; margin: 2.33em 0; font-weight: bold; }
p, blockquote, ul, fieldset, form, ol, dl, dir, menu { margin: 1em 0; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
b, strong, th { font-weight: bold; }
i, cite, em, var, address { font-style: italic; }
pre, tt, code, kbd, samp { font-family: monospace; }
pre { white-space: pre; margin: 1em 0; }
big { font-size: 1.17em; }
small, sub, sup { font-size: .83em; }
sub { vertical-align: sub; }
sup { vertical-align: super; }
s, strike, del { text-decoration: line-through; }
u, ins, a:link { text-decoration: underline; }
a:link { color: #0000ee; }
ol, ul, dir, menu, dd { margin-left: 40px; }
ol { list-style-type: decimal; }
ul { list-style-type: disc; }
li { display: list-item; }
center { text-align: center; }
hr { border: 1px inset; margin: .5em auto; }
table { display: table; border-spacing: 2px; border-collapse: separate; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
col { display: table-column; }
colgroup { display: table-column-group; }
img { display: inline-block; }
br { display: block; }
)";

// What create_font() hands to litehtml as an opaque handle. It owns one reference to |face|, which
// delete_font() gives up. |descent| is the rounded value that layout was told, kept so that
// draw_text() can find the baseline from the bottom of a text box.
struct Font {
  cairo_font_face_t* face = nullptr;
  double size = 0;
  bool underline = false;
  bool line_through = false;
  double descent = 0;
};

// litehtml's channels run from 0 to 255 and cairo's from 0 to 1, so an alpha of 51 becomes 0.2.
void SetColor(cairo_t* cr, const litehtml::web_color& c) {
  cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0,
                        c.alpha / 255.0);
}

// Escapes text so that litehtml's parser reads the same characters back. Angle brackets are
// escaped in attributes as well, double quotes only there.
void AppendEscaped(std::string* out, const std::string& text, bool attr) {
  for (char c : text) {
    switch (c) {
      case '&':
        *out += "&amp;";
        break;
      case '<':
        *out += "&lt;";
        break;
      case '>':
        *out += "&gt;";
        break;
      case '"':
        if (attr) {
          *out += "&quot;";
          break;
        }
        // Outside an attribute a quote ends nothing, so it goes out like any other character.
        [[fallthrough]];
      default:
        *out += c;
    }
  }
}

bool IsVoid(const std::string& name) {
  static const char* const kVoid[] = {
      "area",  "base", "br",   "col",    "embed", "hr", "img",
      "input", "link", "meta", "source", "track", "wbr"};
  for (const char* v : kVoid) {
    if (name == v)
      return true;
  }
  return false;
}

// Raw-text elements keep their text as it is (style sheets).
bool IsRawText(const std::string& name) {
  return name == "style" || name == "script" || name == "xmp" ||
         name == "noscript";
}

// A <canvas> lays out as an image of its bitmap (its surface id in the
// snapshot; its fallback content is not shown), at its size.
constexpr std::string_view kCanvasScheme = "qv-canvas:";

// The attributes are copied, so that styles, classes and ids still match, but the tag written is
// <img>: a selector on the name "canvas" does not reach it.
void SerializeCanvas(const SnapshotNode& node, std::string* out) {
  *out += "<img";
  bool has_width = false;
  bool has_height = false;
  for (const auto& attribute : node.attributes) {
    // A src of the page's own is dropped, so the one written below is the only one in the tag.
    if (attribute.first == "src")
      continue;
    has_width |= attribute.first == "width";
    has_height |= attribute.first == "height";
    *out += ' ';
    *out += attribute.first;
    *out += "=\"";
    AppendEscaped(out, attribute.second, true);
    *out += '"';
  }
  // HTML gives a canvas 300 by 150 pixels by default. Each side is filled in by itself: with only
  // width="500" the box is 500 by 150.
  if (!has_width)
    *out += " width=\"300\"";
  if (!has_height)
    *out += " height=\"150\"";
  // The snapshot carries a canvas's surface id as a negative |frame_id|: -7 is written as
  // "qv-canvas:7", from which load_image() reads 7 again. With zero or more there is no bitmap,
  // and the image gets no source.
  if (node.frame_id < 0)
    *out += " src=\"" + std::string(kCanvasScheme) +
            std::to_string(-node.frame_id) + '"';
  *out += '>';
}

// Writes one node and its subtree as HTML for litehtml to parse again. |raw| tells whether the
// parent is a raw-text element, which the caller has to pass down because this function does not
// look at the parent. The recursion uses one call per level of the tree.
void Serialize(const SnapshotNode& node, bool raw, std::string* out) {
  if (node.is_text) {
    if (raw)
      *out += node.text;
    else
      AppendEscaped(out, node.text, false);
    return;
  }
  // Script, templates and frames' contents are never laid out here.
  if (node.local_name == "script" || node.local_name == "template")
    return;
  if (node.local_name == "canvas") {
    SerializeCanvas(node, out);
    return;
  }
  *out += '<';
  *out += node.local_name;
  for (const auto& attribute : node.attributes) {
    // Only a <canvas> shows a canvas's pixels.
    if (node.local_name == "img" && attribute.first == "src" &&
        attribute.second.compare(0, kCanvasScheme.size(), kCanvasScheme) == 0)
      continue;
    *out += ' ';
    *out += attribute.first;
    *out += "=\"";
    AppendEscaped(out, attribute.second, true);
    *out += '"';
  }
  *out += '>';
  if (IsVoid(node.local_name))
    return;
  const bool child_raw = IsRawText(node.local_name);
  bool after_break = false;
  for (const SnapshotNode& child : node.children) {
    const bool is_break = !child.is_text && child.local_name == "br";
    // litehtml breaks lines with <br> as an empty block: a zero-width
    // space between two makes the empty line between them a line high.
    if (is_break && after_break)
      *out += "\u200b";
    // Updated for each child, so anything between two breaks resets it: "<br><br>" gets a
    // zero-width space, "<br>text<br>" does not.
    after_break = is_break;
    Serialize(child, child_raw, out);
  }
  *out += "</";
  *out += node.local_name;
  *out += '>';
}

// The bodies of "@page { ... }" rules in a document's text.
std::string ExtractPageRules(const std::string& html) {
  // Each body is followed by a semicolon, so that a last declaration without one does not run into
  // the next rule: "@page { size: A4 } @page { margin: 0 }" gives " size: A4 ; margin: 0 ;". Just
  // the given text is searched, so rules in linked sheets are not found.
  std::string rules;
  size_t at = 0;
  while ((at = html.find("@page", at)) != std::string::npos) {
    size_t open = html.find('{', at);
    // When there is no opening brace, npos is passed on, and the one check below covers both
    // missing braces.
    size_t close = open == std::string::npos ? open : html.find('}', open);
    if (close == std::string::npos)
      break;
    rules += html.substr(open + 1, close - open - 1);
    rules += ';';
    // Going on from the closing brace moves the search forward each time, which is what ends the
    // loop.
    at = close;
  }
  return rules;
}

}  // namespace

// The litehtml side of the class: it owns the document and answers its callbacks for fonts,
// images, style sheets and drawing. Build() sets the viewport and the frame and then parses and
// lays out, during which litehtml calls back for metrics, images and sheets. Paint() and the
// getters work on the finished document until the next Build().
class StyledLayout::Container : public litehtml::document_container {
 public:
  Container() {
    context_.load_master_stylesheet(kUserAgentSheet);
    // Layout needs text metrics long before there is anything to paint on, so a one-pixel surface
    // provides a context that is used for measuring.
    measure_surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    measure_ = cairo_create(measure_surface_);
  }
  ~Container() {
    // The document gives its fonts back through delete_font() as it goes, so it is released while
    // the rest of this object is still whole.
    document_.reset();
    cairo_destroy(measure_);
    cairo_surface_destroy(measure_surface_);
  }

  void Build(WebLocalFrameImpl* frame,
             int width,
             int height,
             const std::string& user_css,
             bool print = false) {
    print_ = print;
    page_rule_.clear();
    // Dropped before the snapshot is taken: if that fails, empty() is true and the previous page
    // is not shown in place of the new one.
    document_.reset();
    images_.clear();
    frame_ = frame;
    // Zero or negative sizes are raised to 1, so neither render() nor the media queries see them.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    SnapshotNode root;
    if (!frame || !frame->Snapshot(&root))
      return;
    // Only the starting point: a base URL in the document can replace it through set_base_url()
    // during the parse.
    base_url_ = frame->url();
    std::string html;
    for (const SnapshotNode& child : root.children)
      Serialize(child, false, &html);
    if (print_)
      page_rule_ = ExtractPageRules(html);
    litehtml::css user_styles;
    if (!user_css.empty())
      user_styles.parse_stylesheet(user_css.c_str(), nullptr, nullptr,
                                   litehtml::media_query_list::ptr());
    // This calls back into the object while it runs, for instance into import_css(), so the frame,
    // the viewport, |print_| and the base URL have to be set before it.
    document_ = litehtml::document::createFromUTF8(
        html.c_str(), this, &context_,
        user_css.empty() ? nullptr : &user_styles);
    if (document_)
      document_->render(width_);
    // Ends fetching: with no frame, load_image() and import_css() return early, so painting later
    // does no network work and no pointer to a frame that may go away is kept.
    frame_ = nullptr;
  }

  void Paint(cairo_t* cr, const WebRect& rect, bool transparent) {
    cairo_save(cr);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
    // SOURCE replaces the pixels where OVER would blend. Painting transparent black with OVER
    // would change nothing; this way it clears the area. OVER is set again before the document
    // draws.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (transparent)
      cairo_set_source_rgba(cr, 0, 0, 0, 0);
    else
      cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    if (document_) {
      litehtml::position clip(rect.x, rect.y, rect.width, rect.height);
      // set_clip() and del_clip() are not given a context, so they get the current one through
      // this field, for the length of the draw only.
      cr_ = cr;
      document_->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
      cr_ = nullptr;
    }
    cairo_restore(cr);
  }

  int content_height() const { return document_ ? document_->height() : 0; }
  int content_width() const { return document_ ? document_->width() : 0; }
  const std::string& page_rule() const { return page_rule_; }

  // Returns the bottom edge of each page in document coordinates, rising, with at most |max_pages|
  // entries; each page starts where the one before ends. A height of 2500 with pages of 1000 and
  // no boxes in the way gives 1000, 2000 and 2500. A page height of zero or less gives no pages,
  // as the loop could not move on.
  std::vector<int> PageBreaks(int page_height, size_t max_pages) const {
    std::vector<int> breaks;
    const int height = content_height();
    if (page_height <= 0)
      return breaks;
    // The bands of lines: leaf boxes (words, images) merged where they
    // overlap; a page may end only between bands.
    std::vector<std::pair<int, int>> boxes;
    if (document_)
      CollectLeaves(document_->root(), &boxes);
    // Sorted by top edge, so that one pass which looks only at the last band is enough to merge
    // them.
    std::sort(boxes.begin(), boxes.end());
    std::vector<std::pair<int, int>> bands;
    for (const auto& box : boxes) {
      // Boxes that merely touch stay apart: 0 to 20 and 20 to 40 are two bands with a possible
      // break at 20, while 0 to 20 and 15 to 30 become one band from 0 to 30.
      if (!bands.empty() && box.first < bands.back().second)
        bands.back().second = std::max(bands.back().second, box.second);
      else
        bands.push_back(box);
    }
    int start = 0;
    while (breaks.size() < max_pages) {
      int end = start + page_height;
      if (end >= height) {
        // The last page ends at the content's end, but at least one pixel below its start: a
        // document of height 0 still gives one page, ending at 1.
        breaks.push_back(std::max(height, start + 1));
        break;
      }
      // The band that holds |end|, if any, moves the break to its top
      // unless it starts the page (taller than a page: cut).
      auto it = std::upper_bound(bands.begin(), bands.end(),
                                 std::make_pair(end, INT32_MAX));
      // The search found the first band that starts below |end|, since INT32_MAX as second value
      // sorts after other bands with the same top. The one before it is therefore the last that
      // starts at or above |end|.
      if (it != bands.begin()) {
        --it;
        // With |end| at 1000, a band from 990 to 1010 moves the break up to 990. A band from 0 to
        // 1500 on a page that starts at 0 is cut instead, because moving the break to its top
        // would leave an empty page and repeat forever.
        if (it->first < end && it->second > end && it->first > start)
          end = it->first;
      }
      breaks.push_back(end);
      start = end;
    }
    return breaks;
  }
  bool empty() const { return !document_; }

  // litehtml::document_container
  litehtml::uint_ptr create_font(const litehtml::tchar_t* face_name,
                                 int size,
                                 int weight,
                                 litehtml::font_style italic,
                                 unsigned int decoration,
                                 litehtml::font_metrics* fm) override {
    // litehtml holds this as a plain handle, and the object lives until delete_font() gets it
    // back.
    auto* font = new Font;
    // These font faces know two weights, so a CSS weight of 600 or more is bold and a lower one
    // normal.
    font->face = cairo_toy_font_face_create(
        FamilyFrom(face_name).c_str(),
        italic == litehtml::fontStyleItalic ? CAIRO_FONT_SLANT_ITALIC
                                            : CAIRO_FONT_SLANT_NORMAL,
        weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    font->size = size;
    font->underline = decoration & litehtml::font_decoration_underline;
    font->line_through = decoration & litehtml::font_decoration_linethrough;
    Use(measure_, font);
    cairo_font_extents_t extents;
    cairo_font_extents(measure_, &extents);
    cairo_text_extents_t x;
    cairo_text_extents(measure_, "x", &x);
    if (fm) {
      // Adding 0.5 before the cast rounds to the nearest pixel. The height is the sum of the
      // rounded parts, so the three agree: an ascent of 14.6 and a descent of 3.9 give 15, 4 and
      // 19.
      fm->ascent = static_cast<int>(extents.ascent + 0.5);
      fm->descent = static_cast<int>(extents.descent + 0.5);
      fm->height = fm->ascent + fm->descent;
      // The bearing is measured downwards from the baseline and is negative for a letter that
      // stands on it, so its negation is the height of the "x".
      fm->x_height = static_cast<int>(-x.y_bearing + 0.5);
      // Spaces leave no mark of their own and need drawing only when a line has to run on beneath
      // or through them.
      fm->draw_spaces = font->underline || font->line_through;
      font->descent = fm->descent;
    }
    return reinterpret_cast<litehtml::uint_ptr>(font);
  }

  void delete_font(litehtml::uint_ptr handle) override {
    auto* font = reinterpret_cast<Font*>(handle);
    if (!font)
      return;
    cairo_font_face_destroy(font->face);
    delete font;
  }

  int text_width(const litehtml::tchar_t* text,
                 litehtml::uint_ptr handle) override {
    Use(measure_, reinterpret_cast<Font*>(handle));
    cairo_text_extents_t extents;
    cairo_text_extents(measure_, text, &extents);
    // The advance counts spaces and side bearings, which the inked width does not, so the next
    // word starts where the font wants it.
    return static_cast<int>(extents.x_advance + 0.5);
  }

  void draw_text(litehtml::uint_ptr hdc,
                 const litehtml::tchar_t* text,
                 litehtml::uint_ptr handle,
                 litehtml::web_color color,
                 const litehtml::position& pos) override {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    auto* font = reinterpret_cast<Font*>(handle);
    cairo_save(cr);
    Use(cr, font);
    SetColor(cr, color);
    // The bottom of the text box lies one descent below the baseline: a bottom of 40 with a
    // descent of 4 puts the baseline at 36.
    const double baseline = pos.bottom() - font->descent;
    cairo_move_to(cr, pos.x, baseline);
    cairo_show_text(cr, text);
    if (font->underline || font->line_through) {
      // Measured by the same function that layout uses, so the line is as long as the box that the
      // text was given.
      const double width = text_width(text, handle);
      const double y =
          font->underline ? baseline + 1.5 : baseline - font->size * 0.3;
      cairo_set_line_width(cr, 1);
      cairo_move_to(cr, pos.x, y);
      cairo_line_to(cr, pos.x + width, y);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }

  // CSS has 72 points and 96 pixels to the inch, so 12 pt is 16 px. The integer division rounds
  // down: 10 pt becomes 13.
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  const litehtml::tchar_t* get_default_font_name() const override {
    return kDefaultFont;
  }

  void draw_list_marker(litehtml::uint_ptr hdc,
                        const litehtml::list_marker& marker) override {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    cairo_save(cr);
    SetColor(cr, marker.color);
    const auto& p = marker.pos;
    if (marker.marker_type == litehtml::list_style_type_square) {
      cairo_rectangle(cr, p.x, p.y, p.width, p.height);
      cairo_fill(cr);
    } else if (marker.marker_type != litehtml::list_style_type_none) {
      cairo_arc(cr, p.x + p.width / 2.0, p.y + p.height / 2.0, p.width / 2.0, 0,
                2 * 3.14159265358979);
      if (marker.marker_type == litehtml::list_style_type_circle) {
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
      } else {
        cairo_fill(cr);
      }
    }
    cairo_restore(cr);
  }

  void load_image(const litehtml::tchar_t* src,
                  const litehtml::tchar_t* baseurl,
                  bool) override {
    // The resolved URL is the key into |images_|. get_image_size() and draw_background() look the
    // image up in the same way, so a change to the resolving has to be made in all three.
    const std::string key = Resolve(src, baseurl).spec();
    // A null entry counts as present: an image that failed once is not fetched again during this
    // build, however often the page uses it.
    if (images_.count(key) || !frame_)
      return;
    if (key.compare(0, kCanvasScheme.size(), kCanvasScheme) == 0) {
      CanvasSurface* canvas =
          CanvasSurface::FromId(atoi(key.c_str() + kCanvasScheme.size()));
      // The reference returned here passes to the shared_ptr below, which destroys the surface
      // when the entry goes.
      cairo_surface_t* pixels = canvas ? canvas->CopySurface() : nullptr;
      images_[key] = pixels ? std::shared_ptr<cairo_surface_t>(
                                  pixels, cairo_surface_destroy)
                            : nullptr;
      return;
    }
    std::string data;
    images_[key] = Fetch(key, &data) ? DecodePngSurface(data) : nullptr;
  }

  void get_image_size(const litehtml::tchar_t* src,
                      const litehtml::tchar_t* baseurl,
                      litehtml::size& sz) override {
    auto it = images_.find(Resolve(src, baseurl).spec());
    // An image that was not loaded, or failed to, has size zero, so it takes only the room that
    // the page's styles or attributes give it.
    if (it == images_.end() || !it->second) {
      sz.width = sz.height = 0;
      return;
    }
    sz.width = cairo_image_surface_get_width(it->second.get());
    sz.height = cairo_image_surface_get_height(it->second.get());
  }

  void draw_background(litehtml::uint_ptr hdc,
                       const litehtml::background_paint& bg) override {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    cairo_save(cr);
    const auto& box = bg.clip_box;
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    // Keeps both the colour and the image inside the box, so a tile or an image larger than it
    // does not spill over its neighbours.
    cairo_clip(cr);
    if (bg.color.alpha) {
      SetColor(cr, bg.color);
      cairo_paint(cr);
    }
    auto it =
        images_.find(Resolve(bg.image.c_str(), bg.baseurl.c_str()).spec());
    if (!bg.image.empty() && it != images_.end() && it->second &&
        bg.image_size.width > 0 && bg.image_size.height > 0) {
      cairo_surface_t* image = it->second.get();
      // How far the image is stretched from its natural size: 50 pixels shown at 100 make 2. The
      // sizes tested above are positive, so the inverses below are finite.
      const double sx = static_cast<double>(bg.image_size.width) /
                        cairo_image_surface_get_width(image);
      const double sy = static_cast<double>(bg.image_size.height) /
                        cairo_image_surface_get_height(image);
      cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
      cairo_matrix_t matrix;
      // A pattern's matrix maps page positions to image positions, the inverse of how the image is
      // placed, hence 1 / sx. With a scale of 2 and the image at x = 10, page x 30 reads image
      // pixel (30 - 10) / 2 = 10.
      cairo_matrix_init_scale(&matrix, 1 / sx, 1 / sy);
      // First to the image's origin, then to its natural size.
      cairo_matrix_translate(&matrix, -bg.position_x, -bg.position_y);
      cairo_pattern_set_matrix(pattern, &matrix);
      const bool repeat_x = bg.repeat == litehtml::background_repeat_repeat ||
                            bg.repeat == litehtml::background_repeat_repeat_x;
      const bool repeat_y = bg.repeat == litehtml::background_repeat_repeat ||
                            bg.repeat == litehtml::background_repeat_repeat_y;
      // Scaling samples past the edges: a single image repeats its edge
      // pixels there rather than blending in transparency.
      cairo_pattern_set_extend(pattern, repeat_x || repeat_y
                                            ? CAIRO_EXTEND_REPEAT
                                            : CAIRO_EXTEND_PAD);
      cairo_set_source(cr, pattern);
      // The extend mode holds for both axes at once, so the rectangle limits the axis that must
      // not repeat: repeat-x fills the box's whole width but is only one image high.
      double x = repeat_x ? box.x : bg.position_x;
      double y = repeat_y ? box.y : bg.position_y;
      double w = repeat_x ? box.width : bg.image_size.width;
      double h = repeat_y ? box.height : bg.image_size.height;
      cairo_rectangle(cr, x, y, w, h);
      cairo_fill(cr);
      cairo_pattern_destroy(pattern);
    }
    cairo_restore(cr);
  }

  void draw_borders(litehtml::uint_ptr hdc,
                    const litehtml::borders& b,
                    const litehtml::position& p,
                    bool) override {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    cairo_save(cr);
    auto side = [&](const litehtml::border& border, double x, double y,
                    double w, double h) {
      if (border.width <= 0 || border.style == litehtml::border_style_none ||
          border.style == litehtml::border_style_hidden) {
        return;
      }
      SetColor(cr, border.color);
      cairo_rectangle(cr, x, y, w, h);
      cairo_fill(cr);
    };
    // Top and bottom span the full width, corners included, and left and right the full height.
    // The sides are painted later and over them, so a corner shows the colour of the left or right
    // border where that is visible.
    side(b.top, p.x, p.y, p.width, b.top.width);
    side(b.bottom, p.x, p.bottom() - b.bottom.width, p.width, b.bottom.width);
    side(b.left, p.x, p.y, b.left.width, p.height);
    side(b.right, p.right() - b.right.width, p.y, b.right.width, p.height);
    cairo_restore(cr);
  }

  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t* base_url) override {
    if (base_url) {
      // Resolved against the current base, so a relative base URL works; one that gives no valid
      // URL leaves the base as it was.
      GURL url = base_url_.Resolve(base_url);
      if (url.is_valid())
        base_url_ = url;
    }
  }
  void link(const std::shared_ptr<litehtml::document>&,
            const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t*,
                       const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text,
                      litehtml::text_transform tt) override {
    if (tt == litehtml::text_transform_uppercase) {
      // toupper() is undefined for negative values, which a plain char can have for bytes above
      // 127, so each byte is made unsigned first.
      for (char& c : text)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    } else if (tt == litehtml::text_transform_lowercase) {
      for (char& c : text)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    }
  }

  // <link rel=stylesheet> and @import: fetched through the frame.
  void import_css(litehtml::tstring& text,
                  const litehtml::tstring& url,
                  litehtml::tstring& baseurl) override {
    // Emptied before anything can fail, so each early return hands litehtml a blank sheet.
    text.clear();
    if (!frame_)
      return;
    GURL resolved = Resolve(url.c_str(), baseurl.c_str());
    std::string data;
    if (!resolved.is_valid() || !Fetch(resolved.spec(), &data) ||
        data.size() > kMaxSheetSize) {
      return;
    }
    text = data;
    // URLs inside the sheet are relative to the sheet and not to the page, so litehtml is given
    // the sheet's own address to pass back with them.
    baseurl = resolved.spec();
  }

  void set_clip(const litehtml::position& pos,
                const litehtml::border_radiuses&,
                bool,
                bool) override {
    if (!cr_)
      return;
    // Each clip is one saved state, which del_clip() restores. Clips therefore nest, an inner one
    // can only narrow the outer, and they have to be removed in reverse order.
    cairo_save(cr_);
    cairo_rectangle(cr_, pos.x, pos.y, pos.width, pos.height);
    cairo_clip(cr_);
    ++clips_;
  }
  void del_clip() override {
    // Without the count, a surplus call would restore the state that Paint() saved and so remove
    // its clip in the middle of the draw.
    if (cr_ && clips_ > 0) {
      cairo_restore(cr_);
      --clips_;
    }
  }

  void get_client_rect(litehtml::position& client) const override {
    client = litehtml::position(0, 0, width_, height_);
  }

  std::shared_ptr<litehtml::element> create_element(
      const litehtml::tchar_t*,
      const litehtml::string_map&,
      const std::shared_ptr<litehtml::document>&) override {
    // Null leaves it to litehtml to make its own element for the tag.
    return nullptr;
  }

  void get_media_features(litehtml::media_features& media) const override {
    // Decides which @media blocks apply: those for print after BuildForPrint(), those for the
    // screen otherwise.
    media.type =
        print_ ? litehtml::media_type_print : litehtml::media_type_screen;
    // The device is reported to be as large as the viewport, so width and device-width queries
    // give the same answer.
    media.width = media.device_width = width_;
    media.height = media.device_height = height_;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
  }

  void get_language(litehtml::tstring& language,
                    litehtml::tstring& culture) const override {
    language = "en";
    culture.clear();
  }

 private:
  // Collects the top and bottom of each childless element for PageBreaks(), by recursion over the
  // element tree. Elements with children are left out, as a container may be split between its
  // lines; boxes without height are too, since no break can cut them.
  static void CollectLeaves(const litehtml::element::ptr& element,
                            std::vector<std::pair<int, int>>* boxes) {
    if (!element)
      return;
    const size_t count = element->get_children_count();
    if (count == 0) {
      litehtml::position pos = element->get_placement();
      if (pos.height > 0)
        boxes->emplace_back(pos.y, pos.y + pos.height);
      return;
    }
    for (size_t i = 0; i < count; ++i)
      CollectLeaves(element->get_child(static_cast<int>(i)), boxes);
  }

  // Takes the first family of a CSS list and drops its quotes and outer spaces: '"Open Sans",
  // serif' gives Open Sans. The families after the first are not tried, and a null or blank list
  // gives the default font.
  static std::string FamilyFrom(const char* list) {
    std::string first = list ? list : "";
    size_t comma = first.find(',');
    if (comma != std::string::npos)
      first.resize(comma);
    first.erase(std::remove(first.begin(), first.end(), '"'), first.end());
    first.erase(std::remove(first.begin(), first.end(), '\''), first.end());
    litehtml::trim(first);
    return first.empty() ? kDefaultFont : first;
  }

  static void Use(cairo_t* cr, Font* font) {
    cairo_set_font_face(cr, font->face);
    cairo_set_font_size(cr, font->size);
  }

  GURL Resolve(const char* src, const char* baseurl) const {
    // |baseurl| is the address of the sheet that a URL was found in, as import_css() reported it;
    // when it is null or empty the page's own base applies.
    GURL base = baseurl && *baseurl ? base_url_.Resolve(baseurl) : base_url_;
    return base.Resolve(src ? src : "");
  }

  // Blocks until the answer is there. |frame_| is used unchecked, so callers have to test it
  // first, as load_image() and import_css() do.
  bool Fetch(const std::string& url, std::string* data) {
    WebURLResponse response;
    std::string error;
    return frame_->FetchSynchronously(WebURLRequest(GURL(url)), &response, data,
                                      &error) &&
           response.httpStatusCode() < 400;
  }

  // Declared ahead of |document_|, which was created with a pointer to it, so that it is destroyed
  // later.
  litehtml::context context_;
  litehtml::document::ptr document_;
  // Decoded images by resolved URL for the current build; a null value records one that could not
  // be loaded.
  std::map<std::string, std::shared_ptr<cairo_surface_t>> images_;
  WebLocalFrameImpl* frame_ = nullptr;
  GURL base_url_;
  int width_ = 1;
  int height_ = 1;
  cairo_t* cr_ = nullptr;
  int clips_ = 0;
  bool print_ = false;
  std::string page_rule_;
  cairo_surface_t* measure_surface_;
  cairo_t* measure_;
};

StyledLayout::StyledLayout() : container_(std::make_unique<Container>()) {}
StyledLayout::~StyledLayout() = default;

void StyledLayout::Build(WebLocalFrameImpl* frame,
                         int width,
                         int height,
                         const std::string& user_css) {
  container_->Build(frame, width, height, user_css);
}

void StyledLayout::Paint(cairo_t* cr,
                         const WebRect& rect,
                         bool transparent) const {
  // An empty rectangle has nothing to clear or draw, so the context is left untouched.
  if (rect.isEmpty())
    return;
  container_->Paint(cr, rect, transparent);
}

int StyledLayout::content_height() const {
  return container_->content_height();
}

bool StyledLayout::empty() const {
  return container_->empty();
}

void StyledLayout::BuildForPrint(WebLocalFrameImpl* frame,
                                 int width,
                                 int page_height,
                                 const std::string& user_css) {
  // The page height takes the place of the viewport height, so height queries and
  // get_client_rect() see one page. The last argument selects print media and has the @page rules
  // collected.
  container_->Build(frame, width, page_height, user_css, true);
}

int StyledLayout::content_width() const {
  return container_->content_width();
}

std::vector<int> StyledLayout::PageBreaks(int page_height,
                                          size_t max_pages) const {
  return container_->PageBreaks(page_height, max_pages);
}

const std::string& StyledLayout::page_rule() const {
  return container_->page_rule();
}

// static
std::string StyledLayout::PageRuleOf(WebLocalFrameImpl* frame) {
  // Needs only a snapshot and no layout, so a caller can read the @page rules before it settles
  // the width and page height for BuildForPrint(). Without a frame or a snapshot the result is
  // empty, the same as for a document that has no such rules.
  SnapshotNode root;
  if (!frame || !frame->Snapshot(&root))
    return std::string();
  std::string html;
  for (const SnapshotNode& child : root.children)
    Serialize(child, false, &html);
  return ExtractPageRules(html);
}

}  // namespace blink

#endif  // defined(QV_HAVE_LITEHTML)
