#include "win/window_services.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/values.h"
#include "ui/desktop/desktop.h"
#include "ui/desktop/desktop_fields.h"
#include "ui/desktop/desktop_window.h"
#include "ui/desktop/desktop_window_client.h"
#include "ui/gfx/skia/sk_bitmap.h"
#include "win/hwnd_util.h"
#include "win/service_config.h"

namespace {

// Handles of regions and icons are small integers cast to pointers, looked
// up in these tables, so stale or forged handles are caught.
std::map<intptr_t, std::vector<gfx::Rect>>& Regions() {
  static auto* regions = new std::map<intptr_t, std::vector<gfx::Rect>>();
  return *regions;
}

std::map<intptr_t, std::vector<uint8_t>>& Bitmaps() {
  static auto* bitmaps = new std::map<intptr_t, std::vector<uint8_t>>();
  return *bitmaps;
}

std::map<intptr_t, gfx::Size>& Icons() {
  static auto* icons = new std::map<intptr_t, gfx::Size>();
  return *icons;
}

intptr_t g_next_handle = 0x1000;
int g_dpi_awareness = -1;

std::vector<gfx::Rect>* LookUpRegion(HRGN region) {
  auto it = Regions().find(reinterpret_cast<intptr_t>(region));
  return it == Regions().end() ? nullptr : &it->second;
}

// |r| minus |s| as up to four disjoint rectangles.
void Subtract(const gfx::Rect& r,
              const gfx::Rect& s,
              std::vector<gfx::Rect>* out) {
  if (!r.Intersects(s)) {
    if (!r.IsEmpty())
      out->push_back(r);
    return;
  }
  gfx::Rect overlap = gfx::IntersectRects(r, s);
  if (overlap.y() > r.y())
    out->push_back(gfx::Rect(r.x(), r.y(), r.width(), overlap.y() - r.y()));
  if (overlap.bottom() < r.bottom()) {
    out->push_back(gfx::Rect(r.x(), overlap.bottom(), r.width(),
                             r.bottom() - overlap.bottom()));
  }
  if (overlap.x() > r.x()) {
    out->push_back(
        gfx::Rect(r.x(), overlap.y(), overlap.x() - r.x(), overlap.height()));
  }
  if (overlap.right() < r.right()) {
    out->push_back(gfx::Rect(overlap.right(), overlap.y(),
                             r.right() - overlap.right(), overlap.height()));
  }
}

std::vector<gfx::Rect> SubtractAll(const std::vector<gfx::Rect>& a,
                                   const std::vector<gfx::Rect>& b) {
  std::vector<gfx::Rect> result = a;
  for (const gfx::Rect& s : b) {
    std::vector<gfx::Rect> next;
    for (const gfx::Rect& r : result)
      Subtract(r, s, &next);
    result.swap(next);
  }
  return result;
}

int RegionKind(const std::vector<gfx::Rect>& rects) {
  if (rects.empty())
    return NULLREGION;
  return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool Covers(const std::vector<gfx::Rect>& a, const std::vector<gfx::Rect>& b) {
  return SubtractAll(b, a).empty();
}

HRESULT SetProcessDpiAwarenessInternalImpl(int awareness) {
  HRESULT hr = win::ServiceConfig::Get().set_process_dpi_awareness_internal;
  if (SUCCEEDED(hr))
    g_dpi_awareness = awareness;
  return hr;
}

BOOL SetProcessDPIAwareImpl() {
  BOOL ok = win::ServiceConfig::Get().set_process_dpi_aware;
  if (ok)
    g_dpi_awareness = 1;
  return ok;
}

HMODULE User32Module() {
  static char user32;
  return reinterpret_cast<HMODULE>(&user32);
}

}  // namespace

BOOL FlashWindowEx(const FLASHWINFO* info) {
  if (!info || info->cbSize != sizeof(FLASHWINFO))
    return FALSE;
  ui::DesktopWindow* window = win::TopLevelWindowForHWND(info->hwnd);
  if (!window)
    return FALSE;
  // The result says whether the window was active before the call.
  BOOL was_active = window->IsActive() ? TRUE : FALSE;
  window->Flash(info->dwFlags, info->uCount, info->dwTimeout);
  return was_active;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  ui::DesktopWindow* window = win::TopLevelWindowForHWND(hwnd);
  if (!window)
    return FALSE;
  int handle = static_cast<int>(reinterpret_cast<intptr_t>(menu));
  if (menu && !ui::Desktop::Get()->GetMenu(handle))
    return FALSE;
  window->SetMenu(handle);
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  ui::DesktopWindow* window = win::TopLevelWindowForHWND(hwnd);
  if (!window)
    return nullptr;
  return reinterpret_cast<HMENU>(static_cast<intptr_t>(window->menu_handle()));
}

BOOL DrawMenuBar(HWND hwnd) {
  ui::DesktopWindow* window = win::TopLevelWindowForHWND(hwnd);
  if (!window)
    return FALSE;
  // Redrawing shows the menu's current items.
  if (window->menu_handle())
    window->SetMenu(window->menu_handle());
  return TRUE;
}

BOOL SetMenuItemBitmaps(HMENU menu,
                        UINT command_id,
                        UINT flags,
                        HBITMAP unchecked,
                        HBITMAP checked) {
  ui::Desktop* desktop = ui::Desktop::Get();
  // Menus may (wrongly) contain themselves; stop at a bounded depth.
  std::function<bool(int, int)> mark = [&](int handle, int depth) {
    ui::DesktopMenu* desktop_menu = desktop->GetMenu(handle);
    if (!desktop_menu || depth > 16)
      return false;
    for (ui::DesktopMenuItem& item : desktop_menu->items) {
      if (item.type != ui::DesktopMenuItem::Type::kSeparator &&
          item.command_id == static_cast<int>(command_id)) {
        item.has_icon = unchecked != nullptr || checked != nullptr;
        return true;
      }
    }
    for (const ui::DesktopMenuItem& item : desktop_menu->items) {
      if (item.type == ui::DesktopMenuItem::Type::kSubmenu &&
          mark(item.submenu, depth + 1)) {
        return true;
      }
    }
    return false;
  };
  return mark(static_cast<int>(reinterpret_cast<intptr_t>(menu)), 0) ? TRUE
                                                                     : FALSE;
}

LONG GetWindowLongW(HWND hwnd, int index) {
  ui::DesktopWindow* window = win::TopLevelWindowForHWND(hwnd);
  if (!window)
    return 0;
  if (index == GWL_STYLE)
    return static_cast<LONG>(window->style());
  if (index == GWL_EXSTYLE)
    return static_cast<LONG>(window->ex_style());
  return 0;
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  ui::DesktopWindow* window = win::TopLevelWindowForHWND(hwnd);
  if (!window)
    return 0;
  uint32_t style = window->style();
  uint32_t ex_style = window->ex_style();
  LONG previous;
  if (index == GWL_STYLE) {
    previous = static_cast<LONG>(style);
    style = static_cast<uint32_t>(value);
  } else if (index == GWL_EXSTYLE) {
    previous = static_cast<LONG>(ex_style);
    ex_style = static_cast<uint32_t>(value);
  } else {
    return 0;
  }
  // WM_STYLECHANGING reaches the window procedure first.
  if (ui::DesktopWindowClient* client = window->client())
    client->OnDesktopStyleChanging(index, static_cast<uint32_t>(value));
  window = win::TopLevelWindowForHWND(hwnd);
  if (!window)
    return 0;
  window->SetStyles(style, ex_style);
  return previous;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  intptr_t handle = g_next_handle++;
  std::vector<gfx::Rect> rects;
  gfx::Rect rect(std::min(left, right), std::min(top, bottom),
                 std::abs(right - left), std::abs(bottom - top));
  if (!rect.IsEmpty())
    rects.push_back(rect);
  Regions()[handle] = std::move(rects);
  return reinterpret_cast<HRGN>(handle);
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  std::vector<gfx::Rect>* out = LookUpRegion(dest);
  std::vector<gfx::Rect>* first = LookUpRegion(a);
  if (!out || !first)
    return ERROR_REGION;
  if (mode == RGN_COPY) {
    *out = *first;
    return RegionKind(*out);
  }
  std::vector<gfx::Rect>* second = LookUpRegion(b);
  if (!second)
    return ERROR_REGION;
  std::vector<gfx::Rect> result;
  switch (mode) {
    case RGN_OR:
      result = *first;
      for (const gfx::Rect& r : SubtractAll(*second, *first))
        result.push_back(r);
      break;
    case RGN_DIFF:
      result = SubtractAll(*first, *second);
      break;
    case RGN_AND:
      for (const gfx::Rect& r : *first) {
        for (const gfx::Rect& s : *second) {
          gfx::Rect overlap = gfx::IntersectRects(r, s);
          if (!overlap.IsEmpty())
            result.push_back(overlap);
        }
      }
      break;
    case RGN_XOR:
      result = SubtractAll(*first, *second);
      for (const gfx::Rect& r : SubtractAll(*second, *first))
        result.push_back(r);
      break;
    default:
      return ERROR_REGION;
  }
  *out = std::move(result);
  return RegionKind(*out);
}

BOOL PtInRegion(HRGN region, int x, int y) {
  std::vector<gfx::Rect>* rects = LookUpRegion(region);
  if (!rects)
    return FALSE;
  for (const gfx::Rect& r : *rects) {
    if (r.Contains(x, y))
      return TRUE;
  }
  return FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b) {
  std::vector<gfx::Rect>* first = LookUpRegion(a);
  std::vector<gfx::Rect>* second = LookUpRegion(b);
  if (!first || !second)
    return FALSE;
  return Covers(*first, *second) && Covers(*second, *first);
}

BOOL DeleteObject(HRGN region) {
  return Regions().erase(reinterpret_cast<intptr_t>(region)) ? TRUE : FALSE;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  ui::DesktopNativeView* view = win::ViewForHWND(hwnd);
  if (!view)
    return 0;
  std::optional<std::vector<gfx::Rect>> rects;
  if (region) {
    std::vector<gfx::Rect>* found = LookUpRegion(region);
    if (!found)
      return 0;
    rects = *found;
    // The system owns the region from here on.
    DeleteObject(region);
  }
  ui::DesktopWindow* window = win::TopLevelWindowForHWND(hwnd);
  if (window) {
    window->SetRegion(std::move(rects));
  } else {
    view->set_region(rects);
    std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
    fields->SetInteger("window", view->window_id());
    fields->SetString("view", view->name());
    if (rects) {
      std::unique_ptr<base::ListValue> list(new base::ListValue());
      for (const gfx::Rect& r : *rects)
        list->Append(ui::RectToValue(r));
      fields->Set("rects", std::move(list));
    } else {
      fields->Set("rects", base::Value::CreateNullValue());
    }
    ui::Desktop::Get()->Record("window.region", std::move(fields));
  }
  return 1;
}

HICON IconUtil::CreateHICONFromSkBitmap(const SkBitmap& bitmap) {
  if (bitmap.drawsNothing())
    return nullptr;
  intptr_t handle = g_next_handle++;
  Icons()[handle] = gfx::Size(bitmap.width(), bitmap.height());
  return reinterpret_cast<HICON>(handle);
}

BOOL DestroyIcon(HICON icon) {
  return Icons().erase(reinterpret_cast<intptr_t>(icon)) ? TRUE : FALSE;
}

HBITMAP CreateDIBSection32(int width, int height, void** bits) {
  if (width <= 0 || height <= 0)
    return nullptr;
  intptr_t handle = g_next_handle++;
  std::vector<uint8_t>& pixels = Bitmaps()[handle];
  pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  if (bits)
    *bits = pixels.data();
  return reinterpret_cast<HBITMAP>(handle);
}

BOOL DeleteObject(HBITMAP bitmap) {
  return Bitmaps().erase(reinterpret_cast<intptr_t>(bitmap)) ? TRUE : FALSE;
}

short GetKeyState(int virtual_key) {
  return ui::Desktop::Get()->IsKeyDown(virtual_key) ? static_cast<short>(0x8000)
                                                    : 0;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    default:
      return 0;
  }
}

BOOL SetPropW(HWND hwnd, LPCWSTR name, void* data) {
  ui::DesktopNativeView* view = win::ViewForHWND(hwnd);
  if (!view || !name)
    return FALSE;
  view->SetProperty(win::WideToUTF8(name), data);
  return TRUE;
}

void* GetPropW(HWND hwnd, LPCWSTR name) {
  ui::DesktopNativeView* view = win::ViewForHWND(hwnd);
  if (!view || !name)
    return nullptr;
  return view->GetProperty(win::WideToUTF8(name));
}

HRESULT DwmIsCompositionEnabled(BOOL* enabled) {
  if (!enabled)
    return E_INVALIDARG;
  const win::ServiceConfig& config = win::ServiceConfig::Get();
  if (FAILED(config.dwm_is_composition_enabled)) {
    *enabled = FALSE;
    return config.dwm_is_composition_enabled;
  }
  *enabled = config.composition_enabled ? TRUE : FALSE;
  return S_OK;
}

HRESULT DwmExtendFrameIntoClientArea(HWND hwnd, const MARGINS* margins) {
  if (!margins)
    return E_INVALIDARG;
  ui::DesktopWindow* window = win::TopLevelWindowForHWND(hwnd);
  if (!window)
    return E_INVALIDARG;
  const win::ServiceConfig& config = win::ServiceConfig::Get();
  if (!config.composition_enabled)
    return static_cast<HRESULT>(0x80263001);  // Composition is off.
  if (FAILED(config.dwm_extend_frame))
    return config.dwm_extend_frame;
  // Negative margins extend the frame over the whole client area.
  bool extended = margins->cxLeftWidth != 0 || margins->cxRightWidth != 0 ||
                  margins->cyTopHeight != 0 || margins->cyBottomHeight != 0;
  window->SetFrameExtended(extended);
  return S_OK;
}

HRESULT DwmSetWindowAttribute(HWND hwnd,
                              DWORD attribute,
                              const void* value,
                              DWORD size) {
  ui::DesktopWindow* window = win::TopLevelWindowForHWND(hwnd);
  if (!window || !value)
    return E_INVALIDARG;
  if (attribute != DWMWA_NCRENDERING_POLICY || size != sizeof(int))
    return E_INVALIDARG;
  const int policy = *static_cast<const int*>(value);
  if (policy < 0 || policy > DWMNCRP_ENABLED)
    return E_INVALIDARG;
  window->SetNCRenderingPolicy(policy);
  return S_OK;
}

BOOL SetWindowPos(HWND hwnd,
                  HWND insert_after,
                  int x,
                  int y,
                  int width,
                  int height,
                  UINT flags) {
  ui::DesktopWindow* window = win::TopLevelWindowForHWND(hwnd);
  if (!window)
    return FALSE;
  if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
    gfx::Rect bounds = window->bounds();
    if (!(flags & SWP_NOMOVE))
      bounds.set_origin(gfx::Point(x, y));
    if (!(flags & SWP_NOSIZE))
      bounds.set_size(gfx::Size(std::max(0, width), std::max(0, height)));
    window->SetBounds(bounds);
    window = win::TopLevelWindowForHWND(hwnd);
    if (!window)
      return TRUE;
  }
  if (flags & (SWP_FRAMECHANGED | SWP_HIDEWINDOW | SWP_SHOWWINDOW))
    window->FrameChanged(flags);
  return TRUE;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  ui::DesktopNativeView* view = win::ViewForHWND(hwnd);
  std::vector<gfx::Rect>* target = LookUpRegion(region);
  if (!view || !target)
    return 0;
  ui::DesktopWindow* window = win::TopLevelWindowForHWND(hwnd);
  const std::optional<std::vector<gfx::Rect>>& current =
      window ? window->region() : view->region();
  if (!current)
    return 0;
  *target = *current;
  return target->size() > 1 ? 3 : 2;
}

BOOL UpdateLayeredWindow(HWND hwnd,
                         void* destination_dc,
                         const POINT* position,
                         const SIZE* size,
                         const SkBitmap* source,
                         const POINT* source_origin,
                         COLORREF color_key,
                         const BLENDFUNCTION* blend,
                         DWORD flags) {
  ui::DesktopWindow* window = win::TopLevelWindowForHWND(hwnd);
  if (!window || !(window->ex_style() & WS_EX_LAYERED))
    return FALSE;
  if (!size || !source || source->drawsNothing() || size->cx <= 0 ||
      size->cy <= 0) {
    return FALSE;
  }
  const int origin_x = source_origin ? source_origin->x : 0;
  const int origin_y = source_origin ? source_origin->y : 0;
  if (origin_x < 0 || origin_y < 0 || origin_x + size->cx > source->width() ||
      origin_y + size->cy > source->height()) {
    return FALSE;
  }
  ui::DesktopWindow::LayeredUpdate update;
  gfx::Point at = window->bounds().origin();
  if (position)
    at = gfx::Point(position->x, position->y);
  update.bounds = gfx::Rect(at, gfx::Size(size->cx, size->cy));
  update.color_key = color_key;
  update.constant_alpha = blend ? blend->SourceConstantAlpha : 255;
  update.per_pixel_alpha = blend && (blend->AlphaFormat & AC_SRC_ALPHA);
  update.flags = flags;
  for (int y = origin_y; y < origin_y + size->cy; ++y) {
    for (int x = origin_x; x < origin_x + size->cx; ++x) {
      if ((*source->getAddr32(x, y) >> 24) == 0)
        ++update.transparent_pixels;
    }
  }
  window->PushLayered(update);
  return TRUE;
}

BOOL PaintWindowDC(HWND hwnd, const gfx::Rect& rect) {
  ui::DesktopWindow* window = win::TopLevelWindowForHWND(hwnd);
  if (!window || rect.IsEmpty())
    return FALSE;
  window->RecordPaint("dc", rect);
  return TRUE;
}

HMODULE GetModuleHandleW(LPCWSTR name) {
  std::string module = win::WideToUTF8(name);
  std::transform(module.begin(), module.end(), module.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (module == "user32.dll" || module == "user32")
    return User32Module();
  return nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  if (module != User32Module() || !name)
    return nullptr;
  const win::ServiceConfig& config = win::ServiceConfig::Get();
  std::string function(name);
  if (function == "SetProcessDpiAwarenessInternal" &&
      config.has_set_process_dpi_awareness_internal) {
    return reinterpret_cast<FARPROC>(&SetProcessDpiAwarenessInternalImpl);
  }
  if (function == "SetProcessDPIAware" && config.has_set_process_dpi_aware)
    return reinterpret_cast<FARPROC>(&SetProcessDPIAwareImpl);
  return nullptr;
}

namespace win {

std::vector<gfx::Rect> RegionRects(HRGN region) {
  std::vector<gfx::Rect>* rects = LookUpRegion(region);
  return rects ? *rects : std::vector<gfx::Rect>();
}

int LiveRegionCount() {
  return static_cast<int>(Regions().size());
}

bool IsLiveIcon(HICON icon) {
  return Icons().count(reinterpret_cast<intptr_t>(icon)) > 0;
}

bool IsLiveBitmap(HBITMAP bitmap) {
  return Bitmaps().count(reinterpret_cast<intptr_t>(bitmap)) > 0;
}

int LiveBitmapCount() {
  return static_cast<int>(Bitmaps().size());
}

int LiveIconCount() {
  return static_cast<int>(Icons().size());
}

gfx::Size IconSize(HICON icon) {
  auto it = Icons().find(reinterpret_cast<intptr_t>(icon));
  return it == Icons().end() ? gfx::Size() : it->second;
}

int ProcessDpiAwareness() {
  return g_dpi_awareness;
}

void ResetWindowServicesForTesting() {
  Regions().clear();
  Icons().clear();
  Bitmaps().clear();
  g_dpi_awareness = -1;
  ServiceConfig::Reset();
}

}  // namespace win
