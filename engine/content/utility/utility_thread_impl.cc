/*
 * Ties the process's one utility thread object to the embedder's utility client. Construction
 * publishes the object through a global that UtilityThread::Get reads, Init connects the channel
 * and then notifies the client, and control messages are offered to that client.
 */
#include "content/utility/utility_thread_impl.h"

#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "content/public/common/content_client.h"
#include "content/public/utility/content_utility_client.h"
#include "ipc/ipc_message.h"

namespace content {

namespace {
UtilityThreadImpl* g_utility_thread = nullptr;
}  // namespace

// static
UtilityThread* UtilityThread::Get() {
  return g_utility_thread;
}

// Default for clients that handle no messages: false makes OnControlMessageReceived log the
// message and report it as unhandled.
bool ContentUtilityClient::OnMessageReceived(const IPC::Message& message) {
  return false;
}

UtilityThreadImpl::UtilityThreadImpl()
    : UtilityThreadImpl(ChildThreadImpl::Options()) {}

UtilityThreadImpl::UtilityThreadImpl(const ChildThreadImpl::Options& options)
    : ChildThreadImpl(options) {
  CHECK(!g_utility_thread) << "one utility thread per process";
  g_utility_thread = this;
}

UtilityThreadImpl::~UtilityThreadImpl() {
  g_utility_thread = nullptr;
}

bool UtilityThreadImpl::Init() {
  // The client hears of the start only after the connection succeeds.
  if (!ChildThreadImpl::Init())
    return false;
  ContentClient* client = GetContentClient();
  if (client && client->utility())
    client->utility()->UtilityThreadStarted();
  return true;
}

bool UtilityThreadImpl::Send(IPC::Message* message) {
  return ChildThreadImpl::Send(message);
}

void UtilityThreadImpl::ReleaseProcessIfNeeded() {
  // Quits when the loop goes idle, so tasks already queued run first.
  message_loop()->QuitWhenIdle();
}

bool UtilityThreadImpl::OnControlMessageReceived(const IPC::Message& message) {
  ContentClient* client = GetContentClient();
  if (client && client->utility() &&
      client->utility()->OnMessageReceived(message))
    return true;
  VLOG(1) << "Unhandled utility message " << message.ToDebugString();
  return false;
}

}  // namespace content
