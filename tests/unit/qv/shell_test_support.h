// A browser environment for shell-window tests: a fresh desktop and
// Windows stand-ins, shells around real web contents (never loaded, so no
// renderer starts), and a record of the events the shells send to pages.

#ifndef TESTS_UNIT_QV_SHELL_TEST_SUPPORT_H_
#define TESTS_UNIT_QV_SHELL_TEST_SUPPORT_H_

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/logging.h"
#include "base/run_loop.h"
#include "base/values.h"
#include "content/public/browser/web_contents.h"
#include "gtest/gtest.h"
#include "src/browser/native_window.h"
#include "src/browser/native_window_aura.h"
#include "src/common/qv_messages.h"
#include "src/qv_shell.h"
#include "tests/unit/content/content_test_support.h"
#include "ui/desktop/desktop.h"
#include "ui/desktop/desktop_window.h"
#include "views/widget/widget.h"
#include "win/service_config.h"
#include "win/windows_version.h"

namespace content {
namespace test {

// Collects log lines (without their prefix) while it lives.
class LogCapture {
 public:
  // The log handler is a plain function without an object, so it finds the capture through the
  // static |lines_|. Use one capture at a time: the destructor sets |lines_| to null, whichever
  // instance it pointed to.
  LogCapture() {
    lines_ = &captured_;
    previous_ = logging::GetLogMessageHandler();
    logging::SetLogMessageHandler(&LogCapture::Handle);
  }
  ~LogCapture() {
    logging::SetLogMessageHandler(previous_);
    lines_ = nullptr;
  }
  // The text may stand anywhere within a line, but a match does not run across two log messages.
  bool Contains(const std::string& text) const {
    for (const std::string& line : captured_) {
      if (line.find(text) != std::string::npos)
        return true;
    }
    return false;
  }
  const std::vector<std::string>& lines() const { return captured_; }

 private:
  static bool Handle(int severity,
                     const char* file,
                     int line,
                     size_t message_start,
                     const std::string& text) {
    if (lines_)
      lines_->push_back(text.substr(message_start));
    // True marks the message as handled, so captured lines are not printed as well.
    return true;
  }

  std::vector<std::string> captured_;
  logging::LogMessageHandlerFunction previous_;
  static inline std::vector<std::string>* lines_ = nullptr;
};

// One QvViewMsg_Object_On_Event, as "name" or "name [args as JSON]".
struct SentEvent {
  int routing_id;
  int object_id;
  std::string text;
};

// Lets tests watch what shells send and when they quit. The hooks write to static members, which
// the constructor sets anew for each test; NewShell() makes the windows and the destructor closes
// those still open.
class ShellTest : public testing::Test {
 protected:
  ShellTest() {
    ui::Desktop::ResetForTesting();
    win::ServiceConfig::Reset();
    base::win::SetVersionForTesting(base::win::VERSION_WIN7);
    // Members are built before this body runs, so |recorded_| already exists when the hook's
    // pointer is set to it.
    events_ = &recorded_;
    quits_ = 0;
    last_quit_process_ = nullptr;
    // The hook captures nothing and reaches the record through the static |events_|. Messages of
    // other types are skipped.
    Shell::SetMessageHookForTesting([](const IPC::Message& message) {
      if (message.type() != QvViewMsg_Object_On_Event::ID)
        return;
      QvViewMsg_Object_On_Event::Param param;
      ASSERT_TRUE(QvViewMsg_Object_On_Event::Read(&message, &param));
      std::string text = std::get<1>(param);
      // Arguments are added just when there are some: "progress" with one string gives "progress
      // ["0.5"]", and "closed" with none stays "closed".
      if (!std::get<2>(param).empty()) {
        std::string args;
        base::JSONWriter::Write(std::get<2>(param), &args);
        text += " " + args;
      }
      events_->push_back({message.routing_id(), std::get<0>(param), text});
    });
    Shell::SetQuitHandler([](RenderProcessHost* process) {
      ++quits_;
      last_quit_process_ = process;
    });
  }

  // The order matters: shells close and pending tasks run while the hooks are still set, so late
  // events and quits land in the fixture. The desktop is reset after the windows are gone, and
  // |env_| is destroyed after this body.
  ~ShellTest() override {
    Shell::CloseAll();
    base::RunLoop().RunUntilIdle();
    Shell::SetMessageHookForTesting(nullptr);
    Shell::SetQuitHandler(nullptr);
    ui::Desktop::ResetForTesting();
  }

  // A shell whose Window object has id |window_id| (-1: none), with the
  // window options |manifest_json|.
  Shell* NewShell(const std::string& manifest_json = "{}", int window_id = 1) {
    std::unique_ptr<base::Value> parsed = base::JSONReader::Read(manifest_json);
    // Points into |parsed|, which keeps ownership and lives until this method returns.
    base::DictionaryValue* manifest = nullptr;
    EXPECT_TRUE(parsed && parsed->GetAsDictionary(&manifest)) << manifest_json;
    WebContents* contents =
        WebContents::Create(WebContents::CreateParams(&env_.browser_context()));
    Shell* shell = new Shell(contents, manifest);
    // Set after construction, so events sent by the constructor itself do not carry this id.
    shell->set_id(window_id);
    // The caller need not delete the shell: it goes with its window, or the fixture's destructor
    // closes it.
    return shell;
  }

  static qv::NativeWindowAura* AuraOf(Shell* shell) {
    return static_cast<qv::NativeWindowAura*>(shell->window());
  }
  static views::Widget* WidgetOf(Shell* shell) {
    return AuraOf(shell)->window();
  }
  static ui::DesktopWindow* DesktopWindowOf(Shell* shell) {
    return WidgetOf(shell)->desktop_window();
  }

  // The texts of the events sent since the last call.
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> texts;
    for (const SentEvent& event : recorded_)
      texts.push_back(event.text);
    // Emptied here so that successive calls give separate batches, and a call with its result
    // ignored discards earlier events.
    recorded_.clear();
    return texts;
  }
  // Unlike TakeEvents(), this leaves the record in place and also gives access to the routing and
  // object ids.
  const std::vector<SentEvent>& recorded() const { return recorded_; }

  BrowserEnvironment env_;
  std::vector<SentEvent> recorded_;

  // Static because the hooks have no fixture to refer to, which also means that one fixture at a
  // time can be live.
  static std::vector<SentEvent>* events_;
  static int quits_;
  static RenderProcessHost* last_quit_process_;
};

inline std::vector<SentEvent>* ShellTest::events_ = nullptr;
inline int ShellTest::quits_ = 0;
inline RenderProcessHost* ShellTest::last_quit_process_ = nullptr;

}  // namespace test
}  // namespace content

#endif  // TESTS_UNIT_QV_SHELL_TEST_SUPPORT_H_
