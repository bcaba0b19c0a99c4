// Copyright (c) The qv authors.
// Notification: a page's desktop notification, handed to the frame
// client's notification manager. Events (show, click, close, error) arrive
// from the manager; "close" and "error" end the notification, and each
// fires at most once, as does "show". While it is open the object stays alive
// even when script drops it, so its handlers still hear the user.

#include <map>
#include <memory>

#include "base/bind.h"
#include "base/location.h"
#include "blink/bindings/event_dispatch.h"
#include "blink/bindings/script_recursion_scope.h"
#include "blink/bindings/v8_binding.h"
#include "blink/bindings/v8_per_isolate_data.h"
#include "blink/core/dom/document.h"
#include "blink/core/events/event_listener_map.h"
#include "blink/public/platform/platform.h"
#include "blink/public/platform/web_url_request.h"
#include "blink/public/platform/web_url_response.h"
#include "blink/public/web/web_frame_client.h"
#include "blink/public/web/web_kit.h"
#include "blink/public/web/web_notification_manager.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-function.h"
#include "v8-promise.h"
#include "v8-template.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// Gives the page's string for a permission. The return after the switch covers the default
// permission and any value outside the enum, so the result is never null.
const char* PermissionName(WebNotificationPermission permission) {
  switch (permission) {
    case WebNotificationPermissionAllowed:
      return "granted";
    case WebNotificationPermissionDenied:
      return "denied";
    case WebNotificationPermissionDefault:
      break;
  }
  return "default";
}

// Native half of the script object. The V8 wrapper owns it: WeakCallback deletes it once the
// wrapper is collected. What changes over its life is how wrapper_ is held: weak after
// construction, strong from a successful Show until End, and strong again from PostEvent until
// RunPostedEvent has fired the event. ended_ is set once and never cleared, and it gates Close and
// the four dispatch methods.
class Notification : public WebNotificationDelegate {
 public:
  Notification(int frame_id, WebNotificationManager* manager)
      : frame_id_(frame_id), manager_(manager) {}
  // Tells the manager that this delegate pointer is about to dangle. It runs whenever there is a
  // manager, even if show() was refused or never tried.
  ~Notification() override {
    if (manager_)
      manager_->notifyDelegateDestroyed(this);
  }

  WebNotificationData& data() { return data_; }
  EventListenerMap& listeners() { return listeners_; }
  v8::Global<v8::Object>& wrapper() { return wrapper_; }

  // Hands the notification to the manager; without one, or when it refuses,
  // the page hears "error" from a task.
  void Show(bool permitted) {
    // The tests short-circuit: without permission the manager is not asked at all. origin_ and
    // data_ must be filled in before this call.
    if (permitted && manager_ && manager_->show(origin_, data_, this)) {
      shown_ = true;
      // From here the manager may report user actions at a later time, so the handle turns strong
      // and the object outlives script's last reference. End makes it weak again.
      wrapper_.ClearWeak();
      return;
    }
    // Show runs inside the constructor, before script has the object and could attach a handler,
    // so "error" is posted rather than fired. With ended_ set, a later close() does nothing and no
    // second final event follows.
    ended_ = true;
    PostEvent("error");
  }
  void set_origin(const GURL& origin) { origin_ = origin; }

  void Close() {
    if (ended_)
      return;
    // shown_ means the manager accepted the notification, not that "show" has fired; show_fired_
    // records that.
    if (shown_ && manager_)
      manager_->close(this);
    // The page hears "close" itself: not every platform can take a shown
    // notification back, and the manager's later report is ignored.
    End();
    PostEvent("close");
  }

  // Lets the garbage collector take the wrapper, and this object with it. wrapper_ must already be
  // set. PostEvent and a successful Show undo this with ClearWeak.
  void MakeWeak() {
    wrapper_.SetWeak(this, WeakCallback, v8::WeakCallbackType::kParameter);
  }

  // WebNotificationDelegate:
  void dispatchShowEvent() override {
    // A notification the platform shows again elsewhere (a failed toast
    // becoming a balloon) is still shown once for the page.
    if (ended_ || show_fired_)
      return;
    // Set before the handlers run, so a repeated report arriving during them is dropped too.
    show_fired_ = true;
    Fire("show");
  }
  // Unlike the other events, a click may fire many times; only ended_ stops it.
  void dispatchClickEvent() override {
    if (!ended_)
      Fire("click");
  }
  void dispatchCloseEvent() override {
    if (ended_)
      return;
    // End comes before Fire so that a handler calling close() finds ended_ set and returns,
    // instead of posting a second "close".
    End();
    Fire("close");
  }
  void dispatchErrorEvent() override {
    if (ended_)
      return;
    // Same order as for "close": the state is final before script runs.
    End();
    Fire("error");
  }

 private:
  // Runs when V8 has found the wrapper unreachable. V8 requires the handle to be reset in this
  // callback, so that comes first, and then the object is freed.
  static void WeakCallback(const v8::WeakCallbackInfo<Notification>& info) {
    Notification* notification = info.GetParameter();
    notification->wrapper_.Reset();
    delete notification;
  }

  static void RunPostedEvent(int id, std::string type);

  // Marks the notification finished and gives up the strong handle. If a posted event is still
  // waiting, the handle is left alone and RunPostedEvent weakens it after firing.
  void End() {
    ended_ = true;
    if (!wrapper_.IsEmpty() && pending_events_ == 0)
      MakeWeak();
  }

  void PostEvent(const std::string& type);

  // Runs the page's handlers for one event synchronously: first the listeners from
  // addEventListener, then the "on" property. The event is dropped if the isolate, the frame, the
  // wrapper or the context is gone.
  void Fire(const std::string& type) {
    v8::Isolate* isolate = mainThreadIsolate();
    WebLocalFrameImpl* frame = WebLocalFrameImpl::FromId(frame_id_);
    if (!isolate || !frame || wrapper_.IsEmpty())
      return;
    // The manager's reports and posted tasks can arrive with no script running, so this method
    // opens its own handle scope and enters the frame's context itself.
    v8::HandleScope handles(isolate);
    v8::Local<v8::Context> context = frame->EnsureContext();
    if (context.IsEmpty())
      return;
    v8::Context::Scope scope(context);
    ScriptRecursionScope recursion(isolate);
    v8::Local<v8::Object> target = wrapper_.Get(isolate);
    v8::Local<v8::Object> event = CreateEvent(context, type, false, false);
    // There is no tree to travel through, so both properties name the notification itself. They
    // are read-only to script.
    for (const char* name : {"target", "currentTarget"}) {
      event
          ->DefineOwnProperty(context, V8String(isolate, name), target,
                              v8::ReadOnly)
          .Check();
    }
    v8::Local<v8::Value> argv[] = {event};
    for (const auto& listener : listeners_.Find(type, false)) {
      // An earlier callback in this same loop may have removed this listener; it must then not
      // run.
      if (listener->removed)
        continue;
      // Removed before the call, so an event fired from inside the callback does not run a
      // one-time listener again.
      if (listener->once)
        listeners_.Remove(listener);
      v8::Local<v8::Value> callback = listener->callback.Get(isolate);
      // Each callback has its own TryCatch, so one that throws does not stop the next. Verbose
      // makes V8 still report the exception to its message listeners.
      v8::TryCatch try_catch(isolate);
      try_catch.SetVerbose(true);
      if (callback->IsFunction()) {
        IgnoreResult(
            callback.As<v8::Function>()->Call(context, target, 1, argv));
      }
    }
    v8::TryCatch try_catch(isolate);
    try_catch.SetVerbose(true);
    v8::Local<v8::Value> handler;
    // The handler is an ordinary property looked up at firing time, "onclick" for "click", so the
    // value set last is the one used. The lookup may run a getter, which is why the TryCatch is
    // opened before it.
    if (target->Get(context, V8String(isolate, "on" + type))
            .ToLocal(&handler) &&
        handler->IsFunction())
      IgnoreResult(handler.As<v8::Function>()->Call(context, target, 1, argv));
  }

  // An id rather than a pointer: Fire looks the frame up each time and drops the event when it is
  // no longer found.
  const int frame_id_;
  // Null when the frame has no client or the client returns no manager; Show then takes the error
  // path.
  WebNotificationManager* const manager_;
  const int id_ = NextId();
  GURL origin_;
  WebNotificationData data_;
  EventListenerMap listeners_;
  // Both the link to the script object and the lifetime switch: strong keeps the pair alive, weak
  // lets them be collected.
  v8::Global<v8::Object> wrapper_;
  bool shown_ = false;
  bool ended_ = false;
  bool show_fired_ = false;
  // Events posted but not run yet keep the object.
  int pending_events_ = 0;

  // Ids start at 1 and rise by one per notification, so a posted task cannot mistake a new object
  // at a reused address for its own.
  static int NextId() {
    static int next_id = 1;
    return next_id++;
  }

 public:
  int id() const { return id_; }
};

// Notifications with a posted event outstanding, by id. The pointers are not owned; they stay
// valid because PostEvent makes the wrapper strong for as long as an entry exists. The map is
// never freed, so no destructor runs at exit.
std::map<int, Notification*>& PendingNotifications() {
  static auto* notifications = new std::map<int, Notification*>();
  return *notifications;
}

// Queues an event for a later main-thread task. For a denied notification with id 7,
// pending_events_ goes from 0 to 1, entry 7 is added and the handle turns strong. The task then
// takes the count back to 0, erases the entry, fires "error" and makes the handle weak.
void Notification::PostEvent(const std::string& type) {
  Platform* platform = Platform::current();
  scoped_refptr<base::SingleThreadTaskRunner> runner =
      platform ? platform->mainThreadTaskRunner() : nullptr;
  // With no task runner the event is dropped. Returning before the count and the handle change
  // matters, since no task would come to undo them.
  if (!runner)
    return;
  ++pending_events_;
  PendingNotifications()[id_] = this;
  wrapper_.ClearWeak();
  runner->PostTask(FROM_HERE,
                   base::Bind(&Notification::RunPostedEvent, id_, type));
}

// static
void Notification::RunPostedEvent(int id, std::string type) {
  auto it = PendingNotifications().find(id);
  if (it == PendingNotifications().end())
    return;
  Notification* notification = it->second;
  // The entry goes before script runs; if a handler posts another event, PostEvent adds it afresh.
  if (--notification->pending_events_ == 0)
    PendingNotifications().erase(it);
  notification->Fire(type);
  // Weakened only after Fire, so the object cannot be collected under its own handlers. The count
  // is read again because they may have posted more.
  if (notification->pending_events_ == 0 && !notification->wrapper_.IsEmpty())
    notification->MakeWeak();
}

// Gets the native object behind the receiver, or throws and returns null. The methods are
// installed without a V8 signature, so script can call them on any object, and the cast is valid
// only after this check.
Notification* ThisNotification(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  if (!V8PerIsolateData::From(isolate)->NotificationTemplate()->HasInstance(
          args.This())) {
    ThrowTypeError(isolate, "Illegal invocation");
    return nullptr;
  }
  return static_cast<Notification*>(
      args.This()->GetAlignedPointerFromInternalField(kWrapperObjectField));
}

WebNotificationManager* ManagerOf(WebLocalFrameImpl* frame) {
  return frame && frame->client() ? frame->client()->notificationManager()
                                  : nullptr;
}

// Asks the manager about the document's origin. A null frame yields a null manager, so the test
// stops before frame is dereferenced. With no manager or no document the answer is denied.
WebNotificationPermission PermissionOf(WebLocalFrameImpl* frame) {
  WebNotificationManager* manager = ManagerOf(frame);
  if (!manager || !frame->GetDocument())
    return WebNotificationPermissionDenied;
  return manager->checkPermission(
      GURL(frame->GetDocument()->security_origin()->ToString()));
}

// Reads options[name] as a string into |out|; false when it threw.
bool ReadOption(v8::Local<v8::Context> context,
                v8::Local<v8::Object> options,
                const char* name,
                std::string* out) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::Local<v8::Value> value;
  if (!options->Get(context, V8String(isolate, name)).ToLocal(&value))
    return false;
  // A missing option leaves the caller's default in place: "auto" for dir, empty for the others.
  if (value->IsUndefined())
    return true;
  return ToStdString(context, value, out);
}

// Backs `new Notification(title, options)`. All checks and conversions that can throw come first;
// the native object is created only after them and then handed to its wrapper.
void Constructor(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  if (!args.IsConstructCall()) {
    return ThrowTypeError(isolate,
                          "Failed to construct 'Notification': Please use "
                          "the 'new' operator.");
  }
  if (args.Length() < 1) {
    return ThrowTypeError(isolate,
                          "Failed to construct 'Notification': 1 argument "
                          "required, but only 0 present.");
  }
  WebLocalFrameImpl* frame = CurrentFrame(isolate);
  if (!frame || !frame->GetDocument()) {
    return ThrowTypeError(isolate,
                          "Failed to construct 'Notification': no document.");
  }
  std::string title, body, tag, icon, dir = "auto", lang;
  // A failed conversion leaves its exception pending for the caller, so there is nothing more to
  // throw here.
  if (!ToStdString(context, args[0], &title))
    return;
  if (args.Length() > 1 && !args[1]->IsNullOrUndefined()) {
    if (!args[1]->IsObject()) {
      return ThrowTypeError(isolate,
                            "Failed to construct 'Notification': parameter 2 "
                            "('options') is not an object.");
    }
    v8::Local<v8::Object> options = args[1].As<v8::Object>();
    // These reads may run page getters, so their order is visible to script. The first that throws
    // stops the rest.
    if (!ReadOption(context, options, "dir", &dir) ||
        !ReadOption(context, options, "lang", &lang) ||
        !ReadOption(context, options, "body", &body) ||
        !ReadOption(context, options, "tag", &tag) ||
        !ReadOption(context, options, "icon", &icon))
      return;
    if (dir != "auto" && dir != "ltr" && dir != "rtl") {
      return ThrowTypeError(isolate,
                            "Failed to construct 'Notification': The "
                            "provided value '" +
                                dir +
                                "' is not a valid enum value of type "
                                "NotificationDirection.");
    }
  }
  Document* document = frame->GetDocument();
  // Nothing owns this pointer until MakeWeak below, so an early return added in between would leak
  // it.
  auto* notification = new Notification(frame->id(), ManagerOf(frame));
  WebNotificationData& data = notification->data();
  data.title = title;
  data.body = body;
  data.tag = tag;
  data.lang = lang;
  // Only "rtl" gives right-to-left; "auto" and "ltr" both become left-to-right.
  data.direction = dir == "rtl" ? WebNotificationData::DirectionRightToLeft
                                : WebNotificationData::DirectionLeftToRight;
  if (!icon.empty()) {
    GURL icon_url = document->url().Resolve(icon);
    if (icon_url.is_valid()) {
      data.icon = icon_url;
      // The icon goes through the frame's loader like the page's images.
      WebURLResponse response;
      std::string error;
      // The call blocks until the load ends. On failure any partial bytes are discarded, but
      // data.icon keeps its URL, so the icon getter still returns it.
      if (!frame->FetchSynchronously(WebURLRequest(icon_url), &response,
                                     &data.icon_data, &error))
        data.icon_data.clear();
    }
  }
  notification->set_origin(GURL(document->security_origin()->ToString()));
  args.This()->SetAlignedPointerInInternalField(kWrapperTypeField, nullptr);
  args.This()->SetAlignedPointerInInternalField(kWrapperObjectField,
                                                notification);
  notification->wrapper().Reset(isolate, args.This());
  // Must come before Show: a successful Show makes the handle strong, and weakening it afterwards
  // would let an open notification be collected. args.This() keeps the wrapper alive meanwhile.
  notification->MakeWeak();
  notification->Show(PermissionOf(frame) == WebNotificationPermissionAllowed);
}

void Close(const Args& args) {
  if (Notification* notification = ThisNotification(args))
    notification->Close();
}

// Shared body of the string getters; the member pointer picks the field. They return what the
// constructor stored, not later changes to the options object.
void StringGetter(const Args& args,
                  const WebString WebNotificationData::*field) {
  if (Notification* notification = ThisNotification(args)) {
    args.GetReturnValue().Set(
        V8String(args.GetIsolate(), (notification->data().*field).utf8()));
  }
}

void Title(const Args& args) {
  StringGetter(args, &WebNotificationData::title);
}
void Body(const Args& args) {
  StringGetter(args, &WebNotificationData::body);
}
void Tag(const Args& args) {
  StringGetter(args, &WebNotificationData::tag);
}
void Lang(const Args& args) {
  StringGetter(args, &WebNotificationData::lang);
}

// Separate from StringGetter because the icon is a GURL. Script gets the resolved URL, so "a.png"
// reads back as absolute, and an empty string when no valid icon was given.
void Icon(const Args& args) {
  if (Notification* notification = ThisNotification(args)) {
    args.GetReturnValue().Set(V8String(
        args.GetIsolate(), notification->data().icon.possibly_invalid_spec()));
  }
}

// Serves both add and remove. Too few arguments or a callback that is not a function is ignored
// without an exception. Of the options only `once` is read, and only when adding.
void AddListener(const Args& args, bool add) {
  Notification* notification = ThisNotification(args);
  std::string type;
  if (!notification || args.Length() < 2 || !args[1]->IsFunction() ||
      !ToStdString(args.GetIsolate()->GetCurrentContext(), args[0], &type))
    return;
  bool once = false;
  if (add && args.Length() > 2 && args[2]->IsObject()) {
    v8::Local<v8::Value> value;
    if (args[2]
            .As<v8::Object>()
            ->Get(args.GetIsolate()->GetCurrentContext(),
                  V8String(args.GetIsolate(), "once"))
            .ToLocal(&value))
      once = value->BooleanValue(args.GetIsolate());
  }
  if (add)
    notification->listeners().Add(args.GetIsolate(), type, args[1], false,
                                  once);
  else
    notification->listeners().Remove(args.GetIsolate(), type, args[1], false);
}

void AddEventListener(const Args& args) {
  AddListener(args, true);
}

void RemoveEventListener(const Args& args) {
  AddListener(args, false);
}

void Permission(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  args.GetReturnValue().Set(
      V8String(isolate, PermissionName(PermissionOf(CurrentFrame(isolate)))));
}

// The engine asks the user nothing: the answer is the standing permission,
// given to the callback (when one was passed) and the returned promise.
void RequestPermission(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::String> answer =
      V8String(isolate, PermissionName(PermissionOf(CurrentFrame(isolate))));
  // The resolver is settled before this function returns, so the page gets a promise that is
  // already fulfilled.
  v8::Local<v8::Promise::Resolver> resolver;
  if (!v8::Promise::Resolver::New(context).ToLocal(&resolver))
    return;
  if (args.Length() > 0 && args[0]->IsFunction()) {
    // The callback runs as a microtask, after the caller's script.
    v8::Local<v8::Function> then_callback;
    // A V8 callback cannot capture variables, so the page's function travels as the new function's
    // data and comes back through info.Data(). info[0] is the value the promise was resolved with.
    if (v8::Function::New(
            context,
            [](const Args& info) {
              v8::Local<v8::Value> argv[] = {info[0]};
              // A throwing page callback is reported here and does not reject the promise made by
              // Then.
              v8::TryCatch try_catch(info.GetIsolate());
              try_catch.SetVerbose(true);
              IgnoreResult(info.Data().As<v8::Function>()->Call(
                  info.GetIsolate()->GetCurrentContext(),
                  v8::Undefined(info.GetIsolate()), 1, argv));
            },
            args[0])
            .ToLocal(&then_callback)) {
      // Attached before the promise is returned, so the page's callback runs ahead of reactions
      // the page adds itself.
      IgnoreResult(resolver->GetPromise()->Then(context, then_callback));
    }
  }
  resolver->Resolve(context, answer).Check();
  args.GetReturnValue().Set(resolver->GetPromise());
}

}  // namespace

// Builds the constructor's template. `permission` and `requestPermission` go on the constructor
// itself; methods and getters go on the prototype, shared by the instances.
v8::Local<v8::FunctionTemplate> CreateNotificationTemplate(
    V8PerIsolateData* data) {
  v8::Isolate* isolate = data->isolate();
  v8::Local<v8::FunctionTemplate> tmpl =
      v8::FunctionTemplate::New(isolate, Constructor);
  tmpl->SetClassName(V8String(isolate, "Notification"));
  // Constructor writes the type and object fields of each instance, so the count must cover both
  // indexes.
  tmpl->InstanceTemplate()->SetInternalFieldCount(kWrapperFieldCount);
  tmpl->SetAccessorProperty(V8String(isolate, "permission"),
                            v8::FunctionTemplate::New(isolate, Permission));
  tmpl->Set(isolate, "requestPermission",
            v8::FunctionTemplate::New(isolate, RequestPermission));
  v8::Local<v8::ObjectTemplate> proto = tmpl->PrototypeTemplate();
  static const struct {
    const char* name;
    v8::FunctionCallback callback;
  } kMethods[] = {{"close", Close},
                  {"addEventListener", AddEventListener},
                  {"removeEventListener", RemoveEventListener}};
  for (const auto& method : kMethods)
    proto->Set(isolate, method.name,
               v8::FunctionTemplate::New(isolate, method.callback));
  static const struct {
    const char* name;
    v8::FunctionCallback getter;
  } kGetters[] = {{"title", Title},
                  {"body", Body},
                  {"tag", Tag},
                  {"lang", Lang},
                  {"icon", Icon}};
  // Each accessor has a getter and no setter, so script cannot change these values by assignment.
  for (const auto& getter : kGetters) {
    proto->SetAccessorProperty(
        V8String(isolate, getter.name),
        v8::FunctionTemplate::New(isolate, getter.getter));
  }
  return tmpl;
}

}  // namespace blink
