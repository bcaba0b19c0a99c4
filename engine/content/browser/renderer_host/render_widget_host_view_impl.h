#ifndef CONTENT_BROWSER_RENDERER_HOST_RENDER_WIDGET_HOST_VIEW_IMPL_H_
#define CONTENT_BROWSER_RENDERER_HOST_RENDER_WIDGET_HOST_VIEW_IMPL_H_

#include <memory>

#include "content/public/browser/render_widget_host_view.h"
#include "ui/gfx/skia/sk_bitmap.h"

namespace content {

class RenderWidgetHostImpl;

class RenderWidgetHostViewImpl : public RenderWidgetHostView {
 public:
  static constexpr SkColor kDefaultBackgroundColor = 0xFFFFFFFF;

  explicit RenderWidgetHostViewImpl(RenderWidgetHostImpl* host);
  ~RenderWidgetHostViewImpl() override;

  // RenderWidgetHostView:
  RenderWidgetHost* GetRenderWidgetHost() const override;
  void SetSize(const gfx::Size& size) override;
  void SetBounds(const gfx::Rect& rect) override;
  gfx::Rect GetViewBounds() const override;
  void Show() override;
  void Hide() override;
  bool IsShowing() override;
  void Focus() override;
  void Blur() override;
  bool HasFocus() const override;
  void SetBackgroundColor(SkColor color) override;
  void SetBackgroundColorToDefault() override;
  SkColor GetBackgroundColor() const override;
  bool GetBackgroundOpaque() const override;

  // What a backing-store copy answers; null: copies fail.
  void SetBackingStoreForTesting(const SkBitmap& bitmap);
  const SkBitmap* backing_store() const { return backing_store_.get(); }

 private:
  RenderWidgetHostImpl* const host_;
  gfx::Rect bounds_;
  bool showing_ = true;
  bool has_focus_ = false;
  SkColor background_color_ = kDefaultBackgroundColor;
  std::unique_ptr<SkBitmap> backing_store_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_RENDERER_HOST_RENDER_WIDGET_HOST_VIEW_IMPL_H_
