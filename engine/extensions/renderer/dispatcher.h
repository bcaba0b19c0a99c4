// The renderer's extension dispatcher (a render-process observer): it
// learns the extensions of its browser context (ExtensionMsg_Loaded) and
// which run here (ExtensionMsg_ActivateExtension), classifies each new
// script context, gives the blessed contexts of an extension its `chrome`
// bindings, delivers function responses and events to them, and inserts
// the default app stylesheets into apps' documents. Main thread.

#ifndef EXTENSIONS_RENDERER_DISPATCHER_H_
#define EXTENSIONS_RENDERER_DISPATCHER_H_

#include <map>
#include <memory>
#include <set>
#include <string>

#include "base/memory/ref_counted.h"
#include "base/values.h"
#include "content/public/renderer/render_process_observer.h"
#include "extensions/common/context_type.h"
#include "extensions/common/extension.h"
#include "url/gurl.h"
#include "v8.h"

namespace blink {
class WebLocalFrame;
}

namespace IPC {
class Message;
}

namespace extensions {

class ScriptContext;

// What an embedder adds to the dispatcher; the default adds nothing.
class DispatcherDelegate {
 public:
  virtual ~DispatcherDelegate() {}
  // A context got its bindings.
  virtual void OnBindingsInstalled(const Extension* extension,
                                   v8::Local<v8::Context> context) {}
};

class DefaultDispatcherDelegate : public DispatcherDelegate {};

class Dispatcher : public content::RenderProcessObserver {
 public:
  // The default app stylesheets: the font sheet, with "$FONTFAMILY" and
  // "$FONTSIZE", and the app sheet.
  static const char kPlatformAppFontStylesheet[];
  static const char kPlatformAppStylesheet[];
  static const char kDefaultFontFamily[];
  static const char kDefaultFontSize[];

  explicit Dispatcher(DispatcherDelegate* delegate);
  ~Dispatcher() override;
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  // The process's dispatcher, or null.
  static Dispatcher* Get();

  // The messages the render thread hands to the dispatcher: the four of
  // class 43 it handles (ExtensionMsg_Loaded, _ActivateExtension,
  // _Response, _MessageInvoke).
  static bool ShouldForwardToDispatcher(const IPC::Message& message);

  // content::RenderProcessObserver:
  bool OnControlMessageReceived(const IPC::Message& message) override;

  void DidCreateScriptContext(blink::WebLocalFrame* frame,
                              v8::Local<v8::Context> context,
                              int extension_group,
                              int world_id);
  void WillReleaseScriptContext(blink::WebLocalFrame* frame,
                                v8::Local<v8::Context> context,
                                int world_id);
  void DidCreateDocumentElement(blink::WebLocalFrame* frame);

  // The extension whose page |url| is (its own resource or web extent),
  // or null.
  const Extension* GetExtensionByURL(const GURL& url) const;
  // The kind of a new context of |extension| (may be null) for a document
  // at |url| in world |world_id| (0: the main world); |sandboxed|: the
  // document is one of the extension's sandboxed pages.
  ContextType ClassifyContext(const Extension* extension,
                              const GURL& url,
                              int world_id,
                              bool sandboxed) const;
  // The default app stylesheets a document of |extension| gets (empty:
  // none).
  std::string DefaultAppStylesheetsFor(const Extension* extension) const;

  bool IsExtensionActive(const std::string& id) const {
    return active_.count(id) > 0;
  }
  // For tests: adds |extension| as ExtensionMsg_Loaded would.
  void AddExtensionForTesting(const Extension* extension);
  size_t context_count() const { return contexts_.size(); }

 private:
  void OnLoaded(const base::ListValue& extensions);
  void OnActivateExtension(const std::string& id);
  void OnResponse(int request_id,
                  bool success,
                  const base::ListValue& response,
                  const std::string& error);
  void OnMessageInvoke(const std::string& extension_id,
                       const std::string& module_name,
                       const std::string& function_name,
                       const base::ListValue& args);
  void InstallBindings(ScriptContext* script_context);

  static void SendRequestNative(
      const v8::FunctionCallbackInfo<v8::Value>& info);

  DispatcherDelegate* delegate_;
  std::map<std::string, scoped_refptr<const Extension>> extensions_;
  std::set<std::string> active_;
  // The main-world context of each frame with one; owned.
  std::map<blink::WebLocalFrame*, std::unique_ptr<ScriptContext>> contexts_;
  // Pending function calls: request id -> the calling frame.
  std::map<int, blink::WebLocalFrame*> pending_requests_;
  int next_request_id_ = 1;
};

}  // namespace extensions

#endif  // EXTENSIONS_RENDERER_DISPATCHER_H_
