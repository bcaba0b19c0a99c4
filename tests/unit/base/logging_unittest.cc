// Copyright (c) The qv authors.

#include "base/logging.h"

#include <fcntl.h>
#include <unistd.h>

#include <regex>
#include <string>

#include "base/command_line.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/process/process_handle.h"
#include "base/strings/string_number_conversions.h"
#include "gtest/gtest.h"

namespace logging {
namespace {

// Restores the process-wide logging state after each test.
class LoggingTest : public testing::Test {
 protected:
  // Each test gets its own directory, so log files never carry over between tests. A fatal failure
  // here makes gtest skip the test body.
  void SetUp() override { ASSERT_TRUE(temp_dir_.CreateUniqueTempDir()); }

  // Runs before the fixture's members are destroyed, so logging is given default settings again
  // while the temporary directory still exists.
  void TearDown() override {
    LoggingSettings defaults;
    InitLogging(defaults);
    SetLogItems(false, false, true, false);
    SetMinLogLevel(LOG_INFO);
    // Set after InitLogging because VerboseLevelFromSwitch expects that call to pick up a level
    // from the command line.
    SetVlogLevel(-1);
  }

  base::FilePath LogFile() const { return temp_dir_.path().Append("x.log"); }

  // Reads the whole file while logging may still have it open, so the tests rely on each message
  // reaching the file before LOG returns.
  std::string ReadLog() const {
    std::string contents;
    base::ReadFileToString(LogFile(), &contents);
    return contents;
  }

  // The file path is set for every destination, including LOG_NONE, which lets a test show that
  // naming a file is not enough to create it.
  bool InitToFile(uint32_t dest, OldFileDeletionState delete_old) {
    LoggingSettings settings;
    settings.logging_dest = dest;
    settings.log_file = LogFile().value();
    settings.delete_old = delete_old;
    return InitLogging(settings);
  }

  base::ScopedTempDir temp_dir_;
};

// Captures what is written to stderr while it lives.
class StderrCapture {
 public:
  explicit StderrCapture(const base::FilePath& file) : file_(file) {
    // Pushes out text buffered before the capture, so that it goes to the real stderr and not into
    // the file.
    fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int fd = open(file.value().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Redirecting the descriptor itself catches direct writes to it as well as output through
    // stdio.
    dup2(fd, STDERR_FILENO);
    close(fd);
  }
  // Covers a test that leaves early without calling Finish.
  ~StderrCapture() { Restore(); }
  // Restoring comes first because it flushes buffered text into the file that is read next.
  std::string Finish() {
    Restore();
    std::string contents;
    base::ReadFileToString(file_, &contents);
    return contents;
  }

 private:
  void Restore() {
    // Makes a second call harmless: Finish restores, and the destructor then finds nothing to do.
    if (saved_ < 0)
      return;
    // Must come before dup2, while the descriptor still points at the file; otherwise buffered
    // text would end up on the real stderr.
    fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  base::FilePath file_;
  // Duplicate of the original stderr, or -1 when there is nothing to restore.
  int saved_ = -1;
};

TEST_F(LoggingTest, WritesFormattedLinesToFile) {
  ASSERT_TRUE(InitToFile(LOG_TO_FILE, DELETE_OLD_LOG_FILE));
  SetLogItems(true, false, true, false);
  LOG(WARNING) << "hello " << 42;
  // Has to stay directly below the LOG statement, since it works out that statement's line number
  // by subtracting one.
  int line = __LINE__ - 1;
  std::string log = ReadLog();
  // "[pid:MMDD/HHMMSS.mmm:WARNING:logging_unittest.cc(N)] hello 42\n", with
  // no thread id between the pid and the timestamp.
  std::string expected_prefix =
      "[" + base::IntToString(base::GetCurrentProcId()) + ":";
  EXPECT_EQ(0u, log.find(expected_prefix)) << log;
  std::regex pattern(
      "\\[[0-9]+:[0-9]{4}/"
      "[0-9]{6}\\.[0-9]{3}:WARNING:logging_unittest\\.cc\\(" +
      std::to_string(line) + "\\)\\] hello 42\n");
  // regex_match must consume the whole log, so this also proves that exactly one line was written.
  EXPECT_TRUE(std::regex_match(log, pattern)) << log;
}

TEST_F(LoggingTest, LogItemsSelectPrefix) {
  ASSERT_TRUE(InitToFile(LOG_TO_FILE, DELETE_OLD_LOG_FILE));
  // With all four optional items off, severity, file and line remain.
  SetLogItems(false, false, false, false);
  LOG(ERROR) << "bare";
  // Turns on everything except the timestamp, which gives the three numeric fields that the second
  // half of the pattern expects before the severity.
  SetLogItems(true, true, false, true);
  LOG(INFO) << "all";
  std::string log = ReadLog();
  std::regex pattern(
      "\\[ERROR:logging_unittest\\.cc\\([0-9]+\\)\\] bare\n"
      "\\[[0-9]+:[0-9]+:[0-9]+:INFO:logging_unittest\\.cc\\([0-9]+\\)\\] "
      "all\n");
  EXPECT_TRUE(std::regex_match(log, pattern)) << log;
}

// The file is prepared by hand, then opened in both modes in turn. The second InitLogging happens
// while logging already uses that path, and it must drop the old line as well as the appended one.
TEST_F(LoggingTest, AppendOrDeleteOldFile) {
  ASSERT_TRUE(base::WriteFile(LogFile(), std::string("old line\n")));
  ASSERT_TRUE(InitToFile(LOG_TO_FILE, APPEND_TO_OLD_LOG_FILE));
  LOG(INFO) << "appended";
  std::string log = ReadLog();
  EXPECT_EQ(0u, log.find("old line\n"));
  EXPECT_NE(std::string::npos, log.find("appended"));

  ASSERT_TRUE(InitToFile(LOG_TO_FILE, DELETE_OLD_LOG_FILE));
  LOG(INFO) << "fresh";
  log = ReadLog();
  EXPECT_EQ(std::string::npos, log.find("old line"));
  EXPECT_EQ(std::string::npos, log.find("appended"));
  EXPECT_NE(std::string::npos, log.find("fresh"));
}

TEST_F(LoggingTest, LogNoneWritesNothing) {
  // Logging is set up before stderr is redirected, so only what the two LOG statements emit could
  // land in the capture.
  ASSERT_TRUE(InitToFile(LOG_NONE, DELETE_OLD_LOG_FILE));
  StderrCapture capture(temp_dir_.path().Append("stderr"));
  LOG(INFO) << "info";
  LOG(ERROR) << "error";
  EXPECT_EQ("", capture.Finish());
  EXPECT_FALSE(base::PathExists(LogFile()));
}

TEST_F(LoggingTest, SystemDebugLogIsStderr) {
  ASSERT_TRUE(InitToFile(LOG_TO_ALL, DELETE_OLD_LOG_FILE));
  StderrCapture capture(temp_dir_.path().Append("stderr"));
  LOG(ERROR) << "both";
  std::string err = capture.Finish();
  EXPECT_NE(std::string::npos, err.find("both\n"));
  // The two outputs must be identical byte for byte, prefix and timestamp included.
  EXPECT_EQ(err, ReadLog());
}

TEST_F(LoggingTest, MinLevelAndVerbosity) {
  ASSERT_TRUE(InitToFile(LOG_TO_FILE, DELETE_OLD_LOG_FILE));
  SetMinLogLevel(LOG_ERROR);
  int evaluated = 0;
  // The increment sits in the streamed part, so the counter reveals whether a dropped message
  // still evaluates its operands.
  LOG(WARNING) << "dropped" << ++evaluated;
  LOG(ERROR) << "kept";
  EXPECT_EQ(0, evaluated);  // A dropped message does not evaluate its stream.
  // Back to INFO so that the INFO and verbose messages below are judged on their own settings.
  SetMinLogLevel(LOG_INFO);

  EXPECT_FALSE(VLOG_IS_ON(1));
  VLOG(1) << "v1 hidden";
  // The level is an upper bound: at 2, levels 1 and 2 are on and 3 is off.
  SetVlogLevel(2);
  EXPECT_TRUE(VLOG_IS_ON(2));
  EXPECT_FALSE(VLOG_IS_ON(3));
  VLOG(1) << "v1 shown";
  LOG_IF(INFO, false) << "if false";
  LOG_IF(INFO, true) << "if true";
  std::string log = ReadLog();
  EXPECT_EQ(std::string::npos, log.find("dropped"));
  EXPECT_NE(std::string::npos, log.find(":ERROR:"));
  EXPECT_EQ(std::string::npos, log.find("v1 hidden"));
  // The label carries the level of the VLOG call, 1, and not the configured threshold, 2.
  EXPECT_NE(std::string::npos, log.find(":VERBOSE1:"));
  EXPECT_NE(std::string::npos, log.find("v1 shown"));
  EXPECT_EQ(std::string::npos, log.find("if false"));
  EXPECT_NE(std::string::npos, log.find("if true"));
}

TEST_F(LoggingTest, VerboseLevelFromSwitch) {
  // Clears the process-wide command line so that Init takes the arguments below. It is cleared
  // again at the end so that the switch does not reach other tests.
  base::CommandLine::Reset();
  const char* argv[] = {"prog", "--v=3"};
  base::CommandLine::Init(2, argv);
  // Must follow CommandLine::Init, since the verbosity is expected to come from the switch.
  ASSERT_TRUE(InitToFile(LOG_TO_FILE, DELETE_OLD_LOG_FILE));
  EXPECT_TRUE(VLOG_IS_ON(3));
  EXPECT_FALSE(VLOG_IS_ON(4));
  base::CommandLine::Reset();
}

TEST_F(LoggingTest, NotImplementedNamesTheFunction) {
  ASSERT_TRUE(InitToFile(LOG_TO_FILE, DELETE_OLD_LOG_FILE));
  NOTIMPLEMENTED();
  // TEST_F puts the body into a TestBody method of a class named after the test, so both names are
  // looked for, with loose gaps for differences in how compilers spell a function's signature.
  std::regex pattern(
      ".*:ERROR:logging_unittest\\.cc\\([0-9]+\\)\\] Not implemented reached "
      "in .*NotImplementedNamesTheFunction.*TestBody.*\n");
  EXPECT_TRUE(std::regex_match(ReadLog(), pattern)) << ReadLog();
}

// The parent directories do not exist, so opening the file fails. InitLogging has to report that,
// and logging afterwards must still be harmless.
TEST_F(LoggingTest, UnwritableFileFails) {
  LoggingSettings settings;
  settings.logging_dest = LOG_TO_FILE;
  settings.log_file = temp_dir_.path().Append("no/such/dir/x.log").value();
  EXPECT_FALSE(InitLogging(settings));
  LOG(ERROR) << "must not crash";
}

TEST_F(LoggingTest, HandlerSeesMessages) {
  // Static because the handler is a lambda without captures and cannot reach the test's locals.
  static std::string* seen = new std::string;
  static size_t start = 0;
  SetLogMessageHandler([](int severity, const char* file, int line,
                          size_t message_start, const std::string& str) {
    *seen = str;
    // Offset at which the prefix ends, so the substring compared below is the message alone plus
    // the newline that logging adds.
    start = message_start;
    return true;
  });
  LOG(INFO) << "to handler";
  // TearDown does not clear the handler, so it has to be removed here.
  SetLogMessageHandler(nullptr);
  EXPECT_EQ("to handler\n", seen->substr(start));
}

TEST(LoggingDeathTest, FailedChecksAbortWithMessage) {
  // In this style gtest runs the test binary again for each death test instead of continuing in a
  // forked copy, which avoids trouble with other threads.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  int a = 1, b = 2;
  EXPECT_DEATH(CHECK(a == b) << "extra", "Check failed: a == b\\. extra");
  // The comparison macros print both operand values, and streamed text follows the closing
  // parenthesis directly. Plain CHECK puts a full stop and a space before it.
  EXPECT_DEATH(CHECK_EQ(a, b) << "why",
               "Check failed: a == b \\(1 vs\\. 2\\)why");
  EXPECT_DEATH(CHECK_GT(a, b), "Check failed: a > b \\(1 vs\\. 2\\)");
  EXPECT_DEATH(LOG(FATAL) << "fatal text", "fatal text");
  // FATAL reaches stderr even with LOG_NONE.
  EXPECT_DEATH(
      {
        LoggingSettings settings;
        settings.logging_dest = LOG_NONE;
        InitLogging(settings);
        CHECK(false) << "silent?";
      },
      "Check failed: false\\. silent\\?");
}

TEST(LoggingDeathTest, PassingChecksDoNothing) {
  int evaluated = 0;
  // The message of a passing check must not be evaluated, so the counter is still zero below.
  CHECK(true) << ++evaluated;
  CHECK_EQ(1, 1) << ++evaluated;
  CHECK_LE(1, 2);
  CHECK_NE(1, 2);
  EXPECT_EQ(0, evaluated);
  // The macros nest in if/else without capturing the else.
  bool else_taken = false;
  // The counter is zero, so the else branch must run. If CHECK_EQ expanded to a bare if, the else
  // would attach to that instead and the flag would stay false.
  if (evaluated)
    CHECK_EQ(1, 1);
  else
    else_taken = true;
  EXPECT_TRUE(else_taken);
}

}  // namespace
}  // namespace logging
