// Copyright (c) The qv authors.
// StyledLayout: CSS layout and painting of one document with litehtml.
// Build() takes the document as HTML whose elements carry the engine's
// node numbers (the `qv-node` attribute, see layout_source.h) so that boxes
// and computed values answer for the DOM's own elements; <link
// rel=stylesheet> sheets and images load through a Fetcher and are kept
// for the next Build(); text is drawn with cairo's fontconfig/freetype
// fonts. Laid out once per Build() and painted as often as asked.
//
// Replaced content (an iframe's document, a canvas's bitmap, and whatever
// else paints into an element's content box) is painted by a
// ReplacedPainter at its place in the paint order.

#ifndef BLINK_CORE_LAYOUT_STYLED_LAYOUT_H_
#define BLINK_CORE_LAYOUT_STYLED_LAYOUT_H_

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <cairo.h>

#include "blink/public/platform/web_rect.h"

namespace blink {

class StyledLayout {
 public:
  // Fetches a sheet or an image (synchronously); false when there is none.
  class Fetcher {
   public:
    virtual bool Fetch(const std::string& url, std::string* data) = 0;

   protected:
    virtual ~Fetcher() = default;
  };

  // An element whose content box something else paints: iframes (by their
  // frame id), and elements of |local_name| the painter asked for (a
  // canvas with the id of its bitmap's surface, see layout_source.h).
  struct Replaced {
    std::string local_name;
    int node = -1;
    int frame_id = 0;
    int surface_id = 0;
    WebRect content;  // in the document's coordinates
  };
  class ReplacedPainter {
   public:
    // Paints |item| into |cr|, already clipped to its content box.
    virtual void PaintReplaced(cairo_t* cr, const Replaced& item) = 0;

   protected:
    virtual ~ReplacedPainter() = default;
  };

  // An element's boxes in the document's coordinates (CSS pixels).
  struct Box {
    WebRect border;   // the border box (getBoundingClientRect)
    WebRect padding;  // the padding box (clientWidth/Height)
    int border_left = 0;
    int border_top = 0;
    int scroll_width = 0;
    int scroll_height = 0;
    int offset_parent = -1;  // node number, -1 for none
    int natural_width = 0;   // images
    int natural_height = 0;
    std::vector<WebRect> rects;  // the client rects (an inline's lines)
  };

  // A -webkit-app-region box, in document order.
  struct Region {
    bool draggable = false;
    WebRect bounds;
  };

  StyledLayout();
  ~StyledLayout();
  StyledLayout(const StyledLayout&) = delete;
  StyledLayout& operator=(const StyledLayout&) = delete;

  // Lays |html| out for a viewport |width| x |height|. |base_url| resolves
  // sheets and images; |user_css| is the user's style sheet (below the
  // author's in the cascade); |inserted_css| are author sheets the embedder
  // inserted, ahead of the page's own. |fetcher| may be null (nothing
  // loads).
  void Build(const std::string& html,
             const std::string& base_url,
             int width,
             int height,
             const std::string& user_css,
             const std::string& inserted_css,
             Fetcher* fetcher);
  // Forgets the sheets and images kept from earlier builds.
  void ClearResources();

  // What is under the page: white, nothing (transparent pixels: a
  // transparent window), or what |cr| already has (a frame inside a page).
  enum class Backdrop { kWhite, kClear, kKeep };
  // The backdrop, then the laid-out content, within |rect| (document
  // coordinates).
  void Paint(cairo_t* cr,
             const WebRect& rect,
             Backdrop backdrop = Backdrop::kWhite,
             ReplacedPainter* painter = nullptr) const;

  bool empty() const;
  int content_width() const;
  int content_height() const;

  // Geometry of the element numbered |node|; false when it has no box.
  bool BoxOf(int node, Box* box) const;
  // The deepest numbered element at (x, y), -1 for none.
  int NodeAt(int x, int y) const;
  // The element's computed values ([name, value]), empty when unknown.
  std::vector<std::pair<std::string, std::string>> ComputedValues(
      int node) const;
  // Elements whose content others paint: iframes, and the names given.
  std::vector<Replaced> ReplacedElements() const;
  bool FrameContentBox(int frame_id, WebRect* content) const;
  // The -webkit-app-region boxes, and whether the page's sources mention
  // the property at all (if not, there can be none after a change either
  // unless the sources change).
  std::vector<Region> AppRegions() const;
  bool mentions_app_region() const;

  // Replaced element names (besides iframe) the painter paints.
  void AddReplacedName(const std::string& local_name);

  // Printing: the next Build() lays out for print media (its media
  // queries, the user sheet's too), screen media when false.
  void set_print_media(bool print);
  // Where the pages of at most |page_height| pixels end, so that no line
  // of text or image is cut unless it is taller than a page; the last is
  // the content height. At most |max_pages| entries.
  std::vector<int> PageBreaks(int page_height, size_t max_pages) const;
  // The declarations of the @page rules in |html|'s <style> sheets.
  static std::string PageRulesOf(const std::string& html);

 private:
  class Container;
  std::unique_ptr<Container> container_;
};

}  // namespace blink

#endif  // BLINK_CORE_LAYOUT_STYLED_LAYOUT_H_
