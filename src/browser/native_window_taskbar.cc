/*
 * Drives a window's taskbar button through short-lived COM objects: each taskbar call creates a
 * list object, uses it once and releases it, so no state is kept between calls. The badge path
 * draws the text into a bitmap with a tiny built-in font, turns that into an icon and hands it
 * over as the overlay. Flashing goes straight to the window API and needs no list object.
 */
#include "src/browser/native_window_taskbar.h"

#include <algorithm>

#include "base/logging.h"
#include "ui/gfx/skia/sk_bitmap.h"
#include "win/taskbar_list.h"
#include "win/window_services.h"

namespace qv {

namespace {

constexpr int kBadgeSize = 32;
constexpr uint32_t kBadgeBackground = 0xFFFF0000;
constexpr uint32_t kBadgeText = 0xFFFFFFFF;
// The text is 65 % of the icon's height.
constexpr int kBadgeTextHeight = kBadgeSize * 65 / 100;
constexpr int kFlashCountForNegative = 4;
constexpr wchar_t kOverlayDescription[] = L"Status";

// A 3 by 5 pixel font: one row per entry, the top three bits of each byte.
struct Glyph {
  char c;
  unsigned char rows[5];
};

// In each row 4 is the left pixel, 2 the middle and 1 the right. '7' is {7, 1, 1, 1, 1}: a full
// bar on top, then the right column down to the bottom.
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}},
    {'3', {7, 1, 7, 1, 7}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}},
    {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}}, {'8', {7, 5, 7, 5, 7}},
    {'9', {7, 5, 7, 1, 7}}, {'+', {0, 2, 7, 2, 0}}, {'-', {0, 0, 7, 0, 0}},
    {'!', {2, 2, 2, 0, 2}}, {'?', {7, 1, 3, 0, 2}}, {'.', {0, 0, 0, 0, 2}},
    {' ', {0, 0, 0, 0, 0}},
};

// Characters outside the font are drawn as a block.
const unsigned char* GlyphRows(char c) {
  // Static, because the caller keeps using the returned pointer after this function ends.
  static constexpr unsigned char kBlock[5] = {7, 7, 7, 7, 7};
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.c == c)
      return glyph.rows;
  }
  return kBlock;
}

// A taskbar list object of interface |iid|, initialised; null (logged) on
// failure.
template <class Interface>
Interface* CreateTaskbarList(const IID& iid,
                             const char* create_failure,
                             const char* init_failure) {
  // The caller owns the one reference returned and must release it. Creation fails unless COM is
  // initialised on the calling thread.
  void* object = nullptr;
  HRESULT result = CoCreateInstance(CLSID_TaskbarList, nullptr,
                                    CLSCTX_INPROC_SERVER, iid, &object);
  if (FAILED(result) || !object) {
    VLOG(1) << create_failure << result;
    return nullptr;
  }
  Interface* list = static_cast<Interface*>(object);
  // HrInit() has to succeed before any other method of the list is used; on failure the reference
  // is dropped here.
  if (FAILED(list->HrInit())) {
    LOG(ERROR) << init_failure;
    list->Release();
    return nullptr;
  }
  return list;
}

ITaskbarList3* CreateTaskbarList3() {
  return CreateTaskbarList<ITaskbarList3>(
      IID_ITaskbarList3, "Failed creating a TaskbarList3 object: ",
      "Failed initializing an ITaskbarList3 interface.");
}

}  // namespace

void SetWindowShownInTaskbar(HWND hwnd, bool show) {
  ITaskbarList* list = CreateTaskbarList<ITaskbarList>(
      IID_ITaskbarList, "Failed creating a TaskbarList object: ",
      "Failed initializing an ITaskbarList interface.");
  if (!list)
    return;
  HRESULT result = show ? list->AddTab(hwnd) : list->DeleteTab(hwnd);
  if (FAILED(result))
    LOG(ERROR) << "Failed to change the show in taskbar attribute";
  list->Release();
}

void SetWindowTaskbarBadge(HWND hwnd, const std::string& badge) {
  ITaskbarList3* list = CreateTaskbarList3();
  if (!list)
    return;
  if (badge.empty()) {
    list->SetOverlayIcon(hwnd, nullptr, nullptr);
  } else {
    HICON icon = IconUtil::CreateHICONFromSkBitmap(DrawBadgeBitmap(badge));
    // If no icon could be made this passes null, which clears the overlay just as an empty badge
    // does.
    list->SetOverlayIcon(hwnd, icon, kOverlayDescription);
    if (icon)
      DestroyIcon(icon);
  }
  list->Release();
}

void SetWindowTaskbarProgress(HWND hwnd, double progress) {
  ITaskbarList3* list = CreateTaskbarList3();
  if (!list)
    return;
  if (progress > 1) {
    list->SetProgressState(hwnd, TBPF_INDETERMINATE);
  } else if (progress >= 0 && progress <= 1) {
    list->SetProgressState(hwnd, TBPF_NORMAL);
    // The fraction is cut, not rounded: 0.999 becomes 99 of 100.
    list->SetProgressValue(hwnd, static_cast<ULONGLONG>(progress * 100), 100);
  } else {
    // Negative, or not a number.
    list->SetProgressState(hwnd, TBPF_NOPROGRESS);
  }
  list->Release();
}

void FlashWindowForAttention(HWND hwnd, int count) {
  FLASHWINFO info;
  info.cbSize = sizeof(info);
  info.hwnd = hwnd;
  info.dwFlags = count == 0 ? FLASHW_STOP : FLASHW_ALL;
  info.uCount = count < 0 ? kFlashCountForNegative : count;
  // With 0 the system flashes at its default cursor blink rate.
  info.dwTimeout = 0;
  FlashWindowEx(&info);
}

SkBitmap DrawBadgeBitmap(const std::string& text) {
  SkBitmap bitmap;
  if (!bitmap.allocN32Pixels(kBadgeSize, kBadgeSize))
    return bitmap;
  // The disc, centred.
  const double centre = kBadgeSize / 2.0;
  const double radius = kBadgeSize / 2.0;
  for (int y = 0; y < kBadgeSize; ++y) {
    for (int x = 0; x < kBadgeSize; ++x) {
      // Distances are measured from pixel centres. Pixel (0, 15) gives 240.25 + 0.25 = 240.5,
      // within 256, and is red; the corner (0, 0) gives 480.5 and is left out.
      double dx = x + 0.5 - centre;
      double dy = y + 0.5 - centre;
      if (dx * dx + dy * dy <= radius * radius)
        *bitmap.getAddr32(x, y) = kBadgeBackground;
    }
  }
  // This also keeps the width below from becoming -1.
  if (text.empty())
    return bitmap;

  // Each glyph is 3 units wide with a 1-unit gap; scale to the text height,
  // smaller when the text would not fit.
  const int units_wide = static_cast<int>(text.size()) * 4 - 1;
  // The text height is 20, so the scale starts at 4. "12" is 7 units wide and keeps it: 28 by 20
  // pixels at (2, 6). "100" is 11 units and drops to 30 / 11 = 2: 22 by 10 pixels at (5, 11).
  int scale = kBadgeTextHeight / 5;
  scale = std::max(1, std::min(scale, (kBadgeSize - 2) / units_wide));
  const int text_width = units_wide * scale;
  const int text_height = 5 * scale;
  const int left = (kBadgeSize - text_width) / 2;
  const int top = (kBadgeSize - text_height) / 2;
  for (size_t i = 0; i < text.size(); ++i) {
    // The text is taken byte by byte, so a two-byte UTF-8 character shows as two blocks.
    const unsigned char* rows = GlyphRows(text[i]);
    const int glyph_left = left + static_cast<int>(i) * 4 * scale;
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 3; ++column) {
        if (!(rows[row] & (4 >> column)))
          continue;
        for (int sy = 0; sy < scale; ++sy) {
          for (int sx = 0; sx < scale; ++sx) {
            int x = glyph_left + column * scale + sx;
            int y = top + row * scale + sy;
            // The scale never goes below 1, so from nine characters on (35 units) the text is
            // wider than the icon and is clipped here.
            if (x >= 0 && x < kBadgeSize && y >= 0 && y < kBadgeSize)
              *bitmap.getAddr32(x, y) = kBadgeText;
          }
        }
      }
    }
  }
  return bitmap;
}

}  // namespace qv
