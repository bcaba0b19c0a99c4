/*
 * Converts between window handles and the desktop model's views, and between wide and UTF-8 text.
 * A handle is a view's address, so a lookup first asks the view class whether that address is
 * live; the window lookups build on that check and pass its null on. The text functions put U+FFFD
 * in place of input they reject instead of reporting an error.
 */
#include "win/hwnd_util.h"

#include "ui/desktop/desktop.h"

namespace win {

HWND HWNDForView(ui::DesktopNativeView* view) {
  return reinterpret_cast<HWND>(view);
}

ui::DesktopNativeView* ViewForHWND(HWND hwnd) {
  // Must come before the cast: a stale handle then gives null, not a pointer the caller would
  // dereference.
  if (!ui::DesktopNativeView::IsLive(hwnd))
    return nullptr;
  return reinterpret_cast<ui::DesktopNativeView*>(hwnd);
}

ui::DesktopWindow* WindowForHWND(HWND hwnd) {
  ui::DesktopNativeView* view = ViewForHWND(hwnd);
  return view ? ui::Desktop::Get()->GetWindowForNativeView(view) : nullptr;
}

ui::DesktopWindow* TopLevelWindowForHWND(HWND hwnd) {
  ui::DesktopWindow* window = WindowForHWND(hwnd);
  // Only equality with the window's own native view marks the top level; a handle of another view
  // in that window gives null.
  if (window && window->native_view() == ViewForHWND(hwnd))
    return window;
  return nullptr;
}

std::string WideToUTF8(const wchar_t* text) {
  std::string out;
  if (!text)
    return out;
  for (; *text; ++text) {
    uint32_t c = static_cast<uint32_t>(*text);
    // Surrogates and values above U+10FFFF have no UTF-8 form; their replacement goes through the
    // three-byte branch as EF BF BD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      c = 0xFFFD;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // U+20AC splits into 0x2, 0x02 and 0x2C, giving E2 82 AC.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::wstring UTF8ToWide(const std::string& text) {
  std::wstring out;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = text[i];
    uint32_t code;
    int extra;
    if (c < 0x80) {
      code = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      code = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      code = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      code = c & 0x07;
      extra = 3;
    } else {
      out.push_back(static_cast<wchar_t>(0xFFFD));
      ++i;
      continue;
    }
    if (i + extra >= text.size()) {
      out.push_back(static_cast<wchar_t>(0xFFFD));
      break;
    }
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = text[i + k];
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back(static_cast<wchar_t>(0xFFFD));
      // Consumes only the lead byte, so C3 41 gives U+FFFD and then "A".
      ++i;
      continue;
    }
    out.push_back(static_cast<wchar_t>(code));
    i += extra + 1;
  }
  return out;
}

}  // namespace win
