/*
 * Runs the browser's main runner once through Initialize, Run and Shutdown, and checks what is
 * alive at each stage. PartsClient hands the runner a RecordingParts, which turns each stage
 * callback into one line of text. Those lines go to a log owned by the client, so they can still
 * be read after the runner is gone. The test then compares the whole log, so a stage that is
 * missing, repeated or out of order fails it as well.
 */
#include <string>
#include <vector>

#include "base/command_line.h"
#include "content/public/browser/browser_main_parts.h"
#include "content/public/browser/browser_main_runner.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/browser/notification_service.h"
#include "content/public/common/content_client.h"
#include "content/public/common/main_function_params.h"
#include "gtest/gtest.h"

namespace content {
namespace {

// Records each stage and which threads run at that point.
class RecordingParts : public BrowserMainParts {
 public:
  explicit RecordingParts(std::vector<std::string>* log) : log_(log) {}

  int PreCreateThreads() override {
    Record("PreCreateThreads");
    return 0;
  }
  void PreMainMessageLoopRun() override { Record("PreMainMessageLoopRun"); }
  bool MainMessageLoopRun(int* result_code) override {
    Record("MainMessageLoopRun");
    *result_code = 0;
    // True reports the loop as already run, so Run() does not wait in a real one and the test ends
    // by itself.
    return true;
  }
  void PostMainMessageLoopRun() override { Record("PostMainMessageLoopRun"); }
  void PostDestroyThreads() override { Record("PostDestroyThreads"); }

 private:
  void Record(const std::string& stage) {
    // An entry is the stage, the current thread, one mark per thread in the order of the list
    // below, then pool and notification service. "PreCreateThreads:ui....._n" reads: on UI, none
    // of the five threads up, no pool, service present.
    std::string entry = stage + ":";
    entry += BrowserThread::CurrentlyOn(BrowserThread::UI) ? "ui" : "-";
    for (BrowserThread::ID id : {BrowserThread::DB, BrowserThread::FILE,
                                 BrowserThread::PROCESS_LAUNCHER,
                                 BrowserThread::CACHE, BrowserThread::IO}) {
      entry += BrowserThread::IsThreadInitialized(id) ? "+" : ".";
    }
    entry += BrowserThread::GetBlockingPool() ? "p" : "_";
    entry += NotificationService::Current() ? "n" : "_";
    log_->push_back(entry);
  }
  std::vector<std::string>* log_;
};

class PartsClient : public ContentBrowserClient {
 public:
  BrowserMainParts* CreateBrowserMainParts(
      const MainFunctionParams& parameters) override {
    return new RecordingParts(&log);
  }
  std::vector<std::string> log;
};

TEST(BrowserMainLoopTest, ThreadsLiveBetweenPreCreateAndPostDestroy) {
  if (!GetContentClient()) {
    static ContentClient* client = new ContentClient();
    SetContentClient(client);
  }
  PartsClient client;
  // The client lives on this stack frame, so the previous one is put back before the test returns.
  ContentBrowserClient* previous = SetBrowserClientForTesting(&client);
  {
    MainFunctionParams params(*base::CommandLine::ForCurrentProcess());
    std::unique_ptr<BrowserMainRunner> runner = BrowserMainRunner::Create();
    // -1 means that start-up found no reason to exit; a value of zero or more would be an exit
    // code.
    EXPECT_EQ(-1, runner->Initialize(params));
    EXPECT_EQ(0, runner->Run());
    runner->Shutdown();
  }
  SetBrowserClientForTesting(previous);
  EXPECT_EQ((std::vector<std::string>{
                "PreCreateThreads:ui....._n",
                "PreMainMessageLoopRun:ui+++++pn",
                "MainMessageLoopRun:ui+++++pn",
                "PostMainMessageLoopRun:ui+++++pn",
                "PostDestroyThreads:ui....._n",
            }),
            client.log);
  EXPECT_FALSE(BrowserThread::IsThreadInitialized(BrowserThread::UI));
  EXPECT_EQ(nullptr, NotificationService::Current());
}

}  // namespace
}  // namespace content
