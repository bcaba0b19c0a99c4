// The browser's side of localStorage changes: a change it refuses (over
// the quota as it counts, an origin the renderer may not use) resets that
// renderer's cached area; one it takes is not echoed to its renderer, and
// is kept even when its renderer quits before the storage sequence runs it.

#include "content/browser/dom_storage/dom_storage_message_filter.h"

#include <stdlib.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/bind.h"
#include "base/files/file_path.h"
#include "base/synchronization/waitable_event.h"
#include "content/browser/child_process_security_policy_impl.h"
#include "content/browser/dom_storage/dom_storage_context_impl.h"
#include "content/common/dom_storage_messages.h"
#include "gtest/gtest.h"
#include "ipc/ipc_message.h"
#include "ipc/ipc_message_filter.h"
#include "ipc/ipc_sender.h"

namespace content {
namespace {

// Both tests register this id with the process-wide policy and remove it again, so they can share
// it.
constexpr int kChildId = 7402;

// Stands in for the channel to the renderer. It takes ownership of what the filter sends and keeps
// it in order for the test to read.
class RecordingSender : public IPC::Sender {
 public:
  bool Send(IPC::Message* message) override {
    sent.emplace_back(message);
    return true;
  }
  std::vector<std::unique_ptr<IPC::Message>> sent;
};

// The cases run in order on one area. The first stores a=b, which the reset after the quota case
// must then carry. A reset for a foreign origin comes with no items, so the renderer learns
// nothing about that origin's area.
TEST(DOMStorageMessageFilterTest, RefusedChangesResetTheRenderersArea) {
  char dir[] = "/tmp/qv_dom_filterXXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  ChildProcessSecurityPolicyImpl* policy =
      ChildProcessSecurityPolicyImpl::GetInstance();
  policy->Add(kChildId);
  policy->GrantScheme(kChildId, "file");
  DOMStorageContextImpl::SetQuota(100);
  DOMStorageContextImpl* context =
      DOMStorageContextImpl::ForPath(base::FilePath(dir));
  // Requests then run where they arrive, so the test sees their effect.
  DOMStorageContextImpl::FlushAll();
  scoped_refptr<DOMStorageMessageFilter> filter =
      new DOMStorageMessageFilter(kChildId, context);
  scoped_refptr<IPC::MessageFilter> ipc_filter = filter->CreateIPCFilter();
  RecordingSender sender;
  // Gives the filter its sender; the resets below go out through it.
  ipc_filter->OnFilterAdded(&sender);

  const std::string origin = "file://";
  const struct {
    const char* what;
    IPC::Message* message;
    bool reset;
    std::string reset_origin;
    DOMStorageItems items;
  } kCases[] = {
      {"taken",
       new DOMStorageHostMsg_SetItem(origin, "a", "b", "file:///p"),
       false,
       "",
       {}},
      // 2 + 120 bytes is over 100.
      {"over the quota",
       new DOMStorageHostMsg_SetItem(origin, "k", std::string(60, 'v'),
                                     "file:///p"),
       true,
       origin,
       {{"a", "b"}}},
      {"foreign origin",
       new DOMStorageHostMsg_SetItem("other-scheme://elsewhere", "a", "b",
                                     "other-scheme://elsewhere/p"),
       true,
       "other-scheme://elsewhere",
       {}},
      {"foreign clear",
       new DOMStorageHostMsg_Clear("other-scheme://elsewhere",
                                   "other-scheme://elsewhere/p"),
       true,
       "other-scheme://elsewhere",
       {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The table holds raw pointers, and each message is freed here at the end of its round.
    std::unique_ptr<IPC::Message> owned(c.message);
    sender.sent.clear();
    // True means that the message was handled, not that the change was accepted: refused changes
    // return it too.
    EXPECT_TRUE(ipc_filter->OnMessageReceived(*owned));
    if (!c.reset) {
      EXPECT_TRUE(sender.sent.empty());
      continue;
    }
    // One refused change gives exactly one reset, holding the origin and the whole area, so the
    // renderer can replace its copy instead of undoing a single change.
    ASSERT_EQ(1u, sender.sent.size());
    DOMStorageMsg_AreaReset::Param param;
    ASSERT_TRUE(DOMStorageMsg_AreaReset::Read(sender.sent[0].get(), &param));
    EXPECT_EQ(c.reset_origin, std::get<0>(param));
    EXPECT_EQ(c.items, std::get<1>(param));
  }
  // Only the accepted change is left; the one over the quota did not store a part of its value.
  EXPECT_EQ((DOMStorageItems{{"a", "b"}}), context->LoadArea(origin));

  ipc_filter->OnFilterRemoved();
  // The quota is static and would otherwise still apply to the tests that run after this one.
  DOMStorageContextImpl::SetQuota(0);
  policy->Remove(kChildId);
}

TEST(DOMStorageMessageFilterTest, ChangesOfAChildThatLeftAreKept) {
  char dir[] = "/tmp/qv_dom_filterXXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  ChildProcessSecurityPolicyImpl* policy =
      ChildProcessSecurityPolicyImpl::GetInstance();
  policy->Add(kChildId);
  policy->GrantScheme(kChildId, "file");
  DOMStorageContextImpl* context =
      DOMStorageContextImpl::ForPath(base::FilePath(dir));
  scoped_refptr<base::SingleThreadTaskRunner> runner = context->task_runner();
  // This context has not been flushed, so it still has a sequence, which the test needs in order
  // to hold the change back.
  ASSERT_TRUE(runner);
  scoped_refptr<DOMStorageMessageFilter> filter =
      new DOMStorageMessageFilter(kChildId, context);
  scoped_refptr<IPC::MessageFilter> ipc_filter = filter->CreateIPCFilter();
  RecordingSender sender;
  ipc_filter->OnFilterAdded(&sender);

  // The storage sequence is busy while the change arrives and the child
  // quits (its window closed right after the page wrote).
  base::WaitableEvent release(true, false), ran(true, false);
  // The change sent below queues behind this task and cannot run until release is signalled.
  ASSERT_TRUE(runner->PostTask(
      FROM_HERE,
      base::Bind([](base::WaitableEvent* release) { release->Wait(); },
                 &release)));
  DOMStorageHostMsg_SetItem message("file://", "k", "v", "file:///p");
  EXPECT_TRUE(ipc_filter->OnMessageReceived(message));
  // The child's rights are gone before the change runs. If they were looked up on the storage
  // sequence and not on arrival, the change would be refused there and lost.
  policy->Remove(kChildId);
  release.Signal();
  // Tasks run in the order they were posted, so once this one has run, the change before it has
  // too.
  ASSERT_TRUE(runner->PostTask(
      FROM_HERE,
      base::Bind([](base::WaitableEvent* ran) { ran->Signal(); }, &ran)));
  ASSERT_TRUE(ran.TimedWait(base::TimeDelta::FromSeconds(10)));

  EXPECT_EQ((DOMStorageItems{{"k", "v"}}), context->LoadArea("file://"));
  // An accepted change sends nothing, and no reset was sent for the child having left.
  EXPECT_TRUE(sender.sent.empty());
  ipc_filter->OnFilterRemoved();
  DOMStorageContextImpl::FlushAll();
}

}  // namespace
}  // namespace content
