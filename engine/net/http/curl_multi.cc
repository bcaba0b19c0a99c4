// Copyright (c) The qv authors.

#include "net/http/curl_multi.h"

#include <mutex>
#include <vector>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"

namespace net {

// Connects libcurl's event-driven interface to the message loop. curl calls SocketCallback() and
// TimerCallback() to say which sockets and which deadline it waits for, and these set up watchers
// or post a delayed task. When one fires, curl_multi_socket_action() lets curl work, and
// CheckMultiInfo() must follow it to hand finished transfers to their clients.
class CurlMulti::SocketWatcher : public base::MessageLoopForIO::Watcher {
 public:
  SocketWatcher(CurlMulti* owner, int fd) : owner_(owner), fd_(fd) {}

  void Watch(int what) {
    controller_.StopWatchingFileDescriptor();
    base::MessageLoopForIO::Mode mode =
        what == CURL_POLL_IN    ? base::MessageLoopForIO::WATCH_READ
        : what == CURL_POLL_OUT ? base::MessageLoopForIO::WATCH_WRITE
                                : base::MessageLoopForIO::WATCH_READ_WRITE;
    if (!base::MessageLoopForIO::current()->WatchFileDescriptor(
            fd_, true, mode, &controller_, this))
      LOG(ERROR) << "Cannot watch the socket of a transfer";
  }

  void OnFileCanReadWithoutBlocking(int fd) override {
    owner_->OnSocketEvent(fd, CURL_CSELECT_IN);
  }
  void OnFileCanWriteWithoutBlocking(int fd) override {
    owner_->OnSocketEvent(fd, CURL_CSELECT_OUT);
  }

 private:
  CurlMulti* owner_;
  int fd_;
  base::MessageLoopForIO::FileDescriptorWatcher controller_;
};

CurlMulti::CurlMulti() : weak_factory_(this) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION,
                    &CurlMulti::SocketCallback);
  curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlMulti::TimerCallback);
  curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

CurlMulti::~CurlMulti() {
  std::vector<CURL*> easies;
  for (auto& pair : clients_)
    easies.push_back(pair.first);
  // Handles are detached while sockets_ still exists, since curl may call SocketCallback() during
  // removal. The multi handle goes last.
  for (CURL* easy : easies)
    curl_multi_remove_handle(multi_, easy);
  clients_.clear();
  sockets_.clear();
  curl_multi_cleanup(multi_);
}

bool CurlMulti::AddHandle(CURL* easy, Client* client) {
  if (curl_multi_add_handle(multi_, easy) != CURLM_OK)
    return false;
  // Registering after the add is early enough: adding only arms curl's timer, which posts a task,
  // so no completion can be reported in between.
  clients_[easy] = client;
  return true;
}

void CurlMulti::RemoveHandle(CURL* easy) {
  // A finished transfer has already left clients_, so removing it again does nothing.
  if (clients_.erase(easy))
    curl_multi_remove_handle(multi_, easy);
}

void CurlMulti::Kick() {
  int running = 0;
  curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
  CheckMultiInfo();
}

int CurlMulti::SocketCallback(CURL* easy,
                              curl_socket_t fd,
                              int what,
                              void* userp,
                              void* socketp) {
  CurlMulti* self = static_cast<CurlMulti*>(userp);
  if (what == CURL_POLL_REMOVE) {
    self->sockets_.erase(fd);
    return 0;
  }
  std::unique_ptr<SocketWatcher>& watcher = self->sockets_[fd];
  if (!watcher)
    watcher.reset(new SocketWatcher(self, fd));
  watcher->Watch(what);
  return 0;
}

int CurlMulti::TimerCallback(CURLM* multi, long timeout_ms, void* userp) {
  CurlMulti* self = static_cast<CurlMulti*>(userp);
  // Each call outdates the tasks posted before it. If a 200 ms timer was generation 5 and curl
  // then asks for 0 ms, that becomes 6, and the older task returns when it sees 5. A cancellation
  // also advances the number but posts nothing.
  int generation = ++self->timer_generation_;
  if (timeout_ms < 0)
    return 0;  // Timer cancelled.
  base::MessageLoop::current()->PostDelayedTask(
      FROM_HERE,
      base::Bind(&CurlMulti::OnTimeout, self->weak_factory_.GetWeakPtr(),
                 generation),
      base::TimeDelta::FromMilliseconds(timeout_ms));
  return 0;
}

void CurlMulti::OnSocketEvent(int fd, int ev_bitmask) {
  int running = 0;
  curl_multi_socket_action(multi_, fd, ev_bitmask, &running);
  CheckMultiInfo();
}

void CurlMulti::OnTimeout(int generation) {
  if (generation != timer_generation_)
    return;  // Superseded by a newer timer.
  int running = 0;
  curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
  CheckMultiInfo();
}

void CurlMulti::CheckMultiInfo() {
  int pending = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &pending)) {
    if (msg->msg != CURLMSG_DONE)
      continue;
    // Both values are copied out first because removing the handle invalidates msg.
    CURL* easy = msg->easy_handle;
    CURLcode result = msg->data.result;
    auto it = clients_.find(easy);
    if (it == clients_.end())
      continue;
    Client* client = it->second;
    // The entry is gone before the client hears of it, so a later RemoveHandle() for this transfer
    // is harmless.
    clients_.erase(it);
    curl_multi_remove_handle(multi_, easy);
    client->OnTransferDone(result);
  }
}

}  // namespace net
