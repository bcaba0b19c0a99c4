// Serves the built-in pages of the "qv" scheme from the resource pack:
// "qv:version" the version page, "qv:gpu" the GPU page, every other "qv"
// URL (among them "qv:blank") the about page.

#ifndef QV_SRC_NET_QV_PROTOCOL_HANDLER_H_
#define QV_SRC_NET_QV_PROTOCOL_HANDLER_H_

#include "net/url_request/url_request_job_factory.h"

class GURL;

namespace qv {

class QVProtocolHandler : public net::URLRequestJobFactory::ProtocolHandler {
 public:
  QVProtocolHandler();
  ~QVProtocolHandler() override;
  QVProtocolHandler(const QVProtocolHandler&) = delete;
  QVProtocolHandler& operator=(const QVProtocolHandler&) = delete;

  // The resource id of the page for |url|, chosen by its whole canonical
  // text (no prefix match).
  static int ResourceIdForURL(const GURL& url);

  // net::URLRequestJobFactory::ProtocolHandler:
  net::URLRequestJob* MaybeCreateJob(
      net::URLRequest* request,
      net::NetworkDelegate* network_delegate) const override;
  // Never: a server's redirect must not lead a page into the app's own
  // pages, where it could get Node.
  bool IsSafeRedirectTarget(const GURL& location) const override;
};

}  // namespace qv

#endif  // QV_SRC_NET_QV_PROTOCOL_HANDLER_H_
