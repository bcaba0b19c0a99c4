// The utility process's client.

#ifndef QV_SRC_BROWSER_SHELL_CONTENT_UTILITY_CLIENT_H_
#define QV_SRC_BROWSER_SHELL_CONTENT_UTILITY_CLIENT_H_

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "content/public/utility/content_utility_client.h"

namespace content {

// One kind of work a utility process does for the browser (printing, ...).
class UtilityMessageHandler {
 public:
  virtual ~UtilityMessageHandler() {}
  virtual bool OnMessageReceived(const IPC::Message& message) = 0;
};

class ShellContentUtilityClient : public ContentUtilityClient {
 public:
  ShellContentUtilityClient();
  ~ShellContentUtilityClient() override;
  ShellContentUtilityClient(const ShellContentUtilityClient&) = delete;
  ShellContentUtilityClient& operator=(const ShellContentUtilityClient&) =
      delete;

  // The process-wide instance, made on first use.
  static ShellContentUtilityClient* GetInstance();

  // Loads the PDF library beside the module, when there is one, before the
  // utility process settles.
  static void PreSandboxStartup();

  void UtilityThreadStarted() override;
  bool OnMessageReceived(const IPC::Message& message) override;

  // Takes |handler|; handlers are asked in the order they were added.
  void AddHandler(std::unique_ptr<UtilityMessageHandler> handler);

 private:
  std::vector<std::unique_ptr<UtilityMessageHandler>> handlers_;
  // While filtering, only messages of these types are handled.
  bool filter_messages_ = false;
  std::set<uint32_t> message_id_whitelist_;
};

}  // namespace content

#endif  // QV_SRC_BROWSER_SHELL_CONTENT_UTILITY_CLIENT_H_
