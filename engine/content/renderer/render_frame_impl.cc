#include "content/renderer/render_frame_impl.h"

#include <map>
#include <vector>

#include "content/public/renderer/render_frame_observer.h"
#include "content/renderer/render_thread_impl.h"
#include "content/renderer/render_view_impl.h"

namespace content {

namespace {

std::map<int, RenderFrameImpl*>& AllFrames() {
  static auto* frames = new std::map<int, RenderFrameImpl*>();
  return *frames;
}

}  // namespace

// static
RenderFrame* RenderFrame::FromRoutingID(int routing_id) {
  auto it = AllFrames().find(routing_id);
  return it == AllFrames().end() ? nullptr : it->second;
}

RenderFrameImpl::RenderFrameImpl(RenderViewImpl* render_view, int routing_id)
    : render_view_(render_view), routing_id_(routing_id) {
  AllFrames()[routing_id_] = this;
  if (RenderThreadImpl* thread = RenderThreadImpl::current())
    thread->AddRoute(routing_id_, this);
}

RenderFrameImpl::~RenderFrameImpl() {
  std::vector<RenderFrameObserver*> observers;
  {
    base::ObserverListBase<RenderFrameObserver>::Iterator it(&observers_);
    while (RenderFrameObserver* observer = it.GetNext())
      observers.push_back(observer);
  }
  // The frame owns its observers: each is detached, then told to go.
  for (RenderFrameObserver* observer : observers) {
    observer->RenderFrameGone();
    observer->OnDestruct();
  }
  if (RenderThreadImpl* thread = RenderThreadImpl::current())
    thread->RemoveRoute(routing_id_);
  AllFrames().erase(routing_id_);
}

int RenderFrameImpl::GetRoutingID() {
  return routing_id_;
}

RenderView* RenderFrameImpl::GetRenderView() {
  return render_view_;
}

bool RenderFrameImpl::IsMainFrame() {
  return true;
}

bool RenderFrameImpl::Send(IPC::Message* message) {
  RenderThreadImpl* thread = RenderThreadImpl::current();
  if (!thread) {
    delete message;
    return false;
  }
  return thread->Send(message);
}

bool RenderFrameImpl::OnMessageReceived(const IPC::Message& message) {
  base::ObserverListBase<RenderFrameObserver>::Iterator it(&observers_);
  while (RenderFrameObserver* observer = it.GetNext()) {
    if (observer->OnMessageReceived(message))
      return true;
  }
  return false;
}

void RenderFrameImpl::AddObserver(RenderFrameObserver* observer) {
  observers_.AddObserver(observer);
}

void RenderFrameImpl::RemoveObserver(RenderFrameObserver* observer) {
  observers_.RemoveObserver(observer);
}

void RenderFrameImpl::DidCreateDocumentElement() {
  FOR_EACH_OBSERVER(RenderFrameObserver, observers_,
                    DidCreateDocumentElement());
}

void RenderFrameImpl::DidCommitProvisionalLoad(bool is_new_navigation) {
  FOR_EACH_OBSERVER(RenderFrameObserver, observers_,
                    DidCommitProvisionalLoad(is_new_navigation));
}

void RenderFrameImpl::DidFinishDocumentLoad() {
  FOR_EACH_OBSERVER(RenderFrameObserver, observers_, DidFinishDocumentLoad());
}

void RenderFrameImpl::DidFinishLoad() {
  FOR_EACH_OBSERVER(RenderFrameObserver, observers_, DidFinishLoad());
}

// RenderFrameObserver -------------------------------------------------------

RenderFrameObserver::RenderFrameObserver(RenderFrame* render_frame)
    : render_frame_(static_cast<RenderFrameImpl*>(render_frame)),
      routing_id_(render_frame ? render_frame->GetRoutingID()
                               : IPC::MSG_ROUTING_NONE) {
  if (render_frame_)
    render_frame_->AddObserver(this);
}

RenderFrameObserver::~RenderFrameObserver() {
  if (render_frame_)
    render_frame_->RemoveObserver(this);
}

void RenderFrameObserver::OnDestruct() {
  delete this;
}

bool RenderFrameObserver::OnMessageReceived(const IPC::Message& message) {
  return false;
}

bool RenderFrameObserver::Send(IPC::Message* message) {
  if (!render_frame_) {
    delete message;
    return false;
  }
  return render_frame_->Send(message);
}

RenderFrame* RenderFrameObserver::render_frame() const {
  return render_frame_;
}

void RenderFrameObserver::RenderFrameGone() {
  if (render_frame_)
    render_frame_->RemoveObserver(this);
  render_frame_ = nullptr;
}

}  // namespace content
