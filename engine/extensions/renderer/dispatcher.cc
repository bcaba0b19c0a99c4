/*
 * Keeps a renderer's extensions and the main-world contexts of its frames, and carries calls and
 * events between page script and the browser. OnLoaded must fill the table before
 * OnActivateExtension marks an id, and both must come before a context that is to be classified as
 * blessed by its URL. Such a context gets a `chrome` object, whose calls leave through
 * SendRequestNative; OnResponse and OnMessageInvoke come back in through CallBindings. Contexts
 * and pending requests are tied to bare frame pointers, so WillReleaseScriptContext has to clear
 * both.
 */
#include "extensions/renderer/dispatcher.h"

#include "base/json/json_writer.h"
#include "base/logging.h"
#include "base/strings/string_util.h"
#include "blink/bindings/script_recursion_scope.h"
#include "blink/public/web/web_document.h"
#include "blink/public/web/web_local_frame.h"
#include "content/public/renderer/render_view.h"
#include "content/public/renderer/v8_value_converter.h"
#include "extensions/common/extension_messages.h"
#include "extensions/common/extension_overrides.h"
#include "ipc/ipc_message_macros.h"
#include "v8-external.h"
#include "v8-function.h"

namespace extensions {

// DefaultAppStylesheetsFor replaces the two $ words before the sheet is used.
const char Dispatcher::kPlatformAppFontStylesheet[] =
    "body { font-family: $FONTFAMILY; font-size: $FONTSIZE; }\n";
const char Dispatcher::kPlatformAppStylesheet[] =
    "html, body { margin: 0; height: 100%; }\n"
    "body { cursor: default; -webkit-user-select: none; }\n"
    "img, a { -webkit-user-drag: none; }\n"
    "input, textarea { -webkit-user-select: text; }\n";
const char Dispatcher::kDefaultFontFamily[] = "system-ui, sans-serif";
const char Dispatcher::kDefaultFontSize[] = "75%";

namespace {

// Lets the static SendRequestNative, which V8 calls without an object, find the dispatcher.
Dispatcher* g_dispatcher = nullptr;

// The page-side bindings of an extension context. Called with the natives
// and the extension's description; answers the `chrome` object and the
// entry points the dispatcher calls.
const char kBindingsSource[] = R"JS(
(function(native, info) {
  'use strict';
  const pending = new Map();
  const events = new Map();
  let lastError;
  const request = (name, args, callback) => {
    const hasCallback = typeof callback === 'function';
    const id = native.sendRequest(name, args, hasCallback);
    if (hasCallback && id) pending.set(id, callback);
  };
  class Event {
    #name;
    #listeners = [];
    constructor(name) {
      this.#name = name;
      events.set(name, this);
    }
    addListener(listener) {
      if (typeof listener !== 'function')
        throw new TypeError('A listener must be a function.');
      if (this.#listeners.includes(listener)) return;
      this.#listeners.push(listener);
      if (this.#listeners.length === 1)
        request('events.addListener', [this.#name]);
    }
    removeListener(listener) {
      const index = this.#listeners.indexOf(listener);
      if (index < 0) return;
      this.#listeners.splice(index, 1);
      if (this.#listeners.length === 0)
        request('events.removeListener', [this.#name]);
    }
    hasListener(listener) { return this.#listeners.includes(listener); }
    hasListeners() { return this.#listeners.length > 0; }
    dispatch(args) {
      for (const listener of [...this.#listeners]) {
        try {
          listener(...args);
        } catch (error) {
          console.error('Error in ' + this.#name + ': ' +
                        (error && error.stack || error));
        }
      }
    }
  }
  const runtime = {
    id: info.id,
    get lastError() { return lastError; },
    getManifest() { return JSON.parse(info.manifest); },
    getURL(path) { return info.url + String(path).replace(/^\/+/, ''); },
    getPlatformInfo(callback) {
      request('runtime.getPlatformInfo', [], callback);
    },
  };
  const chrome = {
    runtime,
    app: { runtime: { onLaunched: new Event('app.runtime.onLaunched') } },
  };
  if (info.permissions.includes('webRequest')) {
    chrome.webRequest = {};
    for (const name of ['onBeforeRequest', 'onSendHeaders',
                        'onHeadersReceived', 'onBeforeRedirect',
                        'onResponseStarted', 'onCompleted',
                        'onErrorOccurred', 'onAuthRequired']) {
      chrome.webRequest[name] = new Event('webRequest.' + name);
    }
  }
  return {
    chrome,
    dispatchEvent(name, args) {
      const event = events.get(name);
      if (event) event.dispatch(Array.isArray(args) ? args : []);
    },
    handleResponse(id, success, response, error) {
      const callback = pending.get(id);
      pending.delete(id);
      if (!callback) {
        if (!success) console.error('Unchecked runtime.lastError: ' + error);
        return;
      }
      if (!success) lastError = { message: error };
      try {
        callback(...(success ? response : []));
      } finally {
        lastError = undefined;
      }
    },
  };
})
)JS";

// The explicit length keeps embedded NULs. ToLocalChecked ends the process if V8 cannot make the
// string, for instance when it exceeds V8's length limit.
v8::Local<v8::String> V8Str(v8::Isolate* isolate, const std::string& text) {
  return v8::String::NewFromUtf8(isolate, text.data(),
                                 v8::NewStringType::kNormal,
                                 static_cast<int>(text.size()))
      .ToLocalChecked();
}

}  // namespace

// One main-world context of a frame.
class ScriptContext {
 public:
  // The frame is not owned. The global handle keeps the V8 context alive until this object goes,
  // and the counted reference keeps the extension alive even if OnLoaded replaces its table entry.
  ScriptContext(blink::WebLocalFrame* frame,
                v8::Local<v8::Context> context,
                const Extension* extension,
                ContextType type)
      : frame_(frame),
        context_(context->GetIsolate(), context),
        extension_(extension),
        type_(type) {}

  blink::WebLocalFrame* frame() const { return frame_; }
  v8::Local<v8::Context> context(v8::Isolate* isolate) const {
    return context_.Get(isolate);
  }
  const Extension* extension() const { return extension_.get(); }
  ContextType type() const { return type_; }
  GURL url() const { return frame_->document().url(); }
  void set_bindings(v8::Isolate* isolate, v8::Local<v8::Object> bindings) {
    bindings_.Reset(isolate, bindings);
  }
  // True only after InstallBindings went through to its end; both sending requests and receiving
  // events depend on it.
  bool has_bindings() const { return !bindings_.IsEmpty(); }

  // Calls the bindings' |method| with |argv|; errors reach the console.
  void CallBindings(const char* method, int argc, v8::Local<v8::Value>* argv) {
    // No HandleScope is opened here, so the caller must hold one, as it needs for |argv| anyway.
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    if (bindings_.IsEmpty())
      return;
    v8::Local<v8::Context> context = context_.Get(isolate);
    v8::Context::Scope scope(context);
    v8::Local<v8::Object> bindings = bindings_.Get(isolate);
    v8::Local<v8::Value> function;
    if (!bindings->Get(context, V8Str(isolate, method)).ToLocal(&function) ||
        !function->IsFunction())
      return;
    blink::ScriptRecursionScope recursion(isolate);
    v8::TryCatch try_catch(isolate);
    // A TryCatch alone would swallow the exception. Verbose makes V8 still report it to the
    // message listeners, while the failed call's empty result is dropped.
    try_catch.SetVerbose(true);
    (void)function.As<v8::Function>()->Call(context, bindings, argc, argv);
  }

 private:
  blink::WebLocalFrame* frame_;
  v8::Global<v8::Context> context_;
  scoped_refptr<const Extension> extension_;
  ContextType type_;
  v8::Global<v8::Object> bindings_;
};

Dispatcher::Dispatcher(DispatcherDelegate* delegate) : delegate_(delegate) {
  // The newest dispatcher takes the place of an earlier one.
  g_dispatcher = this;
}

Dispatcher::~Dispatcher() {
  // An older dispatcher that ends late must not clear the registration of a newer one.
  if (g_dispatcher == this)
    g_dispatcher = nullptr;
}

// static
Dispatcher* Dispatcher::Get() {
  return g_dispatcher;
}

// static
bool Dispatcher::ShouldForwardToDispatcher(const IPC::Message& message) {
  // Keep these cases in step with the message map in OnControlMessageReceived: a type handled
  // there but absent here is answered with false.
  switch (message.type()) {
    case ExtensionMsg_Loaded::ID:
    case ExtensionMsg_ActivateExtension::ID:
    case ExtensionMsg_Response::ID:
    case ExtensionMsg_MessageInvoke::ID:
      return true;
    default:
      return false;
  }
}

bool Dispatcher::OnControlMessageReceived(const IPC::Message& message) {
  // Stays true unless the map meets a type it does not list.
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(Dispatcher, message)
  IPC_MESSAGE_HANDLER(ExtensionMsg_Loaded, OnLoaded)
  IPC_MESSAGE_HANDLER(ExtensionMsg_ActivateExtension, OnActivateExtension)
  IPC_MESSAGE_HANDLER(ExtensionMsg_Response, OnResponse)
  IPC_MESSAGE_HANDLER(ExtensionMsg_MessageInvoke, OnMessageInvoke)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void Dispatcher::OnLoaded(const base::ListValue& extensions) {
  // An item that does not read or load is logged and skipped, and the rest still load.
  for (size_t i = 0; i < extensions.GetSize(); ++i) {
    const base::DictionaryValue* item = nullptr;
    const base::DictionaryValue* manifest = nullptr;
    std::string id, path;
    int location = 0;
    if (!extensions.GetDictionary(i, &item) || !item->GetString("id", &id) ||
        !item->GetString("path", &path) ||
        !item->GetInteger("location", &location) ||
        !item->GetDictionary("manifest", &manifest)) {
      LOG(ERROR) << "An extension the browser sent does not read";
      continue;
    }
    std::string error;
    // The browser's id is passed on explicitly. Deriving it from the name again could give another
    // id than the browser uses, and then activation and event messages would not match.
    scoped_refptr<Extension> extension =
        Extension::Create(base::FilePath::FromUTF8Unsafe(path),
                          static_cast<Manifest::Location>(location), *manifest,
                          Extension::NO_FLAGS, id, &error);
    if (!extension) {
      LOG(ERROR) << "Extension " << id << " does not load here: " << error;
      continue;
    }
    // A second message for the same id replaces the entry; existing contexts keep their reference
    // to the old object.
    extensions_[id] = extension;
  }
}

void Dispatcher::OnActivateExtension(const std::string& id) {
  if (!extensions_.count(id)) {
    LOG(ERROR) << "Asked to activate the unknown extension " << id;
    return;
  }
  // This affects only contexts classified from now on. One created earlier keeps its type and gets
  // no bindings through this call.
  active_.insert(id);
}

void Dispatcher::AddExtensionForTesting(const Extension* extension) {
  extensions_[extension->id()] = extension;
}

const Extension* Dispatcher::GetExtensionByURL(const GURL& url) const {
  // The host of such a URL is the extension's id. An unknown id gives null at once, without trying
  // the web extents.
  if (url.SchemeIs(kExtensionScheme)) {
    auto it = extensions_.find(url.host());
    return it == extensions_.end() ? nullptr : it->second.get();
  }
  // Where the extents of two extensions overlap, the first in the table's order wins.
  for (const auto& entry : extensions_) {
    if (entry.second->web_extent().MatchesURL(url))
      return entry.second.get();
  }
  return nullptr;
}

ContextType Dispatcher::ClassifyContext(const Extension* extension,
                                        const GURL& url,
                                        int world_id,
                                        bool sandboxed) const {
  // The order of the checks is the rule: an isolated world is a content script whatever its URL,
  // and a sandboxed page is answered before the embedder's hook is asked.
  if (world_id != 0)
    return ContextType::CONTENT_SCRIPT;
  if (!extension)
    return ContextType::WEB_PAGE;
  if (sandboxed)
    return ContextType::WEB_PAGE;
  // A hook that returns true must also set |type|, or the context ends up UNSPECIFIED. If it
  // returns false, whatever it wrote is ignored.
  ContextType type = ContextType::UNSPECIFIED;
  const ExtensionOverrides& overrides = GetExtensionOverrides();
  if (overrides.dispatcher_context_type &&
      overrides.dispatcher_context_type(extension, &type))
    return type;
  // The same page is blessed or not depending on whether ExtensionMsg_ActivateExtension named its
  // extension before this point.
  if (url.SchemeIs(kExtensionScheme))
    return IsExtensionActive(extension->id())
               ? ContextType::BLESSED_EXTENSION
               : ContextType::UNBLESSED_EXTENSION;
  // GetExtensionByURL finds a web URL through "app.urls", which implies the "app" key, so an
  // extension loaded from a manifest and found that way counts as an app here.
  return extension->is_app() ? ContextType::BLESSED_WEB_PAGE
                             : ContextType::WEB_PAGE;
}

void Dispatcher::DidCreateScriptContext(blink::WebLocalFrame* frame,
                                        v8::Local<v8::Context> context,
                                        int extension_group,
                                        int world_id) {
  // Isolated worlds are not tracked; |contexts_| has room for one context per frame.
  if (!frame || world_id != 0)
    return;
  const GURL url = frame->document().url();
  const Extension* extension = GetExtensionByURL(url);
  const ContextType type = ClassifyContext(extension, url, world_id, false);
  VLOG(1) << "Extension context " << ContextTypeName(type) << " for "
          << url.possibly_invalid_spec();
  auto script_context =
      std::make_unique<ScriptContext>(frame, context, extension, type);
  // Taken before the move below, which leaves |script_context| null.
  ScriptContext* raw = script_context.get();
  // Stored before the bindings go in, because SendRequestNative looks the frame up in this table.
  // An earlier context of the same frame is destroyed here.
  contexts_[frame] = std::move(script_context);
  // Other types are recorded too, but get no `chrome` object, no events and no way to send
  // requests.
  if (type == ContextType::BLESSED_EXTENSION && extension)
    InstallBindings(raw);
}

void Dispatcher::WillReleaseScriptContext(blink::WebLocalFrame* frame,
                                          v8::Local<v8::Context> context,
                                          int world_id) {
  auto it = contexts_.find(frame);
  if (it == contexts_.end() || world_id != 0)
    return;
  v8::Isolate* isolate = context->GetIsolate();
  // The frame may already have a newer context stored; a late release of the old one must not
  // erase it.
  if (it->second->context(isolate) != context)
    return;
  contexts_.erase(it);
  // The callbacks lived in the released context. With the entries gone, OnResponse drops a late
  // answer instead of handing it to the frame's next context.
  for (auto request = pending_requests_.begin();
       request != pending_requests_.end();) {
    // erase returns the following element, so the loop header does not advance.
    request = request->second == frame ? pending_requests_.erase(request)
                                       : std::next(request);
  }
}

// An empty result means that no sheet is to be inserted, which DidCreateDocumentElement tests for.
std::string Dispatcher::DefaultAppStylesheetsFor(
    const Extension* extension) const {
  // Only platform apps (apps with a background page) get them.
  if (!extension || !extension->is_app() || !extension->has_background_page())
    return std::string();
  const ExtensionOverrides& overrides = GetExtensionOverrides();
  // An unset hook counts as yes; only a hook that returns false holds the sheets back.
  if (overrides.should_insert_app_stylesheets &&
      !overrides.should_insert_app_stylesheets(extension))
    return std::string();
  // With the defaults the first rule becomes "body { font-family: system-ui, sans-serif;
  // font-size: 75%; }".
  std::string font = kPlatformAppFontStylesheet;
  base::ReplaceSubstringsAfterOffset(&font, 0, "$FONTFAMILY",
                                     kDefaultFontFamily);
  base::ReplaceSubstringsAfterOffset(&font, 0, "$FONTSIZE", kDefaultFontSize);
  return font + kPlatformAppStylesheet;
}

void Dispatcher::DidCreateDocumentElement(blink::WebLocalFrame* frame) {
  if (!frame)
    return;
  blink::WebDocument document = frame->document();
  const GURL url = document.url();
  // An app's web pages, matched through its extent, get no sheets; only documents of the extension
  // scheme do.
  if (!url.SchemeIs(kExtensionScheme))
    return;
  std::string sheets = DefaultAppStylesheetsFor(GetExtensionByURL(url));
  if (!sheets.empty())
    document.insertStyleSheet(sheets);
}

// Runs kBindingsSource to get a factory function, calls that with the natives and the extension's
// description, and publishes the `chrome` object it returns. A failure on the way returns before
// set_bindings, which leaves the context out of event dispatch and makes its requests answer 0.
void Dispatcher::InstallBindings(ScriptContext* script_context) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = script_context->context(isolate);
  v8::Context::Scope scope(context);
  v8::TryCatch try_catch(isolate);
  const Extension* extension = script_context->extension();

  v8::Local<v8::Script> script;
  v8::Local<v8::Value> factory;
  v8::ScriptOrigin origin(isolate, V8Str(isolate, "extensions::bindings"));
  if (!v8::Script::Compile(context, V8Str(isolate, kBindingsSource), &origin)
           .ToLocal(&script) ||
      !script->Run(context).ToLocal(&factory) || !factory->IsFunction()) {
    LOG(ERROR) << "The extension bindings did not compile";
    return;
  }
  v8::Local<v8::Object> natives = v8::Object::New(isolate);
  v8::Local<v8::Function> send_request;
  // The native carries the bare frame pointer, which may outlive the frame; SendRequestNative uses
  // it as a lookup key before it follows it.
  if (!v8::Function::New(context, &Dispatcher::SendRequestNative,
                         v8::External::New(isolate, script_context->frame()))
           .ToLocal(&send_request) ||
      natives->Set(context, V8Str(isolate, "sendRequest"), send_request)
          .IsNothing())
    return;

  std::string manifest_json;
  // Passed as text: getManifest parses it anew on each call, so a page that changes the result
  // does not affect later callers.
  base::JSONWriter::Write(*extension->manifest(), &manifest_json);
  v8::Local<v8::Object> info = v8::Object::New(isolate);
  v8::Local<v8::Array> permissions = v8::Array::New(isolate);
  uint32_t index = 0;
  // The factory builds by this list: with "webRequest" in it, chrome.webRequest exists with its
  // eight events; without it, the property is absent.
  for (const std::string& permission : extension->api_permissions()) {
    (void)permissions->Set(context, index++, V8Str(isolate, permission));
  }
  if (info->Set(context, V8Str(isolate, "id"), V8Str(isolate, extension->id()))
          .IsNothing() ||
      info->Set(context, V8Str(isolate, "url"),
                V8Str(isolate, extension->url().spec()))
          .IsNothing() ||
      info->Set(context, V8Str(isolate, "manifest"),
                V8Str(isolate, manifest_json))
          .IsNothing() ||
      info->Set(context, V8Str(isolate, "permissions"), permissions)
          .IsNothing())
    return;
  v8::Local<v8::Value> argv[] = {natives, info};
  v8::Local<v8::Value> bindings;
  // The arguments must keep the order of the factory's parameters, natives first. The factory
  // itself sends nothing: an event asks the browser for "events.addListener" only when it gets its
  // first listener.
  if (!factory.As<v8::Function>()
           ->Call(context, v8::Undefined(isolate), 2, argv)
           .ToLocal(&bindings) ||
      !bindings->IsObject()) {
    LOG(ERROR) << "The extension bindings did not run";
    return;
  }
  v8::Local<v8::Value> chrome;
  // DontEnum keeps `chrome` out of a for-in walk over the global object.
  if (!bindings.As<v8::Object>()
           ->Get(context, V8Str(isolate, "chrome"))
           .ToLocal(&chrome) ||
      context->Global()
          ->DefineOwnProperty(context, V8Str(isolate, "chrome"), chrome,
                              v8::DontEnum)
          .IsNothing())
    return;
  // Set before the delegate runs, so that script it starts in this context can already send
  // requests.
  script_context->set_bindings(isolate, bindings.As<v8::Object>());
  if (delegate_)
    delegate_->OnBindingsInstalled(extension, context);
}

// static
void Dispatcher::SendRequestNative(
    const v8::FunctionCallbackInfo<v8::Value>& info) {
  v8::Isolate* isolate = info.GetIsolate();
  // Preset so that the early returns below report 0, which the script reads as "not sent" and then
  // keeps no callback. A real request id must therefore not be 0.
  info.GetReturnValue().Set(0);
  Dispatcher* dispatcher = Get();
  auto* frame = static_cast<blink::WebLocalFrame*>(
      info.Data().As<v8::External>()->Value());
  if (!dispatcher || info.Length() < 3 || !info[0]->IsString())
    return;
  // The pointer is compared, not followed, until the table shows that the frame still has a
  // context.
  auto it = dispatcher->contexts_.find(frame);
  if (it == dispatcher->contexts_.end() || !it->second->has_bindings())
    return;
  ScriptContext* script_context = it->second.get();
  content::RenderView* view = content::RenderView::FromWebView(frame->view());
  if (!view)
    return;
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  std::unique_ptr<base::Value> arguments =
      content::V8ValueConverter::create()->FromV8Value(info[1], context);
  base::ListValue* list = nullptr;
  // Values that do not convert, or convert to something other than a list, give the calling script
  // a TypeError, and nothing is sent.
  if (!arguments || !arguments->GetAsList(&list)) {
    isolate->ThrowException(v8::Exception::TypeError(
        V8Str(isolate,
              "The arguments of an extension call must be a list "
              "of plain values.")));
    return;
  }
  ExtensionHostMsg_Request_Params params;
  v8::String::Utf8Value name(isolate, info[0]);
  params.name = *name ? *name : "";
  // Swap takes the contents without copying; |list| and |arguments| are empty-handed afterwards.
  params.arguments.Swap(list);
  // The id and the URL come from the stored context, not from what the script passed.
  params.extension_id = script_context->extension()->id();
  params.source_url = script_context->url();
  params.request_id = dispatcher->next_request_id_++;
  params.has_callback = info[2]->BooleanValue(isolate);
  // Entered before sending, and also for calls without a callback: OnResponse needs the frame to
  // report a failure on that page's console.
  dispatcher->pending_requests_[params.request_id] = frame;
  view->Send(new ExtensionHostMsg_Request(view->GetRoutingID(), params));
  // The script files its callback under this id only after the return, so a response must not be
  // delivered from within Send.
  info.GetReturnValue().Set(params.request_id);
}

void Dispatcher::OnResponse(int request_id,
                            bool success,
                            const base::ListValue& response,
                            const std::string& error) {
  auto pending = pending_requests_.find(request_id);
  // The frame's context was released, or the id was already answered; the response is dropped.
  if (pending == pending_requests_.end())
    return;
  blink::WebLocalFrame* frame = pending->second;
  // Removed before script runs, since the callback may send new requests or release the frame, and
  // both change this map.
  pending_requests_.erase(pending);
  auto it = contexts_.find(frame);
  if (it == contexts_.end())
    return;
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = it->second->context(isolate);
  v8::Context::Scope scope(context);
  // The order follows handleResponse(id, success, response, error). A successful [1, "a"] reaches
  // the callback as callback(1, "a"); a failure calls it without arguments while runtime.lastError
  // holds the message.
  v8::Local<v8::Value> argv[] = {
      v8::Integer::New(isolate, request_id), v8::Boolean::New(isolate, success),
      content::V8ValueConverter::create()->ToV8Value(&response, context),
      V8Str(isolate, error)};
  // Keep this last: the callback may close its frame, which erases the entry |it| points to.
  it->second->CallBindings("handleResponse", 4, argv);
}

void Dispatcher::OnMessageInvoke(const std::string& extension_id,
                                 const std::string& module_name,
                                 const std::string& function_name,
                                 const base::ListValue& args) {
  // The module and function names are matched against this one pair, not looked up in the
  // bindings.
  if (module_name != "event_bindings" || function_name != "dispatchEvent") {
    LOG(ERROR) << "No bindings function " << module_name << "."
               << function_name;
    return;
  }
  std::string event_name;
  const base::ListValue* event_args = nullptr;
  // ["app.runtime.onLaunched", [5]] calls that event's listeners with the single argument 5.
  // Without a list in second place the event is dropped, so an event without arguments needs an
  // empty one.
  if (!args.GetString(0, &event_name) || !args.GetList(1, &event_args)) {
    LOG(ERROR) << "An extension event from the browser does not read";
    return;
  }
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  // Listeners may navigate or close frames: walk a copy.
  std::vector<blink::WebLocalFrame*> frames;
  for (const auto& entry : contexts_) {
    // This test must come first: contexts of plain web pages have a null extension, while those
    // with bindings have one.
    if (entry.second->has_bindings() &&
        (extension_id.empty() ||
         entry.second->extension()->id() == extension_id))
      frames.push_back(entry.first);
  }
  for (blink::WebLocalFrame* frame : frames) {
    // Looked up again because a listener in an earlier frame may have released this one. If the
    // frame has a new context without bindings by now, CallBindings does nothing.
    auto it = contexts_.find(frame);
    if (it == contexts_.end())
      continue;
    // One scope per frame frees the handles of a turn before the next begins.
    v8::HandleScope handles(isolate);
    v8::Local<v8::Context> context = it->second->context(isolate);
    v8::Context::Scope scope(context);
    v8::Local<v8::Value> argv[] = {
        V8Str(isolate, event_name),
        content::V8ValueConverter::create()->ToV8Value(event_args, context)};
    // The page side ignores an event name it has no object for, and catches each listener's error
    // so that the remaining listeners still run.
    it->second->CallBindings("dispatchEvent", 2, argv);
  }
}

}  // namespace extensions
