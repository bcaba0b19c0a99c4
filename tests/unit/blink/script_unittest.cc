// Copyright (c) The qv authors.
// Scripts in document order, errors, the console, timers against
// microtasks, and events.

#include "blink_test_support.h"

namespace blink {
namespace test {
namespace {

using ScriptTest = BlinkTest;

// The number in an entry is how many script elements the tree held when that script ran. 1:1 and
// 2:2 mean the parser had stopped at the running script and had not yet built the later ones.
TEST_F(ScriptTest, ScriptsRunInDocumentOrderPastErrors) {
  // The entry must exist before the load starts. missing.js has no entry, so its load fails and
  // produces the second console message.
  platform_->urls["http://a.test/two.js"] =
      "order.push('2:' + document.getElementsByTagName('script').length);";
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString(
      "<script>var order = ['1:' + document.getElementsByTagName('script')"
      ".length];</script>\n"
      "<script src='two.js'></script>\n"
      "<script>\n"
      "  throw new Error('boom');\n"
      "</script>\n"
      "<script src='missing.js'></script>\n"
      "<script type='text/plain'>order.push('never')</script>\n"
      "<script>order.push('3')</script>",
      GURL("http://a.test/index.html"));
  // External scripts arrive from tasks; the parser waits for each.
  RunUntilIdle();
  // The throw and the failed load each end only their own script, so 3 is still pushed. The
  // text/plain block is data, not script, so 'never' does not appear.
  EXPECT_EQ("1:1,2:2,3", Eval(frame, "order.join()"));
  // An ASSERT, because the lines below index entries 0 and 1 and must not run on a shorter list.
  ASSERT_EQ(2u, client.console.size());
  EXPECT_EQ("Uncaught Error: boom", client.console[0].text.utf8());
  EXPECT_EQ(WebConsoleMessage::LevelError, client.console[0].level);
  EXPECT_EQ(4u, client.console_lines[0]);
  EXPECT_EQ(0u, client.console[1].text.utf8().find("Failed to load"));
  EXPECT_NE(std::string::npos,
            client.console[1].text.utf8().find("http://a.test/missing.js"));
}

TEST_F(ScriptTest, InsertedScriptsRunOnce) {
  // The script counts its own runs. The first turns undefined into 0 and stores 1, so a second run
  // would show up as 2.
  platform_->urls["http://a.test/counter.js"] =
      "window.count = (window.count || 0) + 1;";
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  // The document's URL is the base for the relative src below, which makes counter.js resolve to
  // the entry in the urls map.
  frame->loadHTMLString("<body></body>", GURL("http://a.test/"));
  // An inline script runs when inserted; an external one once it loaded.
  EXPECT_EQ("1 1",
            Eval(frame,
                 "window.inline = 0;"
                 "var i = document.createElement('script');"
                 "i.textContent = 'inline++'; document.body.appendChild(i);"
                 "document.body.appendChild(i);"
                 "var s = document.createElement('script');"
                 "s.src = 'counter.js'; document.body.appendChild(s);"
                 "inline + ' ' + (typeof count === 'undefined' ? 1 : 0)"));
  // Lets the external script load and run. Until then count is undefined, which the script above
  // reports as its second 1.
  RunUntilIdle();
  // The variable s is still there because evaluations share the page's global scope. Appending it
  // again moves an element that has already run.
  EXPECT_EQ("1", Eval(frame, "document.body.appendChild(s); count"));
  // A wrongly repeated load would finish only in a later task, so the loop must run again before
  // the final count means anything.
  RunUntilIdle();
  EXPECT_EQ("1 1", Eval(frame, "count + ' ' + inline"));
}

TEST_F(ScriptTest, ConsoleReachesTheClient) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString(
      "<script>\nconsole.log('a', 1, {k: [2]}, null);\n"
      "console.info('i'); console.warn('w'); console.error('e');"
      " console.debug('d');</script>",
      GURL("http://a.test/"));
  ASSERT_EQ(5u, client.console.size());
  // Arguments are joined with spaces. Strings appear bare at the top level, while objects are
  // written out with their nested contents.
  EXPECT_EQ("a 1 { k: [ 2 ] } null", client.console[0].text.utf8());
  // (The line comes from the stack of the page's call, which Node's stack
  // formatting gives in a renderer, not in this binary.)
  const WebConsoleMessage::Level kLevels[] = {
      WebConsoleMessage::LevelLog, WebConsoleMessage::LevelInfo,
      WebConsoleMessage::LevelWarning, WebConsoleMessage::LevelError,
      // debug goes out at the log level.
      WebConsoleMessage::LevelLog};
  // The entries are in call order, so index i pairs each call with its level. The streamed i names
  // the entry that differs.
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(kLevels[i], client.console[i].level) << i;
}

TEST_F(ScriptTest, MicrotasksRunAfterEveryTask) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  // The two 0 ms timers keep their creation order, and t2 queues a promise job from inside a timer
  // task. The last timer also passes 'x' and 'y' through to its callback.
  frame->loadHTMLString(
      "<script>var log = [];"
      "setTimeout(function() { log.push('t1') }, 0);"
      "Promise.resolve().then(function() { log.push('p1') });"
      "queueMicrotask(function() { log.push('m1') });"
      "setTimeout(function() { log.push('t2');"
      "  Promise.resolve().then(function() { log.push('p2') }) }, 0);"
      "setTimeout(function(a, b) { log.push('t3' + a + b) }, 5, 'x', 'y');"
      "log.push('sync');</script>"
      "<script>log.push('next script')</script>",
      GURL("http://a.test/"));
  // Checked before the loop runs, so no timer has fired. p1 and m1 come before the next script
  // because microtasks drain when the first script ends, not when the whole page does.
  EXPECT_EQ("sync,p1,m1,next script", Eval(frame, "log.join()"));
  RunFor(50);
  // p2 was queued during t2 and runs once that task ends, ahead of the 5 ms timer. t3xy shows the
  // extra arguments arriving in order.
  EXPECT_EQ("sync,p1,m1,next script,t1,t2,p2,t3xy", Eval(frame, "log.join()"));
}

TEST_F(ScriptTest, IntervalsAndClearing) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  // The interval clears itself from inside its own third call, and the last timer takes a string,
  // which is run as script in the global scope.
  frame->loadHTMLString(
      "<script>var ticks = 0, cleared = 'no';"
      "var id = setInterval(function() { if (++ticks == 3) clearInterval(id) },"
      " 1);"
      "var gone = setTimeout(function() { cleared = 'ran' }, 1);"
      "clearTimeout(gone); setTimeout('window.fromString = 7', 0);</script>",
      GURL("http://a.test/"));
  // Far longer than three 1 ms ticks need, so a count that stays at 3 shows that the interval
  // really stopped.
  RunFor(60);
  EXPECT_EQ("3 no 7", Eval(frame, "ticks + ' ' + cleared + ' ' + fromString"));
  // The value of the try statement is what Eval returns: e.name if the call throws. Without a
  // throw the result would not be TypeError.
  EXPECT_EQ("TypeError",
            Eval(frame, "try { queueMicrotask(1) } catch (e) { e.name }"));
}

TEST_F(ScriptTest, TimersStopWithTheirDocument) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString(
      "<script>setTimeout(function() { console.log('late') }, 5)</script>",
      GURL("http://a.test/"));
  // Replaces the document before the loop has run, while the 5 ms timer is still pending. The 30
  // ms that follow would be enough for it to fire.
  frame->loadHTMLString("<p>new</p>", GURL("http://a.test/2"));
  RunFor(30);
  EXPECT_TRUE(client.Entries("console:").empty());
}

TEST_F(ScriptTest, DOMContentLoadedThenLoad) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  // The listeners are added while the parser is still at this script, hence the first entry
  // 'loading' and no risk of missing either event.
  frame->loadHTMLString(
      "<script>var seen = [document.readyState];"
      "document.addEventListener('DOMContentLoaded', function(e) {"
      "  seen.push('dcl:' + document.readyState + ':' + e.bubbles) });"
      "window.addEventListener('DOMContentLoaded', function(e) {"
      "  seen.push('dcl@window:' + (e.target === document)) });"
      "window.addEventListener('load', function(e) {"
      "  seen.push('load:' + document.readyState + ':' + e.isTrusted) });"
      "addEventListener('load', function() { seen.push('bare') });"
      "</script>",
      GURL("http://a.test/"));
  // DOMContentLoaded is dispatched at the document and bubbles, so the window listener hears it
  // with the document still as target. The bare addEventListener call is the window's and was
  // added after the other load listener, so it comes last.
  EXPECT_EQ(
      "loading,dcl:interactive:true,dcl@window:true,load:complete:true,bare",
      Eval(frame, "seen.join()"));
}

TEST_F(ScriptTest, EventDispatchFollowsThePath) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString("<div id=outer><p id=inner>x</p></div>",
                        GURL("http://a.test/"));
  // Each record is the listener's name, the phase (1 capture, 2 at target, 3 bubble) and whether
  // currentTarget equals this. For example, oc1true is the capturing listener on outer.
  const char kSetup[] =
      "var out = [], inner = document.getElementById('inner'),"
      "    outer = document.getElementById('outer');"
      "function rec(name) { return function(e) {"
      "  out.push(name + e.eventPhase + (e.currentTarget === this)) } }"
      "window.addEventListener('ping', rec('wc'), true);"
      "outer.addEventListener('ping', rec('oc'), {capture: true});"
      "inner.addEventListener('ping', rec('i'));"
      "outer.addEventListener('ping', rec('ob'));"
      "document.addEventListener('ping', rec('db'));"
      "window.addEventListener('ping', rec('wb'));"
      "var once = rec('once'); inner.addEventListener('ping', once, {once: "
      "true});"
      "'ok'";
  ASSERT_EQ("ok", Eval(frame, kSetup));
  // The leading true is the result of dispatchEvent: nobody cancelled the event. The once listener
  // appears here and is gone from the next dispatch.
  EXPECT_EQ(
      "true wc1true,oc1true,i2true,once2true,ob3true,db3true,wb3true",
      Eval(frame,
           "var r = inner.dispatchEvent(new Event('ping', {bubbles: true}));"
           "r + ' ' + out.join()"));
  // Without bubbling there is still a capture phase.
  EXPECT_EQ("wc1true,oc1true,i2true",
            Eval(frame,
                 "out = []; inner.dispatchEvent(new Event('ping'));"
                 "out.join()"));
  // The new capturing listener was added after oc on the same element, so oc still records before
  // propagation stops, and inner is not reached. The result is false because the event is
  // cancelable and was cancelled. The filter drops the window's record.
  EXPECT_EQ("false oc1true",
            Eval(frame,
                 "out = [];"
                 "outer.addEventListener('ping', function(e) {"
                 "  e.stopPropagation(); e.preventDefault() }, true);"
                 "var r = inner.dispatchEvent(new Event('ping',"
                 "  {bubbles: true, cancelable: true}));"
                 "r + ' ' + out.filter(function(x) {"
                 "  return x[0] != 'w' }).join()"));
  EXPECT_EQ("detail 5",
            Eval(frame,
                 "var got; inner.addEventListener('c', function(e) {"
                 "  got = e.detail }); inner.dispatchEvent("
                 "  new CustomEvent('c', {detail: 5})); 'detail ' + got"));
  // A plain object with a type property is not an Event, so the call throws instead of
  // dispatching.
  EXPECT_EQ("TypeError", Eval(frame,
                              "try { inner.dispatchEvent({type: 'x'}) }"
                              "catch (e) { e.name }"));
}

TEST_F(ScriptTest, ListenerErrorsAreReportedAndDispatchGoesOn) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString("<p id=p></p>", GURL("http://a.test/"));
  // The throwing listener is registered first, so last is set only if dispatch continues past it.
  // The exception does not reach the caller of dispatchEvent either, or the evaluation would not
  // give 'second'.
  EXPECT_EQ("second",
            Eval(frame,
                 "var p = document.getElementById('p'), last;"
                 "p.addEventListener('x', function() { throw new "
                 "TypeError('bad listener') });"
                 "p.addEventListener('x', function() { last = 'second' });"
                 "p.dispatchEvent(new Event('x')); last"));
  ASSERT_EQ(1u, client.console.size());
  EXPECT_EQ("Uncaught TypeError: bad listener", client.console[0].text.utf8());
}

TEST_F(ScriptTest, DialogsAskTheClient) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString("<p></p>", GURL("http://a.test/"));
  // The client supplies both results: true for confirm and 'answer to q' for prompt. The default
  // 'd' is not what comes back.
  EXPECT_EQ(
      "true answer to q",
      Eval(frame, "alert('hi'); confirm('sure?') + ' ' + prompt('q', 'd')"));
  EXPECT_EQ(1u, client.Entries("alert:hi").size());
  EXPECT_EQ(1u, client.Entries("confirm:sure?").size());
}

}  // namespace
}  // namespace test
}  // namespace blink
