// Copyright (c) The qv authors.

#include "printing/print_settings.h"

#include <algorithm>
#include <set>

namespace printing {

// static
std::vector<int> PageRange::GetPages(const std::vector<PageRange>& ranges) {
  // At most this many pages from ranges, so a huge range costs nothing.
  constexpr int kMaxPages = 100000;
  std::set<int> pages;
  for (const PageRange& range : ranges) {
    for (int page = std::max(0, range.from);
         page <= range.to && pages.size() < kMaxPages; ++page) {
      pages.insert(page);
    }
  }
  return std::vector<int>(pages.begin(), pages.end());
}

PrintSettings::PrintSettings() = default;

void PrintSettings::Clear() {
  *this = PrintSettings();
}

void PrintSettings::SetPrinterPrintableArea(const gfx::Size& paper_size,
                                            const gfx::Rect& printable_area,
                                            int margin) {
  physical_size_ = paper_size;
  printable_area_ = printable_area;
  content_area_ =
      gfx::Rect(margin, margin, std::max(0, paper_size.width() - 2 * margin),
                std::max(0, paper_size.height() - 2 * margin));
}

}  // namespace printing
