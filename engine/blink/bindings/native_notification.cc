// Copyright (c) The qv authors.
// The native side of Notification (modules/notifications/notification.js):
// hands a notification to the frame client's manager, with the icon's
// bytes fetched through the frame's loader, and passes the manager's
// reports to the page's object. While the notification is open, the native
// keeps the page's callback (so the object) alive.

#include <map>
#include <memory>
#include <string>

#include "blink/bindings/natives.h"
#include "blink/bindings/script_recursion_scope.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/public/platform/web_url_request.h"
#include "blink/public/platform/web_url_response.h"
#include "blink/public/web/web_frame_client.h"
#include "blink/public/web/web_notification_manager.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-function.h"
#include "v8-persistent-handle.h"
#include "v8-primitive.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// The default case breaks out of the switch to the final return, so a value outside the three
// enumerators also reads as "default".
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

// Null for a null frame, a frame without a client, or a client that has no manager, so callers
// need a single null check.
WebNotificationManager* ManagerOf(WebLocalFrameImpl* frame) {
  return frame && frame->client() ? frame->client()->notificationManager()
                                  : nullptr;
}

// The frame must not be null here. A frame without an origin gives an empty GURL.
GURL OriginURL(WebLocalFrameImpl* frame) {
  SecurityOrigin* origin = frame->GetSecurityOrigin();
  return origin ? GURL(origin->ToString()) : GURL();
}

// ManagerOf() is asked first because it accepts a null frame; the origin is read only once the
// frame is known to exist. That lets Permission() pass its frame on unchecked, and a missing
// manager or origin counts as denied.
WebNotificationPermission PermissionOf(WebLocalFrameImpl* frame) {
  WebNotificationManager* manager = ManagerOf(frame);
  if (!manager || !frame->GetSecurityOrigin())
    return WebNotificationPermissionDenied;
  return manager->checkPermission(OriginURL(frame));
}

class ContextNotifications;

// One open notification. The map in ContextNotifications owns it, while the manager is handed a
// plain pointer to it as delegate, so erasing the map entry is what ends its life.
class NativeNotification : public WebNotificationDelegate {
 public:
  NativeNotification(ContextNotifications* owner,
                     int id,
                     WebNotificationManager* manager,
                     v8::Isolate* isolate,
                     v8::Local<v8::Function> on_event)
      : owner_(owner),
        id_(id),
        manager_(manager),
        on_event_(isolate, on_event) {}
  // Runs on each removal from the map, whether after a final event, a close from the page or a
  // refused show, and tells the manager that its delegate pointer is about to dangle.
  ~NativeNotification() override {
    if (manager_)
      manager_->notifyDelegateDestroyed(this);
  }

  bool Show(const GURL& origin, const WebNotificationData& data) {
    return manager_->show(origin, data, this);
  }
  void Close() {
    if (manager_)
      manager_->close(this);
  }

  // WebNotificationDelegate:
  void dispatchShowEvent() override { Fire("show", false); }
  void dispatchClickEvent() override { Fire("click", false); }
  void dispatchCloseEvent() override { Fire("close", true); }
  void dispatchErrorEvent() override { Fire("error", true); }

 private:
  // |ends|: the notification is over; the native lets the page's object go.
  void Fire(const char* type, bool ends);

  // Not owned: the owner's map holds this object, so the owner outlives it.
  ContextNotifications* owner_;
  int id_;
  WebNotificationManager* manager_;
  // A strong handle, released only when the map entry is erased.
  v8::Global<v8::Function> on_event_;
};

// The table of open notifications for one script context, stored as data on its ScriptState and
// made on first use.
class ContextNotifications : public ScriptState::Data {
 public:
  explicit ContextNotifications(ScriptState* state) : state_(state) {}

  static ContextNotifications* From(ScriptState* state) {
    // Only the address of kKey matters, as a unique key for the state's data slot; its value is
    // never read.
    static const char kKey = 0;
    auto* notifications =
        static_cast<ContextNotifications*>(state->GetData(&kKey));
    if (!notifications) {
      auto made = std::make_unique<ContextNotifications>(state);
      notifications = made.get();
      state->SetData(&kKey, std::move(made));
    }
    return notifications;
  }

  ScriptState* state() const { return state_; }
  NativeNotification* Add(WebNotificationManager* manager,
                          v8::Isolate* isolate,
                          v8::Local<v8::Function> on_event,
                          int* id) {
    *id = next_id_++;
    auto made = std::make_unique<NativeNotification>(this, *id, manager,
                                                     isolate, on_event);
    NativeNotification* notification = made.get();
    open_[*id] = std::move(made);
    return notification;
  }
  // Null for an id that was never given out or whose notification is already over.
  NativeNotification* Find(int id) {
    auto it = open_.find(id);
    return it == open_.end() ? nullptr : it->second.get();
  }
  // Destroys the notification at once. An unknown id is ignored, which lets several paths remove
  // the same one.
  void Remove(int id) { open_.erase(id); }

 private:
  ScriptState* state_;
  // Starts at 1 because 0 is what notificationShow returns on failure and what notificationClose
  // falls back to.
  int next_id_ = 1;
  std::map<int, std::unique_ptr<NativeNotification>> open_;
};

// The manager calls this from outside script, so the isolate, handle scope and context are all set
// up here rather than taken from call arguments.
void NativeNotification::Fire(const char* type, bool ends) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = owner_->state()->context(isolate);
  // Taken as a local handle before the removal below, which destroys the Global; the local keeps
  // the function callable.
  v8::Local<v8::Function> on_event = on_event_.Get(isolate);
  ContextNotifications* owner = owner_;
  int id = id_;
  // Removal comes before the call, so a callback that closes this id finds no entry. For "show"
  // and "click" the callback may itself close the notification and destroy this object, so only
  // locals are used from here on.
  if (ends)
    owner->Remove(id);  // |this| is gone from here on.
  v8::Context::Scope scope(context);
  ScriptRecursionScope recursion(isolate);
  v8::TryCatch try_catch(isolate);
  // Verbose, so an exception in the page's callback is still reported to message listeners
  // although it stops here and does not reach the manager.
  try_catch.SetVerbose(true);
  v8::Local<v8::Value> argv[] = {V8String(isolate, type)};
  IgnoreResult(on_event->Call(context, v8::Undefined(isolate), 1, argv));
}

// notificationShow({title, body, tag, lang, dir, icon}, onEvent) -> id, or
// 0 when nobody shows it (no manager, no permission, refused).
void Show(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  ScriptState* state = NativeState(args);
  WebLocalFrameImpl* frame = NativeFrame(args);
  // Set first, so each early return below answers 0.
  args.GetReturnValue().Set(0);
  if (!state || !frame || args.Length() < 2 || !args[0]->IsObject() ||
      !args[1]->IsFunction())
    return;
  v8::Local<v8::Object> options = args[0].As<v8::Object>();
  std::string title, body, tag, lang, dir, icon;
  if (!ReadField(context, options, "title", &title) ||
      !ReadField(context, options, "body", &body) ||
      !ReadField(context, options, "tag", &tag) ||
      !ReadField(context, options, "lang", &lang) ||
      !ReadField(context, options, "dir", &dir) ||
      !ReadField(context, options, "icon", &icon))
    return;
  WebNotificationManager* manager = ManagerOf(frame);
  if (!manager || PermissionOf(frame) != WebNotificationPermissionAllowed)
    return;
  WebNotificationData data;
  data.title = title;
  data.body = body;
  data.tag = tag;
  data.lang = lang;
  // Only the exact string "rtl" selects right-to-left; "auto", an empty string or anything else
  // gives left-to-right.
  data.direction = dir == "rtl" ? WebNotificationData::DirectionRightToLeft
                                : WebNotificationData::DirectionLeftToRight;
  // An icon problem never blocks the notification. An invalid URL leaves the icon unset, and a
  // failed fetch keeps the URL but drops partial bytes. A relative icon such as "img/a.png"
  // resolves against the frame's URL.
  if (!icon.empty()) {
    GURL icon_url = frame->url().Resolve(icon);
    if (icon_url.is_valid()) {
      data.icon = icon_url;
      // The icon goes through the frame's loader like the page's images.
      WebURLResponse response;
      std::string error;
      if (!frame->FetchSynchronously(WebURLRequest(icon_url), &response,
                                     &data.icon_data, &error))
        data.icon_data.clear();
    }
  }
  ContextNotifications* notifications = ContextNotifications::From(state);
  int id;
  // Registered before it is shown, so a report the manager makes during show() already finds its
  // entry in the map.
  NativeNotification* notification =
      notifications->Add(manager, isolate, args[1].As<v8::Function>(), &id);
  if (!notification->Show(OriginURL(frame), data)) {
    notifications->Remove(id);
    return;
  }
  args.GetReturnValue().Set(id);
}

// notificationClose(id): the page fires "close" itself.
void Close(const Args& args) {
  ScriptState* state = NativeState(args);
  if (!state || args.Length() < 1)
    return;
  // A value that does not convert becomes 0, which matches no notification.
  int id =
      args[0]->Int32Value(args.GetIsolate()->GetCurrentContext()).FromMaybe(0);
  ContextNotifications* notifications = ContextNotifications::From(state);
  if (NativeNotification* notification = notifications->Find(id)) {
    notification->Close();
    // Removed by id, not through the pointer: if the manager reports the close during Close(),
    // Fire() has already erased the entry and this does nothing.
    notifications->Remove(id);
  }
}

// Without a frame the answer is "denied".
void Permission(const Args& args) {
  args.GetReturnValue().Set(V8String(
      args.GetIsolate(), PermissionName(PermissionOf(NativeFrame(args)))));
}

}  // namespace

void InstallNotificationNatives(v8::Local<v8::Context> context,
                                v8::Local<v8::Object> native) {
  SetNative(context, native, "notificationShow", Show, 2);
  SetNative(context, native, "notificationClose", Close, 1);
  SetNative(context, native, "notificationPermission", Permission);
}

}  // namespace blink
