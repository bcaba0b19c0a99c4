// The taskbar's COM interfaces, acting on the desktop model. Objects come
// from CoCreateInstance, one per call, and must be Released; the number of
// live objects shows leaks.

#ifndef WIN_TASKBAR_LIST_H_
#define WIN_TASKBAR_LIST_H_

#include "win/win_types.h"

extern const CLSID CLSID_TaskbarList;
extern const IID IID_ITaskbarList;
extern const IID IID_ITaskbarList2;
extern const IID IID_ITaskbarList3;

class IUnknownLike {
 public:
  virtual ULONGLONG AddRef() = 0;
  virtual ULONGLONG Release() = 0;

 protected:
  virtual ~IUnknownLike() = default;
};

class ITaskbarList : public IUnknownLike {
 public:
  virtual HRESULT HrInit() = 0;
  virtual HRESULT AddTab(HWND hwnd) = 0;
  virtual HRESULT DeleteTab(HWND hwnd) = 0;
  virtual HRESULT ActivateTab(HWND hwnd) = 0;
  virtual HRESULT SetActiveAlt(HWND hwnd) = 0;
};

class ITaskbarList2 : public ITaskbarList {
 public:
  virtual HRESULT MarkFullscreenWindow(HWND hwnd, BOOL fullscreen) = 0;
};

class ITaskbarList3 : public ITaskbarList2 {
 public:
  virtual HRESULT SetProgressValue(HWND hwnd,
                                   ULONGLONG completed,
                                   ULONGLONG total) = 0;
  virtual HRESULT SetProgressState(HWND hwnd, TBPFLAG flags) = 0;
  // A null icon removes the overlay.
  virtual HRESULT SetOverlayIcon(HWND hwnd,
                                 HICON icon,
                                 LPCWSTR description) = 0;
};

// Only the taskbar list class exists; other classes answer
// REGDB_E_CLASSNOTREG, unknown interfaces E_NOINTERFACE.
HRESULT CoCreateInstance(const CLSID& clsid,
                         void* outer,
                         DWORD context,
                         const IID& iid,
                         void** object);

namespace win {
// Taskbar objects made and not yet released.
int LiveTaskbarObjectCount();
}  // namespace win

#endif  // WIN_TASKBAR_LIST_H_
