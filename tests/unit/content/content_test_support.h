// Shared pieces of the content tests: a browser environment with real
// threads, a browser client and context that record what the engine asks,
// and the switch that tells a renderer child of this test binary how to
// misbehave.

#ifndef TESTS_UNIT_CONTENT_CONTENT_TEST_SUPPORT_H_
#define TESTS_UNIT_CONTENT_CONTENT_TEST_SUPPORT_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/bind.h"
#include "base/files/file_path.h"
#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "base/time/time.h"
#include "content/browser/browser_thread_impl.h"
#include "content/browser/loader/resource_dispatcher_host_impl.h"
#include "content/browser/notification_service_impl.h"
#include "content/browser/renderer_host/render_process_host_impl.h"
#include "content/public/browser/browser_context.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/browser/render_widget_host.h"
#include "content/public/browser/resource_context.h"
#include "content/public/common/content_client.h"
#include "content/public/common/content_switches.h"
#include "net/base/network_delegate.h"
#include "net/url_request/file_protocol_handler.h"
#include "net/url_request/url_request_context.h"
#include "net/url_request/url_request_context_getter.h"
#include "net/url_request/url_request_context_storage.h"
#include "net/url_request/url_request_job_factory_impl.h"
#include "tests/unit/test_support/run_until.h"

namespace content {
namespace test {

// Read by the test binary's main when it runs as a renderer child.
constexpr char kRendererBehavior[] = "test-renderer-behavior";
constexpr char kWillQuitMarker[] = "test-will-quit-marker";

class TestBrowserClient : public ContentBrowserClient {
 public:
  void AppendExtraCommandLineSwitches(base::CommandLine* command_line,
                                      int child_process_id) override {
    appended_for.push_back(child_process_id);
    // The views of the child must be known before it launches.
    int widgets = 0;
    std::unique_ptr<RenderWidgetHostIterator> it =
        RenderWidgetHost::GetRenderWidgetHosts();
    while (RenderWidgetHost* widget = it->GetNextHost()) {
      if (widget->GetProcess()->GetID() == child_process_id)
        ++widgets;
    }
    widgets_at_launch.push_back(widgets);
    if (!renderer_behavior.empty())
      command_line->AppendSwitchASCII(kRendererBehavior, renderer_behavior);
    if (add_nodejs)
      command_line->AppendSwitch(switches::kNodeJs);
    if (!will_quit_marker.empty())
      command_line->AppendSwitchASCII(kWillQuitMarker, will_quit_marker);
  }
  bool ShouldTryToUseExistingProcessHost(BrowserContext* context,
                                         const GURL& url) override {
    return allow_process_reuse;
  }

  std::string renderer_behavior;
  std::string will_quit_marker;
  bool allow_process_reuse = true;
  bool add_nodejs = false;
  std::vector<int> appended_for;
  std::vector<int> widgets_at_launch;
};

// Serves "file" URLs, as every document of these tests is one: renderers
// load their documents through the browser. Built as the application's
// context is: on the IO thread, behind a network delegate (without one the
// file handler refuses every file), reading files on the FILE thread.
class FileContextGetter : public net::URLRequestContextGetter {
 public:
  net::URLRequestContext* GetURLRequestContext() override {
    DCHECK(BrowserThread::CurrentlyOn(BrowserThread::IO));
    if (!context_) {
      network_delegate_ = std::make_unique<net::NetworkDelegate>();
      context_ = std::make_unique<net::URLRequestContext>();
      context_->set_network_delegate(network_delegate_.get());
      storage_ =
          std::make_unique<net::URLRequestContextStorage>(context_.get());
      auto* factory = new net::URLRequestJobFactoryImpl();
      factory->SetProtocolHandler(
          "file", new net::FileProtocolHandler(
                      BrowserThread::GetMessageLoopProxyForThread(
                          BrowserThread::FILE)));
      storage_->set_job_factory(factory);
    }
    return context_.get();
  }
  scoped_refptr<base::SingleThreadTaskRunner> GetNetworkTaskRunner()
      const override {
    return BrowserThread::GetMessageLoopProxyForThread(BrowserThread::IO);
  }

 private:
  // Deleted on the IO thread (the getter's traits), context first.
  ~FileContextGetter() override = default;
  std::unique_ptr<net::NetworkDelegate> network_delegate_;
  std::unique_ptr<net::URLRequestContextStorage> storage_;
  std::unique_ptr<net::URLRequestContext> context_;
};

class TestResourceContext : public ResourceContext {
 public:
  explicit TestResourceContext(net::URLRequestContextGetter* getter)
      : getter_(getter) {}
  net::HostResolver* GetHostResolver() override { return nullptr; }
  net::URLRequestContext* GetRequestContext() override {
    return getter_->GetURLRequestContext();
  }

 private:
  scoped_refptr<net::URLRequestContextGetter> getter_;
};

class TestBrowserContext : public BrowserContext {
 public:
  ~TestBrowserContext() override {
    // Used on the IO thread, the resource context dies there (or here when
    // that thread is gone and nothing can use it any more).
    TestResourceContext* context = resource_context_.release();
    if (!BrowserThread::PostTask(
            BrowserThread::IO, FROM_HERE,
            base::Bind([](TestResourceContext* c) { delete c; },
                       base::Unretained(context)))) {
      delete context;
    }
  }
  base::FilePath GetPath() const override { return base::FilePath("/tmp"); }
  bool IsOffTheRecord() const override { return false; }
  net::URLRequestContextGetter* GetRequestContext() override {
    return request_context;
  }
  ResourceContext* GetResourceContext() override {
    return resource_context_.get();
  }
  bool ShouldCreateNewRenderer() const override { return new_renderer; }

  bool new_renderer = false;
  scoped_refptr<FileContextGetter> file_context = new FileContextGetter();
  // What GetRequestContext() answers; not owned. Tests may replace it.
  net::URLRequestContextGetter* request_context = file_context.get();

 private:
  // Loads of renderers go through it, to the file context.
  std::unique_ptr<TestResourceContext> resource_context_ =
      std::make_unique<TestResourceContext>(file_context.get());
};

// The browser's threads as BrowserMainLoop makes them: UI on this thread's
// loop, FILE, PROCESS_LAUNCHER and IO real, the notification service and
// the resource dispatcher host every renderer's load goes through.
class BrowserEnvironment {
 public:
  BrowserEnvironment()
      : loop_(base::MessageLoop::TYPE_UI),
        ui_thread_(BrowserThread::UI, &loop_),
        file_thread_(BrowserThread::FILE),
        launcher_thread_(BrowserThread::PROCESS_LAUNCHER),
        io_thread_(BrowserThread::IO) {
    if (!GetContentClient()) {
      static ContentClient* client = new ContentClient();
      SetContentClient(client);
    }
    previous_client_ = SetBrowserClientForTesting(&browser_client_);
    file_thread_.Start();
    launcher_thread_.Start();
    io_thread_.Start();
    resource_dispatcher_host_ = std::make_unique<ResourceDispatcherHostImpl>();
    browser_context_ = std::make_unique<TestBrowserContext>();
  }

  ~BrowserEnvironment() {
    base::RunLoop().RunUntilIdle();
    RenderProcessHostImpl::ShutDownAllHosts();
    base::RunLoop().RunUntilIdle();
    // As BrowserMainLoop: the host's loaders live on the IO thread, so the
    // host goes there, and before the request context its loaders use.
    BrowserThread::DeleteSoon(BrowserThread::IO, FROM_HERE,
                              resource_dispatcher_host_.release());
    browser_context_.reset();
    io_thread_.Stop();
    launcher_thread_.Stop();
    file_thread_.Stop();
    SetBrowserClientForTesting(previous_client_);
  }

  // Runs the UI loop until |done| holds or |timeout| passed; returns |done|.
  bool RunUntil(const std::function<bool()>& done,
                base::TimeDelta timeout = base::TimeDelta::FromSeconds(20)) {
    return testing_support::RunLoopUntil(&loop_, done, timeout,
                                         base::TimeDelta::FromMilliseconds(5));
  }

  TestBrowserClient& browser_client() { return browser_client_; }
  TestBrowserContext& browser_context() { return *browser_context_; }

 private:
  base::MessageLoop loop_;
  NotificationServiceImpl notification_service_;
  BrowserThreadImpl ui_thread_;
  BrowserThreadImpl file_thread_;
  BrowserThreadImpl launcher_thread_;
  BrowserThreadImpl io_thread_;
  TestBrowserClient browser_client_;
  ContentBrowserClient* previous_client_ = nullptr;
  std::unique_ptr<ResourceDispatcherHostImpl> resource_dispatcher_host_;
  std::unique_ptr<TestBrowserContext> browser_context_;
};

}  // namespace test
}  // namespace content

#endif  // TESTS_UNIT_CONTENT_CONTENT_TEST_SUPPORT_H_
