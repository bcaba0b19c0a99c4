// Copyright (c) The qv authors.
// Frames, script contexts and their hook order, extensions, and security
// tokens across frames.

#include "blink/bindings/binding_security.h"
#include "blink/public/web/web_prerenderer_client.h"
#include "blink/public/web/web_script_controller.h"
#include "blink_test_support.h"
#include "v8-extension.h"

namespace blink {
namespace test {
namespace {

using FrameTest = BlinkTest;

TEST_F(FrameTest, HooksRunInTheEngineOrder) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString(
      "<html><head><title>T</title></head><body>"
      "<script>console.log('script')</script>"
      "<script>document.addEventListener('DOMContentLoaded', function() {"
      "  console.log('dcl') });"
      "window.addEventListener('load', function() { console.log('load') });"
      "</script></body></html>",
      GURL("http://a.test/"));
  // Client hooks and console lines go into one log, so this pins how they interleave. The token is
  // settled before the context is announced, and the context is announced before the document
  // element. Page listeners run ahead of the matching client hook: DOMContentLoaded before
  // finishDocumentLoad, load before finishLoad.
  std::vector<std::string> expected = {
      "startLoading", "token:main",
      "created:main", "documentElement:main",
      "title:T",      "console:script",
      "console:dcl",  "finishDocumentLoad:main",
      "console:load", "finishLoad:main",
      "stopLoading"};
  EXPECT_EQ(expected, client.log);

  // The next document releases the old context before its own token.
  client.log.clear();
  frame->loadHTMLString("<p>second</p>", GURL("http://a.test/2"));
  std::vector<std::string> second = {"startLoading", "released:main",
                                     "token:main", "created:main"};
  // Only the start of the log is compared, as the change of context is what differs from a first
  // load.
  EXPECT_EQ(second, std::vector<std::string>(client.log.begin(),
                                             client.log.begin() + 4));
  EXPECT_EQ("http://a.test/2", frame->document().url().spec());
}

// Keeps the reported addresses in order of arrival, already resolved to full URLs.
class RecordingPrerenderer : public WebPrerendererClient {
 public:
  void willAddPrerender(const GURL& url) override {
    urls.push_back(url.spec());
  }
  std::vector<std::string> urls;
};

TEST_F(FrameTest, PrerenderLinksReachTheViewsClient) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  RecordingPrerenderer prerenderer;
  // Set before the load, because links are reported while the page is being built.
  frame->view()->setPrerendererClient(&prerenderer);
  frame->loadHTMLString(
      "<link rel='stylesheet' href='a.css'>"
      "<link rel='Next PRERENDER' href='next.html'>"
      "<script>const l = document.createElement('link');"
      "l.rel = 'prerender'; l.href = '/later';"
      "document.createElement('div').append(l);"  // Not in the document.
      "document.head.append(l.cloneNode());</script>",
      GURL("http://a.test/dir/"));
  // Two of the links count. The rel value is a list of words matched without regard to case, so
  // 'Next PRERENDER' qualifies and 'stylesheet' does not. The scripted link is silent inside a
  // detached div; its clone is reported on entering the document, with '/later' resolved against
  // the host.
  EXPECT_EQ((std::vector<std::string>{"http://a.test/dir/next.html",
                                      "http://a.test/later"}),
            prerenderer.urls);
  // The view was given the address of a local object, so it is cleared before that object goes out
  // of scope.
  frame->view()->setPrerendererClient(nullptr);
}

TEST_F(FrameTest, ContextLookupsAndScriptOff) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString("<p>x</p>", GURL("http://a.test/"));
  v8::Local<v8::Context> context = frame->mainWorldScriptContext();
  ASSERT_FALSE(context.IsEmpty());
  EXPECT_EQ(frame, WebLocalFrame::frameForContext(context));
  // Holding a handle to a context does not enter it. The lookup finds the frame only inside the
  // scope below.
  EXPECT_EQ(nullptr, WebLocalFrame::frameForCurrentContext());
  {
    v8::Context::Scope scope(context);
    EXPECT_EQ(frame, WebLocalFrame::frameForCurrentContext());
  }
  // A context that was made outside a frame gives null, so callers have to be ready for that.
  EXPECT_EQ(nullptr,
            WebLocalFrame::frameForContext(v8::Context::New(isolate_)));

  WebLocalFrame* quiet = client.NewMainFrame();
  // Set between making the frame and loading, so that the document starts with script already off.
  quiet->view()->settings()->setJavaScriptEnabled(false);
  // Both frames report to the same client. Without this the first frame's created and finishLoad
  // lines would be counted below.
  client.log.clear();
  quiet->loadHTMLString("<script>console.log('no')</script>",
                        GURL("http://a.test/"));
  EXPECT_TRUE(client.Entries("console:").empty());
  // With script off the context exists but is not announced, so a client cannot take the missing
  // hook to mean that there is no context.
  EXPECT_TRUE(client.Entries("created:").empty());
  // The DOM is still there (painting reads it); page script is not run.
  EXPECT_FALSE(quiet->mainWorldScriptContext().IsEmpty());
  EXPECT_EQ(1u, client.Entries("finishLoad:main").size());
  // Script from the host is held back as well, and the result is an empty handle, not undefined.
  EXPECT_TRUE(
      quiet->executeScriptAndReturnValue(WebScriptSource("1")).IsEmpty());
}

TEST_F(FrameTest, EveryRegisteredExtensionIsInThePage) {
  // Static because V8 keeps a pointer to an extension's source and does not copy it, so the text
  // has to live as long as the extension.
  static const char kSource[] =
      "var qvExtensionValue = 41;"
      "native function qvExtensionNative();"
      "function qvExtensionCall() { return qvExtensionNative() + 1; }";
  class TestExtension : public v8::Extension {
   public:
    TestExtension() : v8::Extension("blink_test_extension.js", kSource) {}
    // V8 calls this for a "native function" declared in the source. The name is ignored because
    // there is just one such declaration.
    v8::Local<v8::FunctionTemplate> GetNativeFunctionTemplate(
        v8::Isolate* isolate,
        v8::Local<v8::String> name) override {
      return v8::FunctionTemplate::New(
          isolate, [](const v8::FunctionCallbackInfo<v8::Value>& args) {
            args.GetReturnValue().Set(41);
          });
    }
  };
  // Has to come before the page loads: V8 installs extensions while it creates a context, so an
  // existing context would not gain this one.
  WebScriptController::registerExtension(new TestExtension());
  // A second one of the same name is refused without harm.
  WebScriptController::registerExtension(new TestExtension());
  auto names = WebScriptController::registeredExtensionNames();
  EXPECT_EQ(1,
            std::count(names.begin(), names.end(), "blink_test_extension.js"));

  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString("<script>var seen = qvExtensionCall();</script>",
                        GURL("http://a.test/"));
  // The page called the extension while it was being parsed: the native part returned 41 and the
  // script part added 1.
  EXPECT_EQ("42", Eval(frame, "seen"));
  EXPECT_EQ("41", Eval(frame, "qvExtensionValue"));
}

// Serves the same path from two hosts with different titles and secrets, so the text a test reads
// back tells which host's child it came from.
class TokenTest : public BlinkTest {
 protected:
  void SetUp() override {
    BlinkTest::SetUp();
    platform_->urls["http://a.test/child.html"] =
        "<title>same</title><script>var secret = 'a-secret';</script>";
    platform_->urls["http://b.test/child.html"] =
        "<title>other</title><script>var secret = 'b-secret';</script>";
  }
};

TEST_F(TokenTest, SameOriginFramesShareATokenAndReachEachOther) {
  RecordingClient client;
  WebLocalFrame* main = client.NewMainFrame();
  main->loadHTMLString(
      "<iframe name=one src='child.html'></iframe>"
      "<iframe name=two src='http://b.test/child.html'></iframe>",
      GURL("http://a.test/index.html"));
  // The children have to finish loading before their titles, secrets and tokens can be compared.
  WaitForLoad(main);
  WebFrame* same = main->firstChild();
  ASSERT_TRUE(same);
  WebFrame* other = same->nextSibling();
  ASSERT_TRUE(other);
  EXPECT_EQ(main, same->parent());
  EXPECT_EQ(main, other->top());
  EXPECT_EQ(other, main->findChildByName("two"));

  v8::Local<v8::Value> main_token =
      main->mainWorldScriptContext()->GetSecurityToken();
  // V8 lets contexts with equal tokens reach each other's globals directly, so sharing a token is
  // what opens same-origin access. The child on b.test has to differ, or the origin check would be
  // skipped for it.
  EXPECT_TRUE(main_token == same->mainWorldScriptContext()->GetSecurityToken());
  EXPECT_FALSE(main_token ==
               other->mainWorldScriptContext()->GetSecurityToken());

  EXPECT_EQ(
      "same a-secret",
      Eval(main,
           "var w = document.getElementsByTagName('iframe')[0].contentWindow;"
           "w.document.title + ' ' + w.secret"));
  // Run in the child: it sees its parent as top, and the frame count of 2 includes the sibling
  // from the other origin.
  EXPECT_EQ("true", Eval(same, "parent === top && top.frames.length === 2"));
  EXPECT_EQ("IFRAME", Eval(same, "frameElement.tagName"));
}

TEST_F(TokenTest, CrossOriginIsRefusedUntilUniversalAccess) {
  RecordingClient client;
  WebLocalFrame* main = client.NewMainFrame();
  main->loadHTMLString("<iframe src='http://b.test/child.html'></iframe>",
                       GURL("http://a.test/index.html"));
  WaitForLoad(main);
  // Used twice with the same text, before and after the grant, so that the grant alone explains
  // the different result. It also leaves f behind as a global for the later snippets.
  const char kRead[] =
      "var f = document.getElementsByTagName('iframe')[0];"
      "try { f.contentWindow.secret } catch (e) { e.name + ': ' + e.message }";
  EXPECT_EQ(
      "SecurityError: Blocked a frame with origin \"http://a.test\" from "
      "accessing a frame with origin \"http://b.test\". Protocols, domains, "
      "and ports must match.",
      Eval(main, kRead));
  // Refusal has two forms. contentDocument and frameElement quietly give null, while reading a
  // property of the foreign window raises an error.
  EXPECT_EQ("null", Eval(main, "String(f.contentDocument)"));
  WebFrame* child = main->firstChild();
  EXPECT_EQ("null", Eval(child, "String(frameElement)"));
  // "<threw>" is what Eval returns when a script ends with an uncaught exception.
  EXPECT_EQ("<threw>", Eval(child, "parent.document"));

  // The handle returned here shares the document's own origin object, so a grant through a
  // temporary reaches it. Both contexts already exist, and the grant takes effect without a
  // reload.
  main->document().securityOrigin().grantUniversalAccess();
  EXPECT_EQ("b-secret", Eval(main, kRead));
  EXPECT_EQ("other", Eval(main, "f.contentDocument.title"));
  // The grant is one-way.
  EXPECT_EQ("<threw>", Eval(child, "parent.document"));
}

TEST_F(TokenTest, AnAccessHookMayAllowMore) {
  RecordingClient client;
  WebLocalFrame* main = client.NewMainFrame();
  main->loadHTMLString("<iframe src='http://b.test/child.html'></iframe>",
                       GURL("http://a.test/index.html"));
  WaitForLoad(main);
  // The hook below is a lambda without captures, which cannot see ordinary locals, so the frame is
  // passed through a static.
  static WebLocalFrame* allowed;
  allowed = main;
  BindingSecurity::SetAccessHook(
      [](v8::Local<v8::Context> accessing, const DocumentRecord* target) {
        // Answers by who is asking, not by the target. Main may therefore read the child, while
        // the child reading its parent is still refused.
        return WebLocalFrame::frameForContext(accessing) == allowed;
      });
  EXPECT_EQ(
      "b-secret other",
      Eval(main,
           "var f = frames[0]; f.secret + ' ' + "
           "document.getElementsByTagName('iframe')[0].contentDocument.title"));
  EXPECT_EQ("<threw>", Eval(main->firstChild(), "parent.document"));
  // The hook is set on the class and not on a frame, so it would carry over into later tests.
  // Clearing it also shows that an earlier permission is not remembered: the same read is refused
  // again.
  BindingSecurity::SetAccessHook(nullptr);
  EXPECT_EQ("<threw>", Eval(main, "frames[0].secret"));
}

TEST_F(TokenTest, ClientMayReplaceTheToken) {
  RecordingClient client;
  // Tokens are compared by identity and not by their text, so both contexts have to be given this
  // very object.
  v8::Global<v8::Value> shared(isolate_, v8::String::NewFromUtf8Literal(
                                             isolate_, "shared-token",
                                             v8::NewStringType::kInternalized));
  // Has to be in place before the loads, as the token is settled even before the context is
  // announced.
  client.token_override = &shared;
  WebLocalFrame* a = client.NewMainFrame();
  a->loadHTMLString("<p>a</p>", GURL("http://a.test/"));
  WebLocalFrame* b = client.NewMainFrame();
  b->loadHTMLString("<p>b</p>", GURL("http://b.test/"));
  EXPECT_TRUE(a->mainWorldScriptContext()->GetSecurityToken() ==
              shared.Get(isolate_));
  // The two pages have different origins, so equal tokens can only come from the client's
  // override.
  EXPECT_TRUE(a->mainWorldScriptContext()->GetSecurityToken() ==
              b->mainWorldScriptContext()->GetSecurityToken());
}

TEST_F(TokenTest, UniqueOriginsKeepTheirOwnToken) {
  RecordingClient client;
  WebLocalFrame* main = client.NewMainFrame();
  main->loadHTMLString("<iframe></iframe>", GURL("data:text/html,x"));
  WaitForLoad(main);
  WebFrame* blank = main->firstChild();
  ASSERT_TRUE(blank);
  EXPECT_EQ("about:blank", blank->document().url().spec());
  // The empty child inherits its parent's (unique) origin object.
  EXPECT_TRUE(main->mainWorldScriptContext()->GetSecurityToken() ==
              blank->mainWorldScriptContext()->GetSecurityToken());
  EXPECT_EQ("true", Eval(main, "frames[0].document.body !== null"));
  // The same URL text loaded a second time gets a unique origin of its own, so two such pages must
  // not end up with equal tokens.
  WebLocalFrame* other = client.NewMainFrame();
  other->loadHTMLString("<p></p>", GURL("data:text/html,x"));
  EXPECT_FALSE(main->mainWorldScriptContext()->GetSecurityToken() ==
               other->mainWorldScriptContext()->GetSecurityToken());
}

TEST_F(TokenTest, RemovingAnIframeDetachesItsFrameSafely) {
  RecordingClient client;
  WebLocalFrame* main = client.NewMainFrame();
  main->loadHTMLString("<iframe id=f src='child.html'></iframe>",
                       GURL("http://a.test/"));
  WaitForLoad(main);
  ASSERT_TRUE(main->firstChild());
  // Drops the lines from loading, so the counts below cover the removal alone.
  client.log.clear();
  // The child removes its own element while its script runs.
  EXPECT_EQ("removed",
            Eval(main->firstChild(),
                 "frameElement.parentNode.removeChild(frameElement); "
                 "'removed'"));
  // The script still runs to its end and returns its value although its own frame goes away under
  // it. Detaching and releasing the context are each reported exactly once.
  EXPECT_EQ(1u, client.Entries("frameDetached").size());
  EXPECT_EQ(1u, client.Entries("released:").size());
  EXPECT_EQ(nullptr, main->firstChild());
  EXPECT_EQ("0", Eval(main, "frames.length"));
  // Runs whatever the removal left queued while the client is still alive, so a task that touches
  // the removed frame fails inside this test.
  RunUntilIdle();
}

TEST_F(TokenTest, FailedLoadsAreReported) {
  RecordingClient client;
  WebLocalFrame* main = client.NewMainFrame();
  // Neither entry made in SetUp matches this address, so the platform reports it as not found. The
  // request needs the message loop to run before its outcome is logged.
  main->loadRequest(WebURLRequest(GURL("http://a.test/missing")));
  RunUntilIdle();
  // An ASSERT, because the next line reads the first entry and must not run on an empty list.
  ASSERT_EQ(1u, client.Entries("failLoad:").size());
  EXPECT_EQ("not found: http://a.test/missing", client.Entries("failLoad:")[0]);
  // An empty document stands at the URL that failed; no finishLoad.
  EXPECT_EQ("http://a.test/missing", main->document().url().spec());
  EXPECT_TRUE(client.Entries("finishLoad:").empty());
  EXPECT_EQ("stopLoading", client.log.back());
}

TEST_F(FrameTest, WebDocumentHandlesReadTheJavaScriptDOM) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  // The markup has no html, head or body tags; the parser supplies them, and the handles below
  // have to find them.
  frame->loadHTMLString(
      "<title> The  title </title><div id=box class=c>one <b>two</b></div>",
      GURL("http://a.test/page"));
  WebDocument document = frame->document();
  EXPECT_EQ("http://a.test/page", document.url().spec());
  // The title is trimmed and its inner runs of spaces collapsed: " The  title " becomes "The
  // title".
  EXPECT_EQ("The title", document.title().utf8());
  EXPECT_EQ("HTML", document.documentElement().tagName().utf8());
  EXPECT_EQ("BODY", document.body().tagName().utf8());
  EXPECT_EQ("HEAD", document.head().tagName().utf8());
  WebElement box = document.getElementById("box");
  ASSERT_FALSE(box.isNull());
  EXPECT_TRUE(document.getElementById("none").isNull());
  EXPECT_TRUE(box.hasAttribute("class"));
  EXPECT_EQ("c", box.getAttribute("class").utf8());
  EXPECT_EQ("one two", box.textContent().utf8());
  EXPECT_EQ("one <b>two</b>", box.innerHTML().utf8());
  // A write through a handle goes to the same DOM that page script sees, so it shows up in dataset
  // at once.
  box.setAttribute("data-x", "1");
  EXPECT_EQ("1", Eval(frame, "document.getElementById('box').dataset.x"));
  // A page replacing the DOM's methods does not change what handles read.
  Eval(frame, "Element.prototype.getAttribute = () => 'lie'; 0");
  EXPECT_EQ("c", box.getAttribute("class").utf8());
  EXPECT_EQ(frame, document.frame());
  // After a navigation the old handle keeps its document's facts.
  frame->loadHTMLString("<title>next</title>", GURL("http://a.test/next"));
  EXPECT_EQ("http://a.test/page", document.url().spec());
  // The handle no longer leads to the frame, which now shows another document. Code that holds a
  // WebDocument across a load has to expect null here.
  EXPECT_EQ(nullptr, document.frame());
  EXPECT_EQ("next", frame->document().title().utf8());
}

}  // namespace
}  // namespace test
}  // namespace blink
