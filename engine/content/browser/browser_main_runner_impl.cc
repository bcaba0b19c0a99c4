#include "content/public/browser/browser_main_runner.h"

#include "content/browser/browser_main_loop.h"

namespace content {

namespace {

class BrowserMainRunnerImpl : public BrowserMainRunner {
 public:
  BrowserMainRunnerImpl() = default;
  ~BrowserMainRunnerImpl() override {
    if (initialized_ && !shutdown_)
      Shutdown();
  }

  int Initialize(const MainFunctionParams& parameters) override {
    initialized_ = true;
    main_loop_.reset(new BrowserMainLoop(parameters));
    main_loop_->Init();
    main_loop_->EarlyInitialization();
    main_loop_->InitializeToolkit();
    main_loop_->MainMessageLoopStart();
    int result = main_loop_->CreateStartupTasks();
    if (result > 0)
      return result;
    // Negative: go on and run the main loop.
    return -1;
  }

  int Run() override {
    main_loop_->RunMainMessageLoopParts();
    return main_loop_->result_code();
  }

  void Shutdown() override {
    if (shutdown_ || !main_loop_)
      return;
    shutdown_ = true;
    main_loop_->ShutdownThreadsAndCleanUp();
    main_loop_.reset();
  }

 private:
  bool initialized_ = false;
  bool shutdown_ = false;
  std::unique_ptr<BrowserMainLoop> main_loop_;
};

}  // namespace

std::unique_ptr<BrowserMainRunner> BrowserMainRunner::Create() {
  return std::unique_ptr<BrowserMainRunner>(new BrowserMainRunnerImpl());
}

}  // namespace content
