/*
 * Connects the engine's frame callbacks to the view, the embedder, the frame's observers and the
 * browser process. The frame object that serves a view's main frame is listed by routing id; child
 * frames get a client that borrows the view's route and deletes itself on detach. Both send
 * navigations, new windows, dialogs and loads through the same helpers. A load first checks
 * whether the asking document may have the URL, then is decoded in place or handed to the browser,
 * and has its redirects checked. Navigation policy is decided before the load starts, and the
 * loader relies on that for main-frame documents.
 */
#include "content/renderer/render_frame_impl.h"

#include "content/renderer/devtools/devtools_agent.h"
#include "content/renderer/pepper/pepper_instances.h"

#include <map>
#include <vector>

#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "blink/public/platform/web_url_loader.h"
#include "blink/public/web/web_document.h"
#include "blink/public/web/web_local_frame.h"
#include "content/common/view_messages.h"
#include "content/public/common/content_client.h"
#include "content/public/renderer/content_renderer_client.h"
#include "content/public/renderer/render_frame_observer.h"
#include "content/public/renderer/render_thread.h"
#include "content/public/renderer/render_view.h"
#include "content/renderer/device_requests/device_request_dispatcher.h"
#include "content/renderer/loader/web_url_loader_impl.h"
#include "content/renderer/minimal_document.h"
#include "content/renderer/navigation_policy.h"
#include "content/renderer/notifications/notification_manager.h"
#include "content/renderer/render_thread_impl.h"
#include "content/renderer/render_view_impl.h"
#include "content/renderer/renderer_web_cookie_jar.h"
#include "content/renderer/websocket/websocket_dispatcher.h"
#include "ipc/ipc_message.h"
#include "net/base/net_errors.h"

namespace content {

namespace {

// Live frames by routing id, as plain pointers: the constructor adds an entry and the destructor
// takes it out. The map is allocated once and never deleted, so no static destructor can run
// before a late frame erases itself.
std::map<int, RenderFrameImpl*>& AllFrames() {
  static auto* frames = new std::map<int, RenderFrameImpl*>();
  return *frames;
}

ContentRendererClient* RendererClient() {
  // Null when no content client is set as well as when it has no renderer part, so callers need a
  // single test.
  ContentClient* client = GetContentClient();
  return client ? client->renderer() : nullptr;
}

// The view that hosts |frame|, whichever of its frames it is; null once the
// view is gone.
RenderViewImpl* ViewOfFrame(blink::WebLocalFrame* frame) {
  // The cast keeps null as null, so a null frame and a frame without a view look the same to
  // callers.
  return static_cast<RenderViewImpl*>(
      frame ? RenderView::FromWebView(frame->view()) : nullptr);
}

// The hooks every frame of a view passes on the same way.
void AskNavigationPolicy(blink::WebLocalFrame* frame,
                         const blink::WebURLRequest& request,
                         blink::WebNavigationPolicy* policy,
                         blink::WebString* manifest) {
  // Without an embedder client |policy| and |manifest| keep what the caller put in them.
  if (ContentRendererClient* client = RendererClient()) {
    client->GetNavigationPolicy(ViewOfFrame(frame), frame, request, policy,
                                manifest);
  }
}

void TellDocumentElementCreated(blink::WebLocalFrame* frame) {
  if (RenderViewImpl* view = ViewOfFrame(frame))
    view->DidCreateDocumentElement(frame);
}

void TellDocumentLoadFinished(blink::WebLocalFrame* frame) {
  if (RenderViewImpl* view = ViewOfFrame(frame))
    view->DidFinishDocumentLoad(frame);
}

// alert(), confirm() and prompt() of a frame on the view's |routing_id|:
// the browser shows the dialog and this thread waits for its answer. True
// for OK; |user_input| gets the prompt's text.
bool RunJavaScriptMessage(int routing_id,
                          JavaScriptMessageType type,
                          const blink::WebString& message,
                          const blink::WebString& default_value,
                          blink::WebLocalFrame* frame,
                          blink::WebString* user_input) {
  RenderThread* thread = RenderThread::Get();
  // Reads as Cancel to the caller: confirm() gets false, and |user_input| is not written.
  if (!thread || routing_id == IPC::MSG_ROUTING_NONE)
    return false;
  // Stays empty when there is no frame to take it from.
  GURL frame_url;
  if (frame)
    frame_url = frame->document().url();
  bool success = false;
  base::string16 input;
  // The message carries pointers to |success| and |input| on this stack, which is sound only
  // because Send() does not return before the answer is in. A failed Send() also counts as Cancel.
  if (!thread->Send(new ViewHostMsg_RunJavaScriptMessage(
          routing_id, base::UTF8ToUTF16(message.utf8()),
          base::UTF8ToUTF16(default_value.utf8()), frame_url, type, &success,
          &input))) {
    return false;
  }
  // Written whatever button was chosen, so a caller must look at the result before using the text.
  // alert() and confirm() pass null here.
  if (user_input)
    *user_input = blink::WebString::fromUTF16(input);
  return success;
}

// A navigation that script (or the frame's own document, without script)
// asks |frame| for: refused when the asking document may not have the URL.
blink::WebNavigationPolicy DecideNavigationPolicy(
    blink::WebLocalFrame* frame,
    const blink::WebURLRequest& request,
    blink::WebNavigationPolicy default_policy) {
  // The document that asks may differ from the one in |frame|, as when one frame's script
  // navigates another. The check is on the one that asks.
  blink::WebLocalFrame* requester = RequestingFrame(frame);
  if (!MayRequestURL(requester, request.url())) {
    LogRefusedURL(requester, request.url());
    return blink::WebNavigationPolicyIgnore;
  }
  // Noted only once the URL has passed, so a refused navigation leaves nothing behind for a later
  // load to pick up.
  NoteNavigationRequester(frame, request.url(), requester);
  // This check can refuse a navigation but has no say in where an allowed one opens.
  return default_policy;
}

// window.open() from |frame|: neither the opener nor the script that calls
// may open what they could not load; then the embedder decides.
void DecideWindowPolicy(blink::WebLocalFrame* frame,
                        const blink::WebURLRequest& request,
                        blink::WebNavigationPolicy* policy,
                        blink::WebString* manifest) {
  blink::WebLocalFrame* requester = RequestingFrame(frame);
  // Both must pass: if |frame| may have the URL but the calling script's frame may not, the second
  // round refuses. When they are the same frame the test merely runs twice.
  for (blink::WebLocalFrame* asking : {frame, requester}) {
    if (!MayRequestURL(asking, request.url())) {
      LogRefusedURL(asking, request.url());
      *policy = blink::WebNavigationPolicyIgnore;
      // Returns before the embedder is asked, so its answer cannot overwrite the refusal.
      return;
    }
  }
  AskNavigationPolicy(frame, request, policy, manifest);
}

// The loads of |frame|: "data" URLs are decoded here; every other scheme,
// "file" too, asks the browser, which checks the process's rights. A local
// URL must also be one the requesting document may have: the frame's own
// for its sub-resources, the parent's for an <iframe>'s document (a
// navigation script asked for was decided when it asked), and a redirect
// may not lead where the request could not have gone.
class MinimalURLLoader : public WebURLLoaderImpl,
                         private blink::WebURLLoaderClient {
 public:
  // |routing_id| is the view's for a loader made by the main frame's client, and MSG_ROUTING_NONE
  // for one made by a child frame's.
  MinimalURLLoader(int routing_id, blink::WebLocalFrame* frame)
      : WebURLLoaderImpl(routing_id), frame_(frame) {}

  // Ends in one of three ways: Admit() refuses and fills |error|, the base class gets the answer
  // from the browser, or the URL is read in place. |requester| comes out of Admit() and is kept to
  // judge a redirect later.
  void loadSynchronously(const blink::WebURLRequest& request,
                         blink::WebURLResponse& response,
                         blink::WebURLError& error,
                         std::string& data) override {
    const GURL& url = request.url();
    blink::WebLocalFrame* requester = nullptr;
    if (!Admit(request, &requester, &error))
      return;
    if (!ReadsHere(url)) {
      WebURLLoaderImpl::loadSynchronously(request, response, error, data);
      // The base call has already followed the redirects, so only the address it ended at can be
      // judged, after the fact. A load that failed for another reason keeps its own error.
      if (error.reason == 0 &&
          RedirectRefused(requester, url, response.url())) {
        // The refused body must not reach the caller. It may be in |data| or in the shared body,
        // so both are emptied, and the response is reset so that its headers and final URL do not
        // leak either.
        data.clear();
        if (shared_body_out())
          *shared_body_out() = nullptr;
        response = blink::WebURLResponse();
        error = UnsafeRedirect(url);
      }
      return;
    }
    MinimalDocument document = MinimalDocument::Load(url);
    // The loader's own error code is passed on as the reason, and |response| and |data| stay
    // untouched.
    if (document.error != MinimalDocument::kOk) {
      error.reason = document.error;
      error.unreachableURL = url;
      return;
    }
    response.setURL(url);
    response.setMIMEType(document.mime_type);
    // Read before the swap below, which leaves the caller's old bytes in |document.content|. For a
    // "data" URL whose text is "hi" the length is 2.
    response.setExpectedContentLength(
        static_cast<int64_t>(document.content.size()));
    data.swap(document.content);
  }

  void loadAsynchronously(const blink::WebURLRequest& request,
                          blink::WebURLLoaderClient* client) override {
    blink::WebURLError error;
    blink::WebLocalFrame* requester = nullptr;
    // Admit() comes first so that a refused URL is never tested for a local read. Either way the
    // browser is not involved.
    if (!Admit(request, &requester, &error) || ReadsHere(request.url())) {
      // A refusal or a local read is quick: loadSynchronously() answers it
      // whole from a task.
      cancel();
      // The qualified call goes past WebURLLoaderImpl's override to the interface's own version.
      // |client| is passed straight in, so |client_| stays out of this path.
      blink::WebURLLoader::loadAsynchronously(request, client);
      return;
    }
    // All three are set before the load starts, because the callbacks below read them. The base
    // class gets this object as its client, which puts the redirect check between the browser's
    // answer and |client|.
    client_ = client;
    requester_ = requester;
    url_ = request.url();
    WebURLLoaderImpl::loadAsynchronously(request, this);
  }

 private:
  // Checks |request| and notes what the browser needs for a navigation;
  // false with |error| set when the requesting document may not have it.
  bool Admit(const blink::WebURLRequest& request,
             blink::WebLocalFrame** requester,
             blink::WebURLError* error) {
    const GURL& url = request.url();
    const blink::WebURLRequest::RequestContext context =
        request.requestContext();
    // True for a document load, of a main frame or of an <iframe>, and false for images, scripts
    // and other sub-resources.
    const bool navigation =
        context == blink::WebURLRequest::RequestContextFrame ||
        context == blink::WebURLRequest::RequestContextIframe;
    // Taken however the load ends, so that no note outlives its load.
    const bool from_node_frame =
        navigation && frame_ && TakeNavigationIsFromNodeFrame(frame_, url);
    *requester = frame_;
    // A child must not vouch for its own document, so the parent is asked instead. With no parent,
    // or one that is not a local frame, |requester| becomes null and MayRequestURL() has to decide
    // without a document.
    if (context == blink::WebURLRequest::RequestContextIframe) {
      blink::WebFrame* parent = frame_ ? frame_->parent() : nullptr;
      *requester = parent && parent->isWebLocalFrame()
                       ? parent->toWebLocalFrame()
                       : nullptr;
    }
    // An image in a page is judged by that page, and an <iframe>'s document by the page around it.
    // A main-frame document is not judged here at all.
    if (context != blink::WebURLRequest::RequestContextFrame &&
        !MayRequestURL(*requester, url)) {
      LogRefusedURL(*requester, url);
      // The nonzero reason is what marks the load as failed, and |unreachableURL| tells the client
      // which address it was.
      error->reason = net::ERR_ACCESS_DENIED;
      error->unreachableURL = url;
      return false;
    }
    if (navigation && frame_) {
      // A subframe never hands a URL over by a gesture.
      RenderViewImpl* view = ViewOfFrame(frame_);
      // Needs the main-frame context, so an <iframe> load gives false even while the view is
      // loading something the user chose.
      const bool user_chosen =
          context == blink::WebURLRequest::RequestContextFrame && view &&
          view->LoadingUserChosenNavigation();
      // The first argument is true for a load the user chose, and for one that a frame without a
      // parent starts during a gesture. A script timer moving the main frame gives false; so does
      // an <iframe> loaded during a click, since its frame has a parent.
      SetNavigationRequester(
          user_chosen || (!frame_->parent() && IsProcessingUserGesture(frame_)),
          from_node_frame);
    }
    return true;
  }

  // Views made without a render thread (in-process tests) have no browser
  // to ask; they read "file" URLs themselves.
  static bool ReadsHere(const GURL& url) {
    // A "data" URL carries its content in itself, so nobody needs to be asked for it. With a
    // render thread running, "file" is not read here.
    return url.SchemeIs("data") || (url.SchemeIsFile() && !RenderThread::Get());
  }

  // A main frame's own document judges its redirects, as script asked it
  // to go.
  static bool RedirectRefused(blink::WebLocalFrame* requester,
                              const GURL& url,
                              const GURL& final_url) {
    // An invalid final URL and one equal to |url| both count as no redirect, and neither is put to
    // MayRequestURL(). Anything else is refused only when the requesting document may not have it.
    if (!final_url.is_valid() || final_url == url ||
        MayRequestURL(requester, final_url)) {
      return false;
    }
    LogRefusedURL(requester, final_url);
    return true;
  }

  // Callers pass the URL first asked for, not the one the redirect led to, so the error does not
  // tell the page where it would have gone.
  static blink::WebURLError UnsafeRedirect(const GURL& url) {
    blink::WebURLError error;
    error.reason = net::ERR_UNSAFE_REDIRECT;
    error.domain = blink::WebString::fromUTF8("net");
    error.localizedDescription = blink::WebString::fromUTF8(
        net::ErrorToString(net::ERR_UNSAFE_REDIRECT));
    error.unreachableURL = url;
    return error;
  }

  // blink::WebURLLoaderClient, between the asynchronous load and |client_|.
  void willFollowRedirect(blink::WebURLLoader* loader,
                          const blink::WebURL& new_url,
                          int status_code) override {
    // |url_| is not moved along with the hops, so each new address is compared with the first one.
    // In a chain from A to B and back to A, B is put to the permission check, while the return to
    // A equals |url_| and passes at once.
    if (RedirectRefused(requester_, url_, new_url)) {
      // The load is stopped first and the failure reported last. |client_| is copied beforehand so
      // that the report does not depend on what cancel() leaves, and nothing touches this object
      // after didFail(), where a client may drop its loader.
      blink::WebURLLoaderClient* client = client_;
      cancel();
      client->didFail(this, UnsafeRedirect(url_));
      return;
    }
    // This and the callbacks below pass |this| on as the loader, so the client deals with the
    // object it started.
    client_->willFollowRedirect(this, new_url, status_code);
  }
  void didReceiveResponse(blink::WebURLLoader* loader,
                          const blink::WebURLResponse& response) override {
    client_->didReceiveResponse(this, response);
  }
  void didReceiveData(blink::WebURLLoader* loader,
                      const char* data,
                      int length,
                      int encoded_data_length) override {
    client_->didReceiveData(this, data, length, encoded_data_length);
  }
  void didReceiveSharedData(blink::WebURLLoader* loader,
                            scoped_refptr<base::SharedBody> body) override {
    // Moved, so the reference is handed to the client instead of this call holding one more while
    // the client runs.
    client_->didReceiveSharedData(this, std::move(body));
  }
  void didFinishLoading(blink::WebURLLoader* loader,
                        int64_t total_encoded_data_length) override {
    client_->didFinishLoading(this, total_encoded_data_length);
  }
  void didFail(blink::WebURLLoader* loader,
               const blink::WebURLError& error) override {
    client_->didFail(this, error);
  }

  // Not owned, and may be null: the code above tests it before use.
  blink::WebLocalFrame* const frame_;
  // Not owned. Set only for a load that goes to the browser; refused and local loads answer their
  // client without it.
  blink::WebURLLoaderClient* client_ = nullptr;
  // The document that judges redirects of the asynchronous load: the frame itself, or the parent
  // for an <iframe>'s document.
  blink::WebLocalFrame* requester_ = nullptr;
  // The address the asynchronous load began with, kept unchanged through redirects.
  GURL url_;
};

// The client of an <iframe>'s frame. Child frames have no routes of their
// own here: they only pass the script-context hooks on, load their
// documents as the main frame does, and go with their frame.
class ChildFrameClient : public blink::WebFrameClient {
 public:
  // Cookies go on |routing_id|, the route of the view the frame is in.
  explicit ChildFrameClient(int routing_id)
      : routing_id_(routing_id), cookie_jar_(nullptr, routing_id) {}

  // Nested frames get the same route, so an <iframe> inside an <iframe> still uses its view's.
  blink::WebFrame* createChildFrame(blink::WebLocalFrame* parent,
                                    const blink::WebString& name) override {
    return Create(routing_id_);
  }

  // A frame with a new client of its own.
  static blink::WebLocalFrame* Create(int routing_id) {
    // The client must exist before the frame that is created with it, so |frame_| is null until
    // create() returns. No one keeps the client pointer here, as frameDetached() deletes it.
    auto* client = new ChildFrameClient(routing_id);
    client->frame_ = blink::WebLocalFrame::create(client);
    return client->frame_;
  }
  blink::WebCookieJar* cookieJar(blink::WebLocalFrame* frame) override {
    // Points into this client, so it is good only until the frame is detached.
    return &cookie_jar_;
  }
  blink::WebNotificationManager* notificationManager() override {
    return RenderFrameImpl::CurrentNotificationManager();
  }
  int startDeviceRequest(blink::WebLocalFrame* frame,
                         const std::string& service,
                         const std::string& params_json,
                         blink::WebDeviceReply reply) override {
    return RenderFrameImpl::StartDeviceRequestFor(frame, service, params_json,
                                                  std::move(reply));
  }
  void cancelDeviceRequest(int request_id) override {
    RenderFrameImpl::CancelDeviceRequest(request_id);
  }
  // The last call on this client. What was noted about the frame's navigations is dropped while
  // its pointer still means this frame; then the client goes, so nothing may follow the delete.
  void frameDetached(blink::WebFrame* frame) override {
    if (frame && frame->isWebLocalFrame())
      ForgetNavigationRequesters(frame->toWebLocalFrame());
    delete this;
  }
  blink::WebURLLoader* createURLLoader(blink::WebLocalFrame* frame) override {
    // Unlike cookies and dialogs, which use |routing_id_|, a child's loads carry no route.
    return new MinimalURLLoader(IPC::MSG_ROUTING_NONE, frame);
  }
  // Subframes carry their view's agent, as its main frame does.
  blink::WebString userAgentOverride(blink::WebLocalFrame* frame) override {
    // With the view gone the override is empty, which callers take as none.
    RenderViewImpl* view = ViewOfFrame(frame);
    return blink::WebString::fromUTF8(
        view ? view->GetRendererPreferences().user_agent_override
             : std::string());
  }
  void willSendRequest(blink::WebLocalFrame* frame,
                       blink::WebURLRequest& request) override {
    const blink::WebString agent = userAgentOverride(frame);
    // An empty override must not be set, or the request would go out with a blank agent instead of
    // the usual one.
    if (!agent.isEmpty()) {
      request.setHTTPHeaderField(blink::WebString::fromUTF8("User-Agent"),
                                 agent);
    }
  }
  blink::WebNavigationPolicy decidePolicyForNavigation(
      blink::WebLocalFrame* frame,
      const blink::WebURLRequest& request,
      blink::WebNavigationType type,
      blink::WebNavigationPolicy default_policy,
      bool is_redirect) override {
    // |type| and |is_redirect| play no part: only the asking document and the URL decide.
    return DecideNavigationPolicy(frame, request, default_policy);
  }
  blink::WebSocketHandle* createWebSocketHandle(
      blink::WebLocalFrame* frame) override {
    // The handle comes from the thread's dispatcher, and is null without a render thread.
    return RenderFrameImpl::CurrentWebSocketHandle();
  }
  void willSetSecurityToken(blink::WebLocalFrame* frame,
                            v8::Local<v8::Context> context) override {
    if (ContentRendererClient* client = RendererClient())
      client->WillSetSecurityToken(frame, context);
  }
  // Every world is passed to the embedder. The window id and DevTools steps of the main frame's
  // version are left out for child frames.
  void didCreateScriptContext(blink::WebLocalFrame* frame,
                              v8::Local<v8::Context> context,
                              int extension_group,
                              int world_id) override {
    if (ContentRendererClient* client = RendererClient())
      client->DidCreateScriptContext(frame, context, extension_group, world_id);
  }
  void willReleaseScriptContext(blink::WebLocalFrame* frame,
                                v8::Local<v8::Context> context,
                                int world_id) override {
    if (ContentRendererClient* client = RendererClient())
      client->WillReleaseScriptContext(frame, context, world_id);
  }
  void willOpenWindow(blink::WebLocalFrame* frame,
                      const blink::WebURLRequest& request,
                      blink::WebNavigationPolicy* policy,
                      blink::WebString* manifest) override {
    DecideWindowPolicy(frame, request, policy, manifest);
  }
  // Only the view hears of this; the main frame's observers are not told about a child's document.
  void didCreateDocumentElement(blink::WebLocalFrame* frame) override {
    TellDocumentElementCreated(frame);
  }
  void didFinishDocumentLoad(blink::WebLocalFrame* frame) override {
    TellDocumentLoadFinished(frame);
  }
  void didAddMessageToConsole(const blink::WebConsoleMessage& message,
                              const blink::WebString& source_name,
                              unsigned source_line,
                              const blink::WebString& stack_trace) override {
    LOG(INFO) << "CONSOLE(" << source_line << ") \"" << message.text.utf8()
              << "\", source: " << source_name.utf8();
  }
  void runModalAlertDialog(const blink::WebString& message) override {
    // Goes on the view's route, as the child has none, but with the child's frame, so that the
    // dialog is given the child document's URL.
    RunJavaScriptMessage(routing_id_, JAVASCRIPT_MESSAGE_TYPE_ALERT, message,
                         blink::WebString(), frame_, nullptr);
  }
  bool runModalConfirmDialog(const blink::WebString& message) override {
    // False for Cancel and also when the browser could not be asked.
    return RunJavaScriptMessage(routing_id_, JAVASCRIPT_MESSAGE_TYPE_CONFIRM,
                                message, blink::WebString(), frame_, nullptr);
  }
  bool runModalPromptDialog(const blink::WebString& message,
                            const blink::WebString& default_value,
                            blink::WebString* actual_value) override {
    return RunJavaScriptMessage(routing_id_, JAVASCRIPT_MESSAGE_TYPE_PROMPT,
                                message, default_value, frame_, actual_value);
  }

 private:
  // The view's route, used for cookies, for dialogs and for the clients of nested frames.
  const int routing_id_;
  // The frame this client serves (set right after it is made).
  blink::WebLocalFrame* frame_ = nullptr;
  RendererWebCookieJar cookie_jar_;
};

}  // namespace

// static
RenderFrame* RenderFrame::FromRoutingID(int routing_id) {
  // find() rather than [], which would add a null entry for an unknown id.
  auto it = AllFrames().find(routing_id);
  return it == AllFrames().end() ? nullptr : it->second;
}

// static
RenderFrame* RenderFrame::FromWebFrame(blink::WebLocalFrame* web_frame) {
  // Needed because a listed frame may hold a null web frame, before SetWebFrame() or after a
  // detach, and would match a null argument.
  if (!web_frame)
    return nullptr;
  // Compares each listed frame in turn. Child frames are not in the table, so asking for one gives
  // null.
  for (auto& entry : AllFrames()) {
    if (entry.second->GetWebFrame() == web_frame)
      return entry.second;
  }
  return nullptr;
}

// The cookie jar uses the view's route, or the frame's own when there is no view.
RenderFrameImpl::RenderFrameImpl(RenderViewImpl* render_view, int routing_id)
    : render_view_(render_view),
      routing_id_(routing_id),
      cookie_jar_(nullptr,
                  render_view ? render_view->GetRoutingID() : routing_id) {
  // An id must belong to one live frame at a time: a second one would take over the entry, and the
  // first to go would erase it.
  AllFrames()[routing_id_] = this;
  // From here on messages for this id arrive in OnMessageReceived(). Without a render thread the
  // frame works but gets none.
  if (RenderThreadImpl* thread = RenderThreadImpl::current())
    thread->AddRoute(routing_id_, this);
}

RenderFrameImpl::~RenderFrameImpl() {
  // Comes first, while the observers are still attached and the frame can still be found by its
  // id.
  PepperInstances::Get()->FrameGone(this);
  std::vector<RenderFrameObserver*> observers;
  {
    // Copied out first, because each observer takes itself off |observers_| in the loop below.
    base::ObserverListBase<RenderFrameObserver>::Iterator it(&observers_);
    while (RenderFrameObserver* observer = it.GetNext())
      observers.push_back(observer);
  }
  // The frame owns its observers: each is detached, then told to go.
  for (RenderFrameObserver* observer : observers) {
    // The order matters. RenderFrameGone() clears the observer's frame pointer, so the destructor
    // that OnDestruct() runs by default does not try to leave the list a second time.
    observer->RenderFrameGone();
    observer->OnDestruct();
  }
  if (RenderThreadImpl* thread = RenderThreadImpl::current())
    thread->RemoveRoute(routing_id_);
  // The last step, so FromRoutingID() still finds this frame while its observers are being told.
  AllFrames().erase(routing_id_);
}

int RenderFrameImpl::GetRoutingID() {
  return routing_id_;
}

RenderView* RenderFrameImpl::GetRenderView() {
  return render_view_;
}

bool RenderFrameImpl::IsMainFrame() {
  // Holds because createChildFrame() gives children a ChildFrameClient and not an object of this
  // class.
  return true;
}

blink::WebLocalFrame* RenderFrameImpl::GetWebFrame() {
  return web_frame_;
}

// The frame is not owned. Many hooks below act only when their frame equals this one, so it has to
// be set before the load they should report.
void RenderFrameImpl::SetWebFrame(blink::WebLocalFrame* web_frame) {
  web_frame_ = web_frame;
}

blink::WebFrame* RenderFrameImpl::createChildFrame(
    blink::WebLocalFrame* parent,
    const blink::WebString& name) {
  // The child gets the view's route and not this frame's |routing_id_|, since its cookies and
  // dialogs belong to the view.
  return ChildFrameClient::Create(GetRenderView()->GetRoutingID());
}

blink::WebString RenderFrameImpl::userAgentOverride(
    blink::WebLocalFrame* frame) {
  return blink::WebString::fromUTF8(
      render_view_->GetRendererPreferences().user_agent_override);
}

blink::WebCookieJar* RenderFrameImpl::cookieJar(blink::WebLocalFrame* frame) {
  // The same jar whichever frame is passed in; it lives as long as this object.
  return &cookie_jar_;
}

// static
blink::WebNotificationManager* RenderFrameImpl::CurrentNotificationManager() {
  RenderThreadImpl* thread = RenderThreadImpl::current();
  // Null without a render thread. Child frames share this manager through the static method.
  return thread ? thread->notification_manager() : nullptr;
}

blink::WebNotificationManager* RenderFrameImpl::notificationManager() {
  return CurrentNotificationManager();
}

// static
int RenderFrameImpl::StartDeviceRequestFor(blink::WebLocalFrame* frame,
                                           const std::string& service,
                                           const std::string& params_json,
                                           blink::WebDeviceReply reply) {
  DeviceRequestDispatcher* dispatcher = DeviceRequestDispatcher::Current();
  // 0 means that nothing was started. In that case |reply| is dropped without being run, so a
  // caller must not wait for it.
  return dispatcher
             ? dispatcher->Start(frame, service, params_json, std::move(reply))
             : 0;
}

// static
void RenderFrameImpl::CancelDeviceRequest(int request_id) {
  // The id alone names the request; no frame is needed to cancel it. Without a dispatcher this
  // does nothing.
  if (DeviceRequestDispatcher* dispatcher = DeviceRequestDispatcher::Current())
    dispatcher->Cancel(request_id);
}

int RenderFrameImpl::startDeviceRequest(blink::WebLocalFrame* frame,
                                        const std::string& service,
                                        const std::string& params_json,
                                        blink::WebDeviceReply reply) {
  return StartDeviceRequestFor(frame, service, params_json, std::move(reply));
}

void RenderFrameImpl::cancelDeviceRequest(int request_id) {
  CancelDeviceRequest(request_id);
}

// static
blink::WebSocketHandle* RenderFrameImpl::CurrentWebSocketHandle() {
  RenderThreadImpl* thread = RenderThreadImpl::current();
  return thread ? thread->websocket_dispatcher()->CreateHandle() : nullptr;
}

blink::WebSocketHandle* RenderFrameImpl::createWebSocketHandle(
    blink::WebLocalFrame* frame) {
  return CurrentWebSocketHandle();
}

// Unlike a child's client, this object outlives its web frame. Once |web_frame_| is null the
// main-frame hooks no longer match, and dialogs are sent with an empty URL.
void RenderFrameImpl::frameDetached(blink::WebFrame* frame) {
  if (frame && frame->isWebLocalFrame())
    ForgetNavigationRequesters(frame->toWebLocalFrame());
  if (frame == web_frame_)
    web_frame_ = nullptr;
}

blink::WebURLLoader* RenderFrameImpl::createURLLoader(
    blink::WebLocalFrame* frame) {
  // Main-frame loads carry the view's route, where a child's carry none.
  return new MinimalURLLoader(GetRenderView()->GetRoutingID(), frame);
}

blink::WebNavigationPolicy RenderFrameImpl::decidePolicyForNavigation(
    blink::WebLocalFrame* frame,
    const blink::WebURLRequest& request,
    blink::WebNavigationType type,
    blink::WebNavigationPolicy default_policy,
    bool is_redirect) {
  return DecideNavigationPolicy(frame, request, default_policy);
}

void RenderFrameImpl::willSetSecurityToken(blink::WebLocalFrame* frame,
                                           v8::Local<v8::Context> context) {
  if (ContentRendererClient* client = RendererClient())
    client->WillSetSecurityToken(frame, context);
}

// The window id goes on first, then DevTools learns of the context, and the embedder comes last,
// so whatever it installs finds the other two done.
void RenderFrameImpl::didCreateScriptContext(blink::WebLocalFrame* frame,
                                             v8::Local<v8::Context> context,
                                             int extension_group,
                                             int world_id) {
  // Each document of the main frame has a global of its own: the window id
  // goes on every one before its scripts run.
  if (render_view_ && IsMainFrame())
    render_view_->ApplyWindowId(context);
  // World 0 is the page's own. Contexts of isolated worlds, such as those of extension scripts,
  // are not reported to DevTools.
  if (render_view_ && world_id == 0)
    DevToolsAgent::ContextCreated(render_view_->GetRoutingID(), context,
                                  IsMainFrame());
  if (ContentRendererClient* client = RendererClient())
    client->DidCreateScriptContext(frame, context, extension_group, world_id);
}

// Observers and the embedder are told while the context can still be used, and DevTools lets go of
// it last.
void RenderFrameImpl::willReleaseScriptContext(blink::WebLocalFrame* frame,
                                               v8::Local<v8::Context> context,
                                               int world_id) {
  FOR_EACH_OBSERVER(RenderFrameObserver, observers_,
                    WillReleaseScriptContext(context, world_id));
  if (ContentRendererClient* client = RendererClient())
    client->WillReleaseScriptContext(frame, context, world_id);
  if (world_id == 0)
    DevToolsAgent::ContextDestroyed(context);
}

void RenderFrameImpl::willOpenWindow(blink::WebLocalFrame* frame,
                                     const blink::WebURLRequest& request,
                                     blink::WebNavigationPolicy* policy,
                                     blink::WebString* manifest) {
  DecideWindowPolicy(frame, request, policy, manifest);
}

// The main frame's load is the view's: its steps go to the browser.

// The page's own user agent (the manifest's) goes with every request of the
// frame, as navigator.userAgent shows it.
void RenderFrameImpl::willSendRequest(blink::WebLocalFrame* frame,
                                      blink::WebURLRequest& request) {
  // The same value that userAgentOverride() reports to the page, so script and server see one
  // agent. Empty leaves the header as it was.
  const blink::WebString agent = userAgentOverride(frame);
  if (!agent.isEmpty())
    request.setHTTPHeaderField(blink::WebString::fromUTF8("User-Agent"), agent);
  // Counts the document request alone: an image of the main frame has another context, and an
  // <iframe>'s document another frame.
  if (render_view_ && frame == web_frame_ &&
      request.requestContext() == blink::WebURLRequest::RequestContextFrame)
    render_view_->WillSendDocumentRequest();
}

// |to_different_document| is not passed on, so the view hears of both kinds of start alike.
void RenderFrameImpl::didStartLoading(bool to_different_document) {
  if (render_view_)
    render_view_->DidStartLoading();
}

void RenderFrameImpl::didStopLoading() {
  if (render_view_)
    render_view_->DidStopLoading();
}

void RenderFrameImpl::didChangeLoadProgress(double load_progress) {
  if (render_view_)
    render_view_->DidChangeLoadProgress(load_progress);
}

void RenderFrameImpl::didCommitProvisionalLoad(blink::WebLocalFrame* frame,
                                               bool is_new_navigation) {
  // Only a commit of the main frame changes what the view shows as its page.
  if (render_view_ && frame == web_frame_)
    render_view_->DidCommitMainFrameLoad(frame);
}

void RenderFrameImpl::didCreateDocumentElement(blink::WebLocalFrame* frame) {
  // The observers hear of the main frame's element before the view does; for another frame the
  // view alone is told.
  if (frame == web_frame_)
    DidCreateDocumentElement();
  TellDocumentElementCreated(frame);
}

void RenderFrameImpl::didFinishDocumentLoad(blink::WebLocalFrame* frame) {
  // The view's per-frame hook comes first, then the observers, and then the view's main-frame
  // step, which can count on the observers having run.
  TellDocumentLoadFinished(frame);
  if (render_view_ && frame == web_frame_) {
    DidFinishDocumentLoad();
    render_view_->DidFinishMainFrameDocumentLoad();
  }
}

void RenderFrameImpl::didFinishLoad(blink::WebLocalFrame* frame) {
  if (render_view_ && frame == web_frame_) {
    // Observers run before the view reports the finished load, so what they do to the page is in
    // place by then.
    DidFinishLoad();
    render_view_->DidFinishMainFrameLoad(frame->document().url());
  }
}

void RenderFrameImpl::didFailLoad(blink::WebLocalFrame* frame,
                                  const blink::WebURLError& error) {
  // Failures of other frames are dropped here and do not turn into a failed page.
  if (render_view_ && frame == web_frame_)
    render_view_->DidFailMainFrameLoad(error);
}

void RenderFrameImpl::didNavigateWithinPage(blink::WebLocalFrame* frame,
                                            blink::WebHistoryCommitType type,
                                            const std::string& state) {
  // Child frames keep their moves to themselves: the browser's list holds
  // the main frame's entries.
  if (render_view_ && frame == web_frame_)
    render_view_->DidNavigateWithinPage(frame, type, state);
}

void RenderFrameImpl::didReceiveTitle(blink::WebLocalFrame* frame,
                                      const blink::WebString& title) {
  // A title set by any other frame does not change the view's.
  if (render_view_ && frame == web_frame_)
    render_view_->DidReceiveTitle(base::UTF8ToUTF16(title.utf8()));
}

void RenderFrameImpl::didAddMessageToConsole(
    const blink::WebConsoleMessage& message,
    const blink::WebString& source_name,
    unsigned source_line,
    const blink::WebString& stack_trace) {
  // The page's console goes to the log ("CONSOLE" lines, as the engine
  // writes them).
  LOG(INFO) << "CONSOLE(" << source_line << ") \"" << message.text.utf8()
            << "\", source: " << source_name.utf8();
}

void RenderFrameImpl::runModalAlertDialog(const blink::WebString& message) {
  // Without a view the route is MSG_ROUTING_NONE, so the dialog is skipped and script goes
  // straight on.
  RunJavaScriptMessage(DialogRoutingID(), JAVASCRIPT_MESSAGE_TYPE_ALERT,
                       message, blink::WebString(), web_frame_, nullptr);
}

bool RenderFrameImpl::runModalConfirmDialog(const blink::WebString& message) {
  return RunJavaScriptMessage(DialogRoutingID(),
                              JAVASCRIPT_MESSAGE_TYPE_CONFIRM, message,
                              blink::WebString(), web_frame_, nullptr);
}

bool RenderFrameImpl::runModalPromptDialog(
    const blink::WebString& message,
    const blink::WebString& default_value,
    blink::WebString* actual_value) {
  // |actual_value| is filled even when the answer is false, so the result decides whether the text
  // counts.
  return RunJavaScriptMessage(DialogRoutingID(), JAVASCRIPT_MESSAGE_TYPE_PROMPT,
                              message, default_value, web_frame_, actual_value);
}

// Dialogs belong to the view, so its route is used and not this frame's own.
int RenderFrameImpl::DialogRoutingID() {
  return render_view_ ? render_view_->GetRoutingID() : IPC::MSG_ROUTING_NONE;
}

// Takes ownership of |message| in every case: it is deleted here when there is no thread, and
// passed to the thread otherwise. Callers must not touch it afterwards.
bool RenderFrameImpl::Send(IPC::Message* message) {
  RenderThreadImpl* thread = RenderThreadImpl::current();
  if (!thread) {
    delete message;
    return false;
  }
  return thread->Send(message);
}

// Observers are asked in list order and the first to return true ends the search: with three of
// them, if the second takes the message, the third never sees it. False means that none did.
bool RenderFrameImpl::OnMessageReceived(const IPC::Message& message) {
  base::ObserverListBase<RenderFrameObserver>::Iterator it(&observers_);
  while (RenderFrameObserver* observer = it.GetNext()) {
    if (observer->OnMessageReceived(message))
      return true;
  }
  return false;
}

void RenderFrameImpl::AddObserver(RenderFrameObserver* observer) {
  // Holds a plain pointer. The RenderFrameObserver constructor calls this, so observers need not
  // add themselves.
  observers_.AddObserver(observer);
}

void RenderFrameImpl::RemoveObserver(RenderFrameObserver* observer) {
  observers_.RemoveObserver(observer);
}

void RenderFrameImpl::DidCreateDocumentElement() {
  // The macro's iterator copes with an observer that leaves the list while it is being told, which
  // a plain loop over the entries would not.
  FOR_EACH_OBSERVER(RenderFrameObserver, observers_,
                    DidCreateDocumentElement());
}

void RenderFrameImpl::DidCommitProvisionalLoad(bool is_new_navigation) {
  FOR_EACH_OBSERVER(RenderFrameObserver, observers_,
                    DidCommitProvisionalLoad(is_new_navigation));
}

void RenderFrameImpl::DidFinishDocumentLoad() {
  FOR_EACH_OBSERVER(RenderFrameObserver, observers_, DidFinishDocumentLoad());
}

void RenderFrameImpl::DidFinishLoad() {
  FOR_EACH_OBSERVER(RenderFrameObserver, observers_, DidFinishLoad());
}

void RenderFrameImpl::DidCreatePepperPlugin(RendererPpapiHost* host) {
  FOR_EACH_OBSERVER(RenderFrameObserver, observers_,
                    DidCreatePepperPlugin(host));
}

int RenderFrameImpl::createPepperInstance(
    const std::string& mime_type,
    const std::string& document_url,
    const std::vector<std::string>& attributes,
    blink::WebPepperInstanceClient* client) {
  // The frame is passed along, and the destructor later names the same frame in FrameGone(). The
  // returned handle is what the two methods below take.
  return PepperInstances::Get()->Create(this, mime_type, document_url,
                                        attributes, client);
}

void RenderFrameImpl::postPepperMessage(int handle,
                                        const std::string& message) {
  // |handle| must be one that createPepperInstance() returned.
  PepperInstances::Get()->PostMessage(handle, message);
}

void RenderFrameImpl::destroyPepperInstance(int handle) {
  PepperInstances::Get()->Destroy(handle);
}

// RenderFrameObserver -------------------------------------------------------

RenderFrameObserver::RenderFrameObserver(RenderFrame* render_frame)
    : render_frame_(static_cast<RenderFrameImpl*>(render_frame)),
      routing_id_(render_frame ? render_frame->GetRoutingID()
                               : IPC::MSG_ROUTING_NONE) {
  // A null frame is allowed: the observer is then on no list, has MSG_ROUTING_NONE as its route,
  // and cannot send.
  if (render_frame_)
    render_frame_->AddObserver(this);
}

RenderFrameObserver::~RenderFrameObserver() {
  // Null once RenderFrameGone() has run, so an observer that outlives its frame does not reach
  // back into it. One deleted earlier leaves the list here.
  if (render_frame_)
    render_frame_->RemoveObserver(this);
}

void RenderFrameObserver::OnDestruct() {
  // An observer that keeps this default must be made with new, since the frame's destructor ends
  // it through here.
  delete this;
}

bool RenderFrameObserver::OnMessageReceived(const IPC::Message& message) {
  // Not handled, so the frame goes on to its next observer.
  return false;
}

// Owns |message| as the frame's Send() does, so callers need no cleanup when this returns false.
bool RenderFrameObserver::Send(IPC::Message* message) {
  if (!render_frame_) {
    delete message;
    return false;
  }
  return render_frame_->Send(message);
}

RenderFrame* RenderFrameObserver::render_frame() const {
  return render_frame_;
}

// From here on render_frame() is null and Send() fails, while |routing_id_| keeps its value.
// Leaving the list must come before the pointer is cleared, as it goes through that pointer.
void RenderFrameObserver::RenderFrameGone() {
  if (render_frame_)
    render_frame_->RemoveObserver(this);
  render_frame_ = nullptr;
}

}  // namespace content
