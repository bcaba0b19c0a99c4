// Copyright (c) The qv authors.

#include "blink/core/layout/styled_layout.h"

#include <string.h>

#include <stdint.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <litehtml/litehtml.h>

#include "blink/core/layout/layout_source.h"
#include "blink/core/layout/user_sheet.h"
#include "blink/core/paint/image_surface.h"
#include "url/gurl.h"

namespace blink {

namespace {

// Style sheets larger than this are not applied.
constexpr size_t kMaxSheetSize = 8 * 1024 * 1024;
// What one document keeps of its sheets and decoded images: past these,
// further ones are left out.
constexpr size_t kMaxSheetBytes = 32 * 1024 * 1024;
constexpr size_t kMaxImageBytes = 512 * 1024 * 1024;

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
img, button, input, select, textarea, meter, progress {
  display: inline-block; }
input[type=hidden] { display: none; }
br { display: block; }
iframe { display: inline-block; width: 300px; height: 150px;
  border: 2px inset; }
canvas { display: inline-block; width: 300px; height: 150px; }
)";

struct Font {
  cairo_font_face_t* face = nullptr;
  double size = 0;
  bool underline = false;
  bool line_through = false;
  double descent = 0;
};

void SetColor(cairo_t* cr, const litehtml::web_color& c) {
  cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0,
                        c.alpha / 255.0);
}

}  // namespace

namespace {

// An attribute's non-negative integer (after leading spaces) as a length:
// "<n>px", or "<n>%" when |percent| allows a following percent sign;
// empty when it is none. Past kMaxDimension it is kMaxDimension.
constexpr long long kMaxDimension = 1 << 24;
std::string Dimension(const char* value, bool percent) {
  if (!value)
    return std::string();
  while (*value == ' ' || *value == '\t' || *value == '\n' || *value == '\r' ||
         *value == '\f') {
    ++value;
  }
  if (*value == '+')
    ++value;
  if (*value < '0' || *value > '9')
    return std::string();
  long long n = 0;
  for (; *value >= '0' && *value <= '9'; ++value)
    n = std::min(kMaxDimension, n * 10 + (*value - '0'));
  return std::to_string(n) + (percent && *value == '%' ? "%" : "px");
}

// A replaced element: painted as the box it is (background, borders),
// then its content by the layout's ReplacedPainter.
class ReplacedElement : public litehtml::html_tag {
 public:
  using Paint =
      std::function<void(ReplacedElement*, const litehtml::position&)>;
  ReplacedElement(const std::shared_ptr<litehtml::document>& doc, Paint paint)
      : litehtml::html_tag(doc), paint_(std::move(paint)) {}

  // The width and height attributes size the box unless the author's
  // sheets say otherwise (above the user agent's sheet, below the author's).
  void parse_attributes() override {
    // A canvas's are its bitmap's size; an iframe's may be percentages.
    const bool percent = strcmp(get_tagName(), "canvas") != 0;
    for (const char* name : {"width", "height"}) {
      const std::string value = Dimension(get_attr(name), percent);
      if (!value.empty())
        m_style.add_property(name, value.c_str(), nullptr, false, this);
    }
    litehtml::html_tag::parse_attributes();
  }

  void draw(litehtml::uint_ptr hdc,
            int x,
            int y,
            const litehtml::position* clip) override {
    litehtml::html_tag::draw(hdc, x, y, clip);
    litehtml::position content = get_position();
    content.x += x;
    content.y += y;
    if (content.width > 0 && content.height > 0)
      paint_(this, content);
  }

 private:
  Paint paint_;
};

int IntAttribute(const litehtml::element* el, const char* name) {
  const char* value = el->get_attr(name);
  return value ? atoi(value) : -1;
}

WebRect ToRect(const litehtml::position& p) {
  return WebRect(p.x, p.y, std::max(0, p.width), std::max(0, p.height));
}

// The border box from the content box |p| of |el|.
litehtml::position BorderBox(const litehtml::element* el,
                             const litehtml::position& p) {
  const litehtml::margins pad = el->get_paddings();
  const litehtml::margins border = el->get_borders();
  return litehtml::position(
      p.x - pad.left - border.left, p.y - pad.top - border.top,
      p.width + pad.left + pad.right + border.left + border.right,
      p.height + pad.top + pad.bottom + border.top + border.bottom);
}

bool IsInlineDisplay(litehtml::style_display d) {
  return d == litehtml::display_inline || d == litehtml::display_inline_text;
}

const char* DisplayName(litehtml::style_display d) {
  switch (d) {
    case litehtml::display_none:
      return "none";
    case litehtml::display_block:
      return "block";
    case litehtml::display_inline:
    case litehtml::display_inline_text:
      return "inline";
    case litehtml::display_inline_block:
      return "inline-block";
    case litehtml::display_inline_table:
      return "inline-table";
    case litehtml::display_list_item:
      return "list-item";
    case litehtml::display_table:
      return "table";
    case litehtml::display_table_caption:
      return "table-caption";
    case litehtml::display_table_cell:
      return "table-cell";
    case litehtml::display_table_column:
      return "table-column";
    case litehtml::display_table_column_group:
      return "table-column-group";
    case litehtml::display_table_footer_group:
      return "table-footer-group";
    case litehtml::display_table_header_group:
      return "table-header-group";
    case litehtml::display_table_row:
      return "table-row";
    case litehtml::display_table_row_group:
      return "table-row-group";
  }
  return "inline";
}

const char* PositionName(litehtml::element_position p) {
  switch (p) {
    case litehtml::element_position_relative:
      return "relative";
    case litehtml::element_position_absolute:
      return "absolute";
    case litehtml::element_position_fixed:
      return "fixed";
    default:
      return "static";
  }
}

std::string Px(int value) {
  return std::to_string(value) + "px";
}

// Properties whose cascaded value is the computed one as far as scripts
// read them (keywords, colours: the scripts normalise colours), with
// whether they inherit and their initial value.
struct Cascaded {
  const char* name;
  bool inherited;
  const char* initial;
};
constexpr Cascaded kCascaded[] = {
    {"color", true, "rgb(0, 0, 0)"},
    {"background-color", false, "rgba(0, 0, 0, 0)"},
    {"background-image", false, "none"},
    {"font-family", true, "DejaVu Sans"},
    {"font-weight", true, "400"},
    {"font-style", true, "normal"},
    {"text-align", true, "start"},
    {"text-decoration", false, "none"},
    {"text-transform", true, "none"},
    {"white-space", true, "normal"},
    {"visibility", true, "visible"},
    {"cursor", true, "auto"},
    {"list-style-type", true, "disc"},
    {"vertical-align", false, "baseline"},
    {"float", false, "none"},
    {"clear", false, "none"},
    {"overflow", false, "visible"},
    {"z-index", false, "auto"},
    {"opacity", false, "1"},
    {"box-sizing", false, "content-box"},
    {"border-top-style", false, "none"},
    {"border-right-style", false, "none"},
    {"border-bottom-style", false, "none"},
    {"border-left-style", false, "none"},
    {"border-top-color", false, "currentcolor"},
    {"border-right-color", false, "currentcolor"},
    {"border-bottom-color", false, "currentcolor"},
    {"border-left-color", false, "currentcolor"},
    {"top", false, "auto"},
    {"right", false, "auto"},
    {"bottom", false, "auto"},
    {"left", false, "auto"},
    {"-webkit-app-region", false, "none"},
    {"pointer-events", true, "auto"},
};

std::string FontWeight(const std::string& value) {
  if (value == "normal")
    return "400";
  if (value == "bold")
    return "700";
  return value;
}

}  // namespace

class StyledLayout::Container : public litehtml::document_container {
 public:
  Container() {
    ua_context_.load_master_stylesheet(kUserAgentSheet);
    measure_surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    measure_ = cairo_create(measure_surface_);
  }
  ~Container() {
    document_.reset();
    cairo_destroy(measure_);
    cairo_surface_destroy(measure_surface_);
  }

  void Build(const std::string& html,
             const std::string& base_url,
             int width,
             int height,
             const std::string& user_css,
             const std::string& inserted_css,
             Fetcher* fetcher) {
    document_.reset();
    nodes_.clear();
    replaced_.clear();
    fetcher_ = fetcher;
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    base_url_ = GURL(base_url);
    SetUserSheet(user_css);
    mentions_app_region_ =
        Mentions(html) || Mentions(user_css) || Mentions(inserted_css);
    inserted_css_ = inserted_css.empty() ? nullptr : &inserted_css;
    document_ = litehtml::document::createFromUTF8(
        html.c_str(), this, context_.get(),
        user_important_ ? user_important_.get() : nullptr);
    inserted_css_ = nullptr;
    if (document_) {
      document_->render(width_);
      Index(document_->root().get());
    }
    fetcher_ = nullptr;
  }

  void ClearResources() {
    images_.clear();
    sheets_.clear();
    image_bytes_ = 0;
    sheet_bytes_ = 0;
  }

  void Paint(cairo_t* cr,
             const WebRect& rect,
             Backdrop backdrop,
             ReplacedPainter* painter) {
    cairo_save(cr);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
    if (backdrop != Backdrop::kKeep) {
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      if (backdrop == Backdrop::kClear)
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
      else
        cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    if (document_) {
      litehtml::position clip(rect.x, rect.y, rect.width, rect.height);
      cr_ = cr;
      painter_ = painter;
      document_->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
      while (clips_ > 0)
        del_clip();
      painter_ = nullptr;
      cr_ = nullptr;
    }
    cairo_restore(cr);
  }

  bool empty() const { return !document_; }
  int content_width() const { return document_ ? document_->width() : 0; }
  int content_height() const { return document_ ? document_->height() : 0; }

  litehtml::element* Node(int node) const {
    if (node < 0 || static_cast<size_t>(node) >= nodes_.size())
      return nullptr;
    return nodes_[node];
  }

  bool BoxOf(int node, Box* box) const {
    litehtml::element* el = Node(node);
    if (!el || !Displayed(el))
      return false;
    const litehtml::style_display display = el->get_display();
    litehtml::position content = Placement(el);
    if (IsInlineDisplay(display)) {
      litehtml::position::vector boxes;
      el->get_inline_boxes(boxes);
      const litehtml::position origin = ParentOrigin(el);
      litehtml::position all;
      bool first = true;
      for (litehtml::position b : boxes) {
        b.x += origin.x;
        b.y += origin.y;
        box->rects.push_back(ToRect(b));
        if (first) {
          all = b;
          first = false;
        } else {
          const int right = std::max(all.right(), b.right());
          const int bottom = std::max(all.bottom(), b.bottom());
          all.x = std::min(all.x, b.x);
          all.y = std::min(all.y, b.y);
          all.width = right - all.x;
          all.height = bottom - all.y;
        }
      }
      if (first) {
        // No line: an empty inline sits where litehtml placed it.
        all = litehtml::position(content.x, content.y, 0, 0);
        box->rects.push_back(ToRect(all));
      }
      box->border = ToRect(all);
      // Inline boxes have no client area.
      box->padding = WebRect();
    } else {
      const litehtml::position border = BorderBox(el, content);
      const litehtml::margins b = el->get_borders();
      box->border = ToRect(border);
      box->padding = WebRect(border.x + b.left, border.y + b.top,
                             std::max(0, border.width - b.left - b.right),
                             std::max(0, border.height - b.top - b.bottom));
      box->border_left = b.left;
      box->border_top = b.top;
      box->rects.push_back(box->border);
    }
    // What overflows the padding box counts into the scroll size.
    int right = box->padding.x + box->padding.width;
    int bottom = box->padding.y + box->padding.height;
    if (!IsInlineDisplay(display)) {
      for (const auto& child : Children(el)) {
        if (!Displayed(child.get()))
          continue;
        const litehtml::position c =
            BorderBox(child.get(), Placement(child.get()));
        right = std::max(right, c.right());
        bottom = std::max(bottom, c.bottom());
      }
    }
    box->scroll_width = std::max(0, right - box->padding.x);
    box->scroll_height = std::max(0, bottom - box->padding.y);
    if (IsInlineDisplay(display))
      box->scroll_width = box->scroll_height = 0;
    box->offset_parent = OffsetParent(el);
    if (strcmp(el->get_tagName(), "img") == 0) {
      litehtml::size natural;
      const char* src = el->get_attr("src");
      if (src) {
        auto it = images_.find(Resolve(src, nullptr).spec());
        if (it != images_.end() && it->second) {
          box->natural_width = cairo_image_surface_get_width(it->second.get());
          box->natural_height =
              cairo_image_surface_get_height(it->second.get());
        }
      }
    }
    return true;
  }

  int NodeAt(int x, int y) const {
    if (!document_ || x < 0 || y < 0 || x >= width_ || y >= height_)
      return -1;
    litehtml::element::ptr el =
        document_->root()->get_element_by_point(x, y, x, y);
    for (litehtml::element* e = el.get(); e; e = e->parent().get()) {
      const char* pointer = e->get_style_property("pointer-events", true, "");
      const int node = IntAttribute(e, kNodeAttribute);
      if (node >= 0 && strcmp(pointer, "none") != 0)
        return node;
    }
    // Every point of the viewport is over the root element.
    return IntAttribute(document_->root().get(), kNodeAttribute);
  }

  std::vector<std::pair<std::string, std::string>> ComputedValues(
      int node) const {
    std::vector<std::pair<std::string, std::string>> values;
    litehtml::element* el = Node(node);
    if (!el)
      return values;
    values.emplace_back("display", DisplayName(el->get_display()));
    values.emplace_back("position", PositionName(el->get_element_position()));
    for (const Cascaded& p : kCascaded) {
      const char* value = el->get_style_property(p.name, p.inherited, nullptr);
      std::string text = value && *value ? value : p.initial;
      if (strcmp(p.name, "font-weight") == 0)
        text = FontWeight(text);
      values.emplace_back(p.name, text);
    }
    values.emplace_back("font-size", Px(el->get_font_size()));
    const litehtml::margins margin = el->get_margins();
    const litehtml::margins padding = el->get_paddings();
    const litehtml::margins border = el->get_borders();
    const char* sides[] = {"top", "right", "bottom", "left"};
    const int margins[] = {margin.top, margin.right, margin.bottom,
                           margin.left};
    const int paddings[] = {padding.top, padding.right, padding.bottom,
                            padding.left};
    const int borders[] = {border.top, border.right, border.bottom,
                           border.left};
    for (int i = 0; i < 4; ++i) {
      values.emplace_back(std::string("margin-") + sides[i], Px(margins[i]));
      values.emplace_back(std::string("padding-") + sides[i], Px(paddings[i]));
      values.emplace_back(std::string("border-") + sides[i] + "-width",
                          Px(borders[i]));
    }
    // Used sizes of boxes; what has none answers its cascaded value.
    if (Displayed(el) && !IsInlineDisplay(el->get_display())) {
      const litehtml::position content = Placement(el);
      const bool border_box =
          strcmp(el->get_style_property("box-sizing", false, "content-box"),
                 "border-box") == 0;
      const int extra_w =
          border_box ? padding.left + padding.right + border.left + border.right
                     : 0;
      const int extra_h =
          border_box ? padding.top + padding.bottom + border.top + border.bottom
                     : 0;
      values.emplace_back("width", Px(content.width + extra_w));
      values.emplace_back("height", Px(content.height + extra_h));
    } else {
      values.emplace_back("width", "auto");
      values.emplace_back("height", "auto");
    }
    values.emplace_back("line-height",
                        el->get_style_property("line-height", true, "normal"));
    return values;
  }

  std::vector<Replaced> ReplacedElements() const {
    std::vector<Replaced> out;
    for (ReplacedElement* el : replaced_) {
      if (!Displayed(el))
        continue;
      out.push_back(ItemOf(el, Placement(el)));
    }
    return out;
  }

  std::vector<Region> AppRegions() const {
    std::vector<Region> out;
    // Without a mention in the sources no element can have the property.
    if (!mentions_app_region_)
      return out;
    for (litehtml::element* el : nodes_) {
      if (!el || !Displayed(el))
        continue;
      const char* value =
          el->get_style_property("-webkit-app-region", false, nullptr);
      if (!value)
        continue;
      Region region;
      if (strcmp(value, "drag") == 0)
        region.draggable = true;
      else if (strcmp(value, "no-drag") != 0)
        continue;
      Box box;
      if (!BoxOf(IntAttribute(el, kNodeAttribute), &box))
        continue;
      for (const WebRect& rect : box.rects) {
        if (rect.isEmpty())
          continue;
        region.bounds = rect;
        out.push_back(region);
      }
    }
    return out;
  }

  bool mentions_app_region() const { return mentions_app_region_; }

  void AddReplacedName(const std::string& name) {
    replaced_names_.insert(name);
  }

  void set_print_media(bool print) { print_ = print; }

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
    std::sort(boxes.begin(), boxes.end());
    std::vector<std::pair<int, int>> bands;
    for (const auto& box : boxes) {
      if (!bands.empty() && box.first < bands.back().second)
        bands.back().second = std::max(bands.back().second, box.second);
      else
        bands.push_back(box);
    }
    int start = 0;
    while (breaks.size() < max_pages) {
      int end = start + page_height;
      if (end >= height) {
        breaks.push_back(std::max(height, start + 1));
        break;
      }
      // The band that holds |end|, if any, moves the break to its top
      // unless it starts the page (taller than a page: cut).
      auto it = std::upper_bound(bands.begin(), bands.end(),
                                 std::make_pair(end, INT32_MAX));
      if (it != bands.begin()) {
        --it;
        if (it->first < end && it->second > end && it->first > start)
          end = it->first;
      }
      breaks.push_back(end);
      start = end;
    }
    return breaks;
  }
  // litehtml::document_container
  litehtml::uint_ptr create_font(const litehtml::tchar_t* face_name,
                                 int size,
                                 int weight,
                                 litehtml::font_style italic,
                                 unsigned int decoration,
                                 litehtml::font_metrics* fm) override {
    auto* font = new Font;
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
      fm->ascent = static_cast<int>(extents.ascent + 0.5);
      fm->descent = static_cast<int>(extents.descent + 0.5);
      fm->height = fm->ascent + fm->descent;
      fm->x_height = static_cast<int>(-x.y_bearing + 0.5);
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
    const double baseline = pos.bottom() - font->descent;
    cairo_move_to(cr, pos.x, baseline);
    cairo_show_text(cr, text);
    if (font->underline || font->line_through) {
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
    const std::string key = Resolve(src, baseurl).spec();
    if (images_.count(key) || !fetcher_)
      return;
    std::string data;
    std::shared_ptr<cairo_surface_t> image =
        fetcher_->Fetch(key, &data) ? DecodeImageSurface(data) : nullptr;
    if (image) {
      const size_t bytes =
          static_cast<size_t>(cairo_image_surface_get_stride(image.get())) *
          cairo_image_surface_get_height(image.get());
      if (image_bytes_ + bytes > kMaxImageBytes)
        image.reset();
      else
        image_bytes_ += bytes;
    }
    images_[key] = std::move(image);
  }

  void get_image_size(const litehtml::tchar_t* src,
                      const litehtml::tchar_t* baseurl,
                      litehtml::size& sz) override {
    auto it = images_.find(Resolve(src, baseurl).spec());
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
      const double sx = static_cast<double>(bg.image_size.width) /
                        cairo_image_surface_get_width(image);
      const double sy = static_cast<double>(bg.image_size.height) /
                        cairo_image_surface_get_height(image);
      cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
      cairo_matrix_t matrix;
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

  // Solid, dotted and dashed sides (double, groove, ridge, inset and
  // outset draw solid), with rounded corners when every side is solid and
  // of one colour and width (the usual rounded box); otherwise the corners
  // are square.
  void draw_borders(litehtml::uint_ptr hdc,
                    const litehtml::borders& b,
                    const litehtml::position& p,
                    bool) override {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    cairo_save(cr);
    const auto& r = b.radius;
    const bool rounded = r.top_left_x > 0 || r.top_right_x > 0 ||
                         r.bottom_right_x > 0 || r.bottom_left_x > 0;
    auto visible = [](const litehtml::border& border) {
      return border.width > 0 && border.style != litehtml::border_style_none &&
             border.style != litehtml::border_style_hidden;
    };
    auto same = [&](const litehtml::border& a, const litehtml::border& c) {
      return a.width == c.width && a.style == c.style &&
             a.color.red == c.color.red && a.color.green == c.color.green &&
             a.color.blue == c.color.blue && a.color.alpha == c.color.alpha;
    };
    if (rounded && visible(b.top) && same(b.top, b.right) &&
        same(b.top, b.bottom) && same(b.top, b.left)) {
      const double w = b.top.width;
      SetColor(cr, b.top.color);
      SetDash(cr, b.top);
      cairo_set_line_width(cr, w);
      RoundedRect(cr, p.x + w / 2, p.y + w / 2, p.width - w, p.height - w, r,
                  w / 2);
      cairo_stroke(cr);
      cairo_restore(cr);
      return;
    }
    auto side = [&](const litehtml::border& border, double x0, double y0,
                    double x1, double y1) {
      if (!visible(border))
        return;
      SetColor(cr, border.color);
      if (border.style == litehtml::border_style_dotted ||
          border.style == litehtml::border_style_dashed) {
        SetDash(cr, border);
        cairo_set_line_width(cr, border.width);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        return;
      }
      // A solid side: the rectangle the line covers.
      const double half = border.width / 2.0;
      if (y0 == y1)
        cairo_rectangle(cr, x0, y0 - half, x1 - x0, border.width);
      else
        cairo_rectangle(cr, x0 - half, y0, border.width, y1 - y0);
      cairo_fill(cr);
    };
    const double top = p.y + b.top.width / 2.0;
    const double bottom = p.bottom() - b.bottom.width / 2.0;
    const double left = p.x + b.left.width / 2.0;
    const double right = p.right() - b.right.width / 2.0;
    side(b.top, p.x, top, p.right(), top);
    side(b.bottom, p.x, bottom, p.right(), bottom);
    side(b.left, left, p.y + b.top.width, left, p.bottom() - b.bottom.width);
    side(b.right, right, p.y + b.top.width, right, p.bottom() - b.bottom.width);
    cairo_restore(cr);
  }

  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t* base_url) override {
    if (base_url) {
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
      for (char& c : text)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    } else if (tt == litehtml::text_transform_lowercase) {
      for (char& c : text)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    }
  }

  // <link rel=stylesheet> and @import: fetched once per URL.
  void import_css(litehtml::tstring& text,
                  const litehtml::tstring& url,
                  litehtml::tstring& baseurl) override {
    text.clear();
    GURL resolved = Resolve(url.c_str(), baseurl.c_str());
    if (!resolved.is_valid())
      return;
    auto it = sheets_.find(resolved.spec());
    if (it == sheets_.end()) {
      std::string data;
      if (!fetcher_ || !fetcher_->Fetch(resolved.spec(), &data) ||
          data.size() > kMaxSheetSize ||
          sheet_bytes_ + data.size() > kMaxSheetBytes) {
        data.clear();
      }
      sheet_bytes_ += data.size();
      it = sheets_.emplace(resolved.spec(), std::move(data)).first;
    }
    text = it->second;
    baseurl = resolved.spec();
    if (Mentions(text))
      mentions_app_region_ = true;
  }

  void set_clip(const litehtml::position& pos,
                const litehtml::border_radiuses&,
                bool,
                bool) override {
    if (!cr_)
      return;
    cairo_save(cr_);
    cairo_rectangle(cr_, pos.x, pos.y, pos.width, pos.height);
    cairo_clip(cr_);
    ++clips_;
  }
  void del_clip() override {
    if (cr_ && clips_ > 0) {
      cairo_restore(cr_);
      --clips_;
    }
  }

  void get_client_rect(litehtml::position& client) const override {
    client = litehtml::position(0, 0, width_, height_);
  }

  std::shared_ptr<litehtml::element> create_element(
      const litehtml::tchar_t* tag,
      const litehtml::string_map& attributes,
      const std::shared_ptr<litehtml::document>& doc) override {
    // The root comes first, before any of the page's sheets: the inserted
    // sheets go ahead of them.
    if (inserted_css_) {
      doc->add_stylesheet(inserted_css_->c_str(), base_url_.spec().c_str(),
                          nullptr);
      inserted_css_ = nullptr;
    }
    if (!tag || (strcmp(tag, "iframe") != 0 && !replaced_names_.count(tag)))
      return nullptr;
    auto el = std::make_shared<ReplacedElement>(
        doc, [this](ReplacedElement* el, const litehtml::position& content) {
          PaintReplaced(el, content);
        });
    el->set_tagName(tag);
    for (const auto& attribute : attributes)
      el->set_attr(attribute.first.c_str(), attribute.second.c_str());
    created_.push_back(el);
    return el;
  }

  void get_media_features(litehtml::media_features& media) const override {
    media.type =
        print_ ? litehtml::media_type_print : litehtml::media_type_screen;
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
  // Depth-first with a stack of its own: layout trees are bounded in
  // depth, but litehtml adds anonymous boxes.
  static void CollectLeaves(const litehtml::element::ptr& root,
                            std::vector<std::pair<int, int>>* boxes) {
    std::vector<litehtml::element*> stack;
    if (root)
      stack.push_back(root.get());
    while (!stack.empty()) {
      litehtml::element* el = stack.back();
      stack.pop_back();
      const size_t count = el->get_children_count();
      if (count == 0) {
        const litehtml::position pos = el->get_placement();
        if (pos.height > 0)
          boxes->emplace_back(pos.y, pos.y + pos.height);
        continue;
      }
      for (size_t i = 0; i < count; ++i)
        stack.push_back(el->get_child(static_cast<int>(i)).get());
    }
  }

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

  static void SetDash(cairo_t* cr, const litehtml::border& border) {
    const double w = std::max(1, border.width);
    if (border.style == litehtml::border_style_dotted) {
      // Round dots one width apart.
      const double dash[] = {0, 2 * w};
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_dash(cr, dash, 2, 0);
    } else if (border.style == litehtml::border_style_dashed) {
      const double dash[] = {3 * w, 3 * w};
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      cairo_set_dash(cr, dash, 2, 0);
    }
  }

  // A rectangle with elliptic corners, the radii less |inset|.
  static void RoundedRect(cairo_t* cr,
                          double x,
                          double y,
                          double w,
                          double h,
                          const litehtml::border_radiuses& r,
                          double inset) {
    auto corner = [&](double cx, double cy, double rx, double ry, double from) {
      rx = std::max(0.0, std::min(rx - inset, w / 2));
      ry = std::max(0.0, std::min(ry - inset, h / 2));
      if (rx <= 0 || ry <= 0) {
        cairo_line_to(cr, cx, cy);
        return;
      }
      const double dx = (from == 0 || from == 1.5) ? -rx : rx;
      const double dy = (from == 0 || from == 0.5) ? -ry : ry;
      cairo_save(cr);
      cairo_translate(cr, cx + dx, cy + dy);
      cairo_scale(cr, rx, ry);
      cairo_arc(cr, 0, 0, 1, from * M_PI, (from + 0.5) * M_PI);
      cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    corner(x + w, y + h, r.bottom_right_x, r.bottom_right_y, 0);
    corner(x, y + h, r.bottom_left_x, r.bottom_left_y, 0.5);
    corner(x, y, r.top_left_x, r.top_left_y, 1);
    corner(x + w, y, r.top_right_x, r.top_right_y, 1.5);
    cairo_close_path(cr);
  }

  static bool Mentions(const std::string& text) {
    return text.find("app-region") != std::string::npos;
  }

  // The master sheet: the user agent's, then the user's with its @media
  // rules resolved for the viewport; the user's !important declarations
  // apart, for after the author's sheets (user_sheet.h).
  void SetUserSheet(const std::string& user_css) {
    std::string resolved = user_css;
    if (user_css.find("@") != std::string::npos) {
      litehtml::media_features features;
      get_media_features(features);
      // A document of its own converts the queries' lengths.
      auto measure = litehtml::document::createFromUTF8("<html></html>", this,
                                                        &ua_context_, nullptr);
      resolved = ResolveMediaRules(user_css, [&](const std::string& query) {
        auto list =
            litehtml::media_query_list::create_from_string(query, measure);
        if (!list)
          return false;
        list->apply_media_features(features);
        return list->is_used();
      });
    }
    if (context_ && resolved == user_sheet_)
      return;
    user_sheet_ = resolved;
    context_ = std::make_unique<litehtml::context>();
    context_->load_master_stylesheet(
        (std::string(kUserAgentSheet) + "\n" + resolved).c_str());
    user_important_.reset();
    const std::string important = ImportantDeclarationsOf(resolved);
    if (!important.empty()) {
      user_important_ = std::make_unique<litehtml::css>();
      user_important_->parse_stylesheet(important.c_str(), nullptr, nullptr,
                                        litehtml::media_query_list::ptr());
      user_important_->sort_selectors();
    }
  }

  // The numbered elements, and the replaced ones among them.
  void Index(litehtml::element* root) {
    std::set<litehtml::element*> created;
    for (const auto& weak : created_) {
      if (auto el = weak.lock())
        created.insert(el.get());
    }
    std::vector<litehtml::element*> stack = {root};
    while (!stack.empty()) {
      litehtml::element* el = stack.back();
      stack.pop_back();
      const int node = IntAttribute(el, kNodeAttribute);
      if (node >= 0 && node < kMaxNodes) {
        if (static_cast<size_t>(node) >= nodes_.size())
          nodes_.resize(node + 1, nullptr);
        nodes_[node] = el;
        if (created.count(el))
          replaced_.push_back(static_cast<ReplacedElement*>(el));
      }
      for (size_t i = el->get_children_count(); i > 0; --i)
        stack.push_back(el->get_child(static_cast<int>(i - 1)).get());
    }
    created_.clear();
  }

  static std::vector<litehtml::element::ptr> Children(litehtml::element* el) {
    std::vector<litehtml::element::ptr> out;
    for (size_t i = 0; i < el->get_children_count(); ++i)
      out.push_back(el->get_child(static_cast<int>(i)));
    return out;
  }

  // Laid out: displayed itself and all its ancestors.
  static bool Displayed(const litehtml::element* el) {
    for (const litehtml::element* e = el; e; e = e->parent().get()) {
      if (e->get_display() == litehtml::display_none || e->skip())
        return false;
    }
    return true;
  }

  // The content box in document coordinates.
  static litehtml::position Placement(litehtml::element* el) {
    return el->get_placement();
  }

  // Where an element's children are placed from: its parent's content
  // box origin.
  static litehtml::position ParentOrigin(litehtml::element* el) {
    litehtml::element::ptr parent = el->parent();
    if (!parent)
      return litehtml::position(0, 0, 0, 0);
    return parent->get_placement();
  }

  // The nearest positioned ancestor, table cell or table, or the body.
  int OffsetParent(litehtml::element* el) const {
    if (el->get_element_position() == litehtml::element_position_fixed ||
        el->is_body() || !el->parent())
      return -1;
    for (litehtml::element* e = el->parent().get(); e; e = e->parent().get()) {
      const char* tag = e->get_tagName();
      if (e->get_element_position() != litehtml::element_position_static ||
          e->is_body() || strcmp(tag, "td") == 0 || strcmp(tag, "th") == 0 ||
          strcmp(tag, "table") == 0) {
        return IntAttribute(e, kNodeAttribute);
      }
    }
    return -1;
  }

  static Replaced ItemOf(ReplacedElement* el,
                         const litehtml::position& content) {
    Replaced item;
    item.local_name = el->get_tagName();
    item.node = IntAttribute(el, kNodeAttribute);
    item.frame_id = std::max(0, IntAttribute(el, kFrameAttribute));
    item.surface_id = std::max(0, IntAttribute(el, kCanvasAttribute));
    item.content = ToRect(content);
    return item;
  }

  void PaintReplaced(ReplacedElement* el, const litehtml::position& content) {
    if (!painter_ || !cr_)
      return;
    const Replaced item = ItemOf(el, content);
    cairo_save(cr_);
    cairo_rectangle(cr_, content.x, content.y, content.width, content.height);
    cairo_clip(cr_);
    painter_->PaintReplaced(cr_, item);
    cairo_restore(cr_);
  }

  static void Use(cairo_t* cr, Font* font) {
    cairo_set_font_face(cr, font->face);
    cairo_set_font_size(cr, font->size);
  }

  GURL Resolve(const char* src, const char* baseurl) const {
    GURL base = baseurl && *baseurl ? base_url_.Resolve(baseurl) : base_url_;
    return base.Resolve(src ? src : "");
  }

  // Node numbers past this are not mapped (the page has more elements
  // than layout answers for).
  static constexpr int kMaxNodes = 1 << 22;

  litehtml::context ua_context_;
  std::unique_ptr<litehtml::context> context_;
  std::unique_ptr<litehtml::css> user_important_;
  std::string user_sheet_;
  litehtml::document::ptr document_;
  std::vector<litehtml::element*> nodes_;
  std::vector<ReplacedElement*> replaced_;
  std::vector<std::weak_ptr<litehtml::element>> created_;
  std::set<std::string> replaced_names_;
  std::map<std::string, std::shared_ptr<cairo_surface_t>> images_;
  std::map<std::string, std::string> sheets_;
  size_t image_bytes_ = 0;
  size_t sheet_bytes_ = 0;
  Fetcher* fetcher_ = nullptr;
  // The embedder's sheets while the document is made, until added.
  const std::string* inserted_css_ = nullptr;
  ReplacedPainter* painter_ = nullptr;
  GURL base_url_;
  int width_ = 1;
  int height_ = 1;
  bool mentions_app_region_ = false;
  bool print_ = false;
  cairo_t* cr_ = nullptr;
  int clips_ = 0;
  cairo_surface_t* measure_surface_;
  cairo_t* measure_;
};

StyledLayout::StyledLayout() : container_(std::make_unique<Container>()) {}
StyledLayout::~StyledLayout() = default;

void StyledLayout::Build(const std::string& html,
                         const std::string& base_url,
                         int width,
                         int height,
                         const std::string& user_css,
                         const std::string& inserted_css,
                         Fetcher* fetcher) {
  container_->Build(html, base_url, width, height, user_css, inserted_css,
                    fetcher);
}

void StyledLayout::ClearResources() {
  container_->ClearResources();
}

void StyledLayout::Paint(cairo_t* cr,
                         const WebRect& rect,
                         Backdrop backdrop,
                         ReplacedPainter* painter) const {
  if (rect.isEmpty())
    return;
  container_->Paint(cr, rect, backdrop, painter);
}

bool StyledLayout::empty() const {
  return container_->empty();
}

int StyledLayout::content_width() const {
  return container_->content_width();
}

int StyledLayout::content_height() const {
  return container_->content_height();
}

bool StyledLayout::BoxOf(int node, Box* box) const {
  *box = Box();
  return container_->BoxOf(node, box);
}

int StyledLayout::NodeAt(int x, int y) const {
  return container_->NodeAt(x, y);
}

std::vector<std::pair<std::string, std::string>> StyledLayout::ComputedValues(
    int node) const {
  return container_->ComputedValues(node);
}

std::vector<StyledLayout::Replaced> StyledLayout::ReplacedElements() const {
  return container_->ReplacedElements();
}

bool StyledLayout::FrameContentBox(int frame_id, WebRect* content) const {
  for (const Replaced& item : container_->ReplacedElements()) {
    if (item.frame_id == frame_id && item.local_name == "iframe") {
      *content = item.content;
      return true;
    }
  }
  return false;
}

std::vector<StyledLayout::Region> StyledLayout::AppRegions() const {
  return container_->AppRegions();
}

bool StyledLayout::mentions_app_region() const {
  return container_->mentions_app_region();
}

void StyledLayout::AddReplacedName(const std::string& local_name) {
  container_->AddReplacedName(local_name);
}

void StyledLayout::set_print_media(bool print) {
  container_->set_print_media(print);
}

std::vector<int> StyledLayout::PageBreaks(int page_height,
                                          size_t max_pages) const {
  return container_->PageBreaks(page_height, max_pages);
}

// static
std::string StyledLayout::PageRulesOf(const std::string& html) {
  std::string rules;
  size_t at = 0;
  while ((at = html.find("@page", at)) != std::string::npos) {
    const size_t open = html.find('{', at);
    const size_t close =
        open == std::string::npos ? open : html.find('}', open);
    if (close == std::string::npos)
      break;
    rules += html.substr(open + 1, close - open - 1);
    rules += ';';
    at = close;
  }
  return rules;
}

}  // namespace blink
