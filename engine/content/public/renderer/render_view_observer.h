// Watches one render view; owned by it (deleted through OnDestruct when the
// view goes, unless it overrides OnDestruct).

#ifndef CONTENT_PUBLIC_RENDERER_RENDER_VIEW_OBSERVER_H_
#define CONTENT_PUBLIC_RENDERER_RENDER_VIEW_OBSERVER_H_

#include "ipc/ipc_listener.h"
#include "ipc/ipc_sender.h"

class GURL;

namespace blink {
class WebLocalFrame;
}

namespace content {

class RenderView;
class RenderViewImpl;

class RenderViewObserver : public IPC::Listener, public IPC::Sender {
 public:
  // The view is going away. Default: delete this.
  virtual void OnDestruct();

  virtual void DidStartLoading() {}
  virtual void DidStopLoading() {}
  virtual void Navigate(const GURL& url) {}
  virtual void DidCommitNavigation(const GURL& url) {}
  virtual void DidFinishDocumentLoad() {}
  virtual void DidFinishLoad() {}
  // Any frame of the view, the main frame and every <iframe>'s: its new
  // document got its root element (before the document's scripts), and
  // its document finished parsing (after DOMContentLoaded).
  virtual void DidCreateDocumentElement(blink::WebLocalFrame* frame) {}
  virtual void DidFinishDocumentLoad(blink::WebLocalFrame* frame) {}
  virtual void ClosePage() {}
  // A page of |frame| called window.print(); |user_initiated| when the
  // user's input led to it.
  virtual void PrintPage(blink::WebLocalFrame* frame, bool user_initiated) {}
  virtual void OnStop() {}

  // IPC::Listener: messages to the view, before the view's own handlers.
  bool OnMessageReceived(const IPC::Message& message) override;
  // IPC::Sender: false once the view is gone.
  bool Send(IPC::Message* message) override;

  RenderView* render_view() const;
  int routing_id() const { return routing_id_; }

 protected:
  explicit RenderViewObserver(RenderView* render_view);
  ~RenderViewObserver() override;

 private:
  friend class RenderViewImpl;

  void RenderViewGone();

  RenderViewImpl* render_view_;
  int routing_id_;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_RENDERER_RENDER_VIEW_OBSERVER_H_
