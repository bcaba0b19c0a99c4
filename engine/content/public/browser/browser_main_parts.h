// Stages of the browser process's start and stop that the embedder can take
// part in. BrowserMainRunner calls them in declaration order.

#ifndef CONTENT_PUBLIC_BROWSER_BROWSER_MAIN_PARTS_H_
#define CONTENT_PUBLIC_BROWSER_BROWSER_MAIN_PARTS_H_

namespace content {

class BrowserMainParts {
 public:
  BrowserMainParts() {}
  virtual ~BrowserMainParts() {}

  virtual void PreEarlyInitialization() {}
  virtual void PostEarlyInitialization() {}
  virtual void PreMainMessageLoopStart() {}
  virtual void PostMainMessageLoopStart() {}

  // The user-interface toolkit has been initialised.
  virtual void ToolkitInitialized() {}

  // Before the browser threads start; a non-zero result ends start-up with
  // that exit code.
  virtual int PreCreateThreads();

  virtual void PreMainMessageLoopRun() {}

  // Returns true when the embedder ran (or chose not to run) the main loop
  // itself, with its exit code in |*result_code|.
  virtual bool MainMessageLoopRun(int* result_code);

  virtual void PostMainMessageLoopRun() {}
  virtual void PostDestroyThreads() {}
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_BROWSER_MAIN_PARTS_H_
