#include "src/net/qv_protocol_handler.h"

#include "net/url_request/url_request.h"
#include "src/net/resource_request_job.h"
#include "src/qv_resources.h"
#include "url/gurl.h"

namespace qv {

QVProtocolHandler::QVProtocolHandler() = default;
QVProtocolHandler::~QVProtocolHandler() = default;

// static
int QVProtocolHandler::ResourceIdForURL(const GURL& url) {
  const std::string& spec = url.spec();
  if (spec == "qv:version")
    return IDR_QV_VERSION_HTML;
  if (spec == "qv:gpu")
    return IDR_QV_GPU_HTML;
  return IDR_QV_ABOUT_HTML;
}

net::URLRequestJob* QVProtocolHandler::MaybeCreateJob(
    net::URLRequest* request,
    net::NetworkDelegate* network_delegate) const {
  return new ResourceRequestJob(request, network_delegate, "text/html",
                                ResourceIdForURL(request->url()));
}

bool QVProtocolHandler::IsSafeRedirectTarget(const GURL& location) const {
  return false;
}

}  // namespace qv
