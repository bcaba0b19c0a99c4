// One page view in the renderer.

#ifndef CONTENT_PUBLIC_RENDERER_RENDER_VIEW_H_
#define CONTENT_PUBLIC_RENDERER_RENDER_VIEW_H_

#include <stdint.h>

#include "base/strings/string16.h"
#include "ipc/ipc_sender.h"
#include "url/gurl.h"

namespace blink {
class WebView;
}

namespace content {

class RenderFrame;
struct RendererPreferences;
struct WebPreferences;

class RenderViewVisitor {
 public:
  // False stops the walk.
  virtual bool Visit(class RenderView* render_view) = 0;

 protected:
  virtual ~RenderViewVisitor() {}
};

class RenderView : public IPC::Sender {
 public:
  static RenderView* FromRoutingID(int routing_id);
  // The render view hosting |web_view|, or null.
  static RenderView* FromWebView(blink::WebView* web_view);
  static void ForEach(RenderViewVisitor* visitor);

  ~RenderView() override {}

  virtual int GetRoutingID() const = 0;
  virtual RenderFrame* GetMainRenderFrame() = 0;
  // The page engine's view this view hosts.
  virtual blink::WebView* GetWebView() = 0;
  virtual const WebPreferences& GetWebkitPreferences() = 0;
  virtual const RendererPreferences& GetRendererPreferences() const = 0;
  // The object id of the window the view belongs to; 0 for none.
  virtual int32_t GetWindowId() const = 0;
  virtual bool IsHidden() const = 0;

  // The loaded document: its URL and title.
  virtual const GURL& GetURL() const = 0;
  virtual const base::string16& GetTitle() const = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_RENDERER_RENDER_VIEW_H_
