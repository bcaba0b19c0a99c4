// The in-memory desktop: top-level windows, screens, the cursor, the
// clipboard, native menus, tray icons, toasts, global hot keys, dialogs and
// what the OS shell was asked to open. One per process, used on the thread
// that first touched it (the browser's UI thread); calls from any other
// thread fail a CHECK.
//
// Every outward effect is recorded as an event (name + fields). Recorded
// events go to the journal when QV_JOURNAL names a file, to the driver when
// QV_DRIVER names a rule file, and to registered event observers.

#ifndef UI_DESKTOP_DESKTOP_H_
#define UI_DESKTOP_DESKTOP_H_

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ui/desktop/desktop_display.h"
#include "ui/desktop/desktop_menu.h"
#include "ui/desktop/desktop_window.h"
#include "ui/gfx/geometry/point.h"

namespace base {
class DictionaryValue;
class ListValue;
class Value;
}  // namespace base

namespace ui {

// Notify-icon codes about balloons (NIN_BALLOONSHOW, NIN_BALLOONHIDE,
// NIN_BALLOONTIMEOUT).
inline constexpr int kBalloonShown = 0x402;
inline constexpr int kBalloonHidden = 0x403;
inline constexpr int kBalloonTimedOut = 0x404;

class Driver;
class Journal;

class Desktop {
 public:
  class EventObserver {
   public:
    virtual void OnDesktopEvent(const std::string& event,
                                const base::DictionaryValue& fields) = 0;

   protected:
    virtual ~EventObserver() = default;
  };

  class DisplayObserver {
   public:
    virtual void OnDisplayAdded(const DesktopDisplay& display) {}
    virtual void OnDisplayRemoved(const DesktopDisplay& display) {}
    virtual void OnDisplayMetricsChanged(const DesktopDisplay& display,
                                         uint32_t changed_metrics) {}

   protected:
    virtual ~DisplayObserver() = default;
  };

  // Receives WM_HOTKEY for the hot keys it registered.
  class HotKeyClient {
   public:
    virtual void OnHotKey(int id, int modifiers, int key_code) = 0;

   protected:
    virtual ~HotKeyClient() = default;
  };

  class TrayIconClient {
   public:
    virtual void OnTrayIconClicked(const gfx::Point& cursor) {}
    virtual void OnTrayIconRightClicked(const gfx::Point& cursor) {}
    virtual void OnBalloonClicked() {}
    // The notify-icon codes the shell sends about the icon's balloon:
    // kBalloonShown, kBalloonHidden (closed by the user), kBalloonTimedOut.
    virtual void OnBalloonEvent(int code) {}
    // The user picked an item of the icon's context menu.
    virtual void OnTrayMenuCommand(int command_id) {}

   protected:
    virtual ~TrayIconClient() = default;
  };

  class ToastClient {
   public:
    virtual void OnToastClicked(int toast_id) {}
    virtual void OnToastDismissed(int toast_id) {}
    // The toast could not be shown (|error| an HRESULT).
    virtual void OnToastFailed(int toast_id, int32_t error) {}

   protected:
    virtual ~ToastClient() = default;
  };

  // The program's open pop-up menu hears what the user did with it.
  class PopupMenuClient {
   public:
    virtual void OnPopupMenuCommand(int command_id) = 0;
    virtual void OnPopupMenuDismissed() = 0;

   protected:
    virtual ~PopupMenuClient() = default;
  };

  // Called with the user's answer (fields chosen by the dialog's kind, see
  // docs/desktop_model.md). A dialog closed without an answer gets a null
  // value.
  using DialogCallback = std::function<void(const base::Value& answer)>;

  // Posts |task| to the UI thread's loop after |delay_ms|; the driver acts
  // through it so that its actions never re-enter the code that recorded
  // the event.
  using TaskPoster =
      std::function<void(std::function<void()> task, int delay_ms)>;

  // Hot-key modifier bits (RegisterHotKey's MOD_* values).
  static constexpr int kModAlt = 0x1;
  static constexpr int kModControl = 0x2;
  static constexpr int kModShift = 0x4;
  static constexpr int kModWin = 0x8;

  // The process's desktop; made on first use, reading QV_JOURNAL and
  // QV_DRIVER then.
  static Desktop* Get();
  static bool HasInstance();
  // Distinct for every desktop made in this process, so long-lived
  // singletons can tell that a test replaced the desktop.
  uint64_t generation() const { return generation_; }
  // Destroys the desktop (windows' clients are told), so the next Get()
  // starts afresh and binds to the calling thread.
  static void ResetForTesting();
  // Replaces how the driver posts its actions; applies to the current and
  // to later desktops.
  static void SetTaskPosterForTesting(TaskPoster poster);

  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Records an event: journal, driver, observers. Null |fields| counts as
  // no fields.
  void Record(const std::string& event,
              std::unique_ptr<base::DictionaryValue> fields);
  void AddEventObserver(EventObserver* observer);
  void RemoveEventObserver(EventObserver* observer);

  // Windows.
  DesktopWindow* CreateWindow(const DesktopWindowParams& params,
                              DesktopWindowClient* client);
  // Records window.destroy and deletes the window; unknown ids are ignored.
  void DestroyWindow(int window_id);
  DesktopWindow* GetWindow(int window_id) const;
  DesktopWindow* GetWindowForNativeView(const DesktopNativeView* view) const;
  std::vector<DesktopWindow*> GetWindows() const;  // In creation order.
  DesktopWindow* active_window() const { return GetWindow(active_window_); }
  // The native view that has keyboard focus (its top-level window is the
  // active one), or null.
  DesktopNativeView* focused_view() const { return focused_view_; }
  // Moves native focus; listeners registered below hear about it.
  void SetFocusedView(DesktopNativeView* view);
  using FocusListener =
      std::function<void(DesktopNativeView* before, DesktopNativeView* now)>;
  int AddFocusListener(FocusListener listener);
  void RemoveFocusListener(int listener_id);

  // Screens.
  const std::vector<DesktopDisplay>& displays() const { return displays_; }
  const DesktopDisplay* GetDisplay(int64_t id) const;
  const DesktopDisplay& primary_display() const { return displays_.front(); }
  const DesktopDisplay& GetDisplayNearestPoint(const gfx::Point& point) const;
  const DesktopDisplay& GetDisplayMatching(const gfx::Rect& rect) const;
  // A display id of 0 gets a fresh one. Returns the id, or 0 when the id is
  // taken or the bounds are empty.
  int64_t AddDisplay(DesktopDisplay display);
  // The primary display cannot be removed. Windows on a removed display
  // move to the primary one.
  bool RemoveDisplay(int64_t id);
  // Replaces the display with the same id.
  bool UpdateDisplay(const DesktopDisplay& display);
  void AddDisplayObserver(DisplayObserver* observer);
  void RemoveDisplayObserver(DisplayObserver* observer);

  const gfx::Point& cursor_position() const { return cursor_; }
  void SetCursorPosition(const gfx::Point& point);

  // Clipboard. The sequence number grows with every change; a write
  // replaces every format.
  struct ClipboardData {
    bool has_text = false;
    std::string text;
    bool has_html = false;
    std::string html;  // The fragment's markup.
    std::string html_source_url;
    bool has_rtf = false;
    std::string rtf;
    // Data under formats of the program's own, by format name.
    std::map<std::string, std::string> custom;
  };
  void WriteClipboardText(const std::string& text);
  void WriteClipboard(const ClipboardData& data);
  const ClipboardData& clipboard() const { return clipboard_; }
  void ClearClipboard();
  const std::string& clipboard_text() const { return clipboard_text_; }
  bool clipboard_has_text() const { return clipboard_has_text_; }
  uint64_t clipboard_sequence() const { return clipboard_sequence_; }

  // Capture devices. The desktop starts with one microphone
  // ("default-microphone") and one camera ("default-camera").
  struct MediaDevice {
    std::string id;
    std::string name;
    bool video = false;
  };
  const std::vector<MediaDevice>& media_devices() const {
    return media_devices_;
  }
  // A device with the same id is replaced.
  void AddMediaDevice(const MediaDevice& device);
  bool RemoveMediaDevice(const std::string& id);

  // The position location services find (none until one is set).
  struct Geoposition {
    bool valid = false;
    double latitude = 0;
    double longitude = 0;
    double accuracy = 0;
  };
  const Geoposition& geoposition() const { return geoposition_; }
  void SetGeoposition(const Geoposition& position);
  // A location service is asked where the machine is, with the access
  // token of |server| (geolocation.request); the position set, if any.
  Geoposition RequestGeoposition(const std::string& server,
                                 const std::string& access_token);

  // The user says |transcript| into the microphone (speech.say, which
  // speech recognizers hear as an event).
  void Say(const std::string& transcript, double confidence);

  // The OS shell: what it was asked to open.
  struct ShellRequest {
    std::string kind;  // "open_external", "open_item", "show_item_in_folder"
    std::string target;
  };
  void RecordShellRequest(const std::string& kind, const std::string& target);
  const std::vector<ShellRequest>& shell_requests() const {
    return shell_requests_;
  }

  // Native menus. Handles are never reused.
  int CreateMenu();
  bool DestroyMenu(int handle);
  DesktopMenu* GetMenu(int handle);
  // The menu and its submenus as a list of items (for window.menu).
  std::unique_ptr<base::ListValue> DescribeMenu(int handle) const;
  // Depth-first search of |handle|'s tree for an item labelled |label|
  // ('&' mnemonics ignored); 0 when none.
  int FindMenuCommand(int handle, const std::string& label) const;

  // Pop-up (context) menus. One is open at a time: opening another
  // dismisses the first. |at| is in screen coordinates; |window_id| is the
  // owner (0 for none). Records menu.popup with the menu's items.
  void ShowPopupMenu(int handle,
                     int window_id,
                     const gfx::Point& at,
                     PopupMenuClient* client);
  // The user picks an item of the open pop-up (by command id, or by label
  // when |command_id| is 0); false when none is open or nothing matches.
  bool ChoosePopupMenuItem(int command_id, const std::string& label);
  // The user dismisses the open pop-up; false when none is open.
  bool DismissPopupMenu();
  // The program closes its pop-up without telling the client (no event).
  void ClosePopupMenu(PopupMenuClient* client);
  // The open pop-up's menu handle, 0 when none.
  int popup_menu_handle() const { return popup_.handle; }

  // Keys held down (virtual-key codes), as GetKeyState reports them.
  void SetKeyDown(int key_code, bool down);
  bool IsKeyDown(int key_code) const;

  // Global hot keys. A combination can be registered once; |id| is the
  // client's own. Returns false when taken.
  bool RegisterHotKey(HotKeyClient* client,
                      int id,
                      int modifiers,
                      int key_code);
  bool UnregisterHotKey(HotKeyClient* client, int id);
  // The user presses a combination; false when nobody registered it.
  bool PressHotKey(int modifiers, int key_code);

  // Tray icons.
  int AddTrayIcon(TrayIconClient* client, const std::string& tooltip);
  bool UpdateTrayIcon(int icon_id, const std::string& tooltip, bool has_image);
  bool RemoveTrayIcon(int icon_id);
  // Records the balloon, then tells the icon's client kBalloonShown.
  bool ShowBalloon(int icon_id,
                   const std::string& title,
                   const std::string& text,
                   bool has_image = false);
  // The user closes the balloon, or it times out.
  bool CloseBalloon(int icon_id, bool timed_out);
  bool ClickTrayIcon(int icon_id, bool right_button);
  bool ClickBalloon(int icon_id);
  // The icon's context menu (a native menu handle, 0 = none).
  bool SetTrayIconMenu(int icon_id, int menu_handle);
  int GetTrayIconMenu(int icon_id) const;
  // The user picks |command_id| from the icon's context menu; false when
  // the icon has no menu or the menu no such item.
  bool ClickTrayMenuItem(int icon_id, int command_id);
  std::vector<int> tray_icon_ids() const;

  // Toasts.
  // |app_id| names the program the toast belongs to; |image| is the
  // toast's image source (empty: none).
  int ShowToast(ToastClient* client,
                const std::string& title,
                const std::string& body,
                const std::string& app_id = std::string(),
                const std::string& image = std::string(),
                bool silent = false);
  bool ClickToast(int toast_id);
  bool DismissToast(int toast_id);
  // The program takes a toast back; no client call.
  bool HideToast(int toast_id);
  // The platform reports that the toast failed (it goes).
  bool FailToast(int toast_id, int32_t error);

  // Dialogs the program shows and the user answers.
  int OpenDialog(const std::string& kind,
                 int window_id,
                 std::unique_ptr<base::DictionaryValue> fields,
                 DialogCallback callback);
  // The user answers; the dialog closes. False for an unknown dialog.
  bool AnswerDialog(int dialog_id, const base::Value& answer);
  // The program closes the dialog without an answer.
  void CloseDialog(int dialog_id);
  std::vector<int> open_dialog_ids() const;

  Driver* driver() const { return driver_.get(); }
  Journal* journal() const { return journal_.get(); }

  // Fails a CHECK off the desktop's thread.
  void CheckThread() const;

  // A native view is going away: focus inside it moves to its parent.
  static void OnNativeViewDestroying(DesktopNativeView* view);

 private:
  friend class DesktopWindow;

  Desktop();
  ~Desktop();

  void MoveWindowsOffDisplay(const DesktopDisplay& removed);
  // Whether |handle|'s tree has a pickable item with |command_id|.
  bool MenuHasCommand(int handle, int command_id) const;
  void SetActiveWindow(int window_id);

  std::thread::id thread_id_;
  uint64_t generation_;
  bool destroying_ = false;
  std::unique_ptr<Journal> journal_;
  std::unique_ptr<Driver> driver_;
  std::vector<EventObserver*> event_observers_;
  std::vector<MediaDevice> media_devices_;
  Geoposition geoposition_;
  int recording_depth_ = 0;

  int next_window_id_ = 1;
  std::map<int, std::unique_ptr<DesktopWindow>> windows_;
  int active_window_ = 0;
  DesktopNativeView* focused_view_ = nullptr;
  int next_focus_listener_id_ = 1;
  std::map<int, FocusListener> focus_listeners_;

  std::vector<DesktopDisplay> displays_;
  int64_t next_display_id_ = kPrimaryDisplayId + 1;
  std::vector<DisplayObserver*> display_observers_;
  gfx::Point cursor_;

  std::string clipboard_text_;
  bool clipboard_has_text_ = false;
  ClipboardData clipboard_;
  uint64_t clipboard_sequence_ = 0;
  std::vector<ShellRequest> shell_requests_;

  int next_menu_handle_ = 1;
  std::map<int, DesktopMenu> menus_;

  struct Popup {
    int handle = 0;
    int window_id = 0;
    PopupMenuClient* client = nullptr;
  };
  Popup popup_;
  std::set<int> keys_down_;

  struct HotKey {
    HotKeyClient* client;
    int id;
    int modifiers;
    int key_code;
  };
  std::vector<HotKey> hot_keys_;

  struct TrayIcon {
    TrayIconClient* client;
    std::string tooltip;
    bool has_image = false;
    bool has_balloon = false;
    int menu_handle = 0;
  };
  int next_tray_icon_id_ = 1;
  std::map<int, TrayIcon> tray_icons_;

  int next_toast_id_ = 1;
  std::map<int, ToastClient*> toasts_;

  struct Dialog {
    std::string kind;
    int window_id;
    DialogCallback callback;
  };
  int next_dialog_id_ = 1;
  std::map<int, Dialog> dialogs_;
};

}  // namespace ui

#endif  // UI_DESKTOP_DESKTOP_H_
