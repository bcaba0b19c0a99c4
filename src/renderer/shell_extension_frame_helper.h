// The extension process's helper of each render frame: passes the frame's
// released script contexts to the extension dispatcher. Every helper is in
// a process-wide map from its frame.

#ifndef QV_SRC_RENDERER_SHELL_EXTENSION_FRAME_HELPER_H_
#define QV_SRC_RENDERER_SHELL_EXTENSION_FRAME_HELPER_H_

#include "content/public/renderer/render_frame_observer.h"

namespace extensions {

class Dispatcher;

class ShellExtensionFrameHelper : public content::RenderFrameObserver {
 public:
  ShellExtensionFrameHelper(content::RenderFrame* render_frame,
                            Dispatcher* dispatcher);
  ~ShellExtensionFrameHelper() override;
  ShellExtensionFrameHelper(const ShellExtensionFrameHelper&) = delete;
  ShellExtensionFrameHelper& operator=(const ShellExtensionFrameHelper&) =
      delete;

  // The helper of |render_frame|, or null.
  static ShellExtensionFrameHelper* Get(content::RenderFrame* render_frame);

  // content::RenderFrameObserver:
  void WillReleaseScriptContext(v8::Local<v8::Context> context,
                                int world_id) override;

 private:
  content::RenderFrame* frame_;
  Dispatcher* dispatcher_;
};

}  // namespace extensions

#endif  // QV_SRC_RENDERER_SHELL_EXTENSION_FRAME_HELPER_H_
