/*
 * Default answers for clients that do not override these hooks: an empty context handle and false,
 * with |name| and |bitmap| left untouched.
 */
#include "content/public/renderer/content_renderer_client.h"

#include "v8-context.h"
#include "v8-local-handle.h"

namespace content {

v8::Local<v8::Context> ContentRendererClient::GetInspectableContext(
    v8::Isolate* isolate,
    std::string* name) {
  return v8::Local<v8::Context>();
}

bool ContentRendererClient::PaintViewSnapshot(RenderView* render_view,
                                              SkBitmap* bitmap) {
  return false;
}

}  // namespace content
