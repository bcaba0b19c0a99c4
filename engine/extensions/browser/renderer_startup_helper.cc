/*
 * Packs the enabled extensions of a browser context into a list of dictionaries and sends it to a
 * renderer as one message. Dispatcher::OnLoaded reads the same four keys and skips an item that
 * lacks one, so both sides must change together.
 */
#include "extensions/browser/renderer_startup_helper.h"

#include "content/public/browser/render_process_host.h"
#include "extensions/browser/extension_registry.h"
#include "extensions/browser/extensions_browser_client.h"
#include "extensions/common/extension_messages.h"

namespace extensions {

void BuildLoadedList(content::BrowserContext* context, base::ListValue* list) {
  for (const auto& entry :
       ExtensionRegistry::Get(context)->enabled_extensions()) {
    const Extension* extension = entry.second.get();
    auto item = std::make_unique<base::DictionaryValue>();
    item->SetString("id", extension->id());
    item->SetString("path", extension->path().AsUTF8Unsafe());
    item->SetInteger("location", extension->location());
    // The list owns its values, so it takes a deep copy and the extension keeps its own manifest.
    item->Set("manifest", extension->manifest()->DeepCopy());
    list->Append(std::move(item));
  }
}

void SendExtensionsToRenderer(content::RenderProcessHost* host) {
  ExtensionsBrowserClient* client = ExtensionsBrowserClient::Get();
  if (!host || !client || !client->IsValidContext(host->GetBrowserContext()))
    return;
  base::ListValue loaded;
  BuildLoadedList(client->GetOriginalContext(host->GetBrowserContext()),
                  &loaded);
  // With nothing enabled no message goes out.
  if (!loaded.empty())
    host->Send(new ExtensionMsg_Loaded(loaded));
}

}  // namespace extensions
