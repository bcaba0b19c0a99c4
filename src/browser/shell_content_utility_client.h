// The utility process's client.

#ifndef QV_SRC_BROWSER_SHELL_CONTENT_UTILITY_CLIENT_H_
#define QV_SRC_BROWSER_SHELL_CONTENT_UTILITY_CLIENT_H_

#include "content/public/utility/content_utility_client.h"

namespace content {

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
};

}  // namespace content

#endif  // QV_SRC_BROWSER_SHELL_CONTENT_UTILITY_CLIENT_H_
