// Copyright (c) The qv authors.
// What a window offers beyond the DOM: window.open, location and
// navigation, web storage, document.cookie and XMLHttpRequest.

#include "blink/core/storage/storage_area.h"
#include "blink/public/web/web_security_policy.h"
#include "blink_test_support.h"

namespace blink {
namespace test {
namespace {

// Runs scripts in a frame and compares what they return, and what the embedding client logged,
// with expected text. Set-up serves a few addresses from a map in platform_ and loads a start page
// at a.test; a test then calls Eval and reads client_. Eval answers at once, while navigation and
// asynchronous requests finish later, so tests check the immediate state first, call RunUntilIdle,
// and check again. The order inside a test matters, since log entries, storage and client policies
// carry over from one step to the next.
class WindowTest : public BlinkTest {
 protected:
  void SetUp() override {
    BlinkTest::SetUp();
    // Called on the class, not on an object: local storage is shared by views, so entries from an
    // earlier test would otherwise still be there.
    StorageArea::ResetLocalStorageForTesting();
    // Ample room, so that writes fail for lack of space only in the storage test, which lowers
    // this to 40.
    platform_->quota = 10 * 1024 * 1024;
    // The title and the script variable are two separate marks: one shows that the document was
    // parsed, the other that its script ran.
    platform_->urls["http://a.test/next.html"] =
        "<title>next</title><script>var arrived = true</script>";
    platform_->urls["http://a.test/data.txt"] = "payload";
    platform_->urls["http://b.test/data.txt"] = "foreign";
    platform_->urls["http://cors.test/data.txt"] = "shared";
    frame_ = client_.NewMainFrame();
    // The address has a folder, a query and a fragment so that relative URLs and each part of
    // location give distinct results. For example, 'other.html' resolves to /dir/other.html, but
    // '/next.html' to the root.
    frame_->loadHTMLString("<p>start</p>",
                           GURL("http://a.test/dir/start.html?q=1#h"));
  }
  // Entries(prefix) picks the logged calls of one kind and, as the expected values show, gives
  // them without the prefix. Its index counts from the start of the test unless the log is
  // cleared.
  RecordingClient client_;
  WebLocalFrame* frame_ = nullptr;
};

TEST_F(WindowTest, WindowOpenGoesToTheViewClient) {
  EXPECT_EQ("true true",
            Eval(frame_,
                 "var w = window.open('/next.html', 'pane', 'width=320');"
                 "(w !== null) + ' ' + (w.opener === window)"));
  ASSERT_EQ(1u, client_.Entries("createView:").size());
  EXPECT_EQ("http://a.test/next.html name=pane policy=6 width=320",
            client_.Entries("createView:")[0]);
  // Nothing has run the loop yet, so the new view must still show its empty document here. After
  // RunUntilIdle it holds next.html, and both the window name and the opener's reference w have to
  // survive that change.
  ASSERT_EQ(1u, client_.opened.size());
  WebLocalFrame* opened = client_.opened[0];
  // The empty first document shares the opener's origin.
  EXPECT_EQ("about:blank", opened->document().url().spec());
  EXPECT_EQ("http://a.test",
            opened->document().securityOrigin().toString().utf8());
  RunUntilIdle();
  EXPECT_EQ("next", opened->document().title().utf8());
  EXPECT_EQ("true", Eval(opened, "arrived && window.name == 'pane'"));
  EXPECT_EQ("next", Eval(frame_, "w.document.title"));

  // Without features the policy is a foreground tab; a refusal gives null.
  client_.allow_new_views = false;
  EXPECT_EQ("null", Eval(frame_, "String(window.open('other.html'))"));
  EXPECT_EQ("http://a.test/dir/other.html name= policy=4 width=0",
            client_.Entries("createView:")[1]);
  // New views are still refused at this point, yet the answer is an exception and not null: a URL
  // that can't be parsed fails in its own way.
  EXPECT_EQ("SyntaxError",
            Eval(frame_, "try { open('http://[bad') } catch (e) { e.name }"));
}

TEST_F(WindowTest, WindowOpenPolicyFromTheFrameClient) {
  // The frame client is asked first, with the engine's proposal; its
  // manifest travels to createView.
  client_.open_policy = WebNavigationPolicyNewWindow;
  // Together with the policy this shows which answer wins: the engine proposes 4 for a call
  // without features, the frame client says new window, and createView receives 5 along with the
  // manifest.
  client_.open_manifest = "{\"width\":300}";
  EXPECT_EQ("true", Eval(frame_, "window.open('/next.html') !== null"));
  EXPECT_EQ(std::vector<std::string>{"http://a.test/next.html policy=4"},
            client_.Entries("willOpenWindow:"));
  EXPECT_EQ(
      std::vector<std::string>{"http://a.test/next.html name= "
                               "policy=5 width=0 manifest={\"width\":300}"},
      client_.Entries("createView:"));

  // Ignore: no window and null; nothing navigates.
  client_.open_policy = WebNavigationPolicyIgnore;
  EXPECT_EQ("null", Eval(frame_,
                         "String(window.open('/next.html', 'x', "
                         "'width=1'))"));
  // The features string raised the proposal from 4 to 6 even though the client then ignored it.
  // The createView count stays at 1 from the first call, which proves the refusal came before a
  // view was asked for.
  EXPECT_EQ("http://a.test/next.html policy=6",
            client_.Entries("willOpenWindow:")[1]);
  EXPECT_EQ(1u, client_.Entries("createView:").size());
  EXPECT_TRUE(client_.Entries("navigate:").empty());

  // CurrentTab: the opener's own frame takes the URL and open() answers
  // its window.
  client_.open_policy = WebNavigationPolicyCurrentTab;
  // The comparison runs before the load, so open() has to hand back the current window at once.
  // The load itself is checked after the loop has run.
  EXPECT_EQ("true", Eval(frame_, "window.open('/next.html') === window"));
  EXPECT_EQ(1u, client_.Entries("createView:").size());
  RunUntilIdle();
  EXPECT_EQ("http://a.test/next.html", frame_->document().url().spec());
  EXPECT_EQ("true", Eval(frame_, "arrived"));
}

TEST_F(WindowTest, FocusAndBlurGoToTheViewClient) {
  frame_->loadHTMLString("<iframe srcdoc='x'></iframe>",
                         GURL("http://a.test/dir/start.html"));
  WaitForLoad(frame_);
  // The whole log is compared below, so entries from set-up and from loading this page must go
  // first. Waiting for the load also makes sure that frames[0] exists.
  client_.log.clear();
  Eval(frame_, "window.focus(); window.blur()");
  // An iframe's window speaks for its page too.
  Eval(frame_, "frames[0].focus()");
  EXPECT_EQ((std::vector<std::string>{"focus", "blur", "focus"}), client_.log);
}

TEST_F(WindowTest, LocationReadsTheURL) {
  // Separators belong to the values: the protocol keeps its colon, the search its question mark
  // and the hash its number sign. The failing expression is printed with the mismatch, since the
  // rows share one check.
  const struct {
    const char* code;
    const char* expected;
  } kCases[] = {
      {"location.href", "http://a.test/dir/start.html?q=1#h"},
      {"location.protocol", "http:"},
      {"location.host", "a.test"},
      {"location.pathname", "/dir/start.html"},
      {"location.search", "?q=1"},
      {"location.hash", "#h"},
      {"location.origin", "http://a.test"},
      {"String(location)", "http://a.test/dir/start.html?q=1#h"},
      {"document.location === location", "true"},
  };
  for (const auto& test : kCases)
    EXPECT_EQ(test.expected, Eval(frame_, test.code)) << test.code;
}

TEST_F(WindowTest, LocationAssignmentAsksTheClientToNavigate) {
  // Assigning href doesn't stop the script, so the last expression still gives the result. The
  // client has been asked by the time Eval returns, but the document changes only once the loop
  // runs.
  EXPECT_EQ("still here", Eval(frame_,
                               "location.href = '../next.html';"
                               "'still here'"));
  ASSERT_EQ(1u, client_.Entries("navigate:").size());
  EXPECT_EQ("http://a.test/next.html", client_.Entries("navigate:")[0]);
  RunUntilIdle();
  EXPECT_EQ("http://a.test/next.html", frame_->document().url().spec());
  EXPECT_EQ("true", Eval(frame_, "arrived"));

  // A client that takes the navigation over keeps the frame where it is.
  client_.navigation_policy = WebNavigationPolicyIgnore;
  Eval(frame_, "location.assign('start.html'); document.location = 'x.html'");
  RunUntilIdle();
  // One earlier navigation plus the two just refused makes 3; both assign() and setting
  // document.location ask the client.
  EXPECT_EQ(3u, client_.Entries("navigate:").size());
  EXPECT_EQ("http://a.test/next.html", frame_->document().url().spec());

  // Fragment changes stay in the page without asking.
  EXPECT_EQ("#part true", Eval(frame_,
                               "location.hash = 'part'; "
                               "location.hash + ' ' + arrived"));
  // The client still ignores navigations here, yet the hash changed and the count stayed at 3.
  // That arrived is still true shows the document was not replaced.
  EXPECT_EQ(3u, client_.Entries("navigate:").size());
}

TEST_F(WindowTest, StoragePerOriginWithQuota) {
  // The number is stored as text, and 'n' has index 1 because 'k' was set before it. Property
  // access and the method calls must reach the same entries.
  EXPECT_EQ("1 v 1",
            Eval(frame_,
                 "localStorage.setItem('k', 'v'); localStorage.n = 1;"
                 "localStorage.n + ' ' + localStorage.getItem('k') + ' ' +"
                 "Object.keys(localStorage).indexOf('n')"));
  EXPECT_EQ("true", Eval(frame_, "localStorage === window.localStorage"));
  WebLocalFrame* same = client_.NewMainFrame();
  same->loadHTMLString("<p></p>", GURL("http://a.test/other"));
  // Same origin in a second view: the local entry is visible, and it doesn't leak into session
  // storage.
  EXPECT_EQ("v null",
            Eval(same, "localStorage.k + ' ' + sessionStorage.getItem('k')"));
  WebLocalFrame* other = client_.NewMainFrame();
  other->loadHTMLString("<p></p>", GURL("http://b.test/"));
  EXPECT_EQ(
      "null 0",
      Eval(other, "localStorage.getItem('k') + ' ' + localStorage.length"));
  EXPECT_EQ(
      "true",
      Eval(frame_, "delete localStorage.n; localStorage.n === undefined"));
  // Session areas belong to a view: its frames share them, other views not.
  EXPECT_EQ("s", Eval(frame_,
                      "sessionStorage.setItem('t', 's');"
                      "var f = document.createElement('iframe');"
                      "document.body.appendChild(f);"
                      "f.contentWindow.sessionStorage.getItem('t')"));
  EXPECT_EQ("null", Eval(same, "sessionStorage.getItem('t')"));
  // A new document of another origin gets its own area.
  frame_->loadHTMLString("<p></p>", GURL("http://b.test/"));
  EXPECT_EQ("null", Eval(frame_, "localStorage.getItem('k')"));

  // The two pairs hold 2 and 33 characters, 35 together, which would fit into 40 at one unit each.
  // The second write must fail, so a character has to count for more: at two bytes each they need
  // 4 + 66 = 70. The length of 1 shows that the failed write left the first entry alone and stored
  // nothing itself.
  platform_->quota = 40;
  StorageArea::ResetLocalStorageForTesting();
  EXPECT_EQ("QuotaExceededError 1",
            Eval(frame_,
                 "localStorage.setItem('a', 'b');"
                 "try { localStorage.setItem('big', 'x'.repeat(30)) }"
                 "catch (e) { e.name + ' ' + localStorage.length }"));

  WebLocalFrame* opaque = client_.NewMainFrame();
  // A data: document has an opaque origin, which has no storage to offer, so merely reading the
  // property throws.
  opaque->loadHTMLString("<p></p>", GURL("data:text/html,x"));
  EXPECT_EQ("SecurityError",
            Eval(opaque, "try { localStorage } catch (e) { e.name }"));
}

TEST_F(WindowTest, CookiesGoThroughTheJar) {
  // Each assignment adds one cookie and leaves the others. The path is an attribute, so it isn't
  // part of what reading returns.
  EXPECT_EQ("a=1; b=2", Eval(frame_,
                             "document.cookie = 'a=1; path=/';"
                             "document.cookie = 'b=2'; document.cookie"));
  EXPECT_EQ(2u, client_.cookies.jar.size());
}

TEST_F(WindowTest, XMLHttpRequestUsesTheLoader) {
  EXPECT_EQ(
      "200 payload 4",
      Eval(frame_,
           "var x = new XMLHttpRequest(); x.open('GET', '/data.txt', false);"
           "x.send(); x.status + ' ' + x.responseText + ' ' + x.readyState"));
  // A synchronous request has no later event to report through, so the refused cross-origin read
  // surfaces as an exception from send(). The same URL is read successfully at the end, after
  // universal access is granted.
  EXPECT_EQ("NetworkError",
            Eval(frame_,
                 "var y = new XMLHttpRequest();"
                 "y.open('GET', 'http://b.test/data.txt', false);"
                 "try { y.send() } catch (e) { e.name }"));
  // The handlers are set before send(), and the result 'pending' comes back before the loop
  // delivers anything. The joined list then checks the order too: load comes before loadend.
  EXPECT_EQ(
      "pending",
      Eval(frame_,
           "var events = [], z = new XMLHttpRequest();"
           "z.onload = function() { events.push('load:' + z.responseText) };"
           "z.addEventListener('loadend', function() { events.push('end') });"
           "z.open('GET', 'http://cors.test/data.txt'); z.send();"
           "'pending'"));
  RunUntilIdle();
  EXPECT_EQ("load:shared,end", Eval(frame_, "events.join()"));

  // A scheme made CORS-enabled lets a cross-origin request go out, and
  // universal access skips the origin check.
  frame_->document().securityOrigin().grantUniversalAccess();
  EXPECT_EQ("foreign", Eval(frame_,
                            "y = new XMLHttpRequest();"
                            "y.open('GET', 'http://b.test/data.txt', false);"
                            "y.send(); y.responseText"));
}

}  // namespace
}  // namespace test
}  // namespace blink
