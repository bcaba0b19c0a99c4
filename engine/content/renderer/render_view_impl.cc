/*
 * Runs a page's view in the renderer: it builds and tears down the view, carries out the browser's
 * messages on the page engine and reports the engine's load events back. AllViews() maps routing
 * ids to the live views; the constructor adds an entry and the destructor erases it. OnNavigate()
 * stores what the browser asked for in pending fields, and DidCommitMainFrameLoad() reads them
 * later to tell the browser's navigation from the page's own, so the two must be changed together.
 * Observers are offered incoming messages before the view's own handlers and are told of the load
 * steps.
 */
#include "content/renderer/render_view_impl.h"

#include "content/renderer/devtools/devtools_agent.h"

#include <map>
#include <vector>

#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "blink/public/web/web_document.h"
#include "blink/public/web/web_kit.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_script_source.h"
#include "blink/public/web/web_settings.h"
#include "blink/public/web/web_user_gesture_indicator.h"
#include "blink/public/web/web_view.h"
#include "blink/public/web/web_window_features.h"
#include "content/common/input_messages.h"
#include "content/public/browser/page_navigator.h"
#include "content/public/common/content_client.h"
#include "content/public/renderer/content_renderer_client.h"
#include "content/public/renderer/render_view_observer.h"
#include "content/renderer/render_frame_impl.h"
#include "content/renderer/render_thread_impl.h"
#include "ipc/ipc_message_macros.h"
#include "v8.h"

namespace content {

namespace {

// Allocated on first use and never freed, so no destructor runs at exit. The pointers in it are
// owned by nobody else: a view ends through OnClose() or DestroyAll().
std::map<int, RenderViewImpl*>& AllViews() {
  static auto* views = new std::map<int, RenderViewImpl*>();
  return *views;
}

// Null when no content client is set or when it has no renderer part, so callers must check.
ContentRendererClient* RendererClient() {
  ContentClient* client = GetContentClient();
  return client ? client->renderer() : nullptr;
}

// The browser's name for how a window opens.
int NavigationPolicyToDisposition(blink::WebNavigationPolicy policy) {
  switch (policy) {
    case blink::WebNavigationPolicyIgnore:
      return IGNORE_ACTION;
    case blink::WebNavigationPolicyDownload:
      return SAVE_TO_DISK;
    case blink::WebNavigationPolicyCurrentTab:
      return CURRENT_TAB;
    case blink::WebNavigationPolicyNewBackgroundTab:
      return NEW_BACKGROUND_TAB;
    case blink::WebNavigationPolicyNewWindow:
      return NEW_WINDOW;
    case blink::WebNavigationPolicyNewPopup:
      return NEW_POPUP;
    // Leaves the switch for the shared return below, which also answers for a value that none of
    // the cases lists.
    case blink::WebNavigationPolicyNewForegroundTab:
      break;
  }
  return NEW_FOREGROUND_TAB;
}

}  // namespace

// static
RenderView* RenderView::FromRoutingID(int routing_id) {
  auto it = AllViews().find(routing_id);
  return it == AllViews().end() ? nullptr : it->second;
}

// static
RenderView* RenderView::FromWebView(blink::WebView* web_view) {
  // Without this test a null argument would match a view that is being built or torn down, as its
  // own web view pointer is null for a while.
  if (!web_view)
    return nullptr;
  for (auto& entry : AllViews()) {
    if (entry.second->GetWebView() == web_view)
      return entry.second;
  }
  return nullptr;
}

// static
void RenderView::ForEach(RenderViewVisitor* visitor) {
  // The visitor may create or close views, which would disturb a loop over the map itself, so the
  // loop runs over a copy. The copied pointers are not checked again, so a visitor must not delete
  // a view that is still ahead of it.
  std::vector<RenderViewImpl*> views;
  for (auto& entry : AllViews())
    views.push_back(entry.second);
  for (RenderViewImpl* view : views) {
    if (!visitor->Visit(view))
      return;
  }
}

// static
RenderViewImpl* RenderViewImpl::Create(const ViewMsg_New_Params& params) {
  // The view and its main frame each listen on a route of their own, so both ids must be real and
  // must differ. Ids 7 and 8 pass, while 7 and 7 are refused.
  if (params.view_id == IPC::MSG_ROUTING_NONE ||
      params.view_id == IPC::MSG_ROUTING_CONTROL ||
      params.main_frame_routing_id == IPC::MSG_ROUTING_NONE ||
      params.main_frame_routing_id == IPC::MSG_ROUTING_CONTROL ||
      params.view_id == params.main_frame_routing_id) {
    LOG(ERROR) << "Refusing a view with routing ids " << params.view_id << "/"
               << params.main_frame_routing_id;
    return nullptr;
  }
  RenderThreadImpl* thread = RenderThreadImpl::current();
  // Adding a route that is already in use would set two listeners against each other, so this is
  // checked before anything is built. Without a render thread there are no routes to check.
  if (thread && (thread->GetRoute(params.view_id) ||
                 thread->GetRoute(params.main_frame_routing_id))) {
    LOG(ERROR) << "Refusing a view whose routing ids are in use: "
               << params.view_id;
    return nullptr;
  }
  // A view in a process that has no other views has no opener here: no
  // script can reach its initial empty document, which the browser's
  // navigation replaces at once, so that document gets no context of its
  // own (making one runs every internal script, tens of milliseconds of a
  // new window's start).
  const bool opener_may_be_here = !AllViews().empty();
  // The constructor enters the view in AllViews(), so the test for other views has to be made
  // before this line; afterwards the map is never empty.
  RenderViewImpl* view = new RenderViewImpl(params);
  if (ContentRendererClient* client = RendererClient()) {
    // The client hears of the frame before the view, and both are complete by then, with the
    // engine's view and frame in place.
    client->RenderFrameCreated(view->main_frame_.get());
    client->RenderViewCreated(view);
  }
  if (opener_may_be_here && view->window_id_ != 0 && view->webview_ &&
      view->webview_->mainFrame()) {
    // The initial empty document gets it now; later documents as their
    // contexts are made. The engine's isolate, not V8's "current" one:
    // that one reads V8's thread-local slot, which does not exist before
    // V8 is initialised (a renderer without script, a unit test).
    v8::Isolate* isolate = blink::mainThreadIsolate();
    if (isolate) {
      // The local handle below needs an open handle scope, since no script is running here that
      // would have provided one.
      v8::HandleScope handles(isolate);
      v8::Local<v8::Context> context =
          view->webview_->mainFrame()->mainWorldScriptContext();
      if (!context.IsEmpty())
        view->ApplyWindowId(context);
    }
  }
  // Sent last, so the browser hears that the view is ready only after the client has set it up and
  // the window id is in place.
  view->Send(new ViewHostMsg_RenderViewReady(view->routing_id_));
  return view;
}

// Puts the window id on the global object of the given context, where page script can read it. An
// id of 0 means the view has none, and then nothing is set.
void RenderViewImpl::ApplyWindowId(v8::Local<v8::Context> context) {
  if (window_id_ == 0 || context.IsEmpty())
    return;
  v8::Isolate* isolate = context->GetIsolate();
  v8::HandleScope handles(isolate);
  v8::Context::Scope scope(context);
  v8::Local<v8::String> key =
      v8::String::NewFromUtf8Literal(isolate, "__qvWindowId");
  // Set() gives back an empty result when the assignment throws, for example from a setter. That
  // is logged and the view carries on without the id.
  if (context->Global()
          ->Set(context, key, v8::Integer::New(isolate, window_id_))
          .IsNothing()) {
    LOG(ERROR) << "Could not set the window id of view " << routing_id_;
  }
}

// static
void RenderViewImpl::DestroyAll() {
  // Each delete erases the view's entry from the map, which would break a loop over the map
  // itself.
  std::vector<RenderViewImpl*> views;
  for (auto& entry : AllViews())
    views.push_back(entry.second);
  for (RenderViewImpl* view : views)
    delete view;
}

RenderViewImpl::RenderViewImpl(const ViewMsg_New_Params& params)
    : routing_id_(params.view_id),
      web_preferences_(params.web_preferences),
      renderer_preferences_(params.renderer_preferences),
      window_id_(params.window_id),
      hidden_(params.hidden) {
  // Entered in the map and on the route before the frame and the engine's view exist, so anything
  // called from the steps below can already find this view by its id.
  AllViews()[routing_id_] = this;
  if (RenderThreadImpl* thread = RenderThreadImpl::current())
    thread->AddRoute(routing_id_, this);
  // Must come before the engine's frame is made, because that frame takes this one as its client.
  main_frame_.reset(new RenderFrameImpl(this, params.main_frame_routing_id));
  webview_ = blink::WebView::create(this);
  // The settings are in place before the view gets its main frame, so the first document already
  // runs under them.
  webview_->settings()->setJavaScriptEnabled(
      web_preferences_.javascript_enabled);
  webview_->settings()->setPluginsEnabled(web_preferences_.plugins_enabled);
  webview_->settings()->setAllowUniversalAccessFromFileURLs(
      web_preferences_.allow_universal_access_from_file_urls);
  webview_->settings()->setJavaScriptCanOpenWindowsAutomatically(
      web_preferences_.javascript_can_open_windows_automatically);
  blink::WebLocalFrame* web_frame =
      blink::WebLocalFrame::create(main_frame_.get());
  // Set before setMainFrame(), so that a callback made during that call finds the frame's engine
  // frame instead of null.
  main_frame_->SetWebFrame(web_frame);
  webview_->setMainFrame(web_frame);
  new DevToolsAgent(this);  // Deleted with the view's observers.
}

RenderViewImpl::~RenderViewImpl() {
  // Copied first, because the default RenderViewGone() removes the observer from the list and the
  // default OnDestruct() deletes it, all while the loop is running.
  std::vector<RenderViewObserver*> observers;
  {
    base::ObserverListBase<RenderViewObserver>::Iterator it(&observers_);
    while (RenderViewObserver* observer = it.GetNext())
      observers.push_back(observer);
  }
  for (RenderViewObserver* observer : observers) {
    // Detaches the observer, so that its destructor, which may run in the next call, does not try
    // to remove it from the view a second time.
    observer->RenderViewGone();
    observer->OnDestruct();
  }
  // Closed after the observers have gone, so they hear nothing of the engine's teardown, and
  // cleared so that GetWebView() does not hand out a closed view.
  if (webview_) {
    webview_->close();
    webview_ = nullptr;
  }
  // The engine's frame calls this object as its client, so it has to outlive the close() above.
  main_frame_.reset();
  if (RenderThreadImpl* thread = RenderThreadImpl::current())
    thread->RemoveRoute(routing_id_);
  // Comes last: until here a lookup by routing id still finds the view, though its web view and
  // main frame are already null.
  AllViews().erase(routing_id_);
}

int RenderViewImpl::GetRoutingID() const {
  return routing_id_;
}

RenderFrame* RenderViewImpl::GetMainRenderFrame() {
  return main_frame_.get();
}

blink::WebView* RenderViewImpl::GetWebView() {
  return webview_;
}

const WebPreferences& RenderViewImpl::GetWebkitPreferences() {
  return web_preferences_;
}

const RendererPreferences& RenderViewImpl::GetRendererPreferences() const {
  return renderer_preferences_;
}

int32_t RenderViewImpl::GetWindowId() const {
  return window_id_;
}

bool RenderViewImpl::IsHidden() const {
  return hidden_;
}

const GURL& RenderViewImpl::GetURL() const {
  return url_;
}

const base::string16& RenderViewImpl::GetTitle() const {
  return title_;
}

// Takes ownership of the message on every path: it is either deleted here or handed to the thread.
// A caller must not touch it afterwards, even when the result is false.
bool RenderViewImpl::Send(IPC::Message* message) {
  RenderThreadImpl* thread = RenderThreadImpl::current();
  if (!thread) {
    delete message;
    return false;
  }
  // A message built without a route is this view's.
  if (message->routing_id() == IPC::MSG_ROUTING_NONE)
    message->set_routing_id(routing_id_);
  // Once the browser has swapped the view out, only the kinds of message the content client allows
  // may still leave. The route is filled in before this test, so the client sees the message as it
  // would be sent.
  if (swapped_out_ && !GetContentClient()->CanSendWhileSwappedOut(message)) {
    delete message;
    return false;
  }
  return thread->Send(message);
}

void RenderViewImpl::printPage(blink::WebLocalFrame* frame) {
  // Pages get no input yet, so no print is the user's own.
  FOR_EACH_OBSERVER(RenderViewObserver, observers_, PrintPage(frame, false));
}

void RenderViewImpl::didFocus() {
  Send(new ViewHostMsg_Focus(routing_id_));
}

void RenderViewImpl::draggableRegionsChanged() {
  FOR_EACH_OBSERVER(RenderViewObserver, observers_, DraggableRegionsChanged());
}

void RenderViewImpl::didBlur() {
  Send(new ViewHostMsg_Blur(routing_id_));
}

void RenderViewImpl::DidReceiveTitle(const base::string16& title) {
  // A repeated title sends nothing. Since a commit clears the stored title, a new page with the
  // same title as the last one is still reported.
  if (navigating_ || title == title_)
    return;
  title_ = title;
  Send(new ViewHostMsg_UpdateTitle(routing_id_, nav_entry_id_, title_));
}

// Handles a move that keeps the document, such as a fragment change or a state pushed by script.
// It updates the view's idea of the history and then tells the browser.
void RenderViewImpl::DidNavigateWithinPage(blink::WebLocalFrame* frame,
                                           blink::WebHistoryCommitType type,
                                           const std::string& state) {
  url_ = frame->document().url();
  ViewHostMsg_DidNavigateWithinPage_Params params;
  params.url = url_;
  params.page_state = state;
  params.replace = type == blink::WebHistoryInertCommit;
  // The browser started this traversal through OnNavigateWithinDocument(), which stored the
  // entry's id and had already moved the offset, so only the id is taken over here.
  if (type == blink::WebBackForwardCommit) {
    params.nav_entry_id = pending_traversal_entry_id_;
    nav_entry_id_ = pending_traversal_entry_id_;
  } else {
    // An entry the page made itself has no browser id yet, which 0 stands for. An inert commit
    // replaces the current entry, so it leaves the offset and length alone.
    nav_entry_id_ = 0;
    if (type == blink::WebStandardCommit) {
      // A new entry after the current one drops those ahead.
      history_list_offset_ = history_list_offset_ + 1;
      // At offset 2 in a list of 5, the new entry sits at offset 3 and the length becomes 4: the
      // two entries ahead are gone and one is added.
      history_list_length_ = history_list_offset_ + 1;
    }
  }
  // Used up here, so that a later move by the page does not pass for the browser's traversal.
  pending_traversal_entry_id_ = 0;
  Send(new ViewHostMsg_DidNavigateWithinPage(routing_id_, params));
}

int RenderViewImpl::historyBackListCount() {
  // A negative offset means that no entry has been recorded yet, and script must then see none
  // behind it.
  return history_list_offset_ < 0 ? 0 : history_list_offset_;
}

int RenderViewImpl::historyForwardListCount() {
  // With 5 entries at offset 2 there are 2 ahead. An empty list at offset 0 would give -1, which
  // is reported as 0.
  int forward = history_list_length_ - history_list_offset_ - 1;
  return forward < 0 ? 0 : forward;
}

void RenderViewImpl::navigateBackForwardSoon(int offset) {
  // Only asks the browser, which owns the real history. Nothing changes here until it answers with
  // a navigation message.
  Send(new ViewHostMsg_GoToEntryAtOffset(routing_id_, offset));
}

void RenderViewImpl::DidStartLoading() {
  // Start and stop are reported in pairs: a second start before a stop is ignored, as is a stop
  // without a start.
  if (loading_)
    return;
  loading_ = true;
  Send(new ViewHostMsg_DidStartLoading(routing_id_));
  FOR_EACH_OBSERVER(RenderViewObserver, observers_, DidStartLoading());
}

void RenderViewImpl::WillSendDocumentRequest() {
  // The flag is up only while OnNavigate() is inside its load call, so the first document request
  // made then is the browser's own. Any other request means the page has started a navigation
  // itself, and the next commit must not be credited to the browser. Since the first request
  // lowers the flag, a second one during the same call also counts as the page's.
  if (expecting_browser_request_)
    expecting_browser_request_ = false;
  else
    browser_navigation_pending_ = false;
}

void RenderViewImpl::DidChangeLoadProgress(double progress) {
  // Progress that arrives outside a start and stop pair is dropped.
  if (loading_)
    Send(new ViewHostMsg_DidChangeLoadProgress(routing_id_, progress));
}

// Settles whose navigation has committed, brings the stored address, title, entry id and history
// position up to date, and then reports to the browser and the observers.
void RenderViewImpl::DidCommitMainFrameLoad(blink::WebLocalFrame* frame) {
  const GURL url = frame->document().url();
  const bool browser_navigation = browser_navigation_pending_;
  browser_navigation_pending_ = false;
  url_ = url;
  title_.clear();
  nav_entry_id_ = browser_navigation ? pending_nav_entry_id_ : 0;
  // There are three outcomes. A browser navigation with an offset takes the position the browser
  // gave. A browser reload without one leaves the position unchanged. Anything else counts as a
  // new entry, so offset 0 of 1 becomes offset 1 of 2.
  if (browser_navigation && pending_history_list_offset_ >= 0) {
    SetHistoryOffsetAndLength(pending_history_list_offset_,
                              pending_history_list_length_);
  } else if (!browser_navigation || !pending_is_reload_) {
    // The page's own navigation: a new entry, as the browser records it.
    history_list_offset_ = history_list_offset_ + 1;
    history_list_length_ = history_list_offset_ + 1;
  }
  // Unset is -1 because 0 is a valid offset, that of the first entry. Without this reset, a later
  // navigation could be given an old position.
  pending_history_list_offset_ = -1;
  ViewHostMsg_DidCommitNavigation_Params commit;
  commit.nav_entry_id = nav_entry_id_;
  commit.url = url;
  int status = frame->documentResponse().httpStatusCode();
  // A document that did not come over HTTP has no status code and is reported as a success: 0
  // becomes 200, while 404 stays 404.
  commit.http_status_code = status > 0 ? status : 200;
  // Goes out before the observers are told, so a message that an observer sends in response
  // follows the commit it belongs to.
  Send(new ViewHostMsg_DidCommitNavigation(routing_id_, commit));
  // The colour input went with its document: its chooser closes.
  if (color_chooser_client_)
    endColorChooser(color_chooser_id_);
  main_frame_->DidCommitProvisionalLoad(!browser_navigation ||
                                        !pending_is_reload_);
  FOR_EACH_OBSERVER(RenderViewObserver, observers_, DidCommitNavigation(url));
}

void RenderViewImpl::DidFinishMainFrameDocumentLoad() {
  // The observers come first here, the reverse of the commit, so whatever they send during this
  // step leaves before the browser hears that the document has loaded. DidFinishMainFrameLoad()
  // keeps the same order.
  FOR_EACH_OBSERVER(RenderViewObserver, observers_, DidFinishDocumentLoad());
  Send(new ViewHostMsg_DocumentLoaded(routing_id_));
}

void RenderViewImpl::DidFinishMainFrameLoad(const GURL& url) {
  FOR_EACH_OBSERVER(RenderViewObserver, observers_, DidFinishLoad());
  Send(new ViewHostMsg_DidFinishLoad(routing_id_, url));
  if (RenderThreadImpl* thread = RenderThreadImpl::current())
    thread->idle_memory_reducer()->PageLoaded();
}

void RenderViewImpl::DidFailMainFrameLoad(const blink::WebURLError& error) {
  // A load that ends before committing answers no navigation.
  browser_navigation_pending_ = false;
  Send(new ViewHostMsg_DidFailLoad(
      routing_id_, error.unreachableURL, error.reason,
      base::UTF8ToUTF16(error.localizedDescription.utf8())));
}

void RenderViewImpl::DidStopLoading() {
  if (!loading_)
    return;
  loading_ = false;
  Send(new ViewHostMsg_DidStopLoading(routing_id_));
  FOR_EACH_OBSERVER(RenderViewObserver, observers_, DidStopLoading());
}

void RenderViewImpl::DidCreateDocumentElement(blink::WebLocalFrame* frame) {
  FOR_EACH_OBSERVER(RenderViewObserver, observers_,
                    DidCreateDocumentElement(frame));
}

// Raised with the frame it concerns. Observers also have a version without a frame, which
// DidFinishMainFrameDocumentLoad() raises for the main frame.
void RenderViewImpl::DidFinishDocumentLoad(blink::WebLocalFrame* frame) {
  FOR_EACH_OBSERVER(RenderViewObserver, observers_,
                    DidFinishDocumentLoad(frame));
}

// Opens a window for the page. It asks the browser synchronously for routing ids, builds the new
// view in this process under those ids, asks the browser to show it and gives the engine its web
// view. A null result tells the engine that it has no window to script.
blink::WebView* RenderViewImpl::createView(
    blink::WebLocalFrame* creator,
    const blink::WebURLRequest& request,
    const blink::WebWindowFeatures& features,
    const blink::WebString& name,
    blink::WebNavigationPolicy policy,
    bool suppress_opener,
    const blink::WebString& manifest) {
  ViewHostMsg_CreateWindow_Params params;
  params.opener_id = routing_id_;
  params.frame_name = name.utf8();
  params.opener_render_frame_id = main_frame_->GetRoutingID();
  // Without a creator the opener's address and origin stay empty, while the view's own ids are
  // sent all the same.
  if (creator) {
    params.opener_url = creator->document().url();
    params.opener_security_origin =
        GURL(creator->document().securityOrigin().toString().utf8());
  }
  if (blink::WebLocalFrame* top = main_frame_->GetWebFrame())
    params.opener_top_level_frame_url = top->document().url();
  params.opener_suppressed = suppress_opener;
  params.user_gesture =
      blink::WebUserGestureIndicator::isProcessingUserGesture();
  params.disposition = NavigationPolicyToDisposition(policy);
  params.target_url = request.url();
  // Each measure travels with a flag that tells whether the page gave it, since a position of 0 is
  // a valid request and differs from none at all.
  params.features.x = features.x;
  params.features.x_set = features.xSet;
  params.features.y = features.y;
  params.features.y_set = features.ySet;
  params.features.width = features.width;
  params.features.width_set = features.widthSet;
  params.features.height = features.height;
  params.features.height_set = features.heightSet;
  params.features.resizable = features.resizable;
  params.manifest = base::UTF8ToUTF16(manifest.utf8());
  // The opener's agent: its frame's own, else the view's.
  params.user_agent_override =
      creator ? creator->UserAgentOverride().utf8() : std::string();
  if (params.user_agent_override.empty())
    params.user_agent_override = renderer_preferences_.user_agent_override;

  // Both start as no route, so an answer that leaves them untouched is read as a refusal by the
  // test below.
  int32_t route_id = IPC::MSG_ROUTING_NONE;
  int32_t main_frame_route_id = IPC::MSG_ROUTING_NONE;
  if (!Send(new ViewHostMsg_CreateWindow(params, &route_id,
                                         &main_frame_route_id)) ||
      route_id == IPC::MSG_ROUTING_NONE) {
    // Refused, or made in another process, where the browser loads it.
    return nullptr;
  }
  ViewMsg_New_Params new_params;
  new_params.view_id = route_id;
  new_params.main_frame_routing_id = main_frame_route_id;
  new_params.web_preferences = web_preferences_;
  new_params.renderer_preferences = renderer_preferences_;
  // The agent worked out above becomes the new view's own preference, so a window that this one
  // opens in turn inherits it too.
  new_params.renderer_preferences.user_agent_override =
      params.user_agent_override;
  new_params.hidden = false;
  // Can still fail, because Create() checks the ids the browser sent, including whether they are
  // already in use.
  RenderViewImpl* view = Create(new_params);
  if (!view)
    return nullptr;
  // Sent on the opener's route, and after Create(), so that the new view exists by the time the
  // browser is asked to show it.
  Send(new ViewHostMsg_ShowView(
      routing_id_, route_id, params.disposition,
      gfx::Rect(features.x, features.y, features.width, features.height),
      false));
  return view->GetWebView();
}

void RenderViewImpl::openURL(blink::WebLocalFrame* frame,
                             const blink::WebURLRequest& request,
                             blink::WebNavigationPolicy policy) {
  // Stays empty when there is no frame or the frame has no document.
  GURL referrer;
  if (frame && !frame->document().isNull())
    referrer = frame->document().url();
  Send(new ViewHostMsg_OpenURL(
      routing_id_, request.url(), referrer,
      NavigationPolicyToDisposition(policy),
      blink::WebUserGestureIndicator::isProcessingUserGesture()));
}

void RenderViewImpl::AddObserver(RenderViewObserver* observer) {
  observers_.AddObserver(observer);
}

void RenderViewImpl::RemoveObserver(RenderViewObserver* observer) {
  observers_.RemoveObserver(observer);
}

bool RenderViewImpl::OnMessageReceived(const IPC::Message& message) {
  {
    // The first observer to accept the message ends the search, so an observer can take over a
    // message that the map below would otherwise handle.
    base::ObserverListBase<RenderViewObserver>::Iterator it(&observers_);
    while (RenderViewObserver* observer = it.GetNext()) {
      if (observer->OnMessageReceived(message))
        return true;
    }
  }
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(RenderViewImpl, message)
  IPC_MESSAGE_HANDLER(ViewMsg_Navigate, OnNavigate)
  IPC_MESSAGE_HANDLER(ViewMsg_Close, OnClose)
  IPC_MESSAGE_HANDLER(ViewMsg_Stop, OnStop)
  IPC_MESSAGE_HANDLER(ViewMsg_UpdateWebPreferences, OnUpdateWebPreferences)
  IPC_MESSAGE_HANDLER(ViewMsg_SetRendererPrefs, OnSetRendererPrefs)
  IPC_MESSAGE_HANDLER(ViewMsg_WasShown, OnWasShown)
  IPC_MESSAGE_HANDLER(ViewMsg_WasHidden, OnWasHidden)
  IPC_MESSAGE_HANDLER(ViewMsg_SetFocus, OnSetFocus)
  IPC_MESSAGE_HANDLER(ViewMsg_ExecuteJavaScript, OnExecuteJavaScript)
  IPC_MESSAGE_HANDLER(ViewMsg_Resize, OnResize)
  IPC_MESSAGE_HANDLER(ViewMsg_SetBackgroundOpaque, OnSetBackgroundOpaque)
  IPC_MESSAGE_HANDLER(ViewMsg_SwapOut, OnSwapOut)
  IPC_MESSAGE_HANDLER(ViewMsg_NavigateWithinDocument, OnNavigateWithinDocument)
  IPC_MESSAGE_HANDLER(ViewMsg_RunFileChooserResponse, OnRunFileChooserResponse)
  IPC_MESSAGE_HANDLER(ViewMsg_EnumerateDirectoryResponse,
                      OnEnumerateDirectoryResponse)
  IPC_MESSAGE_HANDLER(ViewMsg_DidChooseColorResponse, OnDidChooseColorResponse)
  IPC_MESSAGE_HANDLER(ViewMsg_DidEndColorChooser, OnDidEndColorChooser)
  IPC_MESSAGE_HANDLER(InputMsg_HandleInputEvent, OnHandleInputEvent)
  IPC_MESSAGE_HANDLER(InputMsg_FullscreenChanged, OnFullscreenChanged)
  IPC_MESSAGE_HANDLER(InputMsg_LockMouse_ACK, OnLockMouseAck)
  IPC_MESSAGE_HANDLER(InputMsg_MouseLockLost, OnMouseLockLost)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

bool RenderViewImpl::runFileChooser(
    const blink::WebFileChooserParams& params,
    std::unique_ptr<blink::WebFileChooserCompletion> completion) {
  // One chooser at a time: the stored completion marks one as open. A hidden view may not open
  // any. When this returns false, the completion is destroyed without being called.
  if (hidden_ || file_chooser_completion_)
    return false;
  FileChooserParams chooser;
  // The first match wins, so a request for a directory that also allows several files becomes a
  // folder upload, and the save mode applies only if neither of those is set.
  if (params.directory)
    chooser.mode = FileChooserParams::UploadFolder;
  else if (params.multiSelect)
    chooser.mode = FileChooserParams::OpenMultiple;
  else if (params.saveAs)
    chooser.mode = FileChooserParams::Save;
  else
    chooser.mode = FileChooserParams::Open;
  chooser.title = base::UTF8ToUTF16(params.title.utf8());
  // Keeps the last part of the path only, so an initial value of "docs/a.txt" suggests "a.txt".
  chooser.default_file_name =
      base::FilePath(params.initialValue.utf8()).BaseName();
  if (params.initialValue.utf8().empty())
    chooser.default_file_name = base::FilePath();
  for (const blink::WebString& type : params.acceptTypes)
    chooser.accept_types.push_back(base::UTF8ToUTF16(type.utf8()));
  chooser.extract_directory = params.extractDirectory;
  chooser.type_filter_flag = params.typeFilterFlag;
  chooser.initial_path = base::FilePath(params.workingDirectory.utf8());
  if (!Send(new ViewHostMsg_RunFileChooser(routing_id_, chooser)))
    return false;
  // Stored only after the request has gone out. A failed send therefore leaves no completion
  // behind that would block later choosers.
  file_chooser_completion_ = std::move(completion);
  return true;
}

void RenderViewImpl::OnRunFileChooserResponse(
    const std::vector<FileChooserFileInfo>& files) {
  // Moved out before it is called, so a page that opens another chooser from the callback is not
  // refused for having one open. An empty list of files still reaches the callback, which lets the
  // page's request end.
  std::unique_ptr<blink::WebFileChooserCompletion> completion =
      std::move(file_chooser_completion_);
  if (!completion)
    return;
  std::vector<blink::WebFileChooserFile> chosen;
  for (const FileChooserFileInfo& file : files) {
    blink::WebFileChooserFile entry;
    entry.path = blink::WebString::fromUTF8(file.file_path.value());
    entry.displayName = blink::WebString::fromUTF16(file.display_name);
    chosen.push_back(entry);
  }
  completion->didChooseFile(chosen);
}

void RenderViewImpl::OnEnumerateDirectoryResponse(
    int request_id,
    const std::vector<base::FilePath>& files) {
  // No page request lists directories yet (they come with dropped
  // folders); the browser has granted the files all the same.
}

// Returns the id by which the page and the browser name the chooser from now on, or 0 if none was
// opened.
int RenderViewImpl::openColorChooser(
    std::unique_ptr<blink::WebColorChooserClient> client,
    uint32_t color) {
  if (hidden_)
    return 0;
  // A new chooser replaces the page's earlier one.
  if (color_chooser_client_) {
    // Taken out of the member before the call, so the member is already empty if the old client
    // calls back into the view.
    std::unique_ptr<blink::WebColorChooserClient> old =
        std::move(color_chooser_client_);
    old->didEndChooser();
  }
  // Every attempt gets a fresh id. A late answer for chooser 1 is then ignored while chooser 2 is
  // open, because the handlers below compare the ids.
  const int id = next_color_chooser_id_++;
  if (!Send(new ViewHostMsg_OpenColorChooser(routing_id_, id, color)))
    return 0;
  color_chooser_client_ = std::move(client);
  color_chooser_id_ = id;
  return id;
}

// The page's side closes the chooser: the client is dropped without a callback and the browser is
// told. OnDidEndColorChooser() is the opposite case, where the browser has closed it and the
// client is told.
void RenderViewImpl::endColorChooser(int chooser_id) {
  if (!color_chooser_client_ || chooser_id != color_chooser_id_)
    return;
  color_chooser_client_.reset();
  Send(new ViewHostMsg_EndColorChooser(routing_id_, chooser_id));
}

void RenderViewImpl::OnDidChooseColorResponse(int chooser_id, uint32_t color) {
  // The client is kept, so several colours can arrive in turn while the user is still choosing.
  if (color_chooser_client_ && chooser_id == color_chooser_id_)
    color_chooser_client_->didChooseColor(color);
}

void RenderViewImpl::OnDidEndColorChooser(int chooser_id) {
  if (!color_chooser_client_ || chooser_id != color_chooser_id_)
    return;
  // Taken out first, so the page can open a new chooser from the callback without this one being
  // ended twice.
  std::unique_ptr<blink::WebColorChooserClient> client =
      std::move(color_chooser_client_);
  client->didEndChooser();
}

void RenderViewImpl::OnSwapOut() {
  // From now on Send() lets through only the messages the content client allows for a swapped out
  // view.
  swapped_out_ = true;
}

void RenderViewImpl::OnSetBackgroundOpaque(bool opaque) {
  if (webview_)
    webview_->setTransparent(!opaque);
}

void RenderViewImpl::OnResize(const gfx::Size& size) {
  if (webview_)
    webview_->resize(blink::WebSize(size.width(), size.height()));
}

// Starts a navigation the browser has chosen. The pending fields must all be set before the load
// call, because the engine can call the view's hooks from inside it.
void RenderViewImpl::OnNavigate(const ViewMsg_Navigate_Params& params) {
  // Told even if there turns out to be no engine frame and the navigation goes no further.
  FOR_EACH_OBSERVER(RenderViewObserver, observers_, Navigate(params.url));
  blink::WebLocalFrame* web_frame = main_frame_->GetWebFrame();
  if (!web_frame)
    return;
  // The main frame fetches the document asynchronously; its client hooks
  // tell the browser each step (start, progress, commit, document loaded,
  // finish or failure, stop).
  browser_navigation_pending_ = true;
  pending_nav_entry_id_ = params.nav_entry_id;
  pending_is_reload_ = params.is_reload;
  // The browser loads a page's link or window.open() target only when it
  // opened the window in another process; any other navigation it sends,
  // the user or the app chose.
  pending_user_chosen_ =
      !PageTransitionCoreTypeIs(params.transition, PAGE_TRANSITION_LINK);
  pending_history_list_offset_ = params.pending_history_list_offset;
  pending_history_list_length_ = params.current_history_list_length;
  // Drops the id of a move within the document that never took place, which the next one would
  // otherwise report as its own.
  pending_traversal_entry_id_ = 0;
  blink::WebURLRequest request(params.url);
  // Raised only around the load call, so that WillSendDocumentRequest() can tell this request from
  // one the page makes.
  expecting_browser_request_ = true;
  if (params.has_page_state)
    web_frame->loadHistoryRequest(request, params.page_state);
  else
    web_frame->loadRequest(request);
  expecting_browser_request_ = false;
}

// Moves to another history entry of the same document, and falls back to a full load if the
// document cannot make the move.
void RenderViewImpl::OnNavigateWithinDocument(
    const ViewMsg_NavigateWithinDocument_Params& params) {
  blink::WebLocalFrame* web_frame = main_frame_->GetWebFrame();
  if (!web_frame)
    return;
  pending_traversal_entry_id_ = params.nav_entry_id;
  // The page's listeners see the history as it is after the move.
  const int32_t offset = history_list_offset_, length = history_list_length_;
  // Set before the move because script that runs during it can ask for the history length. The old
  // values were saved above in case the move fails.
  SetHistoryOffsetAndLength(params.pending_history_list_offset,
                            params.current_history_list_length);
  if (web_frame->navigateWithinDocument(params.url, params.page_state))
    return;
  // The move did not happen and the old document is still showing, so its position is put back
  // before the load starts.
  history_list_offset_ = offset;
  history_list_length_ = length;
  // The document is not the entry's any more: load the entry.
  pending_traversal_entry_id_ = 0;
  ViewMsg_Navigate_Params navigate;
  navigate.nav_entry_id = params.nav_entry_id;
  navigate.url = params.url;
  // An entry without saved state is loaded as a plain request, not as a history load.
  navigate.has_page_state = !params.page_state.empty();
  navigate.page_state = params.page_state;
  OnNavigate(navigate);
}

void RenderViewImpl::SetHistoryOffsetAndLength(int32_t offset, int32_t length) {
  // A position that makes no sense is ignored and the old one kept: offset 2 of 3 is accepted,
  // while offset 3 of 3 or a length of 0 is not.
  if (offset < 0 || length <= 0 || offset >= length)
    return;
  history_list_offset_ = offset;
  history_list_length_ = length;
}

void RenderViewImpl::OnClose() {
  // Observers hear of the closing while the view is still whole; the destructor tells them again
  // that it has gone.
  FOR_EACH_OBSERVER(RenderViewObserver, observers_, ClosePage());
  // Nothing may touch the view after this. OnMessageReceived(), which called this handler, only
  // returns a local value afterwards.
  delete this;
}

void RenderViewImpl::OnStop() {
  FOR_EACH_OBSERVER(RenderViewObserver, observers_, OnStop());
  if (blink::WebLocalFrame* web_frame = main_frame_->GetWebFrame())
    web_frame->stopLoading();
}

void RenderViewImpl::OnUpdateWebPreferences(const WebPreferences& prefs) {
  // The whole set is stored and is what windows opened from here inherit. Of the engine's
  // settings, only the one for opening windows is applied to the running view.
  web_preferences_ = prefs;
  if (webview_) {
    webview_->settings()->setJavaScriptCanOpenWindowsAutomatically(
        prefs.javascript_can_open_windows_automatically);
  }
}

void RenderViewImpl::OnSetRendererPrefs(const RendererPreferences& prefs) {
  // Takes effect where it is read next, such as the user agent createView() falls back on and the
  // preferences it gives to new windows.
  renderer_preferences_ = prefs;
}

void RenderViewImpl::OnWasShown() {
  hidden_ = false;
}

void RenderViewImpl::OnWasHidden() {
  // While this is set, the file and colour choosers refuse to open.
  hidden_ = true;
}

void RenderViewImpl::OnSetFocus(bool enable) {}

void RenderViewImpl::OnExecuteJavaScript(const base::string16& script) {
  blink::WebLocalFrame* web_frame = main_frame_->GetWebFrame();
  if (!web_frame)
    return;
  // Runs in the main frame, and no result is sent back to the browser.
  web_frame->executeScript(blink::WebScriptSource(script));
}

// RenderViewObserver ---------------------------------------------------------

RenderViewObserver::RenderViewObserver(RenderView* render_view)
    : render_view_(static_cast<RenderViewImpl*>(render_view)),
      routing_id_(render_view ? render_view->GetRoutingID()
                              : IPC::MSG_ROUTING_NONE) {
  // An observer may be made without a view. It then has no route, is in no list, and its Send()
  // deletes what it is given.
  if (render_view_)
    render_view_->AddObserver(this);
}

RenderViewObserver::~RenderViewObserver() {
  // Null once RenderViewGone() has run, so the observer is not removed from a view that is being
  // destroyed.
  if (render_view_)
    render_view_->RemoveObserver(this);
}

void RenderViewObserver::OnDestruct() {
  // By default an observer belongs to its view and dies with it, so it must be made with new. One
  // that is owned elsewhere has to override this.
  delete this;
}

bool RenderViewObserver::OnMessageReceived(const IPC::Message& message) {
  return false;
}

bool RenderViewObserver::Send(IPC::Message* message) {
  // The message is owned here as in the view's own Send(), so it is freed when there is no view
  // left to pass it to.
  if (!render_view_) {
    delete message;
    return false;
  }
  return render_view_->Send(message);
}

RenderView* RenderViewObserver::render_view() const {
  return render_view_;
}

void RenderViewObserver::RenderViewGone() {
  // Leaves the list now, while the view still exists. An override has to call this version, or the
  // observer keeps a pointer to a deleted view.
  if (render_view_)
    render_view_->RemoveObserver(this);
  render_view_ = nullptr;
}

}  // namespace content
