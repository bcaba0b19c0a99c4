// Copyright (c) The qv authors.

#ifndef BLINK_PUBLIC_WEB_WEB_VIEW_CLIENT_H_
#define BLINK_PUBLIC_WEB_WEB_VIEW_CLIENT_H_

#include <stdint.h>

#include <memory>

#include "blink/public/platform/web_string.h"
#include "blink/public/platform/web_url_request.h"
#include "blink/public/web/web_file_chooser.h"
#include "blink/public/web/web_navigation_policy.h"
#include "blink/public/web/web_window_features.h"

namespace blink {

class WebLocalFrame;
class WebView;

class WebViewClient {
 public:
  virtual ~WebViewClient() = default;

  // window.open() from |creator|: return a new view with a main frame set
  // (the engine then navigates it to |request|'s URL), or null to refuse.
  // |policy| is the creator frame client's answer to willOpenWindow()
  // (which starts at NewForegroundTab, NewPopup when features were given)
  // and is the embedder's to act on; |manifest| is the window options that
  // hook gave, empty when none.
  virtual WebView* createView(WebLocalFrame* creator,
                              const WebURLRequest& request,
                              const WebWindowFeatures& features,
                              const WebString& name,
                              WebNavigationPolicy policy,
                              bool suppress_opener,
                              const WebString& manifest);
  // A link or form of |frame| targets a new window (target="_blank", a
  // name no frame has) and pop-ups were allowed: the embedder opens the URL
  // as |policy| says (content asks the browser, whose contents delegate
  // decides).
  virtual void openURL(WebLocalFrame* frame,
                       const WebURLRequest& request,
                       WebNavigationPolicy policy) {}
  // window.close() from the main frame's script.
  virtual void closeWidgetSoon() {}
  // window.focus() / window.blur() from the script of any of the view's
  // frames: the page asks to be the active window, or to give that up.
  virtual void didFocus() {}
  // A page of |frame| called window.print().
  virtual void printPage(WebLocalFrame* frame) {}
  virtual void didBlur() {}

  // A page asks for full screen or leaves it; the embedder answers with
  // WebView::didChangeFullscreen.
  virtual void enterFullscreen() {}
  virtual void exitFullscreen() {}
  // A page asks to lock the mouse; false refuses at once, true means the
  // answer comes through WebView::didChangePointerLock.
  virtual bool requestPointerLock(bool user_gesture) { return false; }
  virtual void requestPointerUnlock() {}

  // The session history of the view (history.length is back + 1 +
  // forward), and history.back()/forward()/go(offset) from any frame.
  virtual int historyBackListCount() { return 0; }
  virtual int historyForwardListCount() { return 0; }
  virtual void navigateBackForwardSoon(int offset) {}

  // A file input opens the chooser; false when none opens (a hidden view,
  // one already open). The client keeps |completion| until it answers.
  virtual bool runFileChooser(
      const WebFileChooserParams& params,
      std::unique_ptr<WebFileChooserCompletion> completion) {
    return false;
  }
  // A colour input opens the colour chooser with its value: an id for
  // endColorChooser(), or 0 when none opens. The client keeps |client|
  // until the chooser ends.
  virtual int openColorChooser(std::unique_ptr<WebColorChooserClient> client,
                               uint32_t color) {
    return 0;
  }
  virtual void endColorChooser(int chooser_id) {}
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_VIEW_CLIENT_H_
