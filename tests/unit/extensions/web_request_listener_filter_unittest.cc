/*
 * Tests that the web request router sends no events until WebRequestListenerFilter has seen a
 * renderer ask for a web request listener. Events are raised by calling the router directly with a
 * request that is never started, and the router's counter shows how many were sent.
 * ListenRequest() builds the messages handed to the filter. The filter and the router are linked
 * only through the router's singleton state, so the order of the steps matters and the router is
 * reset before and after.
 */
#include "extensions/browser/api/web_request/web_request_listener_filter.h"

#include <memory>
#include <string>

#include "base/json/json_reader.h"
#include "base/message_loop/message_loop.h"
#include "base/values.h"
#include "extensions/browser/api/web_request/web_request_event_router.h"
#include "extensions/browser/info_map.h"
#include "extensions/common/extension.h"
#include "extensions/common/extension_messages.h"
#include "gtest/gtest.h"
#include "net/url_request/url_request.h"
#include "net/url_request/url_request_context.h"
#include "src/common/shell_extensions_client.h"
#include "url/url_util.h"

namespace extensions {
namespace {

// Creating a request takes a delegate, but nothing is started here, so the callbacks can stay
// empty.
class NullDelegate : public net::URLRequest::Delegate {
 public:
  void OnResponseStarted(net::URLRequest* request) override {}
  void OnReadCompleted(net::URLRequest* request, int bytes_read) override {}
};

// Puts the event name in as the first and only argument of the call. The caller owns the returned
// message and wraps it in a unique_ptr.
ExtensionHostMsg_Request* ListenRequest(const std::string& function,
                                        const std::string& event_name) {
  ExtensionHostMsg_Request_Params params;
  params.name = function;
  params.arguments.AppendString(event_name);
  params.extension_id = "listener";
  return new ExtensionHostMsg_Request(1, params);
}

// Request events reach the UI thread only once a renderer has asked for a
// "webRequest.*" listener, and every one of them from then on.
TEST(WebRequestListenerFilterTest, EventsWaitForTheFirstListenerRequest) {
  // Declared first so that it is destroyed last, after the request and its context.
  base::MessageLoopForIO loop;
  url::AddStandardScheme("chrome-extension");
  ShellExtensionsClient client;
  ExtensionsClient::Set(&client);
  std::string error;
  std::unique_ptr<base::Value> manifest = base::JSONReader::Read(
      R"({"name": "listener", "version": "1", "manifest_version": 2,
          "permissions": ["webRequest", "<all_urls>"]})");
  base::DictionaryValue* dictionary = nullptr;
  ASSERT_TRUE(manifest && manifest->GetAsDictionary(&dictionary));
  scoped_refptr<Extension> extension =
      Extension::Create(base::FilePath("/opt/listener"), Manifest::INTERNAL,
                        *dictionary, Extension::NO_FLAGS, &error);
  // Cleared before the assertion, which would otherwise return early and leave a pointer to the
  // local client.
  ExtensionsClient::Set(nullptr);
  ASSERT_TRUE(extension) << error;
  scoped_refptr<InfoMap> info_map(new InfoMap());
  info_map->AddExtension(extension.get());

  // Declared before the request, because a URLRequest must be destroyed before the context that
  // made it.
  net::URLRequestContext context;
  NullDelegate delegate;
  std::unique_ptr<net::URLRequest> request(
      context
          .CreateRequest(GURL("http://example.test/page"),
                         net::DEFAULT_PRIORITY, &delegate)
          .release());
  ExtensionWebRequestEventRouter* router =
      ExtensionWebRequestEventRouter::GetInstance();
  // The singleton may hold a listener flag or a count from another test in the same process.
  router->ResetForTesting();
  scoped_refptr<WebRequestListenerFilter> filter(
      new WebRequestListenerFilter());

  router->OnResponseStarted(nullptr, info_map.get(), request.get());
  router->OnCompleted(nullptr, info_map.get(), request.get());
  EXPECT_EQ(router->events_sent_for_testing(), 0);

  // Other functions and other events' listeners change nothing; the filter
  // never takes a message from the UI thread.
  struct Case {
    const char* function;
    const char* event_name;
  } others[] = {{"events.addListener", "app.runtime.onLaunched"},
                {"events.removeListener", "webRequest.onCompleted"},
                {"runtime.getPlatformInfo", "webRequest.onCompleted"}};
  // Each case misses in its own way: the right function with another event, then the right event
  // with another function. Both parts must match before events flow.
  for (const Case& c : others) {
    std::unique_ptr<IPC::Message> message(
        ListenRequest(c.function, c.event_name));
    EXPECT_FALSE(filter->OnMessageReceived(*message)) << c.function;
    router->OnCompleted(nullptr, info_map.get(), request.get());
    EXPECT_EQ(router->events_sent_for_testing(), 0) << c.function;
  }

  std::unique_ptr<IPC::Message> listen(
      ListenRequest("events.addListener", "webRequest.onCompleted"));
  // Even the matching message returns false, so the filter only watches and the message goes on to
  // its usual handler.
  EXPECT_FALSE(filter->OnMessageReceived(*listen));
  router->OnResponseStarted(nullptr, info_map.get(), request.get());
  router->OnCompleted(nullptr, info_map.get(), request.get());
  // Both new events count, although only "webRequest.onCompleted" was asked for. The five raised
  // earlier, two at the start and three in the loop, are not sent late.
  EXPECT_EQ(router->events_sent_for_testing(), 2);
  router->ResetForTesting();
}

}  // namespace
}  // namespace extensions
