// The browser's side of extension function requests from a real renderer:
// a request that does not read ends that renderer, and only it.

#include <memory>
#include <string>

#include "content/browser/renderer_host/render_view_host_impl.h"
#include "content/public/browser/navigation_controller.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/web_contents.h"
#include "content/public/browser/web_contents_observer.h"
#include "extensions/browser/extension_function_dispatcher.h"
#include "extensions/common/extension_messages.h"
#include "gtest/gtest.h"
#include "tests/unit/content/content_test_support.h"

namespace content {
namespace {

class Stops : public WebContentsObserver {
 public:
  explicit Stops(WebContents* contents) : WebContentsObserver(contents) {}
  void DidStopLoading(RenderViewHost* rvh) override { ++stops; }
  int stops = 0;
};

// Hands the contents' extension requests to a function dispatcher, as a
// shell window does.
class RequestForwarder : public WebContentsObserver {
 public:
  RequestForwarder(WebContents* contents, BrowserContext* context)
      : WebContentsObserver(contents), dispatcher_(context) {}
  bool OnMessageReceived(const IPC::Message& message) override {
    if (message.type() != ExtensionHostMsg_Request::ID)
      return false;
    dispatcher_.OnMessageReceived(message,
                                  web_contents()->GetRenderViewHost());
    return true;
  }

 private:
  extensions::ExtensionFunctionDispatcher dispatcher_;
};

TEST(ExtensionRequestTest, MalformedRequestEndsItsRenderer) {
  test::BrowserEnvironment env;
  auto make = [&] {
    return std::unique_ptr<WebContents>(WebContents::Create(
        WebContents::CreateParams(&env.browser_context())));
  };
  std::unique_ptr<WebContents> bad = make();
  std::unique_ptr<WebContents> good = make();
  for (WebContents* contents : {bad.get(), good.get()}) {
    Stops stops(contents);
    const GURL url("data:text/html,<title>x</title>");
    contents->GetController().LoadURL(url, GURL(), PAGE_TRANSITION_TYPED,
                                      std::string());
    ASSERT_TRUE(env.RunUntil([&] { return stops.stops > 0; }));
  }
  RequestForwarder forwarder(bad.get(), &env.browser_context());
  // As though the renderer sent it: a request whose parameters are cut off.
  RenderViewHost* host = bad->GetRenderViewHost();
  IPC::Message message(host->GetRoutingID(), ExtensionHostMsg_Request::ID,
                       IPC::Message::PRIORITY_NORMAL);
  message.WriteString("runtime.getPlatformInfo");
  static_cast<RenderViewHostImpl*>(host)->OnMessageReceived(message);
  EXPECT_TRUE(env.RunUntil([&] { return bad->IsCrashed(); }));
  EXPECT_FALSE(good->IsCrashed());
}

}  // namespace
}  // namespace content
