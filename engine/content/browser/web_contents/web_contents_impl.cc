/*
 * Joins one page's renderer-side view to its embedder: it picks a site instance, makes the view
 * host, starts navigations and passes renderer events on to observers and the delegate. Create
 * constructs and then calls Init, which must run before the contents has a view. A navigation goes
 * from the controller through NavigateToPendingEntry to the renderer and returns through
 * DidCommitNavigation or DidNavigateWithinPage. Observers and the delegate may delete the contents
 * from inside a callback, so methods with several callbacks hold a weak pointer and test it
 * between them. New windows wait in pending_contents_ until ShowCreatedWindow hands them over.
 */
#include "content/browser/web_contents/web_contents_impl.h"

#include <algorithm>
#include <vector>

#include "base/bind.h"
#include "base/logging.h"
#include "base/memory/ref_counted.h"
#include "content/browser/child_process_security_policy_impl.h"
#include "content/browser/frame_host/render_frame_host_impl.h"
#include "content/browser/renderer_host/render_process_host_impl.h"
#include "content/browser/renderer_host/render_view_host_impl.h"
#include "content/browser/site_instance_impl.h"
#include "content/common/input_messages.h"
#include "content/common/view_messages.h"
#include "content/public/browser/browser_context.h"
#include "content/public/browser/color_chooser.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/browser/javascript_dialog_manager.h"
#include "content/public/browser/native_web_keyboard_event.h"
#include "content/public/browser/notification_service.h"
#include "content/public/browser/notification_types.h"
#include "content/public/browser/render_widget_host_view.h"
#include "content/public/browser/web_contents_delegate.h"
#include "content/public/browser/web_contents_observer.h"
#include "content/public/common/content_client.h"
#include "content/public/common/user_agent.h"
#include "ui/events/keycodes/keyboard_codes.h"

namespace content {

namespace {

// Holds the contents in order of creation, from constructor to destructor. The vector itself is
// not freed at exit.
std::vector<WebContents*>& AllWebContents() {
  static std::vector<WebContents*>* all = new std::vector<WebContents*>();
  return *all;
}

ContentBrowserClient* BrowserClient() {
  ContentClient* client = GetContentClient();
  return client ? client->browser() : nullptr;
}

// The reply a renderer waits for while its alert, confirm or prompt shows.
// It goes once, to the process that asked, even when the contents is gone
// by then: the renderer is blocked until it comes. A reply dropped without
// an answer counts as cancelled.
class PendingDialogReply : public base::RefCounted<PendingDialogReply> {
 public:
  PendingDialogReply(int process_id, IPC::Message* reply)
      : process_id_(process_id), reply_(reply) {}
  PendingDialogReply(const PendingDialogReply&) = delete;
  PendingDialogReply& operator=(const PendingDialogReply&) = delete;

  void Answer(bool success, const base::string16& user_input) {
    // Taking the message out first makes a second answer a no-op. If the user confirms,
    // Answer(true, ...) sends the reply; when the last reference goes, the destructor's
    // Answer(false, ...) finds null and returns.
    std::unique_ptr<IPC::Message> reply = std::move(reply_);
    if (!reply)
      return;
    ViewHostMsg_RunJavaScriptMessage::WriteReplyParams(reply.get(), success,
                                                       user_input);
    // The process is looked up by id because it may have ended while the dialog was open. In that
    // case the unique_ptr frees the reply.
    if (RenderProcessHost* process = RenderProcessHost::FromID(process_id_))
      process->Send(reply.release());
  }

 private:
  friend class base::RefCounted<PendingDialogReply>;
  ~PendingDialogReply() { Answer(false, base::string16()); }

  const int process_id_;
  std::unique_ptr<IPC::Message> reply_;
};

}  // namespace

WebContents::CreateParams::CreateParams(BrowserContext* context)
    : CreateParams(context, nullptr) {}

WebContents::CreateParams::CreateParams(BrowserContext* context,
                                        SiteInstance* site)
    : browser_context(context), site_instance(site) {}

WebContents::CreateParams::CreateParams(const CreateParams& other) = default;
WebContents::CreateParams::~CreateParams() = default;

// static
// static
std::vector<WebContents*> WebContents::GetAllWebContents() {
  // Returns a copy, so making or destroying contents does not disturb a caller's loop, though
  // pointers in it can go stale.
  return AllWebContents();
}

// The caller receives a raw pointer to a contents whose view host exists; the renderer's view is
// made later, by the first navigation.
WebContents* WebContents::Create(const CreateParams& params) {
  WebContentsImpl* contents = new WebContentsImpl(params.browser_context);
  contents->Init(params);
  return contents;
}

// static
WebContents* WebContents::FromRenderViewHost(const RenderViewHost* rvh) {
  if (!rvh || !rvh->GetDelegate())
    return nullptr;
  return rvh->GetDelegate()->GetAsWebContents();
}

WebContentsImpl::WebContentsImpl(BrowserContext* browser_context)
    : browser_context_(browser_context),
      controller_(this, browser_context),
      last_active_time_(base::TimeTicks::Now()),
      weak_factory_(this) {
  AllWebContents().push_back(this);
}

WebContentsImpl::~WebContentsImpl() {
  // Set first, so that dialogs and choosers requested during the teardown no longer reach the
  // delegate.
  is_being_destroyed_ = true;
  std::vector<WebContents*>& all = AllWebContents();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  // Forget the opener's pending entry and our own not-shown windows.
  if (created_by_) {
    // The map is keyed by routing id, so the entry is found by its value. Left in place, it would
    // let the opener show a deleted contents.
    for (auto it = created_by_->pending_contents_.begin();
         it != created_by_->pending_contents_.end(); ++it) {
      if (it->second == this) {
        created_by_->pending_contents_.erase(it);
        break;
      }
    }
  }
  // These windows outlive this contents and would otherwise reach into its freed map from their
  // own destructors.
  for (auto& entry : pending_contents_)
    entry.second->created_by_ = nullptr;
  pending_contents_.clear();
  if (NotificationService* service = NotificationService::Current()) {
    service->Notify(NOTIFICATION_WEB_CONTENTS_DESTROYED,
                    Source<WebContents>(this),
                    NotificationService::NoDetails());
  }
  if (color_chooser_) {
    // Cleared before End, so a chooser that calls DidEndColorChooser from there finds null and
    // sends nothing.
    ColorChooser* chooser = color_chooser_;
    color_chooser_ = nullptr;
    chooser->End();
  }
  if (dialog_manager_) {
    // Tested again afterwards because cancelling can run embedder code that calls SetDelegate,
    // which clears the manager.
    CancelJavaScriptDialogs();
    if (dialog_manager_)
      dialog_manager_->WebContentsDestroyed(this);
    dialog_manager_ = nullptr;
  }
  // Two passes: observers first hear of the end while the contents can still be used, and then
  // lose their pointers to it. Resetting in the first pass would leave later calls without a
  // contents.
  FOR_EACH_OBSERVER(WebContentsObserver, observers_, WebContentsDestroyed());
  {
    base::ObserverListBase<WebContentsObserver>::Iterator it(&observers_);
    while (WebContentsObserver* observer = it.GetNext())
      observer->ResetWebContents();
  }
  observers_.Clear();
  // Goes through SetDelegate so that the delegate's list of attached contents drops this pointer.
  // Doing it before the view host is destroyed keeps callbacks from that step away from the
  // delegate.
  SetDelegate(nullptr);
  render_view_host_.reset();
}

void WebContentsImpl::Init(const CreateParams& params) {
  initially_hidden_ = params.initially_hidden;
  // The order matters: the view host takes its process from the site instance, and the preferences
  // are settled before that view host can ask for them.
  ChooseSiteInstance(params);
  if (ContentBrowserClient* client = BrowserClient())
    client->OverrideRendererPrefs(this, &renderer_preferences_, params);
  // MSG_ROUTING_NONE asks for a fresh id. CreateNewWindow passes ids of its own, because it has to
  // return the same ones to the opener's renderer.
  const int32_t routing_id = params.routing_id != IPC::MSG_ROUTING_NONE
                                 ? params.routing_id
                                 : RenderProcessHostImpl::GetNextRoutingID();
  const int32_t main_frame_routing_id =
      params.main_frame_routing_id != IPC::MSG_ROUTING_NONE
          ? params.main_frame_routing_id
          : RenderProcessHostImpl::GetNextRoutingID();
  CreateRenderViewHost(routing_id, main_frame_routing_id);
}

void WebContentsImpl::ChooseSiteInstance(const CreateParams& params) {
  SiteInstance* site = params.site_instance;
  // An instance from another browser context is ignored, so the contents gets a new instance in
  // its own context.
  if (site && site->GetBrowserContext() == browser_context_) {
    // With no process there is nothing to judge, and calling GetProcess to look would create one.
    if (!site->HasProcess()) {
      site_instance_ = site;
      return;
    }
    RenderProcessHost* existing = site->GetProcess();
    ContentBrowserClient* client = BrowserClient();
    const GURL& site_url = site->GetSiteURL();
    // Sharing needs agreement from the context, the process and the embedder; a missing browser
    // client counts as consent. One refusal is enough to fall through to a new instance.
    const bool may_reuse =
        !(browser_context_ && browser_context_->ShouldCreateNewRenderer()) &&
        existing->IsSuitableForURL(site_url) &&
        (!client ||
         client->ShouldTryToUseExistingProcessHost(browser_context_, site_url));
    if (may_reuse) {
      site_instance_ = site;
      return;
    }
  }
  // One process per contents unless it may join an opener's.
  site_instance_ = SiteInstance::Create(browser_context_);
}

void WebContentsImpl::CreateRenderViewHost(int32_t routing_id,
                                           int32_t main_frame_routing_id) {
  // GetProcess makes a process host here if the site instance has none yet.
  render_view_host_.reset(
      new RenderViewHostImpl(this, site_instance_->GetProcess(), routing_id,
                             main_frame_routing_id, initially_hidden_));
}

void WebContentsImpl::SwapToNewProcess() {
  RenderProcessHost* old_process = render_view_host_->GetProcess();
  // The old child is ended once nothing else uses it.
  static_cast<RenderProcessHostImpl*>(old_process)
      ->SetTerminateOnShutdown(true);
  // The old view cannot report the end of its load once it is deleted, so the stop is announced
  // here in its place.
  const bool was_loading = is_loading_;
  render_view_host_.reset();
  if (was_loading)
    SetIsLoading(false);
  // A new instance has no process, so CreateRenderViewHost is given a new one. The view and its
  // main frame get new routing ids as well.
  site_instance_ = SiteInstance::Create(browser_context_);
  CreateRenderViewHost(RenderProcessHostImpl::GetNextRoutingID(),
                       RenderProcessHostImpl::GetNextRoutingID());
}

void WebContentsImpl::AddObserver(WebContentsObserver* observer) {
  observers_.AddObserver(observer);
}

void WebContentsImpl::RemoveObserver(WebContentsObserver* observer) {
  observers_.RemoveObserver(observer);
}

bool WebContentsImpl::NavigateToPendingEntry(
    NavigationEntryImpl* entry,
    NavigationControllerImpl::ReloadType reload_type,
    bool same_document) {
  if (!entry)
    return false;
  // A move within the document needs a renderer that still has that document. If the view is not
  // live, the code falls through to a full load of the entry.
  if (same_document && render_view_host_->IsRenderViewLive()) {
    ViewMsg_NavigateWithinDocument_Params params;
    params.nav_entry_id = entry->GetUniqueID();
    params.url = entry->GetURL();
    params.page_state = entry->page_state();
    params.pending_history_list_offset = controller_.GetPendingEntryIndex();
    params.current_history_list_length = controller_.GetEntryCount();
    render_view_host_->Send(
        new ViewMsg_NavigateWithinDocument(GetRoutingID(), params));
    // The delegate is not told yet; it hears of the move when DidNavigateWithinPage reports it.
    return true;
  }
  // Without a connection there is no running renderer to leave, so the present view host is used
  // as it is.
  if (entry->needs_new_site_instance() &&
      render_view_host_->GetProcess()->HasConnection())
    SwapToNewProcess();
  // Serves a first load, a load after a crash and a load after a swap alike, since none of them
  // has a live view.
  if (!render_view_host_->IsRenderViewLive() &&
      !render_view_host_->CreateRenderView(IPC::MSG_ROUTING_NONE, window_id_)) {
    LOG(ERROR) << "Cannot create the render view for "
               << entry->GetURL().possibly_invalid_spec();
    return false;
  }
  ViewMsg_Navigate_Params params;
  params.nav_entry_id = entry->GetUniqueID();
  params.url = entry->GetURL();
  params.referrer = entry->GetReferrer();
  params.transition = entry->GetTransitionType();
  // Both flags come from one value: a reload that ignores the cache sets the two of them, an
  // ordinary reload just this one.
  params.is_reload = reload_type != NavigationControllerImpl::NO_RELOAD;
  params.ignore_cache =
      reload_type == NavigationControllerImpl::RELOAD_IGNORING_CACHE;
  params.extra_headers = entry->GetExtraHeaders();
  params.is_overriding_user_agent = entry->GetIsOverridingUserAgent();
  // History moves give the new document its entry's state. A POST result
  // is loaded again with GET: nothing is posted twice.
  const int index = controller_.GetPendingEntryIndex();
  const int last = controller_.GetLastCommittedEntryIndex();
  // Three cases set where the page lands. A history move to index 1 of 5 entries sends offset 1,
  // length 5. A replacing load with last = 2 sends offset 2, length 3, so nothing is added. A new
  // load with last = 2 sends offset 3, length 4, dropping forward entries from the count; a first
  // load has last = -1 and sends offset 0, length 1.
  if (index >= 0) {
    params.has_page_state = !entry->page_state().empty();
    params.page_state = entry->page_state();
    params.pending_history_list_offset = index;
    params.current_history_list_length = controller_.GetEntryCount();
  } else if (entry->should_replace_entry() && last >= 0) {
    params.pending_history_list_offset = last;
    params.current_history_list_length = last + 1;
  } else {
    params.pending_history_list_offset = last + 1;
    params.current_history_list_length = last + 2;
  }
  render_view_host_->Navigate(params);
  // Told after the start, because the pending entry may already change the URL to show.
  if (delegate_)
    delegate_->NavigationStateChanged(this, INVALIDATE_TYPE_URL);
  return true;
}

WebContentsDelegate* WebContentsImpl::GetDelegate() {
  return delegate_;
}

void WebContentsImpl::SetDelegate(WebContentsDelegate* delegate) {
  // Setting the same delegate again must not forget the manager of an open dialog.
  if (delegate == delegate_)
    return;
  // Detach and Attach keep the list that the delegate's destructor walks, so a delegate that goes
  // first can clear the pointer here.
  if (delegate_)
    delegate_->Detach(this);
  // The old delegate's manager may be going with it; its dialogs are its
  // own to answer.
  dialog_manager_ = nullptr;
  delegate_ = delegate;
  if (delegate_)
    delegate_->Attach(this);
}

NavigationController& WebContentsImpl::GetController() {
  return controller_;
}

const NavigationController& WebContentsImpl::GetController() const {
  return controller_;
}

BrowserContext* WebContentsImpl::GetBrowserContext() const {
  return browser_context_;
}

SiteInstance* WebContentsImpl::GetSiteInstance() const {
  return site_instance_.get();
}

const GURL& WebContentsImpl::GetURL() const {
  return GetVisibleURL();
}

// May be the URL of a load that has not committed, so it suits display. Decisions about what the
// page is allowed to do use GetLastCommittedURL.
const GURL& WebContentsImpl::GetVisibleURL() const {
  NavigationEntry* entry = controller_.GetVisibleEntry();
  return entry ? entry->GetVirtualURL() : GURL::EmptyGURL();
}

const GURL& WebContentsImpl::GetLastCommittedURL() const {
  NavigationEntry* entry = controller_.GetLastCommittedEntry();
  return entry ? entry->GetVirtualURL() : GURL::EmptyGURL();
}

RenderProcessHost* WebContentsImpl::GetRenderProcessHost() const {
  // Null before Init and while the view host is being replaced or torn down, so callers outside a
  // renderer message need a check.
  return render_view_host_ ? render_view_host_->GetProcess() : nullptr;
}

RenderViewHost* WebContentsImpl::GetRenderViewHost() const {
  return render_view_host_.get();
}

RenderFrameHost* WebContentsImpl::GetMainFrame() {
  return render_view_host_ ? render_view_host_->main_frame() : nullptr;
}

RenderWidgetHostView* WebContentsImpl::GetRenderWidgetHostView() const {
  return render_view_host_ ? render_view_host_->GetView() : nullptr;
}

void WebContentsImpl::SizeContents(const gfx::Size& size) {
  // Remembered even when there is no view; RenderViewCreated gives this size to the next one.
  container_size_ = size;
  if (RenderWidgetHostView* view = GetRenderWidgetHostView())
    view->SetSize(size);
}

InterstitialPage* WebContentsImpl::GetInterstitialPage() const {
  return nullptr;
}

int WebContentsImpl::GetRoutingID() const {
  return render_view_host_ ? render_view_host_->GetRoutingID()
                           : IPC::MSG_ROUTING_NONE;
}

const base::string16& WebContentsImpl::GetTitle() const {
  NavigationEntry* entry = controller_.GetVisibleEntry();
  // Stored in a member because the method returns a reference. The text behind that reference
  // changes with the next GetTitle call.
  title_for_display_ = entry ? entry->GetTitleForDisplay() : base::string16();
  return title_for_display_;
}

bool WebContentsImpl::IsLoading() const {
  return is_loading_;
}

double WebContentsImpl::GetLoadProgress() const {
  return load_progress_;
}

bool WebContentsImpl::IsCrashed() const {
  return is_crashed_;
}

void WebContentsImpl::Stop() {
  if (render_view_host_)
    render_view_host_->Stop();
  // Drops the pending entry as well, so the visible URL returns to the committed page.
  controller_.DiscardNonCommittedEntries();
}

void WebContentsImpl::Focus() {
  last_active_time_ = base::TimeTicks::Now();
  if (render_view_host_)
    render_view_host_->Focus();
  if (delegate_)
    delegate_->WebContentsFocused(this);
}

base::TimeTicks WebContentsImpl::GetLastActiveTime() const {
  return last_active_time_;
}

void WebContentsImpl::WasShown() {
  // Showing and focusing both count as activity; hiding leaves the time as it was.
  last_active_time_ = base::TimeTicks::Now();
  if (render_view_host_)
    render_view_host_->WasShown();
  FOR_EACH_OBSERVER(WebContentsObserver, observers_, WasShown());
}

void WebContentsImpl::WasHidden() {
  if (render_view_host_)
    render_view_host_->WasHidden();
  FOR_EACH_OBSERVER(WebContentsObserver, observers_, WasHidden());
}

void WebContentsImpl::ClosePage() {
  // Pages of this engine have no unload handlers to run first.
  if (delegate_)
    delegate_->CloseContents(this);
}

RendererPreferences* WebContentsImpl::GetMutableRendererPrefs() {
  return &renderer_preferences_;
}

void WebContentsImpl::SetUserAgentOverride(const std::string& override) {
  // An unchanged value sends no message to the renderer.
  if (renderer_preferences_.user_agent_override == override)
    return;
  renderer_preferences_.user_agent_override = override;
  if (render_view_host_ && render_view_host_->IsRenderViewLive())
    Send(new ViewMsg_SetRendererPrefs(GetRoutingID(), renderer_preferences_));
}

const std::string& WebContentsImpl::GetUserAgentOverride() const {
  return renderer_preferences_.user_agent_override;
}

const WindowFeatures& WebContentsImpl::GetWindowFeatures() const {
  return window_features_;
}

// Restricts just windows onto local schemes; other targets pass at the first test. A process with
// universal permissions passes next. Otherwise two things must both be local: a non-local frame
// inside a local page fails on the opener's scheme, and a local opener inside a page that has
// moved elsewhere fails on the committed URL.
bool WebContentsImpl::MayOpenWindowOnto(
    const ViewHostMsg_CreateWindow_Params& params) {
  ChildProcessSecurityPolicyImpl* policy =
      ChildProcessSecurityPolicyImpl::GetInstance();
  if (!policy->IsLocalScheme(params.target_url.scheme()))
    return true;
  if (policy->HasUniversalPermissions(GetRenderProcessHost()->GetID()))
    return true;
  // The opening document's origin (an about:blank frame has its creator's),
  // and the page this contents shows: both must be the app's own.
  const GURL& opener = params.opener_security_origin.is_valid()
                           ? params.opener_security_origin
                           : params.opener_url;
  return policy->IsLocalScheme(opener.scheme()) &&
         policy->IsLocalScheme(GetLastCommittedURL().scheme());
}

// On a refusal the two out parameters are left untouched, as they are when the new window lands in
// another process. The caller has to give them a starting value that means "no view".
void WebContentsImpl::CreateNewWindow(
    const ViewHostMsg_CreateWindow_Params& params,
    int32_t* route_id,
    int32_t* main_frame_route_id) {
  if (!MayOpenWindowOnto(params)) {
    LOG(WARNING) << "Refused a window onto "
                 << params.target_url.possibly_invalid_spec() << " opened by "
                 << params.opener_url.possibly_invalid_spec()
                 << ": only the app's own pages may open local URLs";
    return;
  }
  // Chosen before the delegate is asked because the question carries it. The same id is later the
  // key in pending_contents_.
  const int32_t new_route_id = RenderProcessHostImpl::GetNextRoutingID();
  if (delegate_ &&
      !delegate_->ShouldCreateWebContents(this, new_route_id, params.frame_name,
                                          params.target_url)) {
    return;
  }
  // WebContentsCreated below may delete this contents, and the code after it reads members.
  base::WeakPtr<WebContentsImpl> self = weak_factory_.GetWeakPtr();
  CreateParams create_params(browser_context_, site_instance_.get());
  create_params.opener = this;
  create_params.routing_id = new_route_id;
  create_params.main_frame_routing_id =
      RenderProcessHostImpl::GetNextRoutingID();
  // Constructed directly instead of through Create, so that the window features are in place when
  // Init hands the new contents to the embedder's preference hook.
  WebContentsImpl* new_contents = new WebContentsImpl(browser_context_);
  new_contents->window_features_ = params.features;
  new_contents->Init(create_params);
  // The window keeps the agent its opener's requests carried.
  if (!params.user_agent_override.empty()) {
    // The string comes from a renderer and is used as a request header value, so one with control
    // characters is dropped and the window keeps its own agent.
    if (IsValidUserAgent(params.user_agent_override)) {
      new_contents->SetUserAgentOverride(params.user_agent_override);
    } else {
      LOG(WARNING) << "Ignoring an opener's user agent with control "
                      "characters";
    }
  }
  // The link runs both ways until ShowCreatedWindow cuts it. Whichever contents is destroyed first
  // uses it to remove itself from the other.
  new_contents->created_by_ = this;
  pending_contents_[new_route_id] = new_contents;

  // In the opener's process the renderer makes the view itself with the
  // ids it gets back; in another process the first navigation makes it.
  const bool same_process =
      new_contents->GetRenderProcessHost() == GetRenderProcessHost();
  if (same_process) {
    *route_id = new_route_id;
    *main_frame_route_id = create_params.main_frame_routing_id;
    new_contents->render_view_host_->SetRenderViewCreatedByRenderer();
  }
  if (delegate_) {
    delegate_->WebContentsCreated(this, params.opener_render_frame_id,
                                  params.frame_name, params.target_url,
                                  new_contents, params.manifest);
  }
  if (self && !same_process && params.target_url.is_valid()) {
    // The opener's renderer cannot reach the new view; the browser loads
    // the target there.
    auto it = pending_contents_.find(new_route_id);
    // Looked up by id again instead of using new_contents, since the delegate may have shown or
    // deleted the window in its callback. With no entry left, no load is started here.
    if (it != pending_contents_.end()) {
      it->second->GetController().LoadURL(params.target_url, params.referrer,
                                          PAGE_TRANSITION_LINK, std::string());
    }
  }
}

void WebContentsImpl::ShowCreatedWindow(int32_t route_id,
                                        int disposition,
                                        const gfx::Rect& initial_rect,
                                        bool user_gesture) {
  auto it = pending_contents_.find(route_id);
  if (it == pending_contents_.end())
    return;  // Refused, already shown, or gone.
  WebContentsImpl* contents = it->second;
  // Removed before the delegate runs, so a repeated message for the same id finds nothing and the
  // window is handed over once.
  pending_contents_.erase(it);
  contents->created_by_ = nullptr;
  // The number comes from the renderer and could lie outside the enum, so it is checked before the
  // cast.
  if (disposition < 0 || disposition > WINDOW_OPEN_DISPOSITION_LAST)
    disposition = NEW_FOREGROUND_TAB;
  bool was_blocked = false;
  if (delegate_) {
    delegate_->AddNewContents(this, contents,
                              static_cast<WindowOpenDisposition>(disposition),
                              initial_rect, user_gesture, &was_blocked);
  }
}

void WebContentsImpl::GotResponseToLockMouseRequest(bool allowed) {
  VLOG(1) << "Mouse lock " << (allowed ? "granted" : "refused");
  // Kept so that OnUnlockMouse can tell a held lock from a request that was refused.
  mouse_locked_ = allowed;
  Send(new InputMsg_LockMouse_ACK(GetRoutingID(), allowed));
}

void WebContentsImpl::ExitFullscreen() {
  // Does nothing unless the page itself holds full screen. OnToggleFullscreen clears the flag
  // before it calls the delegate, so a delegate calling back into this method during the toggle
  // causes no extra message.
  if (!page_fullscreen_)
    return;
  page_fullscreen_ = false;
  Send(new InputMsg_FullscreenChanged(GetRoutingID(), false));
}

bool WebContentsImpl::IsFullscreenForCurrentTab() const {
  return delegate_ && delegate_->IsFullscreenForTabOrPending(this);
}

bool WebContentsImpl::Send(IPC::Message* message) {
  // The message is consumed either way; with no view host it has to be deleted here.
  if (!render_view_host_) {
    delete message;
    return false;
  }
  return render_view_host_->Send(message);
}

bool WebContentsImpl::OnMessageReceived(RenderViewHost* render_view_host,
                                        const IPC::Message& message) {
  // Observers come first, and the first that returns true keeps the message from the handlers
  // below and from later observers.
  base::ObserverListBase<WebContentsObserver>::Iterator it(&observers_);
  while (WebContentsObserver* observer = it.GetNext()) {
    if (observer->OnMessageReceived(message))
      return true;
  }
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(WebContentsImpl, message)
  IPC_MESSAGE_HANDLER(InputHostMsg_ToggleFullscreen, OnToggleFullscreen)
  IPC_MESSAGE_HANDLER(InputHostMsg_LockMouse, OnLockMouse)
  IPC_MESSAGE_HANDLER(InputHostMsg_UnlockMouse, OnUnlockMouse)
  IPC_MESSAGE_HANDLER(ViewHostMsg_OpenURL, OnOpenURL)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void WebContentsImpl::OnToggleFullscreen(bool enter) {
  // The answer below is the page's only one (the window's leaving does not
  // tell it again).
  page_fullscreen_ = false;
  if (delegate_)
    delegate_->ToggleFullscreenModeForTab(this, enter);
  // The delegate is asked for the outcome, since it may refuse. With enter true and a window that
  // stays normal, now is false: the page is told false and the flag stays clear. With enter true
  // and now true, the flag is set and Escape will work.
  const bool now = IsFullscreenForCurrentTab();
  page_fullscreen_ = enter && now;
  Send(new InputMsg_FullscreenChanged(GetRoutingID(), now));
}

void WebContentsImpl::OnOpenURL(const GURL& url,
                                const GURL& referrer,
                                int32_t disposition,
                                bool user_gesture) {
  // The page may ask only for what its process may load.
  RenderProcessHost* process = GetRenderProcessHost();
  // The cheap tests run first, and the process must exist before its id can be used in the policy
  // question.
  if (!delegate_ || !process || !url.is_valid() ||
      !ChildProcessSecurityPolicyImpl::GetInstance()->CanRequestURL(
          process->GetID(), url)) {
    LOG(WARNING) << "A page's request to open " << url.possibly_invalid_spec()
                 << " was refused";
    return;
  }
  // Same bounds check as in ShowCreatedWindow, for the same reason.
  if (disposition < 0 || disposition > WINDOW_OPEN_DISPOSITION_LAST)
    disposition = NEW_FOREGROUND_TAB;
  OpenURLParams params(url, referrer,
                       static_cast<WindowOpenDisposition>(disposition),
                       PAGE_TRANSITION_LINK, true);
  params.user_gesture = user_gesture;
  delegate_->OpenURLFromTab(this, params);
}

void WebContentsImpl::OnLockMouse(bool user_gesture,
                                  bool last_unlocked_by_target) {
  // The page waits for an acknowledgement, so with nobody to decide the request is refused at
  // once.
  if (!delegate_) {
    GotResponseToLockMouseRequest(false);
    return;
  }
  delegate_->RequestToLockMouse(this, user_gesture, last_unlocked_by_target);
}

void WebContentsImpl::OnUnlockMouse() {
  // A page without the lock may still send this; the delegate then hears nothing. Clearing the
  // flag before the callback keeps the loss from being reported twice.
  if (!mouse_locked_)
    return;
  mouse_locked_ = false;
  if (delegate_)
    delegate_->LostMouseLock();
  Send(new InputMsg_MouseLockLost(GetRoutingID()));
}

bool WebContentsImpl::PreHandleKeyboardEvent(
    const NativeWebKeyboardEvent& event) {
  // Escape gives the window back from the page's full screen.
  if (page_fullscreen_ && event.type == blink::WebInputEvent::RawKeyDown &&
      event.windows_key_code == ui::VKEY_ESCAPE) {
    // Takes the same path as a request from the page, so the delegate leaves full screen and the
    // page gets its message. Returning true marks the key as used.
    OnToggleFullscreen(false);
    return true;
  }
  return false;
}

void WebContentsImpl::HandleKeyboardEvent(const NativeWebKeyboardEvent& event) {
  if (delegate_)
    delegate_->HandleKeyboardEvent(this, event);
}

WebContents* WebContentsImpl::GetAsWebContents() {
  return this;
}

const RendererPreferences& WebContentsImpl::GetRendererPrefs() const {
  return renderer_preferences_;
}

const GURL& WebContentsImpl::GetURLForPrefs() const {
  // Uses the entry's real URL, not the virtual one that GetVisibleURL returns for display.
  NavigationEntry* entry = controller_.GetActiveEntry();
  return entry ? entry->GetURL() : GURL::EmptyGURL();
}

void WebContentsImpl::RenderViewCreated(RenderViewHost* render_view_host) {
  // A new view ends the crashed state, whether or not its first load succeeds.
  is_crashed_ = false;
  // A new view (first load, or a new process) starts at the container's
  // size.
  if (RenderWidgetHostView* view = render_view_host->GetView())
    view->SetSize(container_size_);
  FOR_EACH_OBSERVER(WebContentsObserver, observers_,
                    RenderViewCreated(render_view_host));
}

void WebContentsImpl::RenderViewReady(RenderViewHost* render_view_host) {
  FOR_EACH_OBSERVER(WebContentsObserver, observers_, RenderViewReady());
}

void WebContentsImpl::RenderViewTerminated(RenderViewHost* render_view_host,
                                           base::TerminationStatus status,
                                           int exit_code) {
  // Each step below can run embedder code that deletes this contents, so the pointer is tested
  // before members are touched again.
  base::WeakPtr<WebContentsImpl> self = weak_factory_.GetWeakPtr();
  is_crashed_ = true;
  // Nobody is left to read the answer.
  CancelJavaScriptDialogs();
  if (!self)
    return;
  // The dead renderer cannot commit the pending load, so the controller goes back to what was
  // committed.
  controller_.DiscardNonCommittedEntries();
  if (is_loading_)
    SetIsLoading(false);
  if (!self)
    return;
  // Observers run once the state has settled: IsCrashed is true and IsLoading is false by now.
  FOR_EACH_OBSERVER(WebContentsObserver, observers_, RenderProcessGone(status));
  if (self && delegate_)
    delegate_->NavigationStateChanged(this, INVALIDATE_TYPE_TAB);
}

void WebContentsImpl::RenderViewDeleted(RenderViewHost* render_view_host) {
  FOR_EACH_OBSERVER(WebContentsObserver, observers_,
                    RenderViewDeleted(render_view_host));
}

void WebContentsImpl::SetIsLoading(bool is_loading) {
  // Renderer reports, crashes and process swaps all end up here. Dropping repeats means a second
  // stop after a crash does not notify anyone twice.
  if (is_loading == is_loading_)
    return;
  base::WeakPtr<WebContentsImpl> self = weak_factory_.GetWeakPtr();
  is_loading_ = is_loading;
  // Progress jumps to 0 on a start and to 1 on a stop; DidChangeLoadProgress fills in the values
  // between.
  load_progress_ = is_loading ? 0.0 : 1.0;
  if (delegate_) {
    delegate_->LoadingStateChanged(this, true);
    if (!self)
      return;
  }
  // The delegate is tested again because the previous call may have replaced or removed it while
  // leaving the contents alive.
  if (delegate_) {
    delegate_->NavigationStateChanged(this, INVALIDATE_TYPE_LOAD);
    if (!self)
      return;
  }
  RenderViewHost* rvh = render_view_host_.get();
  if (is_loading)
    FOR_EACH_OBSERVER(WebContentsObserver, observers_, DidStartLoading(rvh));
  else
    FOR_EACH_OBSERVER(WebContentsObserver, observers_, DidStopLoading(rvh));
}

void WebContentsImpl::DidStartLoading(RenderViewHost* render_view_host) {
  SetIsLoading(true);
}

void WebContentsImpl::DidStopLoading(RenderViewHost* render_view_host) {
  SetIsLoading(false);
}

void WebContentsImpl::DidChangeLoadProgress(double progress) {
  load_progress_ = progress;
  if (delegate_)
    delegate_->LoadProgressChanged(this, progress);
}

bool WebContentsImpl::DidNavigateWithinPage(
    RenderViewHost* render_view_host,
    const ViewHostMsg_DidNavigateWithinPage_Params& params) {
  // A late report from a view host that has been replaced must not change the history. It still
  // returns true, as does a report for which the controller finds no entry.
  if (render_view_host != render_view_host_.get())
    return true;
  NavigationEntryImpl* entry =
      controller_.RendererDidNavigateWithinPage(params);
  if (!entry)
    return true;
  // Updated before the callbacks, so that code they run sees the new URL on the frame.
  render_view_host_->main_frame()->set_last_committed_url(params.url);
  base::WeakPtr<WebContentsImpl> self = weak_factory_.GetWeakPtr();
  FOR_EACH_OBSERVER(WebContentsObserver, observers_, DidNavigateMainFrame());
  // Both tests are needed: the contents may be deleted, or may live on without a delegate.
  if (!self || !delegate_)
    return true;
  delegate_->DidNavigateMainFramePostCommit(this);
  if (!self || !delegate_)
    return true;
  delegate_->NavigationStateChanged(this, INVALIDATE_TYPE_URL);
  // A same-document move is a loading-state change that never loads: the
  // delegate refreshes what depends on the history (a load in progress
  // does so when it stops).
  if (self && delegate_ && !IsLoading())
    delegate_->LoadingStateChanged(this, false);
  return true;
}

void WebContentsImpl::GoToEntryAtOffset(RenderViewHost* render_view_host,
                                        int offset) {
  // The offset comes from the page, so it is checked against the history first. A request from a
  // replaced view host is dropped.
  if (render_view_host == render_view_host_.get() &&
      controller_.CanGoToOffset(offset))
    controller_.GoToOffset(offset);
}

bool WebContentsImpl::DidCommitNavigation(
    RenderViewHost* render_view_host,
    const ViewHostMsg_DidCommitNavigation_Params& params) {
  // The controller decides first, and the frame's committed URL changes just for a commit it
  // accepts.
  NavigationEntryImpl* entry = controller_.RendererDidCommit(params);
  if (!entry)
    return true;  // Superseded; nothing to show.
  render_view_host_->main_frame()->set_last_committed_url(params.url);
  base::WeakPtr<WebContentsImpl> self = weak_factory_.GetWeakPtr();
  // Read before observers run, because one of them may cause the view host to be replaced.
  const int64_t frame_id = render_view_host->GetMainFrameRoutingID();
  FOR_EACH_OBSERVER(
      WebContentsObserver, observers_,
      DidCommitProvisionalLoadForFrame(frame_id, true, params.url));
  if (!self)
    return true;
  FOR_EACH_OBSERVER(WebContentsObserver, observers_, DidNavigateMainFrame());
  if (!self)
    return true;
  if (delegate_) {
    delegate_->DidNavigateMainFramePostCommit(this);
    if (!self)
      return true;
  }
  if (delegate_)
    delegate_->NavigationStateChanged(this, INVALIDATE_TYPE_URL);
  return true;
}

void WebContentsImpl::UpdateTitle(RenderViewHost* render_view_host,
                                  int32_t nav_entry_id,
                                  const base::string16& title) {
  // An id of 0 stands for the last committed entry. Another id names its entry directly, so a
  // title that arrives after the user has moved on still lands on the page it belongs to.
  NavigationEntryImpl* entry =
      nav_entry_id == 0 ? NavigationEntryImpl::FromNavigationEntry(
                              controller_.GetLastCommittedEntry())
                        : controller_.GetEntryWithUniqueID(nav_entry_id);
  // An unchanged title stops here, which spares observers and the delegate a pointless update.
  if (!entry || entry->GetTitle() == title)
    return;
  entry->SetTitle(title);
  base::WeakPtr<WebContentsImpl> self = weak_factory_.GetWeakPtr();
  FOR_EACH_OBSERVER(WebContentsObserver, observers_, TitleWasSet(entry, true));
  if (!self)
    return;
  if (NotificationService* service = NotificationService::Current()) {
    service->Notify(NOTIFICATION_NAV_ENTRY_TITLE_UPDATED,
                    Source<WebContents>(this), Details<NavigationEntry>(entry));
  }
  // The notification may have deleted the contents as well, hence another test.
  if (self && delegate_)
    delegate_->NavigationStateChanged(this, INVALIDATE_TYPE_TITLE);
}

void WebContentsImpl::DocumentLoaded(RenderViewHost* render_view_host) {
  FOR_EACH_OBSERVER(
      WebContentsObserver, observers_,
      DocumentLoadedInFrame(render_view_host->GetMainFrameRoutingID(),
                            render_view_host));
}

void WebContentsImpl::DidFinishLoad(RenderViewHost* render_view_host,
                                    const GURL& url) {
  FOR_EACH_OBSERVER(
      WebContentsObserver, observers_,
      DidFinishLoad(render_view_host->GetMainFrameRoutingID(), url, true));
}

void WebContentsImpl::DidFailLoad(RenderViewHost* render_view_host,
                                  const GURL& url,
                                  int error_code,
                                  const base::string16& error_description) {
  FOR_EACH_OBSERVER(WebContentsObserver, observers_,
                    DidFailLoad(render_view_host->GetMainFrameRoutingID(), url,
                                true, error_code, error_description));
}

void WebContentsImpl::UpdateTargetURL(RenderViewHost* render_view_host,
                                      const GURL& url) {
  if (delegate_)
    delegate_->UpdateTargetURL(this, url);
}

void WebContentsImpl::Close(RenderViewHost* render_view_host) {
  if (delegate_)
    delegate_->CloseContents(this);
}

void WebContentsImpl::Activate() {
  if (delegate_)
    delegate_->ActivateContents(this);
}

void WebContentsImpl::Deactivate() {
  if (delegate_)
    delegate_->DeactivateContents(this);
}

void WebContentsImpl::RunJavaScriptMessage(RenderViewHost* render_view_host,
                                           const base::string16& message,
                                           const base::string16& default_prompt,
                                           const GURL& frame_url,
                                           JavaScriptMessageType type,
                                           IPC::Message* reply_msg) {
  // Wrapped before anything can return, so the blocked renderer gets its answer on each path: from
  // the manager's callback, from the last line here, or when the final reference is dropped.
  scoped_refptr<PendingDialogReply> reply(new PendingDialogReply(
      render_view_host->GetProcess()->GetID(), reply_msg));
  bool suppressed = true;
  JavaScriptDialogManager* manager =
      delegate_ && !is_being_destroyed_
          ? delegate_->GetJavaScriptDialogManager(this)
          : nullptr;
  if (manager) {
    // Remembered so that a crash or the destructor can cancel the dialog later.
    dialog_manager_ = manager;
    // Starts as true for the case without a manager. The manager may set it back to true to
    // decline; the answer then goes out below, and dropping the callback afterwards sends nothing
    // more. After the dialog call just locals are used, so the contents may be gone by then.
    suppressed = false;
    manager->RunJavaScriptDialog(
        this, frame_url.GetOrigin(), renderer_preferences_.accept_languages,
        type, message, default_prompt,
        base::Bind(&PendingDialogReply::Answer, reply), &suppressed);
  }
  // Not shown: the page's call returns as cancelled.
  if (suppressed)
    reply->Answer(false, base::string16());
}

void WebContentsImpl::RunFileChooser(RenderViewHost* render_view_host,
                                     const FileChooserParams& params) {
  // The view host is compared because a replaced one may still have a request on its way, and the
  // result would go to the wrong page.
  if (delegate_ && !is_being_destroyed_ &&
      render_view_host == GetRenderViewHost())
    delegate_->RunFileChooser(this, params);
}

void WebContentsImpl::EnumerateDirectory(RenderViewHost* render_view_host,
                                         int request_id,
                                         const base::FilePath& path) {
  if (delegate_ && !is_being_destroyed_ &&
      render_view_host == GetRenderViewHost())
    delegate_->EnumerateDirectory(this, request_id, path);
}

void WebContentsImpl::OpenColorChooser(RenderViewHost* render_view_host,
                                       int chooser_id,
                                       uint32_t color) {
  if (!delegate_ || is_being_destroyed_ ||
      render_view_host != GetRenderViewHost())
    return;
  ColorChooser* chooser =
      delegate_->OpenColorChooser(this, color, std::vector<ColorSuggestion>());
  // The page believes a chooser is open, so it is told at once that there is none.
  if (!chooser) {
    Send(new ViewMsg_DidEndColorChooser(GetRoutingID(), chooser_id));
    return;
  }
  // The delegate may return the chooser that is already open. If it served id 3 and the page now
  // asks with id 4, the page is told that 3 has ended and later colours are sent under 4. With the
  // same id nothing is sent.
  if (chooser == color_chooser_) {
    // The open chooser stays; the page's earlier one is over.
    if (color_chooser_id_ != chooser_id)
      Send(new ViewMsg_DidEndColorChooser(GetRoutingID(), color_chooser_id_));
  }
  color_chooser_ = chooser;
  color_chooser_id_ = chooser_id;
}

void WebContentsImpl::EndColorChooser(RenderViewHost* render_view_host,
                                      int chooser_id) {
  // An end for an earlier id is stale: while 4 is current, a request to end 3 must not close the
  // chooser.
  if (!color_chooser_ || chooser_id != color_chooser_id_)
    return;
  ColorChooser* chooser = color_chooser_;
  // Cleared before End, so a DidEndColorChooser call from inside it sends no message for an end
  // the page asked for.
  color_chooser_ = nullptr;
  chooser->End();
}

void WebContentsImpl::DidChooseColorInColorChooser(uint32_t color) {
  if (color_chooser_)
    Send(new ViewMsg_DidChooseColorResponse(GetRoutingID(), color_chooser_id_,
                                            color));
}

void WebContentsImpl::DidEndColorChooser() {
  // Reached when the chooser closes by itself. The null test limits this to one message per
  // chooser.
  if (!color_chooser_)
    return;
  color_chooser_ = nullptr;
  Send(new ViewMsg_DidEndColorChooser(GetRoutingID(), color_chooser_id_));
}

void WebContentsImpl::CancelJavaScriptDialogs() {
  // The pointer is kept afterwards, because the destructor still has to tell the manager that the
  // contents is going.
  if (dialog_manager_)
    dialog_manager_->CancelActiveAndPendingDialogs(this);
}

}  // namespace content
