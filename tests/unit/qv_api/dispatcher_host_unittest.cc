/*
 * Tests the browser-side host that serves a view's API messages, from handing out ids through
 * creating, calling and deleting objects to sending events back. Messages are mostly delivered as
 * if from a window's page, and the tests then look at the reply, the log, the shell or the object
 * registry. Objects sit in one registry shared by all views, while access to them goes by renderer
 * process, so many tests need two windows in different renderers. An object needs an id from the
 * shared counter before it can be allocated, and a Window object also ties itself to the shell of
 * its view.
 */
#include "src/api/dispatcher_host.h"

#include <string>

#include "ipc/ipc_sync_message.h"
#include "src/api/window/window.h"
#include "src/common/qv_messages.h"
#include "tests/unit/qv_api/api_test_support.h"

namespace qvapi {
namespace test {
namespace {

using content::Shell;
using content::test::LogCapture;

class DispatcherHostTest : public ApiTest {};

TEST_F(DispatcherHostTest, EveryShellViewHasOneHost) {
  Shell* first = NewWindow();
  Shell* second = NewWindow();
  ASSERT_TRUE(HostOf(first));
  ASSERT_TRUE(HostOf(second));
  EXPECT_NE(HostOf(first), HostOf(second));
  EXPECT_EQ(first, HostOf(first)->GetShell());
  // Attaching again makes no second host for the same view.
  DispatcherHost* host = HostOf(first);
  DispatcherHost::AttachToWebContents(first->web_contents());
  EXPECT_EQ(host, HostOf(first));
}

// The exact numbers depend on starting with a registry that has given out no ids yet.
TEST_F(DispatcherHostTest, IdsStartAtOneAndAreSharedByAllViews) {
  Shell* first = NewWindow();
  Shell* second = NewWindow();
  // Two renderers are needed to show that the counter isn't kept per process.
  ASSERT_NE(ProcessOf(first), ProcessOf(second));
  std::vector<int> ids;
  // The first window asks twice, so a counter per view would give 1, 1, 2 in place of 1, 2, 3.
  for (Shell* shell : {first, second, first}) {
    int unused = 0;
    EXPECT_TRUE(
        Deliver(shell, QvViewHostMsg_AllocateId(RoutingOf(shell), &unused)));
    QvViewHostMsg_AllocateId::ReplyParam reply;
    ASSERT_TRUE(LastReply());
    ASSERT_TRUE(QvViewHostMsg_AllocateId::ReadReplyParam(LastReply(), &reply));
    ids.push_back(std::get<0>(reply));
  }
  EXPECT_EQ((std::vector<int>{1, 2, 3}), ids);
  // Browser code draws from the same counter as the pages, so the next id follows theirs.
  EXPECT_EQ(4, DispatcherHost::AllocateObjectId());
}

TEST_F(DispatcherHostTest, WindowObjectBindsToItsShell) {
  Shell* shell = NewWindow();
  const int id = BindWindow(shell);
  Window* window = HostOf(shell)->GetTypedApiObject<Window>(id);
  ASSERT_TRUE(window);
  // The link goes both ways: the object knows its shell, and the shell carries the object's id,
  // which is also what GetShellId answers.
  EXPECT_EQ(shell, window->shell());
  EXPECT_EQ(id, shell->id());
  EXPECT_EQ(HostOf(shell), window->dispatcher_host());

  int shell_id = 0;
  Deliver(shell, QvViewHostMsg_GetShellId(RoutingOf(shell), &shell_id));
  QvViewHostMsg_GetShellId::ReplyParam reply;
  ASSERT_TRUE(QvViewHostMsg_GetShellId::ReadReplyParam(LastReply(), &reply));
  EXPECT_EQ(id, std::get<0>(reply));

  // Deallocating forgets the window id again.
  Deliver(shell, QvViewHostMsg_DeallocateObject(RoutingOf(shell), id));
  EXPECT_FALSE(DispatcherHost::GetApiObject(id));
  // -1 marks a shell without a Window object.
  EXPECT_EQ(-1, shell->id());
}

TEST_F(DispatcherHostTest, AllocationsThatAreRefused) {
  Shell* shell = NewWindow();
  const int taken = BindWindow(shell);
  // Handed out but not used, so in the first case the id is acceptable and only the type can be
  // the reason for refusal.
  const int free_id = DispatcherHost::AllocateObjectId();
  const struct {
    int id;
    const char* type;
    const char* log;
  } cases[] = {
      {free_id, "Bogus", "Allocate an object of unknown type: Bogus"},
      // An id the counter has not handed out yet, or one in use.
      {free_id + 100, "Window", "not free"},
      {0, "Window", "not free"},
      {-4, "Window", "not free"},
      {taken, "Window", "not free"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.type);
    // A new capture for each case, so that a line logged by an earlier one can't satisfy this
    // check.
    LogCapture log;
    Deliver(shell, QvViewHostMsg_AllocateObject(RoutingOf(shell), c.id, c.type,
                                                base::DictionaryValue()));
    EXPECT_TRUE(log.Contains(c.log));
  }
  // A refusal leaves nothing behind, and the object that holds the taken id is still the one bound
  // to this shell.
  EXPECT_FALSE(DispatcherHost::GetApiObject(free_id));
  EXPECT_FALSE(DispatcherHost::GetApiObject(free_id + 100));
  EXPECT_EQ(1u, ObjectRegistry::Get()->size());
  EXPECT_EQ(shell, HostOf(shell)->GetTypedApiObject<Window>(taken)->shell());
}

TEST_F(DispatcherHostTest, ForeignUnknownAndMistypedIdsAreRefused) {
  Shell* own = NewWindow(R"({"width": 400, "height": 300})");
  Shell* other = NewWindow();
  const int id = BindWindow(own);
  // Moves the window to a known place first, so that a refused call which moved it to 300,200
  // after all would be seen.
  CallMethod(own, id, "MoveTo", "[10, 20]");
  ASSERT_EQ(gfx::Point(10, 20), own->window()->GetPosition());

  // Each case breaks one rule alone: the right id from the wrong renderer, an id with no object,
  // and the right id under the wrong type.
  const struct {
    Shell* from;
    int id;
    const char* type;
    const char* log;
  } cases[] = {
      {other, id, "Window", "does not belong to renderer"},
      {own, id + 50, "Window", "No API object with id"},
      {own, id, "Menu", "is a Window, not a Menu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    LogCapture log;
    Deliver(c.from,
            QvViewHostMsg_CallObjectMethod(RoutingOf(c.from), c.id, c.type,
                                           "MoveTo", *ParseList("[300, 200]")));
    EXPECT_TRUE(log.Contains(c.log));
    EXPECT_EQ(gfx::Point(10, 20), own->window()->GetPosition());
    // A sync call is still answered, with an empty list.
    EXPECT_EQ("[]", CallMethodSync(c.from, c.id, "GetPosition", c.type));
  }
  EXPECT_EQ("[10,20]", CallMethodSync(own, id, "GetPosition"));

  // Another renderer cannot delete the object either.
  LogCapture log;
  // A refused delete has no reply to check, so the log and the surviving object have to show it.
  Deliver(other, QvViewHostMsg_DeallocateObject(RoutingOf(other), id));
  EXPECT_TRUE(log.Contains("Refused to deallocate"));
  EXPECT_TRUE(DispatcherHost::GetApiObject(id));
}

// A lookup gives null for an object of another renderer, for an unknown id and for another type,
// so callers must check the result before using it.
TEST_F(DispatcherHostTest, TypedLookupOfArgumentIds) {
  Shell* own = NewWindow();
  Shell* other = NewWindow();
  const int id = BindWindow(own);
  EXPECT_TRUE(HostOf(own)->GetTypedApiObject<Window>(id));
  EXPECT_FALSE(HostOf(other)->GetTypedApiObject<Window>(id));
  EXPECT_FALSE(HostOf(own)->GetTypedApiObject<Window>(id + 1));
  // A plain Base is not a Window.
  const int base_id = ObjectRegistry::Get()->AllocateId();
  // Registered directly under the window's own process, so that ownership passes and only the type
  // can fail.
  ASSERT_TRUE(ObjectRegistry::Get()->Add(
      std::make_unique<Base>(base_id, HostOf(own)->GetWeakPtr(),
                             base::DictionaryValue()),
      ProcessOf(own)));
  LogCapture log;
  EXPECT_FALSE(HostOf(own)->GetTypedApiObject<Window>(base_id));
  EXPECT_TRUE(log.Contains("is a Base, not a Window"));
}

// The end of a host removes the objects of its own view, but not one registered for another
// process, even if that object names this host.
TEST_F(DispatcherHostTest, ObjectsGoWithTheirHost) {
  Shell* first = NewWindow();
  Shell* second = NewWindow();
  const int first_id = BindWindow(first);
  const int second_id = BindWindow(second);
  // An object of the second window's renderer that names the first host.
  const int foreign_id = ObjectRegistry::Get()->AllocateId();
  ASSERT_TRUE(ObjectRegistry::Get()->Add(
      std::make_unique<Base>(foreign_id, HostOf(first)->GetWeakPtr(),
                             base::DictionaryValue()),
      ProcessOf(second)));

  delete first;
  EXPECT_FALSE(DispatcherHost::GetApiObject(first_id));
  ASSERT_TRUE(DispatcherHost::GetApiObject(second_id));
  Base* foreign = DispatcherHost::GetApiObject(foreign_id);
  ASSERT_TRUE(foreign);
  // The object holds its host by weak pointer, so it reads null here instead of pointing at the
  // deleted host.
  EXPECT_EQ(nullptr, foreign->dispatcher_host());
  EXPECT_EQ(second,
            HostOf(second)->GetTypedApiObject<Window>(second_id)->shell());
}

TEST_F(DispatcherHostTest, UnreadableRequestsAreMarkedAndSyncOnesAnswered) {
  Shell* shell = NewWindow();
  const int id = BindWindow(shell);

  // A sync request cut short after its object id.
  IPC::SyncMessage truncated(RoutingOf(shell),
                             QvViewHostMsg_CallObjectMethodSync::ID,
                             IPC::Message::PRIORITY_NORMAL, nullptr);
  // Only the id is written, so reading fails when it goes on to the remaining parameters.
  truncated.WriteInt(id);
  // Empties the record, so that LastReply can only find an answer to the message sent next.
  host_sent_.clear();
  // An unreadable request still counts as handled. The error reply is needed because the page
  // waits on a sync call, and the matching message id is what pairs the reply with that wait.
  EXPECT_TRUE(Deliver(shell, truncated));
  EXPECT_TRUE(truncated.dispatch_error());
  ASSERT_TRUE(LastReply());
  EXPECT_TRUE(LastReply()->is_reply_error());
  EXPECT_EQ(IPC::SyncMessage::GetMessageId(truncated),
            IPC::SyncMessage::GetMessageId(*LastReply()));

  IPC::SyncMessage no_manifest(RoutingOf(shell), QvViewHostMsg_CreateShell::ID,
                               IPC::Message::PRIORITY_NORMAL, nullptr);
  // The URL is there but the manifest after it is missing, and no second window may open from half
  // a request.
  no_manifest.WriteString("app://x/");
  host_sent_.clear();
  Deliver(shell, no_manifest);
  EXPECT_TRUE(no_manifest.dispatch_error());
  ASSERT_TRUE(LastReply());
  EXPECT_TRUE(LastReply()->is_reply_error());
  EXPECT_EQ(1u, Shell::windows().size());

  // Arguments nested deeper than the IPC layer allows never reach a handler.
  base::ListValue deep;
  base::ListValue* inner = &deep;
  for (int i = 0; i < 150; ++i) {
    auto child = std::make_unique<base::ListValue>();
    // Taken before the move, which leaves `child` null. Each round hangs a new list inside the
    // previous one.
    base::ListValue* next = child.get();
    inner->Append(std::move(child));
    inner = next;
  }
  QvViewHostMsg_CallObjectMethod too_deep(RoutingOf(shell), id, "Window",
                                          "MoveTo", deep);
  Deliver(shell, too_deep);
  EXPECT_TRUE(too_deep.dispatch_error());

  // Messages of the class that the host does not serve are left to others.
  EXPECT_FALSE(Deliver(shell, QvViewHostMsg_UpdateDraggableRegions(
                                  RoutingOf(shell), QvDraggableRegions())));
  // False tells the caller that the message was not consumed, so another handler may take it.
  EXPECT_FALSE(Deliver(shell, QvMsg_ClearCache()));
}

TEST_F(DispatcherHostTest, CreateShellOpensAWindowWithItsWindowObject) {
  Shell* opener = NewWindow();
  const int id = DispatcherHost::AllocateObjectId();
  base::DictionaryValue manifest;
  // The id travels inside the manifest: it is allocated first, and the new window's object is then
  // created under it.
  manifest.SetInteger("object_id", id);
  manifest.SetInteger("width", 320);
  manifest.SetInteger("height", 240);
  // A script path that climbs out with parent references is logged and ignored, but doesn't stop
  // the window from opening.
  manifest.SetString("inject-js-start", "../../etc/passwd");
  manifest.SetString("inject-js-end", "end.js");
  int unused = -1;
  LogCapture log;
  Deliver(opener,
          QvViewHostMsg_CreateShell(RoutingOf(opener), "", manifest, &unused));
  EXPECT_TRUE(log.Contains("Ignored inject-js-start"));
  ASSERT_EQ(2u, Shell::windows().size());
  Shell* opened = Shell::windows()[1];
  QvViewHostMsg_CreateShell::ReplyParam reply;
  ASSERT_TRUE(QvViewHostMsg_CreateShell::ReadReplyParam(LastReply(), &reply));
  // The reply carries the routing id of the new view, not the object id.
  EXPECT_EQ(RoutingOf(opened), std::get<0>(reply));
  // Without "new-instance" the window joins the opener's renderer.
  EXPECT_EQ(ProcessOf(opener), ProcessOf(opened));

  // The Window object lives with the new view and is bound to its shell.
  EXPECT_EQ(id, opened->id());
  Window* window = HostOf(opened)->GetTypedApiObject<Window>(id);
  ASSERT_TRUE(window);
  EXPECT_EQ(opened, window->shell());
  // The object belongs to the new view's host, so it lasts as long as that view and not as long as
  // the opener.
  EXPECT_TRUE(HostOf(opened)->objects().count(id));
  EXPECT_FALSE(HostOf(opener)->objects().count(id));
  // The opener's page drives it.
  CallMethod(opener, id, "ResizeTo", "[500, 400]");
  EXPECT_EQ("[500,400]", CallMethodSync(opener, id, "GetSize"));

  // Without "object_id" there is a window but no object.
  manifest.Remove("object_id", nullptr);
  // Counted before the call, so the check doesn't depend on how many objects the first part left.
  const size_t objects = ObjectRegistry::Get()->size();
  Deliver(opener,
          QvViewHostMsg_CreateShell(RoutingOf(opener), "", manifest, &unused));
  ASSERT_EQ(3u, Shell::windows().size());
  EXPECT_EQ(objects, ObjectRegistry::Get()->size());
  EXPECT_EQ(-1, Shell::windows()[2]->id());
}

TEST_F(DispatcherHostTest, ForceCloseAndEvents) {
  Shell* shell = NewWindow();
  const int id = BindWindow(shell);
  int unused = -1;
  Deliver(shell, QvViewHostMsg_SetForceClose(RoutingOf(shell), true, &unused));
  EXPECT_TRUE(shell->force_close());
  QvViewHostMsg_SetForceClose::ReplyParam reply;
  ASSERT_TRUE(QvViewHostMsg_SetForceClose::ReadReplyParam(LastReply(), &reply));
  EXPECT_EQ(0, std::get<0>(reply));

  // Drops the earlier reply, so that the event is the only message counted.
  host_sent_.clear();
  base::ListValue arguments;
  arguments.AppendString("x");
  HostOf(shell)->SendEvent(DispatcherHost::GetApiObject(id), "click",
                           arguments);
  ASSERT_EQ(1u, host_sent_.size());
  // The event is addressed to the view of the host that sent it, and the object id inside tells
  // the page which object it is for.
  EXPECT_EQ(RoutingOf(shell), host_sent_[0]->routing_id());
  QvViewMsg_Object_On_Event::Param event;
  ASSERT_TRUE(QvViewMsg_Object_On_Event::Read(host_sent_[0].get(), &event));
  EXPECT_EQ(id, std::get<0>(event));
  EXPECT_EQ("click", std::get<1>(event));
  EXPECT_TRUE(std::get<2>(event).Equals(&arguments));
}

TEST_F(DispatcherHostTest, AViewWithoutAShellWindow) {
  // A page of the built-in app: a contents that no shell shows.
  std::unique_ptr<content::WebContents> contents(content::WebContents::Create(
      content::WebContents::CreateParams(&env_.browser_context())));
  content::RenderViewHost* view = contents->GetRenderViewHost();
  // Not deleted here: the host ends together with the view, as the lookup after the contents are
  // reset shows.
  DispatcherHost* host = new DispatcherHost(view);
  EXPECT_EQ(host, DispatcherHost::FromRenderViewHost(view));
  EXPECT_EQ(nullptr, host->GetShell());
  const int routing = contents->GetRoutingID();

  int shell_id = 0;
  host->OnMessageReceived(QvViewHostMsg_GetShellId(routing, &shell_id));
  QvViewHostMsg_GetShellId::ReplyParam shell_reply;
  ASSERT_TRUE(
      QvViewHostMsg_GetShellId::ReadReplyParam(LastReply(), &shell_reply));
  // No shell gives the same -1 as a shell without a Window object.
  EXPECT_EQ(-1, std::get<0>(shell_reply));

  int unused = -1;
  host->OnMessageReceived(QvViewHostMsg_SetForceClose(routing, true, &unused));
  ASSERT_TRUE(LastReply());
  // With no shell to change, the request is still answered with an ordinary reply, which releases
  // the waiting page.
  EXPECT_FALSE(LastReply()->is_reply_error());

  base::ListValue result;
  host->OnMessageReceived(QvViewHostMsg_CallStaticMethodSync(
      routing, "App", "GetDataPath", base::ListValue(), &result));
  // The same call gives a path when it comes from a window; without a shell the list is empty.
  EXPECT_EQ("[]", LastListReply<QvViewHostMsg_CallStaticMethodSync>());

  // A Window object there has nothing to drive; its calls do nothing.
  const int id = DispatcherHost::AllocateObjectId();
  {
    // The braces end this capture before the next one is set up further down.
    LogCapture log;
    host->OnMessageReceived(QvViewHostMsg_AllocateObject(
        routing, id, "Window", base::DictionaryValue()));
    EXPECT_TRUE(log.Contains("has no shell window"));
  }
  host->OnMessageReceived(QvViewHostMsg_CallObjectMethod(
      routing, id, "Window", "Close", base::ListValue()));
  host->OnMessageReceived(QvViewHostMsg_CallObjectMethodSync(
      routing, id, "Window", "GetSize", base::ListValue(), &result));
  EXPECT_EQ("[]", LastListReply<QvViewHostMsg_CallObjectMethodSync>());

  LogCapture log;
  host->OnMessageReceived(
      QvViewHostMsg_UncaughtException(routing, "TypeError: boom"));
  EXPECT_TRUE(log.Contains("Uncaught node.js Error: TypeError: boom"));

  // The host and its objects go with the contents.
  contents.reset();
  EXPECT_EQ(nullptr, DispatcherHost::FromRenderViewHost(view));
  EXPECT_FALSE(DispatcherHost::GetApiObject(id));
}

}  // namespace
}  // namespace test
}  // namespace qvapi
