/*
 * Acts as the browser's end of one renderer view: it sends the view commands, checks what the view
 * reports and hands accepted reports to the delegate. CreateRenderView or
 * SetRenderViewCreatedByRenderer marks the view live; RendererExited or the close acknowledgement
 * clears the mark, which decides whether preference updates and the final close message are sent.
 * Incoming messages pass the delegate first, then the message map, then the widget base class. URL
 * and file access rest on the security policy, keyed by process ID: grants are made before the
 * message that lets the renderer use them.
 */
#include "content/browser/renderer_host/render_view_host_impl.h"

#include "content/browser/device_requests/device_request_host.h"
#include "content/common/device_request_messages.h"

#include "base/command_line.h"
#include "base/logging.h"
#include "content/browser/bad_message.h"
#include "content/browser/child_process_security_policy_impl.h"
#include "content/browser/frame_host/render_frame_host_impl.h"
#include "content/browser/renderer_host/render_process_host_impl.h"
#include "content/browser/renderer_host/render_view_host_delegate.h"
#include "content/common/view_messages.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/common/content_client.h"
#include "content/public/common/content_switches.h"
#include "url/origin.h"

namespace content {

namespace {
// The most serialized history.state a page keeps per entry (the renderer's
// bound, core/loader/history.js).
constexpr size_t kMaxPageStateBytes = 16 * 1024 * 1024;
}  // namespace

// static
RenderViewHost* RenderViewHost::From(RenderWidgetHost* host) {
  // A null host gives null, so FromID can pass its lookup result straight in. A widget that is not
  // a view gives null as well, before the cast is tried.
  if (!host || !host->IsRenderView())
    return nullptr;
  return dynamic_cast<RenderViewHost*>(host);
}

// static
RenderViewHost* RenderViewHost::FromID(int render_process_id,
                                       int render_view_id) {
  return From(RenderWidgetHost::FromID(render_process_id, render_view_id));
}

// static
RenderViewHostImpl* RenderViewHostImpl::FromID(int render_process_id,
                                               int render_view_id) {
  // The static_cast relies on the RenderViewHost found being a RenderViewHostImpl. Null stays null
  // through it.
  return static_cast<RenderViewHostImpl*>(
      RenderViewHost::FromID(render_process_id, render_view_id));
}

// The widget base is built first, so the process and routing ID are set before the main frame host
// receives this object. The delegate is still called from the destructor, so it must outlive the
// host.
RenderViewHostImpl::RenderViewHostImpl(RenderViewHostDelegate* delegate,
                                       RenderProcessHost* process,
                                       int32_t routing_id,
                                       int32_t main_frame_routing_id,
                                       bool hidden)
    : RenderWidgetHostImpl(process, routing_id, hidden),
      delegate_(delegate),
      main_frame_routing_id_(main_frame_routing_id),
      main_frame_(new RenderFrameHostImpl(this, main_frame_routing_id)),
      weak_factory_(this) {}

// The order matters: the renderer is told to close while the widget base can still send, then the
// delegate is told while the main frame host still exists, and the frame host, which was given
// this object, goes last.
RenderViewHostImpl::~RenderViewHostImpl() {
  if (render_view_live_)
    Send(new ViewMsg_Close(GetRoutingID()));
  delegate_->RenderViewDeleted(this);
  main_frame_.reset();
}

// A view that is already live returns true at once and ignores both arguments. When the process
// cannot start or the message cannot be sent, the view stays not live, so a later call starts
// over.
bool RenderViewHostImpl::CreateRenderView(int32_t opener_route_id,
                                          int32_t window_id) {
  if (render_view_live_)
    return true;
  if (!GetProcess()->Init())
    return false;
  ViewMsg_New_Params params;
  params.renderer_preferences = delegate_->GetRendererPrefs();
  params.web_preferences = GetWebkitPreferences();
  params.view_id = GetRoutingID();
  params.main_frame_routing_id = main_frame_routing_id_;
  params.opener_route_id = opener_route_id;
  params.hidden = is_hidden();
  params.window_id = window_id;
  if (!Send(new ViewMsg_New(params)))
    return false;
  // Set only once the send has succeeded, and before the delegate is told, so preferences the
  // delegate changes inside RenderViewCreated are sent to the renderer as well.
  render_view_live_ = true;
  set_renderer_initialized(true);
  delegate_->RenderViewCreated(this);
  return true;
}

void RenderViewHostImpl::Navigate(const ViewMsg_Navigate_Params& params) {
  // A browser-initiated navigation may load its URL (and its scheme).
  ChildProcessSecurityPolicyImpl::GetInstance()->GrantRequestURL(
      GetProcess()->GetID(), params.url);
  // Sent after the grant because OnDidCommitNavigation checks the committed URL with
  // CanRequestURL; without the grant, the browser's own navigation could come back as a bad
  // message.
  Send(new ViewMsg_Navigate(GetRoutingID(), params));
}

void RenderViewHostImpl::Stop() {
  Send(new ViewMsg_Stop(GetRoutingID()));
}

int RenderViewHostImpl::GetMainFrameRoutingID() const {
  return main_frame_routing_id_;
}

RenderViewHostDelegate* RenderViewHostImpl::GetDelegate() const {
  return delegate_;
}

bool RenderViewHostImpl::IsRenderViewLive() const {
  // The flag alone is not enough: it stays set until RendererExited runs, while the connection may
  // already be gone.
  return render_view_live_ && GetProcess()->HasConnection();
}

// This is the answer RenderViewHost::From tests before it casts a widget to a view.
bool RenderViewHostImpl::IsRenderView() const {
  return true;
}

WebPreferences RenderViewHostImpl::ComputeWebkitPrefs() {
  WebPreferences prefs;
  // Without an initialized command line the two switch-driven settings keep their defaults.
  if (base::CommandLine::InitializedForCurrentProcess()) {
    const base::CommandLine& command_line =
        *base::CommandLine::ForCurrentProcess();
    prefs.allow_file_access_from_file_urls =
        command_line.HasSwitch(switches::kAllowFileAccessFromFiles);
    prefs.experimental_web_platform_features_enabled = command_line.HasSwitch(
        switches::kEnableExperimentalWebPlatformFeatures);
  }
  ContentClient* client = GetContentClient();
  // The embedder's client comes last, so it can overrule the values taken from the switches.
  // Having no client is allowed.
  if (client && client->browser())
    client->browser()->OverrideWebkitPrefs(this, delegate_->GetURLForPrefs(),
                                           &prefs);
  return prefs;
}

// Computed on first use and then cached, so a new URL from GetURLForPrefs has no effect here until
// OnWebkitPreferencesChanged recomputes the set.
WebPreferences RenderViewHostImpl::GetWebkitPreferences() {
  if (!web_preferences_)
    web_preferences_.reset(new WebPreferences(ComputeWebkitPrefs()));
  return *web_preferences_;
}

void RenderViewHostImpl::UpdateWebkitPreferences(const WebPreferences& prefs) {
  // Stored even when the view is not live: CreateRenderView reads this cache through
  // GetWebkitPreferences, so the new view starts with these values.
  web_preferences_.reset(new WebPreferences(prefs));
  if (render_view_live_)
    Send(new ViewMsg_UpdateWebPreferences(GetRoutingID(), prefs));
}

void RenderViewHostImpl::OnWebkitPreferencesChanged() {
  // Starts from fresh defaults, so values set earlier through UpdateWebkitPreferences are lost
  // unless the switches or the client produce them again.
  UpdateWebkitPreferences(ComputeWebkitPrefs());
}

void RenderViewHostImpl::ExecuteJavascriptInMainFrame(
    const base::string16& javascript) {
  Send(new ViewMsg_ExecuteJavaScript(GetRoutingID(), javascript));
}

bool RenderViewHostImpl::OnMessageReceived(const IPC::Message& message) {
  // The contents' observers first; they may destroy this host.
  base::WeakPtr<RenderViewHostImpl> self = weak_factory_.GetWeakPtr();
  // A true result returns without touching any member, so it does not matter whether the host
  // survived the call.
  if (delegate_->OnMessageReceived(this, message))
    return true;
  // The delegate destroyed this host without claiming the message; true stops the caller from
  // treating it as unhandled.
  if (!self)
    return true;

  bool handled = true;
  // Messages not listed here fall through to the widget base class, whose result becomes the
  // return value.
  IPC_BEGIN_MESSAGE_MAP(RenderViewHostImpl, message)
  IPC_MESSAGE_HANDLER(ViewHostMsg_RenderViewReady, OnRenderViewReady)
  IPC_MESSAGE_HANDLER(ViewHostMsg_DidStartLoading, OnDidStartLoading)
  IPC_MESSAGE_HANDLER(ViewHostMsg_DidStopLoading, OnDidStopLoading)
  IPC_MESSAGE_HANDLER(ViewHostMsg_DidCommitNavigation, OnDidCommitNavigation)
  IPC_MESSAGE_HANDLER(ViewHostMsg_UpdateTitle, OnUpdateTitle)
  IPC_MESSAGE_HANDLER(ViewHostMsg_DocumentLoaded, OnDocumentLoaded)
  IPC_MESSAGE_HANDLER(ViewHostMsg_DidFinishLoad, OnDidFinishLoad)
  IPC_MESSAGE_HANDLER(ViewHostMsg_DidFailLoad, OnDidFailLoad)
  IPC_MESSAGE_HANDLER(ViewHostMsg_DidChangeLoadProgress,
                      OnDidChangeLoadProgress)
  IPC_MESSAGE_HANDLER(ViewHostMsg_Close, OnClose)
  IPC_MESSAGE_HANDLER(ViewHostMsg_Close_ACK, OnCloseACK)
  IPC_MESSAGE_HANDLER(ViewHostMsg_Focus, OnFocus)
  IPC_MESSAGE_HANDLER(ViewHostMsg_Blur, OnBlur)
  IPC_MESSAGE_HANDLER(ViewHostMsg_UpdateTargetURL, OnUpdateTargetURL)
  IPC_MESSAGE_HANDLER(ViewHostMsg_DidNavigateWithinPage,
                      OnDidNavigateWithinPage)
  IPC_MESSAGE_HANDLER(ViewHostMsg_GoToEntryAtOffset, OnGoToEntryAtOffset)
  IPC_MESSAGE_HANDLER(QvViewHostMsg_GrantUniversalPermissions,
                      OnGrantUniversalPermissions)
  IPC_MESSAGE_HANDLER(DeviceRequestHostMsg_Start, OnDeviceRequestStart)
  IPC_MESSAGE_HANDLER(DeviceRequestHostMsg_Cancel, OnDeviceRequestCancel)
  IPC_MESSAGE_HANDLER(ViewHostMsg_ShowView, OnShowView)
  IPC_MESSAGE_HANDLER(ViewHostMsg_RunFileChooser, OnRunFileChooser)
  IPC_MESSAGE_HANDLER(ViewHostMsg_EnumerateDirectory, OnEnumerateDirectory)
  IPC_MESSAGE_HANDLER(ViewHostMsg_OpenColorChooser, OnOpenColorChooser)
  IPC_MESSAGE_HANDLER(ViewHostMsg_EndColorChooser, OnEndColorChooser)
  IPC_MESSAGE_HANDLER_DELAY_REPLY(ViewHostMsg_RunJavaScriptMessage,
                                  OnRunJavaScriptMessage)
  IPC_MESSAGE_UNHANDLED(handled =
                            RenderWidgetHostImpl::OnMessageReceived(message))
  IPC_END_MESSAGE_MAP()
  return handled;
}

// Clearing the live flag lets CreateRenderView build the view again in a new process. The chooser
// flag is cleared because the dead renderer's request would otherwise block the next renderer's
// first one. Both happen before the delegate is told, so it may recreate the view from inside that
// call.
void RenderViewHostImpl::RendererExited(base::TerminationStatus status,
                                        int exit_code) {
  render_view_live_ = false;
  file_chooser_pending_ = false;
  delegate_->RenderViewTerminated(this, status, exit_code);
}

bool RenderViewHostImpl::PreHandleKeyboardEvent(
    const NativeWebKeyboardEvent& event) {
  return delegate_->PreHandleKeyboardEvent(event);
}

void RenderViewHostImpl::OnUnhandledKeyboardEvent(
    const NativeWebKeyboardEvent& event) {
  delegate_->HandleKeyboardEvent(event);
}

void RenderViewHostImpl::OnRenderViewReady() {
  delegate_->RenderViewReady(this);
}

void RenderViewHostImpl::OnDidStartLoading() {
  delegate_->DidStartLoading(this);
}

void RenderViewHostImpl::OnDidStopLoading() {
  delegate_->DidStopLoading(this);
}

void RenderViewHostImpl::OnDidCommitNavigation(
    const ViewHostMsg_DidCommitNavigation_Params& params) {
  // The URL is the renderer's claim, so it is checked before the delegate can record it. A refused
  // commit never reaches the delegate.
  if (!ChildProcessSecurityPolicyImpl::GetInstance()->CanRequestURL(
          GetProcess()->GetID(), params.url)) {
    bad_message::ReceivedBadMessage(GetProcess(),
                                    bad_message::RVH_CAN_COMMIT_URL_BLOCKED,
                                    ViewHostMsg_DidCommitNavigation::ID);
    return;
  }
  if (!delegate_->DidCommitNavigation(this, params)) {
    bad_message::ReceivedBadMessage(GetProcess(),
                                    bad_message::RVH_UNOWNED_OBJECT,
                                    ViewHostMsg_DidCommitNavigation::ID);
  }
}

void RenderViewHostImpl::OnDidNavigateWithinPage(
    const ViewHostMsg_DidNavigateWithinPage_Params& params) {
  // A document keeps its origin: a same-document move elsewhere, or a state
  // past what a page may keep, is no page's doing.
  // (Documents of unique origins, such as data: URLs, may still change
  // their fragment.)
  const GURL& current = main_frame()->GetLastCommittedURL();
  // Fragments are dropped before comparing, so a move from /a#1 to /a#2 counts as the same
  // document. A move from /a to /b does not, and then passes only if both URLs share an origin.
  GURL::Replacements strip;
  strip.ClearRef();
  const bool same_document_url =
      current.ReplaceComponents(strip) == params.url.ReplaceComponents(strip);
  // The first failing test rejects the report: a URL the process may not request, no valid
  // committed URL to compare with, a different document of another origin, or too much state. A
  // state of exactly 16 * 1024 * 1024 = 16777216 bytes still passes; one byte more does not.
  if (!ChildProcessSecurityPolicyImpl::GetInstance()->CanRequestURL(
          GetProcess()->GetID(), params.url) ||
      !current.is_valid() ||
      (!same_document_url &&
       !url::Origin(current).IsSameOriginWith(url::Origin(params.url))) ||
      params.page_state.size() > kMaxPageStateBytes) {
    bad_message::ReceivedBadMessage(GetProcess(),
                                    bad_message::RVH_CAN_COMMIT_URL_BLOCKED,
                                    ViewHostMsg_DidNavigateWithinPage::ID);
    return;
  }
  if (!delegate_->DidNavigateWithinPage(this, params)) {
    bad_message::ReceivedBadMessage(GetProcess(),
                                    bad_message::RVH_UNOWNED_OBJECT,
                                    ViewHostMsg_DidNavigateWithinPage::ID);
  }
}

void RenderViewHostImpl::OnGoToEntryAtOffset(int32_t offset) {
  delegate_->GoToEntryAtOffset(this, offset);
}

void RenderViewHostImpl::OnUpdateTitle(int32_t nav_entry_id,
                                       const base::string16& title) {
  delegate_->UpdateTitle(this, nav_entry_id, title);
}

void RenderViewHostImpl::OnDocumentLoaded() {
  delegate_->DocumentLoaded(this);
}

void RenderViewHostImpl::OnDidFinishLoad(const GURL& url) {
  delegate_->DidFinishLoad(this, url);
}

void RenderViewHostImpl::OnDidFailLoad(
    const GURL& url,
    int32_t error_code,
    const base::string16& error_description) {
  delegate_->DidFailLoad(this, url, error_code, error_description);
}

void RenderViewHostImpl::OnDidChangeLoadProgress(double progress) {
  // Written as a negated range because every comparison with NaN is false; testing for below 0 or
  // above 1 would let NaN through.
  if (!(progress >= 0.0 && progress <= 1.0))
    return;  // NaN or out of range: ignored.
  delegate_->DidChangeLoadProgress(progress);
}

// Only passes the request on. The view stays live, so the destructor still sends ViewMsg_Close.
void RenderViewHostImpl::OnClose() {
  delegate_->Close(this);
}

// The renderer has already closed its view, so clearing the flag keeps the destructor from sending
// ViewMsg_Close again. The host itself stays until its owner deletes it.
void RenderViewHostImpl::OnCloseACK() {
  render_view_live_ = false;
}

void RenderViewHostImpl::OnFocus() {
  delegate_->Activate();
}

void RenderViewHostImpl::OnBlur() {
  delegate_->Deactivate();
}

void RenderViewHostImpl::OnUpdateTargetURL(const GURL& url) {
  delegate_->UpdateTargetURL(this, url);
}

// Counterpart of CreateRenderView for a view the renderer has already made, so no ViewMsg_New is
// sent. A later CreateRenderView then finds the view live and returns true at once.
void RenderViewHostImpl::SetRenderViewCreatedByRenderer() {
  render_view_live_ = true;
  set_renderer_initialized(true);
  delegate_->RenderViewCreated(this);
}

void RenderViewHostImpl::OnShowView(int32_t route_id,
                                    int32_t disposition,
                                    const gfx::Rect& initial_rect,
                                    bool user_gesture) {
  // The route ID names the newly created window's view, not this one.
  delegate_->ShowCreatedWindow(route_id, disposition, initial_rect,
                               user_gesture);
}

void RenderViewHostImpl::OnRunJavaScriptMessage(
    const base::string16& message,
    const base::string16& default_prompt,
    const GURL& frame_url,
    JavaScriptMessageType type,
    IPC::Message* reply_msg) {
  // The reply message passes to the delegate, which must send it exactly once; the page's script
  // stays blocked until then.
  delegate_->RunJavaScriptMessage(this, message, default_prompt, frame_url,
                                  type, reply_msg);
}

void RenderViewHostImpl::OnRunFileChooser(const FileChooserParams& params) {
  // One chooser per view at a time, whatever a renderer sends.
  if (file_chooser_pending_)
    return;
  // Stays set until FilesSelectedInChooser or RendererExited clears it; requests arriving in
  // between are dropped without an answer.
  file_chooser_pending_ = true;
  delegate_->RunFileChooser(this, params);
}

void RenderViewHostImpl::OnEnumerateDirectory(int request_id,
                                              const base::FilePath& path) {
  // Only a directory the renderer was given may be listed.
  if (!path.IsAbsolute() || path.ReferencesParent() ||
      !ChildProcessSecurityPolicyImpl::GetInstance()->CanReadFile(
          GetProcess()->GetID(), path)) {
    LOG(ERROR) << "Renderer " << GetProcess()->GetID() << " may not list "
               << path.value() << "; refused";
    // A refusal is still answered, with an empty list under the same request ID, so the page's
    // request does not stay open.
    Send(new ViewMsg_EnumerateDirectoryResponse(GetRoutingID(), request_id,
                                                std::vector<base::FilePath>()));
    return;
  }
  delegate_->EnumerateDirectory(this, request_id, path);
}

void RenderViewHostImpl::OnOpenColorChooser(int chooser_id, uint32_t color) {
  delegate_->OpenColorChooser(this, chooser_id, color);
}

void RenderViewHostImpl::OnEndColorChooser(int chooser_id) {
  delegate_->EndColorChooser(this, chooser_id);
}

void RenderViewHostImpl::FilesSelectedInChooser(
    const std::vector<FileChooserFileInfo>& files,
    FileChooserParams::Mode permissions) {
  ChildProcessSecurityPolicyImpl* policy =
      ChildProcessSecurityPolicyImpl::GetInstance();
  // Access is granted before the response goes out, so the renderer can open the files as soon as
  // it learns their paths.
  for (const FileChooserFileInfo& file : files)
    policy->GrantReadFile(GetProcess()->GetID(), file.file_path);
  // An empty selection must come through here too: it grants nothing, but it frees the view for
  // its next chooser and answers the page.
  file_chooser_pending_ = false;
  Send(new ViewMsg_RunFileChooserResponse(GetRoutingID(), files));
}

void RenderViewHostImpl::DirectoryEnumerationFinished(
    int request_id,
    const std::vector<base::FilePath>& files) {
  ChildProcessSecurityPolicyImpl* policy =
      ChildProcessSecurityPolicyImpl::GetInstance();
  // Being allowed to list the directory does not replace these grants: each file found gets its
  // own, again before the renderer sees the list.
  for (const base::FilePath& file : files)
    policy->GrantReadFile(GetProcess()->GetID(), file);
  Send(new ViewMsg_EnumerateDirectoryResponse(GetRoutingID(), request_id,
                                              files));
}

void RenderViewHostImpl::OnDeviceRequestStart(
    int request_id,
    const std::string& service,
    const GURL& origin,
    const base::DictionaryValue& params) {
  // Created on the first request, so views that never ask for a device carry no DeviceRequestHost.
  if (!device_requests_)
    device_requests_ = std::make_unique<DeviceRequestHost>(this);
  if (!device_requests_->Start(request_id, service, origin, params)) {
    bad_message::ReceivedBadMessage(GetProcess(),
                                    bad_message::RPH_DESERIALIZATION_FAILED,
                                    DeviceRequestHostMsg_Start::ID);
  }
}

void RenderViewHostImpl::OnDeviceRequestCancel(int request_id) {
  // With no request started there is nothing to cancel, and the message is ignored.
  if (device_requests_)
    device_requests_->Cancel(request_id);
}

void RenderViewHostImpl::OnGrantUniversalPermissions(int* result) {
  // Only renderers launched for Node pages may have every permission; the
  // answer is the same either way.
  if (static_cast<RenderProcessHostImpl*>(GetProcess())->launched_with_node()) {
    // The grant is keyed by process ID, so it covers every view in that renderer process, not just
    // the one that asked.
    ChildProcessSecurityPolicyImpl::GetInstance()->GrantUniversalPermissions(
        GetProcess()->GetID());
  } else {
    LOG(WARNING) << "Renderer " << GetProcess()->GetID()
                 << " asked for universal permissions without \"nodejs\"";
  }
  *result = 1;
}

}  // namespace content
