// Copyright (c) The qv authors.
// The per-context bootstrap: the internal namespace stays out of the
// page's reach, internal failures are loud, and the natives that need no
// document answer as internal scripts expect.

#include <sys/stat.h>

#include <string>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "blink/bindings/internal_bootstrap.h"
#include "blink/bindings/internal_scripts.h"
#include "blink/bindings/script_state.h"
#include "blink/web/web_local_frame_impl.h"
#include "blink_test_support.h"

namespace blink {
namespace test {
namespace {

class BootstrapTest : public BlinkTest {
 protected:
  // Runs |body| as `function (qv) { body }` in the frame's context, as an
  // internal script would, and gives String(result) or "<threw: message>".
  std::string EvalWithQv(WebLocalFrame* frame, const std::string& body) {
    // The context and the script state are reached through the implementation class, so the frame
    // must be a real WebLocalFrameImpl.
    auto* impl = static_cast<WebLocalFrameImpl*>(frame);
    v8::HandleScope scope(isolate_);
    v8::Local<v8::Context> context = impl->mainWorldScriptContext();
    // Entered for the whole call, so that compiling, running and the string conversions happen in
    // the frame's own context.
    v8::Context::Scope context_scope(context);
    v8::TryCatch try_catch(isolate_);
    // The newline before the closing brace keeps a body that ends in a line comment from
    // swallowing the rest of the wrapper.
    v8::Local<v8::String> source =
        v8::String::NewFromUtf8(isolate_,
                                ("(function (qv) {" + body + "\n})").c_str())
            .ToLocalChecked();
    v8::Local<v8::Value> function, result;
    v8::Local<v8::Script> script;
    // The namespace is passed as an argument, just as the wrapper's parameter expects, so nothing
    // has to be put on the page's global object.
    v8::Local<v8::Value> argv[] = {impl->script_state()->qv(isolate_)};
    // Running the script only yields the function; the call after it executes the body. The chain
    // stops at the first step that fails, and the exception from any of them is in try_catch, so
    // syntax errors and thrown errors are reported alike.
    if (!v8::Script::Compile(context, source).ToLocal(&script) ||
        !script->Run(context).ToLocal(&function) ||
        !function.As<v8::Function>()
             ->Call(context, v8::Undefined(isolate_), 1, argv)
             .ToLocal(&result)) {
      v8::String::Utf8Value message(isolate_, try_catch.Exception());
      return std::string("<threw: ") + (*message ? *message : "") + ">";
    }
    v8::String::Utf8Value text(isolate_, result);
    return *text ? *text : "";
  }
};

TEST_F(BootstrapTest, TheInternalNamespaceIsOutOfThePagesReach) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString("<p>x</p>", GURL("http://a.test/"));
  // Applying typeof to an undeclared name gives "undefined" instead of throwing. The search over
  // own property names also covers hidden properties, which typeof would miss if their value were
  // undefined.
  EXPECT_EQ("undefined undefined false",
            Eval(frame,
                 "typeof qv + ' ' + typeof native + ' ' +"
                 "Object.getOwnPropertyNames(window).some("
                 "  n => /^(qv|native|hooks)$/.test(n))"));
  // Internal code reaches the natives, the global and the hooks table.
  EXPECT_EQ(
      "true true function object",
      EvalWithQv(frame,
                 "return [qv.global === globalThis,"
                 "  Object.getPrototypeOf(qv) === null,"
                 "  typeof qv.native.parseURL, typeof qv.hooks].join(' ')"));
  // expose() installs what Web IDL installs: writable, configurable, hidden.
  EXPECT_EQ("true,false,true",
            EvalWithQv(frame,
                       "qv.expose('Thing', 42);"
                       "const d = Object.getOwnPropertyDescriptor(qv.global,"
                       "  'Thing');"
                       "return [d.writable, d.enumerable, d.configurable];"));
  // EvalWithQv worked in the same context, so the page now sees Thing. Object.keys lists
  // enumerable properties only, hence the false.
  EXPECT_EQ("42 false", Eval(frame,
                             "Thing + ' ' + Object.keys(window)"
                             ".includes('Thing')"));
}

TEST_F(BootstrapTest, AFailingInternalScriptIsLoudAndStopsTheList) {
  // Each script adds its name to qv.order, so the order shows which ones started. The bad one adds
  // its name first and throws on its second line.
  static const char kGood[] = "qv.order = ['good'];";
  static const char kBad[] = "qv.order.push('bad');\nnull.boom;";
  static const char kLater[] = "qv.order.push('later');";
  static const InternalScript kScripts[] = {
      {"core/good.js", kGood, sizeof(kGood) - 1},
      {"core/bad.js", kBad, sizeof(kBad) - 1},
      {"core/later.js", kLater, sizeof(kLater) - 1}};
  // Has to come before the frame is made, because the list runs while a context is being set up.
  SetInternalScriptsForTesting(kScripts, 3);
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString("<p>x</p>", GURL("http://a.test/"));
  // Restored before the assertions, so a failing ASSERT below cannot leave the test's scripts in
  // place for later tests.
  SetInternalScriptsForTesting(nullptr, 0);
  auto* impl = static_cast<WebLocalFrameImpl*>(frame);
  EXPECT_TRUE(impl->script_state()->bootstrap_failed());
  // The namespace is still usable after the failure: it holds what ran up to the throw, and
  // "later" is absent because the list stopped there.
  EXPECT_EQ("good,bad", EvalWithQv(frame, "return qv.order.join()"));
  ASSERT_FALSE(client.console.empty());
  std::string text = client.console[0].text.utf8();
  // A position of 0 means that the message begins with this text. The 2 is the line of null.boom
  // inside bad.js.
  EXPECT_EQ(0u, text.find(std::string(kInternalScriptFailure) +
                          ": qv-internal:///core/bad.js:2: Uncaught TypeError"))
      << text;
  EXPECT_EQ(WebConsoleMessage::LevelError, client.console[0].level);
  // The embedded list runs again for the next context.
  WebLocalFrame* next = client.NewMainFrame();
  next->loadHTMLString("<p>x</p>", GURL("http://a.test/"));
  EXPECT_FALSE(static_cast<WebLocalFrameImpl*>(next)
                   ->script_state()
                   ->bootstrap_failed());
}

// V8 checks a code cache only against its script's length: a cache kept on
// disk must never run for another text of the script, even of that length,
// and a damaged file is ignored.
TEST_F(BootstrapTest, CodeCachesAreKeptOnDiskForTheirOwnTextOnly) {
  static const char kFirst[] = "qv.global.seen = 'one';";
  static const char kSecond[] = "qv.global.seen = 'two';";
  static_assert(sizeof(kFirst) == sizeof(kSecond), "same length");
  static const InternalScript kFirstList[] = {
      {"core/cached.js", kFirst, sizeof(kFirst) - 1}};
  static const InternalScript kSecondList[] = {
      {"core/cached.js", kSecond, sizeof(kSecond) - 1}};
  base::ScopedTempDir dir;
  ASSERT_TRUE(dir.CreateUniqueTempDir());
  const base::FilePath folder = dir.path().Append("qv");
  const base::FilePath file = folder.Append("internal-scripts.v8cache");
  // This setting is global to the process, so it is cleared at the end, before the temporary
  // folder is removed.
  SetInternalScriptCacheFolder(folder.value());
  RecordingClient client;
  // Each call makes a new frame and thus a new context, in which the given list runs; the value of
  // seen tells which text was executed.
  auto run = [&](const InternalScript* list) {
    SetInternalScriptsForTesting(list, 1);  // Forgets what is in memory.
    WebLocalFrame* frame = client.NewMainFrame();
    frame->loadHTMLString("<p>x</p>", GURL("http://a.test/"));
    return Eval(frame, "seen");
  };
  // Nothing is on disk yet, so this run compiles from the text and writes the file that is read
  // next.
  EXPECT_EQ("one", run(kFirstList));
  std::string kept;
  ASSERT_TRUE(base::ReadFileToString(file, &kept));
  EXPECT_GT(kept.size(), sizeof(kFirst));
  // The process lets its caches go once the file holds them: the next
  // context finds them there again instead of making and writing new ones.
  struct stat written;
  // Remembers the file's inode: a new file put in its place would normally have another one, while
  // reading leaves it alone.
  ASSERT_EQ(0, stat(file.value().c_str(), &written));
  WebLocalFrame* again = client.NewMainFrame();
  again->loadHTMLString("<p>x</p>", GURL("http://a.test/"));
  EXPECT_EQ("one", Eval(again, "seen"));
  struct stat after;
  ASSERT_EQ(0, stat(file.value().c_str(), &after));
  EXPECT_EQ(written.st_ino, after.st_ino);  // Not replaced.
  EXPECT_EQ("one", run(kFirstList));        // From the file.
  // The list has the same script name and length as the one in the file. Taking the cache on those
  // grounds would give "one" here.
  EXPECT_EQ("two", run(kSecondList));
  // Overwrites the cache with damaged content; the script must still run from its text.
  ASSERT_TRUE(base::WriteFile(file, "QVCC001\n\xff\xff\xff\xff garbage"));
  EXPECT_EQ("one", run(kFirstList));
  SetInternalScriptCacheFolder(std::string());
  SetInternalScriptsForTesting(nullptr, 0);
}

// Once the page has loaded, the caches a process made are made again with
// what ran since, once; later contexts compile from them.
TEST_F(BootstrapTest, CodeCachesAreMadeAgainOnceWithWhatRanSince) {
  // The function is only defined when the script runs, not called. V8 compiles function bodies
  // lazily, so the first cache can do without this one.
  static const char kScript[] =
      "qv.global.later = function() {"
      "  return [1, 2, 3].map((x) => x * 2).join();"
      "};";
  static const InternalScript kList[] = {
      {"core/later.js", kScript, sizeof(kScript) - 1}};
  base::ScopedTempDir dir;
  ASSERT_TRUE(dir.CreateUniqueTempDir());
  const base::FilePath folder = dir.path().Append("qv");
  const base::FilePath file = folder.Append("internal-scripts.v8cache");
  SetInternalScriptCacheFolder(folder.value());
  SetInternalScriptsForTesting(kList, 1);
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString("<p>x</p>", GURL("http://a.test/"));
  std::string first;
  ASSERT_TRUE(base::ReadFileToString(file, &first));
  // The call makes V8 compile the body, so the code now exists for the second cache to include.
  // Doubling 1, 2 and 3 gives the result.
  EXPECT_EQ("2,4,6", Eval(frame, "later()"));

  // Has to follow the call to later(): the remade file is larger only because of what has been
  // compiled since the first one.
  RemakeInternalScriptCodeCaches(mainThreadIsolate());
  std::string remade;
  ASSERT_TRUE(base::ReadFileToString(file, &remade));
  EXPECT_GT(remade.size(), first.size());  // It holds later() now.
  struct stat written;
  ASSERT_EQ(0, stat(file.value().c_str(), &written));
  // A second request must leave the file as it is, which the unchanged inode shows.
  RemakeInternalScriptCodeCaches(mainThreadIsolate());
  struct stat after;
  ASSERT_EQ(0, stat(file.value().c_str(), &after));
  EXPECT_EQ(written.st_ino, after.st_ino);  // Once only.

  WebLocalFrame* next = client.NewMainFrame();
  next->loadHTMLString("<p>x</p>", GURL("http://a.test/"));
  // A fresh context starts without the function, so this result shows that the script works there
  // with the remade cache in place.
  EXPECT_EQ("2,4,6", Eval(next, "later()"));
  SetInternalScriptCacheFolder(std::string());
  SetInternalScriptsForTesting(nullptr, 0);
}

TEST_F(BootstrapTest, ParseURLUsesTheEnginesParser) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString("", GURL("http://a.test/"));
  struct {
    // In the first case the host is lowercased and "/a/../b" shrinks to "/b". In the second "c/d?"
    // is resolved against "/a/b" to "/a/c/d", and port 443 disappears as the default for https.
    // Its bare "?" stays in the full URL, but the query field is empty.
    const char* input;
    // Null leaves the second argument out of the call altogether. A base that cannot be parsed
    // makes the whole result null.
    const char* base;
    // The fields joined by bars are the full URL, scheme, user, password, host with port, host
    // name, port, path, query, fragment and origin. A data URL has no host, and its origin is the
    // text "null".
    const char* expected;
  } cases[] = {
      {"http://u:p@Example.COM:8080/a/../b?q=1#f", nullptr,
       "http://u:p@example.com:8080/b?q=1#f|http:|u|p|example.com:8080|"
       "example.com|8080|/b|?q=1|#f|http://example.com:8080"},
      {"c/d?", "https://h.test:443/a/b",
       "https://h.test/a/c/d?|https:|||h.test|h.test||/a/c/d|||https://h.test"},
      {"data:text/plain,hi", nullptr,
       "data:text/plain,hi|data:||||||text/plain,hi|||null"},
      {"nope", nullptr, "null"},
      {"x", "not a base", "null"},
  };
  for (const auto& c : cases) {
    // Inputs are pasted between single quotes, so a case must not contain a quote or a backslash.
    std::string call = std::string("const r = qv.native.parseURL(") + "'" +
                       c.input + "'" +
                       (c.base ? std::string(", '") + c.base + "'" : "") +
                       "); return r ? r.join('|') : 'null';";
    EXPECT_EQ(c.expected, EvalWithQv(frame, call)) << c.input;
  }
}

TEST_F(BootstrapTest, StructuredCloneRandomClockAndView) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  // The size is set before the page loads, and the last check of this test reads it back from
  // script.
  frame->view()->resize(WebSize(640, 480));
  frame->loadHTMLString("", GURL("http://a.test/"));
  // The object refers to itself, so c.self === c shows that the cycle was rebuilt inside the copy
  // rather than pointing to the original or recursing without end. The Map and the array come back
  // as such.
  EXPECT_EQ("true 3 2 x",
            EvalWithQv(frame,
                       "const o = {a: [1, 2, 3], m: new Map([[1, 2]]),"
                       "  d: new Date(5), s: 'x'}; o.self = o;"
                       "const b = qv.native.serialize(o);"
                       "const c = qv.native.deserialize(b);"
                       "return [b instanceof ArrayBuffer && c.self === c,"
                       "  c.a.length, c.m.get(1), c.s].join(' ');"));
  // Functions cannot be cloned; the message quotes the function's source text.
  EXPECT_EQ("<threw: DataCloneError: () => 1 could not be cloned.>",
            EvalWithQv(frame, "return qv.native.serialize(() => 1);"));
  // Bytes that do not deserialize must end in an exception that script can catch, with the same
  // name as a failed clone.
  EXPECT_EQ("DataCloneError",
            EvalWithQv(frame,
                       "try { qv.native.deserialize(new Uint8Array([0xff, 15, "
                       "0x6f, 0x22]).buffer); }"
                       "catch (e) { return e.name; } return 'no error';"));
  // The subarray is a view on the last 32 bytes of a 64-byte buffer. If the native ignored the
  // view's offset, the first half would not stay zero. The loop spins until the clock moves on, so
  // t1 > t0 holds whatever its resolution.
  EXPECT_EQ("true true",
            EvalWithQv(frame,
                       "const a = new Uint8Array(64);"
                       "qv.native.fillRandom(a.subarray(32));"
                       "const t0 = qv.native.now(); let t1;"
                       "do { t1 = qv.native.now(); } while (t1 === t0);"
                       "return [a.slice(0, 32).every(x => x === 0) &&"
                       "  a.slice(32).some(x => x !== 0), t1 > t0 && t0 >= 0]"
                       "  .join(' ');"));
  EXPECT_EQ("640,480 1", EvalWithQv(frame,
                                    "return qv.native.viewSize() + ' ' +"
                                    "  qv.native.devicePixelRatio();"));
}

TEST_F(BootstrapTest, CookiesGoThroughTheJarAndNeedAnOrigin) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString("", GURL("http://a.test/"));
  // The test jar drops "; path=/" and returns the pairs sorted by name.
  EXPECT_EQ("a=1; b=2", EvalWithQv(frame,
                                   "qv.native.setCookie('a=1; path=/');"
                                   "qv.native.setCookie('b=2');"
                                   "return qv.native.cookie();"));
  // A document from a data URL has an opaque origin, so both reading and writing cookies must
  // throw; each call has its own try so that one failure does not hide the other.
  WebLocalFrame* unique = client.NewMainFrame();
  unique->loadHTMLString("", GURL("data:text/html,x"));
  EXPECT_EQ("SecurityError SecurityError",
            EvalWithQv(unique,
                       "const names = [];"
                       "try { qv.native.cookie(); } catch (e) {"
                       "  names.push(e.name); }"
                       "try { qv.native.setCookie('c=3'); } catch (e) {"
                       "  names.push(e.name); }"
                       "return names.join(' ');"));
}

TEST_F(BootstrapTest, LoadsReportFromTasksInOrder) {
  // 150 * 1024 is 153600, the byte count the data event must report.
  platform_->urls["http://a.test/data.txt"] = std::string(150 * 1024, 'x');
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString("", GURL("http://a.test/"));
  // The load starts before 'sync' is pushed, yet 'sync' is the only event so far: callbacks come
  // from later tasks, never from inside load(). The relative URL is resolved against the document.
  EXPECT_EQ("sync",
            EvalWithQv(frame,
                       "qv.events = [];"
                       "qv.native.load({url: 'data.txt', purpose: 'xhr'},"
                       "  (kind, a, b) => qv.events.push(kind === 'data' ?"
                       "    'data:' + a.byteLength : kind === 'response' ?"
                       "    'response:' + a.status + ':' + a.url :"
                       "    kind + ':' + a));"
                       "qv.events.push('sync'); return qv.events.join();"));
  RunUntilIdle();
  EXPECT_EQ(
      // The test platform's loader answers asynchronous loads in one piece.
      "sync,response:200:http://a.test/data.txt,data:153600,done:0",
      EvalWithQv(frame, "return qv.events.join();"));
  // A missing URL ends with the loader's error; a cancelled load is silent.
  EXPECT_EQ("", EvalWithQv(frame,
                           "qv.events = [];"
                           "const on = (kind, a, b) => qv.events.push(kind +"
                           "  ':' + a + ':' + b);"
                           "qv.native.load({url: 'missing'}, on);"
                           "const id = qv.native.load({url: 'data.txt'}, on);"
                           "qv.native.cancelLoad(id);"
                           "return qv.events.join();"));
  RunUntilIdle();
  // A single entry means that the cancelled load reported nothing, not even an end.
  EXPECT_EQ("done:-6:not found: http://a.test/missing",
            EvalWithQv(frame, "return qv.events.join();"));
}

TEST_F(BootstrapTest, LoadSyncAndCrossOriginChecks) {
  platform_->urls["http://a.test/same"] = "same";
  platform_->urls["http://b.test/other"] = "other";
  platform_->urls["http://cors.test/open"] = "open";
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString("", GURL("http://a.test/"));
  // A script template: URL_ stands for the address that with_url fills in. It returns the error
  // and its text, or else the status and the body's bytes as characters.
  const std::string read =
      "const r = qv.native.loadSync({url: URL_, purpose: 'xhr',"
      "                              withCredentials: 'same-origin'});"
      "return r.error ? r.error + ' ' + r.errorText :"
      "  r.status + ' ' + String.fromCharCode(...new Uint8Array(r.body));";
  auto with_url = [&](const std::string& url) {
    std::string code = read;
    code.replace(code.find("URL_"), 4, "'" + url + "'");
    return code;
  };
  // The table answers this host without an allow header, so the load passes only because it has
  // the page's own origin.
  EXPECT_EQ("200 same", EvalWithQv(frame, with_url("/same")));
  EXPECT_EQ("200 open", EvalWithQv(frame, with_url("http://cors.test/open")));
  // The loader does find this URL; the result is an error because the response lacks the header,
  // so script gets the reason instead of the body.
  EXPECT_EQ(
      "-2 No 'Access-Control-Allow-Origin' header allows origin "
      "'http://a.test'.",
      EvalWithQv(frame, with_url("http://b.test/other")));
  // A scheme that cannot take part in the check throws, unlike the refusal above, which comes back
  // as an error in the result.
  EXPECT_EQ(
      "<threw: NetworkError: Cross origin requests are only supported "
      "for CORS-enabled schemes.>",
      EvalWithQv(frame, with_url("ftp://b.test/x")));
  // Scripts are not subject to the check.
  EXPECT_EQ(
      "other",
      EvalWithQv(frame,
                 "const r = qv.native.loadSync({url:"
                 "  'http://b.test/other', purpose: 'script'});"
                 "return String.fromCharCode(...new Uint8Array(r.body));"));
}

TEST_F(BootstrapTest, TheParserGivesFlatOps) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString("", GURL("http://a.test/"));
  // The list is flat. 1 opens an element, followed by a namespace (0 HTML, 1 SVG, 2 MathML), the
  // name, the attribute count and name-value pairs; 2 closes it; 3 is text, 4 a comment and 5 a
  // doctype with three strings. So "1,0,p,1,id,a" is a p element with one attribute. The depth
  // count at the end of the test skips 3 + 2 * count operands by this layout.
  struct {
    // The second argument of parseFragment is the context element: "tr" is what lets the td
    // survive, as a div would make the parser drop the tag. An unknown name still works, and a
    // template's contents are listed like ordinary children.
    const char* call;
    const char* expected;
  } cases[] = {
      {"parseDocument('<!DOCTYPE html><title>T</title><p id=a>x<!--c-->')",
       "5,html,,,1,0,html,0,1,0,head,0,1,0,title,0,3,T,2,2,"
       "1,0,body,0,1,0,p,1,id,a,3,x,4,c,2,2,2"},
      // Foreign content keeps its adjusted names; xlink attributes are
      // qualified.
      {"parseFragment('<svg viewBox=\"0 0 1 1\"><foreignObject/>"
       "<use xlink:href=\"#a\"/></svg><math><mi>x</mi></math>', 'div')",
       "1,1,svg,1,viewBox,0 0 1 1,1,1,foreignObject,0,2,"
       "1,1,use,1,xlink:href,#a,2,2,1,2,math,0,1,2,mi,0,3,x,2,2"},
      {"parseFragment('<td>x', 'tr')", "1,0,td,0,3,x,2"},
      {"parseFragment('<template><b>x</b></template>', 'nosuchthing')",
       "1,0,template,0,1,0,b,0,3,x,2,2"},
      {"parseDocument('<body>\\n<script>a</script>\\n\\n<script src=b>"
       "</script>').scriptLines",
       "2,4"},
  };
  for (const auto& c : cases) {
    // Joining turns empty strings into nothing between commas, which is why a doctype without
    // identifiers reads "5,html,,,".
    EXPECT_EQ(c.expected, EvalWithQv(frame, std::string("return qv.native.") +
                                                c.call + ".join();"))
        << c.call;
  }
  // A deep tree is walked without recursion: every level arrives.
  EXPECT_EQ(
      "true",
      EvalWithQv(
          frame,
          "const ops = qv.native.parseFragment("
          "  '<div>'.repeat(20000) + 'deep', 'div');"
          "let depth = 0, max = 0;"
          "for (let i = 0; i < ops.length; i++) {"
          "  if (ops[i] === 1) { max = Math.max(max, ++depth);"
          "    i += 3 + 2 * ops[i + 3]; }"
          "  else if (ops[i] === 2) depth--; else i++; }"
          "return depth === 0 && max === 20000 && ops.includes('deep');"));
}

}  // namespace
}  // namespace test
}  // namespace blink
