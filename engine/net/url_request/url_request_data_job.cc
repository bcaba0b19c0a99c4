// Copyright (c) The qv authors.

#include "net/url_request/url_request_data_job.h"

#include "net/base/data_url.h"
#include "net/base/net_errors.h"
#include "net/http/http_response_info.h"
#include "net/http/http_util.h"
#include "net/url_request/url_request.h"

namespace net {

// Answers a data: URL from the text of the URL itself. DataProtocolHandler makes a job per
// request, GetData() has BuildResponse() split the URL and make up the headers, and
// GetResponseInfo() hands those headers out. They are null until GetData() has succeeded, so the
// order matters. BuildResponse() is static and uses no job state, so it also works without a job.
int URLRequestDataJob::BuildResponse(
    const GURL& url,
    std::string* mime_type,
    std::string* charset,
    std::string* data,
    scoped_refptr<HttpResponseHeaders>* headers) {
  if (!DataURL::Parse(url, mime_type, charset, data))
    return ERR_INVALID_URL;
  std::string content_type = *mime_type;
  // With text/html and utf-8 the header value is "text/html;charset=utf-8"; an empty charset adds
  // no parameter.
  if (!charset->empty())
    content_type += ";charset=" + *charset;
  *headers = new HttpResponseHeaders(HttpUtil::AssembleRawHeaders(
      "HTTP/1.1 200 OK\r\nContent-Type: " + content_type + "\r\n\r\n"));
  return OK;
}

URLRequestDataJob::URLRequestDataJob(URLRequest* request,
                                     NetworkDelegate* network_delegate)
    : URLRequestSimpleJob(request, network_delegate) {}

URLRequestDataJob::~URLRequestDataJob() = default;

int URLRequestDataJob::GetData(std::string* mime_type,
                               std::string* charset,
                               std::string* data,
                               const CompletionCallback& callback) const {
  if (!request())
    return ERR_ABORTED;
  // The result is complete on return, so |callback| is not run. response_headers_ is mutable
  // because this const method fills it.
  return BuildResponse(request()->url(), mime_type, charset, data,
                       &response_headers_);
}

void URLRequestDataJob::GetResponseInfo(HttpResponseInfo* info) {
  info->headers = response_headers_;
}

URLRequestJob* DataProtocolHandler::MaybeCreateJob(
    URLRequest* request,
    NetworkDelegate* network_delegate) const {
  return new URLRequestDataJob(request, network_delegate);
}

bool DataProtocolHandler::IsSafeRedirectTarget(const GURL& location) const {
  return false;
}

}  // namespace net
