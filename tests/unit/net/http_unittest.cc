// Copyright (c) The qv authors.

#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <curl/curl.h>

#include <cstdlib>
#include <string>

#include "base/bind.h"
#include "base/files/file_path.h"
#include "base/files/scoped_temp_dir.h"
#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "base/strings/utf_string_conversions.h"
#include "base/threading/thread.h"
#include "base/time/time.h"
#include "gtest/gtest.h"
#include "net/base/io_buffer.h"
#include "net/base/net_errors.h"
#include "net/base/network_delegate.h"
#include "net/cookies/cookie_monster.h"
#include "net/disk_cache/disk_cache.h"
#include "net/http/http_auth_handler_factory.h"
#include "net/http/http_cache.h"
#include "net/http/http_network_layer.h"
#include "net/http/http_network_session.h"
#include "net/proxy/proxy_service.h"
#include "net/url_request/static_http_user_agent_settings.h"
#include "net/url_request/url_request.h"
#include "net/url_request/url_request_context.h"
#include "net/url_request/url_request_context_storage.h"
#include "net/url_request/url_request_job_factory_impl.h"
#include "test_support.h"

namespace net {
namespace {

// Each test gets its own server, cache folder and context. storage_ is destroyed first, so the
// cache goes while the context, the server, the cache thread and the message loop still exist; the
// thread is stopped before its folder is deleted.
class HttpTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    ASSERT_TRUE(temp_.CreateUniqueTempDir());
    ASSERT_TRUE(cache_thread_.Start());
    // Owns the objects set below and puts plain pointers to them into context_.
    storage_.reset(new URLRequestContextStorage(&context_));
    storage_->set_cookie_store(new CookieMonster(nullptr, nullptr));
    storage_->set_http_user_agent_settings(
        new StaticHttpUserAgentSettings("de,en-us;q=0.8", "qv-test/1"));
    storage_->set_proxy_service(ProxyService::CreateDirect().release());
    // A virtual call, made from SetUp() rather than a constructor, so that a derived fixture's
    // override is reached and its members are ready.
    storage_->set_http_auth_handler_factory(CreateAuthFactory());
    storage_->set_job_factory(new URLRequestJobFactoryImpl);
    HttpNetworkSession::Params params;
    // These pointers are read back from context_, so both setters above must have run first;
    // params would otherwise carry null.
    params.proxy_service = context_.proxy_service();
    params.http_auth_handler_factory = context_.http_auth_handler_factory();
    // Short enough for a stalled server to end in ERR_TIMED_OUT long before the 20-second watchdog
    // in Fetch().
    params.stall_timeout_seconds = 2;
    params.connect_timeout_seconds = 5;
    storage_->set_http_transaction_factory(new HttpCache(
        params, new HttpCache::DefaultBackend(DISK_CACHE, CACHE_BACKEND_DEFAULT,
                                              temp_.path().Append("Cache"),
                                              10 * 1024 * 1024,
                                              cache_thread_.task_runner())));
  }

  virtual HttpAuthHandlerFactory* CreateAuthFactory() {
    return HttpAuthHandlerRegistryFactory::CreateDefault(nullptr);
  }

  // Runs one request, bounded by a watchdog.
  void Fetch(const GURL& url,
             Delegate* d,
             const std::string& method = "GET",
             const std::string* body = nullptr) {
    // The request dies with this function; what a test checks afterwards is what the delegate
    // recorded.
    scoped_ptr<URLRequest> r = context_.CreateRequest(url, DEFAULT_PRIORITY, d);
    r->set_method(method);
    // A null body means no upload at all, which is not the same as an empty one.
    if (body)
      r->set_upload(*body);
    r->Start();
    // A timeout fails the test but leaves just this function, so the caller's checks still run.
    ASSERT_TRUE(RunWithin(&loop_, base::TimeDelta::FromSeconds(20)))
        << url.spec();
  }

  // Asks the server how often path was requested; path is given without its query. atoi() turns an
  // answer that is no number into 0.
  int Hits(const std::string& path) {
    Delegate d;
    Fetch(server_.url("/hits?" + path), &d);
    return std::atoi(d.data.c_str());
  }

  base::MessageLoopForIO loop_;
  base::ScopedTempDir temp_;
  base::Thread cache_thread_{"cache"};
  TestServer server_;
  URLRequestContext context_;
  scoped_ptr<URLRequestContextStorage> storage_;
};

TEST_F(HttpTest, GetSendsHeadersAndReadsBody) {
  Delegate d;
  Fetch(server_.url("/echo"), &d);
  EXPECT_TRUE(d.status.is_success());
  EXPECT_EQ(200, d.response_code);
  EXPECT_NE(std::string::npos, d.data.find("Accept-Language: de,en-us;q=0.8"));
  EXPECT_NE(std::string::npos, d.data.find("User-Agent: qv-test/1"));

  Delegate big;
  Fetch(server_.url("/big"), &big);
  EXPECT_EQ(1024u * 1024u, big.data.size());

  Delegate post;
  std::string body = "a=1&b=2";
  Fetch(server_.url("/post"), &post, "POST", &body);
  EXPECT_EQ("got:a=1&b=2", post.data);
}

TEST_F(HttpTest, CookiesGoThroughTheContextStore) {
  Delegate set;
  Fetch(server_.url("/setcookie"), &set);
  ASSERT_TRUE(set.status.is_success());
  Delegate echo;
  // Nothing passes from the first request to this one except through context_.
  Fetch(server_.url("/echo"), &echo);
  EXPECT_NE(std::string::npos, echo.data.find("Cookie: s=1; h=2"));
}

TEST_F(HttpTest, RedirectsAreReportedAndFollowed) {
  Delegate d;
  Fetch(server_.url("/redirect"), &d);
  EXPECT_EQ(1, d.redirects);
  EXPECT_EQ("hello", d.data);
  // A page may not redirect into the file system.
  Delegate unsafe;
  Fetch(server_.url("/redirect-file"), &unsafe);
  EXPECT_EQ(ERR_UNSAFE_REDIRECT, unsafe.status.error());
}

TEST_F(HttpTest, BasicAuth) {
  Delegate refused;
  // Without credentials the request asks once, then ends as an ordinary response: the 401 and its
  // body reach the delegate.
  Fetch(server_.url("/auth"), &refused);
  EXPECT_EQ(1, refused.auth_requests);
  ASSERT_TRUE(refused.challenge);
  EXPECT_FALSE(refused.challenge->is_proxy);
  EXPECT_EQ("basic", refused.challenge->scheme);
  EXPECT_EQ("the realm", refused.challenge->realm);
  EXPECT_EQ(401, refused.response_code);
  EXPECT_EQ("denied", refused.data);

  Delegate accepted;
  accepted.credentials.Set(base::ASCIIToUTF16("user"),
                           base::ASCIIToUTF16("pass"));
  Fetch(server_.url("/auth"), &accepted);
  EXPECT_EQ(200, accepted.response_code);
  EXPECT_EQ("secret", accepted.data);
}

TEST_F(HttpTest, NtlmHandshakeCarriesTheUsersName) {
  ASSERT_TRUE(CurlFeatures() & CURL_VERSION_NTLM);
  Delegate refused;
  Fetch(server_.url("/ntlm"), &refused);
  EXPECT_EQ(1, refused.auth_requests);
  ASSERT_TRUE(refused.challenge);
  EXPECT_EQ("ntlm", refused.challenge->scheme);
  EXPECT_EQ(401, refused.response_code);
  EXPECT_EQ("ntlm wanted", refused.data);

  // Type 1, the server's Type 2 challenge, then Type 3 with the user.
  Delegate accepted;
  accepted.credentials.Set(base::ASCIIToUTF16("ann"),
                           base::ASCIIToUTF16("s3cret"));
  Fetch(server_.url("/ntlm"), &accepted);
  // The handshake takes several exchanges, but the user is asked once.
  EXPECT_EQ(1, accepted.auth_requests);
  EXPECT_EQ(200, accepted.response_code);
  // Position 0 makes this a prefix check; what follows nt= is left open.
  EXPECT_EQ(0u, accepted.data.find("ntlm user=ann domain= nt="))
      << accepted.data;

  // A library without NTLM: the challenge is not offered to the user.
  SetCurlFeaturesForTesting(0);
  Delegate unsupported;
  Fetch(server_.url("/ntlm"), &unsupported);
  SetCurlFeaturesForTesting(-1);
  EXPECT_EQ(0, unsupported.auth_requests);
  EXPECT_EQ(401, unsupported.response_code);
}

// Negotiate is tried with the process's Kerberos credentials for the
// whitelisted server; this machine has none (no KDC), so the 401 stands.
class HttpNegotiateTest : public HttpTest {
 protected:
  HttpAuthHandlerFactory* CreateAuthFactory() override {
    manager_.reset(URLSecurityManager::Create(
        new HttpAuthFilterWhitelist(whitelist_), nullptr));
    return HttpAuthHandlerRegistryFactory::Create(
        {"basic", "digest", "ntlm", "negotiate"}, manager_.get(), nullptr, "",
        false, false);
  }
  std::string whitelist_ = "127.0.0.1";
  std::unique_ptr<URLSecurityManager> manager_;
};

TEST_F(HttpNegotiateTest, WithoutTicketsTheServersRefusalIsShown) {
  // Looking for credentials that do not exist must not hang: the first exchange has to stay under
  // ten seconds.
  base::TimeTicks start = base::TimeTicks::Now();
  Delegate d;
  Fetch(server_.url("/negotiate"), &d);
  EXPECT_TRUE(d.status.is_success()) << ErrorToString(d.status.error());
  EXPECT_EQ(0, d.auth_requests);  // Never a login dialog for Negotiate.
  EXPECT_EQ(401, d.response_code);
  EXPECT_EQ("no ticket", d.data);
  EXPECT_LT(base::TimeTicks::Now() - start, base::TimeDelta::FromSeconds(10));

  // Other servers still ask for basic credentials as before.
  Delegate basic;
  basic.credentials.Set(base::ASCIIToUTF16("user"), base::ASCIIToUTF16("pass"));
  Fetch(server_.url("/auth"), &basic);
  EXPECT_EQ(200, basic.response_code);
  EXPECT_EQ("secret", basic.data);

  // A library without GSS-API cannot do what the server asks.
  SetCurlFeaturesForTesting(CURL_VERSION_NTLM);
  Delegate unsupported;
  Fetch(server_.url("/negotiate"), &unsupported);
  SetCurlFeaturesForTesting(-1);
  EXPECT_EQ(ERR_UNSUPPORTED_AUTH_SCHEME, unsupported.status.error());
}

TEST_F(HttpTest, BrokenServersFailWithNetErrors) {
  struct {
    const char* path;
    int error;
  } cases[] = {
      {"/garbage", ERR_INVALID_RESPONSE},
      {"/stall", ERR_TIMED_OUT},
      {"/reset", ERR_EMPTY_RESPONSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Delegate d;
    Fetch(server_.url(c.path), &d);
    EXPECT_EQ(URLRequestStatus::FAILED, d.status.status());
    // A dropped connection can surface as an empty reply or as a reset, depending on timing, so
    // this table entry stands for either error.
    if (c.error == ERR_EMPTY_RESPONSE)
      EXPECT_TRUE(d.status.error() == ERR_EMPTY_RESPONSE ||
                  d.status.error() == ERR_CONNECTION_RESET)
          << ErrorToString(d.status.error());
    else
      EXPECT_EQ(c.error, d.status.error()) << ErrorToString(d.status.error());
  }
  Delegate refused;
  Fetch(GURL("http://127.0.0.1:1/"), &refused);
  EXPECT_EQ(ERR_CONNECTION_REFUSED, refused.status.error());
}

TEST_F(HttpTest, CacheServesFreshResponsesUntilDoomed) {
  Delegate first, second;
  Fetch(server_.url("/cache-fresh?max-age=600"), &first);
  Fetch(server_.url("/cache-fresh?max-age=600"), &second);
  // The server numbers its bodies, so "cached body 1" twice with a single hit shows that the
  // second answer came from the cache.
  EXPECT_EQ("cached body 1", first.data);
  EXPECT_FALSE(first.was_cached);
  EXPECT_EQ("cached body 1", second.data);
  EXPECT_TRUE(second.was_cached);
  EXPECT_EQ(1, Hits("/cache-fresh"));

  for (const char* path :
       {"/cache-nostore?no-store", "/cache-nocache?no-cache"}) {
    Delegate a, b;
    Fetch(server_.url(path), &a);
    Fetch(server_.url(path), &b);
    EXPECT_FALSE(b.was_cached) << path;
    // Hits are counted by path, so the query is cut off: /cache-nostore?no-store becomes
    // /cache-nostore. Two hits mean that neither fetch was spared.
    EXPECT_EQ(2,
              Hits(std::string(path).substr(0, std::string(path).find('?'))));
  }

  // Emptying the cache sends the next request to the server again.
  HttpCache* cache = context_.http_transaction_factory()->GetCache();
  ASSERT_TRUE(cache);
  disk_cache::Backend* backend = nullptr;
  // The earlier fetches have already brought the backend up, so this answers at once and needs no
  // callback.
  ASSERT_EQ(OK, cache->GetBackend(&backend, CompletionCallback()));
  base::RunLoop run_loop;
  // The completion callback passes an int that the quit closure does not take; the lambda drops
  // it. The next fetch has to wait for this loop, or it could still meet the old entry.
  EXPECT_EQ(ERR_IO_PENDING, backend->DoomAllEntries(base::Bind(
                                [](base::Closure quit, int) { quit.Run(); },
                                run_loop.QuitClosure())));
  run_loop.Run();
  Delegate third;
  Fetch(server_.url("/cache-fresh?max-age=600"), &third);
  EXPECT_FALSE(third.was_cached);
  EXPECT_EQ("cached body 2", third.data);
}

TEST(ProxyConfigTest, RulesAndBypass) {
  ProxyConfig config;
  // The part before the equals sign is the scheme of the URL, not of the proxy: proxy2:3128 names
  // no scheme and becomes an http proxy even for https URLs.
  config.ParseRules("http=proxy1:8080;https=proxy2:3128");
  // The local token matches host names without a dot, such as intranet; a.example fits neither
  // rule.
  config.ParseBypassList("*.local.test, <local>");
  EXPECT_EQ("http://proxy1:8080",
            config.ProxyForURL(GURL("http://a.example/")).ToURI());
  EXPECT_EQ("http://proxy2:3128",
            config.ProxyForURL(GURL("https://a.example/")).ToURI());
  EXPECT_TRUE(config.ProxyForURL(GURL("http://x.local.test/")).is_direct());
  EXPECT_TRUE(config.ProxyForURL(GURL("http://intranet/")).is_direct());
  // With a PAC URL set, the manual rule parsed next is not applied, and the lookup answers direct.
  ProxyConfig pac = ProxyConfig::CreateFromCustomPacURL(GURL("http://p/x.pac"));
  pac.ParseRules("proxy:1");
  EXPECT_TRUE(pac.ProxyForURL(GURL("http://a.example/")).is_direct());
  EXPECT_FALSE(ProxyServer::FromURI("ftp://x:1").is_valid());
}

TEST(HttpAuthTest, RegistryAndWhitelist) {
  // The wildcard lets *example.com cover a.example.com, while intranet matches as it stands. The
  // null second argument is the delegation filter: without one, even a listed host gets no
  // delegation.
  std::unique_ptr<URLSecurityManager> manager(URLSecurityManager::Create(
      new HttpAuthFilterWhitelist("*example.com,intranet"), nullptr));
  EXPECT_TRUE(manager->CanUseDefaultCredentials(GURL("http://a.example.com/")));
  EXPECT_TRUE(manager->CanUseDefaultCredentials(GURL("http://intranet/")));
  EXPECT_FALSE(manager->CanUseDefaultCredentials(GURL("http://evil.test/")));
  EXPECT_FALSE(manager->CanDelegate(GURL("http://a.example.com/")));
  std::unique_ptr<HttpAuthHandlerRegistryFactory> factory(
      HttpAuthHandlerRegistryFactory::Create({"ntlm", "bogus"}, manager.get(),
                                             nullptr, "", false, false));
  // Allowed means named in the list, whatever the letter case; supported also needs the library to
  // be able to do it.
  EXPECT_TRUE(factory->IsSchemeAllowed("NTLM"));
  EXPECT_FALSE(factory->IsSchemeAllowed("basic"));
  EXPECT_FALSE(factory->IsSchemeSupported("basic"));
  // Carried out when the library can.
  EXPECT_EQ((CurlFeatures() & CURL_VERSION_NTLM) != 0,
            factory->IsSchemeSupported("ntlm"));
  // The same factory changes its answer, so support is looked up when asked and not fixed at
  // creation.
  SetCurlFeaturesForTesting(0);
  EXPECT_FALSE(factory->IsSchemeSupported("ntlm"));
  SetCurlFeaturesForTesting(CURL_VERSION_NTLM);
  EXPECT_TRUE(factory->IsSchemeSupported("ntlm"));
  SetCurlFeaturesForTesting(-1);
}

}  // namespace
}  // namespace net
