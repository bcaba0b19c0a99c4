/*
 * Puts accessors for the page's DOM names on the Node context's global, so that modules running
 * there can read a page's objects. Installing stores the first page and the Node context in two
 * process-wide handles, then adds a getter and setter pair for each listed name the global lacks.
 * A read looks up the page at that moment and fetches the name from it, so one accessor can answer
 * for different pages over time. A write goes to the receiver and does not reach the page.
 */
#include "src/renderer/node_page_globals.h"

#include "blink/public/web/web_local_frame.h"

namespace qv {

namespace {

// What DOM libraries read as globals; Node's own globals (Event,
// EventTarget, URL, fetch...) are never replaced, and XMLHttpRequest is
// left out so that Node code keeps choosing Node's ways.
const char* const kPageGlobals[] = {
    "document", "navigator", "location", "history", "screen",
    "localStorage", "sessionStorage", "getComputedStyle", "matchMedia",
    "requestAnimationFrame", "cancelAnimationFrame", "getSelection",
    "Node", "Element", "HTMLElement", "SVGElement", "MathMLElement", "Text",
    "Comment", "CharacterData", "Document", "HTMLDocument",
    "DocumentFragment", "NodeList", "HTMLCollection", "MutationObserver",
    "CustomEvent", "UIEvent", "MouseEvent", "PointerEvent", "WheelEvent",
    "KeyboardEvent", "FocusEvent", "InputEvent", "CompositionEvent",
    "DOMParser", "XMLSerializer", "Range", "Selection", "Image", "DOMRect",
    "CSSStyleDeclaration", "HTMLInputElement", "HTMLSelectElement",
    "HTMLTextAreaElement", "HTMLFormElement", "HTMLButtonElement",
    "HTMLOptionElement", "HTMLAnchorElement", "HTMLImageElement",
    "HTMLIFrameElement", "HTMLTemplateElement", "HTMLScriptElement",
    "HTMLStyleElement", "HTMLCanvasElement", "HTMLMediaElement",
    "HTMLVideoElement", "HTMLAudioElement", "HTMLUnknownElement",
};

// The handle is allocated once and never deleted, so no destructor touches V8 at process exit. It
// is empty until InstallNodePageGlobals fills it.
v8::Global<v8::Object>& FirstPage() {
  static auto* page = new v8::Global<v8::Object>();
  return *page;
}

v8::Global<v8::Context>& NodeContext() {
  static auto* context = new v8::Global<v8::Context>();
  return *context;
}

// The running page when it is a page with Node, else the first Node page.
// The Node context itself answers for the first Node page's frame, and is
// never the page asked.
v8::Local<v8::Object> CurrentPage(v8::Isolate* isolate) {
  v8::Local<v8::Context> entered = isolate->GetEnteredOrMicrotaskContext();
  if (!entered.IsEmpty() && entered != NodeContext().Get(isolate)) {
    // A context that belongs to no frame gives null here and falls through to the first page.
    blink::WebLocalFrame* frame =
        blink::WebLocalFrame::frameForContext(entered);
    if (frame && frame->IsNodeJS())
      return entered->Global();
  }
  return FirstPage().Get(isolate);
}

// One function serves all the names: each accessor carries its property name as the function's
// data. With no page, script reads undefined.
void Getter(const v8::FunctionCallbackInfo<v8::Value>& info) {
  v8::Isolate* isolate = info.GetIsolate();
  v8::Local<v8::Object> page = CurrentPage(isolate);
  if (page.IsEmpty())
    return;
  v8::Local<v8::Value> value;
  // The lookup runs in the page's own context. If it throws, no value is set and the exception
  // goes on to the calling script.
  if (page->Get(page->GetCreationContextChecked(), info.Data())
          .ToLocal(&value)) {
    info.GetReturnValue().Set(value);
  }
}

void Setter(const v8::FunctionCallbackInfo<v8::Value>& info) {
  v8::Local<v8::Context> context = info.GetIsolate()->GetCurrentContext();
  if (!info.This()->IsObject() || info.Length() < 1)
    return;
  // Defining an own data property replaces the accessor; a plain Set would find the accessor again
  // and call this setter once more.
  info.This()
      .As<v8::Object>()
      ->DefineOwnProperty(context, info.Data().As<v8::String>(), info[0])
      .IsJust();
}

}  // namespace

// A later call changes the page and context that the accessors use, while names already present,
// including accessors from an earlier call, are left alone.
void InstallNodePageGlobals(v8::Local<v8::Context> node_context,
                            v8::Local<v8::Object> first_page) {
  v8::Isolate* isolate = node_context->GetIsolate();
  FirstPage().Reset(isolate, first_page);
  NodeContext().Reset(isolate, node_context);
  v8::Local<v8::Object> global = node_context->Global();
  for (const char* name : kPageGlobals) {
    v8::Local<v8::String> key =
        v8::String::NewFromUtf8(isolate, name).ToLocalChecked();
    bool has = false;
    // A failed check is treated like a name that exists: the loop moves on to the next one.
    if (!global->HasOwnProperty(node_context, key).To(&has) || has)
      continue;
    v8::Local<v8::Function> getter, setter;
    if (!v8::Function::New(node_context, Getter, key).ToLocal(&getter) ||
        !v8::Function::New(node_context, Setter, key).ToLocal(&setter)) {
      continue;
    }
    // DontEnum keeps the names out of enumeration. The property stays configurable, which Setter
    // needs in order to redefine it.
    global->SetAccessorProperty(key, getter, setter, v8::DontEnum);
  }
}

}  // namespace qv
