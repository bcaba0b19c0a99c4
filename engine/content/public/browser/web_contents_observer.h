// Watches one web contents. Observers hear of events in registration order;
// messages the renderer sends to the contents' view are offered to them
// before the render view host handles them.

#ifndef CONTENT_PUBLIC_BROWSER_WEB_CONTENTS_OBSERVER_H_
#define CONTENT_PUBLIC_BROWSER_WEB_CONTENTS_OBSERVER_H_

#include <stdint.h>

#include "base/strings/string16.h"
#include "content/public/common/termination_status.h"
#include "ipc/ipc_listener.h"
#include "ipc/ipc_sender.h"

class GURL;

namespace content {

class NavigationEntry;
class RenderViewHost;
class WebContents;
class WebContentsImpl;

class WebContentsObserver : public IPC::Listener, public IPC::Sender {
 public:
  virtual void RenderViewCreated(RenderViewHost* render_view_host) {}
  virtual void RenderViewReady() {}
  virtual void RenderViewDeleted(RenderViewHost* render_view_host) {}
  virtual void RenderProcessGone(base::TerminationStatus status) {}
  virtual void DidStartLoading(RenderViewHost* render_view_host) {}
  virtual void DidStopLoading(RenderViewHost* render_view_host) {}
  virtual void DidStartProvisionalLoadForFrame(int64_t frame_id,
                                               bool is_main_frame,
                                               const GURL& validated_url) {}
  virtual void DidCommitProvisionalLoadForFrame(int64_t frame_id,
                                                bool is_main_frame,
                                                const GURL& url) {}
  virtual void DidNavigateMainFrame() {}
  virtual void DocumentLoadedInFrame(int64_t frame_id,
                                     RenderViewHost* render_view_host) {}
  virtual void DidFinishLoad(int64_t frame_id,
                             const GURL& validated_url,
                             bool is_main_frame) {}
  virtual void DidFailLoad(int64_t frame_id,
                           const GURL& validated_url,
                           bool is_main_frame,
                           int error_code,
                           const base::string16& error_description) {}
  // |entry| may be null.
  virtual void TitleWasSet(NavigationEntry* entry, bool explicit_set) {}
  virtual void WasShown() {}
  virtual void WasHidden() {}
  // The contents is being destroyed; web_contents() is still valid here and
  // null afterwards.
  virtual void WebContentsDestroyed() {}

  // IPC::Listener: messages to the contents' view. True when handled.
  bool OnMessageReceived(const IPC::Message& message) override;

  // IPC::Sender: sends to the contents' view. False without contents.
  bool Send(IPC::Message* message) override;
  int routing_id() const;

  WebContents* web_contents() const;

 protected:
  // Observes |web_contents| (may be null; see Observe).
  explicit WebContentsObserver(WebContents* web_contents);
  WebContentsObserver();
  ~WebContentsObserver() override;

  // Moves observation to |web_contents| (null: none).
  void Observe(WebContents* web_contents);

 private:
  friend class WebContentsImpl;

  // Called by the contents when it goes away.
  void ResetWebContents();

  WebContentsImpl* web_contents_ = nullptr;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_WEB_CONTENTS_OBSERVER_H_
