// The browser's side of document.cookie: answers from the request
// context's cookie store, hides HttpOnly cookies, and refuses URLs the
// renderer may not request.

#include "content/browser/renderer_host/cookie_message_filter.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "content/browser/child_process_security_policy_impl.h"
#include "content/common/cookie_messages.h"
#include "content/public/browser/resource_context.h"
#include "gtest/gtest.h"
#include "ipc/ipc_message.h"
#include "ipc/ipc_message_filter.h"
#include "ipc/ipc_sender.h"
#include "net/cookies/cookie_monster.h"
#include "net/url_request/url_request_context.h"
#include "url/gurl.h"

namespace content {
namespace {

constexpr int kChildId = 7401;
constexpr int kRouteId = 3;

class RecordingSender : public IPC::Sender {
 public:
  bool Send(IPC::Message* message) override {
    sent.emplace_back(message);
    return true;
  }
  std::vector<std::unique_ptr<IPC::Message>> sent;
};

class TestResourceContext : public ResourceContext {
 public:
  net::HostResolver* GetHostResolver() override { return nullptr; }
  net::URLRequestContext* GetRequestContext() override { return &context; }
  net::URLRequestContext context;
};

class CookieMessageFilterTest : public testing::Test {
 protected:
  void SetUp() override {
    policy()->Add(kChildId);
    monster_ = new net::CookieMonster(nullptr, nullptr);
    static const char* const kSchemes[] = {"http", "https", "app"};
    monster_->SetCookieableSchemes(kSchemes, 3);
    resource_context_.context.set_cookie_store(monster_.get());
    filter_ = new CookieMessageFilter(kChildId, &resource_context_);
    ipc_filter_ = filter_->CreateIPCFilter();
    ipc_filter_->OnFilterAdded(&sender_);
  }
  void TearDown() override {
    ipc_filter_->OnFilterRemoved();
    policy()->Remove(kChildId);
  }

  static ChildProcessSecurityPolicyImpl* policy() {
    return ChildProcessSecurityPolicyImpl::GetInstance();
  }

  // Hands |message| to the filter and returns the reply it sent: an error
  // reply when |refused|.
  const IPC::Message& Dispatch(IPC::Message* message, bool refused = false) {
    std::unique_ptr<IPC::Message> owned(message);
    const size_t before = sender_.sent.size();
    EXPECT_TRUE(ipc_filter_->OnMessageReceived(*owned));
    EXPECT_EQ(sender_.sent.size(), before + 1);
    const IPC::Message& reply = *sender_.sent.back();
    EXPECT_TRUE(reply.is_reply());
    EXPECT_EQ(refused, reply.is_reply_error());
    return reply;
  }

  // A refused write answers with an error, so that the renderer never
  // believes it was stored.
  void SetCookie(const GURL& url,
                 const std::string& line,
                 bool refused = false) {
    Dispatch(new ViewHostMsg_SetCookie(kRouteId, url, url, line), refused);
  }

  std::string GetCookies(const GURL& url) {
    std::string unused;
    const IPC::Message& reply =
        Dispatch(new ViewHostMsg_GetCookies(kRouteId, url, url, &unused));
    ViewHostMsg_GetCookies::ReplyParam param;
    EXPECT_TRUE(ViewHostMsg_GetCookies::ReadReplyParam(&reply, &param));
    return std::get<0>(param);
  }

  TestResourceContext resource_context_;
  scoped_refptr<net::CookieMonster> monster_;
  scoped_refptr<CookieMessageFilter> filter_;
  scoped_refptr<IPC::MessageFilter> ipc_filter_;
  RecordingSender sender_;
};

TEST_F(CookieMessageFilterTest, ReadsWhatScriptsWroteButNoHttpOnly) {
  const GURL url("http://127.0.0.1:8000/index.html");
  SetCookie(url, "k=v; max-age=3600");
  SetCookie(url, "s=1");
  // A script cannot write an HttpOnly cookie.
  SetCookie(url, "ho=1; HttpOnly");
  monster_->SetCookieWithOptionsAsync(
      url, "server=1; HttpOnly",
      [] {
        net::CookieOptions options;
        options.set_include_httponly();
        return options;
      }(),
      net::CookieStore::SetCookiesCallback());
  EXPECT_EQ(GetCookies(url), "k=v; s=1");
  // Other hosts see none of them.
  EXPECT_EQ(GetCookies(GURL("http://localhost:8000/")), "");
}

TEST_F(CookieMessageFilterTest, RefusesURLsTheRendererMayNotRequest) {
  const GURL app_url("app://host/index.html");
  const GURL file_url("file:///etc/passwd");
  struct Case {
    GURL url;
    bool granted;
  } cases[] = {{app_url, false},
               {file_url, false},
               {GURL("not a url"), false},
               {app_url, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.possibly_invalid_spec());
    if (c.granted)
      policy()->GrantRequestURL(kChildId, c.url);
    SetCookie(c.url, c.granted ? "a=1" : "refused=1", !c.granted);
    EXPECT_EQ(GetCookies(c.url), c.granted ? "a=1" : "");
  }
  // The writes refused before the grant never reached the store.
  EXPECT_EQ(GetCookies(app_url), "a=1");
}

TEST_F(CookieMessageFilterTest, UnknownChildGetsNothing) {
  const GURL url("https://example.com/");
  SetCookie(url, "a=1");
  EXPECT_EQ(GetCookies(url), "a=1");
  policy()->Remove(kChildId);
  EXPECT_EQ(GetCookies(url), "");
  SetCookie(url, "b=2", /*refused=*/true);
  policy()->Add(kChildId);
  EXPECT_EQ(GetCookies(url), "a=1");
}

TEST_F(CookieMessageFilterTest, OtherViewMessagesPassThrough) {
  IPC::Message other(kRouteId, 0x20068, IPC::Message::PRIORITY_NORMAL);
  EXPECT_FALSE(ipc_filter_->OnMessageReceived(other));
  EXPECT_TRUE(sender_.sent.empty());
}

// A filter may outlive its browser context's resource context while the
// browser shuts down: it then finds no request context instead of a
// deleted one.
TEST(ResourceContextTest, LiveRequestContextOnlyWhileAlive) {
  auto context = std::make_unique<TestResourceContext>();
  ResourceContext* raw = context.get();
  EXPECT_EQ(&context->context, ResourceContext::LiveRequestContext(raw));
  context.reset();
  EXPECT_EQ(nullptr, ResourceContext::LiveRequestContext(raw));
  EXPECT_EQ(nullptr, ResourceContext::LiveRequestContext(nullptr));
}

}  // namespace
}  // namespace content
