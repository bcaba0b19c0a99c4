/*
 * Carries session messages from the IPC thread to the main thread. The filter decodes attach,
 * dispatch and detach messages, pushes them into the one queue and posts a task to drain it. The
 * main thread takes them out in arrival order, or sleeps in Wait while script is paused. One mutex
 * guards the messages, their byte count and the closed flag, and a channel error or closing sets
 * that flag for good.
 */
#include "content/renderer/devtools/devtools_message_queue.h"

#include <chrono>
#include <utility>

#include "base/bind.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/logging.h"
#include "base/values.h"
#include "content/common/devtools_messages.h"
#include "content/renderer/devtools/devtools_agent.h"

namespace content {

constexpr size_t DevToolsMessageQueue::kMaxQueuedBytes;

// static
DevToolsMessageQueue* DevToolsMessageQueue::Get() {
  // The static is initialized once even when both threads ask first at the same time. The queue is
  // never deleted, so neither thread can outlive it.
  static DevToolsMessageQueue* queue = new DevToolsMessageQueue();
  return queue;
}

// Only message text counts towards the limit, and a message that fills it exactly still fits.
// Attach and detach carry no text, so they get in even when the queue is full of commands.
bool DevToolsMessageQueue::Push(DevToolsQueuedMessage message) {
  std::lock_guard<std::mutex> hold(lock_);
  if (bytes_ + message.message.size() > kMaxQueuedBytes)
    return false;
  bytes_ += message.message.size();
  messages_.push_back(std::move(message));
  ready_.notify_all();
  return true;
}

bool DevToolsMessageQueue::TakeOne(DevToolsQueuedMessage* message) {
  std::lock_guard<std::mutex> hold(lock_);
  if (messages_.empty())
    return false;
  *message = std::move(messages_.front());
  messages_.pop_front();
  // The text has already moved into the caller's message, so its size is read from there; it must
  // match what Push added or the count would drift.
  bytes_ -= message->message.size();
  return true;
}

// Waking because of Close is not a message: with an empty queue that gives false, while messages
// left over at closing still give true. The predicate also absorbs spurious wakeups.
bool DevToolsMessageQueue::Wait(int timeout_ms) {
  std::unique_lock<std::mutex> hold(lock_);
  return ready_.wait_for(hold, std::chrono::milliseconds(timeout_ms), [this] {
    return !messages_.empty() || closed_;
  }) && !messages_.empty();
}

void DevToolsMessageQueue::Close() {
  std::lock_guard<std::mutex> hold(lock_);
  closed_ = true;
  // Wakes a paused main thread at once instead of leaving it to its timeout.
  ready_.notify_all();
}

bool DevToolsMessageQueue::closed() {
  std::lock_guard<std::mutex> hold(lock_);
  return closed_;
}

DevToolsMessageFilter::DevToolsMessageFilter(
    scoped_refptr<base::SingleThreadTaskRunner> main_runner)
    : main_runner_(std::move(main_runner)) {}

DevToolsMessageFilter::~DevToolsMessageFilter() = default;

void DevToolsMessageFilter::OnFilterAdded(IPC::Sender* sender) {
  sender_ = sender;
}

void DevToolsMessageFilter::OnFilterRemoved() {
  // The sender is not owned and must not be used after removal; the refusal path below checks for
  // null.
  sender_ = nullptr;
}

bool DevToolsMessageFilter::OnMessageReceived(const IPC::Message& message) {
  DevToolsQueuedMessage queued;
  queued.routing_id = message.routing_id();
  if (message.type() == DevToolsAgentMsg_Attach::ID) {
    DevToolsAgentMsg_Attach::Param param;
    // A devtools message that cannot be read is still claimed, so no other handler sees it.
    // Messages of other types return false and travel on.
    if (!DevToolsAgentMsg_Attach::Read(&message, &param))
      return true;
    queued.kind = DevToolsQueuedMessage::kAttach;
    queued.session_id = std::get<0>(param);
  } else if (message.type() == DevToolsAgentMsg_Dispatch::ID) {
    DevToolsAgentMsg_Dispatch::Param param;
    if (!DevToolsAgentMsg_Dispatch::Read(&message, &param))
      return true;
    queued.kind = DevToolsQueuedMessage::kDispatch;
    queued.session_id = std::get<0>(param);
    queued.message = std::move(std::get<1>(param));
  } else if (message.type() == DevToolsAgentMsg_Detach::ID) {
    DevToolsAgentMsg_Detach::Param param;
    if (!DevToolsAgentMsg_Detach::Read(&message, &param))
      return true;
    queued.kind = DevToolsQueuedMessage::kDetach;
    queued.session_id = std::get<0>(param);
  } else {
    return false;
  }
  const int routing_id = queued.routing_id;
  const int session_id = queued.session_id;
  // Push takes its argument by move, so the text is gone from queued even when the push fails. The
  // ids and a copy of the command are kept beforehand to build the refusal.
  std::string refused;
  if (queued.kind == DevToolsQueuedMessage::kDispatch)
    refused = queued.message;
  if (!DevToolsMessageQueue::Get()->Push(std::move(queued))) {
    // The page is not keeping up (a client floods it while script is
    // busy): the command is answered at once rather than lost.
    LOG(WARNING) << "Devtools queue full: a message of session " << session_id
                 << " is refused";
    std::unique_ptr<base::Value> parsed = base::JSONReader::Read(refused);
    base::DictionaryValue* command = nullptr;
    int id = 0;
    // Only a command with an integer id can be answered, since the client matches replies by it.
    if (sender_ && parsed && parsed->GetAsDictionary(&command) &&
        command->GetInteger("id", &id)) {
      base::DictionaryValue reply;
      reply.SetInteger("id", id);
      auto error = std::make_unique<base::DictionaryValue>();
      error->SetInteger("code", -32000);
      error->SetString("message", "The page is busy: too many messages wait");
      reply.Set("error", std::move(error));
      std::string json;
      base::JSONWriter::Write(reply, &json);
      sender_->Send(
          new DevToolsAgentHostMsg_Message(routing_id, session_id, json));
    }
    return true;
  }
  // One task is posted per accepted message. The nested loop may have emptied the queue before a
  // task runs.
  main_runner_->PostTask(FROM_HERE, base::Bind(&DevToolsAgent::DrainQueue));
  return true;
}

void DevToolsMessageFilter::OnChannelError() {
  DevToolsMessageQueue::Get()->Close();
}

void DevToolsMessageFilter::OnChannelClosing() {
  DevToolsMessageQueue::Get()->Close();
}

}  // namespace content
