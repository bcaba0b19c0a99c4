// The renderer process's main thread: its channel to the browser, the
// routes of its views and frames, and process-wide observers.

#ifndef CONTENT_PUBLIC_RENDERER_RENDER_THREAD_H_
#define CONTENT_PUBLIC_RENDERER_RENDER_THREAD_H_

#include <stdint.h>

#include <vector>

#include "ipc/ipc_listener.h"
#include "ipc/ipc_sender.h"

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

  // Script extensions every page context gets, kept in registration order
  // until the page engine is there to install them. Not owned.
  virtual void RegisterExtension(v8::Extension* extension) = 0;
  virtual const std::vector<v8::Extension*>& GetRegisteredExtensions()
      const = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_RENDERER_RENDER_THREAD_H_
