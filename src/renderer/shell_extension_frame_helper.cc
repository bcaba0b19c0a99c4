#include "src/renderer/shell_extension_frame_helper.h"

#include <map>

#include "content/public/renderer/render_frame.h"
#include "extensions/renderer/dispatcher.h"
#include "v8.h"

namespace extensions {

namespace {

using FrameObserverMap =
    std::map<content::RenderFrame*, ShellExtensionFrameHelper*>;

FrameObserverMap& FrameObservers() {
  static auto* map = new FrameObserverMap();
  return *map;
}

}  // namespace

ShellExtensionFrameHelper::ShellExtensionFrameHelper(
    content::RenderFrame* render_frame,
    Dispatcher* dispatcher)
    : content::RenderFrameObserver(render_frame),
      frame_(render_frame),
      dispatcher_(dispatcher) {
  FrameObservers()[render_frame] = this;
}

ShellExtensionFrameHelper::~ShellExtensionFrameHelper() {
  auto it = FrameObservers().find(frame_);
  if (it != FrameObservers().end() && it->second == this)
    FrameObservers().erase(it);
}

// static
ShellExtensionFrameHelper* ShellExtensionFrameHelper::Get(
    content::RenderFrame* render_frame) {
  auto it = FrameObservers().find(render_frame);
  return it == FrameObservers().end() ? nullptr : it->second;
}

void ShellExtensionFrameHelper::WillReleaseScriptContext(
    v8::Local<v8::Context> context,
    int world_id) {
  dispatcher_->WillReleaseScriptContext(frame_->GetWebFrame(), context,
                                        world_id);
}

}  // namespace extensions
