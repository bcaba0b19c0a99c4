// Names of the events the desktop model records. Each is one journal line
// and what driver rules match on; docs/desktop_model.md lists their fields.

#ifndef UI_DESKTOP_DESKTOP_EVENT_NAMES_H_
#define UI_DESKTOP_DESKTOP_EVENT_NAMES_H_

namespace ui {
namespace desktop_events {

// The string values are an outside interface: a rule file matches on them and the journal carries
// them, so changing a value breaks existing rules, while renaming a constant affects only C++
// code. Being inline, each array is one object shared by all sources that include the header.
inline constexpr char kDesktopStart[] = "desktop.start";

inline constexpr char kWindowCreate[] = "window.create";
inline constexpr char kWindowShow[] = "window.show";
inline constexpr char kWindowHide[] = "window.hide";
inline constexpr char kWindowMove[] = "window.move";
inline constexpr char kWindowResize[] = "window.resize";
inline constexpr char kWindowState[] = "window.state";
inline constexpr char kWindowActivate[] = "window.activate";
inline constexpr char kWindowDeactivate[] = "window.deactivate";
inline constexpr char kWindowTitle[] = "window.title";
inline constexpr char kWindowIcon[] = "window.icon";
inline constexpr char kWindowTopmost[] = "window.topmost";
inline constexpr char kWindowAllWorkspaces[] = "window.all_workspaces";
inline constexpr char kWindowLimits[] = "window.limits";
inline constexpr char kWindowStyle[] = "window.style";
inline constexpr char kWindowRegion[] = "window.region";
inline constexpr char kWindowMenu[] = "window.menu";
inline constexpr char kWindowFlash[] = "window.flash";
inline constexpr char kWindowCloseRequest[] = "window.close_request";
inline constexpr char kWindowClose[] = "window.close";
// DestroyWindow ignores unknown ids, so destroying window 3 twice yields one event, not two.
inline constexpr char kWindowDestroy[] = "window.destroy";
inline constexpr char kWindowMenuCommand[] = "window.menu_command";
inline constexpr char kWindowKeyDown[] = "window.key_down";
inline constexpr char kWindowKeyUp[] = "window.key_up";
inline constexpr char kWindowMouse[] = "window.mouse";
inline constexpr char kWindowKey[] = "window.key";

inline constexpr char kTaskbarAddTab[] = "taskbar.add_tab";
inline constexpr char kTaskbarDeleteTab[] = "taskbar.delete_tab";
inline constexpr char kTaskbarOverlay[] = "taskbar.overlay";
inline constexpr char kTaskbarProgressState[] = "taskbar.progress_state";
inline constexpr char kTaskbarProgressValue[] = "taskbar.progress_value";

inline constexpr char kDwmExtendFrame[] = "dwm.extend_frame";
inline constexpr char kDwmNCRenderingPolicy[] = "dwm.ncrendering_policy";
inline constexpr char kWindowFrameChange[] = "window.frame_change";
inline constexpr char kWindowPaint[] = "window.paint";
inline constexpr char kWindowLayered[] = "window.layered";

inline constexpr char kDisplayAdd[] = "display.add";
inline constexpr char kDisplayRemove[] = "display.remove";
// UpdateDisplay replaces a display whole, so one name serves every metric. Display observers get
// the differences as bits instead: new bounds and rotation together give 1 | 8 = 9.
inline constexpr char kDisplayChange[] = "display.change";
inline constexpr char kCursorMove[] = "cursor.move";

inline constexpr char kClipboardWrite[] = "clipboard.write";
// Capture devices, the location the system reports, and what the user says.
inline constexpr char kMediaDeviceAdd[] = "media.device_add";
inline constexpr char kMediaDeviceRemove[] = "media.device_remove";
// The values here and below begin with "geolocation", not "geoposition" as the constants do; rules
// must use the former.
inline constexpr char kGeopositionChange[] = "geolocation.position";
inline constexpr char kGeopositionRequest[] = "geolocation.request";
inline constexpr char kSpeech[] = "speech.say";
inline constexpr char kClipboardClear[] = "clipboard.clear";

// The part after the dot in these three matches the kind held in a ShellRequest: kind "open_item"
// goes with "shell.open_item". Keep the two spellings in step.
inline constexpr char kShellOpenExternal[] = "shell.open_external";
inline constexpr char kShellOpenItem[] = "shell.open_item";
inline constexpr char kShellShowItemInFolder[] = "shell.show_item_in_folder";

inline constexpr char kTrayAdd[] = "tray.add";
inline constexpr char kTrayUpdate[] = "tray.update";
inline constexpr char kTrayRemove[] = "tray.remove";
inline constexpr char kTrayClick[] = "tray.click";
inline constexpr char kTrayBalloon[] = "tray.balloon";
inline constexpr char kTrayBalloonClick[] = "tray.balloon_click";
// One name stands for both endings that CloseBalloon takes, closed by the user or timed out; the
// icon's client tells them apart by code, 0x403 or 0x404.
inline constexpr char kTrayBalloonClose[] = "tray.balloon_close";
inline constexpr char kTrayMenu[] = "tray.menu";
inline constexpr char kTrayMenuCommand[] = "tray.menu_command";

inline constexpr char kToastShow[] = "toast.show";
inline constexpr char kToastClick[] = "toast.click";
inline constexpr char kToastDismiss[] = "toast.dismiss";
// The program took the toast back, and its client is not called. A dismissal by the user has its
// own name above and does reach the client.
inline constexpr char kToastHide[] = "toast.hide";
inline constexpr char kToastFail[] = "toast.fail";

inline constexpr char kMenuPopup[] = "menu.popup";
inline constexpr char kMenuPopupCommand[] = "menu.popup_command";
// Not every "menu.popup" is followed by a command or a dismissal, because ClosePopupMenu ends a
// pop-up without recording an event.
inline constexpr char kMenuPopupDismiss[] = "menu.popup_dismiss";

inline constexpr char kKeyState[] = "key.state";

inline constexpr char kHotkeyRegister[] = "hotkey.register";
inline constexpr char kHotkeyUnregister[] = "hotkey.unregister";
inline constexpr char kHotkeyPress[] = "hotkey.press";

inline constexpr char kDialogOpen[] = "dialog.open";
inline constexpr char kDialogAnswer[] = "dialog.answer";
// Kept apart from an answer because here the program closes the dialog itself, and the dialog's
// callback gets a null value.
inline constexpr char kDialogClose[] = "dialog.close";

inline constexpr char kDriverError[] = "driver.error";

}  // namespace desktop_events
}  // namespace ui

#endif  // UI_DESKTOP_DESKTOP_EVENT_NAMES_H_
