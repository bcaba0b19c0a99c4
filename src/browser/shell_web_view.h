// The view that shows a shell's web contents inside its native window. It
// owns a child native view under the window's root (the page's own native
// window), which takes the page's window region and its native focus.

#ifndef QV_SRC_BROWSER_SHELL_WEB_VIEW_H_
#define QV_SRC_BROWSER_SHELL_WEB_VIEW_H_

#include <memory>

#include "content/public/browser/render_widget_host.h"
#include "content/public/browser/web_contents_observer.h"
#include "ui/desktop/desktop_native_view.h"
#include "views/view.h"

namespace qv {

// Watches the contents so that it never reaches them once they are gone
// (the window's views may outlive the shell's contents while it closes).
class ShellWebView : public views::View, public content::WebContentsObserver {
 public:
  static const char kViewClassName[];

  ShellWebView();
  ~ShellWebView() override;

  // |contents| is not owned; web_contents() is null once they are gone.
  void SetWebContents(content::WebContents* contents);

  // The page's native view; null until the view is in a widget.
  gfx::NativeView native_view() const { return native_view_.get(); }

  // views::View:
  const char* GetClassName() const override;
  // Keys, typed text and the mouse go to the page (through the contents'
  // render widget host); keys it leaves come back through the shell's
  // HandleKeyboardEvent.
  bool HandlesKeysBeforeAccelerators() const override;
  bool OnKeyPressed(const ui::KeyEvent& event) override;
  bool OnKeyReleased(const ui::KeyEvent& event) override;
  bool OnTextTyped(const std::u16string& text) override;
  bool OnMouseEvent(const ui::MouseEvent& event) override;

 protected:
  // views::View:
  void ViewHierarchyChanged(
      const views::ViewHierarchyChangedDetails& details) override;
  void OnBoundsChanged(const gfx::Rect& previous_bounds) override;

 private:
  void AttachNativeView();
  content::RenderWidgetHost* GetWidgetHost() const;

  std::unique_ptr<ui::DesktopNativeView> native_view_;
};

}  // namespace qv

#endif  // QV_SRC_BROWSER_SHELL_WEB_VIEW_H_
