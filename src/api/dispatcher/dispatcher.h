// Copyright (c) The qv authors.
// The renderer half of the API objects' events, one per render view. It
// hands the browser's object events to the page-side object of that id
// through Node's object registry, and raises the window events that arise
// in the renderer: "document-start" and "document-end" for every frame,
// "zoom", and "new-win-policy" (the page's say over how a new window
// opens).

#ifndef SRC_API_DISPATCHER_DISPATCHER_H_
#define SRC_API_DISPATCHER_DISPATCHER_H_

#include <string>

#include "blink/public/web/web_navigation_policy.h"
#include "content/public/renderer/render_view_observer.h"
#include "v8.h"

namespace base {
class ListValue;
}

namespace blink {
class WebLocalFrame;
class WebString;
class WebURLRequest;
class WebView;
}  // namespace blink

namespace content {
class RenderView;
}

namespace qvapi {

class Dispatcher : public content::RenderViewObserver {
 public:
  explicit Dispatcher(content::RenderView* render_view);
  ~Dispatcher() override;
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  // Raises "zoom" with the view's zoom level; the window bindings call it
  // after they set the level.
  static void ZoomLevelChanged(blink::WebView* web_view);

  // Raises "new-win-policy" on the page's window and applies its answer:
  // the policy object's "val" to |policy|, its "manifest" to |manifest|
  // (when given). Without a page window or registry nothing changes.
  static void GetNavigationPolicy(content::RenderView* render_view,
                                  blink::WebLocalFrame* frame,
                                  const blink::WebURLRequest& request,
                                  blink::WebNavigationPolicy* policy,
                                  blink::WebString* manifest);

  // The policy a page's "val" names; false (|policy| untouched) for any
  // other text.
  static bool PolicyFromString(const std::string& value,
                               blink::WebNavigationPolicy* policy);

  // Converts the arguments of a browser event to a JavaScript array in
  // |context| (entered by the caller); empty when they do not convert.
  static v8::MaybeLocal<v8::Array> ListToV8Array(v8::Local<v8::Context> context,
                                                 const base::ListValue& list);

  // content::RenderViewObserver:
  bool OnMessageReceived(const IPC::Message& message) override;
  using content::RenderViewObserver::DidFinishDocumentLoad;
  void DidCreateDocumentElement(blink::WebLocalFrame* frame) override;
  void DidFinishDocumentLoad(blink::WebLocalFrame* frame) override;

 private:
  void OnEvent(int object_id,
               const std::string& event,
               const base::ListValue& arguments);
  void RaiseDocumentEvent(const char* event, blink::WebLocalFrame* frame);
};

}  // namespace qvapi

#endif  // SRC_API_DISPATCHER_DISPATCHER_H_
