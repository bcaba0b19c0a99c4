/*
 * Exercises a shell's life from creation to the last window's quit, with the engine's
 * notifications and delegate calls made by hand instead of by a running renderer. Actions go in
 * through the shell, its desktop window or the notification service. Results are read from the
 * list of open shells, the desktop window's state and the events recorded by the base fixture.
 * Tests that count events first empty the record, since opening and activating windows can add to
 * it. Closing through a window is followed by running the loop until idle before the list is
 * checked.
 */
#include <memory>
#include <string>
#include <vector>

#include "base/bind.h"
#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "base/strings/utf_string_conversions.h"
#include "base/time/time.h"
#include "content/browser/frame_host/navigation_entry_impl.h"
#include "content/public/browser/navigation_controller.h"
#include "content/public/browser/notification_service.h"
#include "content/public/browser/notification_types.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/browser/render_view_host.h"
#include "src/shell_browser_main.h"
#include "tests/unit/qv/shell_test_support.h"

namespace content {
namespace test {
namespace {

using Events = std::vector<std::string>;

class ShellLifetimeTest : public ShellTest {
 protected:
  // The exit code is a global that outlives a test, and the base fixture does not reset it.
  // Clearing it on both sides keeps a 3 or 5 set here from reaching another test.
  void SetUp() override { g_exit_code = 0; }
  void TearDown() override { g_exit_code = 0; }

  // Plays the death of |process| without starting one. The process is the notification's source,
  // which lets a shell tell its own renderer from a foreign one.
  static void RendererClosed(RenderProcessHost* process, int exit_code) {
    RenderProcessHost::RendererClosedDetails details(
        base::TERMINATION_STATUS_ABNORMAL_TERMINATION, exit_code);
    // Delivery is synchronous, so passing the address of the local |details| is enough.
    NotificationService::Current()->Notify(
        NOTIFICATION_RENDERER_PROCESS_CLOSED,
        Source<RenderProcessHost>(process),
        Details<RenderProcessHost::RendererClosedDetails>(&details));
  }
};

TEST_F(ShellLifetimeTest, WindowsListAndFromRenderViewHost) {
  Shell* first = NewShell();
  Shell* second = NewShell();
  // The list keeps creation order, which later tests rely on when they take the newest shell from
  // the back.
  EXPECT_EQ((std::vector<Shell*>{first, second}), Shell::windows());
  EXPECT_EQ(second, Shell::FromRenderViewHost(
                        second->web_contents()->GetRenderViewHost()));
  EXPECT_EQ(first, Shell::FromRenderViewHost(
                       first->web_contents()->GetRenderViewHost()));
  EXPECT_EQ(nullptr, Shell::FromRenderViewHost(nullptr));
  // The shell is its contents' delegate.
  EXPECT_EQ(first, first->web_contents()->GetDelegate());
  EXPECT_TRUE(first->enable_nodejs());
}

TEST_F(ShellLifetimeTest, CloseAllDeletesEveryShellAndQuitsOnce) {
  Shell* first = NewShell("{}", 11);
  NewShell("{}", 12);
  Shell* third = NewShell("{}", 13);
  // Taken now because closing deletes the shell and its contents. Afterwards the pointer is just
  // compared, not followed.
  RenderProcessHost* last_process =
      third->web_contents()->GetRenderProcessHost();
  const int windows_before =
      static_cast<int>(ui::Desktop::Get()->GetWindows().size());
  EXPECT_EQ(3, windows_before);
  // Drops what opening three windows recorded, so the count below covers the closing alone.
  recorded_.clear();

  Shell::CloseAll();
  EXPECT_TRUE(Shell::windows().empty());
  EXPECT_TRUE(ui::Desktop::Get()->GetWindows().empty());
  // Each said "closed" to its own page, in creation order.
  ASSERT_EQ(3u, recorded().size());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ("closed", recorded()[i].text);
    EXPECT_EQ(11 + i, recorded()[i].object_id);
  }
  EXPECT_EQ(1, quits_);
  // The quit handler gets the process of the shell that closed last, here the third.
  EXPECT_EQ(last_process, last_quit_process_);
  (void)first;

  // Nothing is left to delete twice.
  base::RunLoop().RunUntilIdle();
  // With no shells left, a second call must not report another quit.
  Shell::CloseAll();
  EXPECT_EQ(1, quits_);
}

void CloseWindowOf(Shell* shell) {
  shell->window()->Close();
}

// Ends a loop that nobody else quit, so a failure shows as a flag and not as a hanging test.
void GiveUp(bool* timed_out) {
  *timed_out = true;
  base::MessageLoop::current()->QuitWhenIdle();
}

TEST_F(ShellLifetimeTest, LastShellQuitsTheRunningLoop) {
  // The default handler, as the application runs without the App object.
  Shell::SetQuitHandler(nullptr);
  // An id of -1 means there is no page object to ask, so closing the window is not held back.
  Shell* first = NewShell("{}", -1);
  Shell* second = NewShell("{}", -1);
  base::MessageLoop* loop = base::MessageLoop::current();
  // The closes are posted so that they happen inside the running loop; a quit requested before
  // Run() would not test the same thing.
  loop->PostTask(FROM_HERE, base::Bind(&CloseWindowOf, first));
  loop->PostTask(FROM_HERE, base::Bind(&CloseWindowOf, second));
  bool timed_out = false;
  loop->PostDelayedTask(FROM_HERE, base::Bind(&GiveUp, &timed_out),
                        base::TimeDelta::FromSeconds(10));
  // Returns either through the last shell's quit or, after ten seconds, through GiveUp(), and
  // |timed_out| tells which.
  base::RunLoop().Run();
  EXPECT_FALSE(timed_out);
  EXPECT_TRUE(Shell::windows().empty());
}

// A window closes at once when it has no page object or when force-close is set. Otherwise the
// page gets "close" and the answer is false; |quit| changes just the event's arguments, as in
// "close ["quit"]".
TEST_F(ShellLifetimeTest, ShouldCloseWindow) {
  struct Case {
    int id;
    bool force_close;
    bool quit;
    bool closes;
    Events events;
  } cases[] = {
      {-1, false, false, true, {}},
      {-1, false, true, true, {}},
      {1, true, false, true, {}},
      {1, true, true, true, {}},
      {1, false, false, false, {"close"}},
      {1, false, true, false, {"close [\"quit\"]"}},
  };
  // One shell can serve the whole table because ShouldCloseWindow() answers the question without
  // closing anything.
  Shell* shell = NewShell();
  for (const Case& c : cases) {
    shell->set_id(c.id);
    shell->set_force_close(c.force_close);
    TakeEvents();
    EXPECT_EQ(c.closes, shell->ShouldCloseWindow(c.quit))
        << c.id << " " << c.force_close << " " << c.quit;
    EXPECT_EQ(c.events, TakeEvents());
  }
}

TEST_F(ShellLifetimeTest, UserCloseAsksThePageFirst) {
  Shell* shell = NewShell();
  TakeEvents();
  DesktopWindowOf(shell)->UserClose();
  base::RunLoop().RunUntilIdle();
  // The shell has a page object (id 1), so the user's request turns into an event and the window
  // stays.
  ASSERT_EQ(1u, Shell::windows().size());
  EXPECT_EQ((Events{"close"}), TakeEvents());

  // The page agrees by setting force-close and closing.
  shell->set_force_close(true);
  shell->window()->Close();
  base::RunLoop().RunUntilIdle();
  EXPECT_TRUE(Shell::windows().empty());
  EXPECT_EQ(1, quits_);
}

TEST_F(ShellLifetimeTest, WindowWithoutPageObjectClosesAtOnce) {
  Shell* first = NewShell("{}", -1);
  Shell* second = NewShell("{}", -1);
  DesktopWindowOf(first)->UserClose();
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ((std::vector<Shell*>{second}), Shell::windows());
  // Another shell is still open, so closing the first must not quit.
  EXPECT_EQ(0, quits_);
  DesktopWindowOf(second)->UserClose();
  base::RunLoop().RunUntilIdle();
  EXPECT_TRUE(Shell::windows().empty());
  EXPECT_EQ(1, quits_);
  EXPECT_EQ(Events(), TakeEvents());
}

TEST_F(ShellLifetimeTest, SendEvent) {
  Shell* shell = NewShell("{}", -1);
  shell->SendEvent("loaded");
  // Without a page object there is no receiver, so the event is dropped and not kept for later.
  EXPECT_TRUE(recorded().empty());

  shell->set_id(7);
  base::ListValue args;
  args.AppendInteger(3);
  args.AppendString("x");
  shell->SendEvent("custom", args);
  shell->SendEvent("progress", "0.5");
  // An empty string argument means no arguments at all, while "0.5" above travels as a list with
  // one string. That is why the texts below are "empty" and "progress ["0.5"]".
  shell->SendEvent("empty", "");
  ASSERT_EQ(3u, recorded().size());
  const int routing_id =
      shell->web_contents()->GetRenderViewHost()->GetRoutingID();
  for (const SentEvent& event : recorded()) {
    EXPECT_EQ(routing_id, event.routing_id);
    EXPECT_EQ(7, event.object_id);
  }
  EXPECT_EQ((Events{"custom [3,\"x\"]", "progress [\"0.5\"]", "empty"}),
            TakeEvents());
}

TEST_F(ShellLifetimeTest, ExitCodeOfAForeignRenderer) {
  Shell* shell = NewShell();
  // Some other contents' process.
  std::unique_ptr<WebContents> other(
      WebContents::Create(WebContents::CreateParams(&env_.browser_context())));
  // The exit code is taken from any renderer, but the process belongs to no shell here, so no
  // window may close.
  RendererClosed(other->GetRenderProcessHost(), 3);
  EXPECT_EQ(3, g_exit_code);
  RendererClosed(other->GetRenderProcessHost(), 5);
  EXPECT_EQ(5, g_exit_code);  // The later one wins.
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ((std::vector<Shell*>{shell}), Shell::windows());
  EXPECT_FALSE(shell->force_close());
}

TEST_F(ShellLifetimeTest, ExitCodeOfItsOwnRendererClosesTheShell) {
  Shell* shell = NewShell();
  // Fetched while the shell still exists, for the comparison with the quit handler's argument at
  // the end.
  RenderProcessHost* process = shell->web_contents()->GetRenderProcessHost();
  TakeEvents();
  RendererClosed(process, 3);
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(3, g_exit_code);
  // Closed without asking the page (no "close"); the window loses
  // activation as it goes.
  EXPECT_TRUE(Shell::windows().empty());
  EXPECT_EQ((Events{"blur", "closed"}), TakeEvents());
  EXPECT_EQ(1, quits_);
  EXPECT_EQ(process, last_quit_process_);
}

TEST_F(ShellLifetimeTest, TitleFromItsOwnContents) {
  Shell* shell = NewShell();
  // A second shell with its own title shows that the notification is matched by its source and not
  // applied to all windows.
  Shell* other = NewShell(R"({"title": "other"})");
  NavigationEntryImpl entry;
  entry.SetTitle(base::UTF8ToUTF16("Hello"));
  NotificationService::Current()->Notify(
      NOTIFICATION_NAV_ENTRY_TITLE_UPDATED,
      Source<WebContents>(shell->web_contents()),
      Details<NavigationEntry>(&entry));
  EXPECT_EQ("Hello", DesktopWindowOf(shell)->title());
  EXPECT_EQ("other", DesktopWindowOf(other)->title());
  // No entry: nothing changes.
  NotificationService::Current()->Notify(
      NOTIFICATION_NAV_ENTRY_TITLE_UPDATED,
      Source<WebContents>(shell->web_contents()),
      Details<NavigationEntry>(static_cast<NavigationEntry*>(nullptr)));
  EXPECT_EQ("Hello", DesktopWindowOf(shell)->title());
}

TEST_F(ShellLifetimeTest, DraggableRegionsMessage) {
  Shell* shell = NewShell(R"({"frame": false, "toolbar": false})");
  std::vector<qv::DraggableRegion> regions(1);
  regions[0].draggable = true;
  // The region spans x 0 to 100 and y 0 to 20, so the point (50, 10) tested below falls inside it.
  regions[0].bounds = gfx::Rect(0, 0, 100, 20);
  QvViewHostMsg_UpdateDraggableRegions message(
      shell->web_contents()->GetRoutingID(), regions);
  EXPECT_TRUE(shell->OnMessageReceived(message));
  EXPECT_TRUE(AuraOf(shell)->IsInDraggableRegion(gfx::Point(50, 10)));

  // Other messages are left to other observers.
  QvViewMsg_Object_On_Event other(1, 1, "x", base::ListValue());
  EXPECT_FALSE(shell->OnMessageReceived(other));
}

TEST_F(ShellLifetimeTest, DelegateEvents) {
  Shell* shell = NewShell();
  TakeEvents();
  shell->LoadProgressChanged(shell->web_contents(), 0.5);
  shell->LoadProgressChanged(shell->web_contents(), 1.0);
  // A third shows the rounding to six significant digits, "0.333333"; a whole value such as 1.0 is
  // written as "1".
  shell->LoadProgressChanged(shell->web_contents(), 1.0 / 3);
  EXPECT_EQ((Events{"progress [\"0.5\"]", "progress [\"1\"]",
                    "progress [\"0.333333\"]"}),
            TakeEvents());

  // The contents never load in these tests, so a state change finds them idle and is reported as
  // "loaded".
  shell->LoadingStateChanged(shell->web_contents(), true);
  EXPECT_EQ((Events{"loaded"}), TakeEvents());

  shell->ToggleFullscreenModeForTab(shell->web_contents(), true);
  EXPECT_TRUE(shell->IsFullscreenForTabOrPending(shell->web_contents()));
  EXPECT_TRUE(DesktopWindowOf(shell)->IsFullscreen());
  shell->ToggleFullscreenModeForTab(shell->web_contents(), false);
  EXPECT_FALSE(shell->IsFullscreenForTabOrPending(shell->web_contents()));

  shell->MoveContents(shell->web_contents(), gfx::Rect(5, 6, 300, 200));
  EXPECT_EQ(gfx::Rect(5, 6, 300, 200), DesktopWindowOf(shell)->bounds());
}

TEST_F(ShellLifetimeTest, DeactivateFocusesAnotherWindow) {
  Shell* only = NewShell();
  // With no other window to take over, the desktop is left without an active one.
  only->DeactivateContents(only->web_contents());
  EXPECT_FALSE(DesktopWindowOf(only)->IsActive());

  Shell* second = NewShell();
  ASSERT_TRUE(DesktopWindowOf(second)->IsActive());
  // The new window became active when it opened, so focus has to move back to the older one.
  second->DeactivateContents(second->web_contents());
  EXPECT_TRUE(DesktopWindowOf(only)->IsActive());
}

TEST_F(ShellLifetimeTest, NewWindowManifestFromThePage) {
  Shell* opener = NewShell();
  // |json| is what the page passes as its window features. Input that is no JSON object must still
  // produce a window, with the fallback title.
  struct Case {
    const char* json;
    const char* title;
  } cases[] = {
      {R"({"title": "From page", "toolbar": false})", "From page"},
      // Not an object, or not JSON: the package's options (none here).
      {"[1, 2]", "quorvel"},
      {"{broken", "quorvel"},
      {"", "quorvel"},
  };
  for (const Case& c : cases) {
    WebContents* contents =
        WebContents::Create(WebContents::CreateParams(&env_.browser_context()));
    opener->WebContentsCreated(opener->web_contents(), 0, std::string(), GURL(),
                               contents, base::UTF8ToUTF16(c.json));
    // New shells are added at the end of the list, so the one just made for |contents| is the
    // last.
    Shell* created = Shell::windows().back();
    ASSERT_EQ(contents, created->web_contents());
    EXPECT_EQ(c.title, DesktopWindowOf(created)->title()) << c.json;
    // "show" is forced on, full screen follows the features.
    EXPECT_TRUE(DesktopWindowOf(created)->visible()) << c.json;
    EXPECT_FALSE(DesktopWindowOf(created)->IsFullscreen()) << c.json;
    // The engine navigates the new contents itself.
    EXPECT_EQ(nullptr,
              created->web_contents()->GetController().GetPendingEntry());
  }
}

TEST_F(ShellLifetimeTest, InvalidLoadURLIsRefused) {
  Shell* shell = NewShell();
  LogCapture log;
  shell->LoadURL(GURL("not a url"));
  EXPECT_TRUE(log.Contains("Unable to load URL: "));
  // The refusal comes before any navigation starts, so no pending entry is left behind.
  EXPECT_EQ(nullptr, shell->web_contents()->GetController().GetPendingEntry());
}

}  // namespace
}  // namespace test
}  // namespace content
