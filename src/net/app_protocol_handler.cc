#include "src/net/app_protocol_handler.h"

#include <string>

#include "base/threading/sequenced_worker_pool.h"
#include "content/public/browser/browser_thread.h"
#include "net/base/net_errors.h"
#include "net/base/network_delegate.h"
#include "net/url_request/url_request.h"
#include "net/url_request/url_request_error_job.h"
#include "net/url_request/url_request_file_dir_job.h"
#include "src/net/app_path.h"
#include "src/net/url_request_qv_app_dir_job.h"
#include "src/net/url_request_qv_app_job.h"

namespace qv {

AppProtocolHandler::AppProtocolHandler(const base::FilePath& root_path)
    : AppProtocolHandler(root_path, nullptr) {}

AppProtocolHandler::AppProtocolHandler(
    const base::FilePath& root_path,
    const scoped_refptr<base::TaskRunner>& file_task_runner)
    : root_path_(root_path), file_task_runner_(file_task_runner) {}

AppProtocolHandler::~AppProtocolHandler() = default;

scoped_refptr<base::TaskRunner> AppProtocolHandler::GetFileTaskRunner() const {
  if (file_task_runner_)
    return file_task_runner_;
  base::SequencedWorkerPool* pool = content::BrowserThread::GetBlockingPool();
  if (!pool)
    return nullptr;
  return pool->GetTaskRunnerWithShutdownBehavior(
      base::SequencedWorkerPool::SKIP_ON_SHUTDOWN);
}

net::URLRequestJob* AppProtocolHandler::MaybeCreateJob(
    net::URLRequest* request,
    net::NetworkDelegate* network_delegate) const {
  base::FilePath path;
  int result = AppURLToFilePath(root_path_, request->url(), &path);
  if (result != net::OK || !network_delegate ||
      !network_delegate->CanAccessFile(*request, path)) {
    return new net::URLRequestErrorJob(request, network_delegate,
                                       net::ERR_ACCESS_DENIED);
  }
  scoped_refptr<base::TaskRunner> task_runner = GetFileTaskRunner();
  if (!task_runner) {
    // No file thread (the browser is shutting down).
    return new net::URLRequestErrorJob(request, network_delegate,
                                       net::ERR_FAILED);
  }

  if (path.EndsWithSeparator() && path.IsAbsolute()) {
    // The listing reads only the folder itself; its links lead back
    // through this handler. The check that the folder lies inside the root
    // is one realpath() call, made here before the job exists.
    base::FilePath resolved;
    result = ResolvePathUnderRoot(root_path_, path, &resolved);
    if (result == net::ERR_ACCESS_DENIED) {
      return new net::URLRequestErrorJob(request, network_delegate,
                                         net::ERR_ACCESS_DENIED);
    }
    if (result == net::OK)
      path = resolved.AsEndingWithSeparator();
    return new URLRequestQVAppDirJob(request, network_delegate, path,
                                     task_runner);
  }
  return new URLRequestQVAppJob(request, network_delegate, root_path_, path,
                                task_runner, std::string(), false);
}

bool AppProtocolHandler::IsSafeRedirectTarget(const GURL& location) const {
  return false;
}

}  // namespace qv
