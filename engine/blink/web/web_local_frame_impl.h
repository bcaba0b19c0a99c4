// Copyright (c) The qv authors.
// WebLocalFrameImpl: the frame. It owns the record of its document, its
// main-world context, its timers and its child frames, and it runs the
// load of a document: fetch, commit, then the JavaScript DOM builds the
// tree from the parser's ops (qv.hooks.loadDocument) and reports back
// through the natives (document element, title, parsing finished, load
// finished), which the frame turns into its client's hooks.

#ifndef BLINK_WEB_WEB_LOCAL_FRAME_IMPL_H_
#define BLINK_WEB_WEB_LOCAL_FRAME_IMPL_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/memory/ref_counted.h"
#include "blink/core/loader/document_loader.h"
#include "blink/core/paint/snapshot_node.h"
#include "blink/public/platform/web_url_response.h"
#include "blink/public/web/web_console_message.h"
#include "blink/public/web/web_history_commit_type.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_navigation_policy.h"
#include "blink/web/document_record.h"
#include "v8-context.h"
#include "v8-function.h"
#include "v8-persistent-handle.h"

namespace blink {

class FrameLayout;
class PrintContext;
class ScriptState;
class StorageArea;
class WebURLLoader;
class WebViewImpl;

class WebLocalFrameImpl : public WebLocalFrame, public DocumentLoader::Client {
 public:
  explicit WebLocalFrameImpl(WebFrameClient* client);

  static WebLocalFrameImpl* FromContext(v8::Local<v8::Context> context);
  // Asked by FromContext() for a context that is no frame's own (an
  // embedder's context that acts for a page); answers null for the rest.
  using ForeignContextFrameHook = WebLocalFrame* (*)(v8::Local<v8::Context>);
  static void SetForeignContextFrameHook(ForeignContextFrameHook hook);

  // The frame whose window is |global| (proxy or global object).
  static WebLocalFrameImpl* FromGlobal(v8::Local<v8::Object> global);
  static WebLocalFrameImpl* FromId(int id);
  static WebLocalFrameImpl* FromDocument(const DocumentRecord* document);
  static const std::vector<WebLocalFrameImpl*>& AllFrames();

  // WebFrame:
  void close() override;
  WebString uniqueName() const override;
  WebString assignedName() const override;
  void setName(const WebString& name) override;
  WebView* view() const override;
  WebFrame* opener() const override;
  WebFrame* parent() const override;
  WebFrame* top() const override;
  WebFrame* firstChild() const override;
  WebFrame* lastChild() const override;
  WebFrame* nextSibling() const override;
  WebFrame* previousSibling() const override;
  void appendChild(WebFrame* child) override;
  void removeChild(WebFrame* child) override;
  WebFrame* findChildByName(const WebString& name) const override;
  bool isWebLocalFrame() const override;
  WebLocalFrame* toWebLocalFrame() override;

  // WebLocalFrame printing (web_local_frame_print.cc):
  int printBegin(const WebPrintParams& params) override;
  bool printPage(int page, cairo_t* canvas) override;
  float getPrintPageShrink(int page) override;
  void printEnd() override;
  bool pageSizeAndMarginsInPixels(int page,
                                  WebPageSizeAndMargins* box) override;
  void addMessageToConsole(const WebConsoleMessage& message) override;
  WebDocument document() const override;
  WebURL url() const override;
  void executeScript(const WebScriptSource& source) override;
  v8::Local<v8::Value> executeScriptAndReturnValue(
      const WebScriptSource& source) override;
  v8::Local<v8::Context> mainWorldScriptContext() const override;
  std::string inspectDOM(const std::string& method,
                         const std::string& params,
                         v8::Local<v8::Value> value) override;
  v8::Local<v8::Value> inspectedNode(int node_id) override;
  v8::Local<v8::Value> frameOwnerElement() override;
  void setDevtoolsJail(WebFrame* jail) override;
  WebFrame* devtoolsJail() const override;

  // WebLocalFrame:
  WebFrameClient* client() const override;
  void loadRequest(const WebURLRequest& request) override;
  void loadHistoryRequest(const WebURLRequest& request,
                          const std::string& state) override;
  bool navigateWithinDocument(const WebURL& url,
                              const std::string& state) override;
  void loadHTMLString(const std::string& html, const WebURL& base_url) override;
  void reload() override;
  bool isLoading() const override;
  void stopLoading() override;
  const WebURLResponse& documentResponse() const override;
  void SetNodeJS(bool enabled) override;
  bool IsNodeJS() const override;
  // DocumentLoader::Client: X-Frame-Options (core/loader/x_frame_options.cc).
  bool ShouldInterruptLoad(DocumentLoader* loader,
                           const WebURLResponse& response) override;
  bool IsQvDisabledChildFrame() const override;
  bool IsQvFakeTop() const override;
  WebString UserAgentOverride() override;
  void SetUserAgentOverride(const WebString& agent) override;
  void setAutofillClient(WebAutofillClient* client) override;
  WebAutofillClient* autofillClient() const override;
  void fillAutofillField(int query_id, const std::string& value) override;

  // For the bindings and the view.
  int id() const { return id_; }
  WebViewImpl* view_impl() const { return view_; }
  void set_view(WebViewImpl* view) { view_ = view; }
  WebLocalFrameImpl* parent_impl() const { return parent_; }
  WebLocalFrameImpl* top_impl();
  // What scripts of this frame see as top: the nearest frame (itself or an
  // ancestor) whose owner carries "qvfaketop", else the real top.
  WebLocalFrameImpl* ScriptTop();
  // What they see as parent: itself in a fake top, else the parent (itself
  // without one).
  WebLocalFrameImpl* ScriptParent();
  // The first loader override or "qvuseragent" found from this frame
  // upward; empty without one.
  std::string FrameUserAgent();
  WebLocalFrameImpl* opener_impl() const;
  void set_opener(WebLocalFrameImpl* opener);
  const std::vector<WebLocalFrameImpl*>& children() const { return children_; }
  // A child frame of this one by id, or null.
  WebLocalFrameImpl* ChildById(int id) const;
  // The iframe element (a JavaScript object of the parent's context) that
  // shows this frame, or empty.
  v8::Local<v8::Object> OwnerElement() const;
  DocumentRecord* GetDocument() const { return document_.get(); }
  bool detached() const { return detached_; }

  // Gives the frame its initial empty document when it has none.
  void EnsureDocument();
  // The context, made now if the document has none yet.
  v8::Local<v8::Context> EnsureContext();
  // The window object scripts see (the context's global proxy), or null
  // when the frame has no context.
  v8::Local<v8::Value> WindowObject();

  v8::Global<v8::Object>& location_object() { return location_; }
  // The current context's localStorage or sessionStorage object.
  v8::Global<v8::Object>& storage_object(bool local) {
    return local ? local_storage_ : session_storage_;
  }

  // Runs |code| as a classic script of this document; errors are reported
  // to the console hook. Sets |*threw| when it threw (or did not run:
  // script is disabled).
  v8::Local<v8::Value> RunScript(const std::string& code,
                                 const std::string& source_name,
                                 int start_line,
                                 bool* threw);

  // A navigation asked for by script (location, links, window.open onto a
  // named frame): through the client's policy, then deferred to a task.
  void ScheduleNavigation(const GURL& url, WebNavigationType type);
  void ScheduleRequest(const WebURLRequest& request, WebNavigationType type);
  // Same-document navigation (only the fragment changes).
  void NavigateWithinPage(const GURL& url);
  // pushState (a new entry) or replaceState: the document's URL and entry
  // state change, no events.
  void ChangeHistoryState(const GURL& url,
                          const std::string& state,
                          bool replace);
  // The view's session history: its length, and a move by |offset|.
  int HistoryLength();
  void GoBackOrForward(int offset);

  void AddConsoleMessage(WebConsoleMessage::Level level,
                         const std::string& text,
                         const std::string& source,
                         unsigned line);

  // Timers; the callback is a function (with arguments) or source text.
  int InstallTimer(v8::Local<v8::Value> handler,
                   std::vector<v8::Local<v8::Value>> arguments,
                   int delay_ms,
                   bool repeat);
  void RemoveTimer(int id);

  // window.open(); returns the new window or null.
  v8::Local<v8::Value> OpenWindow(const std::string& url,
                                  const std::string& name,
                                  const std::string& features);
  void CloseWindow();
  // Pop-ups: allowed by the settings, in a Node frame, or by the user's
  // gesture (which this uses up).
  bool MayOpenPopup();
  // A link or form targets a new window: dropped without a pop-up
  // allowance, else the client's policy and the view client's openURL.
  void OpenURLInNewWindow(const GURL& url, bool form);
  // window.focus() (|focus| true) or window.blur() from this frame.
  void FocusWindow(bool focus);

  StorageArea* GetStorageArea(bool local, std::string* error);

  // Fetches |url| for this document (scripts, XMLHttpRequest). |reason|,
  // when given, gets the network error code of a failure. With |shared|,
  // a body that came in shared memory may be left there (|data| empty).
  bool FetchSynchronously(const WebURLRequest& request,
                          WebURLResponse* response,
                          std::string* data,
                          std::string* error,
                          int* reason = nullptr,
                          scoped_refptr<base::SharedBody>* shared = nullptr);

  // A loader for |request|, after the client stamped it
  // (willSendRequest) and its first party was set; null (with |*error|)
  // when nobody gives one.
  std::unique_ptr<WebURLLoader> CreateLoader(WebURLRequest* request,
                                             std::string* error);

  // The current document's origin (null before the frame has a document)
  // and the URL cookies are first-party for (the top frame's document).
  SecurityOrigin* GetSecurityOrigin() const;
  GURL FirstPartyForCookies();

  // The record of the current main-world context, or null.
  ScriptState* script_state() const { return script_state_.get(); }

  // The tree as layout reads it; false when there is no document.
  bool Snapshot(SnapshotNode* root);
  // The document as the HTML layout reads (core/layout/layout_source.h).
  bool LayoutSource(std::string* html);
  // The document's layout, made on first use.
  FrameLayout* layout();
  // The DOM reports a change after a layout.
  void LayoutInvalidated();

  // Fires an event the engine sends (resize, ...) at the window; false
  // when it was cancelled.
  // The same with a ready init dictionary of this frame's context.
  bool DispatchWindowEventWithInit(const std::string& type,
                                   v8::Local<v8::Object> init);
  bool DispatchWindowEvent(
      const std::string& type,
      const std::vector<std::pair<std::string, std::string>>& init = {});

  // From the natives of the current document's context.
  void DidCreateDocumentElementFromScript();
  void DidChangeTitle(const std::string& title);
  void DidFinishParsing();
  void DidFinishLoad();
  // attachFrame: a child frame for |iframe|, loading |url| (resolved
  // against the document); its id, or 0 for none (too deep, refused).
  int AttachChildFrame(v8::Local<v8::Object> iframe,
                       const std::string& name,
                       const std::string& url);
  void NavigateChildFrame(int id, const std::string& url);
  void DetachChildFrame(int id);
  // Links and form submissions.
  struct NavigationParams {
    std::string url;
    std::string method = "GET";
    std::string body;
    std::string content_type;
    std::string target;
    bool replace = false;
    bool form = false;
  };
  void NavigateFromDocument(const NavigationParams& params);

  // DocumentLoader::Client:
  void DocumentLoadProgressed(DocumentLoader* loader, double progress) override;
  void DocumentLoadFinished(DocumentLoader* loader) override;
  void DocumentLoadFailed(DocumentLoader* loader,
                          const WebURLError& error) override;

 private:
  // Calls the page engine's |hook| with this frame's document and hands
  // |use| the context and the answer; false when there is no script to
  // call or the hook threw, else what |use| returns.
  template <typename Use>
  bool WithDocumentHook(const char* hook, Use use);

  struct Timer;
  WebAutofillClient* autofill_client_ = nullptr;
  ~WebLocalFrameImpl() override;

  static void DeleteNow(WebLocalFrameImpl* frame);
  void Detach();
  void DeleteSoon();
  void DetachChildren();
  bool Contains(const WebLocalFrameImpl* other) const;
  void ReleaseContext();
  void CreateContext();
  void CommitDocument(const GURL& url,
                      const std::string& html,
                      bool is_text,
                      scoped_refptr<SecurityOrigin> inherited_origin);
  void LoadNow(const WebURLRequest& request);
  // Fetches the document with a DocumentLoader, then commits it.
  void StartDocumentLoad(const WebURLRequest& request);
  // Ends a load that did not commit: didFailLoad, didStopLoading.
  void FailLoad(const WebURLError& error);
  // The document moves to |url| with entry state |state|; |fire_events|:
  // popstate now, hashchange from a task when the fragment changed.
  void SameDocumentNavigation(const GURL& url,
                              const std::string& state,
                              WebHistoryCommitType type,
                              bool fire_events);
  scoped_refptr<SecurityOrigin> OriginForURL(const GURL& url) const;
  // Makes the JavaScript Document of the current record (in the new
  // context, before the embedder hears of the context).
  void CreateDocumentObject(v8::Local<v8::Context> context);
  // Hands the parsed |html| to the JavaScript DOM, or, without script,
  // walks the document's life itself.
  void BuildDocument(const std::string& html, bool is_text);
  void BuildDocumentWithoutScript(const std::string& html, bool is_text);
  // A child frame finished its load: the parent's iframe hears it from a
  // task.
  void ChildFrameLoaded(int child_id);
  static void NotifyChildFrameLoaded(int parent_id, int child_id);
  void FireTimer(int id);
  static void FireTimerTask(int frame_id, int timer_id);
  static void DropPrintLayout(int frame_id);
  static void RunDeferredNavigation(int frame_id, GURL url);
  static void RunDeferredRequest(int frame_id, WebURLRequest request);
  static void FireHashChange(int frame_id,
                             scoped_refptr<DocumentRecord> document,
                             std::string old_url,
                             std::string new_url);

  WebFrameClient* client_;
  WebViewImpl* view_ = nullptr;
  // The document laid out in pages while it prints, and the last such
  // layout until the task that printed ends.
  std::unique_ptr<PrintContext> print_context_;
  std::unique_ptr<PrintContext> last_print_context_;
  scoped_refptr<DocumentRecord> last_print_document_;
  WebLocalFrameImpl* parent_ = nullptr;
  std::vector<WebLocalFrameImpl*> children_;
  int opener_id_ = 0;
  // The loader's own user agent (set for a window opened by a frame that
  // had one); empty without one.
  std::string user_agent_override_;
  int id_;
  std::string name_;
  v8::Global<v8::Object> owner_element_;
  int devtools_jail_id_ = 0;
  scoped_refptr<DocumentRecord> owner_document_;
  scoped_refptr<DocumentRecord> document_;
  // Without script (no isolate), the parsed tree painting reads.
  std::unique_ptr<SnapshotNode> static_tree_;
  std::unique_ptr<FrameLayout> layout_;
  v8::Global<v8::Context> context_;
  // The window proxy outlives documents: each new context of the frame is
  // made on it, so references held elsewhere follow the navigation.
  v8::Global<v8::Object> global_proxy_;
  std::unique_ptr<ScriptState> script_state_;
  v8::Global<v8::Object> location_;
  v8::Global<v8::Object> local_storage_;
  v8::Global<v8::Object> session_storage_;
  std::map<int, std::unique_ptr<Timer>> timers_;
  int next_timer_id_ = 1;
  bool node_js_ = false;
  bool detached_ = false;
  bool loading_ = false;
  // Of the document being committed (newDocument's contentType).
  std::string content_type_ = "text/html";
  // The document is the empty one every frame starts with.
  bool has_initial_empty_document_ = false;
  // The fetch of the next document, while it runs.
  std::unique_ptr<DocumentLoader> document_loader_;
  WebURLResponse document_response_;
  // The entry state the next committed document starts with (a history
  // load), and whether there is one.
  std::string pending_history_state_;
  bool has_pending_history_state_ = false;
  // The document committed in place of one that failed to load: its load
  // ends with didFailLoad(this error) instead of didFinishLoad.
  std::unique_ptr<WebURLError> committed_failure_;
};

}  // namespace blink

#endif  // BLINK_WEB_WEB_LOCAL_FRAME_IMPL_H_
