// The folder listing of the "app" scheme: the engine's listing job with the
// scheme's response headers, so that a listing answers "200 OK" like every
// file of the package.

#ifndef QV_SRC_NET_URL_REQUEST_QV_APP_DIR_JOB_H_
#define QV_SRC_NET_URL_REQUEST_QV_APP_DIR_JOB_H_

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/task_runner.h"
#include "net/url_request/url_request_file_dir_job.h"

namespace qv {

class URLRequestQVAppDirJob : public net::URLRequestFileDirJob {
 public:
  URLRequestQVAppDirJob(net::URLRequest* request,
                        net::NetworkDelegate* network_delegate,
                        const base::FilePath& dir_path,
                        const scoped_refptr<base::TaskRunner>& task_runner);

  // net::URLRequestJob:
  void GetResponseInfo(net::HttpResponseInfo* info) override;

 private:
  ~URLRequestQVAppDirJob() override;
};

}  // namespace qv

#endif  // QV_SRC_NET_URL_REQUEST_QV_APP_DIR_JOB_H_
