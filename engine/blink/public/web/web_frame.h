// Copyright (c) The qv authors.
// WebFrame: a node of a view's frame tree. Frames are made with
// WebLocalFrame::create() and owned by the engine once attached: a child by
// its parent, the main frame by its view. close() detaches a frame (and its
// subtree) and deletes it; the client's frameDetached() is its last call.

#ifndef BLINK_PUBLIC_WEB_WEB_FRAME_H_
#define BLINK_PUBLIC_WEB_WEB_FRAME_H_

#include "blink/public/platform/web_string.h"
#include "blink/public/platform/web_url.h"
#include "v8-forward.h"

namespace blink {

class WebDocument;
class WebLocalFrame;
class WebView;
struct WebScriptSource;

class WebFrame {
 public:
  virtual void close() = 0;

  virtual WebString uniqueName() const = 0;
  virtual WebString assignedName() const = 0;
  virtual void setName(const WebString& name) = 0;

  virtual WebView* view() const = 0;
  virtual WebFrame* opener() const = 0;
  virtual WebFrame* parent() const = 0;
  virtual WebFrame* top() const = 0;
  virtual WebFrame* firstChild() const = 0;
  virtual WebFrame* lastChild() const = 0;
  virtual WebFrame* nextSibling() const = 0;
  virtual WebFrame* previousSibling() const = 0;
  // Adopts |child| (which must have no parent) as the last child.
  virtual void appendChild(WebFrame* child) = 0;
  // Unlinks |child| without deleting it; the caller then owns it.
  virtual void removeChild(WebFrame* child) = 0;
  // Finds a descendant (or this frame) by assigned name.
  virtual WebFrame* findChildByName(const WebString& name) const = 0;

  virtual bool isWebLocalFrame() const = 0;
  virtual WebLocalFrame* toWebLocalFrame() = 0;

  virtual WebDocument document() const = 0;
  virtual WebURL url() const = 0;

  // Runs |source| in the main world; errors go to the console hook.
  virtual void executeScript(const WebScriptSource& source) = 0;
  // Same, with the completion value (empty on an exception).
  virtual v8::Local<v8::Value> executeScriptAndReturnValue(
      const WebScriptSource& source) = 0;
  // The current document's main-world context, made on first use; empty
  // when script is off or there is no isolate.
  virtual v8::Local<v8::Context> mainWorldScriptContext() const = 0;

  // The frame shown by the <iframe> element behind |element| (a wrapper),
  // or null when it is no iframe element or shows no frame.
  static WebFrame* fromFrameOwnerElement(v8::Local<v8::Value> element);
  // Whether |value| is a node of a page's DOM (what the debugger shows as
  // a node), and then its short description ("#document", "div#id.class").
  static bool describeDOMNode(v8::Local<v8::Value> value,
                              std::string* description);
  // The wrapper of the <iframe> element that hosts this frame, in its
  // document's context; null for a main frame.
  virtual v8::Local<v8::Value> frameOwnerElement() = 0;

  // The frame that devtools opened for this (main) frame may show; null
  // when none is set. Recorded only: devtools read it.
  virtual void setDevtoolsJail(WebFrame* jail) = 0;
  virtual WebFrame* devtoolsJail() const = 0;

 protected:
  virtual ~WebFrame() = default;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_FRAME_H_
