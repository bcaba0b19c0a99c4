#include "extensions/browser/process_manager.h"

#include "base/logging.h"
#include "content/public/browser/notification_details.h"
#include "content/public/browser/notification_service.h"
#include "content/public/browser/notification_source.h"
#include "content/public/browser/notification_types.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/browser/web_contents.h"
#include "extensions/browser/extension_host.h"
#include "extensions/browser/extension_registry.h"
#include "extensions/browser/extensions_browser_client.h"
#include "extensions/browser/notification_types.h"
#include "extensions/browser/process_map.h"

namespace extensions {

ProcessManager::ProcessManager(content::BrowserContext* context)
    : browser_context_(context) {
  registrar_.Add(this, NOTIFICATION_EXTENSIONS_READY,
                 content::Source<content::BrowserContext>(context));
  registrar_.Add(this, NOTIFICATION_EXTENSION_LOADED,
                 content::Source<content::BrowserContext>(context));
  registrar_.Add(this, content::NOTIFICATION_RENDERER_PROCESS_CLOSED,
                 content::NotificationService::AllSources());
}

ProcessManager::~ProcessManager() {
  CloseBackgroundHosts();
}

ExtensionHost* ProcessManager::CreateBackgroundHost(
    const Extension* extension) {
  if (!extension || !extension->has_background_page())
    return nullptr;
  ExtensionsBrowserClient* client = ExtensionsBrowserClient::Get();
  if (client && !client->IsBackgroundPageWanted(extension))
    return nullptr;
  if (ExtensionHost* host = GetBackgroundHostForExtension(extension->id()))
    return host;
  auto host = std::make_unique<ExtensionHost>(extension, browser_context_,
                                              extension->GetBackgroundURL());
  ExtensionHost* raw = host.get();
  background_hosts_[extension->id()] = std::move(host);
  raw->CreateRenderViewSoon();
  return raw;
}

ExtensionHost* ProcessManager::GetBackgroundHostForExtension(
    const std::string& id) const {
  auto it = background_hosts_.find(id);
  return it == background_hosts_.end() ? nullptr : it->second.get();
}

void ProcessManager::CloseBackgroundHosts() {
  std::map<std::string, std::unique_ptr<ExtensionHost>> hosts;
  hosts.swap(background_hosts_);
  hosts.clear();
}

void ProcessManager::Observe(int type,
                             const content::NotificationSource& source,
                             const content::NotificationDetails& details) {
  if (type == NOTIFICATION_EXTENSIONS_READY) {
    ready_ = true;
    for (const auto& entry :
         ExtensionRegistry::Get(browser_context_)->enabled_extensions()) {
      CreateBackgroundHost(entry.second.get());
    }
  } else if (type == NOTIFICATION_EXTENSION_LOADED) {
    // Before the system is ready the ready notification makes them all.
    const Extension* extension =
        content::Details<const Extension>(details).ptr();
    ExtensionsBrowserClient* client = ExtensionsBrowserClient::Get();
    if (client && !client->IsShuttingDown() && ready_)
      CreateBackgroundHost(extension);
  } else if (type == content::NOTIFICATION_RENDERER_PROCESS_CLOSED) {
    content::RenderProcessHost* process =
        content::Source<content::RenderProcessHost>(source).ptr();
    auto* closed =
        content::Details<content::RenderProcessHost::RendererClosedDetails>(
            details)
            .ptr();
    if (!process)
      return;
    ProcessMap::Get(browser_context_)->RemoveAllFromProcess(process->GetID());
    for (const auto& entry : background_hosts_) {
      ExtensionHost* host = entry.second.get();
      if (host->host_contents()->GetRenderProcessHost() != process)
        continue;
      LOG(WARNING) << "The background page of " << entry.first << " ended with "
                   << (closed ? closed->exit_code : -1);
      if (ExtensionsBrowserClient* client = ExtensionsBrowserClient::Get())
        client->OnBackgroundHostGone(host->extension(),
                                     closed ? closed->exit_code : 0);
      return;
    }
  }
}

}  // namespace extensions
