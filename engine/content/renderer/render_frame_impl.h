/*
 * Declares the renderer's side of one frame, which is at once a RenderFrame for the embedder, a
 * listener on its own IPC route and the client the page engine calls back. Hooks with a lower-case
 * first letter come in from the engine through blink::WebFrameClient, while the capitalised load
 * events pass the news on to the frame's observers. The view builds its main frame first, creates
 * the engine's frame with it as client, and then hands that frame over with SetWebFrame(), so
 * web_frame_ is null in between.
 */
#ifndef CONTENT_RENDERER_RENDER_FRAME_IMPL_H_
#define CONTENT_RENDERER_RENDER_FRAME_IMPL_H_

#include "base/observer_list.h"
#include "blink/public/web/web_frame_client.h"
#include "content/public/renderer/render_frame.h"
#include "content/renderer/renderer_web_cookie_jar.h"
#include "ipc/ipc_listener.h"

namespace content {

class RendererPpapiHost;

class RenderFrameObserver;
class RenderViewImpl;

// The frame is the client of the page engine's frame it hosts, and passes
// the script-context hooks on to the renderer client.
class RenderFrameImpl : public RenderFrame,
                        public IPC::Listener,
                        public blink::WebFrameClient {
 public:
  // Registers the route |routing_id| with the render thread.
  RenderFrameImpl(RenderViewImpl* render_view, int routing_id);
  ~RenderFrameImpl() override;
  // A copy would carry the same routing id while the engine's frame still pointed at the original
  // as its client, so a frame can be neither copied nor assigned.
  RenderFrameImpl(const RenderFrameImpl&) = delete;
  RenderFrameImpl& operator=(const RenderFrameImpl&) = delete;

  // RenderFrame:
  int GetRoutingID() override;
  RenderView* GetRenderView() override;
  bool IsMainFrame() override;
  // Null until SetWebFrame() has been called, which is why the view's handlers test the result
  // before they navigate, stop or run script.
  blink::WebLocalFrame* GetWebFrame() override;

  // The page engine's frame this frame hosts (owned by the engine's view).
  void SetWebFrame(blink::WebLocalFrame* web_frame);

  // IPC::Sender:
  bool Send(IPC::Message* message) override;
  // IPC::Listener: observers first.
  bool OnMessageReceived(const IPC::Message& message) override;

  // The list holds plain pointers and takes no ownership, so an observer has to be removed before
  // it is deleted.
  void AddObserver(RenderFrameObserver* observer);
  void RemoveObserver(RenderFrameObserver* observer);

  // Load events, told to the observers.
  void DidCreateDocumentElement();
  // RenderViewImpl::DidCommitMainFrameLoad() passes false for a reload the browser asked for and
  // true otherwise. A link followed by the page itself therefore arrives as true, even if the last
  // browser navigation was a reload.
  void DidCommitProvisionalLoad(bool is_new_navigation);
  void DidFinishDocumentLoad();
  void DidFinishLoad();
  void DidCreatePepperPlugin(RendererPpapiHost* host);

  // blink::WebFrameClient:
  blink::WebFrame* createChildFrame(blink::WebLocalFrame* parent,
                                    const blink::WebString& name) override;
  void frameDetached(blink::WebFrame* frame) override;
  blink::WebURLLoader* createURLLoader(blink::WebLocalFrame* frame) override;
  blink::WebNavigationPolicy decidePolicyForNavigation(
      blink::WebLocalFrame* frame,
      const blink::WebURLRequest& request,
      blink::WebNavigationType type,
      blink::WebNavigationPolicy default_policy,
      bool is_redirect) override;
  blink::WebCookieJar* cookieJar(blink::WebLocalFrame* frame) override;
  blink::WebString userAgentOverride(blink::WebLocalFrame* frame) override;
  blink::WebNotificationManager* notificationManager() override;
  // Instances are known by an integer handle across this interface, and postPepperMessage() and
  // destroyPepperInstance() take that handle rather than a pointer.
  int createPepperInstance(const std::string& mime_type,
                           const std::string& document_url,
                           const std::vector<std::string>& attributes,
                           blink::WebPepperInstanceClient* client) override;
  void postPepperMessage(int handle, const std::string& message) override;
  void destroyPepperInstance(int handle) override;
  blink::WebSocketHandle* createWebSocketHandle(
      blink::WebLocalFrame* frame) override;

  // The render thread's notification manager; null without a thread.
  static blink::WebNotificationManager* CurrentNotificationManager();
  // Pages' device and service requests, for every frame of the process.
  static int StartDeviceRequestFor(blink::WebLocalFrame* frame,
                                   const std::string& service,
                                   const std::string& params_json,
                                   blink::WebDeviceReply reply);
  // Static like the start call above, so a request is named by its id alone and no frame is needed
  // to cancel it.
  static void CancelDeviceRequest(int request_id);
  int startDeviceRequest(blink::WebLocalFrame* frame,
                         const std::string& service,
                         const std::string& params_json,
                         blink::WebDeviceReply reply) override;
  void cancelDeviceRequest(int request_id) override;
  // A new WebSocket connection of this renderer.
  static blink::WebSocketHandle* CurrentWebSocketHandle();
  void willSetSecurityToken(blink::WebLocalFrame* frame,
                            v8::Local<v8::Context> context) override;
  void didCreateScriptContext(blink::WebLocalFrame* frame,
                              v8::Local<v8::Context> context,
                              int extension_group,
                              int world_id) override;
  // The policy and the manifest are passed by pointer so that the hook can change them.
  // RenderViewImpl::createView() takes values of the same two kinds and forwards them to the
  // browser.
  void willOpenWindow(blink::WebLocalFrame* frame,
                      const blink::WebURLRequest& request,
                      blink::WebNavigationPolicy* policy,
                      blink::WebString* manifest) override;
  // The request is a non-const reference, so an implementation can still alter it here before it
  // goes out.
  void willSendRequest(blink::WebLocalFrame* frame,
                       blink::WebURLRequest& request) override;
  void didStartLoading(bool to_different_document) override;
  void didStopLoading() override;
  void didChangeLoadProgress(double load_progress) override;
  // Differs from DidCommitProvisionalLoad() above in the case of its first letter and in its
  // parameters. The engine calls this one; the other tells the observers, so the two must not be
  // swapped.
  void didCommitProvisionalLoad(blink::WebLocalFrame* frame,
                                bool is_new_navigation) override;
  void didFinishLoad(blink::WebLocalFrame* frame) override;
  void didNavigateWithinPage(blink::WebLocalFrame* frame,
                             blink::WebHistoryCommitType type,
                             const std::string& state) override;
  void didFailLoad(blink::WebLocalFrame* frame,
                   const blink::WebURLError& error) override;
  void didCreateDocumentElement(blink::WebLocalFrame* frame) override;
  void didFinishDocumentLoad(blink::WebLocalFrame* frame) override;
  void didReceiveTitle(blink::WebLocalFrame* frame,
                       const blink::WebString& title) override;
  void willReleaseScriptContext(blink::WebLocalFrame* frame,
                                v8::Local<v8::Context> context,
                                int world_id) override;
  void didAddMessageToConsole(const blink::WebConsoleMessage& message,
                              const blink::WebString& source_name,
                              unsigned source_line,
                              const blink::WebString& stack_trace) override;
  void runModalAlertDialog(const blink::WebString& message) override;
  bool runModalConfirmDialog(const blink::WebString& message) override;
  // The return value tells whether the prompt was accepted, and the text travels separately
  // through the actual_value pointer.
  bool runModalPromptDialog(const blink::WebString& message,
                            const blink::WebString& default_value,
                            blink::WebString* actual_value) override;

 private:
  // Dialogs go on the view's route, as every frame of the view sends them.
  int DialogRoutingID();

  // Not owned. The view holds its main frame in an owning pointer and resets it in its own
  // destructor, so for the main frame this pointer stays valid throughout.
  RenderViewImpl* render_view_;
  // Constant because the route is registered under this number, and a changed value would no
  // longer match the registration.
  const int routing_id_;
  // Not owned, and set after construction, because the engine's frame needs this object as its
  // client before it can be created.
  blink::WebLocalFrame* web_frame_ = nullptr;
  base::ObserverList<RenderFrameObserver> observers_;
  // On the view's route, as the frame's loads are.
  RendererWebCookieJar cookie_jar_;
};

}  // namespace content

#endif  // CONTENT_RENDERER_RENDER_FRAME_IMPL_H_
