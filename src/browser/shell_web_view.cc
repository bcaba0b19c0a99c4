#include "src/browser/shell_web_view.h"

#include "content/public/browser/web_contents.h"
#include "views/widget/widget.h"

namespace qv {

const char ShellWebView::kViewClassName[] = "ShellWebView";

ShellWebView::ShellWebView() {
  SetFocusable(true);
}

ShellWebView::~ShellWebView() = default;

void ShellWebView::SetWebContents(content::WebContents* contents) {
  Observe(contents);
  AttachNativeView();
  if (web_contents())
    web_contents()->SizeContents(size());
}

const char* ShellWebView::GetClassName() const {
  return kViewClassName;
}

void ShellWebView::ViewHierarchyChanged(
    const views::ViewHierarchyChangedDetails& details) {
  if (details.is_add && details.child == this)
    AttachNativeView();
}

void ShellWebView::OnBoundsChanged(const gfx::Rect& previous_bounds) {
  // The page is as large as the part of the window that shows it.
  if (web_contents())
    web_contents()->SizeContents(size());
}

void ShellWebView::AttachNativeView() {
  if (native_view_)
    return;
  views::Widget* widget = GetWidget();
  gfx::NativeView root = widget ? widget->GetNativeView() : nullptr;
  if (!root)
    return;
  native_view_ = std::make_unique<ui::DesktopNativeView>("web_view", root);
}

}  // namespace qv
