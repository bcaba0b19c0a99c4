#include "ui/desktop/journal.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/json/json_reader.h"
#include "base/values.h"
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

// Each line parsed as an object; a line that is not one fails the test.
std::vector<std::unique_ptr<base::DictionaryValue>> ReadLines(
    const std::string& path) {
  std::ifstream file(path);
  std::vector<std::unique_ptr<base::DictionaryValue>> lines;
  std::string line;
  while (std::getline(file, line)) {
    std::string error;
    std::unique_ptr<base::Value> value = base::JSONReader::ReadAndReturnError(
        line, base::JSON_PARSE_RFC, nullptr, &error);
    base::DictionaryValue* dict = nullptr;
    EXPECT_TRUE(value && value->GetAsDictionary(&dict))
        << line << ": " << error;
    if (dict) {
      lines.push_back(dict->DeepCopy());
    }
  }
  return lines;
}

int IntOf(const base::DictionaryValue& line, const char* key) {
  int value = -1;
  EXPECT_TRUE(line.GetIntegerWithoutPathExpansion(key, &value)) << key;
  return value;
}

std::string StringOf(const base::DictionaryValue& line, const char* key) {
  std::string value;
  EXPECT_TRUE(line.GetStringWithoutPathExpansion(key, &value)) << key;
  return value;
}

using JournalTest = DesktopTest;

TEST_F(JournalTest, FormatsOneObjectPerLine) {
  base::DictionaryValue fields;
  fields.SetInteger("window", 2);
  fields.SetString("event", "ignored");  // Cannot override the line's own.
  fields.SetString("title", "a\nb");
  fields.SetDouble("scale", 1.0);
  fields.SetDouble("ratio", 0.1);
  fields.Set("style", Int64ToValue(0x80000000LL));
  fields.Set("rects", base::Value::CreateNullValue());
  // Keys in sorted order; integral doubles without a fraction; integers
  // beyond 32 bits exact.
  EXPECT_EQ(
      "{\"event\":\"window.title\",\"pid\":42,\"ratio\":0.1,\"rects\":null,"
      "\"scale\":1,\"seq\":7,\"style\":2147483648,\"title\":\"a\\nb\","
      "\"window\":2}\n",
      Journal::FormatLine(7, 42, "window.title", fields));
  EXPECT_EQ("{\"event\":\"e\",\"pid\":1,\"seq\":5000000000}\n",
            Journal::FormatLine(5000000000LL, 1, "e", base::DictionaryValue()));
}

TEST_F(JournalTest, TwoProcessesAppendWholeLines) {
  std::string path = TempPath("journal_two");
  constexpr int kLines = 300;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::unique_ptr<Journal> journal = Journal::Open(path);
    base::DictionaryValue fields;
    fields.SetString("text", std::string(500, 'c'));
    for (int i = 0; i < kLines && journal; ++i)
      journal->Write("child.event", fields);
    _exit(journal ? 0 : 1);
  }
  {
    std::unique_ptr<Journal> journal = Journal::Open(path);
    ASSERT_TRUE(journal);
    base::DictionaryValue fields;
    fields.SetString("text", std::string(700, 'p'));
    for (int i = 0; i < kLines; ++i)
      journal->Write("parent.event", fields);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::vector<std::unique_ptr<base::DictionaryValue>> lines = ReadLines(path);
  ASSERT_EQ(2u * kLines, lines.size());
  // Each writer numbers its own lines 1, 2, 3...
  std::map<int, int> last_seq;
  for (const auto& line : lines) {
    int pid = IntOf(*line, "pid");
    int seq = IntOf(*line, "seq");
    EXPECT_EQ(last_seq[pid] + 1, seq);
    last_seq[pid] = seq;
    bool from_child = pid == child;
    EXPECT_EQ(from_child ? "child.event" : "parent.event",
              StringOf(*line, "event"));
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

  std::vector<std::unique_ptr<base::DictionaryValue>> lines = ReadLines(path);
  std::vector<std::string> names;
  for (const auto& line : lines)
    names.push_back(StringOf(*line, "event"));
  EXPECT_EQ(
      (std::vector<std::string>{"desktop.start", "window.create", "window.show",
                                "window.activate", "clipboard.write",
                                "window.deactivate", "window.destroy"}),
      names);
  ASSERT_EQ(7u, lines.size());
  EXPECT_EQ(getpid(), IntOf(*lines[1], "pid"));
  EXPECT_EQ("T\xC3\xA9", StringOf(*lines[1], "title"));
  EXPECT_EQ(
      "[{\"bounds\":[0,0,1920,1080],\"display\":1,\"rotation\":0,"
      "\"scale\":1,\"work_area\":[0,0,1920,1040]}]",
      FieldJson(*lines[0], "displays"));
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
