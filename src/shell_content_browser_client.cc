/*
 * Answers the engine's questions about renderers and pages from the app's manifest, the process's
 * command line and the window concerned. CreateBrowserMainParts has to run first: the package and
 * the browser context are reached through the pointer it stores, and until then the lookups yield
 * null. A renderer is set up in stages: its command line carries the Node, user agent and
 * DOM-storage choices, RenderProcessWillLaunch adds message filters and the extension list, and
 * the two preference overrides set what its pages start with. The command line and the renderer
 * preferences take the user agent from the same expansion of the manifest's pattern.
 */
#include "src/shell_content_browser_client.h"
#include "content/browser/dom_storage/dom_storage_context_impl.h"
#include "src/browser/pepper/shell_browser_pepper_host_factory.h"

#include <memory>
#include <set>

#include "base/command_line.h"
#include "base/logging.h"
#include "base/strings/string_number_conversions.h"
#include "base/strings/string_util.h"
#include "base/values.h"
#include "content/browser/loader/resource_dispatcher_host_impl.h"
#include "content/public/browser/browser_ppapi_host.h"
#include "content/public/browser/navigation_controller.h"
#include "content/public/browser/navigation_entry.h"
#include "content/public/browser/plugin_service.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/render_widget_host.h"
#include "content/public/browser/web_contents.h"
#include "content/public/common/content_switches.h"
#include "content/public/common/renderer_preferences.h"
#include "content/public/common/user_agent.h"
#include "content/public/common/web_preferences.h"
#include "extensions/browser/api/web_request/web_request_listener_filter.h"
#include "extensions/browser/renderer_startup_helper.h"
#include "src/browser/notifications/qv_notification_manager.h"
#include "src/browser/printing/printing_message_filter.h"
#include "src/browser/shell_speech_recognition_manager_delegate.h"
#include "src/common/shell_content_client.h"
#include "src/geolocation/shell_access_token_store.h"
#include "src/qv_package.h"
#include "src/qv_shell.h"
#include "src/shell_browser_context.h"
#include "src/shell_browser_main_parts.h"
#include "src/shell_devtools_delegate.h"
#include "src/shell_resource_dispatcher_host_delegate.h"
#include "src/shell_switches.h"
#include "url/gurl.h"

// Stays 0 until a renderer command line is prepared with a valid quota from the manifest.
int g_dom_storage_quota = 0;

namespace content {

namespace {

// Takes the place of "%qvver" in the manifest's user agent pattern.
const char kQvVersion[] = "0.12.2";
const char kGuestScheme[] = "chrome-guest";

// Quotas above this many megabytes would not fit the byte count.
const int kMaxDomStorageQuotaMB = 2047;

}  // namespace

ShellContentBrowserClient::ShellContentBrowserClient() = default;

ShellContentBrowserClient::~ShellContentBrowserClient() = default;

BrowserMainParts* ShellContentBrowserClient::CreateBrowserMainParts(
    const MainFunctionParams& parameters) {
  // Kept as a plain pointer, since the caller takes the object over; package() and the context
  // lookups below all go through it.
  shell_browser_main_parts_ = new ShellBrowserMainParts(parameters);
  return shell_browser_main_parts_;
}

// Null before the parts exist and also while they hold no package yet, so callers have to check
// the result.
qv::Package* ShellContentBrowserClient::package() {
  return shell_browser_main_parts_ ? shell_browser_main_parts_->package()
                                   : nullptr;
}

void ShellContentBrowserClient::AppendExtraCommandLineSwitches(
    base::CommandLine* command_line,
    int child_process_id) {
  // Other child processes, such as the GPU process, get none of the switches below.
  if (command_line->GetSwitchValueASCII(switches::kProcessType) !=
      switches::kRendererProcess) {
    return;
  }
  // The extension and user agent switches are settled before any of the later returns, so a
  // renderer that is refused Node still carries them.
  qv::Package* package = this->package();
  if (package && package->GetUseExtension())
    command_line->AppendSwitch(switches::kExtensionProcess);

  std::string user_agent;
  // A user agent already on the command line wins over the manifest's.
  if (!command_line->HasSwitch(switches::kmUserAgent) &&
      GetUserAgentManifest(&user_agent)) {
    command_line->AppendSwitchASCII(switches::kmUserAgent, user_agent);
  }

  // The first shell window found in the process decides whether its pages
  // get Node; the URL it is launched for, whether any of them could.
  GURL launch_url;
  bool found_shell = false;
  // Without a positive ID no window can be matched; found_shell then stays false and the URL test
  // further down is skipped.
  if (child_process_id > 0) {
    std::unique_ptr<RenderWidgetHostIterator> widgets =
        RenderWidgetHost::GetRenderWidgetHosts();
    while (RenderWidgetHost* widget = widgets->GetNextHost()) {
      // The iterator walks the widgets of all renderers, so those of other processes are passed
      // over, as are widgets that are not views and have no Shell to ask.
      if (widget->GetProcess()->GetID() != child_process_id ||
          !widget->IsRenderView()) {
        continue;
      }
      Shell* shell = Shell::FromRenderViewHost(RenderViewHost::From(widget));
      if (!shell)
        continue;
      // One window without Node is enough to keep it from the whole process, because the switch
      // applies to the process and not to a single page.
      if (!shell->enable_nodejs())
        return;
      // A developer tools window gets Node whatever the manifest says, but without the working
      // directory, main script and snapshot that app pages receive.
      if (shell->is_devtools()) {
        command_line->AppendSwitch(switches::kNodejs);
        return;
      }
      // Only the first window supplies the URL. The loop still goes on, since a later window in
      // the same process can end the method through either return above.
      if (!found_shell) {
        found_shell = true;
        NavigationController& controller =
            shell->web_contents()->GetController();
        // While the launch is under way the page to be shown is usually still the pending entry;
        // the visible URL serves when nothing is pending.
        launch_url = controller.GetPendingEntry()
                         ? controller.GetPendingEntry()->GetURL()
                         : shell->web_contents()->GetVisibleURL();
      }
    }
    RenderProcessHost* host = RenderProcessHost::FromID(child_process_id);
    // An isolated guest is marked as a guest first, so that the next test catches it too: guests
    // never get past this point and receive no Node.
    if (host && host->IsIsolatedGuest())
      host->SetIsGuest(true);
    if (host && host->IsGuest())
      return;
  }

  if (!package || !package->GetUseNode())
    return;
  // The URL can only rule Node out when a window was found. With no window the launch URL is
  // unknown, and the renderer is started with Node in case it needs it.
  if (found_shell && !RendererMayNeedNode(package, launch_url)) {
    VLOG(1) << "No Node for the renderer of "
            << launch_url.possibly_invalid_spec();
    return;
  }
  command_line->AppendSwitch(switches::kNodejs);
  command_line->AppendSwitchPath(switches::kWorkingDirectory, package->path());
  base::DictionaryValue* manifest = package->root();
  std::string node_main;
  if (manifest->GetString(switches::kNodeMain, &node_main))
    command_line->AppendSwitchASCII(switches::kNodeMain, node_main);
  std::string snapshot;
  if (manifest->GetString(switches::kSnapshot, &snapshot))
    command_line->AppendSwitchASCII(switches::kSnapshot, snapshot);
  // The patterns of remote pages that get Node. The manifest is the same for
  // every page of the run, so the renderer takes them from its command line.
  std::string node_remote;
  if (manifest->GetString(switches::kmRemotePages, &node_remote))
    command_line->AppendSwitchASCII(switches::kmRemotePages, node_remote);
  int quota_mb = 0;
  if (manifest->GetInteger(switches::kmDomStorageQuota, &quota_mb)) {
    // A quota that cannot be counted in bytes is refused rather than let
    // wrap around.
    if (quota_mb > 0 && quota_mb <= kMaxDomStorageQuotaMB) {
      // The shift turns megabytes into bytes: 100 becomes 104857600, and the largest accepted
      // value, 2047, becomes 2146435072, just below the int limit of 2147483647. The renderer's
      // switch carries the plain megabyte number instead.
      g_dom_storage_quota = quota_mb << 20;
      DOMStorageContextImpl::SetQuota(
          static_cast<uint32_t>(g_dom_storage_quota));
      command_line->AppendSwitchASCII(switches::kDomStorageQuota,
                                      base::IntToString(quota_mb));
    } else {
      LOG(WARNING) << "Ignoring dom_storage_quota " << quota_mb
                   << ": it must be between 1 and " << kMaxDomStorageQuotaMB;
    }
  }
}

// static
bool ShellContentBrowserClient::RendererMayNeedNode(qv::Package* package,
                                                    const GURL& url) {
  // Any non-empty pattern settles the answer without being matched against the URL, because the
  // renderer may later move to a page that does match.
  std::string node_remote;
  if (package && package->root() &&
      package->root()->GetString(switches::kmRemotePages, &node_remote) &&
      !node_remote.empty()) {
    return true;
  }
  // An empty or malformed URL says nothing about the page to come, so the answer leans towards
  // Node.
  if (!url.is_valid())
    return true;
  // Whatever is not listed counts as possibly local: with no patterns, an https page gives false,
  // while a file page or about:blank gives true.
  for (const char* remote : {"http", "https", "ftp", "ws", "wss", "data"}) {
    if (url.SchemeIs(remote))
      return false;
  }
  return true;
}

bool ShellContentBrowserClient::ShouldTryToUseExistingProcessHost(
    BrowserContext* context,
    const GURL& url) {
  // Guest pages are never put into an existing process; for all others the browser context
  // decides.
  if (url.SchemeIs(kGuestScheme))
    return false;
  return !context->ShouldCreateNewRenderer();
}

bool ShellContentBrowserClient::GetUserAgentManifest(std::string* agent) {
  return GetUserAgentFromManifest(package(), agent);
}

// static
bool ShellContentBrowserClient::GetUserAgentFromManifest(qv::Package* package,
                                                         std::string* agent) {
  if (!package)
    return false;
  // The caller's string is written only on success, so on each false return it keeps what it held.
  base::DictionaryValue* manifest = package->root();
  std::string user_agent;
  if (!manifest->GetString(switches::kmUserAgent, &user_agent))
    return false;
  std::string name, version;
  manifest->GetString(switches::kmName, &name);
  manifest->GetString("version", &version);
  // Each replacement runs over the whole string, including text put in by an earlier one, so the
  // order matters. With name "Demo" and version "1.2", "%name/%ver" becomes "Demo/1.2"; a missing
  // name or version simply makes its placeholder vanish. "%ver" does not touch "%qvver" or
  // "%webkit_ver", where no percent sign stands directly before "ver".
  base::ReplaceSubstringsAfterOffset(&user_agent, 0, "%name", name);
  base::ReplaceSubstringsAfterOffset(&user_agent, 0, "%ver", version);
  base::ReplaceSubstringsAfterOffset(&user_agent, 0, "%qvver", kQvVersion);
  base::ReplaceSubstringsAfterOffset(&user_agent, 0, "%webkit_ver",
                                     GetWebKitVersion());
  base::ReplaceSubstringsAfterOffset(&user_agent, 0, "%osinfo",
                                     BuildOSCpuInfo());
  // Checked after the replacements, because the name and version come from the manifest as well
  // and can bring in bad characters of their own.
  if (!IsValidUserAgent(user_agent)) {
    LOG(ERROR) << "The manifest's \"" << switches::kmUserAgent
               << "\" holds control characters; pages keep the default "
                  "user agent";
    return false;
  }
  *agent = user_agent;
  return true;
}

void ShellContentBrowserClient::DidCreatePpapiPlugin(
    BrowserPpapiHost* browser_host) {
  browser_host->AddHostFactoryFilter(
      std::make_unique<qv::ShellBrowserPepperHostFactory>(browser_host));
}

void ShellContentBrowserClient::OverrideWebkitPrefs(
    RenderViewHost* render_view_host,
    const GURL& url,
    WebPreferences* prefs) {
  // These are the starting values; the manifest's dictionary read further down can still change
  // Java and plugins.
  prefs->plugins_enabled = true;
  prefs->java_enabled = false;
  // Pop-ups need the user's gesture (pages with Node are exempt).
  prefs->javascript_can_open_windows_automatically = false;
  prefs->local_storage_enabled = true;
  prefs->databases_enabled = true;
  prefs->application_cache_enabled = true;
  prefs->webaudio_enabled = true;
  prefs->allow_file_access_from_file_urls = true;

  const base::CommandLine* command_line =
      base::CommandLine::ForCurrentProcess();
  // The two switches work in opposite directions: displaying insecure content is on unless
  // switched off, running it is off unless switched on.
  prefs->allow_displaying_insecure_content =
      !command_line->HasSwitch("no-displaying-insecure-content");
  prefs->allow_running_insecure_content =
      command_line->HasSwitch("allow-running-insecure-content");

  qv::Package* package = this->package();
  base::DictionaryValue* webkit = nullptr;
  if (!package || !package->root()->GetDictionary(switches::kmWebkit, &webkit))
    return;
  // GetBoolean fails when the key is missing or not a boolean, and the default set above then
  // stands.
  bool value = false;
  if (webkit->GetBoolean(switches::kmJava, &value))
    prefs->java_enabled = value;
  if (webkit->GetBoolean(switches::kmPlugin, &value))
    prefs->plugins_enabled = value;
  PluginService::GetInstance()->AddExtraPluginDir(
      package->path().AppendASCII("plugins"));
}

void ShellContentBrowserClient::OverrideRendererPrefs(
    WebContents* web_contents,
    RendererPreferences* prefs,
    const WebContents::CreateParams& params) {
  // Without a usable user agent in the manifest the override is left as the engine passed it in.
  std::string user_agent;
  if (GetUserAgentManifest(&user_agent))
    prefs->user_agent_override = user_agent;
  if (qv::Package* package = this->package())
    prefs->package_root = package->path();
  prefs->inject_js_start = params.inject_js_start;
  prefs->inject_js_end = params.inject_js_end;
  prefs->inject_css = params.inject_css;
}

void ShellContentBrowserClient::RenderProcessWillLaunch(
    RenderProcessHost* host) {
  // Filters stay with the host across relaunches: one each.
  static std::set<int>* hosts_with_filter = new std::set<int>();
  // insert() reports true only the first time an ID is seen. If host 7 is launched again after a
  // crash, its ID is already in the set and no second pair of filters is added.
  if (hosts_with_filter->insert(host->GetID()).second) {
    host->AddFilter(new qv::PrintingMessageFilter(host->GetID()));
    host->AddFilter(new extensions::WebRequestListenerFilter());
  }
  // Sent on every launch, not just the first: a relaunched process starts empty and knows no
  // extensions.
  extensions::SendExtensionsToRenderer(host);
}

void ShellContentBrowserClient::ResourceDispatcherHostCreated() {
  // The dispatcher host is handed a bare pointer, so the member has to keep the delegate alive for
  // as long as it is in use.
  resource_dispatcher_host_delegate_.reset(
      new ShellResourceDispatcherHostDelegate());
  ResourceDispatcherHostImpl::Get()->SetDelegate(
      resource_dispatcher_host_delegate_.get());
}

std::string ShellContentBrowserClient::GetApplicationLocale() {
  // Empty when the switch is absent.
  return base::CommandLine::ForCurrentProcess()->GetSwitchValueASCII(
      switches::kLang);
}

PlatformNotificationService*
ShellContentBrowserClient::GetPlatformNotificationService() {
  PlatformNotificationService* service =
      qv::QvNotificationManager::GetInstance();
  if (!service)
    NOTIMPLEMENTED();
  return service;
}

DevToolsManagerDelegate*
ShellContentBrowserClient::GetDevToolsManagerDelegate() {
  // The delegate opens its windows in the main browser context, which cannot be looked up before
  // the parts exist.
  if (!shell_browser_main_parts())
    return nullptr;
  return new ShellDevToolsDelegate(
      shell_browser_main_parts()->browser_context());
}

scoped_refptr<AccessTokenStore>
ShellContentBrowserClient::CreateAccessTokenStore() {
  // The store is created even without the parts, then with a null context.
  ShellBrowserContext* context =
      shell_browser_main_parts() ? shell_browser_main_parts()->browser_context()
                                 : nullptr;
  return new ShellAccessTokenStore(context);
}

bool ShellContentBrowserClient::AllowGeolocation(WebContents* web_contents,
                                                 const GURL& origin) {
  // Both the asking document and the window's page are the app's own.
  auto is_local = [](const GURL& url) {
    if (url.SchemeIsFile())
      return true;
    for (size_t i = 0; i < kAppLocalSchemesCount; ++i) {
      if (url.SchemeIs(kAppLocalSchemes[i]))
        return true;
    }
    return false;
  };
  // Both tests are needed: a network frame inside an app page fails on its origin, and a local
  // frame inside a network page fails on the window's URL. A request without a window is refused.
  return web_contents && is_local(origin) &&
         is_local(web_contents->GetLastCommittedURL());
}

SpeechRecognitionManagerDelegate*
ShellContentBrowserClient::CreateSpeechRecognitionManagerDelegate() {
  return new speech::ShellSpeechRecognitionManagerDelegate();
}

}  // namespace content
