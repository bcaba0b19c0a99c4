/*
 * Ties each web contents to a native window and carries events between the engine, that window and
 * the page's script. Create, CreateNewWindow and ShowDevTools make shells, whose constructor takes
 * over the contents and enters the shell in the static list windows_; the destructor removes it
 * again and runs the quit handler when the list becomes empty. Events for script go through
 * SendEvent, which needs the object id in id_, and on to SendToPage. Closing is a dialogue:
 * ShouldCloseWindow sends "close" and refuses, and the window goes later, when the page agrees,
 * the timer runs out or the renderer ends. Closing a window may delete its shell at once, so such
 * calls come last.
 */
#include "src/qv_shell.h"

#include "extensions/browser/extension_function_dispatcher.h"
#include "extensions/browser/extension_registry.h"
#include "extensions/common/extension_messages.h"
#include "src/browser/media_capture_util.h"

#include <algorithm>
#include <sstream>

#include "base/json/json_reader.h"
#include "base/json/string_escape.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "content/browser/renderer_host/render_process_host_impl.h"
#include "content/public/browser/child_process_security_policy.h"
#include "content/public/browser/devtools_agent_host.h"
#include "content/public/browser/devtools_http_handler.h"
#include "content/public/browser/native_web_keyboard_event.h"
#include "content/public/browser/navigation_controller.h"
#include "content/public/browser/navigation_entry.h"
#include "content/public/browser/notification_details.h"
#include "content/public/browser/notification_service.h"
#include "content/public/browser/notification_source.h"
#include "content/public/browser/notification_types.h"
#include "content/public/browser/render_frame_host.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/web_contents.h"
#include "content/public/common/content_client.h"
#include "content/public/common/result_codes.h"
#include "content/public/common/window_features.h"
#include "ipc/ipc_message_macros.h"
#include "printing/print_view_manager.h"
#include "src/api/dispatcher_host.h"
#include "src/api/object_registry.h"
#include "src/browser/file_select_helper.h"
#include "src/browser/native_window.h"
#include "src/browser/native_window_aura.h"
#include "src/browser/qv_autofill_client.h"
#include "src/browser/shell_color_chooser.h"
#include "src/browser/shell_javascript_dialog_manager.h"
#include "src/browser/shell_native_modal_dialog_manager.h"
#include "src/browser/shell_web_view.h"
#include "src/common/qv_messages.h"
#include "src/qv_package.h"
#include "src/shell_browser_context.h"
#include "src/shell_browser_main.h"
#include "src/shell_browser_main_parts.h"
#include "src/shell_content_browser_client.h"
#include "src/shell_devtools_frontend.h"
#include "src/shell_switches.h"
#include "ui/gfx/geometry/rect.h"
#include "url/gurl.h"
#include "views/focus/focus_manager.h"

namespace content {

namespace {

// The quit is posted and waits for an idle loop, so the destructor that leads here can finish and
// queued tasks still run. The process argument serves other handlers and is not used here.
void PostQuitOfCurrentLoop(RenderProcessHost* process) {
  base::MessageLoop* loop = base::MessageLoop::current();
  // After the main loop has ended (Shell::CloseAll at shutdown) there is
  // nothing left to quit.
  if (loop && loop->is_running())
    loop->PostTask(FROM_HERE, base::MessageLoop::QuitWhenIdleClosure());
}

// Holds a handler from the start, and SetQuitHandler replaces null with the default, so the
// destructor can call it without a check.
Shell::QuitHandler g_quit_handler = &PostQuitOfCurrentLoop;

// Created on first use and deliberately not destroyed, so it does not depend on the order in which
// statics are built and torn down.
Shell::MessageHook& TestMessageHook() {
  static Shell::MessageHook* hook = new Shell::MessageHook();
  return *hook;
}

}  // namespace

// Pointers in order of creation, not owned: the constructor adds a shell and the destructor
// removes it.
std::vector<Shell*> Shell::windows_;

// static
void Shell::SetQuitHandler(QuitHandler handler) {
  // Null restores the default handler.
  g_quit_handler = handler ? handler : &PostQuitOfCurrentLoop;
}

// static
void Shell::SetMessageHookForTesting(MessageHook hook) {
  // While a hook is set, SendToPage gives messages to it instead of a renderer; an empty hook
  // restores sending.
  TestMessageHook() = std::move(hook);
}

// static
qv::Package* Shell::GetPackage() {
  // Returns null when the content client, the browser client of the expected type or its main
  // parts are absent, so callers have to test the result.
  ContentClient* client = GetContentClient();
  if (!client)
    return nullptr;
  auto* browser_client =
      dynamic_cast<ShellContentBrowserClient*>(client->browser());
  if (!browser_client || !browser_client->shell_browser_main_parts())
    return nullptr;
  return browser_client->shell_browser_main_parts()->package();
}

// static
Shell* Shell::Create(BrowserContext* browser_context,
                     const GURL& url,
                     SiteInstance* site_instance,
                     int routing_id) {
  WebContents::CreateParams create_params(browser_context, site_instance);
  create_params.routing_id = routing_id;
  qv::Package* package = GetPackage();
  if (package && package->root()) {
    base::DictionaryValue* root = package->root();
    // The scripts and styles to inject are creation parameters, so they must be filled in before
    // the contents exist. A missing key leaves its field as it was.
    root->GetString(switches::kmInjectJSDocStart,
                    &create_params.inject_js_start);
    root->GetString(switches::kmInjectJSDocEnd, &create_params.inject_js_end);
    root->GetString(switches::kmInjectCSS, &create_params.inject_css);
  }
  WebContents* web_contents = WebContents::Create(create_params);
  // The new shell owns the contents from here on.
  Shell* shell =
      new Shell(web_contents, package ? package->GetWindowManifest() : nullptr);
  shell->LoadURLForFrame(url, 0);
  return shell;
}

// static
Shell* Shell::CreateNewWindow(WebContents* opener,
                              const GURL& url,
                              const base::DictionaryValue& manifest,
                              WebContents* new_contents) {
  Shell* shell = new Shell(new_contents, &manifest);
  // An empty URL means that the contents are already being navigated, and a second load would
  // replace that navigation. Without "qv_win_id" the id stays 0, the value that Create also
  // passes.
  if (!url.is_empty()) {
    int window_id = 0;
    manifest.GetInteger("qv_win_id", &window_id);
    shell->LoadURLForFrame(url, window_id);
  }
  return shell;
}

// Takes ownership of the contents and only reads the manifest. The order matters: the contents
// must have their owner, delegate and helpers before the window is created, and the steps that
// need the window come after it.
Shell::Shell(WebContents* web_contents, const base::DictionaryValue* manifest)
    : weak_ptr_factory_(this) {
  registrar_.Add(this, NOTIFICATION_NAV_ENTRY_TITLE_UPDATED,
                 Source<WebContents>(web_contents));
  // Contents can move to another renderer process, so the shell listens to all of them and Observe
  // compares the sender with the current one.
  registrar_.Add(this, NOTIFICATION_RENDERER_PROCESS_CLOSED,
                 NotificationService::AllSources());
  windows_.push_back(this);

  // Must be known before the first load, because NeedsRendererWithNode reads it. Without a package
  // the member keeps its initial value.
  if (qv::Package* package = GetPackage())
    enable_nodejs_ = package->GetUseNode();
  VLOG(1) << "enable nodejs from manifest: " << enable_nodejs_;

  extension_function_dispatcher_ =
      std::make_unique<extensions::ExtensionFunctionDispatcher>(
          web_contents->GetBrowserContext());
  web_contents_.reset(web_contents);
  WebContentsObserver::Observe(web_contents);
  web_contents->SetDelegate(this);
  qvapi::DispatcherHost::AttachToWebContents(web_contents);
  qv::QvAutofillClient::CreateForWebContents(web_contents);
  // Dialogs modal to the contents (the login dialog) show over this
  // window; attaching again (a contents a page opened) changes nothing.
  web_modal::WebContentsModalDialogManager::SetNativeManagerFactory(
      &ShellNativeModalDialogManager::Create);
  web_modal::WebContentsModalDialogManager::CreateForWebContents(web_contents);

  // The window writes its defaults into the options; the caller's (often
  // the package's own) stay as they were.
  std::unique_ptr<base::DictionaryValue> window_manifest =
      manifest ? manifest->DeepCopy()
               : std::make_unique<base::DictionaryValue>();
  window_.reset(qv::NativeWindow::Create(weak_ptr_factory_.GetWeakPtr(),
                                         window_manifest.get()));
  printing::PrintViewManager::CreateForWebContents(web_contents);
  // The print manager needs the desktop window's id, which exists only after the window has been
  // created.
  if (printing::PrintViewManager* print =
          printing::PrintViewManager::FromWebContents(web_contents))
    print->set_owner_window_id(window_->GetDesktopWindowId());
  window_->InitFromManifest(window_manifest.get());
  // Set only now because GetWebContentsModalDialogHost hands out window_, which was null until the
  // window was created.
  web_modal::WebContentsModalDialogManager::FromWebContents(web_contents)
      ->SetDelegate(this);
}

web_modal::WebContentsModalDialogHost* Shell::GetWebContentsModalDialogHost() {
  return window_.get();
}

Shell::~Shell() {
  // Open modal dialogs lose their host before the window goes.
  if (auto* modal = web_modal::WebContentsModalDialogManager::FromWebContents(
          web_contents_.get()))
    modal->SetDelegate(nullptr);
  // Sent while the contents still exist, because SendEvent needs a live page to address.
  SendEvent("closed");

  if (is_devtools_) {
    if (Shell* owner = devtools_owner_.get()) {
      owner->SendEvent("devtools-closed");
      // The tools' Window object goes with this shell's contents and its
      // dispatcher host; the owner forgets it.
      owner->devtools_window_id_ = 0;
    }
  }

  // The shell leaves the list before its tools window is closed, so anything that runs during that
  // close no longer finds it there.
  auto it = std::find(windows_.begin(), windows_.end(), this);
  const bool was_listed = it != windows_.end();
  if (was_listed)
    windows_.erase(it);
  if (was_listed) {
    if (Shell* devtools = devtools_window_.get())
      devtools->window()->Close();
  }

  // The handler receives the renderer process, so it has to run before the contents are released
  // below.
  if (windows_.empty() && was_listed) {
    RenderProcessHost* process =
        web_contents_ ? web_contents_->GetRenderProcessHost() : nullptr;
    g_quit_handler(process);
  }

  // Nothing may reach this shell while its members go.
  weak_ptr_factory_.InvalidateWeakPtrs();
  registrar_.RemoveAll();
  // The explicit resets fix the order, window first and contents second, whatever order the
  // members are declared in.
  window_.reset();
  web_contents_.reset();
}

// static
Shell* Shell::FromRenderViewHost(RenderViewHost* rvh) {
  if (!rvh)
    return nullptr;
  // Compares with the current view host of each contents, so a host that has been replaced by a
  // navigation is not found.
  for (Shell* shell : windows_) {
    WebContents* contents = shell->web_contents();
    if (contents && contents->GetRenderViewHost() == rvh)
      return shell;
  }
  return nullptr;
}

// static
void Shell::CloseAll() {
  // A copy: each deletion removes the shell from the list, and may close
  // others (a devtools window goes with its owner).
  std::vector<base::WeakPtr<Shell>> shells;
  // A weak pointer turns null if its shell went along with an earlier one, and deleting null does
  // nothing.
  for (Shell* shell : windows_)
    shells.push_back(shell->GetWeakPtr());
  for (const base::WeakPtr<Shell>& shell : shells)
    delete shell.get();
}

void Shell::SendEvent(const std::string& event, const base::ListValue& args) {
  // A negative id means that no script object stands for this window yet, so there is nobody to
  // receive the event.
  if (id_ < 0)
    return;
  WebContents* target = web_contents_.get();
  // The object for a tools window is used by the page that opened the tools, so the event goes to
  // the owner's contents but carries this shell's id.
  if (is_devtools_) {
    if (Shell* owner = devtools_owner_.get())
      target = owner->web_contents();
  }
  if (!target || !target->GetRenderViewHost())
    return;
  SendToPage(target, new QvViewMsg_Object_On_Event(
                         target->GetRenderViewHost()->GetRoutingID(), id_,
                         event, args));
}

void Shell::SendEvent(const std::string& event, const std::string& arg) {
  base::ListValue args;
  // An empty argument gives an empty list, not a list holding an empty string, so the script's
  // handler is called without arguments.
  if (!arg.empty())
    args.AppendString(arg);
  SendEvent(event, args);
}

// static
void Shell::SendToPage(WebContents* target, IPC::Message* message) {
  // Takes ownership at once, so the message is freed on the hook's path too; on the other path
  // Send takes it over. The target must have a view host, which SendEvent has checked.
  std::unique_ptr<IPC::Message> owned(message);
  if (TestMessageHook()) {
    TestMessageHook()(*owned);
    return;
  }
  target->GetRenderViewHost()->Send(owned.release());
}

// True lets the window close now. False means that the page has been asked and the close must wait
// for its answer.
bool Shell::ShouldCloseWindow(bool quit) {
  // A page waiting on its alert, confirm or prompt could not answer the
  // close: the dialog is cancelled first, so the script goes on and then
  // hears "close".
  if (dialog_manager_ && web_contents_)
    dialog_manager_->CancelActiveAndPendingDialogs(web_contents_.get());
  // With no script object there is nobody to ask, and force_close_ marks windows whose page is not
  // to be asked: tools windows, dead renderers and pages that missed the timeout.
  if (id_ < 0 || force_close_)
    return true;
  SendEvent("close", quit ? "quit" : "");
  if (!is_devtools_ && web_contents_ && web_contents_->GetRenderViewHost()) {
    // Counts the "close" events the page has not yet taken. The timer is started only when idle,
    // so repeated attempts to close do not push the deadline back: after two attempts it still
    // runs from the first, and it takes two acknowledgements to stop it.
    ++untaken_close_events_;
    if (!close_event_timer_.IsRunning()) {
      close_event_timer_.Start(
          FROM_HERE, base::TimeDelta::FromSeconds(kCloseEventTimeoutSeconds),
          this, &Shell::OnCloseEventTimeout);
    }
  }
  return false;
}

void Shell::OnCloseEventTaken() {
  // An acknowledgement that arrives with nothing outstanding, such as one after the timeout has
  // reset the count, must not take it below zero.
  if (untaken_close_events_ > 0 && --untaken_close_events_ == 0)
    close_event_timer_.Stop();
}

void Shell::OnCloseEventTimeout() {
  if (untaken_close_events_ <= 0)
    return;
  LOG(WARNING) << "The page did not take \"close\" within "
               << kCloseEventTimeoutSeconds << " s; closing without it";
  untaken_close_events_ = 0;
  // Makes ShouldCloseWindow agree at once; otherwise the close below would ask the silent page
  // again.
  force_close_ = true;
  // A hung renderer would never end by itself once its last view goes.
  RenderProcessHost* process =
      web_contents_ ? web_contents_->GetRenderProcessHost() : nullptr;
  // The process is ended only if this is its last view, because other windows may share it.
  if (process && process->GetActiveViewCount() <= 1)
    process->Shutdown(RESULT_CODE_NORMAL_EXIT, false);
  // May delete this shell; nothing may follow.
  window_->Close();
}

void Shell::Reload(int type) {
  NavigationController& controller = web_contents_->GetController();
  // The false arguments skip the check for resubmitting a form. A type that is not listed reloads
  // nothing, though the page still gets the focus.
  switch (type) {
    case RELOAD:
      controller.Reload(false);
      break;
    case RELOAD_IGNORING_CACHE:
      controller.ReloadIgnoringCache(false);
      break;
    case RELOAD_ORIGINAL_REQUEST_URL:
      controller.ReloadOriginalRequestURL(false);
      break;
    case RELOAD_DEV: {
      // The new page must not go back into the current renderer.
      auto* context = dynamic_cast<ShellBrowserContext*>(
          web_contents_->GetBrowserContext());
      // The flag belongs to the shared browser context, so it is raised only around this call;
      // left on, it would affect windows that have nothing to do with the reload.
      if (context)
        context->set_new_renderer(true);
      controller.ReloadInNewProcess(false);
      if (context)
        context->set_new_renderer(false);
      break;
    }
    default:
      break;
  }
  web_contents_->Focus();
}

void Shell::ReloadOrStop() {
  if (web_contents_->IsLoading())
    web_contents_->Stop();
  else
    web_contents_->GetController().Reload(false);
  web_contents_->Focus();
}

void Shell::GoBackOrForward(int offset) {
  // Negative offsets go back and positive ones go forward.
  web_contents_->GetController().GoToOffset(offset);
  web_contents_->Focus();
}

// The loading path for typed addresses: unlike LoadURLForFrame it rejects an empty or invalid URL,
// marks the navigation as coming from the address bar and moves the focus to the page.
void Shell::LoadURL(const GURL& url) {
  if (url.is_empty() || !url.is_valid()) {
    LOG(ERROR) << "Unable to load URL: " << url.possibly_invalid_spec();
    return;
  }
  NavigationController::LoadURLParams params(url);
  params.transition_type = PageTransitionFromInt(
      PAGE_TRANSITION_TYPED | PAGE_TRANSITION_FROM_ADDRESS_BAR);
  params.override_user_agent = NavigationController::UA_OVERRIDE_TRUE;
  params.in_new_process = NeedsRendererWithNode(url);
  web_contents_->GetController().LoadURLWithParams(params);
  web_contents_->Focus();
  // A new navigation discards the entries ahead of it, so the button is switched off at once;
  // LoadingStateChanged later sets it from the real history.
  window_->SetToolbarButtonEnabled(qv::NativeWindow::BUTTON_FORWARD, false);
}

// Opens the developer tools in a shell of their own, tied to this one by weak pointers in both
// directions, so either may go first. If they are already open, their window is only brought
// forward and jail_id has no effect.
void Shell::ShowDevTools(const char* jail_id, bool headless) {
  if (Shell* devtools = devtools_window_.get()) {
    devtools->window()->Focus(true);
    return;
  }
  // The script calls require, which the page has only when Node is enabled.
  if (enable_nodejs_) {
    // A quoted literal: the id comes from the page and must stay data.
    const std::string script =
        "require('qv.gui').Window.get().__setDevToolsJail(" +
        base::GetQuotedJSONString(jail_id ? jail_id : "(null)") + ");";
    web_contents_->GetMainFrame()->ExecuteJavaScript(base::UTF8ToUTF16(script));
  }

  scoped_refptr<DevToolsAgentHost> agent =
      DevToolsAgentHost::GetOrCreateFor(web_contents_.get());
  // The page may already be attached to another debugging client, so clients are detached before
  // the new front end takes over.
  if (agent->IsAttached())
    DevToolsAgentHost::DetachAllClients();

  DevToolsHttpHandler* handler = nullptr;
  ContentClient* client = GetContentClient();
  auto* browser_client =
      client ? dynamic_cast<ShellContentBrowserClient*>(client->browser())
             : nullptr;
  if (browser_client && browser_client->shell_browser_main_parts())
    handler =
        browser_client->shell_browser_main_parts()->devtools_http_handler();
  // The handler supplies the front end's URL, so without it the method stops before a window is
  // made.
  if (!handler) {
    LOG(ERROR) << "Developer tools need the remote-debugging handler, which "
                  "is not running";
    return;
  }
  const GURL url = handler->GetFrontendURL(agent.get());
  handler->RefreshTargets();
  SendEvent("devtools-opened", url.spec());

  base::DictionaryValue manifest;
  manifest.SetBoolean(switches::kmToolbar, false);
  manifest.SetBoolean(switches::kmFullscreen, false);
  manifest.SetInteger(switches::kmWidth, 700);
  manifest.SetInteger(switches::kmHeight, 500);

  auto* context =
      dynamic_cast<ShellBrowserContext*>(web_contents_->GetBrowserContext());
  // Stays raised from before the contents are created until the load has started, so that the
  // tools do not share the renderer of the page they inspect.
  if (context)
    context->set_new_renderer(true);
  WebContents::CreateParams create_params(web_contents_->GetBrowserContext(),
                                          nullptr);
  WebContents* contents = WebContents::Create(create_params);
  Shell* shell = new Shell(contents, &manifest);
  new ShellDevToolsFrontend(shell, agent.get());

  const int process_id = contents->GetRenderProcessHost()->GetID();
  // The grants belong to the process and must be in place before the load below, because the front
  // end may need file and app URLs.
  ChildProcessSecurityPolicy::GetInstance()->GrantScheme(process_id, "file");
  ChildProcessSecurityPolicy::GetInstance()->GrantScheme(process_id, "app");

  // The constructor knows nothing of tools windows, so the role is set afterwards but before the
  // load, whose events already depend on it. force_close_ lets the window close without asking its
  // page.
  shell->is_devtools_ = true;
  shell->devtools_owner_ = weak_ptr_factory_.GetWeakPtr();
  shell->force_close_ = true;
  shell->LoadURL(url);
  if (context)
    context->set_new_renderer(false);
  devtools_window_ = shell->GetWeakPtr();
}

void Shell::CloseDevTools() {
  Shell* devtools = devtools_window_.get();
  if (!devtools)
    return;
  // The close may delete the tools' shell, so only this shell's own members are touched
  // afterwards. With the id back at 0, the next tools window can get a new object.
  devtools->window()->Close();
  devtools_window_.reset();
  devtools_window_id_ = 0;
}

// Gives the open tools window a script object, once: an id of 0 means there is none yet. The id is
// stored only after the object was allocated, so a failed attempt leaves 0 and can be repeated.
void Shell::CreateDevToolsWindowObject() {
  Shell* devtools = devtools_window_.get();
  if (devtools_window_id_ != 0 || !devtools)
    return;
  qvapi::DispatcherHost* host = qvapi::DispatcherHost::FromRenderViewHost(
      devtools->web_contents()->GetRenderViewHost());
  if (!host)
    return;
  const int id = qvapi::DispatcherHost::AllocateObjectId();
  base::DictionaryValue options;
  if (!host->AllocateObject(id, "Window", options))
    return;
  // The page that opened the tools addresses the object through its view.
  qvapi::ObjectRegistry::Get()->AllowProcess(
      id, web_contents_->GetRenderProcessHost()->GetID());
  devtools_window_id_ = id;
}

// The loading path for new windows: it does not check the URL or move the focus, and it hands
// window_id on to the navigation.
void Shell::LoadURLForFrame(const GURL& url, int window_id) {
  NavigationController::LoadURLParams params(url);
  params.transition_type = PAGE_TRANSITION_TYPED;
  params.override_user_agent = NavigationController::UA_OVERRIDE_TRUE;
  params.frame_name = std::string();
  params.window_id = window_id;
  params.in_new_process = NeedsRendererWithNode(url);
  web_contents_->GetController().LoadURLWithParams(params);
}

// True only if a running renderer was started without Node and the URL may need it, since Node
// cannot be added to a process that is already running. Without a live process there is nothing to
// leave, so the answer is false.
bool Shell::NeedsRendererWithNode(const GURL& url) {
  RenderProcessHost* process = web_contents_->GetRenderProcessHost();
  if (!enable_nodejs_ || !process || !process->HasConnection() ||
      static_cast<RenderProcessHostImpl*>(process)->launched_with_node()) {
    return false;
  }
  return ShellContentBrowserClient::RendererMayNeedNode(GetPackage(), url);
}

void Shell::PrintCriticalError(const std::string& message) {
  LOG(ERROR) << message;
}

WebContents* Shell::OpenURLFromTab(WebContents* source,
                                   const OpenURLParams& params) {
  // Links open in the window that has them, whatever their target.
  source->GetController().LoadURL(params.url, params.referrer,
                                  params.transition, std::string());
  return source;
}

void Shell::ActivateContents(WebContents* contents) {
  window_->Focus(true);
}

void Shell::DeactivateContents(WebContents* contents) {
  // The focus goes to the first other shell in the list, which is the oldest one; only when this
  // is the sole shell does its window just give the focus up.
  for (Shell* shell : windows_) {
    if (shell != this) {
      shell->window()->Focus(true);
      return;
    }
  }
  window_->Focus(false);
}

void Shell::LoadingStateChanged(WebContents* source,
                                bool to_different_document) {
  NavigationController& controller = source->GetController();
  const int current = controller.GetCurrentEntryIndex();
  const int count = controller.GetEntryCount();
  // With three entries and the second one current, the index is 1: back is on (1 > 0) and forward
  // is on (1 < 2). An empty history has index -1 and count 0, which turns both off.
  window_->SetToolbarButtonEnabled(qv::NativeWindow::BUTTON_BACK, current > 0);
  window_->SetToolbarButtonEnabled(qv::NativeWindow::BUTTON_FORWARD,
                                   current < count - 1);
  window_->SetToolbarIsLoading(source->IsLoading());
  SendEvent(source->IsLoading() ? "loading" : "loaded");
}

void Shell::LoadProgressChanged(WebContents* source, double progress) {
  std::ostringstream text;
  // Script receives the number as text in the stream's default format, so 0.5 arrives as "0.5" and
  // a finished load as "1".
  text << progress;
  SendEvent("progress", text.str());
}

void Shell::CloseContents(WebContents* source) {
  window_->Close();
}

void Shell::MoveContents(WebContents* source, const gfx::Rect& pos) {
  window_->SetBounds(pos);
}

bool Shell::AddMessageToConsole(WebContents* source,
                                int32_t level,
                                const base::string16& message,
                                int32_t line_no,
                                const base::string16& source_id) {
  // False leaves the message to the engine's own handling.
  return false;
}

// static
std::unique_ptr<base::DictionaryValue> Shell::NewWindowManifest(
    WebContents* new_contents,
    const base::string16& manifest_json) {
  // The base is the page's JSON if it parses to a dictionary, else the package's window settings,
  // else an empty dictionary. The features of the opening call are then laid over it.
  std::unique_ptr<base::DictionaryValue> manifest;
  if (!manifest_json.empty()) {
    std::unique_ptr<base::Value> parsed =
        base::JSONReader::Read(base::UTF16ToUTF8(manifest_json));
    base::DictionaryValue* dictionary = nullptr;
    // The dictionary belongs to the parsed value, which ends with this block, so a copy is kept.
    if (parsed && parsed->GetAsDictionary(&dictionary))
      manifest = dictionary->DeepCopy();
  }
  if (!manifest) {
    qv::Package* package = GetPackage();
    base::DictionaryValue* window =
        package ? package->GetWindowManifest() : nullptr;
    manifest =
        window ? window->DeepCopy() : std::make_unique<base::DictionaryValue>();
  }

  const WindowFeatures& features = new_contents->GetWindowFeatures();
  // These two are written in every case and replace what the base says, while size and position
  // count only if the call gave them: with a base of 800 by 600 and a requested width of 300, the
  // window becomes 300 by 600.
  manifest->SetBoolean(switches::kmResizable, features.resizable);
  manifest->SetBoolean(switches::kmFullscreen, features.fullscreen);
  if (features.width_set)
    manifest->SetInteger(switches::kmWidth, features.width);
  if (features.height_set)
    manifest->SetInteger(switches::kmHeight, features.height);
  if (features.x_set)
    manifest->SetInteger(switches::kmX, features.x);
  if (features.y_set)
    manifest->SetInteger(switches::kmY, features.y);
  // A package may start with its own window hidden, and a window opened from its settings would
  // inherit that.
  manifest->SetBoolean(switches::kmShow, true);
  return manifest;
}

void Shell::WebContentsCreated(WebContents* source_contents,
                               int opener_render_frame_id,
                               const std::string& frame_name,
                               const GURL& target_url,
                               WebContents* new_contents,
                               const base::string16& manifest) {
  // The dictionary is needed only during this call, because the constructor works on a copy. The
  // new contents pass to the new shell.
  std::unique_ptr<base::DictionaryValue> window_manifest =
      NewWindowManifest(new_contents, manifest);
  // The engine already navigates the new contents.
  CreateNewWindow(source_contents, GURL(), *window_manifest, new_contents);
}

void Shell::WebContentsFocused(WebContents* contents) {
  // Keyboard focus inside the window follows the page. The views window is
  // the only kind there is.
  auto* window = static_cast<qv::NativeWindowAura*>(window_.get());
  // window_ is null during the first part of the constructor and once the destructor has reset it,
  // and the contents can report focus at such times.
  if (!window || !window->web_view())
    return;
  if (views::FocusManager* focus_manager =
          window->web_view()->GetFocusManager()) {
    focus_manager->SetFocusedViewWithReason(
        window->web_view(), views::FocusManager::kReasonDirectChange);
  }
}

void Shell::DidNavigateMainFramePostCommit(WebContents* source) {
  // The toolbar shows an address only after the main frame has committed it, not while a
  // navigation is pending.
  window_->SetToolbarUrlEntry(source->GetURL().spec());
}

JavaScriptDialogManager* Shell::GetJavaScriptDialogManager(
    WebContents* source) {
  // Made when the first dialog needs it, which is why ShouldCloseWindow tests for null before
  // cancelling dialogs.
  if (!dialog_manager_)
    dialog_manager_.reset(new ShellJavaScriptDialogManager());
  return dialog_manager_.get();
}

ColorChooser* Shell::OpenColorChooser(
    WebContents* web_contents,
    uint32_t color,
    const std::vector<ColorSuggestion>& suggestions) {
  // The page's suggested colours are not passed on.
  return ShellColorChooser::Open(web_contents, color);
}

void Shell::RunFileChooser(WebContents* web_contents,
                           const FileChooserParams& params) {
  FileSelectHelper::RunFileChooserStatic(web_contents, params);
}

void Shell::EnumerateDirectory(WebContents* web_contents,
                               int request_id,
                               const base::FilePath& path) {
  FileSelectHelper::EnumerateDirectory(web_contents, request_id, path);
}

void Shell::ToggleFullscreenModeForTab(WebContents* web_contents,
                                       bool enter_fullscreen) {
  window_->SetFullscreen(enter_fullscreen);
}

bool Shell::IsFullscreenForTabOrPending(const WebContents* web_contents) const {
  // The contents may ask before the window exists, and the answer is then false.
  return window_ && window_->IsFullscreen();
}

void Shell::HandleKeyboardEvent(WebContents* source,
                                const NativeWebKeyboardEvent& event) {
  if (window_)
    window_->HandleKeyboardEvent(event);
}

void Shell::RequestToLockMouse(WebContents* web_contents,
                               bool user_gesture,
                               bool last_unlocked_by_target) {
  // The mouse lock is granted without a prompt, whether or not a user gesture came before the
  // request.
  web_contents->GotResponseToLockMouseRequest(true);
}

void Shell::RequestMediaAccessPermission(
    WebContents* web_contents,
    const MediaStreamRequest& request,
    const MediaResponseCallback& callback) {
  // Only a page whose committed URL belongs to a loaded extension or app may capture.
  const extensions::Extension* app =
      extensions::ExtensionRegistry::Get(web_contents->GetBrowserContext())
          ->GetExtensionOrAppByURL(web_contents->GetLastCommittedURL());
  if (!app) {
    LOG(WARNING) << "Capture devices refused to "
                 << web_contents->GetLastCommittedURL().possibly_invalid_spec();
    // The page waits for an answer, so a refusal has to run the callback too.
    callback.Run(MediaStreamDevices(), MEDIA_DEVICE_PERMISSION_DENIED, nullptr);
    return;
  }
  extensions::media_capture_util::GrantMediaStreamRequest(web_contents, request,
                                                          callback, app);
}

bool Shell::OnMessageReceived(const IPC::Message& message) {
  // The unhandled branch of the map clears this, so that the caller can offer the message to
  // others.
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(Shell, message)
  IPC_MESSAGE_HANDLER(QvViewHostMsg_UpdateDraggableRegions,
                      UpdateDraggableRegions)
  IPC_MESSAGE_HANDLER_GENERIC(ExtensionHostMsg_Request,
                              extension_function_dispatcher_->OnMessageReceived(
                                  message, web_contents_->GetRenderViewHost()))
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void Shell::UpdateDraggableRegions(
    const std::vector<qv::DraggableRegion>& regions) {
  window_->UpdateDraggableRegions(regions);
}

void Shell::Observe(int type,
                    const NotificationSource& source,
                    const NotificationDetails& details) {
  if (type == NOTIFICATION_NAV_ENTRY_TITLE_UPDATED) {
    NavigationEntry* entry = Details<NavigationEntry>(details).ptr();
    if (entry)
      window_->SetTitle(base::UTF16ToUTF8(entry->GetTitle()));
  } else if (type == NOTIFICATION_RENDERER_PROCESS_CLOSED) {
    RenderProcessHost::RendererClosedDetails* closed =
        Details<RenderProcessHost::RendererClosedDetails>(details).ptr();
    // Recorded for whichever renderer ended, before the check that it is this shell's own, so the
    // latest one to close determines the exit code.
    if (closed)
      g_exit_code = closed->exit_code;
    RenderProcessHost* process = Source<RenderProcessHost>(source).ptr();
    // The notification comes from all processes, and only the one behind this window matters. With
    // its renderer gone no page can answer "close", hence the forced close; other shells on the
    // same process do this for themselves.
    if (process && web_contents_ &&
        process == web_contents_->GetRenderProcessHost()) {
      force_close_ = true;
      // May delete this shell; nothing may follow.
      window_->Close();
    }
  }
}

}  // namespace content
