/*
 * Connects V8's inspector to the renderer's views, using a view's routing id as its context group
 * id. EnsureFor must run first, because it sets the isolate that the context handles are made
 * with. Views then register default contexts, and the embedder's context is shown in one group and
 * moves on when that view goes. When script pauses, V8 calls in to run a nested loop that drains
 * the session queue until something ends the pause. The paused and quit flags steer that loop.
 */
#include "content/renderer/devtools/renderer_inspector.h"

#include <chrono>

#include "base/strings/string16.h"
#include "base/strings/utf_string_conversions.h"
#include "blink/public/web/web_frame.h"
#include "content/public/common/content_client.h"
#include "content/public/renderer/content_renderer_client.h"
#include "content/renderer/devtools/devtools_agent.h"
#include "content/renderer/devtools/devtools_message_queue.h"

namespace content {

namespace {

// How long the paused loop waits for a message before it looks again
// whether anyone is still there to resume it.
const int kPausedWaitMs = 100;

}  // namespace

// static
RendererInspector* RendererInspector::Get() {
  static RendererInspector* inspector = new RendererInspector();
  return inspector;
}

// The first isolate is kept for good; later calls return the same inspector whatever isolate they
// pass.
v8_inspector::V8Inspector* RendererInspector::EnsureFor(v8::Isolate* isolate) {
  if (!inspector_) {
    isolate_ = isolate;
    inspector_ = v8_inspector::V8Inspector::create(isolate, this);
    // Uncaught errors reach the sessions as Runtime.exceptionThrown, beside
    // the engine's own report of them.
    isolate->AddMessageListenerWithErrorLevel(&RendererInspector::OnMessage,
                                              v8::Isolate::kMessageError);
  }
  return inspector_.get();
}

// static
void RendererInspector::OnMessage(v8::Local<v8::Message> message,
                                  v8::Local<v8::Value> error) {
  v8_inspector::V8Inspector* inspector = Get()->inspector();
  v8::Isolate* isolate = message->GetIsolate();
  // Without a current context there is nothing to attach the error to, and the check below leaves
  // it unreported here.
  v8::Local<v8::Context> context = isolate->GetEnteredOrMicrotaskContext();
  if (!inspector || context.IsEmpty())
    return;
  v8::HandleScope scope(isolate);
  const std::string text = ToUTF8(isolate, message->Get());
  const std::string url = ToUTF8(isolate, message->GetScriptResourceName());
  // V8 counts columns from 0 and the inspector from 1, so an error at the very start of a line
  // goes out as column 1. An unknown line stays 0.
  inspector->exceptionThrown(
      context, View("Uncaught"), error, View(text), View(url),
      message->GetLineNumber(context).FromMaybe(0),
      message->GetStartColumn(context).FromMaybe(0) + 1,
      inspector->createStackTrace(message->GetStackTrace()),
      message->GetScriptOrigin().ScriptId());
}

void RendererInspector::SetDefaultContext(int group_id,
                                          v8::Local<v8::Context> context) {
  // Resetting replaces the handle of the group's previous context, so a new document takes over
  // without a separate removal.
  default_contexts_[group_id].Reset(isolate_, context);
}

void RendererInspector::ForgetContext(v8::Local<v8::Context> context) {
  // Goes through every group, and steps with the iterator erase returns, since the erased one is
  // no longer valid.
  for (auto it = default_contexts_.begin(); it != default_contexts_.end();) {
    if (it->second == context)
      it = default_contexts_.erase(it);
    else
      ++it;
  }
}

void RendererInspector::ShowEmbedderContextIn(int group_id) {
  // A non-zero embedder_group_ means the context is already shown somewhere, so calling this for
  // every new view is harmless. Group 0 stands for none.
  if (embedder_group_ || !inspector_ || !group_id)
    return;
  ContentRendererClient* client =
      GetContentClient() ? GetContentClient()->renderer() : nullptr;
  if (!client)
    return;
  v8::HandleScope scope(isolate_);
  std::string name;
  v8::Local<v8::Context> context =
      client->GetInspectableContext(isolate_, &name);
  // Nothing has been recorded yet at this point, so a later view can try again.
  if (context.IsEmpty())
    return;
  // Kept in a named variable because View only borrows the bytes; they have to last until
  // contextCreated returns.
  const std::string aux = ContextAux(false, "node", group_id);
  v8_inspector::V8ContextInfo info(context, group_id, View(name));
  info.auxData = View(aux);
  inspector_->contextCreated(info);
  embedder_context_.Reset(isolate_, context);
  embedder_group_ = group_id;
}

// The order matters: the inspector is told while the handle still holds the context, and the group
// is cleared before the next is tried, or ShowEmbedderContextIn would take the context as already
// shown. With a next group of 0 it stays hidden until another view asks.
void RendererInspector::ViewGone(int group_id, int next_group_id) {
  if (embedder_group_ != group_id || embedder_context_.IsEmpty())
    return;
  v8::HandleScope scope(isolate_);
  inspector_->contextDestroyed(embedder_context_.Get(isolate_));
  embedder_context_.Reset();
  embedder_group_ = 0;
  ShowEmbedderContextIn(next_group_id);
}

// static
v8_inspector::StringView RendererInspector::View(const std::string& text) {
  // Nothing is copied, so the text must outlive the view.
  return v8_inspector::StringView(reinterpret_cast<const uint8_t*>(text.data()),
                                  text.size());
}

// static
std::string RendererInspector::ToUTF8(const v8_inspector::StringView& view) {
  if (view.is8Bit()) {
    // Latin-1.
    std::string out;
    out.reserve(view.length());
    for (size_t i = 0; i < view.length(); ++i) {
      const uint8_t c = view.characters8()[i];
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
      } else {
        // A Latin-1 character from 0x80 up becomes two UTF-8 bytes. For 0xE9 the top two bits give
        // 0xC0 | 3 = 0xC3 and the low six give 0x80 | 0x29 = 0xA9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      }
    }
    return out;
  }
  return base::UTF16ToUTF8(
      base::string16(reinterpret_cast<const base::char16*>(view.characters16()),
                     view.length()));
}

// static
std::string RendererInspector::ToUTF8(v8::Isolate* isolate,
                                      v8::Local<v8::Value> value) {
  // Values that are not strings give empty text and are not converted, so no page script runs from
  // here.
  if (value.IsEmpty() || !value->IsString())
    return std::string();
  v8::String::Utf8Value text(isolate, value);
  // The pointer is null when the conversion failed.
  return *text ? std::string(*text, text.length()) : std::string();
}

// static
std::string RendererInspector::ContextAux(bool is_default,
                                          const char* type,
                                          int frame_id) {
  // For false, "node" and 3 this gives {"isDefault":false,"type":"node","frameId":"3"}. The frame
  // id is a string, as in the Network events.
  return std::string("{\"isDefault\":") + (is_default ? "true" : "false") +
         ",\"type\":\"" + type + "\",\"frameId\":\"" +
         std::to_string(frame_id) + "\"}";
}

v8::Local<v8::Context> RendererInspector::ensureDefaultContextInGroup(
    int group_id) {
  auto it = default_contexts_.find(group_id);
  if (it == default_contexts_.end())
    return v8::Local<v8::Context>();
  return it->second.Get(isolate_);
}

// Script is paused: only the sessions' messages are served, until a session
// resumes, the last session of the page goes or the browser does.
void RendererInspector::runMessageLoopOnPause(int group_id) {
  // One loop at a time: a pause asked for while it runs returns at once.
  if (paused_)
    return;
  paused_ = true;
  // Clears a quit left from before, which would otherwise end this pause immediately.
  quit_ = false;
  DevToolsMessageQueue* queue = DevToolsMessageQueue::Get();
  while (!quit_) {
    DevToolsAgent::DrainQueue();
    // Checked after draining, because the messages just served may have resumed script or detached
    // the last session; waiting first would delay the resume.
    if (quit_ || !DevToolsAgent::HasSessions(group_id) || queue->closed())
      break;
    // The result is not needed: a message or a timeout both lead to another drain and another
    // check.
    queue->Wait(kPausedWaitMs);
  }
  paused_ = false;
}

void RendererInspector::quitMessageLoopOnPause() {
  // Only raises the flag. The loop sees it once the drain that led here has returned.
  quit_ = true;
}

std::unique_ptr<v8_inspector::StringBuffer> RendererInspector::valueSubtype(
    v8::Local<v8::Value> value) {
  std::string description;
  // Null for anything that is not a DOM node leaves the value to the inspector's own description.
  if (!blink::WebFrame::describeDOMNode(value, &description))
    return nullptr;
  static const char kNode[] = "node";
  // View borrows from a temporary string that dies with this statement; create copies the text
  // before that.
  return v8_inspector::StringBuffer::create(View(kNode));
}

std::unique_ptr<v8_inspector::StringBuffer>
RendererInspector::descriptionForValueSubtype(v8::Local<v8::Context> context,
                                              v8::Local<v8::Value> value) {
  std::string description;
  if (!blink::WebFrame::describeDOMNode(value, &description))
    return nullptr;
  return v8_inspector::StringBuffer::create(View(description));
}

double RendererInspector::currentTimeMS() {
  // Calendar time in milliseconds with a fraction, not the steady clock.
  return std::chrono::duration<double, std::milli>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace content
