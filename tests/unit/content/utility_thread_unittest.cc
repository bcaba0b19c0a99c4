/*
 * Runs a utility thread object inside the test process and pings it over a socket pair. The ping
 * goes from the browser's ChannelProxy to UtilityThreadImpl and on to PingAnsweringClient, whose
 * reply returns to BrowserSide and ends the run loop. Both ends do their channel work on one
 * shared IO thread.
 */
#include <memory>

#include "base/bind.h"
#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "base/threading/thread.h"
#include "content/common/utility_messages.h"
#include "content/public/common/content_client.h"
#include "content/public/utility/content_utility_client.h"
#include "content/public/utility/utility_thread.h"
#include "content/utility/utility_thread_impl.h"
#include "gtest/gtest.h"
#include "ipc/ipc_channel.h"
#include "ipc/ipc_channel_proxy.h"
#include "ipc/ipc_message_macros.h"

namespace content {
namespace {

class PingAnsweringClient : public ContentUtilityClient {
 public:
  bool OnMessageReceived(const IPC::Message& message) override {
    if (message.type() != UtilityMsg_StartupPing::ID)
      return false;
    UtilityThread::Get()->Send(new UtilityHostMsg_ProcessStarted());
    return true;
  }
};

class BrowserSide : public IPC::Listener {
 public:
  bool OnMessageReceived(const IPC::Message& message) override {
    if (message.type() == UtilityHostMsg_ProcessStarted::ID) {
      started = true;
      base::MessageLoop::current()->QuitWhenIdle();
    }
    return true;
  }
  bool started = false;
};

TEST(UtilityThreadTest, PingIsAnsweredByTheUtilityClient) {
  if (!GetContentClient()) {
    // Made only if no earlier test set one, and static so that it outlives this test.
    static ContentClient* client = new ContentClient();
    SetContentClient(client);
  }
  PingAnsweringClient utility_client;
  ContentUtilityClient* previous = SetUtilityClientForTesting(&utility_client);

  base::MessageLoop loop;
  base::Thread io("utility-test-io");
  ASSERT_TRUE(io.StartWithOptions(
      base::Thread::Options(base::MessageLoop::TYPE_IO, 0)));
  int browser_fd = -1, utility_fd = -1;
  ASSERT_TRUE(IPC::Channel::CreateSocketPair(&browser_fd, &utility_fd));

  BrowserSide browser;
  std::unique_ptr<IPC::ChannelProxy> browser_channel =
      IPC::ChannelProxy::Create(IPC::ChannelHandle(browser_fd),
                                IPC::Channel::MODE_SERVER, &browser,
                                io.task_runner());
  ChildThreadImpl::Options options;
  options.channel_fd = utility_fd;
  options.io_task_runner = io.task_runner();
  {
    UtilityThreadImpl utility(options);
    ASSERT_TRUE(utility.Init());
    EXPECT_EQ(&utility, UtilityThread::Get());
    browser_channel->Send(new UtilityMsg_StartupPing());
    // A time limit: without an answer the loop quits after 20 seconds with started still false, so
    // the test fails instead of hanging.
    loop.PostDelayedTask(FROM_HERE, base::MessageLoop::QuitClosure(),
                         base::TimeDelta::FromSeconds(20));
    base::RunLoop().Run();
    EXPECT_TRUE(browser.started);
  }
  // Leaving the inner scope destroyed the utility thread object, which must also clear the global
  // pointer.
  EXPECT_EQ(nullptr, UtilityThread::Get());
  // The channel uses the IO thread, so it goes before that thread stops.
  browser_channel.reset();
  io.Stop();
  // utility_client is a local, so the global must stop pointing at it.
  SetUtilityClientForTesting(previous);
}

}  // namespace
}  // namespace content
