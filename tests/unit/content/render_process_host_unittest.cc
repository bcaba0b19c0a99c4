// The browser side against real renderer children (this test binary started
// with "--type=renderer"; see content_test_main_unittest.cc).

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/strings/utf_string_conversions.h"
#include "content/browser/child_process_security_policy_impl.h"
#include "content/common/view_messages.h"
#include "content/public/browser/browser_message_filter.h"
#include "content/public/browser/navigation_controller.h"
#include "content/public/browser/navigation_entry.h"
#include "content/public/browser/notification_observer.h"
#include "content/public/browser/notification_registrar.h"
#include "content/public/browser/notification_service.h"
#include "content/public/browser/notification_types.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/browser/render_process_host_observer.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/web_contents.h"
#include "content/public/browser/web_contents_observer.h"
#include "content/public/common/content_switches.h"
#include "content/public/common/result_codes.h"
#include "gtest/gtest.h"
#include "tests/unit/content/content_test_support.h"
#include "url/file_url.h"

namespace content {
namespace {

// Notification 19 from any renderer, and 13 from any contents.
class ProcessNotificationObserver : public NotificationObserver {
 public:
  // The registrar member drops both registrations when this object is destroyed. The tests declare
  // it after the BrowserEnvironment, so it goes before the environment does.
  ProcessNotificationObserver() {
    registrar_.Add(this, NOTIFICATION_RENDERER_PROCESS_CLOSED,
                   NotificationService::AllSources());
    registrar_.Add(this, NOTIFICATION_NAV_ENTRY_TITLE_UPDATED,
                   NotificationService::AllSources());
  }
  void Observe(int type,
               const NotificationSource& source,
               const NotificationDetails& details) override {
    if (type == NOTIFICATION_RENDERER_PROCESS_CLOSED) {
      // Copied by value, so that the tests can look at the details after the notification is over.
      closed.push_back(
          *Details<RenderProcessHost::RendererClosedDetails>(details).ptr());
      closed_host_ids.push_back(Source<RenderProcessHost>(source)->GetID());
    } else {
      NavigationEntry* entry = Details<NavigationEntry>(details).ptr();
      // The entry may be null. An empty string is recorded then, so each title notification still
      // leaves one element.
      titles.push_back(entry ? base::UTF16ToUTF8(entry->GetTitle()) : "");
    }
  }

  std::vector<RenderProcessHost::RendererClosedDetails> closed;
  std::vector<int> closed_host_ids;
  std::vector<std::string> titles;

 private:
  NotificationRegistrar registrar_;
};

// Turns the callbacks of a load into a list of short words, so that a test can compare the whole
// order at once. The stops are also counted, as the condition the tests wait for, and the end of
// the process is kept apart from the list in gone and gone_status.
class LoadObserver : public WebContentsObserver {
 public:
  explicit LoadObserver(WebContents* contents)
      : WebContentsObserver(contents) {}
  void RenderViewCreated(RenderViewHost* rvh) override {
    events.push_back("view");
  }
  void DidStartLoading(RenderViewHost* rvh) override {
    events.push_back("start");
  }
  void DidCommitProvisionalLoadForFrame(int64_t frame_id,
                                        bool is_main_frame,
                                        const GURL& url) override {
    events.push_back("commit");
  }
  void TitleWasSet(NavigationEntry* entry, bool explicit_set) override {
    events.push_back("title");
  }
  void DocumentLoadedInFrame(int64_t frame_id, RenderViewHost* rvh) override {
    events.push_back("document");
  }
  void DidFinishLoad(int64_t frame_id,
                     const GURL& url,
                     bool is_main_frame) override {
    events.push_back("finish");
  }
  void DidFailLoad(int64_t frame_id,
                   const GURL& url,
                   bool is_main_frame,
                   int error_code,
                   const base::string16& description) override {
    events.push_back("fail");
  }
  void DidStopLoading(RenderViewHost* rvh) override {
    events.push_back("stop");
    ++stops;
  }
  void RenderProcessGone(base::TerminationStatus status) override {
    gone_status = status;
    gone = true;
  }

  std::vector<std::string> events;
  int stops = 0;
  bool gone = false;
  base::TerminationStatus gone_status = base::TERMINATION_STATUS_MAX_ENUM;
};

class ExitObserver : public RenderProcessHostObserver {
 public:
  void RenderProcessExited(RenderProcessHost* host,
                           base::TerminationStatus status,
                           int exit_code) override {
    exited = true;
    this->status = status;
    this->exit_code = exit_code;
  }
  bool exited = false;
  // This and the exit code start at values that no row of the exit test expects, so a callback
  // that never came cannot pass for a right answer.
  base::TerminationStatus status = base::TERMINATION_STATUS_MAX_ENUM;
  int exit_code = -1;
};

// Keeps one HTML page in a temporary directory for as long as the object lives. The marker file is
// only named here, not created; the destructor tries to unlink it in any case, because rmdir
// removes a directory only when it is empty.
class ScopedPage {
 public:
  explicit ScopedPage(const std::string& html) {
    char dir_template[] = "/tmp/qv_content_rphXXXXXX";
    dir_ = mkdtemp(dir_template);
    path_ = dir_ + "/page.html";
    std::ofstream(path_) << html;
  }
  ~ScopedPage() {
    unlink(path_.c_str());
    unlink((dir_ + "/marker").c_str());
    rmdir(dir_.c_str());
  }
  GURL url() const { return net::FilePathToFileURL(base::FilePath(path_)); }
  std::string marker() const { return dir_ + "/marker"; }

 private:
  std::string dir_;
  std::string path_;
};

// Signal 0 delivers nothing and only asks whether the process can be signalled. A child that has
// exited but has not been waited for still exists in this sense, so the answer turns true only
// once the child has been reaped as well.
bool ProcessIsGone(pid_t pid) {
  return kill(pid, 0) != 0;
}

// Only starts the navigation. The rest of the load needs the message loop, so callers go on with
// env.RunUntil.
void Load(WebContents* contents, const GURL& url) {
  contents->GetController().LoadURL(url, GURL(), PAGE_TRANSITION_TYPED,
                                    std::string());
}

TEST(RenderProcessHostTest, RendererLoadsADocumentAndGoesWithItsView) {
  test::BrowserEnvironment env;
  ProcessNotificationObserver notifications;
  ScopedPage page("<html><title>Hello qv</title><body>x</body></html>");

  std::unique_ptr<WebContents> contents(
      WebContents::Create(WebContents::CreateParams(&env.browser_context())));
  LoadObserver observer(contents.get());
  Load(contents.get(), page.url());
  ASSERT_TRUE(env.RunUntil([&] { return observer.stops == 1; }));

  // The observer was attached after Create and still sees "view" first, so the view's creation is
  // announced by the load and not when the contents are made.
  EXPECT_EQ((std::vector<std::string>{"view", "start", "commit", "title",
                                      "document", "finish", "stop"}),
            observer.events);
  EXPECT_EQ("Hello qv", base::UTF16ToUTF8(contents->GetTitle()));
  EXPECT_EQ(std::vector<std::string>{"Hello qv"}, notifications.titles);
  EXPECT_EQ(page.url(), contents->GetLastCommittedURL());
  EXPECT_FALSE(contents->IsLoading());

  RenderProcessHost* process = contents->GetRenderProcessHost();
  // The ID and the pid are copied while the host exists. Once the contents are reset the process
  // pointer must not be used, and the waits below need only these two values.
  const int process_id = process->GetID();
  const pid_t pid = process->GetHandle();
  EXPECT_GT(pid, 0);
  EXPECT_NE(getpid(), pid);
  // The client was asked once, with the view already registered.
  EXPECT_EQ(std::vector<int>{process_id}, env.browser_client().appended_for);
  EXPECT_EQ(std::vector<int>{1}, env.browser_client().widgets_at_launch);
  EXPECT_EQ(contents.get(),
            WebContents::FromRenderViewHost(contents->GetRenderViewHost()));

  // The last view gone, the host goes and the child ends by itself, without
  // a notification of its end.
  contents.reset();
  // FromID giving null shows that the host is gone. The child's own end is awaited separately,
  // since the process can outlive the host object.
  EXPECT_TRUE(
      env.RunUntil([&] { return !RenderProcessHost::FromID(process_id); }));
  EXPECT_TRUE(env.RunUntil([&] { return ProcessIsGone(pid); }));
  EXPECT_TRUE(notifications.closed.empty());
}

// Runs one renderer for each row and checks that the notification, the host's observer and the
// contents agree about its end. What the exit code means depends on the status: the child's own
// code for an exit (3 or 7), the signal number for a crash (SIGSEGV), and the browser's result
// code for a renderer it killed.
TEST(RenderProcessHostTest, ExitCodesAndCrashesAreReported) {
  struct Case {
    const char* behavior;
    base::TerminationStatus status;
    int exit_code;
  } cases[] = {
      // A page ending its process with code 3.
      {"exit-after-view", base::TERMINATION_STATUS_ABNORMAL_TERMINATION, 3},
      {"exit-7", base::TERMINATION_STATUS_ABNORMAL_TERMINATION, 7},
      {"crash", base::TERMINATION_STATUS_PROCESS_CRASHED, SIGSEGV},
      // The browser ends a renderer that breaks the rules.
      {"bad-route", base::TERMINATION_STATUS_PROCESS_WAS_KILLED,
       RESULT_CODE_KILLED_BAD_MESSAGE},
      {"bad-params", base::TERMINATION_STATUS_PROCESS_WAS_KILLED,
       RESULT_CODE_KILLED_BAD_MESSAGE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behavior);
    // Each row gets a new environment, so client settings and records do not carry over to the
    // next one.
    test::BrowserEnvironment env;
    env.browser_client().renderer_behavior = c.behavior;
    ProcessNotificationObserver notifications;
    ScopedPage page("<title>t</title>");
    std::unique_ptr<WebContents> contents(
        WebContents::Create(WebContents::CreateParams(&env.browser_context())));
    LoadObserver observer(contents.get());
    ExitObserver exit_observer;
    // The host is there before the load starts, so the observer can be added early and does not
    // miss a renderer that ends at once.
    RenderProcessHost* process = contents->GetRenderProcessHost();
    process->AddObserver(&exit_observer);
    Load(contents.get(), page.url());
    ASSERT_TRUE(env.RunUntil([&] { return exit_observer.exited; }));

    // An ASSERT, because the lines below index the first element. The exact count also shows that
    // one exit is not announced twice.
    ASSERT_EQ(1u, notifications.closed.size());
    EXPECT_EQ(c.status, notifications.closed[0].status);
    EXPECT_EQ(c.exit_code, notifications.closed[0].exit_code);
    EXPECT_EQ(process->GetID(), notifications.closed_host_ids[0]);
    EXPECT_EQ(c.status, exit_observer.status);
    EXPECT_EQ(c.exit_code, exit_observer.exit_code);
    EXPECT_TRUE(observer.gone);
    EXPECT_TRUE(contents->IsCrashed());
    // The host object outlives its child: the pointer still works here, but the handle has gone
    // back to 0.
    EXPECT_EQ(0, process->GetHandle());
    // exit_observer is declared after the contents and so is destroyed before them; it has to
    // leave the host's list first.
    process->RemoveObserver(&exit_observer);
  }
}

TEST(RenderProcessHostTest, WillQuitRepliesAfterTheObserversRan) {
  test::BrowserEnvironment env;
  ScopedPage page("<title>q</title>");
  env.browser_client().will_quit_marker = page.marker();
  std::unique_ptr<WebContents> contents(
      WebContents::Create(WebContents::CreateParams(&env.browser_context())));
  LoadObserver observer(contents.get());
  Load(contents.get(), page.url());
  ASSERT_TRUE(env.RunUntil([&] { return observer.stops == 1; }));

  struct stat info;
  // The marker must not exist yet, or finding it after the reply would prove nothing.
  ASSERT_NE(0, stat(page.marker().c_str(), &info));
  // Starts at -1 so that the 0 expected below can only have come from the reply.
  int reply = -1;
  IPC::SyncMessage* message = new ViewMsg_WillQuit(&reply);
  // Send blocks until the renderer answers. The limit of 20000 ms lets the test fail instead of
  // hang if no answer comes.
  message->set_timeout_ms(20000);
  EXPECT_TRUE(contents->GetRenderProcessHost()->Send(message));
  EXPECT_EQ(0, reply);
  // The renderer's observer wrote the marker before the reply left.
  EXPECT_EQ(0, stat(page.marker().c_str(), &info));
}

// Takes load starts on IO and titles on UI, before the views see them.
class StartAndTitleFilter : public BrowserMessageFilter {
 public:
  // Both messages looked at here belong to the ViewMsgStart class, the one this filter asks for.
  StartAndTitleFilter() : BrowserMessageFilter(ViewMsgStart) {}
  // Messages are handled on IO unless they are redirected here, so leaving the thread alone is
  // what keeps the load start on IO.
  void OverrideThreadForMessage(const IPC::Message& message,
                                BrowserThread::ID* thread) override {
    if (message.type() == ViewHostMsg_UpdateTitle::ID)
      *thread = BrowserThread::UI;
  }
  // Returning true consumes the message, so the views do not get it; false lets it travel on,
  // which is how the commit still arrives. The counters grow only on the expected thread, so a
  // count of 1 proves both that the message came and where it was handled.
  bool OnMessageReceived(const IPC::Message& message) override {
    if (message.type() == ViewHostMsg_DidStartLoading::ID) {
      starts_on_io += BrowserThread::CurrentlyOn(BrowserThread::IO) ? 1 : 0;
      return true;
    }
    if (message.type() == ViewHostMsg_UpdateTitle::ID) {
      titles_on_ui += BrowserThread::CurrentlyOn(BrowserThread::UI) ? 1 : 0;
      return true;
    }
    return false;
  }
  // Atomic because it is written on IO and read by the test on the main thread. The title count is
  // touched on UI alone, so a plain int is enough for it.
  std::atomic<int> starts_on_io{0};
  int titles_on_ui = 0;

 private:
  // Private because the filter is reference counted: it is deleted when the last reference goes,
  // not by a caller.
  ~StartAndTitleFilter() override {}
};

TEST(RenderProcessHostTest, FiltersSeeMessagesFirstOnTheirThread) {
  test::BrowserEnvironment env;
  ScopedPage page("<title>filtered</title>");
  std::unique_ptr<WebContents> contents(
      WebContents::Create(WebContents::CreateParams(&env.browser_context())));
  scoped_refptr<StartAndTitleFilter> filter(new StartAndTitleFilter());
  // Added before the load, so that the first messages of the new renderer already pass through it.
  contents->GetRenderProcessHost()->AddFilter(filter.get());
  LoadObserver observer(contents.get());
  Load(contents.get(), page.url());
  // With the start consumed, no "stop" is expected among the events, so the usual wait on stops
  // would not end. The test waits for the title count and then for four events instead.
  ASSERT_TRUE(env.RunUntil([&] { return filter->titles_on_ui == 1; }));
  EXPECT_TRUE(env.RunUntil([&] { return observer.events.size() >= 4; }));
  EXPECT_EQ(1, filter->starts_on_io.load());
  // The contents saw neither the start nor the title.
  EXPECT_EQ((std::vector<std::string>{"view", "commit", "document", "finish"}),
            observer.events);
  EXPECT_TRUE(contents->GetTitle() != base::UTF8ToUTF16("filtered"));
}

TEST(RenderProcessHostTest, SyncGrantOfUniversalAccessNeedsNode) {
  // The renderer blocks on the grant (and ends with 9 on a wrong answer).
  // Only a renderer launched with "nodejs" that asks holds the permissions:
  // being launched with "nodejs" grants nothing by itself.
  struct Case {
    bool nodejs;
    bool asks;
  } cases[] = {{false, true}, {true, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "nodejs " << c.nodejs << " asks " << c.asks);
    test::BrowserEnvironment env;
    env.browser_client().renderer_behavior = c.asks ? "sync-grant" : "";
    env.browser_client().add_nodejs = c.nodejs;
    ProcessNotificationObserver notifications;
    std::unique_ptr<WebContents> contents(
        WebContents::Create(WebContents::CreateParams(&env.browser_context())));
    LoadObserver observer(contents.get());
    const int id = contents->GetRenderProcessHost()->GetID();
    ChildProcessSecurityPolicyImpl* policy =
        ChildProcessSecurityPolicyImpl::GetInstance();
    // Checked before the load as well, so that a later true must come from what happened during
    // it.
    EXPECT_FALSE(policy->HasUniversalPermissions(id));
    // A data page: navigating grants no file access by itself.
    Load(contents.get(), GURL("data:text/html,<title>granted</title>"));
    ASSERT_TRUE(env.RunUntil([&] { return observer.stops == 1; }));
    // A renderer that got a wrong answer would have ended itself, and that would show up here. For
    // the row without "nodejs" a refusal is the right answer, so that renderer stays alive too.
    EXPECT_TRUE(notifications.closed.empty());
    // Both flags are needed: {false, true} asks and is refused, {true, false} never asks, and only
    // {true, true} ends up with the permissions.
    const bool granted = c.nodejs && c.asks;
    EXPECT_EQ(granted, policy->HasUniversalPermissions(id));
    // Checks the grant by its effect too: the renderer may request a file URL exactly when it
    // holds the permissions.
    EXPECT_EQ(granted, policy->CanRequestURL(id, GURL("file:///etc/hostname")));
  }
}

TEST(RenderProcessHostTest, ChildCommandLine) {
  test::BrowserEnvironment env;
  // The command line belongs to the whole process. It is copied here and put back at the end, or
  // the switches added below would leak into the tests that run later.
  base::CommandLine saved = *base::CommandLine::ForCurrentProcess();
  base::CommandLine* browser = base::CommandLine::ForCurrentProcess();
  browser->AppendSwitch(switches::kEnableLogging);
  browser->AppendSwitchASCII(switches::kV, "1");
  browser->AppendSwitchASCII(switches::kJavaScriptFlags, "--harmony");
  browser->AppendSwitch(switches::kNoSandbox);
  // Stands for a switch that is not meant to be passed on: the child gets selected switches, not a
  // copy of the browser's line.
  browser->AppendSwitchASCII("not-for-children", "x");

  RenderProcessHostImpl host(&env.browser_context(), false);
  // Builds the line directly, so the checks need no running child.
  std::unique_ptr<base::CommandLine> child = host.BuildCommandLine();
  EXPECT_EQ("renderer", child->GetSwitchValueASCII(switches::kProcessType));
  EXPECT_TRUE(child->HasSwitch(switches::kEnableLogging));
  EXPECT_EQ("1", child->GetSwitchValueASCII(switches::kV));
  EXPECT_EQ("--harmony",
            child->GetSwitchValueASCII(switches::kJavaScriptFlags));
  EXPECT_TRUE(child->HasSwitch(switches::kNoSandbox));
  EXPECT_EQ("en-US", child->GetSwitchValueASCII(switches::kLang));
  EXPECT_FALSE(child->HasSwitch("not-for-children"));
  // Building the line asks the client exactly once to add its own switches, with this host's ID.
  EXPECT_EQ(std::vector<int>{host.GetID()}, env.browser_client().appended_for);
  *base::CommandLine::ForCurrentProcess() = saved;
}

}  // namespace
}  // namespace content
