/*
 * Checks that the switches the shell adds to its own command line are removed again from the
 * command line text, wherever they stand and however often they repeat, with their separating
 * spaces.
 */
#include "src/shell_browser_main_parts.h"

#include <gtest/gtest.h>

namespace content {
namespace {

TEST(ShellBrowserMainPartsTest, StripsSelfAppendedSwitchesAsWholeArguments) {
  // In the quoted case the switch's text is part of a larger argument, so it must stay.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"/bin/qv app --no-sandbox --process-per-tab", "/bin/qv app"},
      {"/bin/qv --allow-file-access-from-files app", "/bin/qv app"},
      {"/bin/qv --enable-experimental-web-platform-features app --no-sandbox "
       "--no-sandbox",
       "/bin/qv app"},
      // Longer switches and values that begin with a name are kept.
      {"/bin/qv --no-sandboxed --process-per-tab=x app",
       "/bin/qv --no-sandboxed --process-per-tab=x app"},
      {"/bin/qv \"a --no-sandbox\"", "/bin/qv \"a --no-sandbox\""},
      {"/bin/qv", "/bin/qv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(c.out, ShellBrowserMainParts::StripSelfAppendedSwitches(c.in));
  }
}

}  // namespace
}  // namespace content
