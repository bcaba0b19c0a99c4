// A view's extension helper: tells the dispatcher when a document element
// of one of the view's frames is made (for the default app stylesheets).

#ifndef EXTENSIONS_RENDERER_EXTENSION_HELPER_H_
#define EXTENSIONS_RENDERER_EXTENSION_HELPER_H_

#include "content/public/renderer/render_view_observer.h"

namespace extensions {

class Dispatcher;

class ExtensionHelper : public content::RenderViewObserver {
 public:
  ExtensionHelper(content::RenderView* render_view, Dispatcher* dispatcher);
  ~ExtensionHelper() override;
  ExtensionHelper(const ExtensionHelper&) = delete;
  ExtensionHelper& operator=(const ExtensionHelper&) = delete;

  // content::RenderViewObserver:
  void DidCreateDocumentElement(blink::WebLocalFrame* frame) override;

 private:
  Dispatcher* dispatcher_;
};

}  // namespace extensions

#endif  // EXTENSIONS_RENDERER_EXTENSION_HELPER_H_
