// A real utility child (this test binary with "--type=utility").

#include <vector>

#include "base/memory/weak_ptr.h"
#include "base/message_loop/message_loop_proxy.h"
#include "content/common/utility_messages.h"
#include "content/public/browser/utility_process_host.h"
#include "content/public/browser/utility_process_host_client.h"
#include "gtest/gtest.h"
#include "tests/unit/content/content_test_support.h"

namespace content {
namespace {

class RecordingClient : public UtilityProcessHostClient {
 public:
  // Claims each message and keeps its type only, which is enough to see that the child answered.
  bool OnMessageReceived(const IPC::Message& message) override {
    types.push_back(message.type());
    return true;
  }
  void OnProcessCrashed(int exit_code) override { crash_code = exit_code; }

  std::vector<uint32_t> types;
  // -1 stands for no crash reported; the crash test waits for it to change.
  int crash_code = -1;

 private:
  // Private because the client is reference counted and ends with its last reference.
  ~RecordingClient() override {}
};

TEST(UtilityProcessHostTest, PingIsAnsweredAndTheHostGoesWithItsChild) {
  test::BrowserEnvironment env;
  scoped_refptr<RecordingClient> client(new RecordingClient());
  // Only a weak pointer is kept. It turns null when the host is destroyed, which is how both tests
  // see that the host went with its child.
  base::WeakPtr<UtilityProcessHost> host =
      UtilityProcessHost::Create(client, base::MessageLoopProxy::current())
          ->AsWeakPtr();
  ASSERT_TRUE(host->StartBatchMode());
  ASSERT_TRUE(host->Send(new UtilityMsg_StartupPing()));
  ASSERT_TRUE(env.RunUntil([&] { return !client->types.empty(); }));
  EXPECT_EQ(static_cast<uint32_t>(UtilityHostMsg_ProcessStarted::ID),
            client->types[0]);

  // Lets the child end; nothing in the test deletes the host.
  host->EndBatchMode();
  EXPECT_TRUE(env.RunUntil([&] { return !host; }));
  EXPECT_EQ(-1, client->crash_code);  // Asked to end: no crash.
}

TEST(UtilityProcessHostTest, ACrashIsReported) {
  test::BrowserEnvironment env;
  // Makes the child exit with code 7, the value OnProcessCrashed must pass on.
  env.browser_client().renderer_behavior = "exit-7";
  scoped_refptr<RecordingClient> client(new RecordingClient());
  base::WeakPtr<UtilityProcessHost> host =
      UtilityProcessHost::Create(client, base::MessageLoopProxy::current())
          ->AsWeakPtr();
  host->Send(new UtilityMsg_StartupPing());
  ASSERT_TRUE(env.RunUntil([&] { return client->crash_code != -1; }));
  EXPECT_EQ(7, client->crash_code);
  EXPECT_TRUE(env.RunUntil([&] { return !host; }));
}

}  // namespace
}  // namespace content
