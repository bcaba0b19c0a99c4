// The file job of the "app" scheme: the engine's file job, plus response
// headers of its own (an entity tag from the file's modification time and
// "no-cache"), plus a check, in the file job's open hop, that the file
// resolves inside the package root.

#ifndef QV_SRC_NET_URL_REQUEST_QV_APP_JOB_H_
#define QV_SRC_NET_URL_REQUEST_QV_APP_JOB_H_

#include <string>

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "base/task_runner.h"
#include "base/time/time.h"
#include "net/url_request/url_request_file_job.h"

namespace net {
class HttpResponseHeaders;
class HttpResponseInfo;
}  // namespace net

namespace qv {

// "HTTP/1.1 200 OK", then "Content-Security-Policy: |csp|" when |csp| is not
// empty, "Access-Control-Allow-Origin: *" when |send_cors_header|, and for a
// non-null |last_modified| an ETag of the Base64 SHA-1 of its decimal
// internal value followed by "cache-control: no-cache".
scoped_refptr<net::HttpResponseHeaders> BuildHttpHeaders(
    const std::string& content_security_policy,
    bool send_cors_header,
    base::Time last_modified);

class URLRequestQVAppJob : public net::URLRequestFileJob {
 public:
  // |root| is the package root that |file_path| must resolve into.
  URLRequestQVAppJob(net::URLRequest* request,
                     net::NetworkDelegate* network_delegate,
                     const base::FilePath& root,
                     const base::FilePath& file_path,
                     const scoped_refptr<base::TaskRunner>& file_task_runner,
                     const std::string& content_security_policy,
                     bool send_cors_header);

  // net::URLRequestJob:
  void GetResponseInfo(net::HttpResponseInfo* info) override;
  bool GetMimeType(std::string* mime_type) const override;

 private:
  ~URLRequestQVAppJob() override;

  // net::URLRequestFileJob:
  void OnOpenComplete(int result) override;

  // The name as requested (the MIME type follows it, not a link target).
  const base::FilePath requested_path_;
  scoped_refptr<net::HttpResponseHeaders> response_headers_;
  const std::string content_security_policy_;
  const bool send_cors_header_;
};

}  // namespace qv

#endif  // QV_SRC_NET_URL_REQUEST_QV_APP_JOB_H_
