/*
 * Links the page's web storage to the browser process over IPC. Loading an area is a synchronous
 * call that fills the caller's map, while set, remove and clear go out through Deliver. In the
 * other direction, events and area resets from the browser are unpacked and handed to blink. No
 * items are kept here; the only state is the borrowed sender, which must outlive this object.
 */
#include "content/renderer/dom_storage/renderer_web_storage_host.h"

#include "blink/public/web/web_storage_events.h"
#include "content/common/dom_storage_messages.h"
#include "ipc/ipc_sender.h"

namespace content {

namespace {

// An old value that was there travels behind this marker byte.
bool TakeOptional(const std::string& wire, std::string* value) {
  // The marker tells an empty old value from none at all: "\x01" alone means the value was there
  // and empty, "\x01abc" gives "abc", and empty wire text means there was none. On false the
  // output is left as it was.
  if (wire.empty() || wire[0] != '\x01')
    return false;
  *value = wire.substr(1);
  return true;
}

}  // namespace

RendererWebStorageHost::RendererWebStorageHost(IPC::Sender* sender)
    : sender_(sender) {}

RendererWebStorageHost::~RendererWebStorageHost() = default;

// Returns false for messages outside the map, so the caller can offer them to another handler.
bool RendererWebStorageHost::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(RendererWebStorageHost, message)
  IPC_MESSAGE_HANDLER(DOMStorageMsg_Event, OnEvent)
  IPC_MESSAGE_HANDLER(DOMStorageMsg_AreaReset, OnAreaReset)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

bool RendererWebStorageHost::LoadArea(
    const std::string& origin,
    std::map<std::string, std::string>* items) {
  bool ok = false;
  // The reply is written through &ok and items before Send returns. Both results are needed: Send
  // tells whether the call got through, ok whether the browser could load the area.
  return sender_->Send(new DOMStorageHostMsg_LoadArea(origin, &ok, items)) &&
         ok;
}

// Every change goes through here so that none misses the delivery flag, which must be set before
// Send takes over the message.
bool RendererWebStorageHost::Deliver(IPC::Message* message) {
  // On the socket before the page goes on: a renderer killed right after
  // loses nothing.
  message->set_deliver_before_return();
  return sender_->Send(message);
}

bool RendererWebStorageHost::SetItem(const std::string& origin,
                                     const std::string& key,
                                     const std::string& value,
                                     const std::string& page_url) {
  // The page's URL travels with the change and comes back in OnEvent, where blink receives it with
  // the mutation.
  return Deliver(new DOMStorageHostMsg_SetItem(origin, key, value, page_url));
}

bool RendererWebStorageHost::RemoveItem(const std::string& origin,
                                        const std::string& key,
                                        const std::string& page_url) {
  return Deliver(new DOMStorageHostMsg_RemoveItem(origin, key, page_url));
}

bool RendererWebStorageHost::Clear(const std::string& origin,
                                   const std::string& page_url) {
  return Deliver(new DOMStorageHostMsg_Clear(origin, page_url));
}

void RendererWebStorageHost::OnAreaReset(
    const std::string& origin,
    const std::map<std::string, std::string>& items) {
  // Hands over the area's complete contents, unlike OnEvent, which carries a single change.
  blink::WebStorageEvents::ResetArea(origin, items);
}

void RendererWebStorageHost::OnEvent(int mutation,
                                     const std::string& origin,
                                     const std::string& key,
                                     const std::string& old_value,
                                     const std::string& new_value,
                                     const std::string& page_url) {
  using Mutation = blink::WebStorageEvents::Mutation;
  // The number comes off the wire, so it is checked before the cast; only 0, 1 and 2 are let
  // through and others are dropped.
  if (mutation < 0 || mutation > 2)
    return;
  std::string old;
  // When there was no old value, old stays empty and had_old is what tells the two cases apart.
  bool had_old = TakeOptional(old_value, &old);
  blink::WebStorageEvents::ApplyMutation(static_cast<Mutation>(mutation),
                                         origin, key, had_old, old, new_value,
                                         page_url);
}

}  // namespace content
