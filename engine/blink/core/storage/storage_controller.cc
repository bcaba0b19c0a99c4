// Copyright (c) The qv authors.

#include "blink/core/storage/storage_controller.h"

#include <map>

#include "base/bind.h"
#include "base/logging.h"
#include "blink/bindings/v8_binding.h"
#include "blink/core/storage/storage_area.h"
#include "blink/public/platform/platform.h"
#include "blink/public/platform/web_storage_host.h"
#include "blink/public/web/web_kit.h"
#include "blink/public/web/web_storage_events.h"
#include "blink/web/document_record.h"
#include "blink/web/web_local_frame_impl.h"
#include "blink/web/web_view_impl.h"

namespace blink {

namespace {

// Carries out web-storage changes and tells other documents about them. A change made by a page
// goes through the quota check, then for local storage to the host, then into the cached area, and
// last to the other documents as posted tasks. A change made by another process comes in through
// ApplyMutation(), which updates the cached area, if there is one, and queues the same events. The
// host pointer is shared by all of this and is not owned; while it is null, local storage lives in
// this process alone.
WebStorageHost* g_host = nullptr;

// One "storage" event: a null key is a clear; |has_old| / |has_new| tell
// null from a value.
struct StorageChange {
  // Stays true in ApplyMutation(), which handles local storage only.
  bool local = true;
  std::string origin;
  bool has_key = false;
  std::string key;
  bool has_old = false;
  std::string old_value;
  bool has_new = false;
  std::string new_value;
  std::string url;
};

// Without a platform the quota is 10 MiB.
uint32_t ProcessQuota() {
  return Platform::current() ? Platform::current()->domStorageQuota()
                             : 10 * 1024 * 1024;
}

// A frame without a document and a document with a unique origin both give an empty string.
std::string OriginOf(WebLocalFrameImpl* frame) {
  DocumentRecord* document = frame->GetDocument();
  return document && !document->security_origin()->IsUnique()
             ? document->security_origin()->ToString()
             : std::string();
}

v8::Local<v8::Value> NullOr(v8::Isolate* isolate,
                            bool has,
                            const std::string& text) {
  return has ? v8::Local<v8::Value>(Wtf8String(isolate, text))
             : v8::Local<v8::Value>(v8::Null(isolate));
}

// Runs from a task, when the frame may be gone or showing another document, so both are checked
// again. Holding a reference keeps the old document's address from being reused, which makes the
// pointer comparison reliable.
void FireStorageEvent(int frame_id,
                      scoped_refptr<DocumentRecord> document,
                      StorageChange change) {
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromId(frame_id);
  if (!frame || frame->detached() || frame->GetDocument() != document.get())
    return;
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate)
    return;
  v8::HandleScope handles(isolate);
  v8::Local<v8::Value> window = frame->WindowObject();
  if (window.IsEmpty() || !window->IsObject())
    return;
  v8::Local<v8::Context> context = frame->mainWorldScriptContext();
  if (context.IsEmpty())
    return;
  v8::Context::Scope scope(context);
  // Reading the storage property below can throw; the exception is swallowed here and the event
  // dropped.
  v8::TryCatch try_catch(isolate);
  v8::Local<v8::Value> area;
  if (!window.As<v8::Object>()
           ->Get(context, V8String(isolate, change.local ? "localStorage"
                                                         : "sessionStorage"))
           .ToLocal(&area)) {
    return;
  }
  v8::Local<v8::Object> init = v8::Object::New(isolate);
  auto put = [&](const char* name, v8::Local<v8::Value> value) {
    init->CreateDataProperty(context, V8String(isolate, name), value)
        .FromMaybe(false);
  };
  put("interface", V8String(isolate, "StorageEvent"));
  put("key", NullOr(isolate, change.has_key, change.key));
  put("oldValue", NullOr(isolate, change.has_old, change.old_value));
  put("newValue", NullOr(isolate, change.has_new, change.new_value));
  put("url", V8String(isolate, change.url));
  put("storageArea", area);
  frame->DispatchWindowEventWithInit("storage", init);
}

// Every document of the origin (of |view| for session storage) other than
// |source| hears the change from a task.
void QueueStorageEvents(WebLocalFrameImpl* source,
                        WebViewImpl* view,
                        const StorageChange& change) {
  scoped_refptr<base::SingleThreadTaskRunner> runner =
      Platform::current() ? Platform::current()->mainThreadTaskRunner()
                          : nullptr;
  if (!runner)
    return;
  for (WebLocalFrameImpl* frame : WebLocalFrameImpl::AllFrames()) {
    if (frame == source || frame->detached() || !frame->GetDocument())
      continue;
    if (!change.local && frame->view_impl() != view)
      continue;
    if (OriginOf(frame) != change.origin)
      continue;
    // The frame is bound by id, not by pointer, since it may be destroyed before the task runs.
    // The change is copied into each task.
    runner->PostTask(
        FROM_HERE,
        base::Bind(&FireStorageEvent, frame->id(),
                   scoped_refptr<DocumentRecord>(frame->GetDocument()),
                   change));
  }
}

// Without a key set, the result already describes a clear; the callers add the rest.
StorageChange ChangeFrom(WebLocalFrameImpl* frame, bool local) {
  StorageChange change;
  change.local = local;
  change.origin = OriginOf(frame);
  change.url =
      frame->GetDocument() ? frame->GetDocument()->url().spec() : std::string();
  return change;
}

}  // namespace

WebStorageHost* CurrentStorageHost() {
  return g_host;
}

// static
void WebStorageEvents::SetHost(WebStorageHost* host) {
  // Areas already cached are not loaded again from the new host.
  g_host = host;
}

// Looks before creating, so the host is asked to load an origin only when its area is first
// needed. After a failed load the empty area stays in the table and later calls return it without
// another attempt.
StorageArea* LocalStorageAreaFor(const std::string& origin) {
  if (StorageArea* area = StorageArea::FindLocalStorage(origin))
    return area;
  StorageArea* area = StorageArea::LocalStorage(origin, ProcessQuota());
  std::map<std::string, std::string> items;
  if (g_host) {
    if (g_host->LoadArea(origin, &items))
      area->Reset(std::move(items));
    else
      LOG(ERROR) << "The local storage of " << origin
                 << " could not be read; it starts empty";
  }
  return area;
}

// Returns false when the quota or the host refuses the value, and no event is queued then.
bool StorageSetItem(WebLocalFrameImpl* frame,
                    bool local,
                    StorageArea* area,
                    const std::string& key,
                    const std::string& value) {
  StorageChange change = ChangeFrom(frame, local);
  change.has_key = change.has_new = true;
  change.key = key;
  change.new_value = value;
  // Checked before the host is called, so a value over the quota never reaches it.
  if (!area->Fits(key, value))
    return false;
  // Has to be read before the area is written, as the event carries the old value.
  change.has_old = area->GetItem(key, &change.old_value);
  // The cached area decides; the host takes the change (and resets the
  // cache should it refuse it after all).
  if (local && g_host && !(change.has_old && change.old_value == value) &&
      !g_host->SetItem(change.origin, key, value, change.url)) {
    return false;
  }
  // The quota is checked a second time here, because the area may have been reset during the host
  // call.
  if (!area->SetItem(key, value))
    return false;
  // Storing the same value again succeeds but is neither sent to the host nor announced.
  if (change.has_old && change.old_value == value)
    return true;
  QueueStorageEvents(frame, frame->view_impl(), change);
  return true;
}

void StorageRemoveItem(WebLocalFrameImpl* frame,
                       bool local,
                       StorageArea* area,
                       const std::string& key) {
  StorageChange change = ChangeFrom(frame, local);
  change.has_key = true;
  change.key = key;
  change.has_old = area->GetItem(key, &change.old_value);
  // Removing a missing key changes nothing, so neither the host nor other documents hear of it.
  if (!change.has_old)
    return;
  // When the host refuses, the cached area keeps the key and no event is queued. Session storage
  // skips the host.
  if (local && g_host && !g_host->RemoveItem(change.origin, key, change.url))
    return;
  area->RemoveItem(key);
  if (change.has_old)
    QueueStorageEvents(frame, frame->view_impl(), change);
}

void StorageClear(WebLocalFrameImpl* frame, bool local, StorageArea* area) {
  StorageChange change = ChangeFrom(frame, local);
  // Clearing an empty area is no change, so it ends before the host call and the events.
  if (area->length() == 0)
    return;
  if (local && g_host && !g_host->Clear(change.origin, change.url))
    return;
  area->Clear();
  QueueStorageEvents(frame, frame->view_impl(), change);
}

// static
void WebStorageEvents::ResetArea(const std::string& origin,
                                 std::map<std::string, std::string> items) {
  // An origin without a cached area is left alone; LocalStorageAreaFor() loads it from the host
  // when it is needed.
  if (StorageArea* area = StorageArea::FindLocalStorage(origin))
    area->Reset(std::move(items));
}

// static
void WebStorageEvents::ApplyMutation(Mutation mutation,
                                     const std::string& origin,
                                     const std::string& key,
                                     bool had_old,
                                     const std::string& old_value,
                                     const std::string& new_value,
                                     const std::string& page_url) {
  StorageChange change;
  change.origin = origin;
  change.url = page_url;
  // Without a cached area only the events remain to be sent, since a later first use loads the
  // items from the host.
  if (StorageArea* area = StorageArea::FindLocalStorage(origin)) {
    switch (mutation) {
      case Mutation::kSet:
        // Not SetItem(), which could refuse a value that the other process has already stored.
        area->ApplySetItem(key, new_value, ProcessQuota());
        break;
      case Mutation::kRemove:
        area->RemoveItem(key);
        break;
      case Mutation::kClear:
        // A cleared area starts over as a new map with the process quota.
        area->Clear();
        area->set_quota(ProcessQuota());
        break;
    }
  }
  // A clear leaves all three flags false, so key, oldValue and newValue reach the page as null.
  if (mutation != Mutation::kClear) {
    change.has_key = true;
    change.key = key;
    change.has_old = had_old;
    change.old_value = old_value;
    // False for a removal, so newValue is null whatever |new_value| holds.
    change.has_new = mutation == Mutation::kSet;
    change.new_value = new_value;
  }
  // The change came from another process, so no document here is its source and every one of that
  // origin is told.
  QueueStorageEvents(nullptr, nullptr, change);
}

}  // namespace blink
