// Sees, on the IO thread, a renderer's requests to listen to extension
// events, so that the web request router knows of a "webRequest.*"
// listener before the loads the page makes next reach it. The requests go
// on to the UI thread, which checks and records them.

#ifndef EXTENSIONS_BROWSER_API_WEB_REQUEST_WEB_REQUEST_LISTENER_FILTER_H_
#define EXTENSIONS_BROWSER_API_WEB_REQUEST_WEB_REQUEST_LISTENER_FILTER_H_

#include "content/public/browser/browser_message_filter.h"

namespace extensions {

class WebRequestListenerFilter : public content::BrowserMessageFilter {
 public:
  WebRequestListenerFilter();

  // Never handles a message.
  bool OnMessageReceived(const IPC::Message& message) override;

 private:
  ~WebRequestListenerFilter() override;
};

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_API_WEB_REQUEST_WEB_REQUEST_LISTENER_FILTER_H_
