#include "src/net/url_request_qv_app_dir_job.h"

#include "net/http/http_response_info.h"
#include "src/net/url_request_qv_app_job.h"

namespace qv {

URLRequestQVAppDirJob::URLRequestQVAppDirJob(
    net::URLRequest* request,
    net::NetworkDelegate* network_delegate,
    const base::FilePath& dir_path,
    const scoped_refptr<base::TaskRunner>& task_runner)
    : net::URLRequestFileDirJob(request,
                                network_delegate,
                                dir_path,
                                task_runner) {}

URLRequestQVAppDirJob::~URLRequestQVAppDirJob() = default;

void URLRequestQVAppDirJob::GetResponseInfo(net::HttpResponseInfo* info) {
  // A listing is made anew each time: no entity tag, never cached.
  info->headers = BuildHttpHeaders(std::string(), false, base::Time());
}

}  // namespace qv
