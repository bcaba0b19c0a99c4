/*
 * Loads small pages into WebContents backed by renderer processes, and checks what delegates,
 * observers, history, views, opened windows and page dialogs see of them. Most tests create
 * contents from the shared BrowserEnvironment, attach a recording delegate, load a page and run
 * the loop until a StopCounter has seen the load stop. Where the page itself would have to act,
 * the test plays the renderer and hands an IPC message straight to the contents' process host.
 * Flags on the environment's browser context and client steer which process new contents get.
 */
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/strings/utf_string_conversions.h"
#include "content/browser/child_process_security_policy_impl.h"
#include "content/browser/renderer_host/render_process_host_impl.h"
#include "content/browser/renderer_host/render_widget_host_view_impl.h"
#include "content/common/view_messages.h"
#include "content/public/browser/javascript_dialog_manager.h"
#include "content/public/browser/navigation_controller.h"
#include "content/public/browser/navigation_entry.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/render_widget_host_view.h"
#include "content/public/browser/site_instance.h"
#include "content/public/browser/web_contents.h"
#include "content/public/browser/web_contents_delegate.h"
#include "content/public/browser/web_contents_observer.h"
#include "gtest/gtest.h"
#include "ipc/ipc_message_macros.h"
#include "tests/unit/content/content_test_support.h"
#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/skia/sk_bitmap.h"
#include "url/file_url.h"

namespace content {
namespace {

// Keeps what the contents tells its delegate: lists where order matters, counters where only the
// number does.
class RecordingDelegate : public WebContentsDelegate {
 public:
  void LoadingStateChanged(WebContents* source,
                           bool to_different_document) override {
    // Asks the source for its state at the moment of the call, so the list also proves that
    // IsLoading had already changed when the delegate was told.
    loading_states.push_back(source->IsLoading());
  }
  void LoadProgressChanged(WebContents* source, double progress) override {
    progress_values.push_back(progress);
  }
  void NavigationStateChanged(const WebContents* source,
                              InvalidateTypes changed_flags) override {
    // Flags are gathered over all calls, so a test can check that a kind of change was announced
    // at some time, but not when or how often.
    invalidated |= changed_flags;
  }
  void DidNavigateMainFramePostCommit(WebContents* source) override {
    ++commits;
  }
  void CloseContents(WebContents* source) override { ++closes; }
  void ActivateContents(WebContents* source) override {
    activations.push_back(true);
  }
  void DeactivateContents(WebContents* source) override {
    activations.push_back(false);
  }

  std::vector<bool> loading_states;
  std::vector<double> progress_values;
  int invalidated = 0;
  int commits = 0;
  int closes = 0;
  std::vector<bool> activations;
};

// Counts loads from the moment it is constructed. A test creates it just before the navigation it
// wants to wait for, so that earlier stops aren't counted.
class StopCounter : public WebContentsObserver {
 public:
  explicit StopCounter(WebContents* contents) : WebContentsObserver(contents) {}
  void DidStopLoading(RenderViewHost* rvh) override { ++stops; }
  void DidStartLoading(RenderViewHost* rvh) override { ++starts; }
  int stops = 0;
  int starts = 0;
};

// Takes the renderer's load-start messages before the host sees them.
class StartInterceptor : public WebContentsObserver {
 public:
  explicit StartInterceptor(WebContents* contents)
      : WebContentsObserver(contents) {}
  bool OnMessageReceived(const IPC::Message& message) override {
    bool handled = true;
    // Only the load-start message is claimed. For any other message the map sets handled to false,
    // and the message goes on to the contents as usual.
    IPC_BEGIN_MESSAGE_MAP(StartInterceptor, message)
    IPC_MESSAGE_HANDLER(ViewHostMsg_DidStartLoading, OnStart)
    IPC_MESSAGE_UNHANDLED(handled = false)
    IPC_END_MESSAGE_MAP()
    return handled;
  }
  void OnStart() { ++intercepted; }
  int intercepted = 0;
};

// Makes a page that needs no network or file, and whose title shows which page was loaded. The
// title goes into the URL unescaped, so the callers keep to plain words.
GURL DataPage(const std::string& title) {
  return GURL("data:text/html,<title>" + title + "</title>");
}

class WebContentsTest : public testing::Test {
 protected:
  // With a site instance the new contents may share that instance's process; with null they start
  // on their own.
  std::unique_ptr<WebContents> NewContents(SiteInstance* site = nullptr) {
    return std::unique_ptr<WebContents>(WebContents::Create(
        WebContents::CreateParams(&env_.browser_context(), site)));
  }
  void LoadAndWait(WebContents* contents, const GURL& url) {
    StopCounter counter(contents);
    contents->GetController().LoadURL(url, GURL(), PAGE_TRANSITION_TYPED,
                                      std::string());
    // Both conditions are needed: the stop shows that the load is over, and the URL shows that it
    // was this page that committed. The fatal assertion leaves only this helper, so the calling
    // test still runs on to its own checks.
    ASSERT_TRUE(env_.RunUntil([&] {
      return counter.stops > 0 && contents->GetLastCommittedURL() == url;
    }));
  }

  // Declared in the fixture, so it outlives the contents that the tests hold as locals.
  test::BrowserEnvironment env_;
};

TEST_F(WebContentsTest, DelegateHearsOfTheLoad) {
  std::unique_ptr<WebContents> contents = NewContents();
  RecordingDelegate delegate;
  contents->SetDelegate(&delegate);
  LoadAndWait(contents.get(), DataPage("one"));

  // Exactly one change to loading and one back; a repeated notice for the same state would
  // lengthen the list.
  EXPECT_EQ((std::vector<bool>{true, false}), delegate.loading_states);
  // Progress starts low, rises as the document arrives and ends at 1.
  ASSERT_GE(delegate.progress_values.size(), 2u);
  EXPECT_DOUBLE_EQ(0.1, delegate.progress_values.front());
  EXPECT_DOUBLE_EQ(1.0, delegate.progress_values.back());
  // Equal neighbours are allowed, but progress must never fall.
  EXPECT_TRUE(std::is_sorted(delegate.progress_values.begin(),
                             delegate.progress_values.end()));
  EXPECT_EQ(1, delegate.commits);
  EXPECT_TRUE(delegate.invalidated & INVALIDATE_TYPE_TITLE);
  EXPECT_TRUE(delegate.invalidated & INVALIDATE_TYPE_LOAD);
  EXPECT_EQ("one", base::UTF16ToUTF8(contents->GetTitle()));

  // The delegate is asked to close before ClosePage returns, as no loop runs between the call and
  // the check.
  contents->ClosePage();
  EXPECT_EQ(1, delegate.closes);
}

TEST_F(WebContentsTest, PageFocusAndBlurReachTheDelegate) {
  std::unique_ptr<WebContents> contents = NewContents();
  RecordingDelegate delegate;
  contents->SetDelegate(&delegate);
  LoadAndWait(contents.get(), DataPage("focus"));
  // As the page's window.focus() and window.blur() send them.
  auto* process =
      static_cast<RenderProcessHostImpl*>(contents->GetRenderProcessHost());
  // Handing the message to the process host takes the same route as one from the renderer: the
  // routing id finds the view, and the view's contents call the delegate.
  process->OnMessageReceived(ViewHostMsg_Focus(contents->GetRoutingID()));
  process->OnMessageReceived(ViewHostMsg_Blur(contents->GetRoutingID()));
  EXPECT_EQ((std::vector<bool>{true, false}), delegate.activations);
}

// An observer that claims a message keeps it from the contents' own handling, here of the load
// start.
TEST_F(WebContentsTest, ObserversGetViewMessagesFirst) {
  std::unique_ptr<WebContents> contents = NewContents();
  StartInterceptor interceptor(contents.get());
  StopCounter counter(contents.get());
  contents->GetController().LoadURL(DataPage("x"), GURL(),
                                    PAGE_TRANSITION_TYPED, std::string());
  // Either event ends the wait. With the start taken away a stop may never be reported, so waiting
  // for the stop alone could run out of time.
  ASSERT_TRUE(env_.RunUntil(
      [&] { return counter.stops > 0 || interceptor.intercepted > 0; }));
  // The interceptor took the start, so the contents never began loading;
  // the title still arrived.
  EXPECT_TRUE(env_.RunUntil(
      [&] { return base::UTF16ToUTF8(contents->GetTitle()) == "x"; }));
  EXPECT_EQ(1, interceptor.intercepted);
  // The contents didn't process the start, so other observers weren't told of one either.
  EXPECT_EQ(0, counter.starts);
}

TEST_F(WebContentsTest, HistoryGoesBackAndForward) {
  std::unique_ptr<WebContents> contents = NewContents();
  NavigationController& controller = contents->GetController();
  LoadAndWait(contents.get(), DataPage("a"));
  LoadAndWait(contents.get(), DataPage("b"));
  ASSERT_EQ(2, controller.GetEntryCount());
  EXPECT_TRUE(controller.CanGoBack());
  EXPECT_FALSE(controller.CanGoForward());

  // Created after both loads, so the only stop it can count is the one from going back.
  StopCounter counter(contents.get());
  // The current entry is index 1 of two, so an offset of -1 leads to index 0, page "a".
  controller.GoToOffset(-1);
  ASSERT_TRUE(env_.RunUntil([&] { return counter.stops > 0; }));
  EXPECT_EQ(0, controller.GetLastCommittedEntryIndex());
  EXPECT_EQ(DataPage("a"), contents->GetLastCommittedURL());
  EXPECT_TRUE(controller.CanGoForward());
  // From index 0 this would be index 5, while the last is 1. The call is ignored and leaves no
  // pending entry.
  controller.GoToOffset(5);  // Out of range: nothing.
  EXPECT_EQ(nullptr, controller.GetPendingEntry());

  // A new load drops the forward entry.
  LoadAndWait(contents.get(), DataPage("c"));
  // History was a, b with a current. Loading c removes b and adds c, so the count is still 2.
  EXPECT_EQ(2, controller.GetEntryCount());
  EXPECT_EQ("c",
            base::UTF16ToUTF8(controller.GetLastCommittedEntry()->GetTitle()));
}

// Passing the opener's site instance asks for the opener's process. The test then blocks the
// sharing in two separate ways, through the browser context and through the browser client.
TEST_F(WebContentsTest, OpenedContentsJoinTheOpenerUnlessRefused) {
  std::unique_ptr<WebContents> opener = NewContents();
  LoadAndWait(opener.get(), DataPage("opener"));
  RenderProcessHost* opener_process = opener->GetRenderProcessHost();

  std::unique_ptr<WebContents> joined = NewContents(opener->GetSiteInstance());
  EXPECT_EQ(opener_process, joined->GetRenderProcessHost());
  LoadAndWait(joined.get(), DataPage("joined"));
  // One view for the opener and one for the joined contents, whose view is counted once its page
  // has loaded.
  EXPECT_EQ(2u, opener_process->GetActiveViewCount());

  env_.browser_context().new_renderer = true;
  std::unique_ptr<WebContents> fresh = NewContents(opener->GetSiteInstance());
  EXPECT_NE(opener_process, fresh->GetRenderProcessHost());
  // Put back so that the next case depends on the client's refusal alone.
  env_.browser_context().new_renderer = false;

  env_.browser_client().allow_process_reuse = false;
  std::unique_ptr<WebContents> refused = NewContents(opener->GetSiteInstance());
  EXPECT_NE(opener_process, refused->GetRenderProcessHost());

  // Without a site instance every contents gets its own process.
  std::unique_ptr<WebContents> alone = NewContents();
  EXPECT_NE(opener_process, alone->GetRenderProcessHost());
}

// Moving to another process must look like a reload in the history: same entry, same title,
// different renderer.
TEST_F(WebContentsTest, ReloadInNewProcessReplacesTheEntry) {
  std::unique_ptr<WebContents> contents = NewContents();
  LoadAndWait(contents.get(), DataPage("r"));
  const int old_id = contents->GetRenderProcessHost()->GetID();
  // Kept because kill with signal 0 sends nothing and fails once the process no longer exists,
  // which is how the end of the old renderer is seen below.
  const pid_t old_pid = contents->GetRenderProcessHost()->GetHandle();

  StopCounter counter(contents.get());
  contents->GetController().ReloadInNewProcess(false);
  ASSERT_TRUE(env_.RunUntil([&] { return counter.stops > 0; }));
  // Both are compared because the host id and the operating system's pid are separate: a new host
  // object and a new process are both required.
  EXPECT_NE(old_id, contents->GetRenderProcessHost()->GetID());
  EXPECT_NE(old_pid, contents->GetRenderProcessHost()->GetHandle());
  EXPECT_EQ(1, contents->GetController().GetEntryCount());
  EXPECT_EQ("r", base::UTF16ToUTF8(contents->GetTitle()));
  // The old process is ended.
  EXPECT_TRUE(env_.RunUntil([&] { return kill(old_pid, 0) != 0; }));

  // A plain reload stays in the process.
  const int id = contents->GetRenderProcessHost()->GetID();
  StopCounter second(contents.get());
  contents->GetController().Reload(false);
  ASSERT_TRUE(env_.RunUntil([&] { return second.stops > 0; }));
  EXPECT_EQ(id, contents->GetRenderProcessHost()->GetID());
  EXPECT_EQ("r", base::UTF16ToUTF8(contents->GetTitle()));
}

// The view exists only while a renderer widget does: none before the first load, one after it, and
// none again once the process has ended.
TEST_F(WebContentsTest, ViewLivesWithTheRendererWidget) {
  std::unique_ptr<WebContents> contents = NewContents();
  EXPECT_EQ(nullptr, contents->GetRenderWidgetHostView());
  LoadAndWait(contents.get(), DataPage("v"));
  RenderWidgetHostView* view = contents->GetRenderWidgetHostView();
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->GetBackgroundOpaque());
  // The alpha part is zero, so the background is fully transparent and must be reported as not
  // opaque.
  view->SetBackgroundColor(0x00000000);
  EXPECT_FALSE(view->GetBackgroundOpaque());
  view->SetBackgroundColorToDefault();
  EXPECT_TRUE(view->GetBackgroundOpaque());

  // No pixels in the browser: the copy fails, later.
  RenderWidgetHost* widget = contents->GetRenderViewHost();
  int calls = 0;
  // Starts as true so that the failing copy has to overwrite it; otherwise the check could pass
  // without a result.
  bool copied = true;
  // Captures locals by reference, so base::Bind is given a captureless lambda and a pointer to
  // this one. record has to stay alive until each requested copy has answered, which the waits on
  // calls ensure.
  auto record = [&](bool ok, const SkBitmap& bitmap) {
    ++calls;
    copied = ok && !bitmap.drawsNothing();
  };
  widget->CopyFromBackingStore(
      gfx::Rect(), gfx::Size(),
      base::Bind([](decltype(record)* f, bool ok,
                    const SkBitmap& bitmap) { (*f)(ok, bitmap); },
                 &record));
  // The answer must not come from inside the request, even when the failure is already known.
  EXPECT_EQ(0, calls);
  ASSERT_TRUE(env_.RunUntil([&] { return calls == 1; }));
  EXPECT_FALSE(copied);

  SkBitmap pattern;
  ASSERT_TRUE(pattern.allocN32Pixels(4, 3));
  pattern.eraseColor(0xFF00FF00);
  // Gives the view pixels in the browser, so the same request with the same empty rectangle and
  // size now succeeds.
  static_cast<RenderWidgetHostViewImpl*>(view)->SetBackingStoreForTesting(
      pattern);
  widget->CopyFromBackingStore(
      gfx::Rect(), gfx::Size(),
      base::Bind([](decltype(record)* f, bool ok,
                    const SkBitmap& bitmap) { (*f)(ok, bitmap); },
                 &record));
  ASSERT_TRUE(env_.RunUntil([&] { return calls == 2; }));
  EXPECT_TRUE(copied);

  // The widget goes with its process.
  ASSERT_TRUE(contents->GetRenderProcessHost()->Shutdown(1, true));
  ASSERT_TRUE(env_.RunUntil([&] { return contents->IsCrashed(); }));
  EXPECT_EQ(nullptr, contents->GetRenderWidgetHostView());
}

// Plays an embedder that accepts or refuses windows opened by a page, and keeps what it was told
// about them.
class WindowDelegate : public WebContentsDelegate {
 public:
  void WebContentsCreated(WebContents* source,
                          int opener_render_frame_id,
                          const std::string& frame_name,
                          const GURL& target_url,
                          WebContents* new_contents,
                          const base::string16& manifest) override {
    // Takes ownership of the new contents and destroys any held from before.
    created.reset(new_contents);
    created_manifest = base::UTF16ToUTF8(manifest);
    created_frame_name = frame_name;
  }
  void AddNewContents(WebContents* source,
                      WebContents* new_contents,
                      WindowOpenDisposition disposition,
                      const gfx::Rect& initial_rect,
                      bool user_gesture,
                      bool* was_blocked) override {
    // A borrowed pointer to contents that created already owns. Taking ownership here as well
    // would delete them twice.
    added = new_contents;
    added_disposition = disposition;
  }
  bool ShouldCreateWebContents(WebContents* web_contents,
                               int route_id,
                               const std::string& frame_name,
                               const GURL& target_url) override {
    // Returning false stops the window before any contents exist, so WebContentsCreated isn't
    // called.
    return allow;
  }

  bool allow = true;
  std::unique_ptr<WebContents> created;
  std::string created_manifest;
  std::string created_frame_name;
  WebContents* added = nullptr;
  WindowOpenDisposition added_disposition = UNKNOWN;
};

// Plays the renderer asking for a window (as its window.open would).
void OpenWindow(
    WebContents* opener,
    int32_t opener_id,
    const std::string& manifest,
    const GURL& target = GURL("data:text/html,<title>popup</title>"),
    const GURL& opener_origin = GURL(),
    const std::string& user_agent = std::string()) {
  ViewHostMsg_CreateWindow_Params params;
  params.user_agent_override = user_agent;
  // Passed separately from the opener contents, so that a test can name a view that doesn't belong
  // to the process sending the message.
  params.opener_id = opener_id;
  params.frame_name = "popup";
  params.target_url = target;
  params.opener_url = opener->GetLastCommittedURL();
  params.opener_security_origin = opener_origin;
  // Only the width is given. This lets a test check that a feature the page left out stays marked
  // as not set.
  params.features.width = 300;
  params.features.width_set = true;
  params.manifest = base::UTF8ToUTF16(manifest);
  int32_t route_id = 0, main_frame_route_id = 0;
  // A synchronous message with two route ids as its reply. The tests judge the outcome by the
  // delegate and don't read them.
  ViewHostMsg_CreateWindow message(params, &route_id, &main_frame_route_id);
  // Handled during this call, so the delegate's record can be checked as soon as OpenWindow
  // returns.
  static_cast<RenderProcessHostImpl*>(opener->GetRenderProcessHost())
      ->OnMessageReceived(message);
}

// Follows a window through its two steps: creation, where the delegate receives the contents, and
// showing, where it is told how to place them.
TEST_F(WebContentsTest, PagesOpenWindowsThroughTheDelegate) {
  std::unique_ptr<WebContents> opener = NewContents();
  WindowDelegate delegate;
  opener->SetDelegate(&delegate);
  LoadAndWait(opener.get(), DataPage("opener"));

  OpenWindow(opener.get(), opener->GetRoutingID(), "{\"toolbar\":false}");
  ASSERT_TRUE(delegate.created);
  EXPECT_EQ("{\"toolbar\":false}", delegate.created_manifest);
  EXPECT_EQ("popup", delegate.created_frame_name);
  EXPECT_EQ(opener->GetRenderProcessHost(),
            delegate.created->GetRenderProcessHost());
  EXPECT_EQ(300, delegate.created->GetWindowFeatures().width);
  EXPECT_TRUE(delegate.created->GetWindowFeatures().width_set);
  EXPECT_FALSE(delegate.created->GetWindowFeatures().height_set);
  // The view is live without a page load having been waited for, so the new window is usable as
  // soon as it is created.
  EXPECT_TRUE(delegate.created->GetRenderViewHost()->IsRenderViewLive());

  // Showing hands the same contents over once.
  ViewHostMsg_ShowView show(opener->GetRoutingID(),
                            delegate.created->GetRoutingID(), NEW_POPUP,
                            gfx::Rect(0, 0, 300, 200), true);
  static_cast<RenderProcessHostImpl*>(opener->GetRenderProcessHost())
      ->OnMessageReceived(show);
  EXPECT_EQ(delegate.created.get(), delegate.added);
  EXPECT_EQ(NEW_POPUP, delegate.added_disposition);
  // Cleared so that a second delivery would be visible. The same show message is then sent again
  // and must leave it null.
  delegate.added = nullptr;
  static_cast<RenderProcessHostImpl*>(opener->GetRenderProcessHost())
      ->OnMessageReceived(show);
  EXPECT_EQ(nullptr, delegate.added);

  // A refusing delegate gets no contents.
  delegate.created.reset();
  delegate.allow = false;
  OpenWindow(opener.get(), opener->GetRoutingID(), "");
  EXPECT_FALSE(delegate.created);
}

TEST_F(WebContentsTest, OpenedWindowKeepsTheOpenersAgent) {
  std::unique_ptr<WebContents> opener = NewContents();
  WindowDelegate delegate;
  opener->SetDelegate(&delegate);
  LoadAndWait(opener.get(), DataPage("opener"));
  // The first string is what the renderer sends and the second is what the new contents keep. An
  // agent with a line break doesn't block the window; it opens with an empty override.
  const struct {
    const char* agent;
    const char* kept;
  } kCases[] = {
      {"Agent Z/1", "Agent Z/1"},
      {"", ""},
      // One that would split the header line is refused.
      {"Agent\r\nX-Injected: 1", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.agent);
    delegate.created.reset();
    OpenWindow(opener.get(), opener->GetRoutingID(), "",
               GURL("data:text/html,<title>popup</title>"), GURL(), c.agent);
    ASSERT_TRUE(delegate.created);
    EXPECT_EQ(c.kept, delegate.created->GetUserAgentOverride());
  }
}

// A page may open a file URL only if its process may read local files and the opening frame's
// origin agrees, or if the process was granted universal permissions.
TEST_F(WebContentsTest, OnlyLocalPagesOpenWindowsOntoLocalURLs) {
  const GURL local_target("file:///etc/hostname");
  // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X
  // characters.
  char folder[] = "/tmp/qv_content_wcXXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  const std::string page = std::string(folder) + "/page.html";
  // The temporary stream is closed at the end of this statement, so the page is completely written
  // before a renderer loads it.
  std::ofstream(page) << "<title>local</title>";
  struct Case {
    bool local_page;
    GURL opener_origin;
    bool universal;
    bool opened;
  } cases[] = {
      // A data page, whatever origin its renderer claims.
      {false, GURL(), false, false},
      {false, GURL("file:///"), false, false},
      // A file page whose opening frame is remote.
      {true, GURL("http://evil.example/"), false, false},
      {true, GURL("file:///"), false, true},
      // A process a Node frame was granted everything for.
      {false, GURL(), true, true},
  };
  // Each opener in a renderer of its own: a process that showed a data page
  // is no local page's.
  env_.browser_context().new_renderer = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.local_page << " " << c.opener_origin
                                    << " " << c.universal);
    std::unique_ptr<WebContents> opener = NewContents();
    WindowDelegate delegate;
    opener->SetDelegate(&delegate);
    LoadAndWait(opener.get(), c.local_page
                                  ? net::FilePathToFileURL(base::FilePath(page))
                                  : DataPage("opener"));
    if (c.universal) {
      // Granted to the process by its id, and after the load, so it applies to the process that
      // now shows the page.
      ChildProcessSecurityPolicyImpl::GetInstance()->GrantUniversalPermissions(
          opener->GetRenderProcessHost()->GetID());
    }
    OpenWindow(opener.get(), opener->GetRoutingID(), "", local_target,
               c.opener_origin);
    // created was empty before the request because the delegate is new in each round, so a
    // non-null pointer means that this request opened a window.
    EXPECT_EQ(c.opened, delegate.created != nullptr);
    // Other URLs open as before.
    delegate.created.reset();
    OpenWindow(opener.get(), opener->GetRoutingID(), "");
    EXPECT_TRUE(delegate.created);
  }
  // The file goes first, since rmdir removes only empty directories.
  unlink(page.c_str());
  rmdir(folder);
}

// A renderer that names a view of another process is treated as misbehaving. No window opens and
// its own contents are ended, while the contents whose view was named carry on.
TEST_F(WebContentsTest, OpeningFromAnotherProcessesViewIsABadMessage) {
  std::unique_ptr<WebContents> first = NewContents();
  // Created without a site instance, so it has a process of its own; in a shared process the
  // routing id would be a valid opener.
  std::unique_ptr<WebContents> second = NewContents();
  LoadAndWait(first.get(), DataPage("1"));
  LoadAndWait(second.get(), DataPage("2"));
  WindowDelegate delegate;
  first->SetDelegate(&delegate);
  StopCounter unused(first.get());
  // The first process names the second's view as the opener.
  OpenWindow(first.get(), second->GetRoutingID(), "");
  EXPECT_FALSE(delegate.created);
  EXPECT_TRUE(env_.RunUntil([&] { return first->IsCrashed(); }));
  EXPECT_FALSE(second->IsCrashed());
}

// Records what the contents asks of the dialog manager.
class RecordingDialogManager : public JavaScriptDialogManager {
 public:
  void RunJavaScriptDialog(WebContents* web_contents,
                           const GURL& origin_url,
                           const std::string& accept_lang,
                           JavaScriptMessageType type,
                           const base::string16& message_text,
                           const base::string16& default_prompt_text,
                           const DialogClosedCallback& callback,
                           bool* did_suppress_message) override {
    // The number is the enum value of the dialog type, and the default prompt stands in brackets
    // so that an empty one is still visible as "[]".
    log.push_back("run " + std::to_string(type) + " " + origin_url.spec() +
                  " " + base::UTF16ToUTF8(message_text) + " [" +
                  base::UTF16ToUTF8(default_prompt_text) + "]");
    *did_suppress_message = suppress;
    // The callback is kept only for a dialog that counts as shown. A suppressed one gets no later
    // answer.
    if (!suppress)
      pending = callback;
  }
  void RunBeforeUnloadDialog(WebContents* web_contents,
                             const base::string16& message_text,
                             bool is_reload,
                             const DialogClosedCallback& callback) override {}
  void CancelActiveAndPendingDialogs(WebContents* web_contents) override {
    log.push_back("cancel");
  }
  void WebContentsDestroyed(WebContents* web_contents) override {
    log.push_back("destroyed");
  }

  bool suppress = false;
  DialogClosedCallback pending;
  std::vector<std::string> log;
};

// Owns the manager, so the manager lives exactly as long as the delegate and can still record
// calls made while the contents are being destroyed.
class DialogDelegate : public WebContentsDelegate {
 public:
  JavaScriptDialogManager* GetJavaScriptDialogManager(
      WebContents* source) override {
    return &manager;
  }
  RecordingDialogManager manager;
};

// Plays the renderer's alert/confirm/prompt on the contents' view.
void RunPageDialog(WebContents* contents,
                   JavaScriptMessageType type,
                   const std::string& message,
                   const std::string& default_prompt) {
  bool success = false;
  base::string16 input;
  ViewHostMsg_RunJavaScriptMessage request(
      contents->GetRoutingID(), base::UTF8ToUTF16(message),
      base::UTF8ToUTF16(default_prompt), GURL("file:///app/page.html"), type,
      &success, &input);
  static_cast<RenderProcessHostImpl*>(contents->GetRenderProcessHost())
      ->OnMessageReceived(request);
}

// Covers a dialog that is answered, one that is suppressed, and one still open when its contents
// go away.
TEST_F(WebContentsTest, PageDialogsGoToTheDelegatesManager) {
  std::unique_ptr<WebContents> contents = NewContents();
  DialogDelegate delegate;
  contents->SetDelegate(&delegate);
  LoadAndWait(contents.get(), DataPage("dialogs"));

  RunPageDialog(contents.get(), JAVASCRIPT_MESSAGE_TYPE_PROMPT, "Name?",
                "anon");
  EXPECT_EQ(std::vector<std::string>{"run 2 file:/// Name? [anon]"},
            delegate.manager.log);
  ASSERT_FALSE(delegate.manager.pending.is_null());
  // Answering twice sends one reply; the renderer stays well.
  delegate.manager.pending.Run(true, base::UTF8ToUTF16("Ann"));
  delegate.manager.pending.Run(false, base::string16());

  // A suppressed dialog keeps no callback.
  delegate.manager.suppress = true;
  // Emptied by hand, because it still holds the prompt's callback and the null check below would
  // otherwise say nothing about the alert.
  delegate.manager.pending.Reset();
  RunPageDialog(contents.get(), JAVASCRIPT_MESSAGE_TYPE_ALERT, "Hi", "");
  EXPECT_TRUE(delegate.manager.pending.is_null());

  // The contents going cancels what its manager still shows.
  delegate.manager.log.clear();
  delegate.manager.suppress = false;
  RunPageDialog(contents.get(), JAVASCRIPT_MESSAGE_TYPE_CONFIRM, "Sure?", "");
  // A copy held by the test, so that an answer can be given after the contents are gone.
  JavaScriptDialogManager::DialogClosedCallback late = delegate.manager.pending;
  EXPECT_FALSE(contents->IsCrashed());
  // Destroying the contents first cancels the open dialog and then reports the end, in that order.
  // delegate is still alive here to record both.
  contents.reset();
  EXPECT_EQ((std::vector<std::string>{"run 1 file:/// Sure? []", "cancel",
                                      "destroyed"}),
            delegate.manager.log);
  // An answer after the contents went is harmless.
  late.Run(true, base::string16());
}

// First the delegate has no manager, as RecordingDelegate doesn't override the getter, and then
// there is no delegate at all. Both requests must be handled without ending the renderer.
TEST_F(WebContentsTest, PageDialogsWithoutAManagerAreNotShown) {
  std::unique_ptr<WebContents> contents = NewContents();
  RecordingDelegate delegate;
  contents->SetDelegate(&delegate);
  LoadAndWait(contents.get(), DataPage("none"));
  RunPageDialog(contents.get(), JAVASCRIPT_MESSAGE_TYPE_CONFIRM, "Sure?", "");
  contents->SetDelegate(nullptr);
  RunPageDialog(contents.get(), JAVASCRIPT_MESSAGE_TYPE_ALERT, "Hi", "");
  EXPECT_FALSE(contents->IsCrashed());
}

}  // namespace
}  // namespace content

namespace content {
namespace {

// The size belongs to the contents and is passed to whichever view is current, so it outlasts a
// change of renderer.
TEST_F(WebContentsTest, ViewsTakeTheContainerSize) {
  std::unique_ptr<WebContents> contents = NewContents();
  // Sized before any renderer exists: the first view starts at that size.
  contents->SizeContents(gfx::Size(300, 200));
  EXPECT_EQ(gfx::Size(300, 200), contents->GetContainerSize());
  LoadAndWait(contents.get(), DataPage("s"));
  ASSERT_TRUE(contents->GetRenderWidgetHostView());
  EXPECT_EQ(gfx::Size(300, 200),
            contents->GetRenderWidgetHostView()->GetViewBounds().size());

  // The existing view takes the new size at once; no loop runs before the check.
  contents->SizeContents(gfx::Size(500, 400));
  EXPECT_EQ(gfx::Size(500, 400),
            contents->GetRenderWidgetHostView()->GetViewBounds().size());

  // A view in a new process starts at the current size too.
  StopCounter counter(contents.get());
  // Replaces the process and with it the view, so the new one can only have learnt 500 by 400 from
  // the contents.
  contents->GetController().ReloadInNewProcess(false);
  ASSERT_TRUE(env_.RunUntil([&] { return counter.stops > 0; }));
  ASSERT_TRUE(contents->GetRenderWidgetHostView());
  EXPECT_EQ(gfx::Size(500, 400),
            contents->GetRenderWidgetHostView()->GetViewBounds().size());
}

}  // namespace
}  // namespace content
