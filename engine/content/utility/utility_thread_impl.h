#ifndef CONTENT_UTILITY_UTILITY_THREAD_IMPL_H_
#define CONTENT_UTILITY_UTILITY_THREAD_IMPL_H_

#include "content/child/child_thread_impl.h"
#include "content/public/utility/utility_thread.h"

namespace content {

class UtilityThreadImpl : public UtilityThread, public ChildThreadImpl {
 public:
  UtilityThreadImpl();
  explicit UtilityThreadImpl(const ChildThreadImpl::Options& options);
  ~UtilityThreadImpl() override;

  // Connects and tells the utility client the thread started.
  bool Init();

  // UtilityThread:
  bool Send(IPC::Message* message) override;
  void ReleaseProcessIfNeeded() override;

 protected:
  // ChildThreadImpl: every control message goes to the utility client.
  bool OnControlMessageReceived(const IPC::Message& message) override;
};

}  // namespace content

#endif  // CONTENT_UTILITY_UTILITY_THREAD_IMPL_H_
