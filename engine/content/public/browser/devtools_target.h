// One debuggable target as the remote-debugging handler lists it. Made by
// the embedder's DevToolsManagerDelegate. UI thread.

#ifndef CONTENT_PUBLIC_BROWSER_DEVTOOLS_TARGET_H_
#define CONTENT_PUBLIC_BROWSER_DEVTOOLS_TARGET_H_

#include <string>

#include "base/memory/ref_counted.h"
#include "base/time/time.h"
#include "url/gurl.h"

namespace content {

class DevToolsAgentHost;

class DevToolsTarget {
 public:
  virtual ~DevToolsTarget() {}

  virtual std::string GetId() const = 0;
  virtual std::string GetParentId() const = 0;
  // "page", "service_worker", "other", ...
  virtual std::string GetType() const = 0;
  virtual std::string GetTitle() const = 0;
  virtual std::string GetDescription() const = 0;
  virtual GURL GetURL() const = 0;
  virtual GURL GetFaviconURL() const = 0;
  virtual base::TimeTicks GetLastActivityTime() const = 0;
  virtual bool IsAttached() const = 0;
  virtual scoped_refptr<DevToolsAgentHost> GetAgentHost() const = 0;
  virtual bool Activate() const = 0;
  virtual bool Close() const = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_DEVTOOLS_TARGET_H_
