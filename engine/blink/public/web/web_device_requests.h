// Pages' requests for the machine's devices and services, which the
// embedder answers: capture devices ("media", getUserMedia), the position
// ("geolocation") and speech recognition ("speech"). Parameters and replies
// are JSON objects as text; each service documents its own (see the
// modules' scripts). A reply callback may run several times (a position
// watch, recognition results) until the page cancels the request or the
// embedder sends a final reply; it never runs after either.

#ifndef BLINK_PUBLIC_WEB_WEB_DEVICE_REQUESTS_H_
#define BLINK_PUBLIC_WEB_WEB_DEVICE_REQUESTS_H_

#include <functional>
#include <string>

namespace blink {

using WebDeviceReply =
    std::function<void(const std::string& reply_json, bool final)>;

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_DEVICE_REQUESTS_H_
