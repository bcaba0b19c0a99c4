// Copyright (c) The qv authors.
// Drives libcurl's multi interface from the IO thread's message loop:
// curl's sockets are watched with MessageLoopForIO::WatchFileDescriptor and
// its timer is a delayed task, so no call ever blocks the thread. Clients
// are told when their transfer ends; they must not call back into curl
// from that notice synchronously (post instead).

#ifndef NET_HTTP_CURL_MULTI_H_
#define NET_HTTP_CURL_MULTI_H_

#include <curl/curl.h>

#include <map>
#include <memory>

#include "base/memory/weak_ptr.h"
#include "base/message_loop/message_loop.h"

namespace net {

class CurlMulti {
 public:
  class Client {
   public:
    virtual void OnTransferDone(CURLcode result) = 0;

   protected:
    virtual ~Client() = default;
  };

  CurlMulti();
  ~CurlMulti();
  CurlMulti(const CurlMulti&) = delete;
  CurlMulti& operator=(const CurlMulti&) = delete;

  bool AddHandle(CURL* easy, Client* client);
  // Safe for a handle that is not (or no longer) added.
  void RemoveHandle(CURL* easy);
  // Lets curl make progress after a paused transfer was resumed.
  void Kick();

 private:
  class SocketWatcher;

  static int SocketCallback(CURL* easy,
                            curl_socket_t fd,
                            int what,
                            void* userp,
                            void* socketp);
  static int TimerCallback(CURLM* multi, long timeout_ms, void* userp);

  void OnSocketEvent(int fd, int ev_bitmask);
  void OnTimeout(int generation);
  void CheckMultiInfo();

  CURLM* multi_;
  std::map<int, std::unique_ptr<SocketWatcher>> sockets_;
  std::map<CURL*, Client*> clients_;
  int timer_generation_ = 0;
  base::WeakPtrFactory<CurlMulti> weak_factory_;
};

}  // namespace net

#endif  // NET_HTTP_CURL_MULTI_H_
