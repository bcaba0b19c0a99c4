// Copyright (c) The qv authors.
// litehtml on its own: parses an HTML file, lays it out at a width, paints
// a view of it with cairo and encodes the PNG, N times; prints the time of
// each run in milliseconds as a JSON list. The container draws what the
// engine's does for the benchmark's page (text, background colours, solid
// borders, list markers) with the same cairo calls, and nothing more.
//
//   litehtml_paint_bench page.html width height runs

#include <cairo.h>
#include <stdio.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include <litehtml/litehtml.h>

namespace {

// Times litehtml's whole path from HTML text to PNG bytes, with Container supplying the fonts,
// measurements and drawing that litehtml asks for. During parsing and layout, litehtml calls back
// for fonts and text widths, which are measured on a private 1 x 1 surface. During drawing, it
// hands back the cairo context that main passed as an opaque handle. Font objects travel the same
// way: create_font allocates one and returns it as a handle, and delete_font frees it. Each run
// builds a new container, document and target surface, and only the HTML text and the style sheet
// context are shared.
struct Font {
  cairo_font_face_t* face;
  double size;
  double descent;
};

// Maps channels of 0 to 255 onto cairo's 0 to 1, so 51 becomes 0.2.
void SetColor(cairo_t* cr, const litehtml::web_color& c) {
  cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0,
                        c.alpha / 255.0);
}

class Container : public litehtml::document_container {
 public:
  Container(int width, int height) : width_(width), height_(height) {
    // A context needs some surface to exist. Nothing is painted on this one, and font measurements
    // don't depend on its size, so one pixel is enough.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    measure_ = cairo_create(surface_);
  }
  ~Container() {
    cairo_destroy(measure_);
    cairo_surface_destroy(surface_);
  }

  litehtml::uint_ptr create_font(const litehtml::tchar_t* face,
                                 int size,
                                 int weight,
                                 litehtml::font_style italic,
                                 unsigned int,
                                 litehtml::font_metrics* fm) override {
    std::string family = face ? face : "";
    // Keeps only the first family of a CSS list: "Arial, serif" becomes "Arial". Without a comma,
    // find returns npos and substr keeps the whole name.
    family = family.substr(0, family.find(','));
    auto* font = new Font;
    font->face = cairo_toy_font_face_create(
        family.empty() ? "DejaVu Sans" : family.c_str(),
        italic == litehtml::fontStyleItalic ? CAIRO_FONT_SLANT_ITALIC
                                            : CAIRO_FONT_SLANT_NORMAL,
        weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    font->size = size;
    // The font must be selected before measuring, because cairo reports the extents of the
    // context's current font.
    Use(measure_, font);
    cairo_font_extents_t extents;
    cairo_font_extents(measure_, &extents);
    cairo_text_extents_t x;
    cairo_text_extents(measure_, "x", &x);
    // Adding 0.5 before the cast rounds to the nearest pixel: 14.85 becomes 15, where a plain cast
    // would give 14.
    fm->ascent = static_cast<int>(extents.ascent + 0.5);
    fm->descent = static_cast<int>(extents.descent + 0.5);
    // Summed from the rounded parts, so that ascent and descent fill the height exactly.
    fm->height = fm->ascent + fm->descent;
    // The bearing is negative for a glyph that rises above the baseline, hence the sign change:
    // -8.3 gives an x-height of 8.
    fm->x_height = static_cast<int>(-x.y_bearing + 0.5);
    fm->draw_spaces = false;
    // Keeps the rounded value that layout was given, so draw_text finds the same baseline.
    font->descent = fm->descent;
    return reinterpret_cast<litehtml::uint_ptr>(font);
  }
  void delete_font(litehtml::uint_ptr handle) override {
    auto* font = reinterpret_cast<Font*>(handle);
    // Drops only this reference; cairo counts them, so a context that still has the face selected
    // keeps it alive.
    cairo_font_face_destroy(font->face);
    delete font;
  }
  int text_width(const litehtml::tchar_t* text,
                 litehtml::uint_ptr handle) override {
    Use(measure_, reinterpret_cast<Font*>(handle));
    cairo_text_extents_t extents;
    cairo_text_extents(measure_, text, &extents);
    // The advance, not the inked width: it includes the spacing around the glyphs and gives a run
    // of spaces its proper width.
    return static_cast<int>(extents.x_advance + 0.5);
  }
  void draw_text(litehtml::uint_ptr hdc,
                 const litehtml::tchar_t* text,
                 litehtml::uint_ptr handle,
                 litehtml::web_color color,
                 const litehtml::position& pos) override {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    auto* font = reinterpret_cast<Font*>(handle);
    // The save and restore pair keeps this run's font and colour from leaking into later drawing.
    cairo_save(cr);
    Use(cr, font);
    SetColor(cr, color);
    // cairo places text by its baseline, while litehtml passes a box. A box with y = 8 and height
    // 19 ends at 27, and with a descent of 4 the baseline is at 23.
    cairo_move_to(cr, pos.x, pos.bottom() - font->descent);
    cairo_show_text(cr, text);
    cairo_restore(cr);
  }
  // Multiplies first, since 96 / 72 alone would be 1 in integers. 12 pt gives 16 px, and 10 pt
  // gives 13, the fraction being dropped.
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  const litehtml::tchar_t* get_default_font_name() const override {
    return "DejaVu Sans";
  }
  // Fills the marker's box as a plain rectangle whatever the list style is.
  void draw_list_marker(litehtml::uint_ptr hdc,
                        const litehtml::list_marker& marker) override {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    SetColor(cr, marker.color);
    cairo_rectangle(cr, marker.pos.x, marker.pos.y, marker.pos.width,
                    marker.pos.height);
    cairo_fill(cr);
  }
  void load_image(const litehtml::tchar_t*,
                  const litehtml::tchar_t*,
                  bool) override {}
  void get_image_size(const litehtml::tchar_t*,
                      const litehtml::tchar_t*,
                      litehtml::size& sz) override {
    // No image is ever loaded, so each one reports no natural size.
    sz.width = sz.height = 0;
  }
  void draw_background(litehtml::uint_ptr hdc,
                       const litehtml::background_paint& bg) override {
    // A fully transparent background would change no pixel, so the cairo calls are spared.
    if (!bg.color.alpha)
      return;
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    cairo_save(cr);
    SetColor(cr, bg.color);
    cairo_rectangle(cr, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width,
                    bg.clip_box.height);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  void draw_borders(litehtml::uint_ptr hdc,
                    const litehtml::borders& b,
                    const litehtml::position& p,
                    bool) override {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    // Paints one side as a filled rectangle. The comparison relies on none and hidden coming first
    // in litehtml's enum; the other styles are drawn as solid.
    auto side = [&](const litehtml::border& border, int x, int y, int w,
                    int h) {
      if (border.width <= 0 || border.style <= litehtml::border_style_hidden)
        return;
      SetColor(cr, border.color);
      cairo_rectangle(cr, x, y, w, h);
      cairo_fill(cr);
    };
    // Each side spans the full length of the box, so the corners overlap and the left and right
    // sides, drawn last, win there. The far sides are set back by their own width: a box ending at
    // 60 with a 2 px bottom border gets it from 58 to 60.
    side(b.top, p.x, p.y, p.width, b.top.width);
    side(b.bottom, p.x, p.bottom() - b.bottom.width, p.width, b.bottom.width);
    side(b.left, p.x, p.y, b.left.width, p.height);
    side(b.right, p.right() - b.right.width, p.y, b.right.width, p.height);
  }
  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t*) override {}
  void link(const std::shared_ptr<litehtml::document>&,
            const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t*,
                       const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
  void import_css(litehtml::tstring& text,
                  const litehtml::tstring&,
                  litehtml::tstring&) override {
    // An emptied text leaves litehtml no rules to parse, so an imported sheet adds nothing and no
    // file is read.
    text.clear();
  }
  void set_clip(const litehtml::position&,
                const litehtml::border_radiuses&,
                bool,
                bool) override {}
  void del_clip() override {}
  void get_client_rect(litehtml::position& client) const override {
    client = litehtml::position(0, 0, width_, height_);
  }
  std::shared_ptr<litehtml::element> create_element(
      const litehtml::tchar_t*,
      const litehtml::string_map&,
      const std::shared_ptr<litehtml::document>&) override {
    // Null tells litehtml to build its own element for the tag.
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    // The device is taken to be as large as the view, so width and device-width media queries
    // agree.
    media.width = media.device_width = width_;
    media.height = media.device_height = height_;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    // Matches the 96 dots per inch that pt_to_px assumes.
    media.resolution = 96;
  }
  void get_language(litehtml::tstring& language,
                    litehtml::tstring& culture) const override {
    language = "en";
    culture.clear();
  }

 private:
  static void Use(cairo_t* cr, Font* font) {
    cairo_set_font_face(cr, font->face);
    cairo_set_font_size(cr, font->size);
  }

  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* measure_;
};

// cairo hands over the PNG in pieces, one call for each, so this appends to the string behind
// |closure|. A status other than success would stop the encoding.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned n) {
  static_cast<std::string*>(closure)->append(
      reinterpret_cast<const char*>(data), n);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s page.html width height runs\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string html = buffer.str();
  const int width = atoi(argv[2]);
  const int height = atoi(argv[3]);
  const int runs = atoi(argv[4]);
  // Shared by the runs, so the sheet below is parsed once and stays out of the measured time.
  litehtml::context context;
  // A user agent sheet the size of the engine's.
  context.load_master_stylesheet(
      "html, body, div, p, ul, ol, h1, h2, h3, section, header, footer "
      "{ display: block } head, style, script, title { display: none } "
      "body { margin: 8px } li { display: list-item } "
      "ul { margin: 1em 0 1em 40px; list-style-type: disc } "
      "p { margin: 1em 0 } h1 { font-size: 2em; font-weight: bold }");
  printf("[");
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    // Must be declared before the document: locals are destroyed in reverse order, and the
    // document gives its fonts back to the container through delete_font as it goes. That cleanup
    // comes after the time is taken.
    Container container(width, height);
    auto document =
        litehtml::document::createFromUTF8(html.c_str(), &container, &context);
    // Layout has to come before draw, which uses the positions computed here.
    document->render(width);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // A new ARGB surface is fully transparent, so the white page is painted first.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    litehtml::position clip(0, 0, width, height);
    document->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
    // The surface has its own reference and stays valid for the encoding below.
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(surface, Append, &png);
    cairo_surface_destroy(surface);
    const double ms = std::chrono::duration<double, std::milli>(
                          std::chrono::steady_clock::now() - start)
                          .count();
    printf("%s%.3f", i ? ", " : "", ms);
  }
  printf("]\n");
  return 0;
}
