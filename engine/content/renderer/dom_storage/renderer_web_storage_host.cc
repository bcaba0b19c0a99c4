#include "content/renderer/dom_storage/renderer_web_storage_host.h"

#include "blink/public/web/web_storage_events.h"
#include "content/common/dom_storage_messages.h"
#include "ipc/ipc_sender.h"

namespace content {

namespace {

// An old value that was there travels behind this marker byte.
bool TakeOptional(const std::string& wire, std::string* value) {
  if (wire.empty() || wire[0] != '\x01')
    return false;
  *value = wire.substr(1);
  return true;
}

}  // namespace

RendererWebStorageHost::RendererWebStorageHost(IPC::Sender* sender)
    : sender_(sender) {}

RendererWebStorageHost::~RendererWebStorageHost() = default;

bool RendererWebStorageHost::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(RendererWebStorageHost, message)
  IPC_MESSAGE_HANDLER(DOMStorageMsg_Event, OnEvent)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

bool RendererWebStorageHost::LoadArea(
    const std::string& origin,
    std::map<std::string, std::string>* items) {
  bool ok = false;
  return sender_->Send(new DOMStorageHostMsg_LoadArea(origin, &ok, items)) &&
         ok;
}

blink::WebStorageHost::Result RendererWebStorageHost::SetItem(
    const std::string& origin,
    const std::string& key,
    const std::string& value,
    const std::string& page_url,
    bool* had_old,
    std::string* old_value) {
  int result = 2;
  std::string old;
  // A message that gets no answer means the value was not kept.
  if (!sender_->Send(new DOMStorageHostMsg_SetItem(origin, key, value, page_url,
                                                   &result, &old))) {
    return Result::kFailed;
  }
  *had_old = TakeOptional(old, old_value);
  switch (result) {
    case 0:
      return Result::kOk;
    case 1:
      return Result::kQuotaExceeded;
    default:
      return Result::kFailed;
  }
}

bool RendererWebStorageHost::RemoveItem(const std::string& origin,
                                        const std::string& key,
                                        const std::string& page_url,
                                        std::string* old_value) {
  bool removed = false;
  return sender_->Send(new DOMStorageHostMsg_RemoveItem(origin, key, page_url,
                                                        &removed, old_value)) &&
         removed;
}

bool RendererWebStorageHost::Clear(const std::string& origin,
                                   const std::string& page_url) {
  bool changed = false;
  return sender_->Send(
             new DOMStorageHostMsg_Clear(origin, page_url, &changed)) &&
         changed;
}

void RendererWebStorageHost::OnEvent(int mutation,
                                     const std::string& origin,
                                     const std::string& key,
                                     const std::string& old_value,
                                     const std::string& new_value,
                                     const std::string& page_url) {
  using Mutation = blink::WebStorageEvents::Mutation;
  if (mutation < 0 || mutation > 2)
    return;
  std::string old;
  bool had_old = TakeOptional(old_value, &old);
  blink::WebStorageEvents::ApplyMutation(static_cast<Mutation>(mutation),
                                         origin, key, had_old, old, new_value,
                                         page_url);
}

}  // namespace content
