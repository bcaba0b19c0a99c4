// Runs the browser process: start-up stages, the main loop, shut-down.

#ifndef CONTENT_PUBLIC_BROWSER_BROWSER_MAIN_RUNNER_H_
#define CONTENT_PUBLIC_BROWSER_BROWSER_MAIN_RUNNER_H_

#include <memory>

namespace content {

struct MainFunctionParams;

class BrowserMainRunner {
 public:
  virtual ~BrowserMainRunner() {}

  static std::unique_ptr<BrowserMainRunner> Create();

  // Returns -1 when the main loop should run, else the exit code at once.
  virtual int Initialize(const MainFunctionParams& parameters) = 0;

  // Runs the main loop until it quits; returns its result code.
  virtual int Run() = 0;

  virtual void Shutdown() = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_BROWSER_MAIN_RUNNER_H_
