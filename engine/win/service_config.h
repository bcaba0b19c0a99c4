// Knobs of the stand-in Windows services: results that tests inject to
// reach failure paths, and the machine's answers. Reset() gives a healthy
// Windows 7 machine with desktop composition on.

#ifndef WIN_SERVICE_CONFIG_H_
#define WIN_SERVICE_CONFIG_H_

#include "win/win_types.h"

namespace win {

struct ServiceConfig {
  // CoCreateInstance of the taskbar list, for ITaskbarList and ITaskbarList3.
  HRESULT create_taskbar_list = S_OK;
  HRESULT create_taskbar_list3 = S_OK;
  HRESULT taskbar_hr_init = S_OK;
  HRESULT taskbar_add_tab = S_OK;
  HRESULT taskbar_delete_tab = S_OK;
  HRESULT taskbar_set_overlay_icon = S_OK;
  HRESULT taskbar_set_progress_state = S_OK;
  HRESULT taskbar_set_progress_value = S_OK;

  // DWM.
  bool composition_enabled = true;
  HRESULT dwm_is_composition_enabled = S_OK;
  HRESULT dwm_extend_frame = S_OK;

  // user32's DPI entry points: present or not, and what they return.
  bool has_set_process_dpi_awareness_internal = true;
  HRESULT set_process_dpi_awareness_internal = S_OK;
  bool has_set_process_dpi_aware = true;
  BOOL set_process_dpi_aware = TRUE;

  // WinRT toasts: the string library, the activation factories of the
  // toast classes, and the notifier's Show / Hide. The library exists from
  // Windows 8 on unless a test removes it.
  bool has_winrt_string_library = true;
  HRESULT toast_activation_factory = S_OK;
  HRESULT toast_show = S_OK;
  HRESULT toast_hide = S_OK;

  static ServiceConfig& Get();
  static void Reset();
};

}  // namespace win

#endif  // WIN_SERVICE_CONFIG_H_
