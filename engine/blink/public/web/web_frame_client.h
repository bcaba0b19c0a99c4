// Copyright (c) The qv authors.
// WebFrameClient: what a frame asks of and tells its embedder. Every hook
// has a default; all run on the main thread.
//
// Order for one document: didStartLoading, willSendRequest, (fetch, with
// didChangeLoadProgress as the bytes arrive; asynchronous),
// willReleaseScriptContext (old document), didCommitProvisionalLoad,
// willSetSecurityToken, didCreateScriptContext, didClearWindowObject,
// didCreateDocumentElement, (scripts, iframes, didReceiveTitle),
// didFinishDocumentLoad (after DOMContentLoaded), didChangeLoadProgress(1),
// didFinishLoad (after the window's load event), didStopLoading. A failed or
// stopped fetch ends with didFailLoad and didStopLoading instead.

#ifndef BLINK_PUBLIC_WEB_WEB_FRAME_CLIENT_H_
#define BLINK_PUBLIC_WEB_WEB_FRAME_CLIENT_H_

#include <string>
#include <vector>

#include "blink/public/platform/web_string.h"
#include "blink/public/platform/web_url.h"
#include "blink/public/platform/web_url_request.h"
#include "blink/public/platform/web_url_response.h"
#include "blink/public/web/web_console_message.h"
#include "blink/public/web/web_device_requests.h"
#include "blink/public/web/web_history_commit_type.h"
#include "blink/public/web/web_navigation_policy.h"
#include "v8-forward.h"

namespace blink {

class WebPepperInstanceClient;

class WebCookieJar;
class WebFrame;
class WebLocalFrame;
class WebNotificationManager;
class WebSocketHandle;
class WebURLLoader;

class WebFrameClient {
 public:
  virtual ~WebFrameClient() = default;

  // An <iframe> was inserted. Return a frame made with
  // WebLocalFrame::create() (appended to |parent| by the client or, when
  // not, by the engine), or null for none.
  virtual WebFrame* createChildFrame(WebLocalFrame* parent,
                                     const WebString& name);
  // Last call for |frame|; the engine deletes it right after.
  virtual void frameDetached(WebFrame* frame) {}

  // A loader for this frame's requests; null falls back to the platform's.
  virtual WebURLLoader* createURLLoader(WebLocalFrame* frame);
  // A WebSocket connection for a page of this frame (the caller owns it);
  // null: pages get no WebSocket.
  virtual WebSocketHandle* createWebSocketHandle(WebLocalFrame* frame);
  virtual void willSendRequest(WebLocalFrame* frame, WebURLRequest& request) {}
  // The user agent this frame's pages see instead of the platform's; empty
  // for none.
  virtual WebString userAgentOverride(WebLocalFrame* frame) {
    return WebString();
  }

  // Script or a link asks to navigate. CurrentTab lets the frame load the
  // URL itself; Ignore drops it (the embedder may have taken it over).
  virtual WebNavigationPolicy decidePolicyForNavigation(
      WebLocalFrame* frame,
      const WebURLRequest& request,
      WebNavigationType type,
      WebNavigationPolicy default_policy,
      bool is_redirect);

  // window.open() from |frame| asks for a window that is not an existing
  // frame. |policy| starts as the engine proposes it; the embedder may
  // change it (Ignore: no window, open() answers null; CurrentTab: |frame|
  // navigates to the URL instead) and give the new window's |manifest|,
  // which createView() then carries.
  virtual void willOpenWindow(WebLocalFrame* frame,
                              const WebURLRequest& request,
                              WebNavigationPolicy* policy,
                              WebString* manifest) {}

  virtual void didStartLoading(bool to_different_document) {}
  virtual void didStopLoading() {}
  // How far the document load has come, in [0, 1]: rises from the start
  // while the document's bytes arrive, reaches 1 before didFinishLoad.
  virtual void didChangeLoadProgress(double load_progress) {}
  virtual void didCommitProvisionalLoad(WebLocalFrame* frame,
                                        bool is_new_navigation) {}
  virtual void didFailLoad(WebLocalFrame* frame, const WebURLError& error) {}
  // The document's URL or history state changed without a new document
  // (a fragment navigation, pushState/replaceState, a traversal asked for
  // with navigateWithinDocument); |state| is the entry's serialized
  // history.state (empty: none).
  virtual void didNavigateWithinPage(WebLocalFrame* frame,
                                     WebHistoryCommitType type,
                                     const std::string& state) {}

  // The new context has its engine token; the client may replace it (for
  // instance with another context's token) before scripts run.
  virtual void willSetSecurityToken(WebLocalFrame* frame,
                                    v8::Local<v8::Context> context) {}
  virtual void didCreateScriptContext(WebLocalFrame* frame,
                                      v8::Local<v8::Context> context,
                                      int extension_group,
                                      int world_id) {}
  virtual void willReleaseScriptContext(WebLocalFrame* frame,
                                        v8::Local<v8::Context> context,
                                        int world_id) {}
  virtual void didClearWindowObject(WebLocalFrame* frame) {}

  virtual void didCreateDocumentElement(WebLocalFrame* frame) {}
  virtual void didReceiveTitle(WebLocalFrame* frame, const WebString& title) {}
  virtual void didFinishDocumentLoad(WebLocalFrame* frame) {}
  virtual void didFinishLoad(WebLocalFrame* frame) {}

  virtual void didAddMessageToConsole(const WebConsoleMessage& message,
                                      const WebString& source_name,
                                      unsigned source_line,
                                      const WebString& stack_trace) {}

  // Synchronous answers for alert(), confirm() and prompt().
  virtual void runModalAlertDialog(const WebString& message) {}
  virtual bool runModalConfirmDialog(const WebString& message);
  virtual bool runModalPromptDialog(const WebString& message,
                                    const WebString& default_value,
                                    WebString* actual_value);

  // Where document.cookie goes; null: no cookies.
  virtual WebCookieJar* cookieJar(WebLocalFrame* frame);

  // Where the frame's Notification objects go; null: none can be shown
  // (permission "denied").
  virtual WebNotificationManager* notificationManager();

  // A device or service request of the frame's page (web_device_requests.h):
  // a positive id the page may cancel, or 0 when nobody answers (the page
  // is refused). The default answers nothing.
  virtual int startDeviceRequest(WebLocalFrame* frame,
                                 const std::string& service,
                                 const std::string& params_json,
                                 WebDeviceReply reply) {
    return 0;
  }
  virtual void cancelDeviceRequest(int request_id) {}

  // Plug-in instances of the frame's elements (0: none can be made). The
  // client calls |client| until destroyPepperInstance(handle).
  virtual int createPepperInstance(const std::string& mime_type,
                                   const std::string& document_url,
                                   const std::vector<std::string>& attributes,
                                   WebPepperInstanceClient* client);
  virtual void postPepperMessage(int handle, const std::string& message) {}
  virtual void destroyPepperInstance(int handle) {}
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_FRAME_CLIENT_H_
