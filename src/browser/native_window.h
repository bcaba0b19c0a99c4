// The native window behind a shell window, independent of the toolkit: what
// the shell, the toolbar and the Window API use to show, move, size and
// decorate it. The base reads the options every implementation needs
// (frame, transparency, icon) and applies the manifest's "window" keys.

#ifndef QV_SRC_BROWSER_NATIVE_WINDOW_H_
#define QV_SRC_BROWSER_NATIVE_WINDOW_H_

#include <string>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "components/web_modal/modal_dialog_host.h"
#include "src/common/draggable_region.h"
#include "ui/desktop/desktop_native_view.h"
#include "ui/gfx/geometry/point.h"
#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/geometry/size.h"
#include "ui/gfx/image/image.h"

namespace base {
class DictionaryValue;
}

namespace content {
class Shell;
struct NativeWebKeyboardEvent;
class WebContents;
}  // namespace content

namespace qvapi {
class Menu;
}

// Process-wide drawing flags, written by every native window's constructor
// from the command line and read by the engine's compositing code.
extern bool g_transparency_allowed;
extern bool g_force_cpu_draw;

namespace qv {

class CapturePageHelper;

class NativeWindow : public web_modal::WebContentsModalDialogHost {
 public:
  // Toolbar buttons, by index.
  enum ToolbarButton {
    BUTTON_BACK = 0,
    BUTTON_FORWARD,
    BUTTON_REFRESH_OR_STOP,
    BUTTON_DEVTOOLS,
  };

  // Puts the default size into |manifest| ("width" 700, "height" 450 where
  // missing or not integers) and makes the views-based window.
  static NativeWindow* Create(const base::WeakPtr<content::Shell>& shell,
                              base::DictionaryValue* manifest);

  ~NativeWindow() override;

  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  // Applies the "window" keys that are operations (position, limits, states,
  // toolbar, title, show), in a fixed order. Wrong-typed values count as
  // absent.
  void InitFromManifest(base::DictionaryValue* manifest);

  // Host of the engine's tab-modal dialogs (web_modal::
  // WebContentsModalDialogHost).
  gfx::NativeView GetHostView() const override = 0;
  // The id of this window in the desktop model (dialogs are owned by it);
  // 0 when it has none.
  int GetDesktopWindowId() const;
  gfx::Point GetDialogPosition(const gfx::Size& size) override = 0;
  void AddObserver(web_modal::ModalDialogHostObserver* observer) override = 0;
  void RemoveObserver(web_modal::ModalDialogHostObserver* observer) override =
      0;
  gfx::Size GetMaximumDialogSize() override = 0;

  // Closing asks the shell first (Shell::ShouldCloseWindow).
  virtual void Close() = 0;
  virtual void SetBounds(const gfx::Rect& bounds) = 0;
  virtual void Focus(bool focus) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Maximize() = 0;
  virtual void Unmaximize() = 0;
  virtual void Minimize() = 0;
  virtual void Restore() = 0;
  virtual void SetFullscreen(bool fullscreen) = 0;
  virtual bool IsFullscreen() = 0;
  virtual void SetTransparent(bool transparent) = 0;
  // Window sizes.
  virtual void SetSize(const gfx::Size& size) = 0;
  virtual gfx::Size GetSize() = 0;
  // Content sizes; negative values count as 0, and 0 means no limit for the
  // maximum.
  virtual void SetMinimumSize(int width, int height) = 0;
  virtual void SetMaximumSize(int width, int height) = 0;
  virtual void SetResizable(bool resizable) = 0;
  virtual void SetAlwaysOnTop(bool top) = 0;
  virtual void SetShowInTaskbar(bool show = true) = 0;
  virtual void SetVisibleOnAllWorkspaces(bool all_workspaces) = 0;
  // Moves to |pos|'s origin, keeping the window's size.
  virtual void Move(const gfx::Rect& pos) = 0;
  // "center" or "mouse"; other texts do nothing.
  virtual void SetPosition(const std::string& position) = 0;
  virtual gfx::Point GetPosition() = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // Flashes the window |count| times (4 when negative); 0 stops.
  virtual void RequestAttention(int count) = 0;
  // Taskbar overlay text; empty removes it.
  virtual void SetBadgeLabel(const std::string& badge) = 0;
  // Taskbar progress: above 1 indeterminate, 0 to 1 a fraction, below 0
  // none.
  virtual void SetProgressBar(double progress) = 0;
  virtual void SetKiosk(bool kiosk) = 0;
  virtual bool IsKiosk() = 0;
  virtual void SetMenu(qvapi::Menu* menu) = 0;
  virtual void SetInitialFocus(bool initial_focus) = 0;
  virtual bool InitialFocus() = 0;

  virtual void AddToolbar() = 0;
  virtual void SetToolbarButtonEnabled(ToolbarButton button, bool enabled) = 0;
  virtual void SetToolbarUrlEntry(const std::string& url) = 0;
  virtual void SetToolbarIsLoading(bool loading) = 0;

  // The page's drag areas (frameless windows only).
  virtual void UpdateDraggableRegions(
      const std::vector<DraggableRegion>& regions) = 0;
  // A key the page did not handle: the window's accelerators may take it.
  virtual void HandleKeyboardEvent(
      const content::NativeWebKeyboardEvent& event) = 0;

  // Takes a picture of the page in |format| ("jpeg" or "png"; anything
  // else is JPEG); the page's Window object gets it as an event. The
  // capture helper is made on the first capture.
  void CapturePage(const std::string& format);

  // Null once the shell is gone.
  content::Shell* shell() const { return shell_.get(); }
  content::WebContents* web_contents() const;
  bool has_frame() const { return has_frame_; }
  const gfx::Image& app_icon() const { return app_icon_; }
  bool IsTransparent() const { return transparent_; }

 protected:
  NativeWindow(const base::WeakPtr<content::Shell>& shell,
               base::DictionaryValue* manifest);

  base::WeakPtr<content::Shell> shell_;
  bool transparent_ = false;
  bool has_frame_ = true;
  gfx::Image app_icon_;
  scoped_refptr<CapturePageHelper> capture_page_helper_;

 private:
  void LoadAppIconFromPackage(base::DictionaryValue* manifest);
};

}  // namespace qv

#endif  // QV_SRC_BROWSER_NATIVE_WINDOW_H_
