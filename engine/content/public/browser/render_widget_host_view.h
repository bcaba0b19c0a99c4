// The browser's view of a widget a renderer draws: its bounds, visibility,
// focus and background. It exists while the renderer's widget is live.
//
// The stand-in engine has no compositor, so the browser holds no pixels of
// the page: CopyFromBackingStore fails (asynchronously) unless a test gave
// the view a backing store, and callers fall back to asking the renderer to
// paint.

#ifndef CONTENT_PUBLIC_BROWSER_RENDER_WIDGET_HOST_VIEW_H_
#define CONTENT_PUBLIC_BROWSER_RENDER_WIDGET_HOST_VIEW_H_

#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/geometry/size.h"
#include "ui/gfx/skia/sk_color.h"

namespace content {

class RenderWidgetHost;

class RenderWidgetHostView {
 public:
  virtual ~RenderWidgetHostView() {}

  virtual RenderWidgetHost* GetRenderWidgetHost() const = 0;

  virtual void SetSize(const gfx::Size& size) = 0;
  virtual void SetBounds(const gfx::Rect& rect) = 0;
  virtual gfx::Rect GetViewBounds() const = 0;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsShowing() = 0;

  virtual void Focus() = 0;
  virtual void Blur() = 0;
  virtual bool HasFocus() const = 0;

  // The colour behind the page; SK_ColorTRANSPARENT makes it see-through.
  virtual void SetBackgroundColor(SkColor color) = 0;
  virtual void SetBackgroundColorToDefault() = 0;
  virtual SkColor GetBackgroundColor() const = 0;
  // Whether the background is fully opaque.
  virtual bool GetBackgroundOpaque() const = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_RENDER_WIDGET_HOST_VIEW_H_
