// Copyright (c) The qv authors.
// Runs the application's injected scripts in every frame of a view (the
// "inject-js-start" file when a document starts, the "inject-js-end" file
// once it has been parsed) and answers the browser's page capture.

#ifndef SRC_RENDERER_QV_RENDER_VIEW_OBSERVER_H_
#define SRC_RENDERER_QV_RENDER_VIEW_OBSERVER_H_

#include <string>

#include "base/files/file_path.h"
#include "content/public/renderer/render_view_observer.h"

class SkBitmap;

namespace blink {
class WebLocalFrame;
class WebView;
}  // namespace blink

namespace content {
class RenderView;
}

namespace qv {

class QvRenderViewObserver : public content::RenderViewObserver {
 public:
  explicit QvRenderViewObserver(content::RenderView* render_view);
  ~QvRenderViewObserver() override;
  QvRenderViewObserver(const QvRenderViewObserver&) = delete;
  QvRenderViewObserver& operator=(const QvRenderViewObserver&) = delete;

  // The file an inject name stands for: |name| below the package |root|.
  // False for a name that could leave the package (absolute, or with a
  // ".." component) and for an empty one.
  static bool InjectScriptPath(const base::FilePath& root,
                               const std::string& name,
                               base::FilePath* path);

  // Lays |view| out and paints it into an opaque 32-bit bitmap of the
  // view's size; an empty bitmap when the view has no main frame, a zero
  // size, or the canvas cannot be made.
  static SkBitmap PaintSnapshot(blink::WebView* view);

  // content::RenderViewObserver:
  bool OnMessageReceived(const IPC::Message& message) override;
  using content::RenderViewObserver::DidFinishDocumentLoad;
  void DidCreateDocumentElement(blink::WebLocalFrame* frame) override;
  void DraggableRegionsChanged() override;
  void DidFinishDocumentLoad(blink::WebLocalFrame* frame) override;

 private:
  // The package's "inject-css" sheet becomes the view's user sheet.
  void InjectStyleSheet(const std::string& name);
  void InjectScript(const std::string& name, blink::WebLocalFrame* frame);
  void OnCaptureSnapshot();
};

}  // namespace qv

#endif  // SRC_RENDERER_QV_RENDER_VIEW_OBSERVER_H_
