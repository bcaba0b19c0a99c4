/*
 * Exercises the app-wide calls and the desktop entry writer from the browser side. The argument
 * tests hand command lines straight to App, while the AppTest cases deliver page messages through
 * a window's host and read the reply, or let App send to renderer processes and inspect what a
 * test hook recorded. The windows, the hook and the object registry are shared by the whole
 * process, so AppTest closes its windows and removes its hook before it goes. The desktop entry
 * tests point XDG_DATA_HOME at a temporary folder, which makes default paths resolve inside it.
 */
#include "src/api/app/app.h"

#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/environment.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "content/common/view_messages.h"
#include "src/api/app/desktop_entry.h"
#include "tests/unit/qv_api/api_test_support.h"

namespace qvapi {
namespace test {
namespace {

using content::Shell;

// Puts a program path in front, because GetArgv takes a whole command line; the expected lists
// below leave that first element out.
std::vector<std::string> Argv(const std::vector<std::string>& args,
                              bool self_extract) {
  std::vector<std::string> argv = {"/opt/qv/qv"};
  argv.insert(argv.end(), args.begin(), args.end());
  return App::GetArgv(base::CommandLine(argv), self_extract);
}

// With `self_extract` false, the first plain argument counts as the package path and is dropped,
// one occurrence only; with true, nothing is dropped. Switches come before plain arguments either
// way, each group in typed order: a, --url=x, b, --no-toolbar loses a and becomes --url=x,
// --no-toolbar, b.
TEST(AppArgvTest, SwitchesFirstAndThePackagePathLeftOutOnce) {
  using Strings = std::vector<std::string>;
  EXPECT_EQ((Strings{"--foo", "mydir"}),
            Argv({"mydir", "--foo", "mydir"}, false));
  EXPECT_EQ((Strings{"--foo", "mydir", "mydir"}),
            Argv({"mydir", "--foo", "mydir"}, true));
  EXPECT_EQ((Strings{"--url=x", "--no-toolbar", "b"}),
            Argv({"a", "--url=x", "b", "--no-toolbar"}, false));
  // Dropping the package path has to cope with a line that has no plain argument, and must not
  // take a lone switch for it.
  EXPECT_EQ(Strings(), Argv({}, false));
  EXPECT_EQ((Strings{"--only"}), Argv({"--only"}, false));
}

TEST(AppArgvTest, SelfAppendedSwitchesTheUserDidNotType) {
  using Strings = std::vector<std::string>;
  base::CommandLine typed_sandbox(
      std::vector<std::string>{"/opt/qv/qv", "--no-sandbox", "app"});
  // AppendSwitch inserts behind the switches already there but ahead of the plain arguments, so
  // both additions land before "app". The typed and the appended --no-sandbox both stay in the
  // GetArgv list, while GetSelfAppendedArgv reports that switch once.
  typed_sandbox.AppendSwitch("no-sandbox");
  typed_sandbox.AppendSwitch("process-per-tab");
  EXPECT_EQ((Strings{"--no-sandbox", "--no-sandbox", "--process-per-tab",
                     "app"}),
            App::GetArgv(typed_sandbox, true));
  EXPECT_EQ((Strings{"--no-sandbox", "--process-per-tab"}),
            App::GetSelfAppendedArgv(typed_sandbox));

  // A typed switch such as --foo is not reported as self-appended.
  base::CommandLine plain(std::vector<std::string>{"/opt/qv/qv", "--foo"});
  EXPECT_EQ(Strings(), App::GetSelfAppendedArgv(plain));
}

// Records what App sends to renderer processes, on top of the windows and message delivery of
// ApiTest. The hook lambda captures nothing and reaches the fixture through a static pointer, so
// only one instance can record at a time.
class AppTest : public ApiTest {
 protected:
  // One message App sent to a renderer process.
  struct ProcessMessage {
    // Only for comparing. In the quit tests the windows are already closed when this is read, so
    // it must not be dereferenced.
    content::RenderProcessHost* process;
    uint32_t type;
  };

  AppTest() {
    // Set before the hook goes in, since the lambda uses the pointer without a null check.
    process_messages_ = &sent_to_processes_;
    App::SetProcessMessageHookForTesting(
        [](content::RenderProcessHost* process, const IPC::Message& message) {
          process_messages_->push_back({process, message.type()});
        });
  }
  ~AppTest() override {
    // The windows close while the hook and its vector are still in place, because the end of a
    // shell can make App send one more message. The pointer is cleared only once no hook can use
    // it.
    content::Shell::CloseAll();
    App::SetProcessMessageHookForTesting(nullptr);
    process_messages_ = nullptr;
  }

  // A window in |other|'s renderer process.
  Shell* NewWindowInProcessOf(Shell* other) {
    // Sharing the other window's site instance puts the new contents in the same renderer process,
    // which gives the tests more windows than processes.
    content::WebContents::CreateParams params(
        &env_.browser_context(), other->web_contents()->GetSiteInstance());
    return new Shell(content::WebContents::Create(params), nullptr);
  }

  std::vector<ProcessMessage> sent_to_processes_;
  static inline std::vector<ProcessMessage>* process_messages_ = nullptr;

  // Calls a static method of "App" as the page in `from` would, and returns the reply's list as
  // JSON text, so "[]" means that no value came back.
  std::string CallAppSync(Shell* from,
                          const std::string& method,
                          const std::string& arguments_json = "[]") {
    // The message constructor wants an output to point at, but the answer is read from the reply
    // the host sent, not from here.
    base::ListValue unused;
    Deliver(from, QvViewHostMsg_CallStaticMethodSync(
                      RoutingOf(from), "App", method,
                      *ParseList(arguments_json), &unused));
    return LastListReply<QvViewHostMsg_CallStaticMethodSync>();
  }
};

TEST_F(AppTest, SyncAnswers) {
  Shell* shell = NewWindow();
  // The browser context of the calling window.
  EXPECT_EQ("[\"/tmp\"]", CallAppSync(shell, "GetDataPath"));
  // Without a package there is no manifest text to give.
  EXPECT_EQ("[]", CallAppSync(shell, "GetPackage"));
  EXPECT_EQ("[false]", CallAppSync(shell, "RegisterGlobalHotKey", "[1]"));
  EXPECT_EQ("[]", CallAppSync(shell, "SetCrashDumpDir", "[\"/x\"]"));
  // A page making a sync call is blocked until a reply comes, so even an unknown method has to be
  // answered.
  EXPECT_EQ("[]", CallAppSync(shell, "NoSuchMethod"));
  // A type without static methods answers an empty list too.
  base::ListValue unused;
  Deliver(shell, QvViewHostMsg_CallStaticMethodSync(
                     RoutingOf(shell), "Window", "GetScreens",
                     base::ListValue(), &unused));
  EXPECT_EQ("[]", LastListReply<QvViewHostMsg_CallStaticMethodSync>());

  // Only the opening bracket is checked, which holds for whatever command line the test binary was
  // started with.
  std::string argv = CallAppSync(shell, "GetArgv");
  EXPECT_EQ('[', argv[0]);

  // Without a request context the rules have nowhere to go; the page is
  // answered all the same.
  EXPECT_EQ("[]", CallAppSync(shell, "SetProxyConfig", "[\"foo:80\"]"));
}

// Three windows share two renderers, so sending once per window would show up as three messages. A
// process is listed where its first window stands: first, second, first comes out as first,
// second.
TEST_F(AppTest, ProcessWideMessagesReachEachRendererOnce) {
  Shell* first = NewWindow();
  Shell* second = NewWindow();
  NewWindowInProcessOf(first);
  ASSERT_EQ(3u, Shell::windows().size());
  content::RenderProcessHost* first_process =
      first->web_contents()->GetRenderProcessHost();
  content::RenderProcessHost* second_process =
      second->web_contents()->GetRenderProcessHost();
  EXPECT_EQ(
      (std::vector<content::RenderProcessHost*>{first_process, second_process}),
      App::GetWindowProcesses());

  App::EmitOpenEvent("--foo");
  ASSERT_EQ(2u, sent_to_processes_.size());
  for (const ProcessMessage& sent : sent_to_processes_)
    EXPECT_EQ(QvMsg_Open::ID, sent.type);
  EXPECT_EQ(first_process, sent_to_processes_[0].process);
  EXPECT_EQ(second_process, sent_to_processes_[1].process);

  // The cache of the first window's renderer.
  sent_to_processes_.clear();
  base::ListValue unused;
  // Sent from the second window on purpose: the message must go to the first window's renderer,
  // not to the caller's.
  Deliver(second, QvViewHostMsg_CallStaticMethodSync(
                      RoutingOf(second), "App", "ClearCache", base::ListValue(),
                      &unused));
  ASSERT_EQ(1u, sent_to_processes_.size());
  EXPECT_EQ(QvMsg_ClearCache::ID, sent_to_processes_[0].type);
  EXPECT_EQ(first_process, sent_to_processes_[0].process);
}

TEST_F(AppTest, QuitTellsEveryRendererOnceThenClosesTheWindows) {
  // Makes the end of the last shell call App::Quit, so the Quit below is entered a second time
  // through the windows it closes.
  content::Shell::SetQuitHandler(&App::Quit);
  Shell* first = NewWindow();
  Shell* second = NewWindow();
  NewWindowInProcessOf(first);
  // Puts an object in the registry, without which the check for an empty registry below would
  // prove nothing.
  BindWindow(first);
  App::Quit();
  EXPECT_TRUE(Shell::windows().empty());
  EXPECT_EQ(0u, ObjectRegistry::Get()->size());
  // The last shell's end asked again for its renderer, which had already
  // heard will-quit.
  ASSERT_EQ(2u, sent_to_processes_.size());
  for (const ProcessMessage& sent : sent_to_processes_)
    EXPECT_EQ(static_cast<uint32_t>(ViewMsg_WillQuit::ID), sent.type);
  // With two messages in total, different processes mean that neither renderer was told twice and
  // neither was left out.
  EXPECT_NE(sent_to_processes_[0].process, sent_to_processes_[1].process);
  (void)second;

  // A last window closing on its own tells only its renderer.
  App::ResetForTesting();
  // Forgets the messages of the first part, so that the count below covers the lone window only.
  sent_to_processes_.clear();
  Shell* last = NewWindow();
  // Fetched before the delete, since the window can't be asked for its process afterwards.
  content::RenderProcessHost* last_process =
      last->web_contents()->GetRenderProcessHost();
  delete last;
  ASSERT_EQ(1u, sent_to_processes_.size());
  EXPECT_EQ(last_process, sent_to_processes_[0].process);
}

// Unforced, CloseAllWindows only sends each bound window a "close" event and leaves the closing to
// the page, so both windows remain. Forced, it closes them without waiting for an answer.
TEST_F(AppTest, CloseAllWindowsAsksEachPageUnlessForced) {
  Shell* first = NewWindow();
  Shell* second = NewWindow();
  BindWindow(first);
  BindWindow(second);
  // Throws away events from the setup, so that the exact comparison below sees the close events
  // alone.
  TakeEvents();
  App::CloseAllWindows(false, true);
  EXPECT_EQ(2u, Shell::windows().size());
  // The "quit" argument goes with the true passed as second parameter above.
  EXPECT_EQ((std::vector<std::string>{"close [\"quit\"]", "close [\"quit\"]"}),
            TakeEvents());

  App::CloseAllWindows(true, false);
  EXPECT_TRUE(Shell::windows().empty());
  EXPECT_EQ(0u, ObjectRegistry::Get()->size());
}

TEST_F(AppTest, QuitClosesEveryWindow) {
  NewWindow();
  NewWindow();
  Shell* caller = NewWindow();
  // The caller is one of the windows being closed, so its host can go away while its own message
  // is still being handled.
  Deliver(caller, QvViewHostMsg_CallStaticMethod(RoutingOf(caller), "App",
                                                 "Quit", base::ListValue()));
  EXPECT_TRUE(Shell::windows().empty());
  // The last shell's end asked to quit once.
  EXPECT_EQ(1, quits_);
}

// Gives each test a fresh data home and afterwards restores the old one, which keeps default paths
// out of the real home folder of whoever runs the tests.
class DesktopEntryTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.CreateUniqueTempDir());
    env_ = base::Environment::Create();
    // Whether the variable existed is kept apart from its value, because an unset variable has to
    // be unset again rather than left as an empty string.
    had_data_home_ = env_->GetVar("XDG_DATA_HOME", &old_data_home_);
    env_->SetVar("XDG_DATA_HOME", dir_.path().value());
  }
  void TearDown() override {
    if (had_data_home_)
      env_->SetVar("XDG_DATA_HOME", old_data_home_);
    else
      env_->UnSetVar("XDG_DATA_HOME");
  }

  std::string Read(const base::FilePath& path) {
    std::string content;
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value.
    EXPECT_TRUE(base::ReadFileToString(path, &content));
    return content;
  }

  base::ScopedTempDir dir_;
  std::unique_ptr<base::Environment> env_;
  bool had_data_home_ = false;
  std::string old_data_home_;
};

TEST_F(DesktopEntryTest, PathsFollowTheDataHome) {
  const base::FilePath apps = dir_.path().Append("applications");
  EXPECT_EQ(apps, GetDesktopEntryFolder());
  // An empty path falls back to the id as file name; a bare name, as in the next case, wins over
  // the id. Both land in the applications folder.
  EXPECT_EQ(apps.Append("my.app.desktop"),
            ResolveDesktopEntryPath("", "my.app"));
  EXPECT_EQ(apps.Append("Short.desktop"),
            ResolveDesktopEntryPath("Short", "id"));
  // An absolute path stays where it is. The suffix is added and doesn't replace another extension,
  // so a.lnk becomes a.lnk.desktop, but it isn't added twice.
  EXPECT_EQ(base::FilePath("/x/a.lnk.desktop"),
            ResolveDesktopEntryPath("/x/a.lnk", "id"));
  EXPECT_EQ(base::FilePath("/x/b.desktop"),
            ResolveDesktopEntryPath("/x/b.desktop", "id"));
  // A parent reference gives an empty path, in relative and absolute input alike, even where it
  // would lead to a harmless place such as /y.
  EXPECT_TRUE(ResolveDesktopEntryPath("../../.bashrc", "id").empty());
  EXPECT_TRUE(ResolveDesktopEntryPath("/x/../y", "id").empty());
}

TEST_F(DesktopEntryTest, CreateThenUpdateKeepsOtherKeys) {
  const base::FilePath path = dir_.path().Append("a.desktop");
  // The space in the program path shows that Exec is written in quotes.
  ASSERT_TRUE(WriteDesktopEntry(path, base::FilePath("/opt/my app/qv"),
                                "com.example", "Example"));
  std::string content = Read(path);
  EXPECT_EQ(0u, content.find("[Desktop Entry]\n"));
  EXPECT_NE(std::string::npos, content.find("Name=Example\n"));
  EXPECT_NE(std::string::npos, content.find("Exec=\"/opt/my app/qv\"\n"));
  EXPECT_NE(std::string::npos, content.find("StartupWMClass=com.example\n"));

  // Exec stands in two groups here, and only the one under [Desktop Entry] may change. The name
  // already in the file also wins over the one passed in, hence "Ignored".
  ASSERT_TRUE(base::WriteFile(
      path, std::string("[Desktop Entry]\nName=Mine\nExec=old\nIcon=x.png\n"
                        "[Other]\nExec=keep\n")));
  ASSERT_TRUE(
      WriteDesktopEntry(path, base::FilePath("/opt/qv"), "id2", "Ignored"));
  content = Read(path);
  EXPECT_NE(std::string::npos, content.find("Name=Mine\n"));
  EXPECT_NE(std::string::npos, content.find("Icon=x.png\n"));
  EXPECT_NE(std::string::npos, content.find("Exec=\"/opt/qv\"\n"));
  EXPECT_EQ(std::string::npos, content.find("Exec=old"));
  EXPECT_NE(std::string::npos, content.find("[Other]\nExec=keep\n"));
  EXPECT_NE(std::string::npos, content.find("X-Qv-AppId=id2\n"));
}

TEST_F(DesktopEntryTest, RefusesMissingFoldersLinksAndFolders) {
  EXPECT_FALSE(WriteDesktopEntry(dir_.path().Append("no/such/a.desktop"),
                                 base::FilePath("/q"), "id", "n"));
  const base::FilePath link = dir_.path().Append("l.desktop");
  // The target doesn't exist, so a write that followed the link would create it, which the
  // PathExists check below would notice.
  ASSERT_TRUE(base::CreateSymbolicLink(dir_.path().Append("target"), link));
  EXPECT_FALSE(WriteDesktopEntry(link, base::FilePath("/q"), "id", "n"));
  EXPECT_FALSE(base::PathExists(dir_.path().Append("target")));
  const base::FilePath folder = dir_.path().Append("d.desktop");
  ASSERT_TRUE(base::CreateDirectory(folder));
  EXPECT_FALSE(WriteDesktopEntry(folder, base::FilePath("/q"), "id", "n"));
}

// The path is quoted even without a space in it. A percent sign is doubled because it starts a
// field code in Exec, and a dollar sign gets two backslashes in the file, since the value is
// unescaped once as a string and once more as a quoted argument. So /a$x%/qv is written as
// "/a\\$x%%/qv".
TEST(DesktopEntryExecTest, QuotesAndEscapes) {
  EXPECT_EQ("\"/a b/qv\"", QuoteDesktopEntryExec("/a b/qv"));
  EXPECT_EQ("\"/a\\\\$x%%/qv\"", QuoteDesktopEntryExec("/a$x%/qv"));
}

}  // namespace
}  // namespace test
}  // namespace qvapi
