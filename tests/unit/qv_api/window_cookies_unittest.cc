#include "src/api/window/cookie_request.h"

#include <memory>
#include <string>
#include <vector>

#include "base/json/json_writer.h"
#include "base/strings/stringprintf.h"
#include "content/public/browser/browser_thread.h"
#include "net/cookies/canonical_cookie.h"
#include "net/cookies/cookie_monster.h"
#include "net/url_request/url_request_context.h"
#include "net/url_request/url_request_context_getter.h"
#include "src/net/qv_cookie_monster_delegate.h"
#include "tests/unit/qv_api/api_test_support.h"
#include "url/gurl.h"

namespace qvapi {
namespace test {
namespace {

std::string ToJSON(const base::Value& value) {
  std::string json;
  base::JSONWriter::Write(value, &json);
  return json;
}

net::CanonicalCookie MakeCookie(const std::string& name,
                                const std::string& domain,
                                const std::string& path = "/",
                                bool secure = false,
                                base::Time expiry = base::Time()) {
  base::Time creation = base::Time::FromDoubleT(1000);
  return net::CanonicalCookie(GURL("http://example.com/"), name, "v", domain,
                              path, creation, expiry, creation, secure, false,
                              net::COOKIE_PRIORITY_DEFAULT);
}

TEST(CookieFilterTest, DomainMatchesTheFilterDomainAndItsSubdomains) {
  const struct {
    const char* filter;
    const char* cookie;
    bool matches;
  } cases[] = {
      {"example.com", "example.com", true},
      {"example.com", ".example.com", true},
      {"example.com", "a.example.com", true},
      {"example.com", ".b.a.example.com", true},
      {"example.com", "badexample.com", false},
      {"example.com", "com", false},
      {"example.com", "example.com.evil", false},
      {".example.com", "a.example.com", true},
      {"a.example.com", "example.com", false},
      {"a.example.com", "b.example.com", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.matches, CookieDomainMatches(c.filter, c.cookie))
        << c.filter << " / " << c.cookie;
  }
}

TEST(CookieFilterTest, EveryPresentKeyMustMatch) {
  const base::Time later = base::Time::FromDoubleT(2e9);
  const net::CanonicalCookie cookies[] = {
      MakeCookie("a", "example.com"),
      MakeCookie("b", ".example.com", "/x", true),
      MakeCookie("a", "a.example.com", "/", false, later),
      MakeCookie("a", "badexample.com"),
  };
  const struct {
    const char* filter;
    const char* matching;  // Indexes into |cookies|.
  } cases[] = {
      {"{}", "0123"},
      {R"({"name": "a"})", "023"},
      {R"({"domain": "example.com"})", "012"},
      {R"({"domain": "example.com", "name": "a"})", "02"},
      {R"({"path": "/x"})", "1"},
      {R"({"secure": true})", "1"},
      {R"({"secure": false, "session": true})", "03"},
      {R"({"session": false})", "2"},
      // A filter of the wrong type matches nothing.
      {R"({"name": 1})", ""},
      {R"({"secure": "yes"})", ""},
  };
  for (const auto& c : cases) {
    std::unique_ptr<base::Value> parsed = base::JSONReader::Read(c.filter);
    const base::DictionaryValue* filter = nullptr;
    ASSERT_TRUE(parsed && parsed->GetAsDictionary(&filter)) << c.filter;
    std::string matching;
    for (size_t i = 0; i < 4; ++i) {
      if (CookieMatchesFilter(*filter, cookies[i]))
        matching += static_cast<char>('0' + i);
    }
    EXPECT_EQ(c.matching, matching) << c.filter;
  }
}

TEST(CookieDictionaryTest, HostSessionAndDomainPersistentCookies) {
  EXPECT_EQ(
      R"({"domain":"example.com","host_only":true,"http_only":false,)"
      R"("name":"a","path":"/","secure":false,"session":true,"value":"v"})",
      ToJSON(*CookieToDictionary(MakeCookie("a", "example.com"))));

  std::unique_ptr<base::DictionaryValue> persistent =
      CookieToDictionary(MakeCookie("b", ".example.com", "/x", true,
                                    base::Time::FromDoubleT(1700000000.5)));
  bool host_only = true, session = true, secure = false;
  double expiry = 0;
  EXPECT_TRUE(persistent->GetBoolean("host_only", &host_only));
  EXPECT_FALSE(host_only);
  EXPECT_TRUE(persistent->GetBoolean("session", &session));
  EXPECT_FALSE(session);
  EXPECT_TRUE(persistent->GetBoolean("secure", &secure));
  EXPECT_TRUE(secure);
  EXPECT_TRUE(persistent->GetDouble("expiration_date", &expiry));
  EXPECT_DOUBLE_EQ(1700000000.5, expiry);
}

TEST(CookieDictionaryTest, InvalidUTF8IsReplacedOrDropped) {
  std::unique_ptr<base::DictionaryValue> cookie =
      CookieToDictionary(MakeCookie("n\xff", "example.com", "/p\xfe"));
  std::string name, path;
  ASSERT_TRUE(cookie->GetString("name", &name));
  ASSERT_TRUE(cookie->GetString("path", &path));
  EXPECT_EQ("n\xEF\xBF\xBD", name);
  EXPECT_EQ("", path);
}

TEST(CookieChangeCauseTest, NamesOfTheCauses) {
  typedef net::CookieMonsterDelegate D;
  EXPECT_STREQ("explicit", CookieChangeCauseName(D::CHANGE_COOKIE_EXPLICIT));
  EXPECT_STREQ("overwrite", CookieChangeCauseName(D::CHANGE_COOKIE_OVERWRITE));
  EXPECT_STREQ("expired", CookieChangeCauseName(D::CHANGE_COOKIE_EXPIRED));
  EXPECT_STREQ("evicted", CookieChangeCauseName(D::CHANGE_COOKIE_EVICTED));
  EXPECT_STREQ("expired_overwrite",
               CookieChangeCauseName(D::CHANGE_COOKIE_EXPIRED_OVERWRITE));
  EXPECT_STREQ("", CookieChangeCauseName(D::CHANGE_COOKIE_UNKNOWN_DELETION));
}

// An in-memory cookie store on the IO thread that reports its changes as
// the application's request context does.
class CookieContextGetter : public net::URLRequestContextGetter {
 public:
  explicit CookieContextGetter(content::BrowserContext* browser_context)
      : browser_context_(browser_context) {}

  net::URLRequestContext* GetURLRequestContext() override {
    if (!context_) {
      context_ = std::make_unique<net::URLRequestContext>();
      context_->set_cookie_store(new net::CookieMonster(
          nullptr, new content::QVCookieMonsterDelegate(browser_context_)));
    }
    return context_.get();
  }
  scoped_refptr<base::SingleThreadTaskRunner> GetNetworkTaskRunner()
      const override {
    return content::BrowserThread::GetMessageLoopProxyForThread(
        content::BrowserThread::IO);
  }

 private:
  ~CookieContextGetter() override = default;

  content::BrowserContext* const browser_context_;
  std::unique_ptr<net::URLRequestContext> context_;
};

class WindowCookiesTest : public ApiTest {
 public:
  void SetUp() override {
    getter_ = new CookieContextGetter(&env_.browser_context());
    env_.browser_context().request_context = getter_.get();
    shell_ = NewWindow();
    id_ = BindWindow(shell_);
    host_sent_.clear();
  }
  void TearDown() override {
    content::Shell::CloseAll();
    env_.browser_context().request_context = nullptr;
    getter_ = nullptr;
  }

  void Cookie(const std::string& method,
              const std::string& arguments,
              content::Shell* from = nullptr,
              int id = 0) {
    CallMethod(from ? from : shell_, id ? id : id_, method, arguments);
  }

  struct Event {
    int object_id;
    std::string name;
    std::string arguments;
  };
  std::vector<Event> Events() const {
    std::vector<Event> events;
    for (const auto& message : host_sent_) {
      QvViewMsg_Object_On_Event::Param param;
      if (message->type() != QvViewMsg_Object_On_Event::ID ||
          !QvViewMsg_Object_On_Event::Read(message.get(), &param))
        continue;
      events.push_back(
          {std::get<0>(param), std::get<1>(param), ToJSON(std::get<2>(param))});
    }
    return events;
  }
  // The arguments of event |name|, once it came; "<none>" on a time-out.
  std::string WaitFor(const std::string& name) {
    std::string found = "<none>";
    env_.RunUntil([&] {
      for (const Event& event : Events()) {
        if (event.name == name) {
          found = event.arguments;
          return true;
        }
      }
      return false;
    });
    return found;
  }
  // The one cookie dictionary that "__qv_gotcookie<request_id>" answered.
  std::unique_ptr<base::DictionaryValue> WaitForCookie(int request_id) {
    std::string json =
        WaitFor(base::StringPrintf("__qv_gotcookie%d", request_id));
    std::unique_ptr<base::Value> parsed = base::JSONReader::Read(json);
    const base::DictionaryValue* cookie = nullptr;
    base::ListValue* outer = nullptr;
    base::ListValue* result = nullptr;
    if (!parsed || !parsed->GetAsList(&outer) || !outer->GetList(0, &result) ||
        !result->GetDictionary(0, &cookie)) {
      ADD_FAILURE() << json;
      return nullptr;
    }
    return cookie->DeepCopy();
  }

  scoped_refptr<CookieContextGetter> getter_;
  content::Shell* shell_ = nullptr;
  int id_ = 0;
};

TEST_F(WindowCookiesTest, SetGetRemoveRoundTrip) {
  Cookie("CookieSet",
         R"([1, {"url": "http://example.com/", "name": "a", "value": "1"}])");
  EXPECT_EQ(
      R"([[{"domain":"example.com","host_only":true,"http_only":false,)"
      R"("name":"a","path":"/","secure":false,"session":true,"value":"1"}]])",
      WaitFor("__qv_gotcookie1"));

  Cookie("CookieGet", R"([2, {"url": "http://example.com/", "name": "a"}])");
  std::unique_ptr<base::DictionaryValue> got = WaitForCookie(2);
  ASSERT_TRUE(got);
  std::string value;
  EXPECT_TRUE(got->GetString("value", &value));
  EXPECT_EQ("1", value);

  Cookie("CookieGet", R"([3, {"url": "http://example.com/", "name": "zz"}])");
  EXPECT_EQ("[[]]", WaitFor("__qv_gotcookie3"));

  // Remove answers the same whether or not a cookie went.
  for (int request : {4, 5}) {
    Cookie(
        "CookieRemove",
        base::StringPrintf(
            R"([%d, {"url": "http://example.com/", "name": "a"}])", request));
    EXPECT_EQ(R"([[{"name":"a","url":"http://example.com/"}]])",
              WaitFor(base::StringPrintf("__qv_gotcookie%d", request)));
  }
  Cookie("CookieGetAll", "[6, {}]");
  EXPECT_EQ("[[]]", WaitFor("__qv_gotcookie6"));
  for (const Event& event : Events()) {
    if (event.name.find("__qv_gotcookie") == 0)
      EXPECT_EQ(id_, event.object_id);
  }
}

TEST_F(WindowCookiesTest, SetReadsEveryDetail) {
  const double expiry = base::Time::Now().ToDoubleT() + 3600;
  Cookie("CookieSet",
         base::StringPrintf(
             R"([1, {"url": "https://a.example.com/x/y", "name": "p",)"
             R"( "value": "2", "domain": "example.com", "path": "/x",)"
             R"( "secure": true, "httpOnly": true, "expirationDate": %f}])",
             expiry));
  std::unique_ptr<base::DictionaryValue> cookie = WaitForCookie(1);
  ASSERT_TRUE(cookie);
  std::string domain, path;
  bool secure = false, http_only = false, session = true;
  double expiration_date = 0;
  EXPECT_TRUE(cookie->GetString("domain", &domain));
  EXPECT_EQ(".example.com", domain);
  EXPECT_TRUE(cookie->GetString("path", &path));
  EXPECT_EQ("/x", path);
  EXPECT_TRUE(cookie->GetBoolean("secure", &secure) && secure);
  EXPECT_TRUE(cookie->GetBoolean("http_only", &http_only) && http_only);
  EXPECT_TRUE(cookie->GetBoolean("session", &session));
  EXPECT_FALSE(session);
  EXPECT_TRUE(cookie->GetDouble("expiration_date", &expiration_date));
  EXPECT_NEAR(expiry, expiration_date, 1e-3);

  // expirationDate 0 makes a session cookie.
  Cookie("CookieSet",
         R"([2, {"url": "http://example.com/", "name": "s", "value": "1",)"
         R"( "expirationDate": 0}])");
  cookie = WaitForCookie(2);
  ASSERT_TRUE(cookie);
  EXPECT_TRUE(cookie->GetBoolean("session", &session) && session);
  EXPECT_FALSE(cookie->HasKey("expiration_date"));
}

TEST_F(WindowCookiesTest, RefusedSetAnswersEmpty) {
  Cookie("CookieSet",
         R"([1, {"url": "http://example.com/", "name": "a", "value": "1"}])");
  WaitFor("__qv_gotcookie1");
  // A domain that does not cover the URL's host: the old "a" stays, and is
  // not offered as the answer.
  Cookie("CookieSet",
         R"([2, {"url": "http://example.com/", "name": "a", "value": "2",)"
         R"( "domain": "other.com"}])");
  EXPECT_EQ("[[]]", WaitFor("__qv_gotcookie2"));
  Cookie("CookieSet", R"([3, {"url": "not a url", "name": "a"}])");
  EXPECT_EQ("[[]]", WaitFor("__qv_gotcookie3"));
}

TEST_F(WindowCookiesTest, GetAllFiltersTheStore) {
  const char* const sets[] = {
      R"({"url": "http://example.com/", "name": "host"})",
      R"({"url": "http://example.com/", "name": "dom", "domain": "example.com"})",
      R"({"url": "http://a.example.com/", "name": "sub"})",
      R"({"url": "http://badexample.com/", "name": "bad"})",
  };
  int request = 0;
  for (const char* details : sets) {
    ++request;
    Cookie("CookieSet", base::StringPrintf("[%d, %s]", request, details));
    WaitFor(base::StringPrintf("__qv_gotcookie%d", request));
  }
  Cookie("CookieGetAll", R"([10, {"domain": "example.com"}])");
  std::string all = WaitFor("__qv_gotcookie10");
  for (const char* name : {"\"host\"", "\"dom\"", "\"sub\""})
    EXPECT_NE(std::string::npos, all.find(name)) << all;
  EXPECT_EQ(std::string::npos, all.find("\"bad\"")) << all;

  // With a URL only that URL's cookies are looked at.
  Cookie("CookieGetAll", R"([11, {"url": "http://badexample.com/"}])");
  EXPECT_NE(std::string::npos, WaitFor("__qv_gotcookie11").find("\"bad\""));
}

TEST_F(WindowCookiesTest, RequestsInFlightGetTheirOwnAnswers) {
  Cookie("CookieSet",
         R"([1, {"url": "http://example.com/", "name": "x", "value": "1"}])");
  Cookie("CookieSet",
         R"([2, {"url": "http://example.com/", "name": "y", "value": "2"}])");
  std::unique_ptr<base::DictionaryValue> second = WaitForCookie(2);
  std::unique_ptr<base::DictionaryValue> first = WaitForCookie(1);
  ASSERT_TRUE(first && second);
  std::string name;
  EXPECT_TRUE(first->GetString("name", &name));
  EXPECT_EQ("x", name);
  EXPECT_TRUE(second->GetString("name", &name));
  EXPECT_EQ("y", name);
}

TEST_F(WindowCookiesTest, EveryWindowHearsEveryChange) {
  content::Shell* other = NewWindow();
  const int other_id = BindWindow(other);
  host_sent_.clear();
  Cookie("CookieSet",
         R"([1, {"url": "http://example.com/", "name": "a", "value": "1"}])");
  WaitFor("__qv_gotcookie1");
  Cookie("CookieSet",
         R"([2, {"url": "http://example.com/", "name": "a", "value": "2"}])");
  WaitFor("__qv_gotcookie2");
  env_.RunUntil([&] {
    int changes = 0;
    for (const Event& event : Events())
      changes += event.name == "__qv_cookie_changed";
    return changes >= 6;
  });

  std::vector<std::string> seen[2];
  for (const Event& event : Events()) {
    if (event.name != "__qv_cookie_changed")
      continue;
    std::unique_ptr<base::Value> parsed =
        base::JSONReader::Read(event.arguments);
    base::ListValue* list = nullptr;
    base::DictionaryValue* change = nullptr;
    ASSERT_TRUE(parsed && parsed->GetAsList(&list) &&
                list->GetDictionary(0, &change))
        << event.arguments;
    bool removed = false;
    std::string cause, value;
    EXPECT_TRUE(change->GetBoolean("removed", &removed));
    EXPECT_TRUE(change->GetString("cause", &cause));
    EXPECT_TRUE(change->GetString("cookie.value", &value));
    ASSERT_TRUE(event.object_id == id_ || event.object_id == other_id);
    seen[event.object_id == id_ ? 0 : 1].push_back((removed ? "-" : "+") +
                                                   value + " " + cause);
  }
  const std::vector<std::string> expected = {"+1 explicit", "-1 overwrite",
                                             "+2 explicit"};
  EXPECT_EQ(expected, seen[0]);
  EXPECT_EQ(expected, seen[1]);
}

TEST_F(WindowCookiesTest, NoAnswerAfterTheObjectWent) {
  content::Shell* other = NewWindow();
  const int other_id = BindWindow(other);
  Cookie("CookieSet",
         R"([1, {"url": "http://example.com/", "name": "a", "value": "1"}])");
  Deliver(shell_, QvViewHostMsg_DeallocateObject(RoutingOf(shell_), id_));
  // Answers come in order: once the other window's is here, the first one
  // has been dropped.
  Cookie("CookieGet", R"([2, {"url": "http://example.com/", "name": "a"}])",
         other, other_id);
  EXPECT_TRUE(WaitForCookie(2));
  for (const Event& event : Events())
    EXPECT_NE("__qv_gotcookie1", event.name);
}

TEST_F(WindowCookiesTest, UnreadableArgumentsAreRefused) {
  content::test::LogCapture log;
  Cookie("CookieGet", R"(["1", {"name": "a"}])");
  Cookie("CookieSet", "[1]");
  Cookie("CookieGetAll", "[7, {}]");
  // The refused calls sent nothing before this one's answer.
  EXPECT_EQ("[[]]", WaitFor("__qv_gotcookie7"));
  EXPECT_EQ(1u, Events().size());
  EXPECT_TRUE(log.Contains("Window.CookieGet needs a request id"));
  EXPECT_TRUE(log.Contains("Window.CookieSet needs a request id"));
}

}  // namespace
}  // namespace test
}  // namespace qvapi
