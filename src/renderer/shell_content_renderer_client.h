// Copyright (c) The qv authors.
// The system's renderer-process client. It sets the renderer up when its
// thread starts (current folder, storage quota, the process observer, the
// CORS-enabled schemes, the page engine with Node), decides for each page
// whether it gets Node, gives such pages the Node context's token and
// Node's objects (require, process, Buffer, global, root, window.require),
// and reports Node's uncaught exceptions to the browser.

#ifndef SRC_RENDERER_SHELL_CONTENT_RENDERER_CLIENT_H_
#define SRC_RENDERER_SHELL_CONTENT_RENDERER_CLIENT_H_

#include <memory>
#include <string>

#include "base/strings/string16.h"
#include "content/public/renderer/content_renderer_client.h"
#include "src/renderer/node_enable_policy.h"
#include "url/url_pattern_set.h"
#include "v8.h"

namespace blink {
class NodeInitializationHooks;
class WebLocalFrame;
}  // namespace blink

namespace extensions {
class Dispatcher;
class DispatcherDelegate;
class ShellExtensionsClient;
}  // namespace extensions

namespace content {

class RendererBlinkPlatformImpl;
class ShellRenderProcessObserver;

class ShellContentRendererClient : public ContentRendererClient {
 public:
  // The window.require script every page with Node's objects runs.
  static const char kWindowRequireScript[];
  // Script name and text of the first API call in a page with Node.
  static const char kInitialRequireName[];
  static const char kInitialRequireScript[];

  ShellContentRendererClient();
  ~ShellContentRendererClient() override;
  ShellContentRendererClient(const ShellContentRendererClient&) = delete;
  ShellContentRendererClient& operator=(const ShellContentRendererClient&) =
      delete;

  // The client of this process, or null.
  static ShellContentRendererClient* Get();

  // ContentRendererClient:
  void RenderThreadStarted() override;
  // Each view gets the API's event dispatcher and the observer that runs
  // the injected scripts; both go with the view.
  void RenderFrameCreated(RenderFrame* render_frame) override;
  void RenderViewCreated(RenderView* render_view) override;
  bool ForwardToExtensionDispatcher(const IPC::Message& message) override;
  void DidCreateScriptContext(blink::WebLocalFrame* frame,
                              v8::Local<v8::Context> context,
                              int extension_group,
                              int world_id) override;
  void WillSetSecurityToken(blink::WebLocalFrame* frame,
                            v8::Local<v8::Context> context) override;
  // The Node context stops carrying a released page's script state, which
  // goes with the page.
  void WillReleaseScriptContext(blink::WebLocalFrame* frame,
                                v8::Local<v8::Context> context,
                                int world_id) override;
  void SetFallbackURL(const base::string16& url) override;
  // The page's "new-win-policy" handler decides.
  void GetNavigationPolicy(RenderView* render_view,
                           blink::WebLocalFrame* frame,
                           const blink::WebURLRequest& request,
                           blink::WebNavigationPolicy* policy,
                           blink::WebString* manifest) override;

  bool ShouldEnableNode(blink::WebLocalFrame* frame);

  // The main-module script for a page whose package root is |root|: it
  // names process.mainModule after the page while the main module has no
  // file yet. The root is written as a JavaScript string literal.
  static std::string MainModuleScript(const std::string& root);
  // |text| as the body of a single-quoted JavaScript string.
  static std::string EscapeForSingleQuotedString(const std::string& text);

  // For tests: sees every report OnNodeUncaughtException makes, with the
  // view it goes to (null when there is none and nothing is sent).
  using UncaughtExceptionObserver = void (*)(RenderView* view,
                                             const std::string& report);
  static void SetUncaughtExceptionObserverForTesting(
      UncaughtExceptionObserver observer);

  // For tests: the patterns and root a view would give.
  void set_node_remote_for_testing(const URLPatternSet& patterns) {
    node_remote_ = patterns;
  }

 private:
  void InstallNodeInPage(blink::WebLocalFrame* frame,
                         v8::Local<v8::Context> context);
  void SetMainModuleScript(blink::WebLocalFrame* frame,
                           v8::Local<v8::Context> context);
  void RemoveNodeFromPage(blink::WebLocalFrame* frame,
                          v8::Local<v8::Context> context);
  static void OnNodeUncaughtException(
      const v8::FunctionCallbackInfo<v8::Value>& info);

  // Made only in an extension process ("extension-process").
  std::unique_ptr<extensions::ShellExtensionsClient> extensions_client_;
  std::unique_ptr<extensions::DispatcherDelegate>
      extension_dispatcher_delegate_;
  std::unique_ptr<extensions::Dispatcher> extension_dispatcher_;
  std::unique_ptr<ShellRenderProcessObserver> observer_;
  std::unique_ptr<RendererBlinkPlatformImpl> platform_;
  std::unique_ptr<blink::NodeInitializationHooks> node_hooks_;
  // The "node-remote" patterns of this renderer's pages.
  URLPatternSet node_remote_;
  // The package root, for app:// pages' main module.
  std::string package_root_;
  bool fallback_url_set_ = false;
  std::string fallback_url_;
};

// Makes the renderer's main thread run the libuv pump and starts Node's
// per-process state before the engine's renderer main; the client's
// constructor registers it as the "renderer" role's main.
int ShellRendererMain(const struct MainFunctionParams& parameters);

}  // namespace content

#endif  // SRC_RENDERER_SHELL_CONTENT_RENDERER_CLIENT_H_
