/*
 * Passes a view's document-element notices on to the dispatcher; the helper keeps only a plain
 * pointer to it, so the dispatcher has to outlive the helper.
 */
#include "extensions/renderer/extension_helper.h"

#include "extensions/renderer/dispatcher.h"

namespace extensions {

ExtensionHelper::ExtensionHelper(content::RenderView* render_view,
                                 Dispatcher* dispatcher)
    : content::RenderViewObserver(render_view), dispatcher_(dispatcher) {}

ExtensionHelper::~ExtensionHelper() = default;

void ExtensionHelper::DidCreateDocumentElement(blink::WebLocalFrame* frame) {
  dispatcher_->DidCreateDocumentElement(frame);
}

}  // namespace extensions
