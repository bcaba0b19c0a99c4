// The main of content_unittests. Started by a test's browser side with
// "--type=renderer", the binary is that test's renderer child: it runs the
// engine's real renderer main, misbehaving as the test asks.

#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

#include "base/command_line.h"
#include "content/common/utility_messages.h"
#include "content/common/view_messages.h"
#include "content/public/app/content_main.h"
#include "content/public/app/content_main_delegate.h"
#include "content/public/common/content_switches.h"
#include "content/public/renderer/content_renderer_client.h"
#include "content/public/renderer/render_process_observer.h"
#include "content/public/renderer/render_thread.h"
#include "content/public/renderer/render_view.h"
#include "content/public/utility/content_utility_client.h"
#include "content/public/utility/utility_thread.h"
#include "gtest/gtest.h"
#include "tests/unit/content/content_test_support.h"

namespace content {
namespace {

// Writes the marker when the browser says the application quits; slowly, so
// that a reply sent too early would be seen before the file exists.
class WillQuitObserver : public RenderProcessObserver {
 public:
  explicit WillQuitObserver(const std::string& path) : path_(path) {}
  void OnRenderProcessShutdown() override {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::ofstream(path_) << "observer ran";
  }

 private:
  std::string path_;
};

class TestRendererClient : public ContentRendererClient {
 public:
  explicit TestRendererClient(const base::CommandLine& command_line)
      : behavior_(command_line.GetSwitchValueASCII(test::kRendererBehavior)),
        marker_(command_line.GetSwitchValueASCII(test::kWillQuitMarker)) {}

  void RenderThreadStarted() override {
    if (!marker_.empty())
      RenderThread::Get()->AddObserver(new WillQuitObserver(marker_));
    if (behavior_ == "bad-route") {
      // A routing id the browser never gave this process.
      RenderThread::Get()->Send(new ViewHostMsg_DidStartLoading(987654));
    }
  }

  void RenderViewCreated(RenderView* render_view) override {
    if (behavior_ == "bad-params") {
      // The view's own route, but a title message without parameters.
      render_view->Send(new IPC::Message(render_view->GetRoutingID(),
                                         ViewHostMsg_UpdateTitle::ID,
                                         IPC::Message::PRIORITY_NORMAL));
    }
    if (behavior_ == "sync-grant") {
      // A blocking call from the page's thread; the process ends with 9 when
      // the answer is wrong, so the browser sees it.
      int result = 0;
      if (!render_view->Send(new QvViewHostMsg_GrantUniversalPermissions(
              render_view->GetRoutingID(), &result)) ||
          result != 1)
        _exit(9);
    }
    if (behavior_ == "exit-after-view") {
      // Like a page calling process.exit(3).
      _exit(3);
    }
  }

 private:
  std::string behavior_;
  std::string marker_;
};

// Answers the browser's start-up ping, as the embedder's client does.
class PingAnsweringUtilityClient : public ContentUtilityClient {
 public:
  bool OnMessageReceived(const IPC::Message& message) override {
    if (message.type() != UtilityMsg_StartupPing::ID)
      return false;
    UtilityThread::Get()->Send(new UtilityHostMsg_ProcessStarted());
    return true;
  }
};

class TestContentMainDelegate : public ContentMainDelegate {
 public:
  ContentUtilityClient* CreateContentUtilityClient() override {
    utility_client_.reset(new PingAnsweringUtilityClient());
    return utility_client_.get();
  }
  ContentRendererClient* CreateContentRendererClient() override {
    renderer_client_.reset(
        new TestRendererClient(*base::CommandLine::ForCurrentProcess()));
    return renderer_client_.get();
  }

 private:
  std::unique_ptr<TestRendererClient> renderer_client_;
  std::unique_ptr<PingAnsweringUtilityClient> utility_client_;
};

int RunChild() {
  const base::CommandLine& command_line =
      *base::CommandLine::ForCurrentProcess();
  const std::string behavior =
      command_line.GetSwitchValueASCII(test::kRendererBehavior);
  if (behavior == "exit-7")
    _exit(7);
  if (behavior == "crash") {
    signal(SIGSEGV, SIG_DFL);
    raise(SIGSEGV);
  }
  if (behavior == "hang") {
    for (;;)
      pause();
  }
  TestContentMainDelegate delegate;
  return ContentMain(ContentMainParams(&delegate));
}

}  // namespace
}  // namespace content

int main(int argc, char** argv) {
  base::CommandLine::Init(argc, argv);
  if (base::CommandLine::ForCurrentProcess()->HasSwitch(
          switches::kProcessType)) {
    return content::RunChild();
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
