// Copyright (c) The qv authors.

#include <stdlib.h>
#include <time.h>

#include <string>

#include "base/bind.h"
#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "base/strings/escape.h"
#include "base/strings/utf_string_conversions.h"
#include "base/time/time.h"
#include "gtest/gtest.h"
#include "net/base/load_flags.h"
#include "net/base/net_errors.h"
#include "net/http/http_auth_handler_factory.h"
#include "net/http/http_network_layer.h"
#include "net/http/http_network_session.h"
#include "net/proxy/proxy_resolver_v8.h"
#include "net/proxy/proxy_script_fetcher.h"
#include "net/proxy/proxy_service.h"
#include "net/url_request/url_request.h"
#include "net/url_request/url_request_context.h"
#include "net/url_request/url_request_context_storage.h"
#include "net/url_request/url_request_data_job.h"
#include "net/url_request/url_request_job_factory_impl.h"
#include "test_support.h"

namespace net {
namespace {

// Runs the loop until |done| or a bound passes.
bool RunUntil(const bool* done, int seconds = 20) {
  base::TimeTicks end =
      base::TimeTicks::Now() + base::TimeDelta::FromSeconds(seconds);
  while (!*done && base::TimeTicks::Now() < end) {
    // A RunLoop can run only once, so each pass needs a new one.
    base::RunLoop run_loop;
    base::MessageLoop::current()->PostDelayedTask(
        FROM_HERE, run_loop.QuitClosure(),
        base::TimeDelta::FromMilliseconds(5));
    // The callbacks only set a flag and do not quit the loop, so the flag is polled: each pass
    // handles events for about 5 ms and then looks again.
    run_loop.Run();
  }
  // Returns the flag and not the clock, so an answer that arrives in the last pass still counts.
  return *done;
}

// Turns the resolver's callback interface into plain calls: Load and Find start the work, run the
// loop until the callback has fired, and return its result code.
class ProxyResolverV8Test : public testing::Test {
 protected:
  int Load(ProxyResolverV8* resolver, const std::string& script) {
    bool done = false;
    // Neither OK, which is 0, nor an error, which is negative, so a callback that never ran cannot
    // pass for a result.
    int result = 1;
    // The lambda captures nothing; the addresses of the locals are bound as its first arguments.
    // They stay valid because this frame waits for the callback below.
    resolver->SetPacScript(script, base::Bind(
                                       [](bool* done, int* out, int rv) {
                                         *out = rv;
                                         *done = true;
                                       },
                                       &done, &result));
    // The loop has not run yet at this point, so a set flag would mean that the callback ran
    // inside SetPacScript. Callers may rely on that never happening.
    EXPECT_FALSE(done) << "answered from inside the call";
    EXPECT_TRUE(RunUntil(&done));
    return result;
  }
  // Returns the result code and puts the script's answer in |pac|. The callback writes |pac|
  // before it sets the flag, and it overwrites the string on failure too.
  int Find(ProxyResolverV8* resolver, const GURL& url, std::string* pac) {
    bool done = false;
    int result = 1;
    resolver->GetProxyForURL(url, base::Bind(
                                      [](bool* done, int* out, std::string* pac,
                                         int rv, const std::string& answer) {
                                        *out = rv;
                                        *pac = answer;
                                        *done = true;
                                      },
                                      &done, &result, pac));
    EXPECT_TRUE(RunUntil(&done));
    return result;
  }

  base::MessageLoopForIO loop_;
};

// Indexed by tm_wday, where 0 is Sunday, so the order matters. kMonths is indexed by tm_mon in the
// same way, with 0 for January.
const char* const kDays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

TEST_F(ProxyResolverV8Test, HelperFunctions) {
  // FindProxyForURL answers the expression in the URL's query.
  ProxyResolverV8 resolver;
  // String() turns every result into text, so the table can expect "true", "0" or "null" whatever
  // type the helper returns.
  ASSERT_EQ(OK, Load(&resolver,
                     "function FindProxyForURL(url, host) {\n"
                     "  return String(eval(decodeURIComponent(\n"
                     "      url.substring(url.indexOf('?') + 1))));\n"
                     "}\n"));
  // The clock is read once, so all the date rows are built from the same moment. It is split up in
  // UTC to match the 'GMT' argument in those rows, which makes the machine's time zone irrelevant.
  time_t now = time(nullptr);
  struct tm utc;
  gmtime_r(&now, &utc);
  std::string today = kDays[utc.tm_wday];
  // The modulo wraps the week: on a Saturday (6 + 1) % 7 is 0, which is SUN.
  std::string tomorrow = kDays[(utc.tm_wday + 1) % 7];
  std::string year = std::to_string(utc.tm_year + 1900);
  // tm_year counts from 1900, so a value of 124 gives "2024" above and "2025" here.
  std::string next_year = std::to_string(utc.tm_year + 1901);
  std::string month = kMonths[utc.tm_mon];
  // Half a year away, so it can never be the current month: October is 9, and (9 + 6) % 12 is 3,
  // which is APR.
  std::string other_month = kMonths[(utc.tm_mon + 6) % 12];
  std::string hour = std::to_string(utc.tm_hour);
  // Twelve hours away, for the same reason: 20 becomes 32 % 24, which is 8.
  std::string other_hour = std::to_string((utc.tm_hour + 12) % 24);
  struct {
    std::string expression;
    std::string expected;
  } cases[] = {
      {"isPlainHostName('www')", "true"},
      {"isPlainHostName('www.example.com')", "false"},
      {"dnsDomainIs('www.example.com', '.example.com')", "true"},
      {"dnsDomainIs('www', '.example.com')", "false"},
      {"dnsDomainIs('example.co', '.example.com')", "false"},
      {"localHostOrDomainIs('www.example.com', 'www.example.com')", "true"},
      {"localHostOrDomainIs('www', 'www.example.com')", "true"},
      {"localHostOrDomainIs('www.other.com', 'www.example.com')", "false"},
      {"localHostOrDomainIs('home.example.com', 'www.example.com')", "false"},
      {"dnsDomainLevels('www')", "0"},
      {"dnsDomainLevels('www.example.com')", "2"},
      {"isResolvable('localhost')", "true"},
      {"isResolvable('no-such-host.invalid')", "false"},
      {"dnsResolve('127.0.0.1')", "127.0.0.1"},
      {"dnsResolve('no-such-host.invalid')", "null"},
      {"isInNet('127.0.0.1', '127.0.0.0', '255.0.0.0')", "true"},
      {"isInNet('localhost', '127.0.0.0', '255.0.0.0')", "true"},
      {"isInNet('10.1.2.3', '10.0.0.0', '255.255.0.0')", "false"},
      {"isInNet('198.95.249.79', '198.95.249.79', '255.255.255.255')", "true"},
      {"isInNet('200.1.1.1', '200.0.0.0', '255.0.0.0')", "true"},
      {"isInNet('no-such-host.invalid', '0.0.0.0', '0.0.0.0')", "false"},
      {"/^\\d+\\.\\d+\\.\\d+\\.\\d+$/.test(myIpAddress())", "true"},
      {"shExpMatch('http://home.example.com/a/b.html', '*/a/*')", "true"},
      {"shExpMatch('http://home.example.com/b/a.html', '*/a/*')", "false"},
      {"shExpMatch('a.b', 'a?b')", "true"},
      {"shExpMatch('axxb', 'a?b')", "false"},
      {"shExpMatch('axb', 'a.b')", "false"},
      {"shExpMatch('a+b(c)', 'a+b(c)')", "true"},
      {"weekdayRange('" + today + "', 'GMT')", "true"},
      {"weekdayRange('" + tomorrow + "', 'GMT')", "false"},
      {"weekdayRange('SUN', 'SAT', 'GMT')", "true"},
      {"weekdayRange('" + tomorrow + "', '" + tomorrow + "', 'GMT')", "false"},
      {"weekdayRange('NOPE')", "false"},
      {"dateRange(" + year + ", 'GMT')", "true"},
      {"dateRange(" + next_year + ", 'GMT')", "false"},
      {"dateRange('" + month + "', 'GMT')", "true"},
      {"dateRange('" + other_month + "', 'GMT')", "false"},
      {"dateRange('JAN', 'DEC', 'GMT')", "true"},
      {"dateRange(1, 31, 'GMT')", "true"},
      {"dateRange(" + year + ", " + next_year + ", 'GMT')", "true"},
      {"timeRange(" + hour + ", 'GMT')", "true"},
      {"timeRange(" + other_hour + ", 'GMT')", "false"},
      {"timeRange(0, 0, 0, 23, 59, 59, 'GMT')", "true"},
      {"timeRange(0, 0, 23, 59, 'GMT')", "true"},
      {"isInNetEx('198.95.6.8', '198.95.0.0/16')", "true"},
      {"isInNetEx('198.96.6.8', '198.95.0.0/16')", "false"},
      {"isInNetEx('3ffe:8311:ffff::1', '3ffe:8311:ffff::/48')", "true"},
      {"isInNetEx('3ffe:8312::1', '3ffe:8311:ffff::/48')", "false"},
      {"isResolvableEx('localhost')", "true"},
      {"dnsResolveEx('no-such-host.invalid')", ""},
      {"sortIpAddressList('10.2.3.9;::1;10.2.3.1')", "::1;10.2.3.1;10.2.3.9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    std::string answer;
    // The expression travels inside the URL and must survive the trip. Passing false writes a
    // space as %20 and not as '+', because decodeURIComponent in the script leaves a '+' as it is.
    EXPECT_EQ(OK, Find(&resolver,
                       GURL("http://host.test/?" +
                            base::EscapeQueryParamValue(c.expression, false)),
                       &answer));
    EXPECT_EQ(c.expected, answer);
  }
}

// Separates two moments of failure. A script that does not parse, throws at the top level or
// defines no function fails in Load and again in Find. A function that throws or returns something
// other than a string loads well and fails only when it is asked.
TEST_F(ProxyResolverV8Test, FailingScripts) {
  struct {
    const char* script;
    int load;
    int find;
  } cases[] = {
      {"function FindProxyForURL(u, h) { return 'PROXY a:1'; }", OK, OK},
      {"syntax error here (", ERR_PAC_SCRIPT_FAILED, ERR_PAC_SCRIPT_FAILED},
      {"throw new Error('at load');", ERR_PAC_SCRIPT_FAILED,
       ERR_PAC_SCRIPT_FAILED},
      {"var FindProxyForURL = 3;", ERR_PAC_SCRIPT_FAILED,
       ERR_PAC_SCRIPT_FAILED},
      {"function FindProxyForURL(u, h) { throw new Error('no'); }", OK,
       ERR_PAC_SCRIPT_FAILED},
      {"function FindProxyForURL(u, h) { return 5; }", OK,
       ERR_PAC_SCRIPT_FAILED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // A new resolver for each row, so a script from an earlier row cannot answer for one that
    // failed to load.
    ProxyResolverV8 resolver;
    EXPECT_EQ(c.load, Load(&resolver, c.script));
    std::string answer;
    EXPECT_EQ(c.find, Find(&resolver, GURL("http://a.test/"), &answer));
  }
}

TEST_F(ProxyResolverV8Test, EndlessScriptsAreStoppedInTime) {
  ProxyResolverV8 resolver(300);
  base::TimeTicks start = base::TimeTicks::Now();
  // Only the host loop.test enters the endless loop, so one loaded script serves both the stuck
  // query and the good one after it.
  ASSERT_EQ(OK, Load(&resolver,
                     "function FindProxyForURL(u, h) {\n"
                     "  if (h == 'loop.test') for (;;) {}\n"
                     "  return 'DIRECT';\n"
                     "}\n"));
  std::string answer;
  EXPECT_EQ(ERR_PAC_SCRIPT_FAILED,
            Find(&resolver, GURL("http://loop.test/"), &answer));
  // The clock started before Load, so the bound covers loading as well as the stopped query.
  EXPECT_LT(base::TimeTicks::Now() - start, base::TimeDelta::FromSeconds(5));
  // The isolate is usable again afterwards.
  EXPECT_EQ(OK, Find(&resolver, GURL("http://fine.test/"), &answer));
  EXPECT_EQ("DIRECT", answer);

  // The limit holds for top-level code too, not only for calls of FindProxyForURL.
  ProxyResolverV8 loops_on_load(300);
  EXPECT_EQ(ERR_PAC_SCRIPT_FAILED, Load(&loops_on_load, "while (true) {}"));

  // Going away while a script runs does not wait for the loop.
  start = base::TimeTicks::Now();
  {
    // The limit is far above the 5 seconds checked below, so the test cannot pass by waiting for
    // it to expire. The destructor has to interrupt the script.
    ProxyResolverV8 busy(60 * 1000);
    ASSERT_EQ(OK, Load(&busy, "function FindProxyForURL() { for (;;) {} }"));
    // The callback is empty because nobody waits for this answer; the call only has to get the
    // script running.
    busy.GetProxyForURL(GURL("http://a.test/"),
                        ProxyResolver::ResultCallback());
    // Gives the script time to enter its loop, so that the scope ends while it is running.
    base::PlatformThread::Sleep(base::TimeDelta::FromMilliseconds(100));
  }
  EXPECT_LT(base::TimeTicks::Now() - start, base::TimeDelta::FromSeconds(5));
}

TEST(ProxyInfoTest, PacResultsAndFallback) {
  // Rows cover the normal form of the list: keywords in either case, port 80 for PROXY and 1080
  // for SOCKS when none is given, SOCKS written as SOCKS4, and repeats dropped. Entries that
  // cannot be read are skipped one by one, so "FOO x:1; PROXY ok:2; PROXY; PROXY a:b" keeps just
  // ok:2.
  struct {
    const char* pac;
    const char* list;  // ToPacString() of the parsed list.
    // What UsePacString returns. It is false when no entry was usable, and the list is then DIRECT
    // and not empty.
    bool valid;
  } cases[] = {
      {"PROXY a:1; SOCKS5 b:2; DIRECT", "PROXY a:1;SOCKS5 b:2;DIRECT", true},
      {"proxy a", "PROXY a:80", true},
      {"HTTPS secure:8443;SOCKS s:9;SOCKS4 t",
       "HTTPS secure:8443;SOCKS4 s:9;"
       "SOCKS4 t:1080",
       true},
      {"  DIRECT  ", "DIRECT", true},
      {"FOO x:1; PROXY ok:2; PROXY; PROXY a:b", "PROXY ok:2", true},
      {"PROXY a:1; PROXY a:1; DIRECT", "PROXY a:1;DIRECT", true},
      {"", "DIRECT", false},
      {"nonsense", "DIRECT", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pac);
    ProxyInfo info;
    EXPECT_EQ(c.valid, info.UsePacString(c.pac));
    EXPECT_EQ(c.list, info.ToPacString());
  }
  ProxyInfo info;
  // Three entries allow two steps: a:1, then b:2, then direct. Each Fallback() drops the current
  // entry and returns true while another one is left, so the third call returns false.
  info.UsePacString("PROXY a:1; HTTPS b:2; DIRECT");
  EXPECT_EQ("http://a:1", info.proxy_server().ToURI());
  EXPECT_TRUE(info.Fallback());
  EXPECT_EQ("https://b:2", info.proxy_server().ToURI());
  EXPECT_TRUE(info.Fallback());
  EXPECT_TRUE(info.is_direct());
  EXPECT_FALSE(info.Fallback());
  // The default port is written out when the server is turned back into text.
  EXPECT_EQ("socks4://s:1080", ProxyServer::FromURI("socks4://s").ToURI());
}

TEST(ProxyConfigServiceTest, AutoProxyVariableNamesTheScript) {
  setenv("auto_proxy", "http://wpad.test/proxy.pac", 1);
  // Both variables are set at once, to show that the script address is taken when it is usable and
  // the fixed proxy when it is not.
  setenv("http_proxy", "fixed:3128", 1);
  ProxyConfig config;
  ASSERT_TRUE(
      ProxyService::CreateSystemProxyConfigService()->GetLatestProxyConfig(
          &config));
  EXPECT_EQ("http://wpad.test/proxy.pac", config.pac_url.spec());
  EXPECT_TRUE(config.HasPacScript());
  setenv("auto_proxy", "not a url", 1);
  ASSERT_TRUE(
      ProxyService::CreateSystemProxyConfigService()->GetLatestProxyConfig(
          &config));
  // A value that is no URL is ignored and does not make the whole configuration fail, so the fixed
  // proxy applies.
  EXPECT_FALSE(config.HasPacScript());
  EXPECT_EQ("http://fixed:3128",
            config.ProxyForURL(GURL("http://a.test/")).ToURI());
  // The environment belongs to the whole process, so tests that run later would otherwise see
  // these values.
  unsetenv("auto_proxy");
  unsetenv("http_proxy");
}

// Requests through a context whose proxy service runs PAC scripts, with a
// loopback origin server and a loopback recording proxy.
class PacProxyTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(origin_.Start());
    ASSERT_TRUE(proxy_.Start());
    storage_.reset(new URLRequestContextStorage(&context_));
    URLRequestJobFactoryImpl* jobs = new URLRequestJobFactoryImpl;
    // UsePac can carry a script in a data: URL, and ScriptDownloadIsBounded fetches one too, so
    // the context needs a handler for that scheme.
    jobs->SetProtocolHandler("data", new DataProtocolHandler());
    storage_->set_job_factory(jobs);
    storage_->set_http_auth_handler_factory(
        HttpAuthHandlerRegistryFactory::CreateDefault(nullptr));
    // The proxy service takes ownership below. The raw pointer is kept so that tests can change
    // the configuration later, and it is good for as long as storage_ holds the service.
    config_service_ = new Config;
    // The fetcher downloads scripts through the same context that the tests' requests use.
    // ScriptChoosesProxyOrDirect checks that such a download does not itself go to the proxy.
    storage_->set_proxy_service(new ProxyService(
        scoped_ptr<ProxyConfigService>(config_service_),
        scoped_ptr<ProxyResolverFactory>(
            new ProxyResolverFactoryV8(kTimeLimitMs)),
        scoped_ptr<ProxyScriptFetcher>(new ProxyScriptFetcherImpl(&context_))));
    HttpNetworkSession::Params params;
    // This and the next value are read from the context, so the setters above have to run before
    // the session is built.
    params.proxy_service = context_.proxy_service();
    params.http_auth_handler_factory = context_.http_auth_handler_factory();
    params.stall_timeout_seconds = 5;
    params.connect_timeout_seconds = 5;
    session_ = new HttpNetworkSession(params);
    storage_->set_http_transaction_factory(
        new HttpNetworkLayer(session_.get()));
  }

  // The configuration is what the test says at the time of each request.
  class Config : public ProxyConfigService {
   public:
    bool GetLatestProxyConfig(ProxyConfig* out) override {
      *out = config;
      // True means that a configuration is known, including the default one that a test has not
      // touched.
      return true;
    }
    ProxyConfig config;
  };

  // Puts the script itself in the URL, either as the query of the origin server's /pac path or as
  // the body of a data: URL. A different script therefore means a different URL. Takes effect with
  // the next request.
  void UsePac(const std::string& script, bool over_http = true) {
    config_service_->config = ProxyConfig::CreateFromCustomPacURL(
        over_http
            ? origin_.url("/pac?" + base::EscapeQueryParamValue(script, false))
            : GURL("data:application/x-ns-proxy-autoconfig," +
                   base::EscapeQueryParamValue(script, false)));
  }

  std::string ProxyAt(int port) { return "127.0.0.1:" + std::to_string(port); }

  void Fetch(const GURL& url, Delegate* d) {
    scoped_ptr<URLRequest> r = context_.CreateRequest(url, DEFAULT_PRIORITY, d);
    r->Start();
    ASSERT_TRUE(RunWithin(&loop_, base::TimeDelta::FromSeconds(20)))
        << url.spec();
  }

  // Asks the proxy server for its own log. The request has to go direct, or it would pass through
  // the proxy and could appear in the log being checked. A failed assertion in Fetch returns only
  // to here, so the saved configuration is put back in that case as well.
  std::string ProxyLog() {
    Delegate d;
    ProxyConfig saved = config_service_->config;
    config_service_->config = ProxyConfig::CreateDirect();
    Fetch(proxy_.url("/log"), &d);
    config_service_->config = saved;
    return d.data;
  }

  GURL OriginURL(const std::string& host, const std::string& path) {
    return GURL("http://" + host + ":" + std::to_string(origin_.port()) + path);
  }

  // Handed to the resolver factory in SetUp; BrokenScriptsGoDirect derives its time bound from it.
  static const int kTimeLimitMs = 500;
  // Declared first and so destroyed last, after the requests' context and the session.
  base::MessageLoopForIO loop_;
  TestServer origin_;
  TestServer proxy_{"test_proxy_server.py"};
  URLRequestContext context_;
  scoped_ptr<URLRequestContextStorage> storage_;
  // Declared after storage_, so this reference is dropped before the proxy service that the
  // session was given.
  scoped_refptr<HttpNetworkSession> session_;
  // Not owned; see SetUp.
  Config* config_service_ = nullptr;
};

// Both requests go to the same server and path and differ only in host name, so the script's
// choice alone explains the different bodies.
TEST_F(PacProxyTest, ScriptChoosesProxyOrDirect) {
  UsePac(
      "function FindProxyForURL(url, host) {\n"
      "  if (host == 'localhost') return 'DIRECT';\n"
      "  return 'PROXY " +
      ProxyAt(proxy_.port()) + "; DIRECT';\n}\n");
  Delegate proxied;
  Fetch(OriginURL("127.0.0.1", "/via"), &proxied);
  EXPECT_EQ("via:test-proxy", proxied.data);
  Delegate direct;
  Fetch(OriginURL("localhost", "/via"), &direct);
  EXPECT_EQ("via:none", direct.data);
  // Read after both fetches, so that one log shows the proxied request and the absence of the
  // direct one.
  std::string log = ProxyLog();
  EXPECT_NE(std::string::npos, log.find(OriginURL("127.0.0.1", "/via").spec()))
      << log;
  EXPECT_EQ(std::string::npos, log.find("localhost")) << log;
  // The script itself never came through the proxy.
  EXPECT_EQ(std::string::npos, log.find("/pac")) << log;

  // The service's answer for the renderer's question is the script's.
  ProxyInfo info;
  bool done = false;
  std::string answer;
  // The script runs asynchronously, so the call can only report that the answer is pending; |info|
  // and the bound locals must live until the callback has run.
  EXPECT_EQ(
      ERR_IO_PENDING,
      context_.proxy_service()->ResolveProxy(
          GURL("http://x.test/"), LOAD_NORMAL, &info,
          base::Bind(
              [](bool* done, std::string* out, int rv, const ProxyInfo& info) {
                *out = info.ToPacString();
                *done = true;
              },
              &done, &answer)));
  ASSERT_TRUE(RunUntil(&done));
  // The script wrote "; DIRECT" with a space. The answer is the parsed list written out again, so
  // the space is gone.
  EXPECT_EQ("PROXY " + ProxyAt(proxy_.port()) + ";DIRECT", answer);
}

TEST_F(PacProxyTest, UnreachableProxyFallsBackToTheNext) {
  int dead_port = 0;
  {
    // A port nobody listens on any more.
    TestServer gone;
    // Starting a real server yields a port that was free a moment ago. Its destructor, at the end
    // of the block, stops the child and waits for it, so connections to that port are then
    // refused.
    ASSERT_TRUE(gone.Start());
    dead_port = gone.port();
  }
  // The list has no DIRECT entry, so a successful answer can only have come through the second
  // proxy.
  UsePac(
      "function FindProxyForURL(url, host) {\n"
      "  return 'PROXY " +
          ProxyAt(dead_port) + "; PROXY " + ProxyAt(proxy_.port()) + "';\n}\n",
      /*over_http=*/false);
  Delegate d;
  Fetch(OriginURL("127.0.0.1", "/via"), &d);
  EXPECT_TRUE(d.status.is_success()) << ErrorToString(d.status.error());
  EXPECT_EQ("via:test-proxy", d.data);

  // With no proxy left the request fails as a proxy failure.
  UsePac("function FindProxyForURL() { return 'PROXY " + ProxyAt(dead_port) +
             "'; }",
         false);
  Delegate failed;
  Fetch(OriginURL("127.0.0.1", "/via"), &failed);
  // The origin is up, so the error has to name the proxy as the part that could not be reached.
  EXPECT_EQ(ERR_PROXY_CONNECTION_FAILED, failed.status.error());

  // "...; DIRECT" ends with a direct connection.
  UsePac("function FindProxyForURL() { return 'PROXY " + ProxyAt(dead_port) +
             "; DIRECT'; }",
         false);
  Delegate direct;
  Fetch(OriginURL("127.0.0.1", "/via"), &direct);
  EXPECT_EQ("via:none", direct.data);
}

TEST_F(PacProxyTest, ScriptsSeeNoSecretsOfTheURL) {
  // The script answers with the URL it saw, as a proxy host.
  UsePac(
      "function FindProxyForURL(url, host) {\n"
      "  return 'PROXY ' + encodeURIComponent(url + '|' + host)"
      ".replace(/%/g, '_') + ':1';\n}\n",
      false);
  // For https the script sees only scheme and host, since the path and query would otherwise be
  // kept private by TLS. For http it sees path and query too. User name, password and fragment are
  // removed from both.
  struct {
    const char* url;
    const char* seen;
  } cases[] = {
      {"https://user:pw@secret.test/path?q=1#f",
       "https://secret.test/|secret.test"},
      {"http://user:pw@plain.test/path?q=1#f",
       "http://plain.test/path?q=1|plain.test"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    bool done = false;
    std::string answer;
    ProxyInfo info;
    ASSERT_EQ(ERR_IO_PENDING,
              context_.proxy_service()->ResolveProxy(
                  GURL(c.url), LOAD_NORMAL, &info,
                  base::Bind(
                      [](bool* done, std::string* out, int rv,
                         const ProxyInfo& info) {
                        *out = info.proxy_server().host_port_pair().host();
                        *done = true;
                      },
                      &done, &answer)));
    ASSERT_TRUE(RunUntil(&done));
    std::string expected = base::EscapeQueryParamValue(c.seen, false);
    for (char& ch : expected) {
      if (ch == '%')
        ch = '_';
    }
    EXPECT_EQ(expected, answer);
  }
}

TEST_F(PacProxyTest, ProxiesAskForTheirOwnCredentials) {
  struct {
    const char* mode;
    const char* scheme;
    const char* via;
  } cases[] = {
      {"--basic", "basic", "via:test-proxy user=user"},
      {"--ntlm", "ntlm", "via:test-proxy user=user"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    TestServer proxy("test_proxy_server.py");
    ASSERT_TRUE(proxy.Start({c.mode}));
    // Starts from an empty configuration, so the rules of the previous row do not stay behind.
    // This test uses fixed rules and no script.
    config_service_->config = ProxyConfig();
    config_service_->config.ParseRules(ProxyAt(proxy.port()));

    // Has no credentials, so the Delegate cancels at the challenge and the proxy's own 407
    // response is what remains.
    Delegate refused;
    Fetch(OriginURL("127.0.0.1", "/via"), &refused);
    EXPECT_EQ(1, refused.auth_requests);
    ASSERT_TRUE(refused.challenge);
    EXPECT_TRUE(refused.challenge->is_proxy);
    EXPECT_EQ(c.scheme, refused.challenge->scheme);
    // The challenger has to be the proxy's address and not the origin's, because the user decides
    // by it who receives the password.
    EXPECT_EQ(ProxyAt(proxy.port()), refused.challenge->challenger.ToString());
    EXPECT_EQ(407, refused.response_code);

    // The Delegate supplies credentials for the first challenge only, so a 200 here means that
    // they were accepted without a second question.
    Delegate accepted;
    accepted.credentials.Set(base::ASCIIToUTF16("user"),
                             base::ASCIIToUTF16("pass"));
    Fetch(OriginURL("127.0.0.1", "/via"), &accepted);
    EXPECT_EQ(200, accepted.response_code);
    EXPECT_EQ(c.via, accepted.data);
  }
}

// A script that hangs, throws or does not parse must not block browsing: the request succeeds
// without a proxy.
TEST_F(PacProxyTest, BrokenScriptsGoDirect) {
  const char* scripts[] = {
      "function FindProxyForURL() { for (;;) {} }",
      "function FindProxyForURL() { throw new Error('broken'); }",
      "this is not javascript",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    UsePac(std::string(script) + "\n// " + script);  // A new URL each time.
    base::TimeTicks start = base::TimeTicks::Now();
    Delegate d;
    Fetch(OriginURL("127.0.0.1", "/via"), &d);
    EXPECT_EQ("via:none", d.data);
    // Six times 500 ms is 3 seconds, which has to cover the script's download, the time limit for
    // the endless one and the request itself.
    EXPECT_LT(base::TimeTicks::Now() - start,
              base::TimeDelta::FromMilliseconds(kTimeLimitMs * 6));
  }
  // A script that cannot be downloaded.
  config_service_->config =
      ProxyConfig::CreateFromCustomPacURL(origin_.url("/missing.pac"));
  // The configuration now names a path that the origin does not serve; a failed download ends in a
  // direct connection, as a failed script does.
  Delegate d;
  Fetch(OriginURL("127.0.0.1", "/via"), &d);
  EXPECT_EQ("via:none", d.data);
}

TEST_F(PacProxyTest, ScriptDownloadIsBounded) {
  // Used directly, without the proxy service, to see the fetcher's own error codes. One fetcher
  // serves all rows, and each download ends before the next begins.
  ProxyScriptFetcherImpl fetcher(&context_);
  // The rows separate a script at the size limit, a missing one, a scheme that is refused by its
  // own error code, and a data: URL that needs no server.
  struct {
    GURL url;
    int error;
  } cases[] = {
      {origin_.url("/big"), OK},  // 1 MiB exactly fits.
      {origin_.url("/missing"), ERR_PAC_SCRIPT_FAILED},
      {GURL("ftp://127.0.0.1/x.pac"), ERR_DISALLOWED_URL_SCHEME},
      {GURL("data:,function%20FindProxyForURL(){}"), OK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url.spec());
    bool done = false;
    int error = 1;
    std::string data;
    fetcher.Fetch(c.url, base::Bind(
                             [](bool* done, int* error, std::string* data,
                                int rv, const std::string& text) {
                               *done = true;
                               *error = rv;
                               *data = text;
                             },
                             &done, &error, &data));
    ASSERT_TRUE(RunUntil(&done));
    EXPECT_EQ(c.error, error) << ErrorToString(error);
  }
  // Too slow.
  fetcher.set_timeout_for_testing(300);
  bool done = false;
  int error = 1;
  fetcher.Fetch(origin_.url("/stall"),
                base::Bind(
                    [](bool* done, int* error, int rv, const std::string&) {
                      *done = true;
                      *error = rv;
                    },
                    &done, &error));
  ASSERT_TRUE(RunUntil(&done));
  EXPECT_EQ(ERR_TIMED_OUT, error);
}

}  // namespace
}  // namespace net
