// Copyright (c) The qv authors.

#include "src/renderer/qv_render_view_observer.h"

#include "base/files/file_util.h"
#include "base/logging.h"
#include "blink/public/platform/web_string.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_script_source.h"
#include "content/public/common/renderer_preferences.h"
#include "content/public/renderer/render_view.h"
#include "ipc/ipc_message_macros.h"
#include "src/common/qv_messages.h"
#include "ui/gfx/skia/sk_bitmap.h"

namespace qv {

QvRenderViewObserver::QvRenderViewObserver(content::RenderView* render_view)
    : content::RenderViewObserver(render_view) {}

QvRenderViewObserver::~QvRenderViewObserver() = default;

// static
bool QvRenderViewObserver::InjectScriptPath(const base::FilePath& root,
                                            const std::string& name,
                                            base::FilePath* path) {
  if (name.empty())
    return false;
  const base::FilePath relative = base::FilePath::FromUTF8Unsafe(name);
  if (relative.IsAbsolute() || relative.ReferencesParent())
    return false;
  *path = root.Append(relative);
  return true;
}

bool QvRenderViewObserver::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(QvRenderViewObserver, message)
  IPC_MESSAGE_HANDLER(QvViewMsg_CaptureSnapshot, OnCaptureSnapshot)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void QvRenderViewObserver::DidCreateDocumentElement(
    blink::WebLocalFrame* frame) {
  if (render_view())
    InjectScript(render_view()->GetRendererPreferences().inject_js_start,
                 frame);
}

void QvRenderViewObserver::DidFinishDocumentLoad(blink::WebLocalFrame* frame) {
  if (render_view())
    InjectScript(render_view()->GetRendererPreferences().inject_js_end, frame);
}

void QvRenderViewObserver::InjectScript(const std::string& name,
                                        blink::WebLocalFrame* frame) {
  if (name.empty() || !frame)
    return;
  base::FilePath path;
  if (!InjectScriptPath(render_view()->GetRendererPreferences().package_root,
                        name, &path)) {
    LOG(WARNING) << "Refused to inject the script \"" << name
                 << "\": not a file inside the application package";
    return;
  }
  std::string source;
  if (!base::ReadFileToString(path, &source)) {
    LOG(WARNING) << "Failed to load js script file: " << path.value();
    return;
  }
  frame->executeScript(blink::WebScriptSource(
      blink::WebString::fromUTF8(source), blink::WebURL(), 1));
}

void QvRenderViewObserver::OnCaptureSnapshot() {
  // The page engine has no layout or painting, so there is nothing to
  // paint from: the browser gets the empty bitmap that stands for a view
  // that could not be painted.
  Send(new QvViewHostMsg_Snapshot(routing_id(), SkBitmap()));
}

}  // namespace qv
