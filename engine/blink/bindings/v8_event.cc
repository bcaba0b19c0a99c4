// Copyright (c) The qv authors.
// Event, CustomEvent and EventTarget bindings, and event dispatch.

#include <vector>

#include "base/time/time.h"
#include "blink/bindings/event_dispatch.h"
#include "blink/bindings/script_recursion_scope.h"
#include "blink/bindings/v8_binding.h"
#include "blink/bindings/v8_per_isolate_data.h"
#include "blink/core/dom/document.h"
#include "blink/core/events/event_listener_map.h"
#include "blink/public/web/web_kit.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-exception.h"
#include "v8-function.h"
#include "v8-template.h"

namespace blink {

namespace {

// Keeps an event's state in two places: read-only properties that script sees and private flags
// that steer the dispatch. Script's dispatchEvent and the engine's FireSimpleEvent both end in
// DispatchEvent, which builds the path from the target up and has InvokeListeners call the
// listeners of one path entry in one phase. Listeners answer through flags: preventDefault and the
// stop methods set them, and the dispatch reads them between calls. InitEvent has to run before an
// event is dispatched, as its type and bubbles are read back from the object. The Phase numbers
// are the ones script sees in eventPhase.
enum Phase { kNone = 0, kCapturing = 1, kAtTarget = 2, kBubbling = 3 };

// Internalized, because these short names are looked up again and again; V8String is for arbitrary
// text.
v8::Local<v8::String> Key(v8::Isolate* isolate, const char* name) {
  return v8::String::NewFromUtf8(isolate, name,
                                 v8::NewStringType::kInternalized)
      .ToLocalChecked();
}

bool GetFlag(v8::Local<v8::Context> context,
             v8::Local<v8::Object> event,
             const char* name) {
  V8PerIsolateData* data = V8PerIsolateData::From(context->GetIsolate());
  v8::Local<v8::Value> value;
  // A flag that was never set reads as undefined and so as false, which is why InitEvent need not
  // write "canceled" or "stop".
  return event->GetPrivate(context, data->PrivateKey(name)).ToLocal(&value) &&
         value->IsTrue();
}

void SetFlag(v8::Local<v8::Context> context,
             v8::Local<v8::Object> event,
             const char* name,
             bool on) {
  V8PerIsolateData* data = V8PerIsolateData::From(context->GetIsolate());
  event
      ->SetPrivate(context, data->PrivateKey(name),
                   v8::Boolean::New(context->GetIsolate(), on))
      .Check();
}

void SetReadOnly(v8::Local<v8::Context> context,
                 v8::Local<v8::Object> event,
                 const char* name,
                 v8::Local<v8::Value> value) {
  // ReadOnly alone leaves the property configurable: script cannot assign to it, yet the dispatch
  // can define it again with a new value for the next target. With DontDelete added, currentTarget
  // and eventPhase could no longer change.
  event
      ->DefineOwnProperty(context, Key(context->GetIsolate(), name), value,
                          v8::ReadOnly)
      .Check();
}

bool IsEvent(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  // Goes by the template and not by the prototype chain, so Object.create(Event.prototype) is no
  // event, while a CustomEvent is one because its template inherits from Event's.
  return value->IsObject() &&
         V8PerIsolateData::From(isolate)->EventTemplate()->HasInstance(value);
}

void InitEvent(v8::Local<v8::Context> context,
               v8::Local<v8::Object> event,
               const std::string& type,
               bool bubbles,
               bool cancelable) {
  v8::Isolate* isolate = context->GetIsolate();
  SetReadOnly(context, event, "type", V8String(isolate, type));
  SetReadOnly(context, event, "bubbles", v8::Boolean::New(isolate, bubbles));
  SetReadOnly(context, event, "cancelable",
              v8::Boolean::New(isolate, cancelable));
  // These three are placeholders until DispatchEvent defines them again. isTrusted starts false,
  // which is right for events made by script; CreateEvent turns it to true for the engine's own.
  SetReadOnly(context, event, "target", v8::Null(isolate));
  SetReadOnly(context, event, "currentTarget", v8::Null(isolate));
  SetReadOnly(context, event, "eventPhase", v8::Integer::New(isolate, kNone));
  SetReadOnly(context, event, "isTrusted", v8::False(isolate));
  SetReadOnly(context, event, "timeStamp",
              v8::Number::New(isolate, base::Time::Now().ToDoubleT() * 1000));
  // Kept a second time as a private flag, so PreventDefault does not depend on a property that
  // script could redefine.
  SetFlag(context, event, "cancelable", cancelable);
}

// new Event(type, {bubbles, cancelable})
void EventConstructor(const v8::FunctionCallbackInfo<v8::Value>& args) {
  // Serves both the Event and the CustomEvent template; which one made the object matters only at
  // the end, for detail.
  v8::Isolate* isolate = args.GetIsolate();
  if (!args.IsConstructCall()) {
    ThrowTypeError(isolate,
                   "Failed to construct 'Event': Please use the 'new' "
                   "operator, this DOM object constructor cannot be called as "
                   "a function.");
    return;
  }
  if (args.Length() < 1) {
    ThrowTypeError(isolate,
                   "Failed to construct 'Event': 1 argument required, but "
                   "only 0 present.");
    return;
  }
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  std::string type;
  // The exception of a failed conversion is already pending, so returning is enough for script to
  // see it.
  if (!ToStdString(context, args[0], &type))
    return;
  bool bubbles = false, cancelable = false;
  v8::Local<v8::Value> detail = v8::Null(isolate);
  if (args.Length() > 1 && args[1]->IsObject()) {
    v8::Local<v8::Object> init = args[1].As<v8::Object>();
    v8::Local<v8::Value> value;
    if (init->Get(context, Key(isolate, "bubbles")).ToLocal(&value))
      bubbles = value->BooleanValue(isolate);
    if (init->Get(context, Key(isolate, "cancelable")).ToLocal(&value))
      cancelable = value->BooleanValue(isolate);
    // An undefined detail counts as absent and stays null, while values such as 0 or false are
    // kept.
    if (init->Get(context, Key(isolate, "detail")).ToLocal(&value) &&
        !value->IsUndefined())
      detail = value;
  }
  InitEvent(context, args.This(), type, bubbles, cancelable);
  // A plain Event given a detail option falls through here and does not get the property.
  if (V8PerIsolateData::From(isolate)->CustomEventTemplate()->HasInstance(
          args.This()))
    SetReadOnly(context, args.This(), "detail", detail);
}

void PreventDefault(const v8::FunctionCallbackInfo<v8::Value>& args) {
  v8::Local<v8::Context> context = args.GetIsolate()->GetCurrentContext();
  if (!IsEvent(args.GetIsolate(), args.This()))
    return ThrowTypeError(args.GetIsolate(), "Illegal invocation");
  // For an event that is not cancelable the call does nothing and raises no error. The "canceled"
  // flag set here is what defaultPrevented shows and what makes DispatchEvent answer false.
  if (GetFlag(context, args.This(), "cancelable"))
    SetFlag(context, args.This(), "canceled", true);
}

void StopPropagation(const v8::FunctionCallbackInfo<v8::Value>& args) {
  if (!IsEvent(args.GetIsolate(), args.This()))
    return ThrowTypeError(args.GetIsolate(), "Illegal invocation");
  // Sets "stop" alone, which DispatchEvent checks between path entries, so the remaining listeners
  // of the current target still run.
  SetFlag(args.GetIsolate()->GetCurrentContext(), args.This(), "stop", true);
}

void StopImmediatePropagation(const v8::FunctionCallbackInfo<v8::Value>& args) {
  if (!IsEvent(args.GetIsolate(), args.This()))
    return ThrowTypeError(args.GetIsolate(), "Illegal invocation");
  v8::Local<v8::Context> context = args.GetIsolate()->GetCurrentContext();
  // Both flags are needed: "stopImmediate" ends the loop over this target's listeners, "stop"
  // keeps DispatchEvent from going on to the next target.
  SetFlag(context, args.This(), "stop", true);
  SetFlag(context, args.This(), "stopImmediate", true);
}

void DefaultPreventedGetter(const v8::FunctionCallbackInfo<v8::Value>& args) {
  // Unlike the methods, a foreign receiver gets undefined and no exception, so reading the
  // property on Event.prototype itself does not throw.
  if (!IsEvent(args.GetIsolate(), args.This()))
    return;
  args.GetReturnValue().Set(
      GetFlag(args.GetIsolate()->GetCurrentContext(), args.This(), "canceled"));
}

v8::Local<v8::Value> TargetObject(v8::Isolate* isolate,
                                  const EventTargetRef& target) {
  // The target must not be empty: with no node, the window pointer is used unchecked.
  if (target.node)
    return ToV8(isolate, target.node);
  return target.window->WindowObject();
}
// Calls the listeners of |target| for |phase|.
// Calls |target|'s listeners of the phase; false once propagation stops.
void InvokeListeners(v8::Isolate* isolate,
                     v8::Local<v8::Context> context,
                     const EventTargetRef& target,
                     v8::Local<v8::Object> event,
                     const std::string& type,
                     Phase phase) {
  EventListenerMap* map = ListenersOf(target);
  v8::Local<v8::Value> current = TargetObject(isolate, target);
  // Defined again for every path entry and phase before any listener runs, so a listener can tell
  // where the event is.
  SetReadOnly(context, event, "currentTarget", current);
  SetReadOnly(context, event, "eventPhase", v8::Integer::New(isolate, phase));
  // A copy of the list, so listeners may add or remove others while it is walked; one added during
  // the loop is not called in this pass.
  std::vector<std::shared_ptr<RegisteredEventListener>> listeners;
  if (map) {
    // At the target both kinds run, capturing ones first. An ancestor with one of each gets the
    // capturing one on the way down and the other on the way up.
    if (phase == kCapturing || phase == kAtTarget)
      listeners = map->Find(type, true);
    if (phase == kBubbling || phase == kAtTarget) {
      auto bubbling = map->Find(type, false);
      listeners.insert(listeners.end(), bubbling.begin(), bubbling.end());
    }
  }
  v8::Local<v8::Value> argv[] = {event};
  for (const auto& listener : listeners) {
    // An earlier listener of this pass may have removed this one; the copy still holds it, so the
    // mark has to be checked.
    if (listener->removed)
      continue;
    // The callback is fetched before a "once" listener is removed, so it stays valid for the call.
    // Removing before calling also means that a listener which fires the same event type again is
    // not entered twice.
    v8::Local<v8::Value> callback = listener->callback.Get(isolate);
    if (listener->once)
      map->Remove(listener);
    // One TryCatch per listener: a throw is reported through the message handler, and the next
    // listener still runs.
    v8::TryCatch try_catch(isolate);
    try_catch.SetVerbose(true);
    if (callback->IsFunction()) {
      IgnoreResult(
          callback.As<v8::Function>()->Call(context, current, 1, argv));
    } else if (callback->IsObject()) {
      // For an object listener, handleEvent is looked up at each call, so script may replace it
      // later. Here |this| is the listener object, where a function listener gets the current
      // target.
      v8::Local<v8::Value> handle_event;
      if (callback.As<v8::Object>()
              ->Get(context, Key(isolate, "handleEvent"))
              .ToLocal(&handle_event) &&
          handle_event->IsFunction())
        IgnoreResult(
            handle_event.As<v8::Function>()->Call(context, callback, 1, argv));
    }
    // Checked after each call; returning here skips the "on" handler below as well.
    if (GetFlag(context, event, "stopImmediate"))
      return;
  }
  // The "on<type>" handler property, if set to a function.
  if (phase == kCapturing || !current->IsObject())
    return;
  // Runs after the listeners added with addEventListener, at the target and while bubbling. The
  // property is read at each dispatch, so its latest value counts.
  v8::Local<v8::Value> handler;
  v8::TryCatch try_catch(isolate);
  try_catch.SetVerbose(true);
  if (current.As<v8::Object>()
          ->Get(context, V8String(isolate, "on" + type))
          .ToLocal(&handler) &&
      handler->IsFunction()) {
    // IsFalse is strict: a handler that returns nothing, 0 or an empty string does not cancel.
    v8::Local<v8::Value> result;
    if (handler.As<v8::Function>()
            ->Call(context, current, 1, argv)
            .ToLocal(&result) &&
        result->IsFalse())
      SetFlag(context, event, "canceled", true);
  }
}

void AddEventListener(const v8::FunctionCallbackInfo<v8::Value>& args) {
  v8::Isolate* isolate = args.GetIsolate();
  EventTargetRef target = ToEventTarget(isolate, args.This());
  // The map is null when |this| is neither a node nor a window, and that doubles as the receiver
  // check.
  EventListenerMap* map = ListenersOf(target);
  if (!map)
    return ThrowTypeError(isolate, "Illegal invocation");
  if (args.Length() < 2) {
    return ThrowTypeError(isolate,
                          "Failed to execute 'addEventListener' on "
                          "'EventTarget': 2 arguments required.");
  }
  // Functions are objects too, so this lets through both functions and objects with a handleEvent
  // method.
  if (!args[1]->IsObject())
    return;  // null listeners are ignored.
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  std::string type;
  if (!ToStdString(context, args[0], &type))
    return;
  bool capture = false, once = false;
  if (args.Length() > 2) {
    // The third argument is either an options object or a plain capture value: true and {capture:
    // true} mean the same, and null counts as false.
    if (args[2]->IsObject()) {
      v8::Local<v8::Object> options = args[2].As<v8::Object>();
      v8::Local<v8::Value> value;
      if (options->Get(context, Key(isolate, "capture")).ToLocal(&value))
        capture = value->BooleanValue(isolate);
      if (options->Get(context, Key(isolate, "once")).ToLocal(&value))
        once = value->BooleanValue(isolate);
    } else {
      capture = args[2]->BooleanValue(isolate);
    }
  }
  map->Add(isolate, type, args[1], capture, once);
}

void RemoveEventListener(const v8::FunctionCallbackInfo<v8::Value>& args) {
  v8::Isolate* isolate = args.GetIsolate();
  EventListenerMap* map = ListenersOf(ToEventTarget(isolate, args.This()));
  if (!map)
    return ThrowTypeError(isolate, "Illegal invocation");
  // Nothing could have been registered for such a callback, so this returns quietly where
  // AddEventListener throws for a missing argument.
  if (args.Length() < 2 || !args[1]->IsObject())
    return;
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  std::string type;
  if (!ToStdString(context, args[0], &type))
    return;
  bool capture = false;
  if (args.Length() > 2) {
    if (args[2]->IsObject()) {
      v8::Local<v8::Value> value;
      if (args[2]
              .As<v8::Object>()
              ->Get(context, Key(isolate, "capture"))
              .ToLocal(&value))
        capture = value->BooleanValue(isolate);
    } else {
      capture = args[2]->BooleanValue(isolate);
    }
  }
  // The capture value goes along with type and callback to name the listener to remove; a "once"
  // option is not read, as it plays no part in that.
  map->Remove(isolate, type, args[1], capture);
}

void DispatchEventMethod(const v8::FunctionCallbackInfo<v8::Value>& args) {
  v8::Isolate* isolate = args.GetIsolate();
  EventTargetRef target = ToEventTarget(isolate, args.This());
  if (target.empty())
    return ThrowTypeError(isolate, "Illegal invocation");
  if (args.Length() < 1 || !IsEvent(isolate, args[0])) {
    return ThrowTypeError(isolate,
                          "Failed to execute 'dispatchEvent' on "
                          "'EventTarget': parameter 1 is not of type 'Event'.");
  }
  v8::Local<v8::Object> event = args[0].As<v8::Object>();
  // A listener may pass the event it is handling back to dispatchEvent. A nested run would
  // overwrite target and reset the stop flags the outer run still depends on.
  if (GetFlag(isolate->GetCurrentContext(), event, "dispatching")) {
    return ThrowDOMException(isolate, "InvalidStateError",
                             "Failed to execute 'dispatchEvent' on "
                             "'EventTarget': The event is already being "
                             "dispatched.");
  }
  // Script gets false when the event was canceled and true otherwise.
  args.GetReturnValue().Set(DispatchEvent(isolate, target, event));
}

void IllegalConstructor(const v8::FunctionCallbackInfo<v8::Value>& args) {
  ThrowTypeError(args.GetIsolate(), "Illegal constructor");
}

}  // namespace

EventTargetRef ToEventTarget(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  EventTargetRef target;
  // A node wins over a window. For any other value both fields stay unset, which callers detect
  // with empty() or through the null map of ListenersOf.
  if (Node* node = ToNode(isolate, value)) {
    target.node = node;
    return target;
  }
  if (value->IsObject())
    target.window = WebLocalFrameImpl::FromGlobal(value.As<v8::Object>());
  return target;
}

EventListenerMap* ListenersOf(const EventTargetRef& target) {
  // The map belongs to the node or the frame, so the pointer must not be kept beyond either of
  // them.
  if (target.node)
    return &target.node->listeners();
  if (target.window)
    return &target.window->window_listeners();
  return nullptr;
}

v8::Local<v8::Object> CreateEvent(v8::Local<v8::Context> context,
                                  const std::string& type,
                                  bool bubbles,
                                  bool cancelable) {
  v8::Isolate* isolate = context->GetIsolate();
  // Made from the instance template, which does not run EventConstructor, so InitEvent has to be
  // called here.
  v8::Local<v8::Object> event = V8PerIsolateData::From(isolate)
                                    ->EventTemplate()
                                    ->InstanceTemplate()
                                    ->NewInstance(context)
                                    .ToLocalChecked();
  InitEvent(context, event, type, bubbles, cancelable);
  // Has to follow InitEvent, which defines isTrusted as false.
  SetReadOnly(context, event, "isTrusted", v8::True(isolate));
  return event;
}

bool DispatchEvent(v8::Isolate* isolate,
                   const EventTargetRef& target,
                   v8::Local<v8::Object> event) {
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  // Without a current context, the one of the target's frame is used. If there is none, no
  // listener can run and the answer is true, meaning not canceled.
  if (context.IsEmpty()) {
    WebLocalFrameImpl* frame =
        target.window
            ? target.window
            : WebLocalFrameImpl::FromDocument(target.node->document());
    if (!frame || (context = frame->EnsureContext()).IsEmpty())
      return true;
  }
  v8::Context::Scope scope(context);
  v8::Local<v8::Value> type_value;
  if (!event->Get(context, Key(isolate, "type")).ToLocal(&type_value))
    return true;
  std::string type = ToStdString(isolate, type_value);
  bool bubbles = event->Get(context, Key(isolate, "bubbles"))
                     .ToLocalChecked()
                     ->BooleanValue(isolate);

  // The path, from the target up; a node's window ends it except for
  // "load", which stays with its target.
  std::vector<EventTargetRef> path;
  // The path is fixed before any listener runs, so moving nodes meanwhile does not change who is
  // called. For a button in a form it starts with the button at 0, then the form, and ends with
  // the window if the node is connected.
  path.push_back(target);
  if (target.node) {
    for (Node* node = target.node->parent(); node; node = node->parent()) {
      EventTargetRef ref;
      ref.node = node;
      path.push_back(ref);
    }
    if (type != "load" && target.node->IsConnected()) {
      EventTargetRef window;
      window.window = WebLocalFrameImpl::FromDocument(target.node->document());
      if (window.window)
        path.push_back(window);
    }
  }
  // Keep the nodes' documents alive through the listeners.
  scoped_refptr<Document> keep_alive(target.node ? target.node->document()
                                                 : nullptr);

  // The stop flags are cleared so that an event stopped in an earlier dispatch can travel again.
  // From here to the end there must be no early return, or "dispatching" would stay set and
  // dispatchEvent would refuse the event from then on.
  SetFlag(context, event, "dispatching", true);
  SetFlag(context, event, "stop", false);
  SetFlag(context, event, "stopImmediate", false);
  SetReadOnly(context, event, "target", TargetObject(isolate, target));
  // Capturing runs from the outermost entry down and leaves out the target: with three entries i
  // takes 2 and then 1, with a single entry the loop does not run.
  for (size_t i = path.size(); i-- > 1;) {
    InvokeListeners(isolate, context, path[i], event, type, kCapturing);
    if (GetFlag(context, event, "stop"))
      break;
  }
  if (!GetFlag(context, event, "stop"))
    InvokeListeners(isolate, context, path[0], event, type, kAtTarget);
  // Only this way back up depends on bubbles; the ancestors' capturing listeners have run in
  // either case.
  if (bubbles) {
    for (size_t i = 1; i < path.size() && !GetFlag(context, event, "stop"); ++i)
      InvokeListeners(isolate, context, path[i], event, type, kBubbling);
  }
  // The event is at no target any more, while target itself stays set for script that kept the
  // event.
  SetReadOnly(context, event, "currentTarget", v8::Null(isolate));
  SetReadOnly(context, event, "eventPhase", v8::Integer::New(isolate, kNone));
  SetFlag(context, event, "dispatching", false);
  return !GetFlag(context, event, "canceled");
}

bool FireSimpleEvent(const EventTargetRef& target,
                     const std::string& type,
                     bool bubbles,
                     bool cancelable) {
  // The target must name a node or a window. Without a frame, isolate or context nothing is fired
  // and the answer is true, so the caller goes on as if no listener had objected.
  WebLocalFrameImpl* frame =
      target.window ? target.window
                    : WebLocalFrameImpl::FromDocument(target.node->document());
  if (!frame)
    return true;
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate)
    return true;
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = frame->EnsureContext();
  if (context.IsEmpty())
    return true;
  v8::Context::Scope scope(context);
  // Opened inside the context scope, so if this is the outermost entry the microtasks run with the
  // context still entered. They run after the result was computed and cannot change it.
  ScriptRecursionScope recursion(isolate);
  return DispatchEvent(isolate, target,
                       CreateEvent(context, type, bubbles, cancelable));
}

v8::Local<v8::FunctionTemplate> CreateEventTemplate(V8PerIsolateData* data) {
  v8::Isolate* isolate = data->isolate();
  v8::Local<v8::FunctionTemplate> tmpl =
      v8::FunctionTemplate::New(isolate, EventConstructor);
  tmpl->SetClassName(V8String(isolate, "Event"));
  v8::Local<v8::ObjectTemplate> proto = tmpl->PrototypeTemplate();
  // These callbacks are registered without a Signature, so V8 does not check the receiver; that is
  // why they test it with IsEvent themselves.
  proto->Set(isolate, "preventDefault",
             v8::FunctionTemplate::New(isolate, PreventDefault));
  proto->Set(isolate, "stopPropagation",
             v8::FunctionTemplate::New(isolate, StopPropagation));
  proto->Set(isolate, "stopImmediatePropagation",
             v8::FunctionTemplate::New(isolate, StopImmediatePropagation));
  // An accessor and not a fixed property, since the answer changes when a listener calls
  // preventDefault. It has no setter.
  proto->SetAccessorProperty(
      V8String(isolate, "defaultPrevented"),
      v8::FunctionTemplate::New(isolate, DefaultPreventedGetter));
  static const struct {
    const char* name;
    int value;
  } kPhases[] = {{"NONE", kNone},
                 {"CAPTURING_PHASE", kCapturing},
                 {"AT_TARGET", kAtTarget},
                 {"BUBBLING_PHASE", kBubbling}};
  for (const auto& phase : kPhases) {
    // Set on the constructor and on the prototype, so Event.AT_TARGET and event.AT_TARGET both
    // read 2.
    tmpl->Set(isolate, phase.name, v8::Integer::New(isolate, phase.value));
    proto->Set(isolate, phase.name, v8::Integer::New(isolate, phase.value));
  }
  return tmpl;
}

v8::Local<v8::FunctionTemplate> CreateCustomEventTemplate(
    V8PerIsolateData* data) {
  v8::Isolate* isolate = data->isolate();
  v8::Local<v8::FunctionTemplate> tmpl =
      v8::FunctionTemplate::New(isolate, EventConstructor);
  tmpl->SetClassName(V8String(isolate, "CustomEvent"));
  // Gives CustomEvent the methods of Event's prototype and also makes IsEvent accept its
  // instances; without it dispatchEvent would reject them.
  tmpl->Inherit(data->EventTemplate());
  return tmpl;
}

v8::Local<v8::FunctionTemplate> CreateEventTargetTemplate(
    V8PerIsolateData* data) {
  v8::Isolate* isolate = data->isolate();
  // Calling or constructing EventTarget from script throws; the template is there for the methods
  // on its prototype.
  v8::Local<v8::FunctionTemplate> tmpl =
      v8::FunctionTemplate::New(isolate, IllegalConstructor);
  tmpl->SetClassName(V8String(isolate, "EventTarget"));
  v8::Local<v8::ObjectTemplate> proto = tmpl->PrototypeTemplate();
  // No Signature here either: the callbacks find out through ToEventTarget whether |this| is a
  // node or a window.
  proto->Set(isolate, "addEventListener",
             v8::FunctionTemplate::New(isolate, AddEventListener));
  proto->Set(isolate, "removeEventListener",
             v8::FunctionTemplate::New(isolate, RemoveEventListener));
  proto->Set(isolate, "dispatchEvent",
             v8::FunctionTemplate::New(isolate, DispatchEventMethod));
  return tmpl;
}

}  // namespace blink
