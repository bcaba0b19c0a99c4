// Copyright (c) The qv authors.

#include "base/command_line.h"

#include <string.h>

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace base {
namespace {

// Checks CommandLine from three sides: splitting an argument list into program, switches and
// positional arguments; writing and re-reading the single-string form with its quoting; and the
// UTF-8 argv block and process-wide instance. Many tests build input through Parse and compare
// argv(), which lists switches ahead of positional arguments whatever the input order. The tests
// share only the process-wide instance, which ProcessCommandLine resets before and after use.
typedef CommandLine::StringVector Args;

CommandLine Parse(const Args& args) {
  return CommandLine(args);
}

TEST(CommandLineTest, ParsesSwitchesAndArguments) {
  CommandLine cl = Parse({"prog", "--foo", "-bar=1", "pos1", "--Baz=x=y",
                          "--empty=", "-", "--", "--after", "pos2"});
  EXPECT_EQ("prog", cl.GetProgram().value());
  EXPECT_TRUE(cl.HasSwitch("foo"));
  EXPECT_EQ("", cl.GetSwitchValueASCII("foo"));
  EXPECT_EQ("1", cl.GetSwitchValueASCII("bar"));
  // Names are case-sensitive and end at the first "=".
  EXPECT_TRUE(cl.HasSwitch("Baz"));
  EXPECT_FALSE(cl.HasSwitch("baz"));
  EXPECT_EQ("x=y", cl.GetSwitchValueASCII("Baz"));
  EXPECT_TRUE(cl.HasSwitch("empty"));
  EXPECT_FALSE(cl.HasSwitch("after"));
  // A lone "-" is a positional argument. The first "--" only ends switch parsing, so GetArgs()
  // omits it although argv() keeps it.
  EXPECT_EQ((Args{"pos1", "-", "--after", "pos2"}), cl.GetArgs());
  EXPECT_EQ(4u, cl.GetSwitches().size());
  // The engine's list: program, switches, then positional arguments.
  EXPECT_EQ((Args{"prog", "--foo", "-bar=1", "--Baz=x=y", "--empty=", "pos1",
                  "-", "--", "--after", "pos2"}),
            cl.argv());
}

TEST(CommandLineTest, LastValueWinsAndMissingSwitchIsEmpty) {
  CommandLine cl = Parse({"p", "--v=1", "--v=2"});
  EXPECT_EQ("2", cl.GetSwitchValueASCII("v"));
  // A missing switch reads as "", just like one given without a value, so only HasSwitch can tell
  // the two apart.
  EXPECT_EQ("", cl.GetSwitchValueASCII("missing"));
  EXPECT_EQ("", cl.GetSwitchValuePath("missing").value());
}

TEST(CommandLineTest, NonAsciiValue) {
  CommandLine cl = Parse({"p", "--path=/tmp/caf\xC3\xA9"});
  // The ASCII getter gives "" for a value with bytes above 0x7F, while the native and path getters
  // return the same bytes unchanged.
  EXPECT_EQ("", cl.GetSwitchValueASCII("path"));
  EXPECT_EQ("/tmp/caf\xC3\xA9", cl.GetSwitchValueNative("path"));
  EXPECT_EQ("/tmp/caf\xC3\xA9", cl.GetSwitchValuePath("path").value());
}

TEST(CommandLineTest, AppendedSwitchesGoBeforeArguments) {
  CommandLine cl = Parse({"p", "file.js", "--x"});
  cl.AppendSwitch("no-sandbox");
  // The name may carry its own dashes: they are stripped first, so argv() gets "--lang=en" and not
  // "----lang=en".
  cl.AppendSwitchASCII("--lang", "en");
  cl.AppendSwitchPath("dir", FilePath("/a b"));
  cl.AppendArg("more");
  EXPECT_EQ((Args{"p", "--x", "--no-sandbox", "--lang=en", "--dir=/a b",
                  "file.js", "more"}),
            cl.argv());
  EXPECT_TRUE(cl.HasSwitch("lang"));
  EXPECT_EQ((Args{"file.js", "more"}), cl.GetArgs());
}

// At most two leading dashes are removed, so "---x" is named "-x". A token whose name would be
// empty, such as "--=v", is not a switch, and neither is one starting with "/".
TEST(CommandLineTest, ParseSwitchToken) {
  const struct {
    const char* token;
    bool is_switch;
    const char* name;
    const char* value;
  } cases[] = {
      {"--a", true, "a", ""},        {"-a", true, "a", ""},
      {"--b=x y", true, "b", "x y"}, {"--b=", true, "b", ""},
      {"--c=d=e", true, "c", "d=e"}, {"---x", true, "-x", ""},
      {"--", false, "", ""},         {"-", false, "", ""},
      {"--=v", false, "", ""},       {"plain", false, "", ""},
      {"/a", false, "", ""},         {"", false, "", ""},
  };
  for (const auto& c : cases) {
    std::string name = "unchanged", value = "unchanged";
    EXPECT_EQ(c.is_switch,
              CommandLine::ParseSwitchToken(c.token, &name, &value))
        << c.token;
    // The outputs are compared for switches only; what a rejected token leaves in them is not part
    // of the contract tested here.
    if (c.is_switch) {
      EXPECT_EQ(c.name, name) << c.token;
      EXPECT_EQ(c.value, value) << c.token;
    }
  }
}

TEST(CommandLineTest, Utf8ArgvKeepsOriginalOrderInOneBuffer) {
  const char* argv[] = {"/bin/prog", "app.js", "--flag", "caf\xC3\xA9", ""};
  CommandLine cl(5, argv);
  cl.AppendSwitch("later");
  // The UTF-8 block mirrors the argv passed to the constructor, so the switch appended above does
  // not raise the count to 6.
  ASSERT_EQ(5, cl.argc_utf8());
  char** utf8 = cl.argv_utf8();
  for (int i = 0; i < 5; ++i)
    EXPECT_STREQ(argv[i], utf8[i]);
  EXPECT_EQ(nullptr, utf8[5]);
  // Adjacent strings: each starts right after the previous one's NUL.
  for (int i = 1; i < 5; ++i)
    EXPECT_EQ(utf8[i - 1] + strlen(utf8[i - 1]) + 1, utf8[i]);

  // A copy owns its own buffer with the same layout.
  CommandLine copy(cl);
  ASSERT_EQ(5, copy.argc_utf8());
  // Different addresses show that the copy does not point into the buffer of |cl|, which could be
  // destroyed first.
  EXPECT_NE(cl.argv_utf8()[0], copy.argv_utf8()[0]);
  for (int i = 1; i < 5; ++i) {
    EXPECT_STREQ(argv[i], copy.argv_utf8()[i]);
    EXPECT_EQ(copy.argv_utf8()[i - 1] + strlen(argv[i - 1]) + 1,
              copy.argv_utf8()[i]);
  }
  CommandLine assigned(CommandLine::NO_PROGRAM);
  assigned = cl;
  EXPECT_STREQ("--flag", assigned.argv_utf8()[2]);

  CommandLine none(CommandLine::NO_PROGRAM);
  EXPECT_EQ(0, none.argc_utf8());
  // Even with no arguments the array must exist and hold its null terminator, so callers can walk
  // it without checking the count.
  EXPECT_EQ(nullptr, none.argv_utf8()[0]);
}

TEST(CommandLineTest, QuotingRoundTrip) {
  const char* awkward[] = {
      "plain",        "with space",  "",          "tab\there",     "quote\"in",
      "\"",           "\\",          "trail\\",   "trail space\\", "a\\\"b",
      "\\\\\"",       "back\\slash", "new\nline", "  lead",        "--x=a b",
      "multi  space", "caf\xC3\xA9", "'single'",
  };
  for (const char* arg : awkward) {
    std::string quoted = CommandLine::QuoteArgument(arg);
    // Each quoted text must split back into exactly one element. The empty string is the sharp
    // case: left unquoted, it would vanish and yield no element.
    EXPECT_EQ(Args{arg}, CommandLine::SplitCommandLineString(quoted))
        << "[" << arg << "] quoted as [" << quoted << "]";
  }
  // Plain arguments are not quoted at all.
  EXPECT_EQ("a\\b", CommandLine::QuoteArgument("a\\b"));

  CommandLine cl(CommandLine::NO_PROGRAM);
  cl.SetProgram(FilePath("/opt/my app/qv"));
  for (const char* arg : awkward) {
    // Text in switch form would read back as a switch.
    if (arg[0] != '-')
      cl.AppendArg(arg);
  }
  cl.AppendSwitchASCII("title", "x \"y\" z");
  cl.AppendSwitch("bare");
  CommandLine back = CommandLine::FromString(cl.GetCommandLineString());
  EXPECT_EQ(cl.argv(), back.argv());
  EXPECT_EQ("x \"y\" z", back.GetSwitchValueASCII("title"));
  EXPECT_EQ("/opt/my app/qv", back.GetProgram().value());
}

TEST(CommandLineTest, CommandLineString) {
  CommandLine cl = Parse({"/bin/qv", "--a=1", "--b=x y", "f g"});
  // Only the value is quoted, not the whole switch: --b="x y". GetArgumentsString gives the same
  // text without the program.
  EXPECT_EQ("/bin/qv --a=1 --b=\"x y\" \"f g\"", cl.GetCommandLineString());
  EXPECT_EQ("--a=1 --b=\"x y\" \"f g\"", cl.GetArgumentsString());
  // Switch-like text after "--" stays an argument across the round trip.
  CommandLine term = Parse({"p", "--", "--not-a-switch"});
  CommandLine back = CommandLine::FromString(term.GetCommandLineString());
  EXPECT_FALSE(back.HasSwitch("not-a-switch"));
  EXPECT_EQ((Args{"--not-a-switch"}), back.GetArgs());
}

TEST(CommandLineTest, SplitUnbalancedQuotes) {
  // A quote that is never closed runs to the end of the text.
  EXPECT_EQ((Args{"a b"}), CommandLine::SplitCommandLineString("\"a b"));
  EXPECT_EQ((Args{"ab", "c"}),
            CommandLine::SplitCommandLineString("  a\"\"b  c "));
  EXPECT_EQ(Args{}, CommandLine::SplitCommandLineString("   "));
  // Inside quotes, a doubled quote stands for one literal quote, giving a"b. Outside quotes, as in
  // a""b above, the pair is an empty quoted stretch and adds nothing.
  EXPECT_EQ((Args{"a\"b"}), CommandLine::SplitCommandLineString("\"a\"\"b\""));
}

TEST(CommandLineTest, AppendArgumentsAndCopySwitches) {
  CommandLine a = Parse({"a", "--x", "one"});
  CommandLine b = Parse({"b", "--y=2", "two"});
  // Passing true also takes over the program of |b|, so "a" is replaced by "b".
  a.AppendArguments(b, true);
  EXPECT_EQ("b", a.GetProgram().value());
  EXPECT_EQ((Args{"b", "--x", "--y=2", "one", "two"}), a.argv());

  const char* const kCopy[] = {"y", "absent"};
  CommandLine c(FilePath("c"));
  c.CopySwitchesFrom(b, kCopy, 2);
  EXPECT_EQ("2", c.GetSwitchValueASCII("y"));
  EXPECT_FALSE(c.HasSwitch("absent"));

  CommandLine w = Parse({"prog", "--s", "arg"});
  w.PrependWrapper("gdb  --args");
  EXPECT_EQ((Args{"gdb", "--args", "prog", "--s", "arg"}), w.argv());
  // The two wrapper words shift the place where switches are inserted, so "--t" must still land
  // after "--s" and before "arg".
  w.AppendSwitch("t");
  EXPECT_EQ((Args{"gdb", "--args", "prog", "--s", "--t", "arg"}), w.argv());
}

TEST(CommandLineTest, ProcessCommandLine) {
  CommandLine::Reset();
  EXPECT_FALSE(CommandLine::InitializedForCurrentProcess());
  const char* argv[] = {"prog", "--type=renderer", "x"};
  EXPECT_TRUE(CommandLine::Init(3, argv));
  // A second Init leaves the existing instance in place and reports false, hence the Reset before
  // the next Init below.
  EXPECT_FALSE(CommandLine::Init(3, argv));
  EXPECT_EQ("renderer",
            CommandLine::ForCurrentProcess()->GetSwitchValueASCII("type"));
  CommandLine::Reset();
  // Without arguments the process's own arguments are read.
  EXPECT_TRUE(CommandLine::Init(0, nullptr));
  EXPECT_FALSE(CommandLine::ForCurrentProcess()->GetProgram().empty());
  EXPECT_GE(CommandLine::ForCurrentProcess()->argc_utf8(), 1);
  CommandLine::Reset();
}

}  // namespace
}  // namespace base
