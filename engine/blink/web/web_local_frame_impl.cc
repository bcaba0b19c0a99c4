// Copyright (c) The qv authors.

#include "blink/web/web_local_frame_impl.h"
#include "blink/core/page/print_context.h"

#include <algorithm>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/strings/string_util.h"
#include "blink/bindings/internal_bootstrap.h"
#include "blink/bindings/natives.h"
#include "blink/bindings/script_recursion_scope.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/bindings/v8_per_isolate_data.h"
#include "blink/bindings/v8_window.h"
#include "blink/core/html/html_tree_ops.h"
#include "blink/core/input/user_gesture_indicator.h"
#include "blink/core/layout/frame_layout.h"
#include "blink/core/layout/layout_source.h"
#include "blink/core/storage/storage_area.h"
#include "blink/core/storage/storage_controller.h"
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
#include "url/origin.h"
#include "v8-container.h"
#include "v8-extension.h"
#include "v8-json.h"
#include "v8-script.h"

namespace blink {

namespace {

// Deeper iframe nesting is refused (a page that frames itself).
constexpr int kMaxFrameDepth = 16;

// Asked by FromContext about contexts that match no frame here; null until
// SetForeignContextFrameHook sets it.
WebLocalFrameImpl::ForeignContextFrameHook g_foreign_context_frame_hook =
    nullptr;

// Frames in order of creation: the constructor adds, the destructor removes. Detached frames stay
// listed until they are deleted, which is why FromId and FromDocument also test detached_. The
// vector is made on first use and is not destroyed at exit.
std::vector<WebLocalFrameImpl*>& Frames() {
  static auto* frames = new std::vector<WebLocalFrameImpl*>();
  return *frames;
}

// Ids start at 1 and the counter only goes up, so 0 can mean no frame, as in opener_id_ and
// AttachChildFrame's result. Navigation and timer tasks carry the id instead of a pointer and look
// it up with FromId when they run, so a frame closed in between is simply not found.
int g_next_frame_id = 1;

// Null without a platform. Callers then do the work at once, drop it, or report an error, so each
// use has to decide what fits.
scoped_refptr<base::SingleThreadTaskRunner> MainThreadRunner() {
  Platform* platform = Platform::current();
  return platform ? platform->mainThreadTaskRunner() : nullptr;
}

// An empty URL counts as blank too. "about:blank?a#b" matches by its path, which is "blank", while
// other about: pages do not match.
bool IsAboutBlank(const GURL& url) {
  // about:blank with a query or fragment is the same empty document.
  return url.is_empty() || url.possibly_invalid_spec() == "about:blank" ||
         (url.SchemeIs("about") && url.path() == "blank");
}

// Builds the tree painting reads from the parser's ops, for pages that
// run without script.
class SnapshotOpsSink : public HTMLTreeOpsSink {
 public:
  // The stack holds the open elements above the root, so its size is one more than the number of
  // open elements. Its pointers lead into the children lists of the nodes below them. They stay
  // valid because only the top node's list grows, and no node in that list is still open.
  explicit SnapshotOpsSink(SnapshotNode* root) { stack_.push_back(root); }

  void StartElement(HTMLNamespace ns,
                    const std::string& local_name,
                    const Attributes& attributes,
                    int line) override {
    SnapshotNode* parent = stack_.back();
    // A null entry stands for a dropped element. Its descendants get null entries too, so that
    // every EndElement still finds one entry of its own to pop.
    if (!parent ||
        stack_.size() > static_cast<size_t>(SnapshotNode::kMaxDepth)) {
      stack_.push_back(nullptr);  // Cut: deeper content is dropped.
      return;
    }
    parent->children.emplace_back();
    SnapshotNode* element = &parent->children.back();
    element->local_name = local_name;
    element->attributes = attributes;
    // Only an HTML title counts, not one from SVG. The depth is read before the push: for html >
    // head > title the stack holds root, html and head, so title_depth_ is 3. With the title
    // pushed the size is 4, and EndElement sees the title close at 3 + 1.
    if (local_name == "title" && ns == HTMLNamespace::kHTML && !in_title_) {
      in_title_ = true;
      title_depth_ = stack_.size();
    }
    stack_.push_back(element);
  }
  void EndElement() override {
    if (in_title_ && stack_.size() == title_depth_ + 1) {
      in_title_ = false;
      has_title_ = true;
    }
    stack_.pop_back();
  }
  void Text(const std::string& text) override {
    // has_title_ stays set once the first title has closed, so later titles add nothing. The text
    // is collected before the null test, and so counts even where the tree is cut.
    if (in_title_ && !has_title_)
      title_ += text;
    if (!stack_.back())
      return;
    SnapshotNode text_node;
    text_node.is_text = true;
    text_node.text = text;
    stack_.back()->children.push_back(std::move(text_node));
  }
  // Comments and doctypes get no node, as the painting tree holds only elements and text.
  void Comment(const std::string& data) override {}
  void Doctype(const std::string& name,
               const std::string& public_id,
               const std::string& system_id) override {}

  // The first <title>'s text, white space collapsed as document.title
  // does.
  std::string Title() const {
    std::string collapsed;
    bool space = false;
    for (char c : title_) {
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
        // A run of white space becomes one pending space, written only when another character
        // follows. Leading and trailing space therefore vanish: "  a \n b " gives "a b".
        space = !collapsed.empty();
        continue;
      }
      if (space)
        collapsed += ' ';
      space = false;
      collapsed += c;
    }
    return collapsed;
  }

 private:
  std::vector<SnapshotNode*> stack_;
  bool in_title_ = false;
  bool has_title_ = false;
  size_t title_depth_ = 0;
  std::string title_;
};

// The JavaScript snapshot ([localName, {attributes}, frameId, ...children]
// or a string) into |node|'s children.
void CopySnapshot(v8::Local<v8::Context> context,
                  v8::Local<v8::Value> value,
                  SnapshotNode* parent,
                  int depth) {
  v8::Isolate* isolate = context->GetIsolate();
  if (value->IsString()) {
    SnapshotNode text;
    text.is_text = true;
    text.text = ToStdString(isolate, value);
    parent->children.push_back(std::move(text));
    return;
  }
  // The depth limit bounds the recursion, so a deeply nested page cannot exhaust the native stack.
  // Values that are neither a string nor an array add nothing.
  if (!value->IsArray() || depth > SnapshotNode::kMaxDepth)
    return;
  v8::Local<v8::Array> array = value.As<v8::Array>();
  uint32_t length = array->Length();
  v8::Local<v8::Value> name, attributes, frame_id;
  // All three fields are read before a node is appended, so a malformed entry leaves no half-made
  // element. For example, ["p", {}, 0, "hi"] gives an element p with one text child, as children
  // start at index 3.
  if (length < 3 || !array->Get(context, 0).ToLocal(&name) ||
      !name->IsString() || !array->Get(context, 1).ToLocal(&attributes) ||
      !array->Get(context, 2).ToLocal(&frame_id))
    return;
  parent->children.emplace_back();
  // The pointer stays valid through the recursion below, which appends to this element's children
  // and not to |parent|'s.
  SnapshotNode* element = &parent->children.back();
  element->local_name = ToStdString(isolate, name);
  // A value that does not convert reads as 0, the id no frame has.
  element->frame_id = frame_id->Int32Value(context).FromMaybe(0);
  if (attributes->IsObject()) {
    v8::Local<v8::Array> names;
    if (attributes.As<v8::Object>()->GetOwnPropertyNames(context).ToLocal(
            &names)) {
      for (uint32_t i = 0; i < names->Length(); ++i) {
        v8::Local<v8::Value> key, attribute;
        // An attribute that cannot be read is skipped and the others are kept.
        if (!names->Get(context, i).ToLocal(&key) ||
            !attributes.As<v8::Object>()->Get(context, key).ToLocal(&attribute))
          continue;
        element->attributes.emplace_back(ToStdString(isolate, key),
                                         ToStdString(isolate, attribute));
      }
    }
  }
  for (uint32_t i = 3; i < length; ++i) {
    v8::Local<v8::Value> child;
    if (array->Get(context, i).ToLocal(&child))
      CopySnapshot(context, child, element, depth + 1);
  }
}

}  // namespace

// What a pending timer keeps alive until it fires or is removed. The handles are persistent
// because the locals given to InstallTimer end with that call. The entry in timers_ decides
// whether the timer still exists: a posted task is not recalled, it just finds no entry.
struct WebLocalFrameImpl::Timer {
  v8::Global<v8::Value> handler;
  std::vector<v8::Global<v8::Value>> arguments;
  int interval_ms = 0;
  bool repeat = false;
};

// static
WebLocalFrame* WebLocalFrame::create(WebFrameClient* client) {
  // Nothing here keeps the new frame for the caller; it lives until close() deletes it through
  // DeleteSoon.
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

// The frame leaves the list first, so that no lookup during the teardown finds a half-destroyed
// one. The script state goes before the context handle, as in ReleaseContext.
WebLocalFrameImpl::~WebLocalFrameImpl() {
  auto& frames = Frames();
  frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
  timers_.clear();
  location_.Reset();
  script_state_.reset();
  context_.Reset();
  global_proxy_.Reset();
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
  // Contexts made in CreateContext carry a ScriptState, so the hook is asked only about contexts
  // that came from elsewhere.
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
    // The proxy, or the global object behind it (what an access check on
    // the window is handed).
    v8::Local<v8::Object> proxy = frame->context_.Get(isolate)->Global();
    if (proxy == global || proxy->GetPrototype() == global)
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
WebLocalFrameImpl* WebLocalFrameImpl::FromDocument(
    const DocumentRecord* document) {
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
  // Outside script the frame is deleted before this returns, so the caller must not use the
  // pointer afterwards.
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

// The order matters. Children go first, so their contexts are released while this one still
// stands. ReleaseContext runs before detached_ is set, so the client hears
// willReleaseScriptContext for a frame that FromId still finds. frameDetached comes last, when the
// links to parent, view and owner are gone. A second call does nothing.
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
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this),
                   siblings.end());
    parent_ = nullptr;
  }
  if (view_)
    view_->MainFrameDetached(this);
  view_ = nullptr;
  owner_element_.Reset();
  owner_document_ = nullptr;
  if (client_)
    client_->frameDetached(this);
}

void WebLocalFrameImpl::DetachChildren() {
  // Ends because Detach takes the child out of its parent's children_. The list shrinks inside the
  // loop, so it is read afresh from the back each time instead of being iterated. DeleteSoon must
  // follow Detach, which still needs the object.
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

// The opener is kept as an id, so one that has been closed reads as none instead of leaving a
// dangling pointer.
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

// Climbs like top_impl, but stops at the first frame whose owner iframe has the "qvfaketop"
// attribute. With main > A > B and the attribute on A's iframe, both A and B get A, while top_impl
// still gives main.
WebLocalFrameImpl* WebLocalFrameImpl::ScriptTop() {
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate)
    return top_impl();
  v8::HandleScope handles(isolate);
  WebLocalFrameImpl* frame = this;
  while (frame->parent_) {
    if (frame->IsQvFakeTop())
      return frame;
    frame = frame->parent_;
  }
  return frame;
}

// A main frame is its own parent here, and so is a frame marked "qvfaketop". Its children still
// get it as their parent, as only the frame's own owner element is looked at.
WebLocalFrameImpl* WebLocalFrameImpl::ScriptParent() {
  v8::Isolate* isolate = mainThreadIsolate();
  if (!parent_ || !isolate)
    return parent_ ? parent_ : this;
  v8::HandleScope handles(isolate);
  if (IsQvFakeTop())
    return this;
  return parent_;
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

// Refuses a frame that already has a parent, is detached, or contains this one, since that would
// make a cycle and the walks up parent_ would not end. A refusal is only logged, so a caller that
// must know has to look at the child's parent, as AttachChildFrame does.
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

// Only unlinks the child: it is neither detached nor deleted, and its context stays. A frame that
// is not a child of this one is ignored.
void WebLocalFrameImpl::removeChild(WebFrame* child) {
  auto* impl = static_cast<WebLocalFrameImpl*>(child);
  auto it = std::find(children_.begin(), children_.end(), impl);
  if (it == children_.end())
    return;
  children_.erase(it);
  impl->parent_ = nullptr;
  impl->owner_element_.Reset();
  impl->owner_document_ = nullptr;
}

// Walks up from |other|, so a frame contains itself and null is contained nowhere.
bool WebLocalFrameImpl::Contains(const WebLocalFrameImpl* other) const {
  for (const WebLocalFrameImpl* frame = other; frame; frame = frame->parent_) {
    if (frame == this)
      return true;
  }
  return false;
}

// Searches depth first and tests this frame before its children, so the first match in tree order
// wins when names repeat. An empty name matches nothing, or every unnamed frame would answer.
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

namespace {

// Whether the owner iframe has the attribute |name|, read through the
// engine's own getter (a page cannot answer for it).
bool OwnerHasAttribute(WebLocalFrameImpl* parent,
                       v8::Local<v8::Object> owner,
                       const char* name) {
  v8::Isolate* isolate = mainThreadIsolate();
  // The owner element belongs to the parent's document, so the parent's hooks have to read it. A
  // main frame has no parent and gets false.
  ScriptState* state = parent ? parent->script_state() : nullptr;
  if (!isolate || !state || owner.IsEmpty())
    return false;
  v8::HandleScope handles(isolate);
  v8::Local<v8::Value> argv[] = {owner, V8String(isolate, name)};
  v8::Local<v8::Value> answer;
  return state->CallHook("hasAttribute", 2, argv).ToLocal(&answer) &&
         answer->IsTrue();
}

// The owner iframe's "qvuseragent" value; empty when absent, or when it
// holds control characters (refused: it would break the request header).
std::string OwnerUserAgent(WebLocalFrameImpl* parent,
                           v8::Local<v8::Object> owner) {
  v8::Isolate* isolate = mainThreadIsolate();
  ScriptState* state = parent ? parent->script_state() : nullptr;
  if (!isolate || !state || owner.IsEmpty())
    return std::string();
  v8::HandleScope handles(isolate);
  v8::Local<v8::Value> argv[] = {owner, V8String(isolate, "qvuseragent")};
  v8::Local<v8::Value> answer;
  if (!state->CallHook("getAttribute", 2, argv).ToLocal(&answer) ||
      !answer->IsString()) {
    return std::string();
  }
  std::string agent = ToStdString(isolate, answer);
  // The bytes are taken as unsigned, because with a signed char the UTF-8 bytes from 0x80 up would
  // be negative and would pass for control characters.
  for (unsigned char c : agent) {
    if (c < 0x20 || c == 0x7F) {
      LOG(WARNING) << "Ignoring a qvuseragent with control characters";
      return std::string();
    }
  }
  return agent;
}

}  // namespace

// The nearest setting wins, and at each level the frame's own override comes before its owner's
// attribute. With main > A > B, an override on main and "qvuseragent" on A's iframe, B finds
// nothing of its own, then takes A's attribute, and main's override is not reached. Empty means
// that the client's agent stands.
std::string WebLocalFrameImpl::FrameUserAgent() {
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate)
    return std::string();
  v8::HandleScope handles(isolate);
  for (WebLocalFrameImpl* frame = this; frame; frame = frame->parent_) {
    if (!frame->user_agent_override_.empty())
      return frame->user_agent_override_;
    if (!frame->parent_)
      break;
    std::string agent = OwnerUserAgent(frame->parent_, frame->OwnerElement());
    if (!agent.empty())
      return agent;
  }
  return std::string();
}

WebString WebLocalFrameImpl::UserAgentOverride() {
  return WebString::fromUTF8(FrameUserAgent());
}

void WebLocalFrameImpl::SetUserAgentOverride(const WebString& agent) {
  user_agent_override_ = agent.utf8();
}

bool WebLocalFrameImpl::IsQvDisabledChildFrame() const {
  return OwnerHasAttribute(parent_, OwnerElement(), "qvdisable");
}

bool WebLocalFrameImpl::IsQvFakeTop() const {
  return OwnerHasAttribute(parent_, OwnerElement(), "qvfaketop");
}

void WebLocalFrameImpl::setAutofillClient(WebAutofillClient* client) {
  autofill_client_ = client;
}

WebAutofillClient* WebLocalFrameImpl::autofillClient() const {
  return autofill_client_;
}

void WebLocalFrameImpl::fillAutofillField(int query_id,
                                          const std::string& value) {
  FillAutofillQuery(query_id, value);
}

// The handle is made in the caller's HandleScope, so one must be open. That is why ScriptTop and
// FrameUserAgent open theirs before they walk up. Empty for a frame without an owner.
v8::Local<v8::Object> WebLocalFrameImpl::OwnerElement() const {
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate || owner_element_.IsEmpty())
    return v8::Local<v8::Object>();
  return owner_element_.Get(isolate);
}

WebLocalFrameImpl* WebLocalFrameImpl::ChildById(int id) const {
  for (WebLocalFrameImpl* child : children_) {
    if (child->id_ == id)
      return child;
  }
  return nullptr;
}

// ----- documents -----

WebDocument WebLocalFrameImpl::document() const {
  // Makes the initial empty document on demand, so a frame that has loaded nothing still has a
  // record to hand out. A detached frame gets none made.
  const_cast<WebLocalFrameImpl*>(this)->EnsureDocument();
  return WebDocument(document_.get());
}

// Unlike document(), this makes no document: before the first one the URL is empty.
WebURL WebLocalFrameImpl::url() const {
  return document_ ? document_->url() : GURL();
}

// For a blank URL the parent's document is asked first, then the opener's. With neither, the
// origin is a fresh unique one that matches no other. The result may be an object shared with that
// other document, not a copy.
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

// The flag marks a document that no load asked for. While it is set, the Did... methods below
// report nothing to the client, and CreateContext builds the DOM itself. The empty tree lets
// Snapshot answer before a context exists.
void WebLocalFrameImpl::EnsureDocument() {
  if (document_ || detached_)
    return;
  document_ = new DocumentRecord(GURL("about:blank"), OriginForURL(GURL()));
  static_tree_ = std::make_unique<SnapshotNode>();
  has_initial_empty_document_ = true;
}

void WebLocalFrameImpl::loadRequest(const WebURLRequest& request) {
  if (detached_)
    return;
  scoped_refptr<base::SingleThreadTaskRunner> runner = MainThreadRunner();
  // Committing a document releases the context whose script may be running now, so a call from
  // script is turned into a task.
  if (ScriptRecursionScope::InScript() && runner) {
    runner->PostTask(FROM_HERE,
                     base::Bind(&WebLocalFrameImpl::RunDeferredNavigation, id_,
                                request.url()));
    return;
  }
  LoadNow(request);
}

void WebLocalFrameImpl::loadHistoryRequest(const WebURLRequest& request,
                                           const std::string& state) {
  loadRequest(request);
  pending_history_state_ = state;
  has_pending_history_state_ = true;
}

// False means nothing was changed and the caller has to load the URL instead.
bool WebLocalFrameImpl::navigateWithinDocument(const WebURL& url,
                                               const std::string& state) {
  if (!document_ || detached_ || !url.is_valid())
    return false;
  // Entries of one document share its origin; anything else loads.
  if (!url::Origin(GURL(url)).IsSameOriginWith(url::Origin(document_->url())))
    return false;
  SameDocumentNavigation(url, state, WebBackForwardCommit, true);
  return true;
}

void WebLocalFrameImpl::loadHTMLString(const std::string& html,
                                       const WebURL& base_url) {
  if (detached_)
    return;
  // Must be set before the commit, because DidFinishParsing and DidFinishLoad ignore a frame that
  // is not loading.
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
  // The document's own loads (scripts, images, XMLHttpRequest, fetch) end
  // with ERR_ABORTED.
  AbortContextLoads(script_state_.get());
  // A failure is reported only when a document load was cut short; otherwise the client hears
  // nothing from here.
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

// Prepares |request| in place, so the caller must send the changed object. The client sees it
// before the frame's agent is set, which lets that agent replace the client's header. |error| is
// written only when null is returned.
std::unique_ptr<WebURLLoader> WebLocalFrameImpl::CreateLoader(
    WebURLRequest* request,
    std::string* error) {
  // The first party is the top frame's document. A main frame loading its first page has none yet,
  // so the request's own URL stands in.
  if (request->firstPartyForCookies().is_empty()) {
    WebLocalFrameImpl* top = top_impl();
    request->setFirstPartyForCookies(top->document_ ? top->document_->url()
                                                    : request->url());
  }
  if (client_)
    client_->willSendRequest(this, *request);
  // A "qvuseragent" of this frame's or an ancestor's owner wins over the
  // client's agent.
  std::string frame_agent = FrameUserAgent();
  if (!frame_agent.empty()) {
    request->setHTTPHeaderField(WebString::fromUTF8("User-Agent"),
                                WebString::fromUTF8(frame_agent));
  }
  std::unique_ptr<WebURLLoader> loader(client_ ? client_->createURLLoader(this)
                                               : nullptr);
  // The platform's loader is the fallback for a client that supplies none, as the default one
  // does.
  if (!loader && Platform::current())
    loader.reset(Platform::current()->createURLLoader());
  if (!loader)
    *error = "No loader for " + request->url().possibly_invalid_spec();
  return loader;
}

bool WebLocalFrameImpl::FetchSynchronously(
    const WebURLRequest& request,
    WebURLResponse* response,
    std::string* data,
    std::string* error,
    int* reason,
    scoped_refptr<base::SharedBody>* shared) {
  WebURLRequest sent = request;
  std::unique_ptr<WebURLLoader> loader = CreateLoader(&sent, error);
  if (!loader)
    return false;
  WebURLError load_error;
  loader->setSharedBodyOut(shared);
  loader->loadSynchronously(sent, *response, load_error, *data);
  // The out pointer belongs to the caller of this method, so it is taken back from the loader once
  // the load is over.
  loader->setSharedBodyOut(nullptr);
  // A reason of 0 means success. On failure |error| always gets some text, such as "net error -5"
  // for a reason of -5 without a description, while |reason| may be null.
  if (load_error.reason != 0) {
    if (reason)
      *reason = load_error.reason;
    *error = load_error.localizedDescription.isEmpty()
                 ? "net error " + std::to_string(load_error.reason)
                 : load_error.localizedDescription.utf8();
    return false;
  }
  // Callers can count on a URL in the response even when the loader gave none.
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

// loading_ is cleared before the client is told, so a load the client starts from didFailLoad
// counts as a new one. detached_ is tested again because that call may close the frame.
void WebLocalFrameImpl::FailLoad(const WebURLError& error) {
  loading_ = false;
  if (client_) {
    client_->didFailLoad(this, error);
    if (!detached_)
      client_->didStopLoading();
  }
  // A frame whose document never came holds its parent's load no longer.
  if (!detached_ && parent_)
    ChildFrameLoaded(id_);
}

// Starts the load at once, without asking the client for a policy. ScheduleRequest is the way in
// that asks.
void WebLocalFrameImpl::LoadNow(const WebURLRequest& request) {
  if (detached_)
    return;
  // A new load replaces the one in flight; the frame goes on loading.
  document_loader_.reset();
  // State left by an earlier history load must not end up on the document of this one.
  pending_history_state_.clear();
  has_pending_history_state_ = false;
  // When a load replaces another, the client has already been told that loading started, and it is
  // not told twice.
  const bool was_loading = loading_;
  loading_ = true;
  if (client_ && !was_loading)
    client_->didStartLoading(true);
  if (detached_)
    return;
  const GURL& url = request.url();
  // A blank page needs no loader and is committed before this returns, so the client's commit and
  // load calls can arrive inside LoadNow.
  if (IsAboutBlank(url)) {
    document_response_ = WebURLResponse();
    CommitDocument(GURL("about:blank"), std::string(), false, nullptr);
    return;
  }
  WebURLRequest sent = request;
  sent.setRequestContext(parent_ ? WebURLRequest::RequestContextIframe
                                 : WebURLRequest::RequestContextFrame);
  StartDocumentLoad(sent);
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
  // The member is set before Start, because DocumentLoadFinished and DocumentLoadFailed ignore a
  // loader that is not document_loader_. A load that ends inside Start would otherwise be lost.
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
  // A loader that has been replaced no longer matches, so its late answer cannot commit over the
  // newer load.
  if (loader != document_loader_.get())
    return;
  // The member is emptied before the commit, so a load started by a client call during it is not
  // mistaken for this one. Everything needed is taken out of the loader before it is deleted.
  std::unique_ptr<DocumentLoader> done = std::move(document_loader_);
  document_response_ = done->response();
  std::string body = done->TakeBody();
  const GURL url = done->url();
  // Deleting it from its own last call is part of the loader contract.
  done.reset();
  // Only exactly "text/plain", in any case, is shown as text; every other type goes to the HTML
  // parser.
  std::string mime = base::ToLowerASCII(document_response_.mimeType().utf8());
  CommitDocument(url, body, mime == "text/plain", nullptr);
}

void WebLocalFrameImpl::DocumentLoadFailed(DocumentLoader* loader,
                                           const WebURLError& error) {
  if (loader != document_loader_.get())
    return;
  document_loader_.reset();
  if (error.reason == DocumentLoader::kErrAborted ||
      error.reason == DocumentLoader::kErrAccessDenied ||
      error.reason == DocumentLoader::kErrUnknownURLScheme) {
    // Stopped by the browser, the response became a download, or the
    // navigation was refused: the page stays.
    FailLoad(error);
    return;
  }
  // The frame shows an empty document at the URL that failed.
  document_response_ = WebURLResponse();
  // Kept until the empty document finishes loading, when DidFinishLoad reports it with didFailLoad
  // in place of didFinishLoad.
  committed_failure_ = std::make_unique<WebURLError>(error);
  CommitDocument(error.unreachableURL.is_valid() ? GURL(error.unreachableURL)
                                                 : GURL("about:blank"),
                 std::string(), false, nullptr);
}

// Replaces the document. The old children and context go while document_ is still the old record,
// so the client's release call sees the page that is leaving. The new record is in place before
// didCommitProvisionalLoad, and the context and DOM follow it. |inherited_origin| may be null, and
// the URL then decides.
void WebLocalFrameImpl::CommitDocument(
    const GURL& url,
    const std::string& html,
    bool is_text,
    scoped_refptr<SecurityOrigin> inherited_origin) {
  DetachChildren();
  ReleaseContext();
  timers_.clear();
  scoped_refptr<SecurityOrigin> origin =
      inherited_origin ? inherited_origin : OriginForURL(url);
  // Granted before the record and the context are made, so the page's first script already runs
  // with it.
  if (view_ && view_->settings()->allowUniversalAccessFromFileURLs() &&
      url.SchemeIsFile())
    origin->GrantUniversalAccess();
  document_ =
      new DocumentRecord(IsAboutBlank(url) ? GURL("about:blank") : url, origin);
  if (has_pending_history_state_)
    document_->set_history_state(pending_history_state_);
  pending_history_state_.clear();
  has_pending_history_state_ = false;
  static_tree_.reset();
  has_initial_empty_document_ = false;
  // Client calls can close the frame or commit another document. Comparing with this reference
  // after each step tells whether the commit is still current; if not, the newer one has taken
  // over and this one stops.
  scoped_refptr<DocumentRecord> document = document_;
  if (client_)
    client_->didCommitProvisionalLoad(this, true);
  if (detached_ || document_ != document)
    return;
  // Has to be set before CreateContext, which hands it to the newDocument hook.
  content_type_ = is_text ? "text/plain" : "text/html";
  CreateContext();
  if (detached_ || document_ != document)
    return;
  BuildDocument(html, is_text);
}

void WebLocalFrameImpl::BuildDocument(const std::string& html, bool is_text) {
  v8::Isolate* isolate = mainThreadIsolate();
  // Covers a missing isolate, a context that could not be made, and a newDocument hook that gave
  // no object.
  if (!isolate || !script_state_ || !document_->has_object()) {
    BuildDocumentWithoutScript(html, is_text);
    return;
  }
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = context_.Get(isolate);
  v8::Context::Scope scope(context);
  v8::Local<v8::Array> ops;
  // The items describe the tree that BuildDocumentWithoutScript makes through its sink: html, an
  // empty head, and a body with the text in a pre. A change to one has to be made in the other.
  if (is_text) {
    // A text document: its text in a <pre>.
    v8::Local<v8::Value> items[] = {
        v8::Integer::New(isolate, 1), v8::Integer::New(isolate, 0),
        V8String(isolate, "html"),    v8::Integer::New(isolate, 0),
        v8::Integer::New(isolate, 1), v8::Integer::New(isolate, 0),
        V8String(isolate, "head"),    v8::Integer::New(isolate, 0),
        v8::Integer::New(isolate, 2), v8::Integer::New(isolate, 1),
        v8::Integer::New(isolate, 0), V8String(isolate, "body"),
        v8::Integer::New(isolate, 0), v8::Integer::New(isolate, 1),
        v8::Integer::New(isolate, 0), V8String(isolate, "pre"),
        v8::Integer::New(isolate, 0), v8::Integer::New(isolate, 3),
        V8String(isolate, html),      v8::Integer::New(isolate, 2),
        v8::Integer::New(isolate, 2), v8::Integer::New(isolate, 2)};
    ops = v8::Array::New(isolate, items, sizeof(items) / sizeof(items[0]));
  } else {
    ops = ParseDocumentOps(context, html);
  }
  v8::Local<v8::Value> argv[] = {document_->object(isolate), ops};
  IgnoreResult(script_state_->CallHook("loadDocument", 2, argv));
}

void WebLocalFrameImpl::BuildDocumentWithoutScript(const std::string& html,
                                                   bool is_text) {
  // No DOM without script: the parsed tree is kept for painting, and the
  // client hears the document's life as it would from the DOM.
  scoped_refptr<DocumentRecord> document = document_;
  static_tree_ = std::make_unique<SnapshotNode>();
  SnapshotOpsSink sink(static_tree_.get());
  std::string title;
  if (is_text) {
    HTMLTreeOpsSink::Attributes none;
    sink.StartElement(HTMLNamespace::kHTML, "html", none, 1);
    sink.StartElement(HTMLNamespace::kHTML, "head", none, 1);
    sink.EndElement();
    sink.StartElement(HTMLNamespace::kHTML, "body", none, 1);
    sink.StartElement(HTMLNamespace::kHTML, "pre", none, 1);
    sink.Text(html);
    sink.EndElement();
    sink.EndElement();
    sink.EndElement();
  } else {
    ParseHTMLDocumentToOps(html, &sink);
    title = sink.Title();
  }
  // The reports keep the order a scripted page gives: element, title, parsing, load. Each may
  // reach a client that closes the frame or commits again, so the document is compared before the
  // next one.
  DidCreateDocumentElementFromScript();
  if (detached_ || document_ != document)
    return;
  if (!title.empty()) {
    DidChangeTitle(title);
    if (detached_ || document_ != document)
      return;
  }
  DidFinishParsing();
  if (detached_ || document_ != document)
    return;
  DidFinishLoad();
}

// ----- the document's life, as the JavaScript DOM reports it -----

void WebLocalFrameImpl::DidCreateDocumentElementFromScript() {
  // The initial empty document is none the client asked for, so it stays silent.
  if (has_initial_empty_document_ || !loading_)
    return;
  if (client_)
    client_->didCreateDocumentElement(this);
}

void WebLocalFrameImpl::DidChangeTitle(const std::string& title) {
  if (!document_ || has_initial_empty_document_)
    return;
  document_->set_title(title);
  if (client_)
    client_->didReceiveTitle(this, title);
}

void WebLocalFrameImpl::DidFinishParsing() {
  // The record's flag lets each document report this once, however often the DOM calls.
  if (!document_ || document_->parsing_finished() ||
      has_initial_empty_document_ || !loading_)
    return;
  document_->set_parsing_finished();
  if (!parent_ && view_)
    view_->ScheduleLayoutUpdate(true);
  if (client_)
    client_->didFinishDocumentLoad(this);
}

void WebLocalFrameImpl::DidFinishLoad() {
  // The flag on the record makes a second report for the same document a no-op.
  if (!document_ || document_->load_finished() || has_initial_empty_document_ ||
      !loading_)
    return;
  document_->set_load_finished();
  scoped_refptr<DocumentRecord> document = document_;
  // Cleared before the client calls, so that a load started from inside one of them is announced
  // with didStartLoading.
  loading_ = false;
  if (!parent_ && view_)
    view_->ScheduleLayoutUpdate(true);
  // Moved to a local first, which leaves the member empty if a client call commits another
  // document.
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
  if (!detached_ && parent_)
    ChildFrameLoaded(id_);
}

void WebLocalFrameImpl::ChildFrameLoaded(int child_id) {
  // From a task: the child may finish inside the parent's attachFrame call,
  // before the parent's script knows the frame's id.
  scoped_refptr<base::SingleThreadTaskRunner> runner = MainThreadRunner();
  if (!parent_ || !runner)
    return;
  runner->PostTask(FROM_HERE,
                   base::Bind(&WebLocalFrameImpl::NotifyChildFrameLoaded,
                              parent_->id_, child_id));
}

// static
void WebLocalFrameImpl::NotifyChildFrameLoaded(int parent_id, int child_id) {
  // Both frames are looked up again: the parent may be gone by now, and the child may have been
  // removed from it.
  WebLocalFrameImpl* parent = FromId(parent_id);
  v8::Isolate* isolate = mainThreadIsolate();
  if (!parent || !isolate || !parent->script_state_ ||
      !parent->ChildById(child_id))
    return;
  v8::HandleScope handles(isolate);
  v8::Local<v8::Value> argv[] = {v8::Integer::New(isolate, child_id)};
  IgnoreResult(parent->script_state_->CallHook("frameLoaded", 1, argv));
}

// Calls |hook| with the document object and passes the result to |use|, whose answer is returned.
// |use| runs inside the scopes opened here, so it must copy out what it needs and keep no handles.
// Callers check document_ first, as it is used without a test.
template <typename Use>
bool WebLocalFrameImpl::WithDocumentHook(const char* hook, Use use) {
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate || !script_state_ || !document_->has_object())
    return false;
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = context_.Get(isolate);
  v8::Context::Scope scope(context);
  v8::Local<v8::Value> argv[] = {document_->object(isolate)};
  v8::Local<v8::Value> result;
  if (!script_state_->CallHook(hook, 1, argv).ToLocal(&result))
    return false;
  return use(context, result);
}

bool WebLocalFrameImpl::Snapshot(SnapshotNode* root) {
  if (!document_ || detached_)
    return false;
  // The kept tree is the whole document when there is no DOM. CreateDocumentObject drops it once a
  // DOM object exists, so the two cannot disagree.
  if (static_tree_) {
    *root = *static_tree_;
    return true;
  }
  return WithDocumentHook(
      "snapshot", [root](v8::Local<v8::Context> context,
                         v8::Local<v8::Value> tree) {
        // The document's element, or a list of the document's children.
        v8::TryCatch try_catch(context->GetIsolate());
        // The first entry tells the two shapes apart: ["html", {}, 0] starts with a string and is
        // one element, while [["html", {}, 0]] starts with an array and is a list of children.
        if (tree->IsArray() && tree.As<v8::Array>()->Length() > 0) {
          v8::Local<v8::Value> first;
          if (tree.As<v8::Array>()->Get(context, 0).ToLocal(&first) &&
              !first->IsString()) {
            v8::Local<v8::Array> list = tree.As<v8::Array>();
            for (uint32_t i = 0; i < list->Length(); ++i) {
              v8::Local<v8::Value> child;
              if (list->Get(context, i).ToLocal(&child))
                CopySnapshot(context, child, root, 1);
            }
            return true;
          }
        }
        CopySnapshot(context, tree, root, 1);
        return true;
      });
}

// |html| is emptied first, so it holds nothing stale when false is returned.
bool WebLocalFrameImpl::LayoutSource(std::string* html) {
  html->clear();
  if (!document_ || detached_)
    return false;
  if (static_tree_) {
    *html = LayoutSourceFromSnapshot(*static_tree_);
    return true;
  }
  return WithDocumentHook(
      "layoutSource",
      [html](v8::Local<v8::Context> context, v8::Local<v8::Value> source) {
        if (!source->IsString())
          return false;
        *html = ToStdString(context->GetIsolate(), source);
        return true;
      });
}

// Made on first use and kept across documents, so it has to be invalidated when the content
// changes.
FrameLayout* WebLocalFrameImpl::layout() {
  if (!layout_)
    layout_ = std::make_unique<FrameLayout>(this);
  return layout_.get();
}

void WebLocalFrameImpl::LayoutInvalidated() {
  layout()->Invalidate();
  // Only the main frame asks the view for an update; a child frame just drops its own layout.
  if (!parent_ && view_)
    view_->ScheduleLayoutUpdate(false);
}

// False only when the hook answers false, meaning that the event was cancelled. Without a context,
// or when the call fails, the answer is true, so a missing page never blocks the caller's default
// action.
bool WebLocalFrameImpl::DispatchWindowEvent(
    const std::string& type,
    const std::vector<std::pair<std::string, std::string>>& init) {
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate || !script_state_ || detached_)
    return true;
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = context_.Get(isolate);
  v8::Context::Scope scope(context);
  // With no fields the hook gets undefined instead of an empty object.
  v8::Local<v8::Value> init_object = v8::Undefined(isolate);
  if (!init.empty()) {
    v8::Local<v8::Object> object = v8::Object::New(isolate);
    for (const auto& field : init) {
      object
          ->CreateDataProperty(context, V8String(isolate, field.first),
                               V8String(isolate, field.second))
          .FromMaybe(false);
    }
    init_object = object;
  }
  v8::Local<v8::Value> argv[] = {context->Global(), V8String(isolate, type),
                                 init_object};
  v8::Local<v8::Value> result;
  if (!script_state_->CallHook("dispatchEvent", 3, argv).ToLocal(&result))
    return true;
  return !result->IsFalse();
}

// Unlike DispatchWindowEvent this opens no HandleScope: the caller already has one, since it holds
// |init|.
bool WebLocalFrameImpl::DispatchWindowEventWithInit(
    const std::string& type,
    v8::Local<v8::Object> init) {
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate || !script_state_ || detached_)
    return true;
  v8::Local<v8::Context> context = context_.Get(isolate);
  v8::Context::Scope scope(context);
  v8::Local<v8::Value> argv[] = {context->Global(), V8String(isolate, type),
                                 init};
  v8::Local<v8::Value> result;
  if (!script_state_->CallHook("dispatchEvent", 3, argv).ToLocal(&result))
    return true;
  return !result->IsFalse();
}

// ----- script contexts -----

void WebLocalFrameImpl::CreateContext() {
  v8::Isolate* isolate = mainThreadIsolate();
  // An existing context makes this a no-op. A client call during the set-up that comes back
  // through EnsureContext therefore gets the context under construction and not a second one.
  if (!isolate || !document_ || detached_ || !context_.IsEmpty())
    return;
  scoped_refptr<DocumentRecord> document = document_;
  v8::HandleScope handles(isolate);
  // name_pointers points into these strings, so |names| must live until Context::New has returned.
  std::vector<std::string> names =
      WebScriptController::registeredExtensionNames();
  std::vector<const char*> name_pointers;
  for (const auto& name : names)
    name_pointers.push_back(name.c_str());
  v8::ExtensionConfiguration extensions(static_cast<int>(name_pointers.size()),
                                        name_pointers.data());
  v8::Local<v8::ObjectTemplate> global =
      V8PerIsolateData::From(isolate)->WindowTemplate()->InstanceTemplate();
  // Passing the old proxy gives the new context the same window object, so references that other
  // frames hold to this window follow it to the new page.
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
  // Stored before any client or internal script runs, so that FromContext finds the frame for
  // calls made from them.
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
  // The client may have closed the frame, and ReleaseContext then empties context_. The same test
  // follows the later calls that can run foreign code.
  if (context_.IsEmpty())
    return;
  if (context->GetSecurityToken() == default_token) {
    context->SetSecurityToken(
        document_->security_origin()->SecurityToken(isolate));
  }
  // The engine's own objects (the DOM, the web APIs) and the document,
  // before any script of the page or of the embedder.
  RunInternalScripts(script_state_.get(), context);
  if (context_.IsEmpty() || detached_)
    return;
  CreateDocumentObject(context);
  if (context_.IsEmpty() || detached_ || document_ != document)
    return;
  // Without script the DOM is still there (painting reads it), but the
  // embedder's script does not run either.
  bool script_enabled = !view_ || view_->settings()->javaScriptEnabled();
  // The client hears of the context only now, when the web APIs and the document object are in
  // place, so its scripts can use both.
  if (client_ && script_enabled)
    client_->didCreateScriptContext(this, context, 0, 0);
  if (client_ && script_enabled && !context_.IsEmpty())
    client_->didClearWindowObject(this);
  // CommitDocument clears the flag and builds its own document after this returns. The initial
  // empty one has no commit behind it, so its DOM is built here.
  if (has_initial_empty_document_ && !context_.IsEmpty() &&
      document_ == document)
    BuildDocument(std::string(), false);
}

// On failure the record stays without an object, and BuildDocument then takes the way without
// script. An error is logged only if the bootstrap has not already failed.
void WebLocalFrameImpl::CreateDocumentObject(v8::Local<v8::Context> context) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::HandleScope handles(isolate);
  v8::Local<v8::Value> argv[] = {
      V8String(isolate, document_->url().possibly_invalid_spec()),
      V8String(isolate, content_type_)};
  v8::Local<v8::Value> object;
  if (!script_state_->CallHook("newDocument", 2, argv).ToLocal(&object) ||
      !object->IsObject()) {
    if (!script_state_->bootstrap_failed()) {
      LOG(ERROR) << kInternalScriptFailure
                 << ": qv.hooks.newDocument gave no document for "
                 << document_->url().possibly_invalid_spec();
    }
    return;
  }
  document_->SetObject(context, object.As<v8::Object>());
  // From here on the DOM is what painting reads; Snapshot and LayoutSource would prefer a tree
  // left here.
  static_tree_.reset();
}

// The client is told first, while the context and its script state still work. The local handle
// keeps the context alive past the Reset, for DetachGlobal at the end. global_proxy_ is kept on
// purpose; only Detach and the destructor drop it.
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

// Makes the document and the context on demand, which can run client code. The result is a local
// handle, so the caller needs an open HandleScope. Empty for a detached frame or when no context
// could be made.
v8::Local<v8::Context> WebLocalFrameImpl::EnsureContext() {
  if (context_.IsEmpty() && !detached_) {
    EnsureDocument();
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

// Returns the hook's answer as JSON, or an empty string when there is no context, the hook fails,
// or the answer is not an object. Exceptions end in the TryCatch and do not reach the caller.
std::string WebLocalFrameImpl::inspectDOM(const std::string& method,
                                          const std::string& params,
                                          v8::Local<v8::Value> value) {
  v8::Isolate* isolate = mainThreadIsolate();
  v8::Local<v8::Context> context = EnsureContext();
  if (context.IsEmpty() || !script_state_)
    return std::string();
  v8::HandleScope handles(isolate);
  v8::Context::Scope scope(context);
  v8::TryCatch try_catch(isolate);
  // V8's own JSON: the page's JSON object plays no part.
  v8::Local<v8::Value> parsed;
  // Missing or malformed parameters become an empty object, so the hook always gets an object as
  // its second argument.
  if (params.empty() ||
      !v8::JSON::Parse(context, V8String(isolate, params)).ToLocal(&parsed) ||
      !parsed->IsObject()) {
    parsed = v8::Object::New(isolate);
  }
  v8::Local<v8::Value> argv[] = {
      V8String(isolate, method), parsed,
      value.IsEmpty() ? v8::Undefined(isolate).As<v8::Value>() : value};
  v8::Local<v8::Value> result;
  v8::Local<v8::String> json;
  if (!script_state_->CallHook("inspectDOM", 3, argv).ToLocal(&result) ||
      !result->IsObject() ||
      !v8::JSON::Stringify(context, result).ToLocal(&json)) {
    return std::string();
  }
  return ToStdString(isolate, json);
}

v8::Local<v8::Value> WebLocalFrameImpl::inspectedNode(int node_id) {
  v8::Isolate* isolate = mainThreadIsolate();
  v8::Local<v8::Context> context = EnsureContext();
  if (context.IsEmpty() || !script_state_)
    return v8::Local<v8::Value>();
  v8::EscapableHandleScope handles(isolate);
  v8::Local<v8::Value> argv[] = {v8::Integer::New(isolate, node_id)};
  v8::Local<v8::Value> node;
  if (!script_state_->CallHook("inspectedNode", 1, argv).ToLocal(&node) ||
      !node->IsObject()) {
    return v8::Local<v8::Value>();
  }
  return handles.Escape(node);
}

v8::Local<v8::Value> WebLocalFrameImpl::WindowObject() {
  v8::Isolate* isolate = mainThreadIsolate();
  v8::Local<v8::Context> context = EnsureContext();
  // Null to script, not an empty handle, so the caller has a value it can return as it is.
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
  // Disabled script counts as a throw, while a missing isolate or context gives an empty result
  // with |threw| false.
  if (view_ && !view_->settings()->javaScriptEnabled()) {
    *threw = true;
    return v8::Local<v8::Value>();
  }
  v8::EscapableHandleScope handles(isolate);
  v8::Local<v8::Context> context = EnsureContext();
  if (context.IsEmpty())
    return v8::Local<v8::Value>();
  v8::Context::Scope scope(context);
  // While this scope is open InScript() is true, which makes loadRequest and DeleteSoon put off
  // work that would pull the frame from under the running script.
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
  // Nothing is returned, so the handles end here. executeScriptAndReturnValue opens no scope,
  // since its result has to live in the caller's.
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
  v8::Local<v8::Object> owner = OwnerElement();
  if (owner.IsEmpty())
    return v8::Null(isolate);
  return owner;
}

// static
WebFrame* WebFrame::fromFrameOwnerElement(v8::Local<v8::Value> element) {
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate || element.IsEmpty() || !element->IsObject())
    return nullptr;
  for (WebLocalFrameImpl* frame : WebLocalFrameImpl::AllFrames()) {
    if (!frame->detached() && frame->OwnerElement() == element)
      return frame;
  }
  return nullptr;
}

bool WebFrame::describeDOMNode(v8::Local<v8::Value> value,
                               std::string* description) {
  if (value.IsEmpty() || !value->IsObject())
    return false;
  v8::Local<v8::Context> context;
  // The node's own context picks the hooks, so a node from any frame can be described. A context
  // without a ScriptState gives false.
  if (!value.As<v8::Object>()->GetCreationContext().ToLocal(&context))
    return false;
  ScriptState* state = ScriptState::From(context);
  if (!state)
    return false;
  v8::Context::Scope scope(context);
  v8::Local<v8::Value> argv[] = {value};
  v8::Local<v8::Value> result;
  if (!state->CallHook("describeDOMNode", 1, argv).ToLocal(&result) ||
      !result->IsString()) {
    return false;
  }
  *description = ToStdString(context->GetIsolate(), result);
  return true;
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

// ----- child frames and navigations the document asks for -----

int WebLocalFrameImpl::AttachChildFrame(v8::Local<v8::Object> iframe,
                                        const std::string& name,
                                        const std::string& url_text) {
  if (detached_ || !document_)
    return 0;
  // Counts this frame and its ancestors: the main frame has depth 1. At depth 15 a child is still
  // allowed and becomes the 16th; at depth 16 it is refused.
  int depth = 0;
  for (WebLocalFrameImpl* frame = this; frame; frame = frame->parent_)
    ++depth;
  if (depth >= kMaxFrameDepth) {
    AddConsoleMessage(WebConsoleMessage::LevelWarning,
                      "An iframe nested too deeply was not loaded.",
                      document_->url().possibly_invalid_spec(), 0);
    return 0;
  }
  WebFrame* child = client_ ? client_->createChildFrame(this, name) : nullptr;
  if (!child || !child->isWebLocalFrame())
    return 0;
  auto* impl = static_cast<WebLocalFrameImpl*>(child);
  // The client may have appended the child itself. If not, it is done here, and as appendChild can
  // refuse, the parent is tested again before the child is used.
  if (!impl->parent_)
    appendChild(impl);
  if (impl->parent_ != this)
    return 0;
  // Set before the load starts, because the request may need the iframe's "qvuseragent", which is
  // read through this handle.
  impl->owner_element_.Reset(iframe->GetIsolate(), iframe);
  impl->owner_document_ = document_;
  if (impl->name_.empty())
    impl->name_ = name;
  int id = impl->id_;
  // A missing or unresolvable address gives a blank child, which is committed at once with the
  // parent's origin.
  GURL url = url_text.empty() ? GURL() : document_->url().Resolve(url_text);
  if (!url.is_valid() || IsAboutBlank(url)) {
    impl->loading_ = true;
    if (impl->client_)
      impl->client_->didStartLoading(true);
    impl->CommitDocument(GURL("about:blank"), std::string(), false,
                         document_->shared_origin());
  } else {
    impl->LoadNow(WebURLRequest(url));
  }
  // The load above calls the client, which may have closed the child, so the id is looked up again
  // and 0 is returned if it is gone.
  return FromId(id) ? id : 0;
}

void WebLocalFrameImpl::NavigateChildFrame(int id,
                                           const std::string& url_text) {
  WebLocalFrameImpl* child = ChildById(id);
  if (!child || !document_)
    return;
  // An empty address means a blank page here too, but one that does not resolve leaves the child
  // as it is.
  GURL url = url_text.empty() ? GURL("about:blank")
                              : document_->url().Resolve(url_text);
  if (url.is_valid())
    child->ScheduleNavigation(url, WebNavigationTypeOther);
}

void WebLocalFrameImpl::DetachChildFrame(int id) {
  WebLocalFrameImpl* child = ChildById(id);
  if (!child)
    return;
  // Detach unlinks the child and tells its client; the deletion waits if script is running, since
  // this is often called from script.
  child->Detach();
  child->DeleteSoon();
}

// Picks the frame from the target name, then either moves within the page or schedules a request.
// A URL that does not resolve is ignored. "_parent" and "_top" respect "qvfaketop", while other
// names are searched from the real top frame.
void WebLocalFrameImpl::NavigateFromDocument(const NavigationParams& params) {
  if (detached_ || !document_)
    return;
  GURL url = document_->url().Resolve(params.url);
  if (!url.is_valid())
    return;
  const std::string& target = params.target;
  WebLocalFrameImpl* frame = this;
  if (target == "_blank") {
    OpenURLInNewWindow(url, params.form);
    return;
  }
  if (target == "_parent")
    frame = ScriptParent();
  else if (target == "_top")
    frame = ScriptTop();
  else if (!target.empty() && target != "_self") {
    auto* named =
        static_cast<WebLocalFrameImpl*>(top_impl()->findChildByName(target));
    if (!named) {
      // An unknown name asks for a new window.
      OpenURLInNewWindow(url, params.form);
      return;
    }
    frame = named;
  }
  // Only the fragment changes: the page stays.
  auto without_ref = [](const GURL& u) {
    GURL::Replacements replacements;
    replacements.ClearRef();
    return u.ReplaceComponents(replacements);
  };
  // From page#a, a link to page#b only moves within the page, while a link to page without a
  // fragment loads it again. A form submission always loads, as does a move of another frame.
  if (!params.form && frame == this && url.has_ref() &&
      without_ref(url) == without_ref(document_->url())) {
    NavigateWithinPage(url);
    return;
  }
  WebURLRequest request(url);
  if (params.method == "POST") {
    request.setHTTPMethod("POST");
    request.setHTTPBody(params.body);
    if (!params.content_type.empty())
      request.setHTTPHeaderField("Content-Type", params.content_type);
  }
  frame->ScheduleRequest(request, params.form ? WebNavigationTypeFormSubmitted
                                              : WebNavigationTypeLinkClicked);
}

// ----- navigation -----

// static
void WebLocalFrameImpl::RunDeferredNavigation(int frame_id, GURL url) {
  WebLocalFrameImpl* frame = FromId(frame_id);
  if (frame)
    frame->LoadNow(WebURLRequest(url));
}

// static
void WebLocalFrameImpl::RunDeferredRequest(int frame_id,
                                           WebURLRequest request) {
  WebLocalFrameImpl* frame = FromId(frame_id);
  if (frame)
    frame->LoadNow(request);
}

void WebLocalFrameImpl::ScheduleNavigation(const GURL& url,
                                           WebNavigationType type) {
  ScheduleRequest(WebURLRequest(url), type);
}

// Asks the client first; any answer other than the current tab means that this frame loads
// nothing. The load then runs from a task even when no script is on the stack, so the caller
// finishes before the page is replaced.
void WebLocalFrameImpl::ScheduleRequest(const WebURLRequest& request,
                                        WebNavigationType type) {
  if (detached_)
    return;
  const GURL& url = request.url();
  WebNavigationPolicy policy =
      client_ ? client_->decidePolicyForNavigation(
                    this, request, type, WebNavigationPolicyCurrentTab, false)
              : WebNavigationPolicyCurrentTab;
  if (policy != WebNavigationPolicyCurrentTab)
    return;
  scoped_refptr<base::SingleThreadTaskRunner> runner = MainThreadRunner();
  if (!runner) {
    // Without a runner the load can only happen now, which is not possible under running script,
    // so it is dropped with an error.
    if (ScriptRecursionScope::InScript()) {
      LOG(ERROR) << "Navigation to " << url.possibly_invalid_spec()
                 << " dropped: no main-thread task runner.";
      return;
    }
    LoadNow(request);
    return;
  }
  // The whole request is bound, so the method and body of a form survive the wait.
  runner->PostTask(FROM_HERE, base::Bind(&WebLocalFrameImpl::RunDeferredRequest,
                                         id_, request));
}

void WebLocalFrameImpl::NavigateWithinPage(const GURL& url) {
  if (!document_ || detached_)
    return;
  // The same URL again replaces the entry; its state goes either way.
  SameDocumentNavigation(
      url, std::string(),
      url == document_->url() ? WebHistoryInertCommit : WebStandardCommit,
      true);
}

// Events are off here: script that changes its own history entry gets no "hashchange", unlike a
// move through NavigateWithinPage.
void WebLocalFrameImpl::ChangeHistoryState(const GURL& url,
                                           const std::string& state,
                                           bool replace) {
  if (!document_ || detached_)
    return;
  SameDocumentNavigation(
      url, state, replace ? WebHistoryInertCommit : WebStandardCommit, false);
}

int WebLocalFrameImpl::HistoryLength() {
  WebViewClient* client = view_ ? view_->client() : nullptr;
  if (!client)
    return 1;
  // Counts the current entry as well: 2 back and 1 forward give 4.
  return client->historyBackListCount() + 1 + client->historyForwardListCount();
}

void WebLocalFrameImpl::GoBackOrForward(int offset) {
  WebViewClient* client = view_ ? view_->client() : nullptr;
  if (client && offset != 0)
    client->navigateBackForwardSoon(offset);
}

// Changes the record first, then the DOM's URL, then tells the embedder, then the page. Anyone
// called along the way already sees the new URL and state. The caller must have checked that
// document_ is set.
void WebLocalFrameImpl::SameDocumentNavigation(const GURL& url,
                                               const std::string& state,
                                               WebHistoryCommitType type,
                                               bool fire_events) {
  scoped_refptr<DocumentRecord> document = document_;
  // Copied before set_url, as the old value is needed for the comparison and the event at the end.
  GURL old_url = document->url();
  document->set_url(url);
  document->set_history_state(state);
  v8::Isolate* isolate = mainThreadIsolate();
  const bool scripted = isolate && script_state_ && document->has_object();
  if (scripted) {
    v8::HandleScope handles(isolate);
    v8::Local<v8::Value> argv[] = {document->object(isolate),
                                   V8String(isolate, url.spec())};
    IgnoreResult(script_state_->CallHook("setDocumentURL", 2, argv));
  }
  // The embedder hears of the entry before the page's listeners run (they
  // may push more entries).
  if (client_)
    client_->didNavigateWithinPage(this, type, state);
  // The embedder may have closed the frame or loaded another page, and the page's listeners must
  // not run for a document that has left.
  if (detached_ || document_ != document)
    return;
  if (scripted) {
    v8::HandleScope handles(isolate);
    v8::Local<v8::Value> argv[] = {document->object(isolate),
                                   v8::Boolean::New(isolate, fire_events)};
    IgnoreResult(script_state_->CallHook("historyChanged", 2, argv));
  }
  if (!fire_events || detached_ || document_ != document)
    return;
  // "hashchange" comes from a task, after the script that moved.
  scoped_refptr<base::SingleThreadTaskRunner> runner = MainThreadRunner();
  // Only a changed fragment counts: #a to #b fires the event, #a to #a does not.
  if (runner && old_url.ref() != url.ref()) {
    runner->PostTask(
        FROM_HERE, base::Bind(&WebLocalFrameImpl::FireHashChange, id_, document,
                              old_url.spec(), url.spec()));
  }
}

// static
void WebLocalFrameImpl::FireHashChange(int frame_id,
                                       scoped_refptr<DocumentRecord> document,
                                       std::string old_url,
                                       std::string new_url) {
  WebLocalFrameImpl* frame = FromId(frame_id);
  // The task carries the record it was posted for, so a page that has replaced it in the meantime
  // does not get the old page's event.
  if (!frame || frame->document_ != document)
    return;
  frame->DispatchWindowEvent("hashchange", {{"interface", "HashChangeEvent"},
                                            {"oldURL", old_url},
                                            {"newURL", new_url}});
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

// Returns the id for RemoveTimer, or 0 when no timer could be set. |handler| must be a function or
// a string, because FireTimer treats whatever is not a function as source text.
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
  // The counter is not reset when CommitDocument clears timers_. A task left over from the old
  // page therefore cannot hit a timer of the new one, which has a higher id.
  int id = next_timer_id_++;
  timers_[id] = std::move(timer);
  runner->PostDelayedTask(
      FROM_HERE, base::Bind(&WebLocalFrameImpl::FireTimerTask, id_, id),
      base::TimeDelta::FromMilliseconds(delay_ms));
  return id;
}

void WebLocalFrameImpl::RemoveTimer(int id) {
  // Only the entry goes. The posted task still runs and finds nothing in FireTimer.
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
  // The handler and its arguments are copied to locals before the entry is erased or any script
  // runs, since the script may remove its own timer and free them.
  v8::Local<v8::Value> handler = it->second->handler.Get(isolate);
  std::vector<v8::Local<v8::Value>> arguments;
  for (const auto& argument : it->second->arguments)
    arguments.push_back(argument.Get(isolate));
  // A repeating timer posts its next round before the handler runs. The entry stays in the map, so
  // the handler can stop the timer with RemoveTimer, and an exception in it does not end the
  // series.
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

// Gives script the window that was found or opened, or null when none was. An empty handle means
// an exception was thrown, so the caller must not replace it with a value.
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
    target = ScriptParent();
  else if (name == "_top")
    target = ScriptTop();
  else if (!name.empty() && name != "_blank")
    target = static_cast<WebLocalFrameImpl*>(top_impl()->findChildByName(name));
  if (target) {
    // An empty address with the name of an existing frame only fetches that window and leaves its
    // page alone. An explicit "about:blank" does navigate.
    if (!IsAboutBlank(url) || url_text.size())
      target->ScheduleNavigation(url, WebNavigationTypeOther);
    return target->WindowObject();
  }
  // MayOpenPopup may use up the user's gesture, so it is asked last, after it is known that there
  // is a view client to open the window.
  if (!view_ || !view_->client() || !MayOpenPopup())
    return v8::Null(isolate);
  WebWindowFeatures parsed = WebWindowFeatures::Parse(features);
  // Only a first guess: an empty feature string asks for a tab, one such as "width=300" for a
  // popup. willOpenWindow may change it.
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
  // Tested again because willOpenWindow may have changed the frame's view.
  if (!view_ || !view_->client())
    return v8::Null(isolate);
  WebView* new_view = view_->client()->createView(
      this, request, parsed, name == "_blank" ? std::string() : name, policy,
      false, manifest);
  if (!new_view || !new_view->mainFrame() ||
      !new_view->mainFrame()->isWebLocalFrame())
    return v8::Null(isolate);
  auto* opened = static_cast<WebLocalFrameImpl*>(new_view->mainFrame());
  // The opener has to be set before WindowObject below makes the document, because OriginForURL
  // looks it up to find the origin of a blank page.
  opened->set_opener(this);
  // The new window keeps the agent its opener's requests carry.
  std::string agent = FrameUserAgent();
  if (!agent.empty())
    opened->user_agent_override_ = agent;
  if (name != "_blank")
    opened->name_ = name;
  // Its first document belongs to the opener's origin.
  if (opened->has_initial_empty_document_ && opened->context_.IsEmpty())
    opened->document_ = nullptr;
  // The load is posted, so the opener's script gets the new window and can use it before its first
  // real page replaces the empty one.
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

bool WebLocalFrameImpl::MayOpenPopup() {
  if (!view_)
    return false;
  // The application's own pages open windows whenever they like.
  if (view_->settings()->javaScriptCanOpenWindowsAutomatically() || node_js_)
    return true;
  // Reached only when neither exemption applies, so a page that may open windows anyway does not
  // use up its gesture.
  return UserGestureIndicator::ConsumeUserGesture();
}

// The gesture is checked before the client is asked for a policy, so a blocked window does not
// reach it. The console message is the only sign the page gets.
void WebLocalFrameImpl::OpenURLInNewWindow(const GURL& url, bool form) {
  if (!view_ || !view_->client())
    return;
  if (!MayOpenPopup()) {
    AddConsoleMessage(WebConsoleMessage::LevelWarning,
                      std::string("A ") + (form ? "form submission" : "link") +
                          " to a new window was blocked: it did not come from "
                          "the user's input.",
                      std::string(), 0);
    return;
  }
  WebURLRequest request(url);
  WebNavigationPolicy policy = WebNavigationPolicyNewForegroundTab;
  if (client_) {
    policy = client_->decidePolicyForNavigation(
        this, request,
        form ? WebNavigationTypeFormSubmitted : WebNavigationTypeLinkClicked,
        policy, false);
  }
  if (detached_ || policy == WebNavigationPolicyIgnore)
    return;
  // The client sent the link back to this frame. ScheduleNavigation then asks it for a policy once
  // more, this time with the current tab as the default.
  if (policy == WebNavigationPolicyCurrentTab) {
    ScheduleNavigation(url, form ? WebNavigationTypeFormSubmitted
                                 : WebNavigationTypeLinkClicked);
    return;
  }
  view_->client()->openURL(this, request, policy);
}

void WebLocalFrameImpl::CloseWindow() {
  // Only a main frame can close its window; the call does nothing in an iframe.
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

// Each refusal below sets |error| and returns null; on the way to an area |error| is left alone.
// Local areas are looked up by origin alone, session areas by origin within the view, so two views
// of one site share the first but not the second.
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
  // A unique origin matches no other, so it has no lasting key under which data could be kept.
  if (origin->IsUnique()) {
    *error = "Access is denied for this document.";
    return nullptr;
  }
  if (local) {
    return LocalStorageAreaFor(origin->ToString());
  }
  if (!view_) {
    *error = "The frame has no view.";
    return nullptr;
  }
  return view_->SessionStorage(origin->ToString());
}

}  // namespace blink
