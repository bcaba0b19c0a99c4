// The view that shows a shell's web contents inside its native window. It
// owns a child native view under the window's root (the page's own native
// window), which takes the page's window region and its native focus.

#ifndef QV_SRC_BROWSER_SHELL_WEB_VIEW_H_
#define QV_SRC_BROWSER_SHELL_WEB_VIEW_H_

#include <memory>

#include "ui/desktop/desktop_native_view.h"
#include "views/view.h"

namespace content {
class WebContents;
}

namespace qv {

class ShellWebView : public views::View {
 public:
  static const char kViewClassName[];

  ShellWebView();
  ~ShellWebView() override;

  // |contents| is not owned.
  void SetWebContents(content::WebContents* contents);
  content::WebContents* web_contents() const { return web_contents_; }

  // The page's native view; null until the view is in a widget.
  gfx::NativeView native_view() const { return native_view_.get(); }

  // views::View:
  const char* GetClassName() const override;

 protected:
  // views::View:
  void ViewHierarchyChanged(
      const views::ViewHierarchyChangedDetails& details) override;
  void OnBoundsChanged(const gfx::Rect& previous_bounds) override;

 private:
  void AttachNativeView();

  content::WebContents* web_contents_ = nullptr;
  std::unique_ptr<ui::DesktopNativeView> native_view_;
};

}  // namespace qv

#endif  // QV_SRC_BROWSER_SHELL_WEB_VIEW_H_
