// Copyright (c) The qv authors.

#include "blink/web/web_local_frame_impl.h"

#include <algorithm>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/strings/string_util.h"
#include "blink/bindings/event_dispatch.h"
#include "blink/bindings/internal_bootstrap.h"
#include "blink/bindings/script_recursion_scope.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/bindings/v8_per_isolate_data.h"
#include "blink/bindings/v8_window.h"
#include "blink/core/dom/element.h"
#include "blink/core/storage/storage_area.h"
#include "blink/public/platform/platform.h"
#include "blink/public/platform/web_url_loader.h"
#include "blink/public/web/web_document.h"
#include "blink/public/web/web_frame_client.h"
#include "blink/public/web/web_kit.h"
#include "blink/public/web/web_script_controller.h"
#include "blink/public/web/web_script_source.h"
#include "blink/public/web/web_view_client.h"
#include "blink/public/web/web_window_features.h"
#include "blink/web/web_view_impl.h"
#include "v8-extension.h"
#include "v8-script.h"

namespace blink {

namespace {

// Deeper iframe nesting is refused (a page that frames itself).
constexpr int kMaxFrameDepth = 16;

WebLocalFrameImpl::ForeignContextFrameHook g_foreign_context_frame_hook =
    nullptr;

std::vector<WebLocalFrameImpl*>& Frames() {
  static auto* frames = new std::vector<WebLocalFrameImpl*>();
  return *frames;
}

int g_next_frame_id = 1;

scoped_refptr<base::SingleThreadTaskRunner> MainThreadRunner() {
  Platform* platform = Platform::current();
  return platform ? platform->mainThreadTaskRunner() : nullptr;
}

bool IsAboutBlank(const GURL& url) {
  return url.is_empty() || url.possibly_invalid_spec() == "about:blank";
}

bool IsJavaScriptType(const std::string* type) {
  if (!type)
    return true;
  std::string lower = base::ToLowerASCII(*type);
  return lower.empty() || lower == "text/javascript" ||
         lower == "application/javascript" ||
         lower == "application/x-javascript" || lower == "text/ecmascript";
}

}  // namespace

struct WebLocalFrameImpl::Timer {
  v8::Global<v8::Value> handler;
  std::vector<v8::Global<v8::Value>> arguments;
  int interval_ms = 0;
  bool repeat = false;
};

// static
WebLocalFrame* WebLocalFrame::create(WebFrameClient* client) {
  return new WebLocalFrameImpl(client);
}

// static
WebLocalFrame* WebLocalFrame::frameForContext(v8::Local<v8::Context> context) {
  return WebLocalFrameImpl::FromContext(context);
}

// static
WebLocalFrame* WebLocalFrame::frameForCurrentContext() {
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate || !isolate->InContext())
    return nullptr;
  return WebLocalFrameImpl::FromContext(isolate->GetCurrentContext());
}

WebLocalFrameImpl::WebLocalFrameImpl(WebFrameClient* client)
    : client_(client), id_(g_next_frame_id++) {
  Frames().push_back(this);
}

WebLocalFrameImpl::~WebLocalFrameImpl() {
  auto& frames = Frames();
  frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
  timers_.clear();
  location_.Reset();
  script_state_.reset();
  context_.Reset();
  global_proxy_.Reset();
  if (document_)
    document_->set_client(nullptr);
}

// static
WebLocalFrameImpl* WebLocalFrameImpl::FromContext(
    v8::Local<v8::Context> context) {
  if (context.IsEmpty())
    return nullptr;
  for (WebLocalFrameImpl* frame : Frames()) {
    if (!frame->context_.IsEmpty() && frame->context_ == context)
      return frame;
  }
  if (g_foreign_context_frame_hook && !ScriptState::From(context)) {
    return static_cast<WebLocalFrameImpl*>(
        g_foreign_context_frame_hook(context));
  }
  return nullptr;
}

// static
void WebLocalFrameImpl::SetForeignContextFrameHook(
    ForeignContextFrameHook hook) {
  g_foreign_context_frame_hook = hook;
}

// static
WebLocalFrameImpl* WebLocalFrameImpl::FromGlobal(v8::Local<v8::Object> global) {
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate || global.IsEmpty())
    return nullptr;
  for (WebLocalFrameImpl* frame : Frames()) {
    if (frame->context_.IsEmpty())
      continue;
    if (frame->context_.Get(isolate)->Global() == global)
      return frame;
  }
  return nullptr;
}

// static
WebLocalFrameImpl* WebLocalFrameImpl::FromId(int id) {
  for (WebLocalFrameImpl* frame : Frames()) {
    if (frame->id_ == id && !frame->detached_)
      return frame;
  }
  return nullptr;
}

// static
WebLocalFrameImpl* WebLocalFrameImpl::FromDocument(const Document* document) {
  if (!document)
    return nullptr;
  for (WebLocalFrameImpl* frame : Frames()) {
    if (frame->document_.get() == document && !frame->detached_)
      return frame;
  }
  return nullptr;
}

// static
const std::vector<WebLocalFrameImpl*>& WebLocalFrameImpl::AllFrames() {
  return Frames();
}

// ----- tree -----

void WebLocalFrameImpl::close() {
  Detach();
  DeleteSoon();
}

// static
void WebLocalFrameImpl::DeleteNow(WebLocalFrameImpl* frame) {
  delete frame;
}

void WebLocalFrameImpl::DeleteSoon() {
  // Script of this frame may still be on the stack.
  scoped_refptr<base::SingleThreadTaskRunner> runner = MainThreadRunner();
  if (ScriptRecursionScope::InScript() && runner) {
    runner->PostTask(FROM_HERE,
                     base::Bind(&WebLocalFrameImpl::DeleteNow, this));
    return;
  }
  delete this;
}

void WebLocalFrameImpl::Detach() {
  if (detached_)
    return;
  // A close never waits for a load: its fetch ends here.
  document_loader_.reset();
  DetachChildren();
  ReleaseContext();
  global_proxy_.Reset();
  detached_ = true;
  timers_.clear();
  window_listeners_.Clear();
  if (document_)
    document_->set_client(nullptr);
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this),
                   siblings.end());
    parent_ = nullptr;
  }
  if (view_)
    view_->MainFrameDetached(this);
  view_ = nullptr;
  owner_element_ = nullptr;
  owner_document_ = nullptr;
  if (client_)
    client_->frameDetached(this);
}

void WebLocalFrameImpl::DetachChildren() {
  while (!children_.empty()) {
    WebLocalFrameImpl* child = children_.back();
    child->Detach();
    child->DeleteSoon();
  }
}

WebString WebLocalFrameImpl::uniqueName() const {
  return name_;
}

WebString WebLocalFrameImpl::assignedName() const {
  return name_;
}

void WebLocalFrameImpl::setName(const WebString& name) {
  name_ = name.utf8();
}

WebView* WebLocalFrameImpl::view() const {
  return view_;
}

WebFrame* WebLocalFrameImpl::opener() const {
  return opener_impl();
}

WebLocalFrameImpl* WebLocalFrameImpl::opener_impl() const {
  return opener_id_ ? FromId(opener_id_) : nullptr;
}

void WebLocalFrameImpl::set_opener(WebLocalFrameImpl* opener) {
  opener_id_ = opener ? opener->id_ : 0;
}

WebFrame* WebLocalFrameImpl::parent() const {
  return parent_;
}

WebLocalFrameImpl* WebLocalFrameImpl::top_impl() {
  WebLocalFrameImpl* frame = this;
  while (frame->parent_)
    frame = frame->parent_;
  return frame;
}

WebFrame* WebLocalFrameImpl::top() const {
  return const_cast<WebLocalFrameImpl*>(this)->top_impl();
}

WebFrame* WebLocalFrameImpl::firstChild() const {
  return children_.empty() ? nullptr : children_.front();
}

WebFrame* WebLocalFrameImpl::lastChild() const {
  return children_.empty() ? nullptr : children_.back();
}

WebFrame* WebLocalFrameImpl::nextSibling() const {
  if (!parent_)
    return nullptr;
  const auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() || it + 1 == siblings.end() ? nullptr : *(it + 1);
}

WebFrame* WebLocalFrameImpl::previousSibling() const {
  if (!parent_)
    return nullptr;
  const auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() || it == siblings.begin() ? nullptr : *(it - 1);
}

void WebLocalFrameImpl::appendChild(WebFrame* child) {
  auto* impl = static_cast<WebLocalFrameImpl*>(child);
  if (!impl || impl == this || impl->parent_ || impl->detached_ ||
      impl->Contains(this)) {
    LOG(ERROR) << "appendChild: the frame cannot become a child here.";
    return;
  }
  impl->parent_ = this;
  impl->view_ = view_;
  children_.push_back(impl);
}

void WebLocalFrameImpl::removeChild(WebFrame* child) {
  auto* impl = static_cast<WebLocalFrameImpl*>(child);
  auto it = std::find(children_.begin(), children_.end(), impl);
  if (it == children_.end())
    return;
  children_.erase(it);
  impl->parent_ = nullptr;
  impl->owner_element_ = nullptr;
  impl->owner_document_ = nullptr;
}

bool WebLocalFrameImpl::Contains(const WebLocalFrameImpl* other) const {
  for (const WebLocalFrameImpl* frame = other; frame; frame = frame->parent_) {
    if (frame == this)
      return true;
  }
  return false;
}

WebFrame* WebLocalFrameImpl::findChildByName(const WebString& name) const {
  if (name.isEmpty())
    return nullptr;
  if (name_ == name.utf8())
    return const_cast<WebLocalFrameImpl*>(this);
  for (WebLocalFrameImpl* child : children_) {
    if (WebFrame* found = child->findChildByName(name))
      return found;
  }
  return nullptr;
}

bool WebLocalFrameImpl::isWebLocalFrame() const {
  return true;
}

WebLocalFrame* WebLocalFrameImpl::toWebLocalFrame() {
  return this;
}

WebFrameClient* WebLocalFrameImpl::client() const {
  return client_;
}

void WebLocalFrameImpl::SetNodeJS(bool enabled) {
  node_js_ = enabled;
}

bool WebLocalFrameImpl::IsNodeJS() const {
  return node_js_;
}

bool WebLocalFrameImpl::IsQvDisabledChildFrame() const {
  return owner_element_ && owner_element_->HasAttribute("qvdisable");
}

bool WebLocalFrameImpl::IsQvFakeTop() const {
  return owner_element_ && owner_element_->HasAttribute("qvfaketop");
}

// ----- documents -----

WebDocument WebLocalFrameImpl::document() const {
  const_cast<WebLocalFrameImpl*>(this)->EnsureDocument();
  return WebDocument(document_.get());
}

WebURL WebLocalFrameImpl::url() const {
  return document_ ? document_->url() : GURL();
}

scoped_refptr<SecurityOrigin> WebLocalFrameImpl::OriginForURL(
    const GURL& url) const {
  if (IsAboutBlank(url)) {
    // An empty document takes the origin of the frame that made it.
    if (parent_ && parent_->document_)
      return parent_->document_->shared_origin();
    if (WebLocalFrameImpl* opener = opener_impl()) {
      if (opener->document_)
        return opener->document_->shared_origin();
    }
    return SecurityOrigin::CreateUnique();
  }
  return SecurityOrigin::Create(url);
}

void WebLocalFrameImpl::EnsureDocument() {
  if (document_ || detached_)
    return;
  document_ = new Document(GURL("about:blank"), OriginForURL(GURL()));
  ParseHTMLDocument(std::string(), document_.get(), nullptr);
  document_->set_ready_state(Document::kComplete);
  document_->set_client(this);
  has_initial_empty_document_ = true;
}

void WebLocalFrameImpl::loadRequest(const WebURLRequest& request) {
  if (detached_)
    return;
  scoped_refptr<base::SingleThreadTaskRunner> runner = MainThreadRunner();
  if (ScriptRecursionScope::InScript() && runner) {
    runner->PostTask(FROM_HERE,
                     base::Bind(&WebLocalFrameImpl::RunDeferredNavigation, id_,
                                request.url()));
    return;
  }
  LoadNow(request);
}

void WebLocalFrameImpl::loadHTMLString(const std::string& html,
                                       const WebURL& base_url) {
  if (detached_)
    return;
  loading_ = true;
  if (client_)
    client_->didStartLoading(true);
  CommitDocument(base_url, html, false, nullptr);
}

void WebLocalFrameImpl::reload() {
  if (document_)
    loadRequest(WebURLRequest(document_->url()));
}

bool WebLocalFrameImpl::isLoading() const {
  return loading_;
}

const WebURLResponse& WebLocalFrameImpl::documentResponse() const {
  return document_response_;
}

void WebLocalFrameImpl::stopLoading() {
  if (detached_)
    return;
  // Children first, as a document's load waits for theirs.
  std::vector<WebLocalFrameImpl*> children = children_;
  for (WebLocalFrameImpl* child : children)
    child->stopLoading();
  if (!document_loader_)
    return;
  const GURL url = document_loader_->url();
  document_loader_.reset();
  WebURLError error;
  error.reason = DocumentLoader::kErrAborted;
  error.domain = "net";
  error.localizedDescription = "The load was stopped.";
  error.unreachableURL = url;
  FailLoad(error);
}

std::unique_ptr<WebURLLoader> WebLocalFrameImpl::CreateLoader(
    WebURLRequest* request,
    std::string* error) {
  if (request->firstPartyForCookies().is_empty()) {
    WebLocalFrameImpl* top = top_impl();
    request->setFirstPartyForCookies(top->document_ ? top->document_->url()
                                                    : request->url());
  }
  if (client_)
    client_->willSendRequest(this, *request);
  std::unique_ptr<WebURLLoader> loader(client_ ? client_->createURLLoader(this)
                                               : nullptr);
  if (!loader && Platform::current())
    loader.reset(Platform::current()->createURLLoader());
  if (!loader)
    *error = "No loader for " + request->url().possibly_invalid_spec();
  return loader;
}

bool WebLocalFrameImpl::FetchSynchronously(const WebURLRequest& request,
                                           WebURLResponse* response,
                                           std::string* data,
                                           std::string* error,
                                           int* reason) {
  WebURLRequest sent = request;
  std::unique_ptr<WebURLLoader> loader = CreateLoader(&sent, error);
  if (!loader)
    return false;
  WebURLError load_error;
  loader->loadSynchronously(sent, *response, load_error, *data);
  if (load_error.reason != 0) {
    if (reason)
      *reason = load_error.reason;
    *error = load_error.localizedDescription.isEmpty()
                 ? "net error " + std::to_string(load_error.reason)
                 : load_error.localizedDescription.utf8();
    return false;
  }
  if (!response->url().is_valid())
    response->setURL(sent.url());
  return true;
}

SecurityOrigin* WebLocalFrameImpl::GetSecurityOrigin() const {
  return document_ ? document_->security_origin() : nullptr;
}

GURL WebLocalFrameImpl::FirstPartyForCookies() {
  WebLocalFrameImpl* top = top_impl();
  return top->document_ ? top->document_->url() : url();
}

void WebLocalFrameImpl::FailLoad(const WebURLError& error) {
  loading_ = false;
  if (client_) {
    client_->didFailLoad(this, error);
    if (!detached_)
      client_->didStopLoading();
  }
}

void WebLocalFrameImpl::LoadNow(const WebURLRequest& request) {
  if (detached_)
    return;
  // A new load replaces the one in flight; the frame goes on loading.
  document_loader_.reset();
  const bool was_loading = loading_;
  loading_ = true;
  if (client_ && !was_loading)
    client_->didStartLoading(true);
  if (detached_)
    return;
  const GURL& url = request.url();
  if (IsAboutBlank(url)) {
    document_response_ = WebURLResponse();
    CommitDocument(GURL("about:blank"), std::string(), false, nullptr);
    return;
  }
  WebURLRequest sent = request;
  sent.setRequestContext(parent_ ? WebURLRequest::RequestContextIframe
                                 : WebURLRequest::RequestContextFrame);
  if (!parent_) {
    StartDocumentLoad(sent);
    return;
  }
  // Frames inside a document load while their parent parses, so that the
  // parent's load event follows theirs.
  WebURLResponse response;
  std::string data, error;
  if (!FetchSynchronously(sent, &response, &data, &error)) {
    WebURLError failure;
    failure.reason = -2;
    failure.localizedDescription = error;
    failure.unreachableURL = url;
    FailLoad(failure);
    return;
  }
  document_response_ = response;
  std::string mime = base::ToLowerASCII(response.mimeType().utf8());
  CommitDocument(response.url(), data, mime == "text/plain", nullptr);
}

void WebLocalFrameImpl::StartDocumentLoad(const WebURLRequest& request) {
  WebURLRequest sent = request;
  std::string error;
  std::unique_ptr<WebURLLoader> loader = CreateLoader(&sent, &error);
  if (detached_)
    return;
  if (!loader) {
    WebURLError failure;
    failure.reason = -2;
    failure.localizedDescription = error;
    failure.unreachableURL = sent.url();
    FailLoad(failure);
    return;
  }
  if (client_)
    client_->didChangeLoadProgress(DocumentLoader::kStartProgress);
  document_loader_ =
      std::make_unique<DocumentLoader>(this, std::move(loader), sent);
  document_loader_->Start();
}

void WebLocalFrameImpl::DocumentLoadProgressed(DocumentLoader* loader,
                                               double progress) {
  if (client_ && loader == document_loader_.get())
    client_->didChangeLoadProgress(progress);
}

void WebLocalFrameImpl::DocumentLoadFinished(DocumentLoader* loader) {
  if (loader != document_loader_.get())
    return;
  std::unique_ptr<DocumentLoader> done = std::move(document_loader_);
  document_response_ = done->response();
  std::string body = done->TakeBody();
  const GURL url = done->url();
  // Deleting it from its own last call is part of the loader contract.
  done.reset();
  std::string mime = base::ToLowerASCII(document_response_.mimeType().utf8());
  CommitDocument(url, body, mime == "text/plain", nullptr);
}

void WebLocalFrameImpl::DocumentLoadFailed(DocumentLoader* loader,
                                           const WebURLError& error) {
  if (loader != document_loader_.get())
    return;
  document_loader_.reset();
  if (error.reason == DocumentLoader::kErrAborted) {
    // Stopped by the browser, or the response became a download: the page
    // stays.
    FailLoad(error);
    return;
  }
  // The frame shows an empty document at the URL that failed.
  document_response_ = WebURLResponse();
  committed_failure_ = std::make_unique<WebURLError>(error);
  CommitDocument(error.unreachableURL.is_valid() ? GURL(error.unreachableURL)
                                                 : GURL("about:blank"),
                 std::string(), false, nullptr);
}

void WebLocalFrameImpl::CommitDocument(
    const GURL& url,
    const std::string& html,
    bool is_text,
    scoped_refptr<SecurityOrigin> inherited_origin) {
  DetachChildren();
  ReleaseContext();
  timers_.clear();
  window_listeners_.Clear();
  if (document_)
    document_->set_client(nullptr);
  scoped_refptr<SecurityOrigin> origin =
      inherited_origin ? inherited_origin : OriginForURL(url);
  if (view_ && view_->settings()->allowUniversalAccessFromFileURLs() &&
      url.SchemeIsFile())
    origin->GrantUniversalAccess();
  document_ =
      new Document(IsAboutBlank(url) ? GURL("about:blank") : url, origin);
  document_->set_client(this);
  has_initial_empty_document_ = false;
  scoped_refptr<Document> document = document_;
  if (client_)
    client_->didCommitProvisionalLoad(this, true);
  if (detached_ || document_ != document)
    return;
  if (!view_ || view_->settings()->javaScriptEnabled())
    CreateContext();
  if (detached_ || document_ != document)
    return;
  parsing_ = true;
  bool finished;
  if (is_text) {
    finished = ParseHTMLDocument("<pre></pre>", document.get(), this);
    Element* pre = document->body()
                       ? static_cast<Element*>(document->body()->first_child())
                       : nullptr;
    if (pre)
      pre->SetTextContent(html);
  } else {
    finished = ParseHTMLDocument(html, document.get(), this);
  }
  parsing_ = false;
  if (!finished || detached_ || document_ != document)
    return;
  FinishParsing();
}

void WebLocalFrameImpl::FinishParsing() {
  scoped_refptr<Document> document = document_;
  document->set_ready_state(Document::kInteractive);
  EventTargetRef document_target;
  document_target.node = document.get();
  FireSimpleEvent(document_target, "DOMContentLoaded", true, false);
  if (detached_ || document_ != document)
    return;
  if (client_)
    client_->didFinishDocumentLoad(this);
  if (detached_ || document_ != document)
    return;
  document->set_ready_state(Document::kComplete);
  EventTargetRef window_target;
  window_target.window = this;
  FireSimpleEvent(window_target, "load", false, false);
  if (detached_ || document_ != document)
    return;
  loading_ = false;
  std::unique_ptr<WebURLError> failure = std::move(committed_failure_);
  if (client_) {
    client_->didChangeLoadProgress(1.0);
    if (failure)
      client_->didFailLoad(this, *failure);
    else
      client_->didFinishLoad(this);
    if (!detached_)
      client_->didStopLoading();
  }
}

// ----- script contexts -----

void WebLocalFrameImpl::CreateContext() {
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate || !document_ || detached_ || !context_.IsEmpty())
    return;
  v8::HandleScope handles(isolate);
  std::vector<std::string> names =
      WebScriptController::registeredExtensionNames();
  std::vector<const char*> name_pointers;
  for (const auto& name : names)
    name_pointers.push_back(name.c_str());
  v8::ExtensionConfiguration extensions(static_cast<int>(name_pointers.size()),
                                        name_pointers.data());
  v8::Local<v8::ObjectTemplate> global =
      V8PerIsolateData::From(isolate)->WindowTemplate()->InstanceTemplate();
  v8::Local<v8::Context> context = v8::Context::New(
      isolate, &extensions, global,
      global_proxy_.IsEmpty()
          ? v8::MaybeLocal<v8::Value>()
          : v8::MaybeLocal<v8::Value>(global_proxy_.Get(isolate)));
  if (context.IsEmpty()) {
    LOG(ERROR) << "Could not make the script context of "
               << document_->url().possibly_invalid_spec()
               << " (did an extension fail?); the page runs without script.";
    return;
  }
  context_.Reset(isolate, context);
  global_proxy_.Reset(isolate, context->Global());
  InstallWindowExtras(context);
  script_state_ = std::make_unique<ScriptState>(this, context, 0);
  context->SetAlignedPointerInEmbedderData(kContextScriptStateIndex,
                                           script_state_.get());

  // The client may hand the context another token; it keeps that one.
  v8::Local<v8::Value> default_token = context->GetSecurityToken();
  if (client_)
    client_->willSetSecurityToken(this, context);
  if (context_.IsEmpty())
    return;
  if (context->GetSecurityToken() == default_token) {
    context->SetSecurityToken(
        document_->security_origin()->SecurityToken(isolate));
  }
  // The engine's own objects (the DOM, the web APIs), before any script of
  // the page or of the embedder.
  RunInternalScripts(script_state_.get(), context);
  if (context_.IsEmpty() || detached_)
    return;
  if (client_)
    client_->didCreateScriptContext(this, context, 0, 0);
  if (client_ && !context_.IsEmpty())
    client_->didClearWindowObject(this);
}

void WebLocalFrameImpl::ReleaseContext() {
  if (context_.IsEmpty())
    return;
  v8::Isolate* isolate = mainThreadIsolate();
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = context_.Get(isolate);
  if (client_)
    client_->willReleaseScriptContext(this, context, 0);
  location_.Reset();
  local_storage_.Reset();
  session_storage_.Reset();
  script_state_.reset();
  context_.Reset();
  // The proxy waits, detached, for the next document's context.
  context->DetachGlobal();
}

v8::Local<v8::Context> WebLocalFrameImpl::EnsureContext() {
  if (context_.IsEmpty() && !detached_) {
    EnsureDocument();
    if (!view_ || view_->settings()->javaScriptEnabled())
      CreateContext();
  }
  v8::Isolate* isolate = mainThreadIsolate();
  if (context_.IsEmpty() || !isolate)
    return v8::Local<v8::Context>();
  return context_.Get(isolate);
}

v8::Local<v8::Context> WebLocalFrameImpl::mainWorldScriptContext() const {
  return const_cast<WebLocalFrameImpl*>(this)->EnsureContext();
}

v8::Local<v8::Value> WebLocalFrameImpl::WindowObject() {
  v8::Isolate* isolate = mainThreadIsolate();
  v8::Local<v8::Context> context = EnsureContext();
  if (context.IsEmpty())
    return v8::Null(isolate);
  return context->Global();
}

v8::Local<v8::Value> WebLocalFrameImpl::RunScript(
    const std::string& code,
    const std::string& source_name,
    int start_line,
    bool* threw) {
  *threw = false;
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate)
    return v8::Local<v8::Value>();
  v8::EscapableHandleScope handles(isolate);
  v8::Local<v8::Context> context = EnsureContext();
  if (context.IsEmpty())
    return v8::Local<v8::Value>();
  v8::Context::Scope scope(context);
  ScriptRecursionScope recursion(isolate);
  v8::TryCatch try_catch(isolate);
  // Uncaught errors reach the console through the message handler.
  try_catch.SetVerbose(true);
  v8::ScriptOrigin origin(isolate, V8String(isolate, source_name),
                          start_line > 0 ? start_line - 1 : 0);
  v8::Local<v8::Script> script;
  v8::Local<v8::Value> result;
  if (!v8::Script::Compile(context, V8String(isolate, code), &origin)
           .ToLocal(&script) ||
      !script->Run(context).ToLocal(&result)) {
    *threw = true;
    return v8::Local<v8::Value>();
  }
  return handles.Escape(result);
}

void WebLocalFrameImpl::executeScript(const WebScriptSource& source) {
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate)
    return;
  v8::HandleScope handles(isolate);
  bool threw;
  RunScript(source.code.utf8(),
            source.url.is_empty() ? url().possibly_invalid_spec()
                                  : source.url.possibly_invalid_spec(),
            source.startLine, &threw);
}

v8::Local<v8::Value> WebLocalFrameImpl::executeScriptAndReturnValue(
    const WebScriptSource& source) {
  bool threw;
  return RunScript(source.code.utf8(),
                   source.url.is_empty() ? url().possibly_invalid_spec()
                                         : source.url.possibly_invalid_spec(),
                   source.startLine, &threw);
}

v8::Local<v8::Value> WebLocalFrameImpl::frameOwnerElement() {
  v8::Isolate* isolate = mainThreadIsolate();
  if (!owner_element_ || !isolate)
    return v8::Null(isolate);
  return ToV8(isolate, owner_element_);
}

// static
WebFrame* WebFrame::fromFrameOwnerElement(v8::Local<v8::Value> element) {
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate || element.IsEmpty())
    return nullptr;
  Node* node = ToNode(isolate, element);
  if (!node || !node->IsElementNamed("iframe"))
    return nullptr;
  Element* owner = static_cast<Element*>(node);
  for (WebLocalFrameImpl* frame : WebLocalFrameImpl::AllFrames()) {
    if (frame->owner_element() == owner && !frame->detached())
      return frame;
  }
  return nullptr;
}

// By id, so that a jail frame that goes away reads as none.
void WebLocalFrameImpl::setDevtoolsJail(WebFrame* jail) {
  devtools_jail_id_ =
      jail ? static_cast<WebLocalFrameImpl*>(jail->toWebLocalFrame())->id() : 0;
}

WebFrame* WebLocalFrameImpl::devtoolsJail() const {
  WebLocalFrameImpl* frame =
      devtools_jail_id_ ? FromId(devtools_jail_id_) : nullptr;
  return frame && !frame->detached() ? frame : nullptr;
}

// ----- parser and DOM notifications -----

void WebLocalFrameImpl::DidCreateDocumentElement() {
  if (client_)
    client_->didCreateDocumentElement(this);
}

bool WebLocalFrameImpl::DidFinishElement(Element* element) {
  scoped_refptr<Document> document = document_;
  if (element->IsElementNamed("script"))
    RunScriptElement(element);
  else if (element->IsElementNamed("iframe"))
    LoadChildFrame(element);
  else if (element->IsElementNamed("title") && client_)
    client_->didReceiveTitle(this, document_->title());
  return !detached_ && document_ == document;
}

void WebLocalFrameImpl::RunScriptElement(Element* script) {
  if (script->script_already_started())
    return;
  script->set_script_already_started();
  if (view_ && !view_->settings()->javaScriptEnabled())
    return;
  if (!IsJavaScriptType(script->GetAttribute("type")))
    return;
  scoped_refptr<Document> document = document_;
  EventTargetRef target;
  target.node = script;
  if (const std::string* src = script->GetAttribute("src")) {
    GURL url = document->url().Resolve(*src);
    WebURLRequest request(url);
    request.setRequestContext(WebURLRequest::RequestContextScript);
    WebURLResponse response;
    std::string code, error;
    if (!url.is_valid() ||
        !FetchSynchronously(request, &response, &code, &error)) {
      AddConsoleMessage(
          WebConsoleMessage::LevelError,
          "Failed to load resource: " + (url.is_valid() ? url.spec() : *src) +
              (error.empty() ? "" : " (" + error + ")"),
          document->url().possibly_invalid_spec(), script->source_line());
      FireSimpleEvent(target, "error", false, false);
      return;
    }
    bool threw;
    v8::Isolate* isolate = mainThreadIsolate();
    if (!isolate)
      return;
    v8::HandleScope handles(isolate);
    RunScript(code, url.spec(), 1, &threw);
    if (!detached_ && document_ == document)
      FireSimpleEvent(target, "load", false, false);
    return;
  }
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate)
    return;
  v8::HandleScope handles(isolate);
  bool threw;
  RunScript(script->TextContent(), document->url().possibly_invalid_spec(),
            script->source_line() > 0 ? script->source_line() : 1, &threw);
}

void WebLocalFrameImpl::LoadChildFrame(Element* iframe) {
  for (WebLocalFrameImpl* child : children_) {
    if (child->owner_element_ == iframe)
      return;
  }
  int depth = 0;
  for (WebLocalFrameImpl* frame = this; frame; frame = frame->parent_)
    ++depth;
  if (depth >= kMaxFrameDepth) {
    AddConsoleMessage(WebConsoleMessage::LevelWarning,
                      "An iframe nested too deeply was not loaded.",
                      document_->url().possibly_invalid_spec(),
                      iframe->source_line());
    return;
  }
  const std::string* name_attribute = iframe->GetAttribute("name");
  std::string name = name_attribute ? *name_attribute : std::string();
  WebFrame* child = client_ ? client_->createChildFrame(this, name) : nullptr;
  if (!child || !child->isWebLocalFrame())
    return;
  auto* impl = static_cast<WebLocalFrameImpl*>(child);
  if (!impl->parent_)
    appendChild(impl);
  if (impl->parent_ != this)
    return;
  impl->owner_element_ = iframe;
  impl->owner_document_ = document_;
  if (impl->name_.empty())
    impl->name_ = name;
  const std::string* src = iframe->GetAttribute("src");
  GURL url = src && !src->empty() ? document_->url().Resolve(*src) : GURL();
  if (!url.is_valid() || IsAboutBlank(url)) {
    impl->loading_ = true;
    if (impl->client_)
      impl->client_->didStartLoading(true);
    impl->CommitDocument(GURL("about:blank"), std::string(), false,
                         document_->shared_origin());
    return;
  }
  impl->LoadNow(WebURLRequest(url));
}

void WebLocalFrameImpl::DidInsertNode(Node* node) {
  // Collect first: running a script may change the tree under us.
  std::vector<Element*> elements;
  for (Node* n = node; n; n = n->Traverse(node)) {
    if (n->IsElementNamed("script") || n->IsElementNamed("iframe"))
      elements.push_back(static_cast<Element*>(n));
  }
  scoped_refptr<Document> document = document_;
  for (Element* element : elements) {
    if (detached_ || document_ != document || !element->IsConnected())
      return;
    if (element->IsElementNamed("script"))
      RunScriptElement(element);
    else
      LoadChildFrame(element);
  }
}

void WebLocalFrameImpl::DidRemoveNode(Node* node) {
  std::vector<WebLocalFrameImpl*> gone;
  for (WebLocalFrameImpl* child : children_) {
    if (child->owner_element_ && node->Contains(child->owner_element_))
      gone.push_back(child);
  }
  for (WebLocalFrameImpl* child : gone) {
    child->Detach();
    child->DeleteSoon();
  }
}

void WebLocalFrameImpl::DidChangeAttribute(Element* element,
                                           const std::string& name) {
  if (!element->IsElementNamed("iframe") || name != "src")
    return;
  for (WebLocalFrameImpl* child : children_) {
    if (child->owner_element_ != element)
      continue;
    const std::string* src = element->GetAttribute("src");
    GURL url = src ? document_->url().Resolve(*src) : GURL("about:blank");
    if (url.is_valid())
      child->ScheduleNavigation(url, WebNavigationTypeOther);
    return;
  }
}

void WebLocalFrameImpl::DidChangeTitle() {
  if (client_ && document_)
    client_->didReceiveTitle(this, document_->title());
}

// ----- navigation -----

// static
void WebLocalFrameImpl::RunDeferredNavigation(int frame_id, GURL url) {
  WebLocalFrameImpl* frame = FromId(frame_id);
  if (frame)
    frame->LoadNow(WebURLRequest(url));
}

void WebLocalFrameImpl::ScheduleNavigation(const GURL& url,
                                           WebNavigationType type) {
  if (detached_)
    return;
  WebURLRequest request(url);
  WebNavigationPolicy policy =
      client_ ? client_->decidePolicyForNavigation(
                    this, request, type, WebNavigationPolicyCurrentTab, false)
              : WebNavigationPolicyCurrentTab;
  if (policy != WebNavigationPolicyCurrentTab)
    return;
  scoped_refptr<base::SingleThreadTaskRunner> runner = MainThreadRunner();
  if (!runner) {
    if (ScriptRecursionScope::InScript()) {
      LOG(ERROR) << "Navigation to " << url.possibly_invalid_spec()
                 << " dropped: no main-thread task runner.";
      return;
    }
    LoadNow(request);
    return;
  }
  runner->PostTask(
      FROM_HERE,
      base::Bind(&WebLocalFrameImpl::RunDeferredNavigation, id_, url));
}

void WebLocalFrameImpl::NavigateWithinPage(const GURL& url) {
  if (!document_ || detached_)
    return;
  document_->set_url(url);
  if (client_)
    client_->didNavigateWithinPage(this);
}

// ----- console, timers, windows, storage -----

void WebLocalFrameImpl::AddConsoleMessage(WebConsoleMessage::Level level,
                                          const std::string& text,
                                          const std::string& source,
                                          unsigned line) {
  if (client_)
    client_->didAddMessageToConsole(WebConsoleMessage(level, text), source,
                                    line, WebString());
}

int WebLocalFrameImpl::InstallTimer(v8::Local<v8::Value> handler,
                                    std::vector<v8::Local<v8::Value>> arguments,
                                    int delay_ms,
                                    bool repeat) {
  scoped_refptr<base::SingleThreadTaskRunner> runner = MainThreadRunner();
  v8::Isolate* isolate = mainThreadIsolate();
  if (!runner || !isolate) {
    AddConsoleMessage(WebConsoleMessage::LevelError,
                      "Timers need a main-thread task runner.", std::string(),
                      0);
    return 0;
  }
  auto timer = std::make_unique<Timer>();
  timer->handler.Reset(isolate, handler);
  for (const auto& argument : arguments)
    timer->arguments.emplace_back(isolate, argument);
  timer->interval_ms = delay_ms;
  timer->repeat = repeat;
  int id = next_timer_id_++;
  timers_[id] = std::move(timer);
  runner->PostDelayedTask(
      FROM_HERE, base::Bind(&WebLocalFrameImpl::FireTimerTask, id_, id),
      base::TimeDelta::FromMilliseconds(delay_ms));
  return id;
}

void WebLocalFrameImpl::RemoveTimer(int id) {
  timers_.erase(id);
}

// static
void WebLocalFrameImpl::FireTimerTask(int frame_id, int timer_id) {
  if (WebLocalFrameImpl* frame = FromId(frame_id))
    frame->FireTimer(timer_id);
}

void WebLocalFrameImpl::FireTimer(int id) {
  auto it = timers_.find(id);
  v8::Isolate* isolate = mainThreadIsolate();
  if (it == timers_.end() || !isolate || context_.IsEmpty())
    return;
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = context_.Get(isolate);
  v8::Local<v8::Value> handler = it->second->handler.Get(isolate);
  std::vector<v8::Local<v8::Value>> arguments;
  for (const auto& argument : it->second->arguments)
    arguments.push_back(argument.Get(isolate));
  if (it->second->repeat) {
    scoped_refptr<base::SingleThreadTaskRunner> runner = MainThreadRunner();
    if (runner) {
      runner->PostDelayedTask(
          FROM_HERE, base::Bind(&WebLocalFrameImpl::FireTimerTask, id_, id),
          base::TimeDelta::FromMilliseconds(it->second->interval_ms));
    }
  } else {
    timers_.erase(it);
  }
  v8::Context::Scope scope(context);
  ScriptRecursionScope recursion(isolate);
  v8::TryCatch try_catch(isolate);
  try_catch.SetVerbose(true);
  if (handler->IsFunction()) {
    IgnoreResult(handler.As<v8::Function>()->Call(
        context, context->Global(), static_cast<int>(arguments.size()),
        arguments.data()));
    return;
  }
  v8::Local<v8::Script> script;
  if (v8::Script::Compile(context, handler.As<v8::String>()).ToLocal(&script))
    IgnoreResult(script->Run(context));
}

v8::Local<v8::Value> WebLocalFrameImpl::OpenWindow(
    const std::string& url_text,
    const std::string& name,
    const std::string& features) {
  v8::Isolate* isolate = mainThreadIsolate();
  if (!document_ || detached_)
    return v8::Null(isolate);
  GURL url = url_text.empty() ? GURL("about:blank")
                              : document_->url().Resolve(url_text);
  if (!url.is_valid()) {
    ThrowDOMException(isolate, "SyntaxError",
                      "Failed to execute 'open' on 'Window': Unable to open a "
                      "window with invalid URL '" +
                          url_text + "'.");
    return v8::Local<v8::Value>();
  }
  WebLocalFrameImpl* target = nullptr;
  if (name == "_self")
    target = this;
  else if (name == "_parent")
    target = parent_ ? parent_ : this;
  else if (name == "_top")
    target = top_impl();
  else if (!name.empty() && name != "_blank")
    target = static_cast<WebLocalFrameImpl*>(top_impl()->findChildByName(name));
  if (target) {
    if (!IsAboutBlank(url) || url_text.size())
      target->ScheduleNavigation(url, WebNavigationTypeOther);
    return target->WindowObject();
  }
  if (!view_ || !view_->client() ||
      !view_->settings()->javaScriptCanOpenWindowsAutomatically())
    return v8::Null(isolate);
  WebWindowFeatures parsed = WebWindowFeatures::Parse(features);
  WebNavigationPolicy policy = features.empty()
                                   ? WebNavigationPolicyNewForegroundTab
                                   : WebNavigationPolicyNewPopup;
  WebURLRequest request(url);
  WebString manifest;
  if (client_)
    client_->willOpenWindow(this, request, &policy, &manifest);
  if (detached_ || !document_)
    return v8::Null(isolate);
  if (policy == WebNavigationPolicyIgnore)
    return v8::Null(isolate);
  if (policy == WebNavigationPolicyCurrentTab) {
    // This frame takes the URL, as a named target would.
    if (!IsAboutBlank(url) || url_text.size())
      ScheduleNavigation(url, WebNavigationTypeOther);
    return WindowObject();
  }
  if (!view_ || !view_->client())
    return v8::Null(isolate);
  WebView* new_view = view_->client()->createView(
      this, request, parsed, name == "_blank" ? std::string() : name, policy,
      false, manifest);
  if (!new_view || !new_view->mainFrame() ||
      !new_view->mainFrame()->isWebLocalFrame())
    return v8::Null(isolate);
  auto* opened = static_cast<WebLocalFrameImpl*>(new_view->mainFrame());
  opened->set_opener(this);
  if (name != "_blank")
    opened->name_ = name;
  // Its first document belongs to the opener's origin.
  if (opened->has_initial_empty_document_ && opened->context_.IsEmpty())
    opened->document_ = nullptr;
  if (!IsAboutBlank(url)) {
    scoped_refptr<base::SingleThreadTaskRunner> runner = MainThreadRunner();
    if (runner) {
      runner->PostTask(FROM_HERE,
                       base::Bind(&WebLocalFrameImpl::RunDeferredNavigation,
                                  opened->id_, url));
    }
  }
  return opened->WindowObject();
}

void WebLocalFrameImpl::CloseWindow() {
  if (parent_ || !view_ || !view_->client())
    return;
  view_->client()->closeWidgetSoon();
}

void WebLocalFrameImpl::FocusWindow(bool focus) {
  if (!view_ || !view_->client())
    return;
  if (focus)
    view_->client()->didFocus();
  else
    view_->client()->didBlur();
}

StorageArea* WebLocalFrameImpl::GetStorageArea(bool local, std::string* error) {
  if (!document_ || detached_) {
    *error = "The document is gone.";
    return nullptr;
  }
  if (view_ && !view_->settings()->localStorageEnabled()) {
    *error = "Storage is disabled.";
    return nullptr;
  }
  SecurityOrigin* origin = document_->security_origin();
  if (origin->IsUnique()) {
    *error = "Access is denied for this document.";
    return nullptr;
  }
  if (local) {
    uint32_t quota = Platform::current()
                         ? Platform::current()->domStorageQuota()
                         : 10 * 1024 * 1024;
    return StorageArea::LocalStorage(origin->ToString(), quota);
  }
  if (!view_) {
    *error = "The frame has no view.";
    return nullptr;
  }
  return view_->SessionStorage(origin->ToString());
}

}  // namespace blink
