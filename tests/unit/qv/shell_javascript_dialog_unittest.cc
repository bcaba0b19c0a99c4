#include <memory>
#include <string>
#include <vector>

#include "base/bind.h"
#include "base/json/json_reader.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "gtest/gtest.h"
#include "src/browser/shell_javascript_dialog_manager.h"
#include "tests/unit/qv/shell_test_support.h"
#include "ui/desktop/desktop.h"
#include "url/gurl.h"

namespace content {
namespace {

// Every answer a dialog-closed callback got.
struct Answers {
  struct Answer {
    bool success;
    std::string text;
  };
  void Add(bool success, const base::string16& text) {
    got.push_back({success, base::UTF16ToUTF8(text)});
  }
  JavaScriptDialogManager::DialogClosedCallback Callback() {
    return base::Bind(&Answers::Add, base::Unretained(this));
  }
  std::vector<Answer> got;
};

// The fields of every dialog the desktop opened.
class OpenedDialogs : public ui::Desktop::EventObserver {
 public:
  OpenedDialogs() { ui::Desktop::Get()->AddEventObserver(this); }
  ~OpenedDialogs() override {
    if (ui::Desktop::HasInstance())
      ui::Desktop::Get()->RemoveEventObserver(this);
  }
  void OnDesktopEvent(const std::string& event,
                      const base::DictionaryValue& fields) override {
    if (event == "dialog.open")
      opened.push_back(fields.DeepCopy());
  }
  std::string Field(size_t index, const std::string& key) const {
    std::string text;
    if (index < opened.size())
      opened[index]->GetString(key, &text);
    return text;
  }
  std::vector<std::unique_ptr<base::DictionaryValue>> opened;
};

class ShellJavaScriptDialogTest : public test::ShellTest {
 protected:
  // Shows a dialog; false when it was suppressed.
  bool Run(ShellJavaScriptDialogManager* manager,
           JavaScriptMessageType type,
           const std::string& message,
           const std::string& default_text,
           Answers* answers,
           WebContents* contents = nullptr) {
    bool suppressed = true;
    manager->RunJavaScriptDialog(contents, GURL("file:///page.html"), "en",
                                 type, base::UTF8ToUTF16(message),
                                 base::UTF8ToUTF16(default_text),
                                 answers->Callback(), &suppressed);
    return !suppressed;
  }

  static int NewestDialog() {
    std::vector<int> open = ui::Desktop::Get()->open_dialog_ids();
    return open.empty() ? 0 : open.back();
  }

  static void AnswerWith(const std::string& json) {
    std::unique_ptr<base::Value> answer = base::JSONReader::Read(json);
    ASSERT_TRUE(answer) << json;
    ASSERT_TRUE(ui::Desktop::Get()->AnswerDialog(NewestDialog(), *answer));
  }
};

TEST_F(ShellJavaScriptDialogTest, EveryEndingAnswersExactlyOnce) {
  enum Ending { kAnswer, kDesktopClose, kCancelCall, kManagerGone };
  struct Case {
    JavaScriptMessageType type;
    Ending ending;
    std::string answer;  // For kAnswer.
    bool success;
    std::string text;
  } cases[] = {
      {JAVASCRIPT_MESSAGE_TYPE_ALERT, kAnswer, "{}", true, ""},
      {JAVASCRIPT_MESSAGE_TYPE_ALERT, kDesktopClose, "", false, ""},
      {JAVASCRIPT_MESSAGE_TYPE_CONFIRM, kAnswer, "{\"button\":\"ok\"}", true,
       ""},
      {JAVASCRIPT_MESSAGE_TYPE_CONFIRM, kAnswer, "{\"button\":\"cancel\"}",
       false, ""},
      // Texts of a confirm are not read.
      {JAVASCRIPT_MESSAGE_TYPE_CONFIRM, kAnswer, "{\"text\":\"x\"}", true, ""},
      {JAVASCRIPT_MESSAGE_TYPE_CONFIRM, kAnswer, "{\"button\":\"maybe\"}",
       false, ""},
      {JAVASCRIPT_MESSAGE_TYPE_CONFIRM, kAnswer, "true", false, ""},
      {JAVASCRIPT_MESSAGE_TYPE_PROMPT, kAnswer, "{\"text\":\"Ann\"}", true,
       "Ann"},
      // An untouched field keeps the default text; an emptied one is empty.
      {JAVASCRIPT_MESSAGE_TYPE_PROMPT, kAnswer, "{}", true, "dflt"},
      {JAVASCRIPT_MESSAGE_TYPE_PROMPT, kAnswer, "{\"text\":\"\"}", true, ""},
      // Cancel never returns the typed text.
      {JAVASCRIPT_MESSAGE_TYPE_PROMPT, kAnswer,
       "{\"button\":\"cancel\",\"text\":\"typed\"}", false, ""},
      {JAVASCRIPT_MESSAGE_TYPE_PROMPT, kDesktopClose, "", false, ""},
      {JAVASCRIPT_MESSAGE_TYPE_PROMPT, kCancelCall, "", false, ""},
      {JAVASCRIPT_MESSAGE_TYPE_CONFIRM, kManagerGone, "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " ending "
                                    << c.ending << " answer " << c.answer);
    Answers answers;
    auto manager = std::make_unique<ShellJavaScriptDialogManager>();
    ASSERT_TRUE(Run(manager.get(), c.type, "msg", "dflt", &answers));
    ASSERT_TRUE(manager->has_dialog());
    const int dialog = NewestDialog();
    ASSERT_NE(0, dialog);
    switch (c.ending) {
      case kAnswer:
        AnswerWith(c.answer);
        break;
      case kDesktopClose:
        ui::Desktop::Get()->CloseDialog(dialog);
        break;
      case kCancelCall:
        manager->CancelActiveAndPendingDialogs(nullptr);
        break;
      case kManagerGone:
        manager.reset();
        break;
    }
    ASSERT_EQ(1u, answers.got.size());
    EXPECT_EQ(c.success, answers.got[0].success);
    EXPECT_EQ(c.text, answers.got[0].text);
    // The desktop's dialog is gone and nothing answers twice later.
    EXPECT_TRUE(ui::Desktop::Get()->open_dialog_ids().empty());
    if (manager) {
      EXPECT_FALSE(manager->has_dialog());
      manager->CancelActiveAndPendingDialogs(nullptr);
    }
    manager.reset();
    EXPECT_EQ(1u, answers.got.size());
  }
}

TEST_F(ShellJavaScriptDialogTest, OneDialogAtATime) {
  // Before the manager: its destruction answers the dialog still open.
  Answers prompt, alert, leave;
  ShellJavaScriptDialogManager manager;
  ASSERT_TRUE(
      Run(&manager, JAVASCRIPT_MESSAGE_TYPE_PROMPT, "Name?", "", &prompt));
  // A second page dialog is suppressed and never answered.
  EXPECT_FALSE(Run(&manager, JAVASCRIPT_MESSAGE_TYPE_ALERT, "Hi", "", &alert));
  // A before-unload question lets the page go at once.
  manager.RunBeforeUnloadDialog(nullptr, base::UTF8ToUTF16("Unsaved"), false,
                                leave.Callback());
  ASSERT_EQ(1u, leave.got.size());
  EXPECT_TRUE(leave.got[0].success);
  EXPECT_EQ("", leave.got[0].text);
  EXPECT_EQ(1u, ui::Desktop::Get()->open_dialog_ids().size());

  // The prompt keeps its own answer.
  AnswerWith("{\"text\":\"Bo\"}");
  ASSERT_EQ(1u, prompt.got.size());
  EXPECT_EQ("Bo", prompt.got[0].text);
  EXPECT_TRUE(alert.got.empty());

  // Once answered, the next dialog shows.
  EXPECT_TRUE(Run(&manager, JAVASCRIPT_MESSAGE_TYPE_ALERT, "Hi", "", &alert));
}

TEST_F(ShellJavaScriptDialogTest, BeforeUnloadAsksWithTheQuestion) {
  // The question is the page's text plus the manager's own; it is a
  // confirm, so OK leaves and cancel stays.
  for (const std::string& page_text :
       {std::string("Unsaved work"), std::string()}) {
    SCOPED_TRACE(page_text);
    ShellJavaScriptDialogManager manager;
    OpenedDialogs dialogs;
    Answers answers;
    manager.RunBeforeUnloadDialog(nullptr, base::UTF8ToUTF16(page_text), true,
                                  answers.Callback());
    EXPECT_TRUE(manager.has_dialog());
    ASSERT_EQ(1u, dialogs.opened.size());
    EXPECT_EQ("confirm", dialogs.Field(0, "kind"));
    EXPECT_EQ(page_text + "\n\nIs it OK to leave/reload this page?",
              dialogs.Field(0, "message"));
    EXPECT_FALSE(dialogs.opened[0]->HasKey("default_text"));
    AnswerWith("{\"button\":\"cancel\"}");
    ASSERT_EQ(1u, answers.got.size());
    EXPECT_FALSE(answers.got[0].success);
  }
}

TEST_F(ShellJavaScriptDialogTest, ShellWindowOwnsItsDialogs) {
  Shell* shell = NewShell("{}", -1);
  WebContents* contents = shell->web_contents();
  auto* manager = static_cast<ShellJavaScriptDialogManager*>(
      shell->GetJavaScriptDialogManager(contents));
  // Made once and kept.
  EXPECT_EQ(manager, shell->GetJavaScriptDialogManager(contents));

  // The dialog stands over the shell's window, with the page's text as it
  // is; the window going answers it as cancelled.
  OpenedDialogs dialogs;
  Answers answers;
  ASSERT_TRUE(Run(manager, JAVASCRIPT_MESSAGE_TYPE_PROMPT, "Name?\n<b>", "",
                  &answers, contents));
  ASSERT_EQ(1u, dialogs.opened.size());
  int window_id = 0;
  dialogs.opened[0]->GetInteger("window", &window_id);
  EXPECT_EQ(DesktopWindowOf(shell)->id(), window_id);
  EXPECT_EQ("Prompt", dialogs.Field(0, "caption"));
  EXPECT_EQ("Name?\n<b>", dialogs.Field(0, "message"));
  EXPECT_TRUE(dialogs.opened[0]->HasKey("default_text"));
  delete shell;
  ASSERT_EQ(1u, answers.got.size());
  EXPECT_FALSE(answers.got[0].success);
  EXPECT_TRUE(ui::Desktop::Get()->open_dialog_ids().empty());
}

TEST_F(ShellJavaScriptDialogTest, CloseRequestCancelsTheDialogFirst) {
  // The page has a Window object, so it decides on "close" itself; it can
  // only once its dialog stops waiting.
  Shell* shell = NewShell("{}", 7);
  WebContents* contents = shell->web_contents();
  auto* manager = static_cast<ShellJavaScriptDialogManager*>(
      shell->GetJavaScriptDialogManager(contents));
  Answers answers;
  ASSERT_TRUE(Run(manager, JAVASCRIPT_MESSAGE_TYPE_PROMPT, "Name?", "x",
                  &answers, contents));
  TakeEvents();
  EXPECT_FALSE(shell->ShouldCloseWindow());
  ASSERT_EQ(1u, answers.got.size());
  EXPECT_FALSE(answers.got[0].success);
  EXPECT_EQ(std::vector<std::string>{"close"}, TakeEvents());
  EXPECT_FALSE(manager->has_dialog());
}

}  // namespace
}  // namespace content
