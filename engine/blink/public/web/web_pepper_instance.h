// A plug-in instance an <embed> or <object> asked its frame's client for,
// and what the element hears of it.

#ifndef BLINK_PUBLIC_WEB_WEB_PEPPER_INSTANCE_H_
#define BLINK_PUBLIC_WEB_WEB_PEPPER_INSTANCE_H_

#include <string>

namespace blink {

class WebPepperInstanceClient {
 public:
  // The plug-in |name| runs the instance.
  virtual void didCreate(const std::string& name) = 0;
  // No plug-in handles the type, or it could not start.
  virtual void didFail() = 0;
  virtual void didReceiveMessage(const std::string& message) = 0;
  // The plug-in's process ended.
  virtual void didCrash() = 0;

 protected:
  virtual ~WebPepperInstanceClient() = default;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_PEPPER_INSTANCE_H_
