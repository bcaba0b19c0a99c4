/*
 * Connects the engine's remote debugging to the app's windows. StartShellDevToolsHttpHandler opens
 * the listener, with one delegate supplying its discovery page, while ShellDevToolsDelegate lists
 * the debuggable targets and opens new ones. A URL asked for through the port has to pass
 * MayOpenThroughDebuggingPort before a window is created. Each target handed out is a
 * ShellDevToolsTarget, a thin wrapper that passes most questions on to the agent host it holds.
 */
#include "src/shell_devtools_delegate.h"

#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/logging.h"
#include "base/strings/string_number_conversions.h"
#include "content/public/browser/devtools_agent_host.h"
#include "content/public/browser/devtools_http_handler.h"
#include "content/public/browser/web_contents.h"
#include "ipc/ipc_message.h"
#include "net/base/net_errors.h"
#include "src/net/app_path.h"
#include "src/qv_package.h"
#include "src/qv_resources.h"
#include "src/qv_shell.h"
#include "ui/base/resource/resource_bundle.h"
#include "url/file_url.h"
#include "url/gurl.h"

namespace content {

namespace {

const char kRemoteDebuggingPort[] = "remote-debugging-port";

}  // namespace

// Zero stands for "no usable port": the switch is missing, is not a whole number, or lies outside
// 1 to 65534. So "9222" gives 9222, while "9222x" and "65535" both give 0.
int GetRemoteDebuggingPort(const base::CommandLine& command_line) {
  if (!command_line.HasSwitch(kRemoteDebuggingPort))
    return 0;
  int port = 0;
  if (!base::StringToInt(command_line.GetSwitchValueASCII(kRemoteDebuggingPort),
                         &port) ||
      port < 1 || port > 65534) {
    return 0;
  }
  return port;
}

DevToolsHttpHandler* StartShellDevToolsHttpHandler(
    BrowserContext* browser_context,
    const base::CommandLine& command_line) {
  // Listens on the loopback interface, so only programs on the same machine can connect. The port
  // is not checked again here: a missing or refused one reaches the factory as 0.
  std::unique_ptr<DevToolsHttpHandler::ServerSocketFactory> factory(
      new DevToolsHttpHandler::ServerSocketFactory(
          "127.0.0.1", GetRemoteDebuggingPort(command_line), 1));
  return DevToolsHttpHandler::Start(
      std::move(factory), std::string(),
      new ShellDevToolsHttpHandlerDelegate(browser_context), base::FilePath());
}

// Only file URLs are held to the package folder; any other valid URL passes. With no package the
// root is empty and every file URL is refused.
bool MayOpenThroughDebuggingPort(const GURL& url,
                                 const base::FilePath& package_root) {
  if (!url.is_valid())
    return false;
  if (!url.SchemeIsFile())
    return true;
  base::FilePath path;
  base::FilePath resolved;
  // The order counts: the URL must first convert to a path before that path can be resolved
  // against the root.
  return !package_root.empty() && net::FileURLToFilePath(url, &path) &&
         qv::ResolvePathUnderRoot(package_root, path, &resolved) == net::OK;
}

// Gives the type word reported for a target; agents that are neither pages nor service workers are
// lumped together as "other".
std::string DevToolsTargetTypeName(int agent_type) {
  switch (agent_type) {
    case DevToolsAgentHost::TYPE_WEB_CONTENTS:
      return "page";
    case DevToolsAgentHost::TYPE_SERVICE_WORKER:
      return "service_worker";
    default:
      return "other";
  }
}

ShellDevToolsHttpHandlerDelegate::ShellDevToolsHttpHandlerDelegate(
    BrowserContext* browser_context)
    : browser_context_(browser_context) {}

ShellDevToolsHttpHandlerDelegate::~ShellDevToolsHttpHandlerDelegate() = default;

std::string ShellDevToolsHttpHandlerDelegate::GetDiscoveryPageHTML() {
  // The page lives in the resource bundle, so without a loaded bundle the answer is an empty page
  // rather than a failed lookup.
  if (!ui::ResourceBundle::HasSharedInstance())
    return std::string();
  return std::string(ui::ResourceBundle::GetSharedInstance().GetRawDataResource(
      IDR_QV_DEVTOOLS_DISCOVERY_PAGE));
}

bool ShellDevToolsHttpHandlerDelegate::BundlesFrontendResources() {
  return true;
}

// No folder is named, in keeping with the front end being reported as bundled.
base::FilePath ShellDevToolsHttpHandlerDelegate::GetDebugFrontendDir() {
  return base::FilePath();
}

ShellDevToolsDelegate::ShellDevToolsDelegate(BrowserContext* browser_context)
    : browser_context_(browser_context) {}

ShellDevToolsDelegate::~ShellDevToolsDelegate() = default;

base::DictionaryValue* ShellDevToolsDelegate::HandleCommand(
    DevToolsAgentHost* agent_host,
    base::DictionaryValue* command) {
  // Null means the command was not handled here, which leaves it to the engine's own protocol
  // handlers.
  return nullptr;
}

std::unique_ptr<DevToolsTarget> ShellDevToolsDelegate::CreateNewTarget(
    const GURL& url) {
  qv::Package* package = Shell::GetPackage();
  // Tested before Shell::Create, so a refused URL leaves no window behind and the caller gets
  // null.
  if (!MayOpenThroughDebuggingPort(
          url, package ? package->path() : base::FilePath())) {
    LOG(WARNING) << "Remote debugging does not open "
                 << url.possibly_invalid_spec() << ": not a page of the app";
    return nullptr;
  }
  // The new window has no opener, and MSG_ROUTING_NONE leaves the choice of its route to the
  // engine.
  Shell* shell =
      Shell::Create(browser_context_, url, nullptr, IPC::MSG_ROUTING_NONE);
  return std::unique_ptr<DevToolsTarget>(new ShellDevToolsTarget(
      DevToolsAgentHost::GetOrCreateFor(shell->web_contents())));
}

void ShellDevToolsDelegate::EnumerateTargets(TargetCallback callback) {
  TargetList targets;
  // Covers every agent host, service workers included, and creates hosts for pages that had none
  // yet.
  for (const scoped_refptr<DevToolsAgentHost>& host :
       DevToolsAgentHost::GetOrCreateAll()) {
    targets.push_back(new ShellDevToolsTarget(host));
  }
  // The targets go out as bare pointers; nothing here keeps or deletes them, so they are the
  // receiver's from this call on.
  callback.Run(targets);
}

std::string ShellDevToolsDelegate::GetPageThumbnailData(const GURL& url) {
  return std::string();
}

ShellDevToolsTarget::ShellDevToolsTarget(
    scoped_refptr<DevToolsAgentHost> agent_host)
    : agent_host_(agent_host) {
  // This engine's history entries carry no favicon, so the URL stays empty.
  if (WebContents* contents = agent_host_->GetWebContents())
    last_activity_time_ = contents->GetLastActiveTime();
}

ShellDevToolsTarget::~ShellDevToolsTarget() = default;

// The ID, like the title, URL and attached state, is asked of the agent host on each call and so
// follows the live page.
std::string ShellDevToolsTarget::GetId() const {
  return agent_host_->GetId();
}
std::string ShellDevToolsTarget::GetParentId() const {
  return std::string();
}
std::string ShellDevToolsTarget::GetType() const {
  return DevToolsTargetTypeName(agent_host_->GetType());
}
std::string ShellDevToolsTarget::GetTitle() const {
  return agent_host_->GetTitle();
}
std::string ShellDevToolsTarget::GetDescription() const {
  return std::string();
}
GURL ShellDevToolsTarget::GetURL() const {
  return agent_host_->GetURL();
}
GURL ShellDevToolsTarget::GetFaviconURL() const {
  return favicon_url_;
}
// A snapshot from the constructor, unlike the title and URL: it does not move while this target
// lives. Agents without web contents, such as service workers, keep the member's initial value.
base::TimeTicks ShellDevToolsTarget::GetLastActivityTime() const {
  return last_activity_time_;
}
bool ShellDevToolsTarget::IsAttached() const {
  return agent_host_->IsAttached();
}
// The target holds a counted reference, so the agent host stays alive at least as long as the
// target does.
scoped_refptr<DevToolsAgentHost> ShellDevToolsTarget::GetAgentHost() const {
  return agent_host_;
}
bool ShellDevToolsTarget::Activate() const {
  return agent_host_->Activate();
}
bool ShellDevToolsTarget::Close() const {
  return agent_host_->Close();
}

}  // namespace content
