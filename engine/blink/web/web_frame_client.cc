// Copyright (c) The qv authors.
// Defaults of the client interfaces.

#include "blink/public/web/web_frame_client.h"

#include "blink/public/web/web_view_client.h"

namespace blink {

// Gives the answers a client gets when it overrides nothing: null objects, refused dialogs, and
// the navigation policy it was offered. The frame code is written for these answers. A null loader
// makes WebLocalFrameImpl::CreateLoader turn to the platform, a null child makes AttachChildFrame
// return 0, and a null view makes OpenWindow return null to script.
WebFrame* WebFrameClient::createChildFrame(WebLocalFrame* parent,
                                           const WebString& name) {
  return nullptr;
}

WebURLLoader* WebFrameClient::createURLLoader(WebLocalFrame* frame) {
  return nullptr;
}

WebSocketHandle* WebFrameClient::createWebSocketHandle(WebLocalFrame* frame) {
  return nullptr;
}

// Echoing the default lets navigation go on: ScheduleRequest offers WebNavigationPolicyCurrentTab
// and loads only when it gets that back.
WebNavigationPolicy WebFrameClient::decidePolicyForNavigation(
    WebLocalFrame* frame,
    const WebURLRequest& request,
    WebNavigationType type,
    WebNavigationPolicy default_policy,
    bool is_redirect) {
  return default_policy;
}

bool WebFrameClient::runModalConfirmDialog(const WebString& message) {
  return false;
}

bool WebFrameClient::runModalPromptDialog(const WebString& message,
                                          const WebString& default_value,
                                          WebString* actual_value) {
  // |actual_value| is left untouched, so a caller may read it only after true.
  return false;
}

WebCookieJar* WebFrameClient::cookieJar(WebLocalFrame* frame) {
  return nullptr;
}

WebNotificationManager* WebFrameClient::notificationManager() {
  return nullptr;
}

WebView* WebViewClient::createView(WebLocalFrame* creator,
                                   const WebURLRequest& request,
                                   const WebWindowFeatures& features,
                                   const WebString& name,
                                   WebNavigationPolicy policy,
                                   bool suppress_opener,
                                   const WebString& manifest) {
  return nullptr;
}

int WebFrameClient::createPepperInstance(
    const std::string& mime_type,
    const std::string& document_url,
    const std::vector<std::string>& attributes,
    WebPepperInstanceClient* client) {
  return 0;
}

}  // namespace blink
