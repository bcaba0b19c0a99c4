// The render thread in this process, with the browser's end of its channel
// played by a plain channel proxy.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "base/threading/thread.h"
#include "blink/public/web/web_script_controller.h"
#include "content/renderer/render_view_impl.h"
#include "content/common/view_messages.h"
#include "content/public/common/content_client.h"
#include "content/public/renderer/content_renderer_client.h"
#include "content/public/renderer/render_process_observer.h"
#include "content/public/renderer/render_view.h"
#include "content/public/renderer/render_view_observer.h"
#include "content/renderer/render_thread_impl.h"
#include "gtest/gtest.h"
#include "ipc/ipc_channel.h"
#include "ipc/ipc_channel_proxy.h"
#include "ipc/ipc_sync_message.h"
#include "v8-extension.h"

namespace content {
namespace {

// Two of these sharing one log show the order in which the shutdown calls were made. The log is
// borrowed and has to outlive them.
class OrderObserver : public RenderProcessObserver {
 public:
  OrderObserver(const std::string& name, std::vector<std::string>* log)
      : name_(name), log_(log) {}
  void OnRenderProcessShutdown() override { log_->push_back(name_); }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

// Owned by its view: counts itself out when the view goes.
class OwnedViewObserver : public RenderViewObserver {
 public:
  OwnedViewObserver(RenderView* view, int* destroyed)
      : RenderViewObserver(view), destroyed_(destroyed) {}
  ~OwnedViewObserver() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

// Made by the client when the thread starts, as the system's observer is:
// hears once that the page engine is up and registers its extension then.
class WebKitObserver : public RenderProcessObserver {
 public:
  // RenderThread::Get() must already return the thread, so this can be made in RenderThreadStarted
  // but not before. The destructor needs the thread as well.
  explicit WebKitObserver(std::vector<std::string>* log) : log_(log) {
    RenderThread::Get()->AddObserver(this);
  }
  ~WebKitObserver() override { RenderThread::Get()->RemoveObserver(this); }
  void WebKitInitialized() override {
    log_->push_back("webkit");
    RenderThread::Get()->RegisterExtension(
        new v8::Extension("render_thread_test.js", "var seen = 1;"));
  }

 private:
  std::vector<std::string>* log_;
};

class RecordingRendererClient : public ContentRendererClient {
 public:
  void RenderThreadStarted() override {
    log.push_back("thread");
    webkit_observer = std::make_unique<WebKitObserver>(&log);
  }
  void RenderFrameCreated(RenderFrame* frame) override {
    log.push_back("frame");
  }
  void RenderViewCreated(RenderView* view) override {
    log.push_back("view");
    new OwnedViewObserver(view, &observers_destroyed);
  }
  std::vector<std::string> log;
  int observers_destroyed = 0;
  std::unique_ptr<WebKitObserver> webkit_observer;
};

// Records each message and ends the run loop when the number received reaches expected. The count
// is never reset, so a second wait has to raise expected to the new total: 2 at first, then 4.
class BrowserEnd : public IPC::Listener {
 public:
  explicit BrowserEnd(std::vector<std::string>* observer_log)
      : observer_log_(observer_log) {}
  bool OnMessageReceived(const IPC::Message& message) override {
    types.push_back(message.type());
    if (message.is_reply()) {
      // Notes how many observers had logged by the time the reply came; 2 means that both ran
      // before it.
      observers_done_at_reply = observer_log_->size();
      reply_error = message.is_reply_error();
    }
    if (++received == expected)
      base::MessageLoop::current()->QuitWhenIdle();
    return true;
  }
  std::vector<std::string>* observer_log_;
  std::vector<uint32_t> types;
  size_t observers_done_at_reply = 0;
  bool reply_error = false;
  int received = 0;
  int expected = 0;
};

TEST(RenderThreadTest, ViewsAndWillQuitFollowTheEngineOrder) {
  // A client that is already set is kept. Otherwise a static one is installed and not deleted, so
  // the global pointer stays valid after this test.
  if (!GetContentClient()) {
    static ContentClient* client = new ContentClient();
    SetContentClient(client);
  }
  // Installed before the thread is made, since the thread calls it while starting. It is a local,
  // so the previous client has to be put back at the end.
  RecordingRendererClient renderer_client;
  ContentRendererClient* previous =
      SetRendererClientForTesting(&renderer_client);

  base::MessageLoop loop;
  // Serves both ends of the channel. The render thread and the browser's listener both run on the
  // test's own thread, so a single run loop drives the whole exchange.
  base::Thread io("render-thread-test-io");
  ASSERT_TRUE(io.StartWithOptions(
      base::Thread::Options(base::MessageLoop::TYPE_IO, 0)));
  int browser_fd = -1, renderer_fd = -1;
  ASSERT_TRUE(IPC::Channel::CreateSocketPair(&browser_fd, &renderer_fd));
  std::vector<std::string> observer_log;
  BrowserEnd browser(&observer_log);
  std::unique_ptr<IPC::ChannelProxy> channel = IPC::ChannelProxy::Create(
      IPC::ChannelHandle(browser_fd), IPC::Channel::MODE_SERVER, &browser,
      io.task_runner());

  ChildThreadImpl::Options options;
  options.channel_fd = renderer_fd;
  options.io_task_runner = io.task_runner();
  {
    // Lives in an inner block so that the effects of its destruction can be checked while the
    // channel and the IO thread still exist.
    RenderThreadImpl thread(options);
    ASSERT_TRUE(thread.Init());
    OrderObserver first("first", &observer_log);
    OrderObserver second("second", &observer_log);
    thread.AddObserver(&first);
    thread.AddObserver(&second);

    ViewMsg_New_Params params;
    // 40 is the route the view is looked up by further down, and window 9 comes back from
    // GetWindowId().
    params.view_id = 40;
    params.main_frame_routing_id = 41;
    params.window_id = 9;
    channel->Send(new ViewMsg_New(params));
    // Same ids again: refused, nothing is sent back for it.
    channel->Send(new ViewMsg_New(params));
    // Not read: a plain proxy does not wait for an answer, so the reply reaches BrowserEnd as one
    // more message.
    int unused = 0;
    channel->Send(new ViewMsg_WillQuit(&unused));
    // Can be set after the sends, because nothing is delivered to the listener until the loop runs
    // on this thread.
    browser.expected = 2;  // The view's ready message and the reply.
    // Ends the wait after 20 s, so that a missing message fails the checks instead of hanging the
    // test.
    loop.PostDelayedTask(FROM_HERE, base::MessageLoop::QuitClosure(),
                         base::TimeDelta::FromSeconds(20));
    base::RunLoop().Run();

    ASSERT_EQ(2u, browser.types.size());
    EXPECT_EQ(static_cast<uint32_t>(ViewHostMsg_RenderViewReady::ID),
              browser.types[0]);
    EXPECT_FALSE(browser.reply_error);
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), observer_log);
    EXPECT_EQ(2u, browser.observers_done_at_reply);
    // The page engine is up before the first view; observers added later
    // are not told again.
    EXPECT_EQ((std::vector<std::string>{"thread", "webkit", "frame", "view"}),
              renderer_client.log);
    ASSERT_EQ(1u, thread.GetRegisteredExtensions().size());
    std::vector<std::string> names =
        blink::WebScriptController::registeredExtensionNames();
    EXPECT_NE(names.end(),
              std::find(names.begin(), names.end(), "render_thread_test.js"));
    RenderView* view = RenderView::FromRoutingID(40);
    ASSERT_TRUE(view);
    EXPECT_EQ(9, view->GetWindowId());

    // Swapped out, the view sends only what the content client lets
    // through.
    struct SwappedOutClient : ContentClient {
      bool CanSendWhileSwappedOut(const IPC::Message* message) override {
        return message->type() == ViewHostMsg_Blur::ID;
      }
    } swapped_out_client;
    ContentClient* content_client = GetContentClient();
    SetContentClient(&swapped_out_client);
    EXPECT_TRUE(view->Send(new ViewHostMsg_Focus(40)));
    // Handed straight to the view and not sent through the channel, so the view is swapped out
    // before the next Send.
    static_cast<RenderViewImpl*>(view)->OnMessageReceived(
        ViewMsg_SwapOut(40));
    EXPECT_FALSE(view->Send(new ViewHostMsg_Focus(40)));
    EXPECT_TRUE(view->Send(new ViewHostMsg_Blur(40)));
    // The 2 messages from before plus the first Focus and the Blur make 4. The refused Focus does
    // not count.
    browser.expected = 4;
    base::RunLoop().Run();
    // Put back inside the block, because swapped_out_client is destroyed at its end.
    SetContentClient(content_client);
    EXPECT_EQ((std::vector<uint32_t>{ViewHostMsg_Focus::ID,
                                     ViewHostMsg_Blur::ID}),
              std::vector<uint32_t>(browser.types.begin() + 2,
                                    browser.types.end()));

    // The observers are declared after the thread and so are destroyed before it; they must leave
    // its list first.
    thread.RemoveObserver(&first);
    thread.RemoveObserver(&second);
    // Its destructor calls RenderThread::Get(), so it has to go while the thread exists, although
    // the client that owns it lives longer.
    renderer_client.webkit_observer.reset();
  }
  // The thread took its views, and they their observers, with it.
  EXPECT_EQ(nullptr, RenderView::FromRoutingID(40));
  // Just one, as the second request with the same ids made no view.
  EXPECT_EQ(1, renderer_client.observers_destroyed);
  // The proxy works on the IO thread's task runner, so it is closed before that thread stops.
  channel.reset();
  io.Stop();
  SetRendererClientForTesting(previous);
}

}  // namespace
}  // namespace content
