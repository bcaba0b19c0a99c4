// Hears from a utility process on the task runner given to its host.

#ifndef CONTENT_PUBLIC_BROWSER_UTILITY_PROCESS_HOST_CLIENT_H_
#define CONTENT_PUBLIC_BROWSER_UTILITY_PROCESS_HOST_CLIENT_H_

#include "base/memory/ref_counted.h"

namespace IPC {
class Message;
}

namespace content {

class UtilityProcessHostClient
    : public base::RefCountedThreadSafe<UtilityProcessHostClient> {
 public:
  // The process ended without being asked to (a non-zero exit status or a
  // signal; |exit_code| as the render process host reports it).
  virtual void OnProcessCrashed(int exit_code) {}
  virtual void OnProcessLaunchFailed() {}
  // True when handled.
  virtual bool OnMessageReceived(const IPC::Message& message) = 0;

 protected:
  friend class base::RefCountedThreadSafe<UtilityProcessHostClient>;
  virtual ~UtilityProcessHostClient() {}
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_UTILITY_PROCESS_HOST_CLIENT_H_
