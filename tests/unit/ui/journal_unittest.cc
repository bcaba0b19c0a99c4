#include "ui/desktop/journal.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/unit/ui/desktop_test_util.h"

namespace ui {
namespace {

std::string TempPath(const char* name) {
  const char* dir = getenv("TMPDIR");
  std::string path = std::string(dir && *dir ? dir : "/tmp") + "/qv_" + name +
                     "_" + std::to_string(getpid());
  unlink(path.c_str());
  return path;
}

std::vector<DesktopValue> ReadLines(const std::string& path) {
  std::ifstream file(path);
  std::vector<DesktopValue> lines;
  std::string line;
  while (std::getline(file, line)) {
    DesktopValue value;
    std::string error;
    EXPECT_TRUE(ParseDesktopJson(line, &value, &error))
        << line << ": " << error;
    lines.push_back(value);
  }
  return lines;
}

using JournalTest = DesktopTest;

TEST_F(JournalTest, FormatsOneObjectPerLine) {
  DesktopValue fields = DesktopValue::Object();
  fields.Set("window", 2);
  fields.Set("event", "ignored");  // Cannot override the header fields.
  fields.Set("title", "a\nb");
  EXPECT_EQ(
      "{\"seq\":7,\"pid\":42,\"event\":\"window.title\",\"window\":2,"
      "\"title\":\"a\\nb\"}\n",
      Journal::FormatLine(7, 42, "window.title", fields));
}

TEST_F(JournalTest, TwoProcessesAppendWholeLines) {
  std::string path = TempPath("journal_two");
  constexpr int kLines = 300;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::unique_ptr<Journal> journal = Journal::Open(path);
    DesktopValue fields = DesktopValue::Object();
    fields.Set("text", std::string(500, 'c'));
    for (int i = 0; i < kLines && journal; ++i)
      journal->Write("child.event", fields);
    _exit(journal ? 0 : 1);
  }
  {
    std::unique_ptr<Journal> journal = Journal::Open(path);
    ASSERT_TRUE(journal);
    DesktopValue fields = DesktopValue::Object();
    fields.Set("text", std::string(700, 'p'));
    for (int i = 0; i < kLines; ++i)
      journal->Write("parent.event", fields);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::vector<DesktopValue> lines = ReadLines(path);
  ASSERT_EQ(2u * kLines, lines.size());
  // Each writer numbers its own lines 1, 2, 3...
  std::map<int64_t, int64_t> last_seq;
  for (const DesktopValue& line : lines) {
    int64_t pid = line.Find("pid")->GetInt();
    int64_t seq = line.Find("seq")->GetInt();
    EXPECT_EQ(last_seq[pid] + 1, seq);
    last_seq[pid] = seq;
    bool from_child = pid == child;
    EXPECT_EQ(from_child ? "child.event" : "parent.event",
              line.Find("event")->GetString());
  }
  EXPECT_EQ(2u, last_seq.size());
  unlink(path.c_str());
}

TEST_F(JournalTest, DesktopWritesItsEventsWhenAsked) {
  std::string path = TempPath("journal_desktop");
  setenv("QV_JOURNAL", path.c_str(), 1);
  Desktop::ResetForTesting();
  Desktop* desktop = Desktop::Get();
  DesktopWindowParams params;
  params.bounds = gfx::Rect(10, 20, 300, 200);
  params.title = "T\xC3\xA9";
  DesktopWindow* window = desktop->CreateWindow(params, nullptr);
  window->Show(DesktopWindow::ShowCommand::kNormal);
  desktop->WriteClipboardText("x");
  desktop->DestroyWindow(window->id());
  Desktop::ResetForTesting();

  std::vector<DesktopValue> lines = ReadLines(path);
  std::vector<std::string> names;
  for (const DesktopValue& line : lines)
    names.push_back(line.Find("event")->GetString());
  EXPECT_EQ(
      (std::vector<std::string>{"desktop.start", "window.create", "window.show",
                                "window.activate", "clipboard.write",
                                "window.deactivate", "window.destroy"}),
      names);
  EXPECT_EQ(getpid(), lines[1].Find("pid")->GetInt());
  EXPECT_EQ("T\xC3\xA9", lines[1].Find("title")->GetString());
  EXPECT_EQ(
      "[{\"display\":1,\"bounds\":[0,0,1920,1080],\"work_area\":[0,0,"
      "1920,1040],\"scale\":1,\"rotation\":0}]",
      lines[0].Find("displays")->ToJson());
  unlink(path.c_str());
}

TEST_F(JournalTest, UnopenableJournalIsIgnored) {
  setenv("QV_JOURNAL", "/nonexistent-dir/journal", 1);
  Desktop::ResetForTesting();
  EXPECT_EQ(nullptr, Desktop::Get()->journal());
  Desktop::Get()->WriteClipboardText("still works");
  EXPECT_EQ("still works", Desktop::Get()->clipboard_text());
}

}  // namespace
}  // namespace ui
