#include "src/shell_devtools_delegate.h"

#include "base/command_line.h"
#include "gtest/gtest.h"

namespace content {

TEST(ShellDevToolsDelegateTest, RemoteDebuggingPortRule) {
  struct Case {
    const char* value;  // Null: no switch.
    int port;
  } cases[] = {
      {nullptr, 0}, {"9222", 9222}, {"1", 1},   {"65534", 65534},
      {"65535", 0}, {"0", 0},       {"-1", 0},  {"abc", 0},
      {"", 0},      {"9222x", 0},   {" 80", 0},
  };
  for (const Case& c : cases) {
    base::CommandLine command_line(base::CommandLine::NO_PROGRAM);
    if (c.value)
      command_line.AppendSwitchASCII("remote-debugging-port", c.value);
    EXPECT_EQ(c.port, GetRemoteDebuggingPort(command_line))
        << (c.value ? c.value : "(none)");
  }
}

TEST(ShellDevToolsDelegateTest, TargetTypeNames) {
  EXPECT_EQ("page", DevToolsTargetTypeName(0));
  EXPECT_EQ("other", DevToolsTargetTypeName(1));
  EXPECT_EQ("service_worker", DevToolsTargetTypeName(2));
  EXPECT_EQ("other", DevToolsTargetTypeName(3));
}

}  // namespace content
