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
#include "content/browser/notification_service_impl.h"
#include "content/browser/renderer_host/render_process_host_impl.h"
#include "content/public/browser/browser_context.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/browser/render_widget_host.h"
#include "content/public/common/content_client.h"
#include "content/public/common/content_switches.h"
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

class TestBrowserContext : public BrowserContext {
 public:
  base::FilePath GetPath() const override { return base::FilePath("/tmp"); }
  bool IsOffTheRecord() const override { return false; }
  net::URLRequestContextGetter* GetRequestContext() override {
    return request_context;
  }
  ResourceContext* GetResourceContext() override { return nullptr; }
  bool ShouldCreateNewRenderer() const override { return new_renderer; }

  bool new_renderer = false;
  // What GetRequestContext() answers; not owned.
  net::URLRequestContextGetter* request_context = nullptr;
};

// The browser's threads as BrowserMainLoop makes them: UI on this thread's
// loop, IO and PROCESS_LAUNCHER real, plus the notification service.
class BrowserEnvironment {
 public:
  BrowserEnvironment()
      : loop_(base::MessageLoop::TYPE_UI),
        ui_thread_(BrowserThread::UI, &loop_),
        io_thread_(BrowserThread::IO),
        launcher_thread_(BrowserThread::PROCESS_LAUNCHER) {
    if (!GetContentClient()) {
      static ContentClient* client = new ContentClient();
      SetContentClient(client);
    }
    previous_client_ = SetBrowserClientForTesting(&browser_client_);
    io_thread_.Start();
    launcher_thread_.Start();
  }

  ~BrowserEnvironment() {
    base::RunLoop().RunUntilIdle();
    RenderProcessHostImpl::ShutDownAllHosts();
    base::RunLoop().RunUntilIdle();
    launcher_thread_.Stop();
    io_thread_.Stop();
    SetBrowserClientForTesting(previous_client_);
  }

  // Runs the UI loop until |done| holds or |timeout| passed; returns |done|.
  bool RunUntil(const std::function<bool()>& done,
                base::TimeDelta timeout = base::TimeDelta::FromSeconds(20)) {
    return testing_support::RunLoopUntil(&loop_, done, timeout,
                                         base::TimeDelta::FromMilliseconds(5));
  }

  TestBrowserClient& browser_client() { return browser_client_; }
  TestBrowserContext& browser_context() { return browser_context_; }

 private:
  base::MessageLoop loop_;
  NotificationServiceImpl notification_service_;
  BrowserThreadImpl ui_thread_;
  BrowserThreadImpl io_thread_;
  BrowserThreadImpl launcher_thread_;
  TestBrowserClient browser_client_;
  TestBrowserContext browser_context_;
  ContentBrowserClient* previous_client_ = nullptr;
};

}  // namespace test
}  // namespace content

#endif  // TESTS_UNIT_CONTENT_CONTENT_TEST_SUPPORT_H_
