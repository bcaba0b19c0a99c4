// The browser's side of one renderer process: launches it, owns its IPC
// channel and routes its messages to the views it hosts. UI thread.

#ifndef CONTENT_PUBLIC_BROWSER_RENDER_PROCESS_HOST_H_
#define CONTENT_PUBLIC_BROWSER_RENDER_PROCESS_HOST_H_

#include <stdint.h>
#include <sys/types.h>

#include <map>

#include "content/public/common/termination_status.h"
#include "ipc/ipc_listener.h"
#include "ipc/ipc_sender.h"

class GURL;

namespace IPC {
class ChannelProxy;
}

namespace content {

class BrowserContext;
class BrowserMessageFilter;
class RenderProcessHostObserver;

class RenderProcessHost : public IPC::Sender, public IPC::Listener {
 public:
  // What notification 19 carries.
  struct RendererClosedDetails {
    RendererClosedDetails(base::TerminationStatus status, int exit_code)
        : status(status), exit_code(exit_code) {}
    base::TerminationStatus status;
    // The exit status of a process that exited; the signal number of one
    // that a signal ended; the code given to Shutdown() for one the browser
    // ended itself.
    int exit_code;
  };

  // Walks every live host in id order. Hosts must not be added or removed
  // while iterating.
  class iterator {
   public:
    iterator();
    bool IsAtEnd() const;
    RenderProcessHost* GetCurrentValue() const;
    void Advance();

   private:
    std::map<int, RenderProcessHost*>::const_iterator it_;
    std::map<int, RenderProcessHost*>::const_iterator end_;
  };

  ~RenderProcessHost() override {}

  static RenderProcessHost* FromID(int render_process_id);
  static iterator AllHostsIterator();
  static size_t GetCount();

  // Launches the child when it is not running; true when it runs or is being
  // launched.
  virtual bool Init() = 0;

  virtual int GetID() const = 0;
  // The child's process id; 0 before it was launched and after it ended.
  virtual pid_t GetHandle() const = 0;
  virtual bool HasConnection() const = 0;
  // Whether the child started (or is starting) and has not ended.
  virtual bool IsReady() const = 0;

  virtual void AddRoute(int32_t routing_id, IPC::Listener* listener) = 0;
  virtual void RemoveRoute(int32_t routing_id) = 0;

  virtual void AddObserver(RenderProcessHostObserver* observer) = 0;
  virtual void RemoveObserver(RenderProcessHostObserver* observer) = 0;

  // Ends the child at once when nothing would be lost (no view with unload
  // handlers); true when it did.
  virtual bool FastShutdownIfPossible() = 0;
  virtual bool FastShutdownStarted() const = 0;
  // Ends the child; its end is reported with |exit_code|. |wait| blocks
  // until it is gone.
  virtual bool Shutdown(int exit_code, bool wait) = 0;

  virtual BrowserContext* GetBrowserContext() const = 0;
  virtual bool InSameStoragePartition(BrowserContext* context) const = 0;
  virtual bool IsIsolatedGuest() const = 0;
  virtual bool IsGuest() const = 0;
  virtual void SetIsGuest(bool is_guest) = 0;

  virtual IPC::ChannelProxy* GetChannel() = 0;

  // |filter| sees this child's messages on the IO thread, on this channel
  // and on the channels of later launches.
  virtual void AddFilter(BrowserMessageFilter* filter) = 0;

  // The widgets (views) the host serves. The host deletes itself soon after
  // its last route (view or frame) goes; its child then ends by itself.
  virtual size_t GetActiveViewCount() const = 0;

  // Whether pages of |site_url| may join this process.
  virtual bool IsSuitableForURL(const GURL& site_url) = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_RENDER_PROCESS_HOST_H_
