// Serves the application package under the "app" scheme: "app://<any
// host>/<path>" names <package root>/<path>. A path ending in '/' lists the
// folder; anything else goes to the file job; nothing outside the root is
// ever read (see docs/app_scheme.md).

#ifndef QV_SRC_NET_APP_PROTOCOL_HANDLER_H_
#define QV_SRC_NET_APP_PROTOCOL_HANDLER_H_

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/task_runner.h"
#include "net/url_request/url_request_job_factory.h"

namespace qv {

class AppProtocolHandler : public net::URLRequestJobFactory::ProtocolHandler {
 public:
  // File work goes to the browser's blocking pool.
  explicit AppProtocolHandler(const base::FilePath& root_path);
  // File work goes to |file_task_runner| (tests).
  AppProtocolHandler(const base::FilePath& root_path,
                     const scoped_refptr<base::TaskRunner>& file_task_runner);
  ~AppProtocolHandler() override;
  AppProtocolHandler(const AppProtocolHandler&) = delete;
  AppProtocolHandler& operator=(const AppProtocolHandler&) = delete;

  // net::URLRequestJobFactory::ProtocolHandler:
  net::URLRequestJob* MaybeCreateJob(
      net::URLRequest* request,
      net::NetworkDelegate* network_delegate) const override;
  // Never: a server's redirect must not lead a page into the app's own
  // pages, where it could get Node.
  bool IsSafeRedirectTarget(const GURL& location) const override;

 private:
  scoped_refptr<base::TaskRunner> GetFileTaskRunner() const;

  const base::FilePath root_path_;
  const scoped_refptr<base::TaskRunner> file_task_runner_;
};

}  // namespace qv

#endif  // QV_SRC_NET_APP_PROTOCOL_HANDLER_H_
