/*
 * Checks three free functions of the shell's debugging port: the port number read from the command
 * line, the URLs that may be opened through the port for a given package root, and the name given
 * to a numeric target type. The first two run tables of cases. The URL table is backed by real
 * files in a temporary directory, so links and missing files are judged on disk.
 */
#include "src/shell_devtools_delegate.h"

#include <unistd.h>

#include "base/command_line.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "gtest/gtest.h"
#include "url/file_url.h"
#include "url/gurl.h"

namespace content {

TEST(ShellDevToolsDelegateTest, RemoteDebuggingPortRule) {
  struct Case {
    const char* value;  // Null: no switch.
    // Zero means no port. The table puts the limits at 1 and 65534, and a value with a stray
    // character, such as "9222x" or " 80", counts as no port.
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

TEST(ShellDevToolsDelegateTest, PortOpensOnlyFilesOfThePackage) {
  base::ScopedTempDir dir;
  ASSERT_TRUE(dir.CreateUniqueTempDir());
  const base::FilePath root = dir.path().Append("app");
  const base::FilePath outside = dir.path().Append("evil.html");
  ASSERT_TRUE(base::CreateDirectory(root.Append("sub")));
  for (const base::FilePath& file :
       {root.Append("index.html"), root.Append("sub/page.html"), outside})
    ASSERT_EQ(1, base::WriteFile(file, "x", 1));
  // The link's own path lies under |root| but its target does not, so comparing path prefixes
  // alone would fail this case.
  ASSERT_EQ(0, symlink(outside.value().c_str(),
                       root.Append("link.html").value().c_str()));
  struct Case {
    GURL url;
    bool allowed;
  } cases[] = {
      {net::FilePathToFileURL(root.Append("index.html")), true},
      {net::FilePathToFileURL(root.Append("sub/page.html")), true},
      {GURL(net::FilePathToFileURL(root).spec() + "/sub/../index.html"), true},
      {net::FilePathToFileURL(outside), false},
      {GURL(net::FilePathToFileURL(root).spec() + "/../evil.html"), false},
      {net::FilePathToFileURL(root.Append("link.html")), false},
      {net::FilePathToFileURL(root.Append("missing.html")), false},
      {GURL("file:///etc/hostname"), false},
      {GURL("http://127.0.0.1:8000/"), true},
      {GURL("app://x/index.html"), true},
      {GURL("about:blank"), true},
      {GURL(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.allowed, MayOpenThroughDebuggingPort(c.url, root))
        << c.url.possibly_invalid_spec();
  }
  // With an empty root no package is known, so even an existing file is refused.
  EXPECT_FALSE(MayOpenThroughDebuggingPort(
      net::FilePathToFileURL(root.Append("index.html")), base::FilePath()));
}

TEST(ShellDevToolsDelegateTest, TargetTypeNames) {
  EXPECT_EQ("page", DevToolsTargetTypeName(0));
  EXPECT_EQ("other", DevToolsTargetTypeName(1));
  EXPECT_EQ("service_worker", DevToolsTargetTypeName(2));
  EXPECT_EQ("other", DevToolsTargetTypeName(3));
}

}  // namespace content
