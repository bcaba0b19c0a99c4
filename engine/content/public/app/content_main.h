// The content main routine: starts any process role of the engine.

#ifndef CONTENT_PUBLIC_APP_CONTENT_MAIN_H_
#define CONTENT_PUBLIC_APP_CONTENT_MAIN_H_

namespace sandbox {
// No sandbox on this platform; kept so start-up reads as it does elsewhere.
struct SandboxInterfaceInfo {
  bool initialized = false;
};
}  // namespace sandbox

namespace content {

class ContentMainDelegate;

struct ContentMainParams {
  explicit ContentMainParams(ContentMainDelegate* delegate)
      : delegate(delegate) {}

  ContentMainDelegate* delegate;
  sandbox::SandboxInterfaceInfo* sandbox_info = nullptr;
};

void InitializeSandboxInfo(sandbox::SandboxInterfaceInfo* info);

// Runs the process role named by the "type" switch of the current process's
// command line (which must be initialised) and returns its exit code.
int ContentMain(const ContentMainParams& params);

}  // namespace content

#endif  // CONTENT_PUBLIC_APP_CONTENT_MAIN_H_
