// Copyright (c) The qv authors.
// A print job's settings as the printer and its dialog give them, in
// device units of the printer's dpi.

#ifndef PRINTING_PRINT_SETTINGS_H_
#define PRINTING_PRINT_SETTINGS_H_

#include <string>
#include <vector>

#include "base/strings/string16.h"
#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/geometry/size.h"

namespace printing {

// 0-based, both ends included.
struct PageRange {
  int from = 0;
  int to = 0;
  // The pages of |ranges|, sorted, each once.
  static std::vector<int> GetPages(const std::vector<PageRange>& ranges);
};

// The engine shrinks a page's content by at least 1.25 and at most 2.0.
constexpr double kPrintingMinimumShrinkFactor = 1.25;
constexpr double kPrintingMaximumShrinkFactor = 2.0;

class PrintSettings {
 public:
  PrintSettings();

  void Clear();
  // Paper of |paper_size|, marks |printable_area|, content inside
  // |margin| device units of the paper's edges.
  void SetPrinterPrintableArea(const gfx::Size& paper_size,
                               const gfx::Rect& printable_area,
                               int margin);

  const gfx::Size& physical_size() const { return physical_size_; }
  const gfx::Rect& printable_area() const { return printable_area_; }
  const gfx::Rect& content_area() const { return content_area_; }
  int dpi() const { return dpi_; }
  void set_dpi(int dpi) { dpi_ = dpi; }
  double min_shrink() const { return kPrintingMinimumShrinkFactor; }
  double max_shrink() const { return kPrintingMaximumShrinkFactor; }
  // Pages are laid out in points.
  int desired_dpi() const { return desired_dpi_; }

  const std::vector<PageRange>& ranges() const { return ranges_; }
  void set_ranges(const std::vector<PageRange>& ranges) { ranges_ = ranges; }
  bool selection_only() const { return selection_only_; }
  void set_selection_only(bool v) { selection_only_ = v; }
  bool supports_alpha_blend() const { return true; }
  bool should_print_backgrounds() const { return should_print_backgrounds_; }
  void set_should_print_backgrounds(bool v) { should_print_backgrounds_ = v; }
  bool display_header_footer() const { return display_header_footer_; }
  void set_display_header_footer(bool v) { display_header_footer_ = v; }
  const base::string16& title() const { return title_; }
  void set_title(const base::string16& t) { title_ = t; }
  const base::string16& url() const { return url_; }
  void set_url(const base::string16& u) { url_ = u; }
  const std::string& device_name() const { return device_name_; }
  void set_device_name(const std::string& n) { device_name_ = n; }
  const std::string& paper_name() const { return paper_name_; }
  void set_paper_name(const std::string& n) { paper_name_ = n; }
  int copies() const { return copies_; }
  void set_copies(int c) { copies_ = c; }

 private:
  gfx::Size physical_size_;
  gfx::Rect printable_area_;
  gfx::Rect content_area_;
  int dpi_ = 0;
  int desired_dpi_ = 72;
  std::vector<PageRange> ranges_;
  bool selection_only_ = false;
  bool should_print_backgrounds_ = false;
  bool display_header_footer_ = false;
  base::string16 title_;
  base::string16 url_;
  std::string device_name_;
  std::string paper_name_;
  int copies_ = 1;
};

}  // namespace printing

#endif  // PRINTING_PRINT_SETTINGS_H_
