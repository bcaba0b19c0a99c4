// The request context the system builds: cookies in the data folder (also
// session cookies, also for "app" and "file" URLs), cookie notifications on
// the UI thread, the schemes of its job factory, and the browser context's
// part in making it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/logging.h"
#include "base/values.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/browser/notification_details.h"
#include "content/public/browser/notification_observer.h"
#include "content/public/browser/notification_registrar.h"
#include "content/public/browser/notification_source.h"
#include "content/public/browser/notification_types.h"
#include "content/public/common/content_client.h"
#include "net/cookies/cookie_monster.h"
#include "net/cookies/cookie_options.h"
#include "net/http/http_util.h"
#include "net/url_request/url_request_interceptor.h"
#include "net/url_request/url_request_job_factory.h"
#include "src/net/cookie_changed_details.h"
#include "src/net/shell_url_request_context_getter.h"
#include "src/shell_browser_context.h"
#include "src/shell_resource_context.h"
#include "tests/unit/qv_net/net_test_support.h"

namespace qv {
namespace {

// Runs the real request context getter and browser context over a temporary data folder and real
// browser threads. Cookie tests go through SetCookie and GetCookies, which start the store's call
// on IO and poll until its callback has run; changes come back as notifications on UI. Other tests
// cover the job factory, interceptors, accept language, trust anchors and the switches that shape
// the getter. Getters and contexts have to be released and the threads flushed before the folder
// is deleted, because the cookie files are closed by queued work.
class RequestContextTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.CreateUniqueTempDir());
    data_ = dir_.path().Append("data");
    ASSERT_TRUE(base::CreateDirectory(data_));
  }

  // Released getters close their cookie files before the folder goes.
  void TearDown() override { threads_.Flush(); }

  scoped_refptr<content::ShellURLRequestContextGetter> MakeGetter(
      ProtocolHandlerMap* handlers = nullptr) {
    // Each call makes a new getter over the same folder, so a test can drop one and see what the
    // next one reads back.
    return new content::ShellURLRequestContextGetter(
        false, data_, dir_.path(),
        content::BrowserThread::GetMessageLoopProxyForThread(
            content::BrowserThread::IO),
        content::BrowserThread::GetMessageLoopProxyForThread(
            content::BrowserThread::FILE),
        handlers, source(), URLRequestInterceptorList(), "basic", "", "", "");
  }

  // Sets |line| for |url| and waits until the store answered.
  bool SetCookie(content::ShellURLRequestContextGetter* getter,
                 const std::string& url,
                 const std::string& line) {
    // Both are written by the callback, and |done| is polled through IO, so the hop to that thread
    // orders the accesses without a lock.
    bool done = false, ok = false;
    // This waits only until the store has been asked, not until it has answered; the loop below
    // does the second wait.
    test::NetThreads::RunOnIO([&] {
      getter->GetURLRequestContext()->cookie_store()->SetCookieWithOptionsAsync(
          GURL(url), line, net::CookieOptions(),
          base::Bind(
              [](bool* done, bool* ok, bool success) {
                *ok = success;
                *done = true;
              },
              &done, &ok));
    });
    // Between two polls the UI loop turns, so work that the store or its delegate posts to UI is
    // not held up by the wait.
    EXPECT_TRUE(threads_.RunUntil([&] {
      bool finished = false;
      test::NetThreads::RunOnIO([&] { finished = done; });
      return finished;
    }));
    return ok;
  }

  // Gives the cookie line that would be sent for |url|, such as "session=1"; it has the same two
  // waits as SetCookie.
  std::string GetCookies(content::ShellURLRequestContextGetter* getter,
                         const std::string& url) {
    bool done = false;
    std::string cookies;
    test::NetThreads::RunOnIO([&] {
      getter->GetURLRequestContext()
          ->cookie_store()
          ->GetCookiesWithOptionsAsync(
              GURL(url), net::CookieOptions(),
              base::Bind(
                  [](bool* done, std::string* out, const std::string& line) {
                    *out = line;
                    *done = true;
                  },
                  &done, &cookies));
    });
    EXPECT_TRUE(threads_.RunUntil([&] {
      bool finished = false;
      test::NetThreads::RunOnIO([&] { finished = done; });
      return finished;
    }));
    return cookies;
  }

  // The address of |source_tag_| serves purely as an identity to compare. There is no
  // BrowserContext behind it, so nothing may call through this pointer.
  content::BrowserContext* source() {
    return reinterpret_cast<content::BrowserContext*>(&source_tag_);
  }

  // First member, so the threads are destroyed last, after the temporary folder object.
  test::NetThreads threads_;
  base::ScopedTempDir dir_;
  base::FilePath data_;
  int source_tag_ = 0;
};

TEST_F(RequestContextTest, SessionCookiesPersistInTheDataFolder) {
  scoped_refptr<content::ShellURLRequestContextGetter> first = MakeGetter();
  // None of these cookies has an expiry date, which makes them session cookies; finding them again
  // below shows that they are stored all the same.
  EXPECT_TRUE(SetCookie(first.get(), "app://pkg/index.html", "session=1"));
  EXPECT_TRUE(SetCookie(first.get(), "file:///tmp/page.html", "local=2"));
  EXPECT_TRUE(SetCookie(first.get(), "http://example.com/", "web=3"));
  // Schemes outside the six get no cookies.
  EXPECT_FALSE(SetCookie(first.get(), "qv:blank", "none=4"));
  // The first getter must be gone and its queued writes done before the file is checked and a
  // second getter opens it.
  first = nullptr;
  threads_.Flush();

  base::FilePath cookie_file = data_.Append("cookies");
  ASSERT_TRUE(base::PathExists(cookie_file));
  int mode = 0;
  ASSERT_TRUE(base::GetPosixFilePermissions(cookie_file, &mode));
  // Octal: the owner may read and write, group and others get nothing.
  EXPECT_EQ(0600, mode);

  scoped_refptr<content::ShellURLRequestContextGetter> second = MakeGetter();
  // Set from index.html and read for other.html: the cookie belongs to the host "pkg" and not to
  // one page.
  EXPECT_EQ("session=1", GetCookies(second.get(), "app://pkg/other.html"));
  EXPECT_EQ("local=2", GetCookies(second.get(), "file:///tmp/page.html"));
  EXPECT_EQ("web=3", GetCookies(second.get(), "http://example.com/"));
  // Released here so that the flush in TearDown can close the file while the folder still exists.
  second = nullptr;
}

// Keeps what each notification said, in order of arrival. |changes| and |sources| grow together,
// so one index names the same event in both.
class CookieRecorder : public content::NotificationObserver {
 public:
  struct Change {
    std::string cookie;
    bool removed;
    net::CookieMonsterDelegate::ChangeCause cause;
    // Has to be taken inside Observe, since the thread can't be told afterwards.
    bool on_ui;
  };

  void Observe(int type,
               const content::NotificationSource& source,
               const content::NotificationDetails& details) override {
    ASSERT_EQ(content::NOTIFICATION_COOKIE_CHANGED, type);
    sources.push_back(source);
    CookieChangedDetails* d =
        content::Details<CookieChangedDetails>(details).ptr();
    // Details carries just a pointer to the sender's object, so the name and value are copied out
    // during the call.
    changes.push_back(
        {d->cookie->Name() + "=" + d->cookie->Value(), d->removed, d->cause,
         content::BrowserThread::CurrentlyOn(content::BrowserThread::UI)});
  }

  std::vector<Change> changes;
  std::vector<content::NotificationSource> sources;
};

TEST_F(RequestContextTest, CookieChangesReachTheUIThreadInOrder) {
  CookieRecorder recorder;
  // Declared after the recorder and so destroyed before it, which ends the registration while the
  // observer is still valid.
  content::NotificationRegistrar registrar;
  // Registered for this one source, so a notification sent for another context would not be
  // recorded and the wait below would time out.
  registrar.Add(&recorder, content::NOTIFICATION_COOKIE_CHANGED,
                content::Source<content::BrowserContext>(source()));

  scoped_refptr<content::ShellURLRequestContextGetter> getter = MakeGetter();
  const char kURL[] = "http://example.com/";
  // Three calls make four changes: the first adds a=1, the second removes a=1 and adds a=2, and
  // the third, whose expiry lies in the past, removes a=2 and adds nothing.
  ASSERT_TRUE(SetCookie(getter.get(), kURL, "a=1"));
  ASSERT_TRUE(SetCookie(getter.get(), kURL, "a=2"));
  ASSERT_TRUE(SetCookie(getter.get(), kURL,
                        "a=3; expires=Thu, 01 Jan 1970 00:00:01 GMT"));
  // Waits for at least four, then flushes, so that a fifth change would have arrived before the
  // exact count is checked.
  ASSERT_TRUE(threads_.RunUntil([&] { return recorder.changes.size() >= 4; }));
  threads_.Flush();

  typedef net::CookieMonsterDelegate D;
  struct Expected {
    const char* cookie;
    bool removed;
    D::ChangeCause cause;
  } expected[] = {
      {"a=1", false, D::CHANGE_COOKIE_EXPLICIT},
      {"a=1", true, D::CHANGE_COOKIE_OVERWRITE},
      {"a=2", false, D::CHANGE_COOKIE_EXPLICIT},
      {"a=2", true, D::CHANGE_COOKIE_EXPIRED_OVERWRITE},
  };
  ASSERT_EQ(4u, recorder.changes.size());
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(expected[i].cookie, recorder.changes[i].cookie) << i;
    EXPECT_EQ(expected[i].removed, recorder.changes[i].removed) << i;
    EXPECT_EQ(expected[i].cause, recorder.changes[i].cause) << i;
    EXPECT_TRUE(recorder.changes[i].on_ui) << i;
    EXPECT_TRUE(recorder.sources[i] ==
                content::Source<content::BrowserContext>(source()));
  }
  getter = nullptr;
}

// Declines each request by returning null. Registering it still makes its scheme count as handled,
// and the two facts are tested apart below.
class FakeHandler : public net::URLRequestJobFactory::ProtocolHandler {
 public:
  net::URLRequestJob* MaybeCreateJob(
      net::URLRequest* request,
      net::NetworkDelegate* network_delegate) const override {
    return nullptr;
  }
};

TEST_F(RequestContextTest, JobFactoryServesTheSystemSchemes) {
  ProtocolHandlerMap handlers;
  handlers["extra"].reset(new FakeHandler);
  handlers["app"].reset(new FakeHandler);  // Taken first: the map's wins.
  scoped_refptr<content::ShellURLRequestContextGetter> getter =
      MakeGetter(&handlers);
  // The getter takes the handlers out of the caller's map, so the map can't be used for a second
  // getter.
  EXPECT_TRUE(handlers.empty());

  test::NetThreads::RunOnIO([&] {
    net::URLRequestContext* context = getter->GetURLRequestContext();
    EXPECT_EQ(context, getter->GetURLRequestContext());  // Built once.
    const net::URLRequestJobFactory* factory = context->job_factory();
    // ASSERT inside the lambda returns from the lambda alone; the fetch below runs even if this
    // fails.
    ASSERT_TRUE(factory);
    for (const char* scheme : {"file", "data", "app", "qv", "extra", "http"})
      EXPECT_TRUE(factory->IsHandledProtocol(scheme)) << scheme;
    EXPECT_FALSE(factory->IsHandledProtocol("mailto"));
    EXPECT_TRUE(context->http_transaction_factory());
    EXPECT_TRUE(context->network_delegate());
    EXPECT_TRUE(getter->host_resolver());
    std::string accept_language = context->GetAcceptLanguage();
    EXPECT_NE(std::string::npos, accept_language.find("en-us"))
        << accept_language;
  });
  // The map's "app" handler makes no job, so "app" URLs fall through to
  // nothing rather than to the package.
  test::FetchResult result =
      test::Fetch(&threads_, getter.get(), GURL("app://h/x"));
  // The request has to end with an error, not hang: |finished| is false only after a timeout.
  EXPECT_TRUE(result.finished);
  EXPECT_NE(net::OK, result.error);
  getter = nullptr;
}

// Writes down its name and returns null, so the request passes on to the next interceptor and
// finally to the normal handler. The list is reached through a pointer because the method is
// const; the test owns it.
class OrderInterceptor : public net::URLRequestInterceptor {
 public:
  OrderInterceptor(const std::string& name, std::vector<std::string>* calls)
      : name_(name), calls_(calls) {}
  net::URLRequestJob* MaybeInterceptRequest(
      net::URLRequest* request,
      net::NetworkDelegate* network_delegate) const override {
    calls_->push_back(name_);
    return nullptr;
  }

 private:
  std::string name_;
  std::vector<std::string>* calls_;
};

// Supplies a locale other than English, so the test can tell the locale's part of the accept
// language from the fixed part.
class LocaleClient : public content::ContentBrowserClient {
 public:
  std::string GetApplicationLocale() override { return "de"; }
};

TEST_F(RequestContextTest, InterceptorsAndAcceptLanguage) {
  if (!content::GetContentClient()) {
    // Kept for the rest of the process: the global pointer set on the next line outlives this
    // test, so the client must too.
    static content::ContentClient* client = new content::ContentClient();
    content::SetContentClient(client);
  }
  LocaleClient locale_client;
  // Saved because |locale_client| is on the stack and must not stay installed after the test.
  content::ContentBrowserClient* previous =
      content::SetBrowserClientForTesting(&locale_client);

  std::vector<std::string> calls;  // Written on IO, read after a flush.
  URLRequestInterceptorList interceptors;
  interceptors.emplace_back(new OrderInterceptor("first", &calls));
  interceptors.emplace_back(new OrderInterceptor("second", &calls));
  // Built by hand because MakeGetter passes an empty interceptor list; the other arguments are the
  // same.
  scoped_refptr<content::ShellURLRequestContextGetter> getter =
      new content::ShellURLRequestContextGetter(
          false, data_, dir_.path(),
          content::BrowserThread::GetMessageLoopProxyForThread(
              content::BrowserThread::IO),
          content::BrowserThread::GetMessageLoopProxyForThread(
              content::BrowserThread::FILE),
          nullptr, source(), std::move(interceptors), "basic", "", "", "");
  // A data URL carries its own body, so the test needs no server, and "hello" shows that the
  // request went on after both interceptors declined it.
  test::FetchResult result =
      test::Fetch(&threads_, getter.get(), GURL("data:text/plain,hello"));
  EXPECT_EQ("hello", result.body);
  // Fatal, so the indexing below stays in range; more than two calls are accepted.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ("first", calls[0]);
  EXPECT_EQ("second", calls[1]);

  test::NetThreads::RunOnIO([&] {
    // The locale comes first, followed by "en-us,en"; HttpUtil turns that list into the weighted
    // header value.
    EXPECT_EQ(net::HttpUtil::GenerateAcceptLanguageHeader("de,en-us,en"),
              getter->GetURLRequestContext()->GetAcceptLanguage());
  });
  // Released and flushed before the old client comes back, so queued work that asks for the client
  // still finds the one it started with.
  getter = nullptr;
  threads_.Flush();
  content::SetBrowserClientForTesting(previous);
}

// Global because the log handler is a plain function pointer and can't capture the test's vector.
// Null means that nothing is collected.
std::vector<std::string>* g_log_lines = nullptr;

bool CaptureLog(int severity,
                const char* file,
                int line,
                size_t message_start,
                const std::string& str) {
  // |message_start| is the offset behind the log prefix, so only the message itself is kept.
  if (g_log_lines)
    g_log_lines->push_back(str.substr(message_start));
  // True tells the logging code that the message is dealt with, which keeps it out of the normal
  // output.
  return true;
}

// A self-signed certificate for "qv test".
const char kPem[] =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIDBzCCAe+gAwIBAgIUBHUAS1yR8QFc0tvgO0KqTNoY3ocwDQYJKoZIhvcNAQEL\n"
    "BQAwEjEQMA4GA1UEAwwHcXYgdGVzdDAgFw0yNjEyMzExMDA4MTlaGA8yMTI2MTIw\n"
    "NzEwMDgxOVowEjEQMA4GA1UEAwwHcXYgdGVzdDCCASIwDQYJKoZIhvcNAQEBBQAD\n"
    "ggEPADCCAQoCggEBALQAbnrcbR0/vqdxdzYUJO0U5TQbrpB+wYG9fNaRBcJ2fvq/\n"
    "W19Zl6nVUtT9Fjh+4EnJIxNxdi8eZWPichjaaDdTKniRVQnnafkkaCl6J/TYaEFo\n"
    "lTtX4OdpkwZ4YasLTcZ9Xgg7Psn0FDbwRHZaPhBtGXtBq0VOY/ZJwjER6aBP3kdN\n"
    "Gk7Zqrw1pIRNFxrRNr2VrQr3T2Qcooox2FDZ8WQVW/DnDTYIO6XEOYwB5OyJbr2Y\n"
    "uFa7tpLzV9SkdW5V/kHPfG05j7YbtiS6b2G+de+AP5oKIdECBWmVT1FgdEzaShpc\n"
    "rAKS5yPUdUO/lqwyx9VTyygurIreqy3IpReiGicCAwEAAaNTMFEwHQYDVR0OBBYE\n"
    "FBzDNnN9dltIQBGBZoyfdfsN5h0vMB8GA1UdIwQYMBaAFBzDNnN9dltIQBGBZoyf\n"
    "dfsN5h0vMA8GA1UdEwEB/wQFMAMBAf8wDQYJKoZIhvcNAQELBQADggEBAHE9+Non\n"
    "vuz4Ha3jfG+EfKXUnc7xj9mYREwNmjHS/aJ/xLe0BSk9R7rRZBFrF29sEHFGQVWp\n"
    "bJ7+/fD3kvvNwadeEeFyfY/bss9UIRnhshOpxOm1sorjErtvNdxFvIy5tZ5sVPUS\n"
    "UTsn9YV3e+yZeBwn/IfXn3cf244a2hkQtDcMUlhbesfaSPHIWEKOB7IQtzuJ3h2p\n"
    "i7XxvjGm/j5Zmaqq/05KSmWDw2PqBhpmDx5O+FcVJq+wdCfKZW6xNQb63/aIVwtF\n"
    "1C0jcvpngYOD+Bx3dcfChuuQYoYu0AVx8lUzSTbHCPbuiOjUewc6L8ZvAnJUJmtt\n"
    "7P5jq/h251kMx5c=\n"
    "-----END CERTIFICATE-----\n";

TEST(TrustAnchorsTest, BadEntriesAreLoggedAndSkipped) {
  std::vector<std::string> lines;
  g_log_lines = &lines;
  logging::SetLogMessageHandler(&CaptureLog);

  // Three kinds of bad entry: text that is no certificate, a value that is not a string, and an
  // empty string. None yields an anchor, and only the first two are logged.
  base::ListValue bad;
  bad.AppendString("not a cert");
  bad.AppendInteger(5);
  bad.AppendString("");
  EXPECT_TRUE(content::ShellBrowserContext::LoadTrustAnchors(bad).empty());

  base::ListValue good;
  good.AppendString(kPem);
  good.AppendString(std::string(kPem) + kPem);
  // One entry can hold several certificates: the first gives 1 and the second, with two blocks,
  // gives 2. The same certificate is counted each time, so the sum is 3.
  EXPECT_EQ(3u, content::ShellBrowserContext::LoadTrustAnchors(good).size());

  // The handler is removed before the pointer is cleared, and both before |lines| goes out of
  // scope.
  logging::SetLogMessageHandler(nullptr);
  g_log_lines = nullptr;
  auto has = [&](const std::string& text) {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos)
        return true;
    }
    return false;
  };
  EXPECT_TRUE(has("Could not load certificate from entry 0"));
  EXPECT_TRUE(has("Could not get string from entry 1"));
  EXPECT_FALSE(has("entry 2"));
  // Exactly two lines, so neither the empty entry nor the good ones logged anything.
  EXPECT_EQ(2u, lines.size());
}

// Adds a process command line to the fixture, because ShellBrowserContext takes its data path and
// auth schemes from switches.
class BrowserContextNetTest : public RequestContextTest {
 protected:
  void InitCommandLine(const std::vector<std::string>& switches) {
    std::vector<std::string> args = {"qv", "--data-path=" + data_.value()};
    args.insert(args.end(), switches.begin(), switches.end());
    // Filled only after |args| is complete; a later insertion could move the strings and leave
    // these pointers dangling.
    std::vector<const char*> argv;
    for (const std::string& arg : args)
      argv.push_back(arg.c_str());
    // Init leaves an existing command line as it is, so without the reset the second case would
    // still see the switches of the first.
    base::CommandLine::Reset();
    base::CommandLine::Init(static_cast<int>(argv.size()), argv.data());
  }

  void TearDown() override {
    // Keeps these switches from reaching later tests in the same process; the base class still has
    // to flush the threads.
    base::CommandLine::Reset();
    RequestContextTest::TearDown();
  }
};

TEST_F(BrowserContextNetTest, MakesTheGetterFromTheSwitches) {
  // An empty "--auth-schemes=" counts like a missing switch and gives the full default list, while
  // a value replaces the list and adds nothing to it.
  struct Case {
    std::vector<std::string> switches;
    const char* schemes;
  } cases[] = {
      {{}, "basic,digest,ntlm,negotiate"},
      {{"--auth-schemes="}, "basic,digest,ntlm,negotiate"},
      {{"--auth-schemes=ntlm"}, "ntlm"},
  };
  for (const Case& c : cases) {
    // Has to come before the context is made, so that the context finds this case's switches.
    InitCommandLine(c.switches);
    std::unique_ptr<content::ShellBrowserContext> context(
        new content::ShellBrowserContext(false, nullptr));
    net::URLRequestContextGetter* getter = context->GetRequestContext();
    ASSERT_TRUE(getter);
    EXPECT_EQ(getter, context->GetRequestContext());  // Made once.
    auto* shell_getter =
        static_cast<content::ShellURLRequestContextGetter*>(getter);
    EXPECT_EQ(c.schemes, shell_getter->auth_schemes());
    EXPECT_EQ(data_, shell_getter->data_path());

    // The resource context hands out the same request context on IO.
    content::ResourceContext* resource_context = context->GetResourceContext();
    // The request context is built and used on IO, so the comparison has to run there as well.
    test::NetThreads::RunOnIO([&] {
      EXPECT_EQ(getter->GetURLRequestContext(),
                resource_context->GetRequestContext());
      EXPECT_TRUE(resource_context->GetHostResolver());
    });
    // Destroyed and flushed inside the loop, so the next case opens the same data folder only
    // after this one has let go of it.
    context.reset();
    threads_.Flush();
  }
}

TEST(ShellResourceContextDeathTest, NeedsTheGetter) {
  // This style runs the test binary again for the child instead of just forking, which suits a
  // process where other tests start threads.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  content::ShellResourceContext context;
  // No getter was set, so both accessors must stop at the check instead of returning null. The
  // text is a regular expression matched against the child's error output.
  EXPECT_DEATH(context.GetRequestContext(), "Check failed: getter_. ");
  EXPECT_DEATH(context.GetHostResolver(), "Check failed: getter_. ");
}

}  // namespace
}  // namespace qv
