/*
 * Makes the helper the prerenderer client of its view's WebView for as long as it lives, and
 * ignores the prerender requests it then receives.
 */
#include "src/renderer/qv_render_view_helper.h"

#include "blink/public/web/web_view.h"
#include "content/public/renderer/render_view.h"

namespace qv {

QvRenderViewHelper::QvRenderViewHelper(content::RenderView* render_view)
    : content::RenderViewObserver(render_view) {
  if (blink::WebView* view = render_view->GetWebView())
    view->setPrerendererClient(this);
}

QvRenderViewHelper::~QvRenderViewHelper() {
  content::RenderView* view = render_view();
  if (blink::WebView* web_view = view ? view->GetWebView() : nullptr) {
    // Another client may have been set since, and that one must stay.
    if (web_view->prerendererClient() == this)
      web_view->setPrerendererClient(nullptr);
  }
}

void QvRenderViewHelper::willAddPrerender(const GURL& url) {}

}  // namespace qv
