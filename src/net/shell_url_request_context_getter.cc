#include "src/net/shell_url_request_context_getter.h"

#include "extensions/browser/info_map.h"

#include <utility>

#include "base/command_line.h"
#include "base/logging.h"
#include "base/message_loop/message_loop_proxy.h"
#include "base/strings/string_split.h"
#include "base/threading/sequenced_worker_pool.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/common/content_client.h"
#include "net/base/cache_type.h"
#include "net/base/context_parts.h"
#include "net/cert/cert_verifier.h"
#include "net/cookies/cookie_monster.h"
#include "net/dns/host_resolver.h"
#include "net/extras/sqlite/sqlite_persistent_cookie_store.h"
#include "net/http/http_auth_handler_factory.h"
#include "net/http/http_cache.h"
#include "net/http/http_network_session.h"
#include "net/http/http_util.h"
#include "net/proxy/proxy_script_fetcher.h"
#include "net/proxy/proxy_service.h"
#include "net/ssl/ssl_config_service_defaults.h"
#include "net/url_request/file_protocol_handler.h"
#include "net/url_request/static_http_user_agent_settings.h"
#include "net/url_request/url_request_context.h"
#include "net/url_request/url_request_context_storage.h"
#include "net/url_request/url_request_data_job.h"
#include "net/url_request/url_request_intercepting_job_factory.h"
#include "net/url_request/url_request_job_factory_impl.h"
#include "src/net/app_protocol_handler.h"
#include "src/net/qv_cookie_monster_delegate.h"
#include "src/net/qv_protocol_handler.h"
#include "src/net/shell_network_delegate.h"
#include "src/shell_switches.h"

namespace content {

namespace {

const char kCookieFileName[] = "cookies";
const char kCacheFolderName[] = "Cache";

// The blocking pool's runner, or null once the pool is gone.
scoped_refptr<base::TaskRunner> BlockingPoolRunner() {
  base::SequencedWorkerPool* pool = BrowserThread::GetBlockingPool();
  if (!pool)
    return nullptr;
  return pool->GetTaskRunnerWithShutdownBehavior(
      base::SequencedWorkerPool::SKIP_ON_SHUTDOWN);
}

std::string AcceptLanguage() {
  std::string locale;
  ContentClient* client = GetContentClient();
  if (client && client->browser())
    locale = client->browser()->GetApplicationLocale();
  std::string languages =
      locale.empty() ? std::string("en-us,en") : locale + ",en-us,en";
  return net::HttpUtil::GenerateAcceptLanguageHeader(languages);
}

std::string UserAgent() {
  ContentClient* client = GetContentClient();
  return client ? client->GetUserAgent() : std::string();
}

}  // namespace

const char* const ShellURLRequestContextGetter::kCookieableSchemes[] = {
    "http", "https", "ws", "wss", "app", "file"};
const size_t ShellURLRequestContextGetter::kCookieableSchemeCount =
    sizeof(kCookieableSchemes) / sizeof(kCookieableSchemes[0]);

ShellURLRequestContextGetter::ShellURLRequestContextGetter(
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
    const std::string& gssapi_library_name)
    : ignore_certificate_errors_(ignore_certificate_errors),
      base_path_(data_path),
      root_path_(root_path),
      auth_schemes_(auth_schemes),
      auth_server_whitelist_(auth_server_whitelist),
      auth_delegate_whitelist_(auth_delegate_whitelist),
      gssapi_library_name_(gssapi_library_name),
      io_task_runner_(io_task_runner),
      file_task_runner_(file_task_runner),
      browser_context_(browser_context),
      request_interceptors_(std::move(request_interceptors)) {
  if (protocol_handlers)
    protocol_handlers_.swap(*protocol_handlers);
  // The system's settings, read now on the UI thread; a PAC script named
  // on the command line (or in the manifest's "chromium-args") wins.
  std::string pac_url =
      base::CommandLine::ForCurrentProcess()->GetSwitchValueASCII(
          switches::kProxyPacUrl);
  if (!pac_url.empty() && GURL(pac_url).is_valid()) {
    proxy_config_service_.reset(new net::ProxyConfigServiceFixed(
        net::ProxyConfig::CreateFromCustomPacURL(GURL(pac_url))));
  } else {
    if (!pac_url.empty())
      LOG(ERROR) << "--" << switches::kProxyPacUrl
                 << " is not a URL: " << pac_url;
    proxy_config_service_ = net::ProxyService::CreateSystemProxyConfigService();
  }
}

ShellURLRequestContextGetter::~ShellURLRequestContextGetter() {
  // A PAC download in flight ends while the context is still whole.
  if (url_request_context_ && url_request_context_->proxy_service())
    url_request_context_->proxy_service()->OnShutdown();
}

void ShellURLRequestContextGetter::SetExtensionInfoMap(
    const scoped_refptr<extensions::InfoMap>& info_map) {
  extension_info_map_ = info_map;
}

void ShellURLRequestContextGetter::SetAdditionalTrustAnchors(
    const net::CertificateList& trust_anchors) {
  trust_anchors_ = trust_anchors;
}

const net::CertificateList&
ShellURLRequestContextGetter::GetAdditionalTrustAnchors() {
  return trust_anchors_;
}

scoped_refptr<base::SingleThreadTaskRunner>
ShellURLRequestContextGetter::GetNetworkTaskRunner() const {
  return io_task_runner_;
}

net::HostResolver* ShellURLRequestContextGetter::host_resolver() {
  GetURLRequestContext();
  return host_resolver_;
}

net::URLRequestContext* ShellURLRequestContextGetter::GetURLRequestContext() {
  DCHECK(io_task_runner_->BelongsToCurrentThread());
  if (!url_request_context_)
    BuildContext();
  return url_request_context_.get();
}

void ShellURLRequestContextGetter::BuildContext() {
  url_request_context_.reset(new net::URLRequestContext());
  network_delegate_.reset(
      new ShellNetworkDelegate(browser_context_, extension_info_map_));
  url_request_context_->set_network_delegate(network_delegate_.get());
  storage_.reset(new net::URLRequestContextStorage(url_request_context_.get()));

  // Cookies, session cookies included, in the data folder.
  scoped_refptr<net::SQLitePersistentCookieStore> cookie_file =
      new net::SQLitePersistentCookieStore(base_path_.Append(kCookieFileName),
                                           io_task_runner_, file_task_runner_,
                                           true, nullptr);
  scoped_refptr<net::CookieMonster> cookie_monster = new net::CookieMonster(
      cookie_file.get(), new QVCookieMonsterDelegate(browser_context_));
  cookie_monster->SetPersistSessionCookies(true);
  cookie_monster->SetCookieableSchemes(kCookieableSchemes,
                                       kCookieableSchemeCount);
  storage_->set_cookie_store(cookie_monster.get());

  storage_->set_channel_id_service(new net::ChannelIDService(
      new net::DefaultChannelIDStore(nullptr), BlockingPoolRunner()));
  storage_->set_http_user_agent_settings(
      new net::StaticHttpUserAgentSettings(AcceptLanguage(), UserAgent()));

  std::unique_ptr<net::HostResolver> host_resolver =
      net::HostResolver::CreateDefaultResolver(nullptr);
  host_resolver_ = host_resolver.get();

  scoped_refptr<net::CertVerifyProc> verify_proc =
      net::CertVerifyProc::CreateDefault();
  if (!verify_proc->SupportsAdditionalTrustAnchors()) {
    LOG(WARNING)
        << "Additional trust anchors not supported on the current platform!";
  }
  net::MultiThreadedCertVerifier* verifier =
      new net::MultiThreadedCertVerifier(verify_proc.get());
  verifier->SetCertTrustAnchorProvider(this);
  storage_->set_cert_verifier(verifier);
  storage_->set_transport_security_state(new net::TransportSecurityState());

  // PAC scripts come through this context and run in V8 on a thread of
  // their own.
  storage_->set_proxy_service(
      net::ProxyService::CreateUsingV8ProxyResolver(
          std::move(proxy_config_service_),
          scoped_ptr<net::ProxyScriptFetcher>(
              new net::ProxyScriptFetcherImpl(url_request_context_.get())),
          network_delegate_.get())
          .release());
  storage_->set_ssl_config_service(new net::SSLConfigServiceDefaults());

  net::HttpAuthFilterWhitelist* server_filter =
      auth_server_whitelist_.empty()
          ? nullptr
          : new net::HttpAuthFilterWhitelist(auth_server_whitelist_);
  net::HttpAuthFilterWhitelist* delegate_filter =
      auth_delegate_whitelist_.empty()
          ? nullptr
          : new net::HttpAuthFilterWhitelist(auth_delegate_whitelist_);
  url_security_manager_.reset(
      net::URLSecurityManager::Create(server_filter, delegate_filter));
  std::vector<std::string> schemes = base::SplitString(
      auth_schemes_, ",", base::KEEP_WHITESPACE, base::SPLIT_WANT_ALL);
  storage_->set_http_auth_handler_factory(
      net::HttpAuthHandlerRegistryFactory::Create(
          schemes, url_security_manager_.get(), host_resolver_,
          gssapi_library_name_, negotiate_disable_cname_lookup_,
          negotiate_enable_port_));
  storage_->set_http_server_properties(
      std::unique_ptr<net::HttpServerProperties>(
          new net::HttpServerPropertiesImpl()));

  net::HttpNetworkSession::Params params;
  params.cert_verifier = url_request_context_->cert_verifier();
  params.transport_security_state =
      url_request_context_->transport_security_state();
  params.channel_id_service = url_request_context_->channel_id_service();
  params.proxy_service = url_request_context_->proxy_service();
  params.ssl_config_service = url_request_context_->ssl_config_service();
  params.http_auth_handler_factory =
      url_request_context_->http_auth_handler_factory();
  params.network_delegate = network_delegate_.get();
  params.http_server_properties =
      url_request_context_->http_server_properties();
  params.host_resolver = host_resolver_;
  params.ignore_certificate_errors = ignore_certificate_errors_;
  storage_->set_host_resolver(std::move(host_resolver));

  scoped_refptr<base::SingleThreadTaskRunner> cache_thread =
      BrowserThread::GetMessageLoopProxyForThread(BrowserThread::CACHE);
  net::HttpCache::DefaultBackend* backend = new net::HttpCache::DefaultBackend(
      net::DISK_CACHE, net::CACHE_BACKEND_DEFAULT,
      base_path_.Append(kCacheFolderName), kMaxCacheBytes, cache_thread);
  storage_->set_http_transaction_factory(new net::HttpCache(params, backend));

  std::unique_ptr<net::URLRequestJobFactoryImpl> job_factory(
      new net::URLRequestJobFactoryImpl());
  for (auto& entry : protocol_handlers_) {
    // A scheme that is taken keeps its handler (the new one is deleted).
    job_factory->SetProtocolHandler(entry.first, entry.second.release());
  }
  protocol_handlers_.clear();
  job_factory->SetProtocolHandler(
      "file", new net::FileProtocolHandler(BlockingPoolRunner()));
  job_factory->SetProtocolHandler("data", new net::DataProtocolHandler());
  job_factory->SetProtocolHandler("app",
                                  new qv::AppProtocolHandler(root_path_));
  job_factory->SetProtocolHandler("qv", new qv::QVProtocolHandler());

  std::unique_ptr<net::URLRequestJobFactory> top_factory(
      std::move(job_factory));
  for (auto it = request_interceptors_.rbegin();
       it != request_interceptors_.rend(); ++it) {
    top_factory.reset(new net::URLRequestInterceptingJobFactory(
        std::move(top_factory), std::move(*it)));
  }
  request_interceptors_.clear();
  storage_->set_job_factory(top_factory.release());
}

}  // namespace content
