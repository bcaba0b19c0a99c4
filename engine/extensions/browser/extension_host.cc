/*
 * Owns the windowless contents behind a background page and follows it through its first load. The
 * constructor only sets the contents up; CreateRenderViewSoon starts the load, and
 * RenderViewCreated enters the page's process in the process map. The first DidStopLoading, or the
 * loss of the renderer before it, sets a one-time flag and runs the callbacks that were waiting.
 * Function requests from the page are passed to the dispatcher.
 */
#include "extensions/browser/extension_host.h"

#include "base/files/file.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "content/public/browser/navigation_controller.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/web_contents.h"
#include "extensions/browser/extension_function_dispatcher.h"
#include "extensions/browser/extensions_browser_client.h"
#include "extensions/browser/process_map.h"
#include "extensions/common/extension_messages.h"
#include "ipc/ipc_message_macros.h"

namespace extensions {

ExtensionHost::ExtensionHost(const Extension* extension,
                             content::BrowserContext* browser_context,
                             const GURL& url)
    : extension_(extension),
      browser_context_(browser_context),
      initial_url_(url) {
  // A contents of its own, so its own renderer process.
  host_contents_.reset(content::WebContents::Create(
      content::WebContents::CreateParams(browser_context)));
  // The host takes two roles: as delegate it is asked about closing and media access, and as
  // observer it hears of views, loading and messages.
  host_contents_->SetDelegate(this);
  content::WebContentsObserver::Observe(host_contents_.get());
  function_dispatcher_ =
      std::make_unique<ExtensionFunctionDispatcher>(browser_context);
  // Called once the delegate and observer are in place and before a load starts, so the client
  // gets a contents that is fully wired up.
  if (ExtensionsBrowserClient* client = ExtensionsBrowserClient::Get())
    client->InitAppContents(host_contents_.get(), extension);
}

ExtensionHost::~ExtensionHost() {
  // Observing ends first, so that tearing down the contents does not call back into a host that is
  // itself being destroyed.
  content::WebContentsObserver::Observe(nullptr);
  // Nothing waits on a page that goes with its context.
  load_callbacks_.clear();
  // Reset by hand because members are destroyed in reverse order, which would take the function
  // dispatcher away while the contents still existed.
  host_contents_.reset();
}

void ExtensionHost::CheckBackgroundScripts() {
  ExtensionsBrowserClient* client = ExtensionsBrowserClient::Get();
  for (const std::string& script : extension_->background_scripts()) {
    std::string unused;
    // The client's resources are asked before the disk, as the protocol handler does, so a script
    // packed with the embedder needs no file in the extension's folder.
    if (client &&
        client->LoadExtensionResource(extension_.get(), script, &unused))
      continue;
    const base::FilePath path =
        extension_->path().Append(base::FilePath::FromUTF8Unsafe(script));
    base::File::Info info;
    if (base::GetFileInfo(path, &info) && !info.is_directory)
      continue;
    const std::string message =
        "The background script \"" + script + "\" of " + extension_id() +
        " cannot be loaded: " + path.AsUTF8Unsafe() + " is not a file";
    if (client)
      client->ReportBackgroundPageError(extension_.get(), message);
    else
      LOG(ERROR) << message;
  }
}

void ExtensionHost::CreateRenderViewSoon() {
  CheckBackgroundScripts();
  host_contents_->GetController().LoadURL(
      initial_url_, GURL(), content::PAGE_TRANSITION_AUTO_TOPLEVEL,
      std::string());
}

void ExtensionHost::OnDidStopFirstLoad(const base::Closure& callback) {
  // A late caller's callback runs before this method returns, so the caller must have finished its
  // own setup by then.
  if (did_stop_loading_) {
    callback.Run();
    return;
  }
  load_callbacks_.push_back(callback);
}

void ExtensionHost::RunLoadCallbacks() {
  // The list is emptied before the first callback runs. Both callers have set did_stop_loading_ by
  // now, so a callback that calls OnDidStopFirstLoad again is run at once and does not change the
  // vector being walked.
  std::vector<base::Closure> callbacks;
  callbacks.swap(load_callbacks_);
  for (const base::Closure& callback : callbacks)
    callback.Run();
}

// The process map entry has to exist before the page's scripts call extension functions, because
// the dispatcher asks that map what kind of context the process is.
void ExtensionHost::RenderViewCreated(
    content::RenderViewHost* render_view_host) {
  content::RenderProcessHost* process = render_view_host->GetProcess();
  if (!process)
    return;
  // This process runs the extension's own pages.
  if (ProcessMap::Get(browser_context_)
          ->Insert(extension_id(), process->GetID())) {
    // Tied to the result of Insert, so a view for which it returns false sends no further
    // activation.
    process->Send(new ExtensionMsg_ActivateExtension(extension_id()));
  }
}

// Counts once: later loads in the same contents return at the first test.
void ExtensionHost::DidStopLoading(content::RenderViewHost* render_view_host) {
  if (did_stop_loading_)
    return;
  did_stop_loading_ = true;
  VLOG(1) << "Background page of " << extension_id() << " loaded";
  RunLoadCallbacks();
}

// Losing the renderer during the first load also sets the flag, so waiting callbacks run once
// instead of staying queued, and a later DidStopLoading does nothing.
void ExtensionHost::RenderProcessGone(base::TerminationStatus status) {
  if (!did_stop_loading_) {
    did_stop_loading_ = true;
    RunLoadCallbacks();
  }
}

bool ExtensionHost::OnMessageReceived(const IPC::Message& message) {
  // Stays true only for ExtensionHostMsg_Request; for other types the map sets it to false, which
  // leaves them to other handlers. The generic macro passes the message on unread, because the
  // dispatcher does its own reading.
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(ExtensionHost, message)
  IPC_MESSAGE_HANDLER_GENERIC(ExtensionHostMsg_Request,
                              function_dispatcher_->OnMessageReceived(
                                  message, host_contents_->GetRenderViewHost()))
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void ExtensionHost::RequestMediaAccessPermission(
    content::WebContents* web_contents,
    const content::MediaStreamRequest& request,
    const content::MediaResponseCallback& callback) {
  ExtensionsBrowserClient* client = ExtensionsBrowserClient::Get();
  // The callback has to be answered on both paths: here with an empty device list and a denial,
  // otherwise by the client, which is handed the callback.
  if (!client) {
    callback.Run(content::MediaStreamDevices(),
                 content::MEDIA_DEVICE_PERMISSION_DENIED, nullptr);
    return;
  }
  client->RequestMediaAccessPermission(web_contents, request, callback,
                                       extension_.get());
}

void ExtensionHost::CloseContents(content::WebContents* contents) {
  // The background page lives as long as its extension; window.close()
  // does not end it.
  VLOG(1) << "The background page of " << extension_id() << " asked to close";
}

}  // namespace extensions
