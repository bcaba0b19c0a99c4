/*
 * Implements the taskbar's COM objects on top of the desktop model. CoCreateInstance checks the
 * class and interface, then the configured creation result, and hands out a new object that the
 * caller must initialize with HrInit before other taskbar calls can succeed. Each of those calls
 * resolves its handle to a top-level window, and the tab, progress and overlay calls change that
 * window only when the configured result is a success. A count of live objects, shared by the
 * whole process, follows construction and destruction.
 */
#include "win/taskbar_list.h"

#include "ui/desktop/desktop_window.h"
#include "win/hwnd_util.h"
#include "win/service_config.h"
#include "win/window_services.h"

// Identifiers of this stand-in (not the system's registered values; only
// identity matters here).
const CLSID CLSID_TaskbarList = {
    0x51a1e001,
    0x7a3c,
    0x4e2b,
    {0x9d, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};
const IID IID_ITaskbarList = {0x51a1e002,
                              0x7a3c,
                              0x4e2b,
                              {0x9d, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02}};
const IID IID_ITaskbarList2 = {
    0x51a1e003,
    0x7a3c,
    0x4e2b,
    {0x9d, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03}};
const IID IID_ITaskbarList3 = {
    0x51a1e004,
    0x7a3c,
    0x4e2b,
    {0x9d, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04}};

namespace {

// A plain int, so creating and releasing objects on several threads at once would need outside
// locking.
int g_live_objects = 0;

// One class serves all three interfaces; version3_ records which kind was asked for, and the
// progress and overlay calls fail without it.
class TaskbarList : public ITaskbarList3 {
 public:
  explicit TaskbarList(bool version3) : version3_(version3) {
    ++g_live_objects;
  }

  ULONGLONG AddRef() override { return ++refs_; }
  ULONGLONG Release() override {
    // The count is copied to a local because refs_ no longer exists after the delete below.
    ULONGLONG refs = --refs_;
    if (refs == 0)
      delete this;
    return refs;
  }

  HRESULT HrInit() override {
    HRESULT hr = win::ServiceConfig::Get().taskbar_hr_init;
    // A later HrInit that fails makes the object unusable again, since the flag follows the latest
    // result.
    initialized_ = SUCCEEDED(hr);
    return hr;
  }

  HRESULT AddTab(HWND hwnd) override {
    return SetTab(hwnd, true, win::ServiceConfig::Get().taskbar_add_tab);
  }
  HRESULT DeleteTab(HWND hwnd) override {
    return SetTab(hwnd, false, win::ServiceConfig::Get().taskbar_delete_tab);
  }
  HRESULT ActivateTab(HWND hwnd) override {
    // Only checks that the call is allowed; the desktop model is not changed. SetActiveAlt and
    // MarkFullscreenWindow work the same way.
    return Usable(hwnd) ? S_OK : E_FAIL;
  }
  HRESULT SetActiveAlt(HWND hwnd) override {
    return Usable(hwnd) ? S_OK : E_FAIL;
  }
  HRESULT MarkFullscreenWindow(HWND hwnd, BOOL) override {
    return Usable(hwnd) ? S_OK : E_FAIL;
  }

  HRESULT SetProgressValue(HWND hwnd,
                           ULONGLONG completed,
                           ULONGLONG total) override {
    ui::DesktopWindow* window = Usable(hwnd);
    // An unusable handle or an object of an older interface gives E_FAIL before the configured
    // result is looked at.
    if (!window || !version3_)
      return E_FAIL;
    HRESULT hr = win::ServiceConfig::Get().taskbar_set_progress_value;
    if (SUCCEEDED(hr))
      window->SetProgressValue(completed, total);
    return hr;
  }

  HRESULT SetProgressState(HWND hwnd, TBPFLAG flags) override {
    ui::DesktopWindow* window = Usable(hwnd);
    if (!window || !version3_)
      return E_FAIL;
    HRESULT hr = win::ServiceConfig::Get().taskbar_set_progress_state;
    if (SUCCEEDED(hr))
      window->SetProgressState(flags);
    return hr;
  }

  HRESULT SetOverlayIcon(HWND hwnd, HICON icon, LPCWSTR description) override {
    ui::DesktopWindow* window = Usable(hwnd);
    if (!window || !version3_)
      return E_FAIL;
    // A null icon passes, since it removes the overlay; a non-null handle must be a live icon, or
    // the window keeps the overlay it has.
    if (icon && !win::IsLiveIcon(icon))
      return E_INVALIDARG;
    HRESULT hr = win::ServiceConfig::Get().taskbar_set_overlay_icon;
    // A null description becomes an empty string in WideToUTF8, so removing an overlay needs no
    // text.
    if (SUCCEEDED(hr))
      window->SetOverlay(icon != nullptr, win::WideToUTF8(description));
    return hr;
  }

 private:
  // Private, so outside code cannot delete the object and has to go through Release.
  ~TaskbarList() override { --g_live_objects; }

  // Calls before HrInit fail, as the real list does.
  ui::DesktopWindow* Usable(HWND hwnd) {
    // Null stands for two cases, not yet initialized and not a top-level window; callers answer
    // both with E_FAIL.
    if (!initialized_)
      return nullptr;
    return win::TopLevelWindowForHWND(hwnd);
  }

  HRESULT SetTab(HWND hwnd, bool show, HRESULT configured) {
    ui::DesktopWindow* window = Usable(hwnd);
    if (!window)
      return E_FAIL;
    // The window changes only on success, so an injected failure leaves the taskbar state as it
    // was.
    if (SUCCEEDED(configured))
      window->SetInTaskbar(show);
    return configured;
  }

  const bool version3_;
  // Starts at one, the creator's reference: a single Release without any AddRef destroys the
  // object.
  ULONGLONG refs_ = 1;
  bool initialized_ = false;
};

}  // namespace

HRESULT CoCreateInstance(const CLSID& clsid,
                         void* outer,
                         DWORD context,
                         const IID& iid,
                         void** object) {
  if (!object)
    return E_INVALIDARG;
  *object = nullptr;
  if (!(clsid == CLSID_TaskbarList))
    return REGDB_E_CLASSNOTREG;
  bool version3 = iid == IID_ITaskbarList3;
  if (!version3 && !(iid == IID_ITaskbarList) && !(iid == IID_ITaskbarList2))
    return E_NOINTERFACE;
  const win::ServiceConfig& config = win::ServiceConfig::Get();
  // ITaskbarList2 has no setting of its own and shares the one for ITaskbarList.
  HRESULT hr =
      version3 ? config.create_taskbar_list3 : config.create_taskbar_list;
  if (FAILED(hr))
    return hr;
  TaskbarList* list = new TaskbarList(version3);
  // The pointer is stored as the exact interface asked for, because the caller reads the void*
  // back as that type.
  if (version3)
    *object = static_cast<ITaskbarList3*>(list);
  else if (iid == IID_ITaskbarList2)
    *object = static_cast<ITaskbarList2*>(list);
  else
    *object = static_cast<ITaskbarList*>(list);
  return S_OK;
}

namespace win {

int LiveTaskbarObjectCount() {
  return g_live_objects;
}

}  // namespace win
