// Copyright (c) The qv authors.
// The system's render-process observer. Once the page engine is up it
// registers the dispatcher bindings for every page context. It passes the
// browser's process-wide notices to the page-side App object ("open" and
// "reopen"), clears the engine's resource cache on request, and on the
// browser's will-quit message runs Node's exit event and at-exit hooks, so
// that a page's process.on('exit') handlers run before the application
// ends.

#ifndef SRC_RENDERER_SHELL_RENDER_PROCESS_OBSERVER_H_
#define SRC_RENDERER_SHELL_RENDER_PROCESS_OBSERVER_H_

#include <string>

#include "content/public/renderer/render_process_observer.h"

namespace content {

class ShellRenderProcessObserver : public RenderProcessObserver {
 public:
  // Registers itself with the render thread, when there is one.
  ShellRenderProcessObserver();
  ~ShellRenderProcessObserver() override;

  // RenderProcessObserver:
  bool OnControlMessageReceived(const IPC::Message& message) override;
  void OnRenderProcessShutdown() override;
  void WebKitInitialized() override;

  bool webkit_initialized() const { return webkit_initialized_; }

  // Runs Node's exit event and at-exit hooks once per process, in the Node
  // context; nothing without a Node environment. True when they ran now.
  static bool RunNodeExitHandlers();

 private:
  // A second launch handed over |text| (its command line or path).
  void OnOpen(const std::string& text);
  void OnReopen();
  void OnClearCache();

  bool webkit_initialized_ = false;
};

}  // namespace content

#endif  // SRC_RENDERER_SHELL_RENDER_PROCESS_OBSERVER_H_
