// Tells each renderer process, before it runs any page, the enabled
// extensions of its browser context (ExtensionMsg_Loaded), so that its
// extension dispatcher can classify the contexts of their pages.

#ifndef EXTENSIONS_BROWSER_RENDERER_STARTUP_HELPER_H_
#define EXTENSIONS_BROWSER_RENDERER_STARTUP_HELPER_H_

namespace base {
class ListValue;
}

namespace content {
class BrowserContext;
class RenderProcessHost;
}  // namespace content

namespace extensions {

// Called when |host| is about to launch (its channel exists).
void SendExtensionsToRenderer(content::RenderProcessHost* host);

// The loaded-extensions list ExtensionMsg_Loaded carries for |context|.
void BuildLoadedList(content::BrowserContext* context, base::ListValue* list);

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_RENDERER_STARTUP_HELPER_H_
