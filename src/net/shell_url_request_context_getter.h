// The network request context of one browser context, built on the IO
// thread at the first request: cookies in "<data folder>/cookies" (session
// cookies kept), the HTTP cache in "<data folder>/Cache" (10 MiB), the
// authentication switches, extra trust anchors, and the system's schemes
// ("app" for the package, "qv" for built-in pages) next to "file" and
// "data".

#ifndef QV_SRC_NET_SHELL_URL_REQUEST_CONTEXT_GETTER_H_
#define QV_SRC_NET_SHELL_URL_REQUEST_CONTEXT_GETTER_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/single_thread_task_runner.h"
#include "net/cert/cert_trust_anchor_provider.h"
#include "net/cert/x509_certificate.h"
#include "net/url_request/url_request_context_getter.h"
#include "net/url_request/url_request_interceptor.h"
#include "net/url_request/url_request_job_factory.h"

namespace net {
class HostResolver;
class NetworkDelegate;
class ProxyConfigService;
class URLRequestContext;
class URLRequestContextStorage;
class URLSecurityManager;
}  // namespace net

namespace qv {

// Handlers the embedder adds per scheme, and interceptors (the first one
// sees a request first). Both are moved into the getter.
typedef std::map<std::string,
                 std::unique_ptr<net::URLRequestJobFactory::ProtocolHandler>>
    ProtocolHandlerMap;
typedef std::vector<std::unique_ptr<net::URLRequestInterceptor>>
    URLRequestInterceptorList;

}  // namespace qv

namespace extensions {
class InfoMap;
}

namespace content {

class BrowserContext;

class ShellURLRequestContextGetter : public net::URLRequestContextGetter,
                                     public net::CertTrustAnchorProvider {
 public:
  // The cookieable schemes, in the order the cookie monster gets them.
  static const char* const kCookieableSchemes[];
  static const size_t kCookieableSchemeCount;
  // The cap of the HTTP disk cache.
  static const int kMaxCacheBytes = 10 * 1024 * 1024;

  // Made on the UI thread. |io_task_runner| is the network thread;
  // |file_task_runner| the FILE thread (cookie file work).
  ShellURLRequestContextGetter(
      bool ignore_certificate_errors,
      const base::FilePath& data_path,
      const base::FilePath& root_path,
      const scoped_refptr<base::SingleThreadTaskRunner>& io_task_runner,
      const scoped_refptr<base::SingleThreadTaskRunner>& file_task_runner,
      qv::ProtocolHandlerMap* protocol_handlers,
      BrowserContext* browser_context,
      qv::URLRequestInterceptorList request_interceptors,
      const std::string& auth_schemes,
      const std::string& auth_server_whitelist,
      const std::string& auth_delegate_whitelist,
      const std::string& gssapi_library_name);

  // Called once on the UI thread before the IO thread uses the context:
  // the extensions' info map the network delegate hands to the web-request
  // router.
  void SetExtensionInfoMap(const scoped_refptr<extensions::InfoMap>& info_map);

  // Called once on the UI thread before the IO thread uses the context.
  void SetAdditionalTrustAnchors(const net::CertificateList& trust_anchors);

  // net::URLRequestContextGetter (IO thread):
  net::URLRequestContext* GetURLRequestContext() override;
  scoped_refptr<base::SingleThreadTaskRunner> GetNetworkTaskRunner()
      const override;

  // net::CertTrustAnchorProvider:
  const net::CertificateList& GetAdditionalTrustAnchors() override;

  // The context's host resolver (IO thread); builds the context.
  net::HostResolver* host_resolver();

  const base::FilePath& data_path() const { return base_path_; }
  const base::FilePath& root_path() const { return root_path_; }
  const std::string& auth_schemes() const { return auth_schemes_; }
  bool ignore_certificate_errors() const { return ignore_certificate_errors_; }

 private:
  ~ShellURLRequestContextGetter() override;

  void BuildContext();

  const bool ignore_certificate_errors_;
  const base::FilePath base_path_;
  const base::FilePath root_path_;
  const std::string auth_schemes_;
  const bool negotiate_disable_cname_lookup_ = false;
  const bool negotiate_enable_port_ = false;
  const std::string auth_server_whitelist_;
  const std::string auth_delegate_whitelist_;
  const std::string gssapi_library_name_;
  net::CertificateList trust_anchors_;
  const scoped_refptr<base::SingleThreadTaskRunner> io_task_runner_;
  const scoped_refptr<base::SingleThreadTaskRunner> file_task_runner_;
  std::unique_ptr<net::ProxyConfigService> proxy_config_service_;
  std::unique_ptr<net::NetworkDelegate> network_delegate_;
  std::unique_ptr<net::URLRequestContextStorage> storage_;
  std::unique_ptr<net::URLRequestContext> url_request_context_;
  std::unique_ptr<net::URLSecurityManager> url_security_manager_;
  qv::ProtocolHandlerMap protocol_handlers_;
  scoped_refptr<extensions::InfoMap> extension_info_map_;
  BrowserContext* const browser_context_;
  qv::URLRequestInterceptorList request_interceptors_;
  net::HostResolver* host_resolver_ = nullptr;
};

}  // namespace content

#endif  // QV_SRC_NET_SHELL_URL_REQUEST_CONTEXT_GETTER_H_
