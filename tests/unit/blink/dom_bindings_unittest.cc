// Copyright (c) The qv authors.
// The DOM as scripts see it: queries, mutation, attributes, markup, and the
// errors the DOM raises.

#include "blink_test_support.h"

namespace blink {
namespace test {
namespace {

// Runs script snippets against a loaded page and compares the results as text. SetUp loads one
// small document into a main frame, and the tests then read it, change it or misuse it through
// Eval. The fixture is new for each test, but within a test the snippets share one page and one
// global scope, so earlier rows of a table can set up later ones. The last two tests bring in a
// second document, one through an iframe and one by navigating the frame.
class DOMBindingsTest : public BlinkTest {
 protected:
  void SetUp() override {
    BlinkTest::SetUp();
    frame_ = client_.NewMainFrame();
    // There is no whitespace between the tags, because it would become text nodes and upset the
    // counts: body has exactly two child nodes, the div and the span. Attributes are mostly left
    // unquoted on purpose for the markup rows, which expect quotes in the output.
    frame_->loadHTMLString(
        "<html><head><title>Doc</title></head><body>"
        "<div id=main class='box big'><p class=item data-k=v>one</p>"
        "<p class=item>two</p><ul><li>a</li><li class=item>b</li></ul></div>"
        "<span id=tail>tail</span></body></html>",
        GURL("http://a.test/dir/page.html"));
  }
  // Logs what the frame reports as prefixed lines. Entries() picks the lines with a given prefix
  // and returns them without it.
  RecordingClient client_;
  // A navigation replaces the document and its script context but keeps this frame, so the pointer
  // stays usable across loads.
  WebLocalFrame* frame_ = nullptr;
};

TEST_F(DOMBindingsTest, ScriptsSeeTheDocument) {
  const struct {
    const char* code;
    // The result in string form, so a null or a boolean is written as "null" or "true" here.
    const char* expected;
  } kCases[] = {
      {"document.title", "Doc"},
      {"document.URL", "http://a.test/dir/page.html"},
      {"document.readyState", "complete"},
      {"document.documentElement.tagName + document.head.tagName + "
       "document.body.tagName",
       "HTMLHEADBODY"},
      {"document.getElementById('main').className", "box big"},
      {"document.getElementById('nope')", "null"},
      {"document.querySelector('#main > p').textContent", "one"},
      {"document.querySelector('.item[data-k=v]').textContent", "one"},
      {"document.querySelectorAll('.item').length", "3"},
      {"document.querySelectorAll('div li').length", "2"},
      {"document.querySelectorAll('div > li').length", "0"},
      {"document.querySelector('ul li.item').textContent", "b"},
      {"document.getElementsByTagName('p').length", "2"},
      {"document.getElementsByClassName('box big').length", "1"},
      {"document.getElementById('main').querySelector('li').textContent", "a"},
      {"document.getElementById('main').children.length", "3"},
      {"document.body.childNodes.length", "2"},
      {"document.body.firstChild.id", "main"},
      {"document.getElementById('tail').parentNode === document.body", "true"},
      {"document.getElementById('tail').firstChild.nodeType", "3"},
      {"document.getElementById('tail').firstChild.nodeName", "#text"},
      {"document.body.ownerDocument === document", "true"},
      {"document.defaultView === window && window.document === document",
       "true"},
      {"document.getElementById('main') === document.getElementById('main')",
       "true"},
      {"document.body instanceof HTMLElement && document.body instanceof Node",
       "true"},
      {"document.getElementById('main').matches('div.box')", "true"},
      {"document.querySelector('ul').innerHTML",
       "<li>a</li><li class=\"item\">b</li>"},
      {"document.getElementById('tail').outerHTML",
       "<span id=\"tail\">tail</span>"},
  };
  // These rows only read, so their order is free. Counts follow from the page: ".item" is two
  // paragraphs plus one list item, 3; "div li" finds both list items, while "div > li" finds 0
  // because their parent is the ul.
  for (const auto& test : kCases)
    EXPECT_EQ(test.expected, Eval(frame_, test.code)) << test.code;
}

TEST_F(DOMBindingsTest, ScriptsChangeTheDocument) {
  // The rows form one session and cannot be reordered: d, t and ul are globals made by one row and
  // used by later ones. For example, the last contains() check needs t to have been removed from
  // body several rows earlier.
  const struct {
    const char* code;
    const char* expected;
  } kCases[] = {
      {"var d = document.createElement('DIV'); d.id = 'new';"
       "d.appendChild(document.createTextNode('x<y'));"
       "document.body.appendChild(d); document.getElementById('new').innerHTML",
       "x&lt;y"},
      {"d.tagName + ' ' + d.localName", "DIV div"},
      {"var t = document.getElementById('tail');"
       "document.body.insertBefore(t, document.body.firstChild);"
       "document.body.firstChild.id",
       "tail"},
      {"document.body.removeChild(t) === t && t.parentNode === null", "true"},
      {"var ul = document.querySelector('ul');"
       "ul.innerHTML = '<li>1</li><li>2</li><li>3</li>'; ul.children.length",
       "3"},
      {"ul.innerHTML = '<script>window.ran = true</script>'; typeof ran",
       "undefined"},
      {"ul.textContent = 'plain <b>'; ul.innerHTML", "plain &lt;b&gt;"},
      {"ul.setAttribute('data-x', '1'); ul.getAttribute('data-x') + "
       "ul.hasAttribute('DATA-X')",
       "1true"},
      {"ul.removeAttribute('data-x'); ul.getAttribute('data-x')", "null"},
      {"ul.getAttribute('missing')", "null"},
      {"ul.className = 'a b'; ul.getAttribute('class')", "a b"},
      {"ul.getAttributeNames().join()", "class"},
      {"var c = ul.cloneNode(true); c !== ul && c.outerHTML === ul.outerHTML",
       "true"},
      {"document.title = 'Renamed'; document.title", "Renamed"},
      {"document.body.contains(ul) && !document.body.contains(t)", "true"},
      {"var r = document.createElement('b'); "
       "ul.replaceChild(r, ul.firstChild).nodeName + ul.firstChild.tagName",
       "#textB"},
  };
  // The last row shows how the state builds up: setting textContent left ul with a single text
  // node, replaceChild returns that old node ("#text"), and the new first child is the b element
  // ("B").
  for (const auto& test : kCases)
    EXPECT_EQ(test.expected, Eval(frame_, test.code)) << test.code;
  // A title set from script has to reach the client too, not just the document. The newest entry
  // is checked because loading the page already reported "Doc".
  EXPECT_EQ("Renamed", client_.Entries("title:").back());
}

// The rows cover selectors the engine does not take (":hover" is valid CSS but is refused here
// like the empty string), moves that would break the tree, such as putting the root inside its own
// body, arguments of the wrong kind, names with illegal characters, and methods or getters called
// on a receiver that is not a node.
TEST_F(DOMBindingsTest, TheDOMRefusesBadCalls) {
  const struct {
    const char* code;
    const char* expected;
  } kCases[] = {
      {"document.querySelector('p:hover')", "SyntaxError"},
      {"document.querySelector('')", "SyntaxError"},
      {"document.body.appendChild(document.documentElement)",
       "HierarchyRequestError"},
      {"document.body.removeChild(document.createElement('i'))",
       "NotFoundError"},
      {"document.body.insertBefore(document.createElement('i'), "
       "document.createElement('b'))",
       "NotFoundError"},
      {"document.body.appendChild('text')", "TypeError"},
      {"document.body.appendChild(null)", "TypeError"},
      {"document.createTextNode('x').appendChild(document.createElement('b'))",
       "HierarchyRequestError"},
      {"document.createElement('<bad>')", "InvalidCharacterError"},
      {"document.body.setAttribute('a b', 1)", "InvalidCharacterError"},
      {"Node.prototype.appendChild.call({}, document.body)", "TypeError"},
      {"Object.getOwnPropertyDescriptor(Node.prototype, 'firstChild')"
       ".get.call(window)",
       "TypeError"},
      {"new Node()", "TypeError"},
      {"document.getElementById()", "TypeError"},
  };
  for (const auto& test : kCases) {
    // The value of the whole try statement is what Eval returns: the error's name if the call
    // throws, or 'no error' if it does not. A call that is wrongly accepted therefore fails its
    // row with readable text.
    EXPECT_EQ(test.expected,
              Eval(frame_, std::string("try { ") + test.code +
                               "; 'no error' } catch (e) { e.name }"))
        << test.code;
  }
}

TEST_F(DOMBindingsTest, NodesOfAnotherDocumentAreRefused) {
  // The address has to be known before the script adds the iframe. The relative src 'child.html'
  // resolves against /dir/page.html and so lands here.
  platform_->urls["http://a.test/dir/child.html"] = "<p id=x>child</p>";
  EXPECT_EQ("1", Eval(frame_,
                      "var f = document.createElement('iframe');"
                      "f.src = 'child.html'; document.body.appendChild(f);"
                      "frames.length"));
  // Both documents have the same origin, so the script may reach the node; the refusal is about
  // which document owns it. A standard DOM would adopt the node, but here appendChild raises an
  // error and leaves it intact, as its text still reads "child".
  EXPECT_EQ("child WrongDocumentError",
            Eval(frame_,
                 "var x = f.contentDocument.getElementById('x');"
                 "var name; try { document.body.appendChild(x) } catch (e) {"
                 "name = e.name } x.textContent + ' ' + name"));
}

TEST_F(DOMBindingsTest, WrappersOfAGoneDocumentFailCleanly) {
  EXPECT_EQ("object", Eval(frame_, "window.keep = document.body; typeof keep"));
  // A global handle keeps the wrapper alive past the navigation below, which replaces the context
  // where window.keep was set.
  v8::Global<v8::Value> kept(
      isolate_, frame_->executeScriptAndReturnValue(WebScriptSource("keep")));
  frame_->loadHTMLString("<p>next</p>", GURL("http://a.test/next"));
  // Fetched after the load, since the new document has a new context. A value set on the old one's
  // global would not be seen by Eval.
  v8::Local<v8::Context> context = frame_->mainWorldScriptContext();
  v8::Context::Scope scope(context);
  // Hands the old body's wrapper to the new page under the name "old". Check() aborts if the
  // property cannot be set, so the last step cannot go on without it.
  context->Global()
      ->Set(context, v8::String::NewFromUtf8Literal(isolate_, "old"),
            kept.Get(isolate_))
      .Check();
  // The wrapper has outlived its document, so the getter has to raise an ordinary script error and
  // not touch a node that is gone.
  EXPECT_EQ("TypeError: The object is no longer usable.",
            Eval(frame_, "try { old.firstChild } catch (e) { String(e) }"));
}

}  // namespace
}  // namespace test
}  // namespace blink
