// Copyright (c) The qv authors.
// WebLocalFrame: a frame whose document lives in this process.

#ifndef BLINK_PUBLIC_WEB_WEB_LOCAL_FRAME_H_
#define BLINK_PUBLIC_WEB_WEB_LOCAL_FRAME_H_

#include <string>

#include "blink/public/platform/web_url_request.h"
#include "blink/public/platform/web_url_response.h"
#include "blink/public/web/web_console_message.h"
#include "blink/public/web/web_frame.h"
#include "blink/public/web/web_print_params.h"

typedef struct _cairo cairo_t;

namespace blink {

class WebAutofillClient;

class WebFrameClient;

class WebLocalFrame : public WebFrame {
 public:
  // A frame with no document yet (an empty "about:blank" one is made when
  // it is attached). Attach it with WebView::setMainFrame() or
  // WebFrame::appendChild().
  static WebLocalFrame* create(WebFrameClient* client);

  // The frame whose main-world context is |context|, or null.
  static WebLocalFrame* frameForContext(v8::Local<v8::Context> context);
  // The frame of the isolate's current context, or null.
  static WebLocalFrame* frameForCurrentContext();

  virtual WebFrameClient* client() const = 0;

  // Fetches |request| through the loader, then commits the document. Runs
  // now when no script is on the stack, otherwise from a task.
  virtual void loadRequest(const WebURLRequest& request) = 0;
  // A history navigation: the document that commits starts with |state|
  // (a serialized history.state) as its entry's state.
  virtual void loadHistoryRequest(const WebURLRequest& request,
                                  const std::string& state) {
    loadRequest(request);
  }
  // Moves the current document to another of its entries: the URL and
  // history.state change, "popstate" fires (and "hashchange" from a task
  // when the fragment changed). False when the document cannot take |url|
  // (another origin): the embedder loads it instead.
  virtual bool navigateWithinDocument(const WebURL& url,
                                      const std::string& state) {
    return false;
  }
  // Commits |html| as the document at |base_url| (its URL and origin).
  virtual void loadHTMLString(const std::string& html,
                              const WebURL& base_url) = 0;
  virtual void reload() = 0;
  virtual bool isLoading() const = 0;
  // Stops the document load of this frame and its children (the toolbar's
  // Stop, window.stop()): a fetch in flight is cancelled, the document
  // shown stays, and the client hears didFailLoad (ERR_ABORTED) and
  // didStopLoading. Nothing when nothing loads.
  virtual void stopLoading() = 0;
  // The response the current document came with (status 0 and no headers
  // for documents that were not fetched).
  virtual const WebURLResponse& documentResponse() const = 0;

  // The system's per-frame flags (plain state the engine keeps).
  virtual void SetNodeJS(bool enabled) = 0;
  virtual bool IsNodeJS() const = 0;
  // True when this frame's own owner element carries "qvdisable".
  virtual bool IsQvDisabledChildFrame() const = 0;
  // True when this frame's own owner element carries "qvfaketop".
  virtual bool IsQvFakeTop() const = 0;
  // The user agent this frame's requests and navigator.userAgent carry in
  // place of the client's: its loader's own override, else the first
  // "qvuseragent" of the owners from this frame upward; empty without one.
  virtual WebString UserAgentOverride() = 0;
  // The loader's own override (a window opened from a frame takes its
  // opener's); empty clears it.
  virtual void SetUserAgentOverride(const WebString& agent) = 0;

  // Autocomplete (a main frame's; subframes use their top's). Not owned.
  virtual void setAutofillClient(WebAutofillClient* client) = 0;
  virtual WebAutofillClient* autofillClient() const = 0;
  // The user accepted |value| for the field of |query_id|: the field takes
  // it with input and change events, in whichever frame asked.
  virtual void fillAutofillField(int query_id, const std::string& value) = 0;

  // Printing: lays the document out in pages of |params| (print media
  // styles); answers the page count. printEnd() drops that layout.
  virtual int printBegin(const WebPrintParams& params) { return 0; }
  // Draws page |page| into |canvas|, whose origin is the page's content
  // area, in points scaled by the page's shrink.
  virtual bool printPage(int page, cairo_t* canvas) { return false; }
  // How much the laid-out page is shrunk to fit its paper (0.5 to 0.8).
  virtual float getPrintPageShrink(int page) { return 1.0f; }
  virtual void printEnd() {}
  // The document's CSS page box (@page size and margins, CSS pixels) over
  // |defaults|; answers whether the document has one of its own.
  virtual bool pageSizeAndMarginsInPixels(int page,
                                          WebPageSizeAndMargins* box) {
    return false;
  }
  virtual bool hasSelection() const { return false; }
  virtual void addMessageToConsole(const WebConsoleMessage& message) {}
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_LOCAL_FRAME_H_
