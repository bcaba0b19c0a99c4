// Copyright (c) The qv authors.

#include "blink/core/page/print_context.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "blink/core/layout/styled_layout.h"

namespace blink {

namespace {

// The engine lays a page out 1.25 times wider than its paper and shrinks
// it back; content wider than that shrinks further, to at most 2.0.
constexpr double kMinimumShrink = 1.25;
constexpr double kMaximumShrink = 2.0;

// Text of nothing but white space gives an empty string. The casts matter because isspace() is
// undefined for negative char values, which bytes above 127 may be.
std::string Trim(const std::string& text) {
  size_t a = 0, b = text.size();
  while (a < b && isspace(static_cast<unsigned char>(text[a])))
    ++a;
  while (b > a && isspace(static_cast<unsigned char>(text[b - 1])))
    --b;
  return text.substr(a, b - a);
}

std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

// Splits at runs of white space, so no empty words come out: "1in  2in" gives two words and blank
// text none.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (isspace(static_cast<unsigned char>(c))) {
      if (!word.empty())
        words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty())
    words.push_back(word);
  return words;
}

// A CSS length in pixels (px, pt, in, cm, mm, pc); false for anything else.
bool ParseLength(const std::string& text, double* px) {
  // strtod() stops at the first character that is not part of the number, and the rest is taken as
  // the unit: "1.5in" gives 1.5 and "in", so 144 pixels.
  char* end = nullptr;
  const double value = strtod(text.c_str(), &end);
  // Refuses text without a leading number, infinities, NaN and negative values. The upper bound
  // applies to the number as written, before the unit's factor.
  if (end == text.c_str() || !std::isfinite(value) || value < 0 ||
      value > 100000)
    return false;
  const std::string unit = Lower(end);
  double factor;
  // As in CSS, only zero may go without a unit.
  if (unit == "px" || (unit.empty() && value == 0))
    factor = 1;
  else if (unit == "pt")
    factor = 96.0 / 72;
  else if (unit == "in")
    factor = 96;
  else if (unit == "cm")
    factor = 96 / 2.54;
  else if (unit == "mm")
    factor = 96 / 25.4;
  else if (unit == "pc")
    factor = 16;
  else
    return false;
  *px = value * factor;
  return true;
}

// The sizes are in portrait, and "a4" gives about 793.7 by 1122.5 pixels. Without a match |w| and
// |h| stay untouched, which ApplyPageRule() relies on when it tries a word as a name first.
bool NamedSize(const std::string& name, double* w, double* h) {
  static const struct {
    const char* name;
    double w_mm, h_mm;
  } kSizes[] = {{"a5", 148, 210},        {"a4", 210, 297},
                {"a3", 297, 420},        {"b5", 176, 250},
                {"b4", 250, 353},        {"letter", 215.9, 279.4},
                {"legal", 215.9, 355.6}, {"ledger", 279.4, 431.8}};
  for (const auto& size : kSizes) {
    if (name == size.name) {
      *w = size.w_mm * 96 / 25.4;
      *h = size.h_mm * 96 / 25.4;
      return true;
    }
  }
  return false;
}

}  // namespace

PrintContext::PrintContext() = default;
PrintContext::~PrintContext() = default;

// static
bool PrintContext::ApplyPageRule(const std::string& declarations,
                                 WebPageSizeAndMargins* box) {
  // Declarations are applied in order, so a later one overrides an earlier one. A declaration that
  // can't be read is skipped whole and leaves |box| as it was.
  bool any = false;
  size_t start = 0;
  while (start < declarations.size()) {
    size_t end = declarations.find(';', start);
    if (end == std::string::npos)
      end = declarations.size();
    const std::string declaration = declarations.substr(start, end - start);
    // Moved on before the first continue below, since a skipped declaration would otherwise be
    // read again forever.
    start = end + 1;
    const size_t colon = declaration.find(':');
    if (colon == std::string::npos)
      continue;
    const std::string name = Lower(Trim(declaration.substr(0, colon)));
    const std::vector<std::string> values =
        Words(Lower(declaration.substr(colon + 1)));
    if (values.empty())
      continue;
    if (name == "size") {
      // Starts from the box's present size, so that "landscape" alone turns the default paper and
      // "auto" keeps it.
      double w = box->width, h = box->height;
      bool ok = true;
      std::vector<double> lengths;
      std::string orientation;
      for (const std::string& v : values) {
        double px;
        if (v == "portrait" || v == "landscape")
          orientation = v;
        else if (NamedSize(v, &w, &h))
          continue;
        else if (v != "auto" && ParseLength(v, &px))
          lengths.push_back(px);
        else if (v != "auto")
          ok = false;
      }
      // This continue belongs to the loop over declarations: one unknown word or a third length
      // drops the whole size declaration.
      if (!ok || lengths.size() > 2)
        continue;
      // One length makes a square page. Lengths win over a named size given beside them.
      if (lengths.size() == 1)
        w = h = lengths[0];
      else if (lengths.size() == 2) {
        w = lengths[0];
        h = lengths[1];
      }
      // Swaps only when the sides are the wrong way round: "a4 landscape" becomes about 1122.5 by
      // 793.7, while "11in 8.5in landscape" stays as it is.
      if (orientation == "landscape" && w < h)
        std::swap(w, h);
      if (orientation == "portrait" && w > h)
        std::swap(w, h);
      box->width = w;
      box->height = h;
      any = true;
    } else if (name.compare(0, 6, "margin") == 0) {
      std::vector<double> lengths;
      for (const std::string& v : values) {
        double px;
        if (!ParseLength(v, &px)) {
          // One value that is no length, such as "auto" or a percentage, empties the list and so
          // drops the declaration.
          lengths.clear();
          break;
        }
        lengths.push_back(px);
      }
      if (lengths.empty())
        continue;
      if (name == "margin") {
        if (lengths.size() > 4)
          continue;
        // The CSS shorthand order, with a missing side taken from its opposite and a missing right
        // from the top: "1in 2in" gives 96 above and below, 192 right and left.
        const double top = lengths[0];
        const double right = lengths.size() > 1 ? lengths[1] : top;
        const double bottom = lengths.size() > 2 ? lengths[2] : top;
        const double left = lengths.size() > 3 ? lengths[3] : right;
        box->margin_top = top;
        box->margin_right = right;
        box->margin_bottom = bottom;
        box->margin_left = left;
      } else if (name == "margin-top") {
        box->margin_top = lengths[0];
      } else if (name == "margin-right") {
        box->margin_right = lengths[0];
      } else if (name == "margin-bottom") {
        box->margin_bottom = lengths[0];
      } else if (name == "margin-left") {
        box->margin_left = lengths[0];
      } else {
        continue;
      }
      any = true;
    }
  }
  return any;
}

#if defined(QV_HAVE_LITEHTML)
bool PrintContext::Matches(const WebPrintParams& params) const {
  // Only the content area is compared, as it is what Begin() takes the layout's width and page
  // height from.
  const WebRect& a = params.print_content_area;
  const WebRect& b = params_.print_content_area;
  return layout_ && a.x == b.x && a.y == b.y && a.width == b.width &&
         a.height == b.height;
}

int PrintContext::Begin(WebLocalFrameImpl* frame,
                        const WebPrintParams& params,
                        const std::string& user_css) {
  // Cleared first, so that a Begin() that returns early leaves page_count() at 0 and PrintPage()
  // refuses every page.
  breaks_.clear();
  params_ = params;
  const int content_width = params.print_content_area.width;
  const int content_height = params.print_content_area.height;
  if (content_width <= 0 || content_height <= 0)
    return 0;
  // A content area 600 wide is laid out 750 wide.
  width_ = static_cast<int>(std::lround(content_width * kMinimumShrink));
  const int page_height =
      static_cast<int>(std::lround(content_height * kMinimumShrink));
  layout_ = std::make_unique<StyledLayout>();
  layout_->BuildForPrint(frame, width_, page_height, user_css);
  if (layout_->empty())
    return 0;
  page_rule_ = layout_->page_rule();
  // Content wider than the page shrinks further, within the engine's bound.
  double shrink = kMinimumShrink;
  // With 600 of paper and a 750 wide layout, content 900 wide gives 1.25 * 900 / 750 = 1.5 and a
  // width_ of 900. Content 1500 wide would need 2.5, is held at 2.0, and width_ becomes 1200. The
  // document is not laid out again; only the painted width and the page height change.
  if (layout_->content_width() > width_) {
    shrink = std::min(kMaximumShrink, shrink * layout_->content_width() /
                                          static_cast<double>(width_));
    width_ = static_cast<int>(std::lround(content_width * shrink));
  }
  shrink_ = static_cast<float>(1.0 / shrink);
  // The page height in layout pixels, rounded down so that a scaled page does not exceed the
  // paper's content height: 800 at 1.25 gives 1000.
  breaks_ = layout_->PageBreaks(
      static_cast<int>(std::floor(content_height * shrink)), kMaxPages);
  return page_count();
}

bool PrintContext::PrintPage(int page, cairo_t* canvas) const {
  if (!layout_ || page < 0 || page >= page_count())
    return false;
  // breaks_ holds the bottom edge of each page, which is also the top of the next: with breaks
  // 1000 and 1980, page 1 covers 1000 to 1980.
  const int top = page == 0 ? 0 : breaks_[page - 1];
  const int bottom = breaks_[page];
  cairo_save(canvas);
  // Scaling comes first, so that the translation after it is in layout pixels and moves the page's
  // top edge to the canvas's origin. The save and restore keep both from leaking into the caller's
  // canvas.
  cairo_scale(canvas, shrink_, shrink_);
  cairo_translate(canvas, 0, -top);
  layout_->Paint(canvas, WebRect(0, top, width_, bottom - top));
  cairo_restore(canvas);
  return true;
}
#endif  // defined(QV_HAVE_LITEHTML)

}  // namespace blink
