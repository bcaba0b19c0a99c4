// The renderer's side of pages' device and service requests: numbers
// them, sends them on their view's route and hands the browser's replies
// (DeviceRequestMsg_Reply, whatever the route) to the page's callback.
// Main thread; one per render thread.

#ifndef CONTENT_RENDERER_DEVICE_REQUESTS_DEVICE_REQUEST_DISPATCHER_H_
#define CONTENT_RENDERER_DEVICE_REQUESTS_DEVICE_REQUEST_DISPATCHER_H_

#include <map>
#include <string>

#include "base/values.h"
#include "blink/public/web/web_device_requests.h"

namespace blink {
class WebLocalFrame;
}

namespace IPC {
class Message;
}

namespace content {

class DeviceRequestDispatcher {
 public:
  DeviceRequestDispatcher();
  ~DeviceRequestDispatcher();
  DeviceRequestDispatcher(const DeviceRequestDispatcher&) = delete;
  DeviceRequestDispatcher& operator=(const DeviceRequestDispatcher&) = delete;

  // The process's dispatcher, or null outside a renderer.
  static DeviceRequestDispatcher* Current();

  // 0 when the request cannot be sent (no view, parameters that are not a
  // JSON object).
  int Start(blink::WebLocalFrame* frame,
            const std::string& service,
            const std::string& params_json,
            blink::WebDeviceReply reply);
  void Cancel(int request_id);

  // True for DeviceRequestMsg_Reply.
  bool OnMessageReceived(const IPC::Message& message);

 private:
  struct Pending {
    int routing_id = 0;
    blink::WebDeviceReply reply;
  };
  void OnReply(int request_id, const base::DictionaryValue& reply, bool final);

  std::map<int, Pending> pending_;
  int next_id_ = 1;
};

}  // namespace content

#endif  // CONTENT_RENDERER_DEVICE_REQUESTS_DEVICE_REQUEST_DISPATCHER_H_
