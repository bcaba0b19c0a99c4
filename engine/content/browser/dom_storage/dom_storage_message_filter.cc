/*
 * Carries one renderer's storage requests to the shared context and brings other renderers'
 * changes back to it. OnMessageReceived takes a request, judges its origin there and then, and
 * posts it to the context's sequence. There HandleOnStorageSequence either refuses it or
 * dispatches it to its handler. Only the load is synchronous and gets a reply; a refused change or
 * a failed set is answered with an AreaReset message. Between OnFilterAdded and OnChannelClosing
 * the filter is also an observer of the context, with observing_ keeping the two calls paired.
 */
#include "content/browser/dom_storage/dom_storage_message_filter.h"

#include <tuple>

#include "base/bind.h"
#include "base/logging.h"
#include "content/browser/child_process_security_policy_impl.h"
#include "content/common/dom_storage_messages.h"
#include "url/gurl.h"

namespace content {

namespace {

// A present old value travels behind a marker byte; an absent one is "".
const char kPresent = '\x01';

// The marker keeps an old value that was itself empty apart from a key that did not exist: "ab"
// travels as three bytes, an empty old value as one, a missing one as none.
std::string Optional(bool has, const std::string& value) {
  return has ? kPresent + value : std::string();
}

// The origin a storage request names; false when it does not read.
template <typename Msg>
bool ReadFirst(const IPC::Message& message, std::string* origin) {
  typename Msg::Param param;
  // The whole parameter tuple is read, so a message that is broken after its origin fails here too
  // and leaves |origin| as it was.
  if (!Msg::Read(&message, &param))
    return false;
  *origin = std::get<0>(param);
  return true;
}

bool ReadOrigin(const IPC::Message& message, std::string* origin) {
  // LoadArea is the synchronous one and its parameters have to be read with ReadSendParam; the
  // three changes are plain messages and share ReadFirst.
  switch (message.type()) {
    case DOMStorageHostMsg_LoadArea::ID: {
      DOMStorageHostMsg_LoadArea::SendParam param;
      if (!DOMStorageHostMsg_LoadArea::ReadSendParam(&message, &param))
        return false;
      *origin = std::get<0>(param);
      return true;
    }
    case DOMStorageHostMsg_SetItem::ID:
      return ReadFirst<DOMStorageHostMsg_SetItem>(message, origin);
    case DOMStorageHostMsg_RemoveItem::ID:
      return ReadFirst<DOMStorageHostMsg_RemoveItem>(message, origin);
    case DOMStorageHostMsg_Clear::ID:
      return ReadFirst<DOMStorageHostMsg_Clear>(message, origin);
  }
  return false;
}

}  // namespace

DOMStorageMessageFilter::DOMStorageMessageFilter(int child_id,
                                                 DOMStorageContextImpl* context)
    : BrowserMessageFilter(DOMStorageMsgStart),
      child_id_(child_id),
      context_(context) {
  set_render_process_id(child_id);
}

DOMStorageMessageFilter::~DOMStorageMessageFilter() {
  // The context holds bare Observer pointers, so a filter that was added but never told of a
  // closing channel has to take itself out here.
  if (observing_)
    context_->RemoveObserver(this);
}

void DOMStorageMessageFilter::OnFilterAdded(IPC::Sender* sender) {
  BrowserMessageFilter::OnFilterAdded(sender);
  if (!observing_) {
    observing_ = true;
    context_->AddObserver(this);
  }
}

// Ends the events only: requests already posted hold their own reference to the filter and still
// run.
void DOMStorageMessageFilter::OnChannelClosing() {
  BrowserMessageFilter::OnChannelClosing();
  if (observing_) {
    observing_ = false;
    context_->RemoveObserver(this);
  }
}

bool DOMStorageMessageFilter::OnMessageReceived(const IPC::Message& message) {
  switch (message.type()) {
    case DOMStorageHostMsg_LoadArea::ID:
    case DOMStorageHostMsg_SetItem::ID:
    case DOMStorageHostMsg_RemoveItem::ID:
    case DOMStorageHostMsg_Clear::ID:
      break;
    default:
      // Any other type is left for the channel's other filters and listeners.
      return false;
  }
  // The child's grants are read as the request arrives: the storage
  // sequence may take it after the child quit and left the policy, and what
  // it was allowed to change then must not be lost.
  std::string origin;
  // A message that cannot be read is not counted as refused. It goes on to Dispatch, where the
  // handler's own read fails and sets dispatch_error, so it ends as a bad message instead of a
  // refusal.
  const bool refused = ReadOrigin(message, &origin) && !MayUse(origin);
  scoped_refptr<base::SingleThreadTaskRunner> runner = context_->task_runner();
  // Without its thread (the browser is ending) the request runs here.
  if (!runner || runner->BelongsToCurrentThread()) {
    HandleOnStorageSequence(message, refused);
    return true;
  }
  // Bind stores this reference and a copy of the message, so both last until the task has run,
  // even if the channel drops the filter meanwhile.
  scoped_refptr<DOMStorageMessageFilter> keep(this);
  if (!runner->PostTask(
          FROM_HERE,
          base::Bind(&DOMStorageMessageFilter::HandleOnStorageSequence, keep,
                     message, refused))) {
    // PostTask returns false only for a task that will not run, for instance when the thread ended
    // after task_runner() returned it. Running the request here therefore neither loses it nor
    // does it twice.
    HandleOnStorageSequence(message, refused);
  }
  return true;
}

void DOMStorageMessageFilter::HandleOnStorageSequence(
    const IPC::Message& message,
    bool refused) {
  if (refused) {
    Refuse(message);
    return;
  }
  const bool handled = Dispatch(message);
  // Set by the message map when a handler's parameters do not read.
  if (message.dispatch_error()) {
    BadMessageReceived();
  } else if (!handled && message.is_sync()) {
    // A synchronous sender waits until a reply comes, so a type let through by OnMessageReceived
    // but absent from Dispatch's map must still get an error reply.
    IPC::Message* reply = IPC::SyncMessage::GenerateReply(&message);
    reply->set_reply_error();
    Send(reply);
  }
}

bool DOMStorageMessageFilter::Dispatch(const IPC::Message& message) {
  bool handled = true;
  // For LoadArea the map writes |ok| and |items| into the reply and sends it once OnLoadArea
  // returns; the other three handlers produce no reply.
  IPC_BEGIN_MESSAGE_MAP(DOMStorageMessageFilter, message)
  IPC_MESSAGE_HANDLER(DOMStorageHostMsg_LoadArea, OnLoadArea)
  IPC_MESSAGE_HANDLER(DOMStorageHostMsg_SetItem, OnSetItem)
  IPC_MESSAGE_HANDLER(DOMStorageHostMsg_RemoveItem, OnRemoveItem)
  IPC_MESSAGE_HANDLER(DOMStorageHostMsg_Clear, OnClear)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void DOMStorageMessageFilter::Refuse(const IPC::Message& message) {
  std::string origin;
  // The result needs no check: a request is refused only after its origin was read once from this
  // same message.
  ReadOrigin(message, &origin);
  if (message.type() == DOMStorageHostMsg_LoadArea::ID) {
    IPC::Message* reply = IPC::SyncMessage::GenerateReply(&message);
    // The load must be answered even when refused, so the reply says false and carries no items.
    DOMStorageHostMsg_LoadArea::WriteReplyParams(reply, false,
                                                 DOMStorageItems());
    Send(reply);
    return;
  }
  // A refused change has no reply to carry the answer, so an area reset without items goes out
  // instead.
  ResetArea(origin, false);
}

// An origin that does not parse as a URL, such as an empty one, is refused before the policy is
// asked.
bool DOMStorageMessageFilter::MayUse(const std::string& origin) {
  GURL url(origin);
  if (url.is_valid() &&
      ChildProcessSecurityPolicyImpl::GetInstance()->CanRequestURL(child_id_,
                                                                   url)) {
    return true;
  }
  LOG(ERROR) << "Renderer " << child_id_ << " may not use the web storage of "
             << origin << "; refused";
  return false;
}

void DOMStorageMessageFilter::OnLoadArea(
    const std::string& origin,
    bool* ok,
    std::map<std::string, std::string>* items) {
  *ok = true;
  *items = context_->LoadArea(origin);
}

void DOMStorageMessageFilter::OnSetItem(const std::string& origin,
                                        const std::string& key,
                                        const std::string& value,
                                        const std::string& page_url) {
  bool had_old = false;
  std::string old;
  // The set has no reply, so kQuotaExceeded and kFailed alike are answered by sending the whole
  // area as the context holds it.
  if (context_->SetItem(child_id_, origin, key, value, page_url, &had_old,
                        &old) != DOMStorageContextImpl::Result::kOk) {
    ResetArea(origin, true);
  }
}

void DOMStorageMessageFilter::OnRemoveItem(const std::string& origin,
                                           const std::string& key,
                                           const std::string& page_url) {
  std::string old;
  // Neither the result nor the old value is used: removing a key that is not there sends nothing
  // back to this renderer.
  context_->RemoveItem(child_id_, origin, key, page_url, &old);
}

void DOMStorageMessageFilter::OnClear(const std::string& origin,
                                      const std::string& page_url) {
  context_->Clear(child_id_, origin, page_url);
}

void DOMStorageMessageFilter::ResetArea(const std::string& origin,
                                        bool may_use) {
  DOMStorageItems items;
  // For a refused origin the context is not even asked, so none of its items can reach this
  // renderer.
  if (may_use)
    items = context_->LoadArea(origin);
  Send(new DOMStorageMsg_AreaReset(origin, items));
}

void DOMStorageMessageFilter::OnStorageChanged(int source_child_id,
                                               int mutation,
                                               const std::string& origin,
                                               const std::string& key,
                                               bool had_old,
                                               const std::string& old_value,
                                               const std::string& new_value,
                                               const std::string& page_url) {
  // The renderer that made the change told its own documents already.
  if (source_child_id == child_id_)
    return;
  // A change made by child 3 is dropped by the filter of 3 and sent on by those of 4 and 5. Only
  // the old value carries the marker byte; the new one goes as it is.
  Send(new DOMStorageMsg_Event(mutation, origin, key,
                               Optional(had_old, old_value), new_value,
                               page_url));
}

}  // namespace content
