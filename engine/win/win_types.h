// The Windows value types the window code passes around, for the stand-in
// Windows services of this folder. Handles are opaque pointers; an HWND is
// the address of a ui::DesktopNativeView.

#ifndef WIN_WIN_TYPES_H_
#define WIN_WIN_TYPES_H_

#include <cstdint>

#include "base/win/windows_types.h"

// Declared but never defined here: each handle gets its own pointer type, so passing an HICON
// where an HWND is expected does not compile.
struct HWND__;
struct HMENU__;
struct HICON__;
struct HRGN__;
struct HBITMAP__;
struct HINSTANCE__;
typedef HWND__* HWND;
typedef HMENU__* HMENU;
typedef HICON__* HICON;
typedef HRGN__* HRGN;
typedef HBITMAP__* HBITMAP;
typedef HINSTANCE__* HMODULE;

// An int, not a bool: any nonzero value counts as true, so test against FALSE or zero rather than
// comparing with TRUE.
typedef int BOOL;
// Signed on purpose: the failure bit is the sign bit, which lets SUCCEEDED and FAILED compare with
// zero.
typedef int32_t HRESULT;
// DWORD and UINT are the same type, so functions cannot be overloaded on the two.
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef int32_t LONG;
typedef uint64_t ULONGLONG;
typedef const wchar_t* LPCWSTR;
typedef const char* LPCSTR;
typedef void (*FARPROC)();
typedef GUID CLSID;
typedef GUID IID;

#ifndef TRUE
// Guarded because another header may already define these as macros.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

inline constexpr HRESULT S_OK = 0;
// A success code although it is not S_OK: SUCCEEDED(S_FALSE) is true, so comparing with S_OK is a
// stricter test.
inline constexpr HRESULT S_FALSE = 1;
// The cast turns the unsigned literal into a negative value; 0x80004005 becomes -2147467259, which
// FAILED recognizes.
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
inline constexpr bool SUCCEEDED(HRESULT hr) {
  return hr >= 0;
}
inline constexpr bool FAILED(HRESULT hr) {
  return hr < 0;
}

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

// Window styles.
inline constexpr LONG GWL_STYLE = -16;
inline constexpr LONG GWL_EXSTYLE = -20;
// Zero, so it cannot be tested with a bitwise and; a window is overlapped when WS_POPUP, and in
// Win32 WS_CHILD, are absent.
inline constexpr uint32_t WS_OVERLAPPED = 0x00000000;
inline constexpr uint32_t WS_POPUP = 0x80000000;
inline constexpr uint32_t WS_VISIBLE = 0x10000000;
inline constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
inline constexpr uint32_t WS_CLIPCHILDREN = 0x02000000;
// Two bits, so a test has to compare the masked value with WS_CAPTION; a nonzero result may mean
// just one of them is set.
inline constexpr uint32_t WS_CAPTION = 0x00C00000;
inline constexpr uint32_t WS_SYSMENU = 0x00080000;
inline constexpr uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
// Combines to 0x00CF0000.
inline constexpr uint32_t WS_OVERLAPPEDWINDOW = WS_OVERLAPPED | WS_CAPTION |
                                                WS_SYSMENU | WS_THICKFRAME |
                                                WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// Extended styles are a separate set whose bits overlap the plain ones: WS_EX_LAYERED equals
// WS_SYSMENU and WS_EX_APPWINDOW equals WS_THICKFRAME. A value must go with the matching index,
// GWL_STYLE or GWL_EXSTYLE.
inline constexpr uint32_t WS_EX_TOPMOST = 0x00000008;
inline constexpr uint32_t WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr uint32_t WS_EX_APPWINDOW = 0x00040000;
inline constexpr uint32_t WS_EX_LAYERED = 0x00080000;
inline constexpr uint32_t WS_EX_COMPOSITED = 0x02000000;

// FlashWindowEx.
inline constexpr DWORD FLASHW_STOP = 0;
inline constexpr DWORD FLASHW_CAPTION = 0x1;
inline constexpr DWORD FLASHW_TRAY = 0x2;
inline constexpr DWORD FLASHW_ALL = FLASHW_CAPTION | FLASHW_TRAY;
inline constexpr DWORD FLASHW_TIMER = 0x4;
// Contains the FLASHW_TIMER bit (0xC is 0x8 | 0x4), so testing for that bit alone matches both
// timer modes.
inline constexpr DWORD FLASHW_TIMERNOFG = 0xC;

struct FLASHWINFO {
  // Win32 expects the caller to set this to sizeof(FLASHWINFO) before the call.
  UINT cbSize;
  HWND hwnd;
  DWORD dwFlags;
  UINT uCount;
  DWORD dwTimeout;
};

// SetWindowPos flags.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr UINT SWP_NOCOPYBITS = 0x0100;
inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;
inline constexpr UINT SWP_NOSENDCHANGING = 0x0400;

// WM_NCCALCSIZE answer: redraw the whole window.
inline constexpr int WVR_REDRAW = 0x0300;

// DwmSetWindowAttribute.
inline constexpr DWORD DWMWA_NCRENDERING_POLICY = 2;
inline constexpr int DWMNCRP_DISABLED = 1;
inline constexpr int DWMNCRP_ENABLED = 2;

// UpdateLayeredWindow.
typedef DWORD COLORREF;
// Red sits in the lowest byte, the reverse of the usual 0xRRGGBB: RGB(0x11, 0x22, 0x33) gives
// 0x00332211. Each component is masked to eight bits, so 256 wraps to 0.
inline constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) |
                               ((b & 0xFF) << 16));
}
inline constexpr DWORD ULW_ALPHA = 0x2;
inline constexpr uint8_t AC_SRC_OVER = 0x00;
inline constexpr uint8_t AC_SRC_ALPHA = 0x01;
struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
struct BLENDFUNCTION {
  uint8_t BlendOp;
  uint8_t BlendFlags;
  // Scales the whole source on top of any per-pixel alpha; 255 leaves the pixels' own alpha
  // unchanged.
  uint8_t SourceConstantAlpha;
  uint8_t AlphaFormat;
};

// WM_STYLECHANGING's block.
struct STYLESTRUCT {
  DWORD styleOld;
  // In Win32 a handler may edit this field to alter the style about to be applied; styleOld is
  // only information.
  DWORD styleNew;
};

// The order is left, right, top, bottom, which matters for brace initialization: {1, 2, 3, 4} puts
// 2 on the right, not on top.
struct MARGINS {
  int cxLeftWidth;
  int cxRightWidth;
  int cyTopHeight;
  int cyBottomHeight;
};

// ITaskbarList3 progress states.
enum TBPFLAG {
  // Zero, so it has to be compared for equality; the other states are separate bits.
  TBPF_NOPROGRESS = 0,
  TBPF_INDETERMINATE = 0x1,
  TBPF_NORMAL = 0x2,
  TBPF_ERROR = 0x4,
  TBPF_PAUSED = 0x8,
};

// Region combination modes.
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;
// Zero means the region call failed, while NULLREGION is a success whose result is empty; a plain
// nonzero test therefore accepts empty regions.
inline constexpr int ERROR_REGION = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// GetSystemMetrics.
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;

#endif  // WIN_WIN_TYPES_H_
