// The view's prerenderer client: the system prerenders nothing, so a page's
// prerender request changes nothing.

#ifndef QV_SRC_RENDERER_QV_RENDER_VIEW_HELPER_H_
#define QV_SRC_RENDERER_QV_RENDER_VIEW_HELPER_H_

#include "blink/public/web/web_prerenderer_client.h"
#include "content/public/renderer/render_view_observer.h"

namespace qv {

class QvRenderViewHelper : public content::RenderViewObserver,
                           public blink::WebPrerendererClient {
 public:
  explicit QvRenderViewHelper(content::RenderView* render_view);

  // blink::WebPrerendererClient:
  void willAddPrerender(const GURL& url) override;

 private:
  ~QvRenderViewHelper() override;
};

}  // namespace qv

#endif  // QV_SRC_RENDERER_QV_RENDER_VIEW_HELPER_H_
