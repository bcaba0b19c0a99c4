// The browser endpoint of the remote-debugging handler
// (/devtools/browser/<id>): the Browser and Target domains over every page,
// and flat sessions that carry a page's protocol on the same connection.

#ifndef CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_BROWSER_TARGET_H_
#define CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_BROWSER_TARGET_H_

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace base {
class DictionaryValue;
}

namespace content {

class DevToolsManagerDelegate;

class DevToolsBrowserTarget {
 public:
  using SendCallback = std::function<void(const std::string&)>;

  // |send| writes one message to the client; |manager_delegate| may be null.
  DevToolsBrowserTarget(SendCallback send,
                        DevToolsManagerDelegate* manager_delegate);
  ~DevToolsBrowserTarget();

  DevToolsBrowserTarget(const DevToolsBrowserTarget&) = delete;
  DevToolsBrowserTarget& operator=(const DevToolsBrowserTarget&) = delete;

  // Answers one message of the client.
  void HandleMessage(const std::string& message);

  // The methods this endpoint answers itself, by domain, for the protocol
  // description.
  static const char* const kBrowserMethods[];
  static const char* const kTargetMethods[];

 private:
  class Session;

  void SendResult(int id, std::unique_ptr<base::DictionaryValue> result);
  void SendError(int id, int code, const std::string& message);
  void SendEvent(const std::string& method,
                 std::unique_ptr<base::DictionaryValue> params);
  void SessionClosed(const std::string& session_id);

  SendCallback send_;
  DevToolsManagerDelegate* manager_delegate_;
  bool discover_targets_ = false;
  std::map<std::string, std::unique_ptr<Session>> sessions_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_BROWSER_TARGET_H_
