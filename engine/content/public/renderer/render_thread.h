// The renderer process's main thread: its channel to the browser, the
// routes of its views and frames, and process-wide observers.

#ifndef CONTENT_PUBLIC_RENDERER_RENDER_THREAD_H_
#define CONTENT_PUBLIC_RENDERER_RENDER_THREAD_H_

#include <stdint.h>

#include <string>
#include <vector>

#include "ipc/ipc_listener.h"
#include "ipc/ipc_sender.h"

class GURL;

namespace base {
class MessageLoop;
}

namespace IPC {
class MessageFilter;
class SyncChannel;
}  // namespace IPC

namespace v8 {
class Extension;
}

namespace content {

class RenderProcessObserver;

class RenderThread : public IPC::Sender {
 public:
  // The thread of this process; null outside a renderer (or before it
  // started).
  static RenderThread* Get();

  ~RenderThread() override {}

  virtual base::MessageLoop* GetMessageLoop() = 0;
  virtual IPC::SyncChannel* GetChannel() = 0;

  // Sync messages block the calling (main) thread until the reply came.
  bool Send(IPC::Message* message) override = 0;

  virtual void AddRoute(int32_t routing_id, IPC::Listener* listener) = 0;
  virtual void RemoveRoute(int32_t routing_id) = 0;

  virtual void AddFilter(IPC::MessageFilter* filter) = 0;
  virtual void RemoveFilter(IPC::MessageFilter* filter) = 0;

  virtual void AddObserver(RenderProcessObserver* observer) = 0;
  virtual void RemoveObserver(RenderProcessObserver* observer) = 0;

  // Script extensions every page context made from now on gets. V8 owns
  // |extension| from then on; the list keeps them in registration order.
  virtual void RegisterExtension(v8::Extension* extension) = 0;
  virtual const std::vector<v8::Extension*>& GetRegisteredExtensions()
      const = 0;

  // Asks the browser which proxy a request for |url| would go through, as
  // PAC text ("DIRECT", "PROXY host:port"). Blocks until the browser
  // answered; false when it could not.
  virtual bool ResolveProxy(const GURL& url, std::string* proxy_list) = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_RENDERER_RENDER_THREAD_H_
