/*
 * Drives ContentMain in this process with a chosen process type and checks the order of the
 * delegate's hooks and the exit code. RunWithType sets the type switch, runs ContentMain with a
 * RecordingDelegate and returns the result. The delegate and TestRoleMain write to one shared log,
 * so their calls can be compared as a single sequence. g_log must point to a live vector before
 * any run.
 */
#include <string>
#include <vector>

#include "base/command_line.h"
#include "content/app/process_type_mains.h"
#include "content/public/app/content_main.h"
#include "content/public/app/content_main_delegate.h"
#include "content/public/common/content_switches.h"
#include "content/public/common/main_function_params.h"
#include "gtest/gtest.h"

namespace content {
namespace {

// Global because a role main is a plain function pointer and has no object through which to reach
// the log.
std::vector<std::string>* g_log = nullptr;

int TestRoleMain(const MainFunctionParams& params) {
  g_log->push_back("role main");
  return 42;
}

class RecordingDelegate : public ContentMainDelegate {
 public:
  explicit RecordingDelegate(int run_process_result)
      : run_process_result_(run_process_result) {}
  bool BasicStartupComplete(int* exit_code) override {
    g_log->push_back("BasicStartupComplete");
    // False lets start-up go on; true would end the process early with the exit code.
    return false;
  }
  void PreSandboxStartup() override { g_log->push_back("PreSandboxStartup"); }
  void SandboxInitialized(const std::string& type) override {
    g_log->push_back("SandboxInitialized " + type);
  }
  int RunProcess(const std::string& type,
                 const MainFunctionParams& params) override {
    g_log->push_back("RunProcess " + type);
    // -1 leaves the role to its registered main; another value, such as 5 in the test, becomes the
    // exit code and that main is skipped.
    return run_process_result_;
  }
  void ProcessExiting(const std::string& type) override {
    g_log->push_back("ProcessExiting " + type);
  }

 private:
  int run_process_result_;
};

int RunWithType(const std::string& type, int run_process_result) {
  // The switch is added to the process-wide command line, so a copy is restored afterwards;
  // otherwise the type would leak into later runs and tests.
  base::CommandLine saved = *base::CommandLine::ForCurrentProcess();
  base::CommandLine::ForCurrentProcess()->AppendSwitchASCII(
      switches::kProcessType, type);
  RecordingDelegate delegate(run_process_result);
  int exit_code = ContentMain(ContentMainParams(&delegate));
  *base::CommandLine::ForCurrentProcess() = saved;
  return exit_code;
}

TEST(ContentMainTest, HooksInOrderAndRoleMains) {
  std::vector<std::string> log;
  g_log = &log;
  RegisterProcessTypeMain("test-role", &TestRoleMain);
  EXPECT_EQ(42, RunWithType("test-role", -1));
  EXPECT_EQ((std::vector<std::string>{
                "BasicStartupComplete", "PreSandboxStartup",
                "SandboxInitialized test-role", "RunProcess test-role",
                "role main", "ProcessExiting test-role"}),
            log);

  // The delegate ran the role itself.
  log.clear();
  EXPECT_EQ(5, RunWithType("test-role", 5));
  // Five entries are the six of the first run less "role main".
  EXPECT_EQ(5u, log.size());
  EXPECT_EQ("ProcessExiting test-role", log.back());  // No role main.

  // A role nobody knows fails cleanly.
  log.clear();
  EXPECT_EQ(1, RunWithType("no-such-role", -1));
  EXPECT_EQ("ProcessExiting no-such-role", log.back());

  // The engine's own roles are linked in.
  EXPECT_NE(nullptr, GetProcessTypeMain(switches::kRendererProcess));
  EXPECT_NE(nullptr, GetProcessTypeMain(switches::kUtilityProcess));
  // The log is a local of this test, so the pointer must not outlive it.
  g_log = nullptr;
}

}  // namespace
}  // namespace content
