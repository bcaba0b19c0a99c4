// Copyright (c) The qv authors.

#include "blink/core/paint/page_layout.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "blink/core/paint/png_surface.h"
#include "blink/core/paint/snapshot_node.h"
#include "blink/public/platform/web_url_request.h"
#include "blink/public/platform/web_url_response.h"
#include "blink/web/web_local_frame_impl.h"

namespace blink {

namespace {

// Deeper trees (and frames) are cut off rather than risking the stack.
constexpr int kMaxDepth = 256;
// The top frame is depth 0 and the test in AddFrame() is "greater than", so eight levels of
// iframes below it are still laid out.
constexpr int kMaxFrameDepth = 8;
// Images whose PNG header claims more than this in either direction are
// not decoded.
constexpr double kLineSpacing = 1.25;

// An element named here is dropped with its whole subtree, so fallback content inside a canvas or
// object is not laid out either.
const char* const kHiddenElements[] = {
    "head",   "script", "style", "template", "noscript", "title",
    "meta",   "link",   "base",  "object",   "embed",    "canvas",
    "select", "input",  "audio", "video",    "svg",
};

// Names missing from this list flow inline with the text around them.
const char* const kBlockElements[] = {
    "html",    "body",    "address",  "article",    "aside",  "blockquote",
    "center",  "dd",      "details",  "dialog",     "dir",    "div",
    "dl",      "dt",      "fieldset", "figcaption", "figure", "footer",
    "form",    "h1",      "h2",       "h3",         "h4",     "h5",
    "h6",      "header",  "hgroup",   "hr",         "legend", "li",
    "main",    "menu",    "nav",      "ol",         "p",      "pre",
    "section", "summary", "table",    "tbody",      "thead",  "tfoot",
    "tr",      "ul",      "caption",
};

// The comparison is exact and case-sensitive, so names have to arrive in lower case to match.
bool IsOneOf(const std::string& name, const char* const* names, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (name == names[i])
      return true;
  }
  return false;
}

// The presence of the attribute counts, not its value: Attribute() returns a non-null pointer even
// for hidden="".
bool IsHidden(const SnapshotNode& element) {
  return element.Attribute("hidden") ||
         IsOneOf(element.local_name, kHiddenElements,
                 sizeof(kHiddenElements) / sizeof(kHiddenElements[0]));
}

bool IsBlock(const SnapshotNode& element) {
  return IsOneOf(element.local_name, kBlockElements,
                 sizeof(kBlockElements) / sizeof(kBlockElements[0]));
}

// The font size of a heading; 0 for other elements.
double HeadingFontSize(const std::string& name) {
  // Indexed by the digit less '1': "h3" gives index 2, 18.72. The length test below comes first so
  // that name[1] exists.
  static const double kSizes[] = {32, 24, 18.72, 16, 13.28, 10.72};
  if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')
    return kSizes[name[1] - '1'];
  return 0;
}

// A no-break space is not matched, so it stays inside its word and does not allow a wrap.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// A positive integer attribute, or 0.
int IntegerAttribute(const SnapshotNode& element, const char* name) {
  const std::string* value = element.Attribute(name);
  if (!value || value->empty())
    return 0;
  char* end = nullptr;
  // strtol() stops at the first character that is no digit, so "50%" and "50px" both give 50. Text
  // without leading digits, zero, negative numbers and anything above 8192 count as no attribute.
  long number = strtol(value->c_str(), &end, 10);
  if (end == value->c_str() || number <= 0 || number > kMaxImageDimension)
    return 0;
  return static_cast<int>(number);
}

// Builder measures with this and Paint() draws with it, so both must keep using the same face and
// size or words will overlap or leave gaps.
void SelectFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(
      cr, PageLayout::kFontFamily, CAIRO_FONT_SLANT_NORMAL,
      bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

}  // namespace

// Places content line by line. Items of the current line get their
// baseline when the line ends, from the tallest font on it.
class PageLayout::Builder {
 public:
  // For a width of 800 the line runs from 8 to 792. Very narrow views keep a line one pixel wide,
  // so right_ stays greater than left_.
  Builder(PageLayout* layout, int width)
      : layout_(layout),
        left_(kMargin),
        right_(std::max<double>(kMargin + 1, width - kMargin)),
        x_(left_),
        line_top_(kMargin) {
    // Nothing is drawn on this 1x1 surface; it exists only because cairo needs a context to
    // measure text.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cr_ = cairo_create(surface_);
    SetFont(kDefaultFontSize, false);
  }

  ~Builder() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }

  // Adds one frame's document at the current position. Node depth restarts at 0 for each frame,
  // while |frame_depth| carries on across them.
  void AddFrame(WebLocalFrameImpl* frame, int frame_depth) {
    if (!frame || frame_depth > kMaxFrameDepth)
      return;
    SnapshotNode root;
    if (!frame->Snapshot(&root))
      return;
    for (const SnapshotNode& child : root.children)
      AddNode(child, frame, frame_depth, 0);
  }

  // Must follow the last AddFrame(): text on an unfinished line has no baseline yet, and its
  // height is not yet in line_top_.
  void Finish() {
    EndLine();
    layout_->content_height_ = static_cast<int>(line_top_ + kMargin);
  }

 private:
  // Walks the tree in document order. Text, br, img and iframe are handled on the spot; other
  // visible elements only change the font or break lines around their children.
  void AddNode(const SnapshotNode& node,
               WebLocalFrameImpl* frame,
               int frame_depth,
               int depth) {
    if (depth > kMaxDepth)
      return;
    if (node.is_text) {
      AddText(node.text);
      return;
    }
    const SnapshotNode* element = &node;
    if (IsHidden(*element))
      return;
    const std::string& name = element->local_name;
    if (name == "br") {
      ForceLineBreak();
      return;
    }
    if (name == "img") {
      AddImage(*element, frame);
      return;
    }
    if (name == "iframe") {
      EndLine();
      // Only the frame whose id the element carries is laid out; the iframe's own child nodes are
      // skipped. An id of 0 means no frame.
      for (WebLocalFrameImpl* child : frame->children()) {
        if (element->frame_id && child->id() == element->frame_id)
          AddFrame(child, frame_depth + 1);
      }
      EndLine();
      return;
    }

    const bool block = IsBlock(*element);
    const double heading = HeadingFontSize(name);
    const double saved_size = font_size_;
    const bool saved_bold = bold_;
    // Breaking both before and after the children puts a block on lines of its own. Nested blocks
    // add no blank lines, since EndLine() does nothing to an empty line.
    if (block)
      EndLine();
    if (heading > 0)
      SetFont(heading, true);
    else if (name == "b" || name == "strong" || name == "th")
      SetFont(font_size_, true);
    for (const SnapshotNode& child : node.children)
      AddNode(child, frame, frame_depth, depth + 1);
    if (block)
      EndLine();
    // When the element did not change the font this returns early in SetFont(), so text after a
    // span, say, continues the same run.
    SetFont(saved_size, saved_bold);
  }

  // Whitespace is only remembered, never placed. Any stretch of it becomes a single space before
  // the next word, even when that word is in another text node, as in "a <b>b</b>".
  void AddText(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
      if (IsSpace(text[i])) {
        pending_space_ = true;
        ++i;
        continue;
      }
      size_t end = i;
      while (end < text.size() && !IsSpace(text[end]))
        ++end;
      AddWord(text.substr(i, end - i));
      i = end;
    }
  }

  void AddWord(const std::string& word) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, word.c_str(), &extents);
    // A space at the start of a line is dropped, and one elsewhere is as wide as the current
    // font's.
    const double space = line_has_content_ && pending_space_ ? space_width_ : 0;
    pending_space_ = false;
    // With right_ at 792, x_ at 760, a space of 4 and a word of 40, the end would be 804, so the
    // word moves down. The retry finds an empty line and cannot break again, so a word wider than
    // the line is placed there and runs over.
    if (line_has_content_ && x_ + space + extents.x_advance > right_) {
      EndLine();
      AddWord(word);
      return;
    }
    // An index of -1 is past the end of the list, which means there is no run to extend. Runs are
    // kept by index because push_back() may move the items.
    Item* run = current_run_ < layout_->items_.size()
                    ? &layout_->items_[current_run_]
                    : nullptr;
    if (run && run->font_size == font_size_ && run->bold == bold_) {
      if (space > 0)
        run->text += ' ';
      run->text += word;
    } else {
      Item item;
      item.x = x_ + space;
      item.text = word;
      item.font_size = font_size_;
      item.bold = bold_;
      if (space > 0) {
        // Keep the space in the run so that the pen matches cairo's.
        item.x = x_;
        item.text = " " + word;
      }
      // y is left at 0 here; ForceLineBreak() fills it in through line_items_.
      layout_->items_.push_back(item);
      current_run_ = layout_->items_.size() - 1;
      line_items_.push_back(current_run_);
    }
    x_ += space + extents.x_advance;
    line_has_content_ = true;
    line_ascent_ = std::max(line_ascent_, ascent_);
    line_height_ = std::max(line_height_, font_size_ * kLineSpacing);
  }

  // Fetches and decodes during Build(), holding it up until the bytes arrive. An image that fails
  // at any step takes no space and does not end the current line.
  void AddImage(const SnapshotNode& element, WebLocalFrameImpl* frame) {
    const std::string* src = element.Attribute("src");
    if (!src || src->empty())
      return;
    GURL url = frame->url().Resolve(*src);
    if (!url.is_valid())
      return;
    WebURLResponse response;
    std::string data, error;
    if (!frame->FetchSynchronously(WebURLRequest(url), &response, &data,
                                   &error) ||
        response.httpStatusCode() >= 400) {
      return;
    }
    std::shared_ptr<cairo_surface_t> image = DecodePngSurface(data);
    if (!image)
      return;
    double natural_width = cairo_image_surface_get_width(image.get());
    double natural_height = cairo_image_surface_get_height(image.get());
    double width = IntegerAttribute(element, "width");
    double height = IntegerAttribute(element, "height");
    // One given side sets the other by the natural ratio: a 1600x400 image with width="200"
    // becomes 200x50.
    if (width == 0 && height == 0) {
      width = natural_width;
      height = natural_height;
    } else if (width == 0) {
      width = natural_width * height / natural_height;
    } else if (height == 0) {
      height = natural_height * width / natural_width;
    }
    const double available = right_ - left_;
    // Too wide an image shrinks to the line with its ratio kept: 1600x400 in 784 pixels becomes
    // 784x196.
    if (width > available) {
      height = height * available / width;
      width = available;
    }
    EndLine();
    Item item;
    item.x = left_;
    // An image's y is its top edge and final at once, so it stays out of line_items_.
    item.y = line_top_;
    item.image = image;
    item.width = width;
    item.height = height;
    layout_->items_.push_back(item);
    line_top_ += height;
  }

  // Ends the line when it has content.
  void EndLine() {
    if (line_has_content_)
      ForceLineBreak();
    pending_space_ = false;
  }

  // Ends the line; an empty one still takes a line's height (<br><br>).
  void ForceLineBreak() {
    if (!line_has_content_) {
      line_top_ += font_size_ * kLineSpacing;
    } else {
      // All runs of the line share this baseline, so small text sits level with a heading-sized
      // word beside it. With a top of 8, an ascent of 30 and a height of 40, the baseline is 38
      // and the next line starts at 48.
      const double baseline = line_top_ + line_ascent_;
      for (size_t index : line_items_)
        layout_->items_[index].y = baseline;
      line_top_ += line_height_;
    }
    line_items_.clear();
    current_run_ = static_cast<size_t>(-1);
    x_ = left_;
    line_has_content_ = false;
    pending_space_ = false;
    line_ascent_ = 0;
    line_height_ = 0;
  }

  void SetFont(double size, bool bold) {
    // The space width is 0 until the first call, which therefore always measures.
    if (size == font_size_ && bold == bold_ && space_width_ > 0)
      return;
    font_size_ = size;
    bold_ = bold;
    SelectFont(cr_, size, bold);
    cairo_font_extents_t font;
    cairo_font_extents(cr_, &font);
    ascent_ = font.ascent;
    cairo_text_extents_t space;
    cairo_text_extents(cr_, " ", &space);
    space_width_ = space.x_advance;
    // A new font starts a new run.
    current_run_ = static_cast<size_t>(-1);
  }

  PageLayout* layout_;
  const double left_;
  const double right_;
  double x_;
  // Top of the current line; it moves down only when a line ends or an image is placed.
  double line_top_;
  bool line_has_content_ = false;
  bool pending_space_ = false;
  double line_ascent_ = 0;
  double line_height_ = 0;
  // Indices into items_ of the current line's runs, which still wait for their y.
  std::vector<size_t> line_items_;
  size_t current_run_ = static_cast<size_t>(-1);

  double font_size_ = 0;
  bool bold_ = false;
  double ascent_ = 0;
  double space_width_ = 0;

  cairo_surface_t* surface_;
  cairo_t* cr_;
};

PageLayout::PageLayout() = default;

PageLayout::~PageLayout() = default;

// Replaces any earlier layout. Without a document the height is still 16, the two margins.
void PageLayout::Build(WebLocalFrameImpl* frame, int width) {
  items_.clear();
  content_height_ = 0;
  Builder builder(this, width);
  builder.AddFrame(frame, 0);
  builder.Finish();
}

void PageLayout::Paint(cairo_t* cr, const WebRect& rect) const {
  if (rect.isEmpty())
    return;
  cairo_save(cr);
  cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
  cairo_clip(cr);
  // SOURCE replaces what the target held, alpha included; OVER is set again below so that
  // transparent image parts blend with the white.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const double bottom = rect.y + rect.height;
  for (const Item& item : items_) {
    if (item.image) {
      if (item.y > bottom || item.y + item.height < rect.y)
        continue;
      const double natural_width =
          cairo_image_surface_get_width(item.image.get());
      const double natural_height =
          cairo_image_surface_get_height(item.image.get());
      cairo_save(cr);
      cairo_translate(cr, item.x, item.y);
      // From here on units are image pixels, so the rectangle of natural size below fills exactly
      // the item's box. Neither divisor is 0, as DecodePngSurface() refuses such sizes.
      cairo_scale(cr, item.width / natural_width, item.height / natural_height);
      cairo_set_source_surface(cr, item.image.get(), 0, 0);
      // Scaling samples past the edges: repeat the edge pixels there
      // rather than blending in transparency, and paint the box only.
      cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
      cairo_rectangle(cr, 0, 0, natural_width, natural_height);
      cairo_fill(cr);
      cairo_restore(cr);
      continue;
    }
    // y is the baseline here, so one font size either way is taken as the text's reach.
    if (item.y - item.font_size > bottom || item.y + item.font_size < rect.y) {
      continue;
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    SelectFont(cr, item.font_size, item.bold);
    cairo_move_to(cr, item.x, item.y);
    cairo_show_text(cr, item.text.c_str());
  }
  cairo_restore(cr);
}

}  // namespace blink
