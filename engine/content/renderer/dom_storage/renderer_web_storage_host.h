// The page engine's localStorage host in a renderer: every call is a sync
// message to the browser, which holds the areas; its change events reach
// the engine's cached areas through OnMessageReceived.

#ifndef CONTENT_RENDERER_DOM_STORAGE_RENDERER_WEB_STORAGE_HOST_H_
#define CONTENT_RENDERER_DOM_STORAGE_RENDERER_WEB_STORAGE_HOST_H_

#include <map>
#include <string>

#include "blink/public/platform/web_storage_host.h"

namespace IPC {
class Message;
class Sender;
}  // namespace IPC

namespace content {

class RendererWebStorageHost : public blink::WebStorageHost {
 public:
  explicit RendererWebStorageHost(IPC::Sender* sender);
  ~RendererWebStorageHost() override;

  // DOMStorageMsg_Event and DOMStorageMsg_AreaReset; false for other
  // messages.
  bool OnMessageReceived(const IPC::Message& message);

  // blink::WebStorageHost:
  bool LoadArea(const std::string& origin,
                std::map<std::string, std::string>* items) override;
  bool SetItem(const std::string& origin,
               const std::string& key,
               const std::string& value,
               const std::string& page_url) override;
  bool RemoveItem(const std::string& origin,
                  const std::string& key,
                  const std::string& page_url) override;
  bool Clear(const std::string& origin, const std::string& page_url) override;

 private:
  void OnEvent(int mutation,
               const std::string& origin,
               const std::string& key,
               const std::string& old_value,
               const std::string& new_value,
               const std::string& page_url);
  void OnAreaReset(const std::string& origin,
                   const std::map<std::string, std::string>& items);
  // Sends |message| so that it is the browser's when this returns.
  bool Deliver(IPC::Message* message);

  IPC::Sender* const sender_;
};

}  // namespace content

#endif  // CONTENT_RENDERER_DOM_STORAGE_RENDERER_WEB_STORAGE_HOST_H_
