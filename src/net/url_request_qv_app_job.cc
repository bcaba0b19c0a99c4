#include "src/net/url_request_qv_app_job.h"

#include <inttypes.h>

#include "base/base64.h"
#include "base/bind.h"
#include "base/files/file.h"
#include "base/files/file_util.h"
#include "base/location.h"
#include "base/sha1.h"
#include "base/strings/stringprintf.h"
#include "net/base/mime_util.h"
#include "net/base/net_errors.h"
#include "net/http/http_response_headers.h"
#include "net/http/http_response_info.h"
#include "src/net/app_path.h"

namespace qv {

scoped_refptr<net::HttpResponseHeaders> BuildHttpHeaders(
    const std::string& content_security_policy,
    bool send_cors_header,
    base::Time last_modified) {
  std::string raw = "HTTP/1.1 200 OK";
  if (!content_security_policy.empty()) {
    raw.push_back('\0');
    raw += "Content-Security-Policy: " + content_security_policy;
  }
  if (send_cors_header) {
    raw.push_back('\0');
    raw += "Access-Control-Allow-Origin: *";
  }
  if (!last_modified.is_null()) {
    const std::string stamp =
        base::StringPrintf("%" PRId64, last_modified.ToInternalValue());
    std::string etag;
    base::Base64Encode(base::SHA1HashString(stamp), &etag);
    raw.push_back('\0');
    raw += "ETag: \"" + etag + "\"";
    raw.push_back('\0');
    raw += "cache-control: no-cache";
  }
  raw.push_back('\0');
  raw.push_back('\0');
  return new net::HttpResponseHeaders(raw);
}

URLRequestQVAppJob::URLRequestQVAppJob(
    net::URLRequest* request,
    net::NetworkDelegate* network_delegate,
    const base::FilePath& root,
    const base::FilePath& file_path,
    const scoped_refptr<base::TaskRunner>& file_task_runner,
    const std::string& content_security_policy,
    bool send_cors_header)
    : net::URLRequestFileJob(request,
                             network_delegate,
                             file_path,
                             file_task_runner),
      requested_path_(file_path),
      content_security_policy_(content_security_policy),
      send_cors_header_(send_cors_header) {
  // Open what was checked, not a name a link could be swapped under. A
  // missing file keeps its name; the file job reports it.
  set_path_resolver(
      [root](const base::FilePath& requested, base::FilePath* resolved) {
        return ResolvePathUnderRoot(root, requested, resolved);
      });
  // The same containment check for a file the request's thread opened
  // itself, on the path the kernel resolved.
  set_opened_path_check([root](const base::FilePath& real_path) {
    return IsResolvedPathUnderKnownRoot(root, real_path);
  });
}

URLRequestQVAppJob::~URLRequestQVAppJob() = default;

void URLRequestQVAppJob::OnOpenComplete(int result) {
  response_headers_ = BuildHttpHeaders(
      content_security_policy_, send_cors_header_, meta_info().last_modified);
}

void URLRequestQVAppJob::GetResponseInfo(net::HttpResponseInfo* info) {
  info->headers = response_headers_;
}

bool URLRequestQVAppJob::GetMimeType(std::string* mime_type) const {
  return net::GetMimeTypeFromFile(requested_path_, mime_type);
}

}  // namespace qv
