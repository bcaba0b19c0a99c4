// Copyright (c) The qv authors.

#include "src/renderer/qv_render_view_observer.h"

#include <cairo.h>

#include "base/files/file_util.h"
#include "base/logging.h"
#include "blink/public/platform/web_string.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_script_source.h"
#include "blink/public/web/web_view.h"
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
  // Judges the name alone, without touching the disk, and leaves path unset on refusal. With a
  // root of /app, "js/a.js" gives /app/js/a.js, while "../a.js" and "/js/a.js" are refused.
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

// The style sheet belongs to the whole view, so only the top frame, the one without a parent, sets
// it. The start script runs in child frames as well.
void QvRenderViewObserver::DidCreateDocumentElement(
    blink::WebLocalFrame* frame) {
  if (!render_view())
    return;
  if (frame && !frame->parent())
    InjectStyleSheet(render_view()->GetRendererPreferences().inject_css);
  InjectScript(render_view()->GetRendererPreferences().inject_js_start, frame);
}

// Sends the complete current list, even when it is empty, so the browser also learns that the last
// region has gone.
void QvRenderViewObserver::DraggableRegionsChanged() {
  blink::WebView* view = render_view() ? render_view()->GetWebView() : nullptr;
  if (!view)
    return;
  std::vector<DraggableRegion> regions;
  for (const blink::WebDraggableRegion& region : view->draggableRegions()) {
    DraggableRegion item;
    item.draggable = region.draggable;
    item.bounds = gfx::Rect(region.bounds.x, region.bounds.y,
                            region.bounds.width, region.bounds.height);
    regions.push_back(item);
  }
  Send(new QvViewHostMsg_UpdateDraggableRegions(routing_id(), regions));
}

// Callers must have checked render_view(). The sheet is set in any case: with no name, a refused
// name or an unreadable file, css is empty and replaces whatever sheet was set before.
void QvRenderViewObserver::InjectStyleSheet(const std::string& name) {
  blink::WebView* view = render_view()->GetWebView();
  if (!view)
    return;
  std::string css;
  base::FilePath path;
  if (!name.empty()) {
    if (!InjectScriptPath(render_view()->GetRendererPreferences().package_root,
                          name, &path)) {
      LOG(WARNING) << "Refused to inject the style sheet \"" << name
                   << "\": not a file inside the application package";
    } else if (!base::ReadFileToString(path, &css)) {
      LOG(WARNING) << "Failed to load css file: " << path.value();
      // A failed read can leave part of the file behind, and half a sheet should not be applied.
      css.clear();
    }
  }
  view->setUserStyleSheet(css);
}

void QvRenderViewObserver::DidFinishDocumentLoad(blink::WebLocalFrame* frame) {
  if (render_view())
    InjectScript(render_view()->GetRendererPreferences().inject_js_end, frame);
}

// Callers must have checked render_view(). A refused or unreadable file is logged and nothing
// runs; the page itself carries on.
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
  // The source has no URL of its own, and its lines are numbered from 1.
  frame->executeScript(blink::WebScriptSource(
      blink::WebString::fromUTF8(source), blink::WebURL(), 1));
}

// static
SkBitmap QvRenderViewObserver::PaintSnapshot(blink::WebView* view) {
  // Stays empty and is what the failure paths return; the pixels are built in a separate canvas,
  // so a half-painted image does not get out.
  SkBitmap bitmap;
  if (!view || !view->mainFrame())
    return bitmap;
  // Brings the layout up to date before the view is measured and painted.
  view->layout();
  const blink::WebSize size = view->size();
  if (size.isEmpty())
    return bitmap;
  // The canvas paints straight into the bitmap's pixels, whose layout is
  // cairo's ARGB32. A canvas that cannot be made leaves the bitmap empty.
  SkBitmap canvas;
  if (!canvas.allocN32Pixels(size.width, size.height, true))
    return bitmap;
  // Cairo borrows the pixels and does not own them, so canvas has to outlive the surface. The
  // stride comes from the bitmap, so both agree on where a row starts.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(canvas.getPixels()), CAIRO_FORMAT_ARGB32,
      size.width, size.height, static_cast<int>(canvas.rowBytes()));
  // Cairo returns an error surface rather than null, and that too has to be destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return bitmap;
  }
  cairo_t* cr = cairo_create(surface);
  view->paint(cr, blink::WebRect(0, 0, size.width, size.height));
  // A cairo context keeps its first error, so this one check covers both its creation and the
  // painting. It must be read before the context is destroyed.
  const bool painted = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  // Completes pending drawing into the bitmap's memory before the pixels are used.
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  if (!painted)
    return bitmap;
  // A transparent view keeps its alpha channel (unpremultiplied by the
  // encoder); an opaque one has none.
  canvas.setIsOpaque(!view->isTransparent());
  return canvas;
}

// Without a render view, PaintSnapshot() gets null and yields an empty bitmap, so the browser
// still gets its reply.
void QvRenderViewObserver::OnCaptureSnapshot() {
  // Sent also when nothing could be painted: the browser decides what an
  // empty bitmap means.
  Send(new QvViewHostMsg_Snapshot(
      routing_id(),
      PaintSnapshot(render_view() ? render_view()->GetWebView() : nullptr)));
}

}  // namespace qv
