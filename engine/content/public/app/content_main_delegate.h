// The embedder's hooks into process start-up, called by ContentMain() in
// every process role.

#ifndef CONTENT_PUBLIC_APP_CONTENT_MAIN_DELEGATE_H_
#define CONTENT_PUBLIC_APP_CONTENT_MAIN_DELEGATE_H_

#include <string>

namespace content {

class ContentBrowserClient;
class ContentPluginClient;
class ContentRendererClient;
class ContentUtilityClient;
struct MainFunctionParams;

class ContentMainDelegate {
 public:
  virtual ~ContentMainDelegate() {}

  // Returns true when the process must end at once with |*exit_code|.
  virtual bool BasicStartupComplete(int* exit_code);

  virtual void PreSandboxStartup() {}
  virtual void SandboxInitialized(const std::string& process_type) {}

  // Returns a negative value to have the engine run its own main for the
  // role, or the exit code of a role the embedder ran itself.
  virtual int RunProcess(const std::string& process_type,
                         const MainFunctionParams& main_function_params);

  virtual void ProcessExiting(const std::string& process_type) {}

  // Whether heap corruption ends the process. The embedder usually agrees.
  virtual bool ShouldEnableTerminationOnHeapCorruption();

  // Factories for the clients of each role; the engine keeps the pointer in
  // the content client, the delegate owns the object.
  virtual ContentBrowserClient* CreateContentBrowserClient();
  virtual ContentPluginClient* CreateContentPluginClient();
  virtual ContentRendererClient* CreateContentRendererClient();
  virtual ContentUtilityClient* CreateContentUtilityClient();
};

}  // namespace content

#endif  // CONTENT_PUBLIC_APP_CONTENT_MAIN_DELEGATE_H_
