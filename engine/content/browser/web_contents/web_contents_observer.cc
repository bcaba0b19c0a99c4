/*
 * Keeps an observer registered with at most one WebContents: Observe moves the registration and
 * the destructor ends it. The other methods work through the same pointer and accept that it may
 * be null.
 */
#include "content/public/browser/web_contents_observer.h"

#include "content/browser/web_contents/web_contents_impl.h"
#include "ipc/ipc_message.h"

namespace content {

WebContentsObserver::WebContentsObserver(WebContents* web_contents) {
  Observe(web_contents);
}

WebContentsObserver::WebContentsObserver() = default;

WebContentsObserver::~WebContentsObserver() {
  if (web_contents_)
    web_contents_->RemoveObserver(this);
}

void WebContentsObserver::Observe(WebContents* web_contents) {
  // Observing the same object again must not add this observer twice.
  if (web_contents == web_contents_)
    return;
  if (web_contents_)
    web_contents_->RemoveObserver(this);
  web_contents_ = static_cast<WebContentsImpl*>(web_contents);
  if (web_contents_)
    web_contents_->AddObserver(this);
}

// Unlike Observe(nullptr), this forgets the pointer without calling RemoveObserver.
void WebContentsObserver::ResetWebContents() {
  web_contents_ = nullptr;
}

WebContents* WebContentsObserver::web_contents() const {
  return web_contents_;
}

bool WebContentsObserver::OnMessageReceived(const IPC::Message& message) {
  return false;
}

bool WebContentsObserver::Send(IPC::Message* message) {
  if (!web_contents_) {
    // The caller has handed |message| over, so it is freed here.
    delete message;
    return false;
  }
  return web_contents_->Send(message);
}

int WebContentsObserver::routing_id() const {
  return web_contents_ ? web_contents_->GetRoutingID() : IPC::MSG_ROUTING_NONE;
}

}  // namespace content
