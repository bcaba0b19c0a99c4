// The renderer's one V8 inspector and its client: made with the first
// script context, over the isolate Node made. It keeps each view's default
// context, shows the embedder's context (Node's) in one view's group, runs
// the nested loop while script is paused, reports uncaught errors and shows
// DOM nodes as nodes.

#ifndef CONTENT_RENDERER_DEVTOOLS_RENDERER_INSPECTOR_H_
#define CONTENT_RENDERER_DEVTOOLS_RENDERER_INSPECTOR_H_

#include <map>
#include <memory>
#include <string>

#include "v8-inspector.h"
#include "v8.h"

namespace content {

class RendererInspector : public v8_inspector::V8InspectorClient {
 public:
  static RendererInspector* Get();

  // Null until EnsureFor() made it.
  v8_inspector::V8Inspector* inspector() const { return inspector_.get(); }
  v8_inspector::V8Inspector* EnsureFor(v8::Isolate* isolate);
  v8::Isolate* isolate() const { return isolate_; }
  // Script is paused at a breakpoint (the nested loop runs).
  bool paused() const { return paused_; }

  // Each group's main-frame context: where an evaluation without a context
  // id runs.
  void SetDefaultContext(int group_id, v8::Local<v8::Context> context);
  void ForgetContext(v8::Local<v8::Context> context);

  // The embedder's context goes in the group of one live view: the first
  // that makes a main-frame context, then |next_group_id| (0: none) when
  // that view goes.
  void ShowEmbedderContextIn(int group_id);
  void ViewGone(int group_id, int next_group_id);

  // Text between the inspector's strings and UTF-8.
  static v8_inspector::StringView View(const std::string& text);
  static std::string ToUTF8(const v8_inspector::StringView& view);
  static std::string ToUTF8(v8::Isolate* isolate, v8::Local<v8::Value> value);
  // A context's aux data: {"isDefault", "type", "frameId"}.
  static std::string ContextAux(bool is_default,
                                const char* type,
                                int frame_id);

  // V8InspectorClient:
  v8::Local<v8::Context> ensureDefaultContextInGroup(int group_id) override;
  void runMessageLoopOnPause(int group_id) override;
  void quitMessageLoopOnPause() override;
  std::unique_ptr<v8_inspector::StringBuffer> valueSubtype(
      v8::Local<v8::Value> value) override;
  std::unique_ptr<v8_inspector::StringBuffer> descriptionForValueSubtype(
      v8::Local<v8::Context> context,
      v8::Local<v8::Value> value) override;
  double currentTimeMS() override;

 private:
  RendererInspector() = default;

  static void OnMessage(v8::Local<v8::Message> message,
                        v8::Local<v8::Value> error);

  std::map<int, v8::Global<v8::Context>> default_contexts_;
  v8::Isolate* isolate_ = nullptr;
  std::unique_ptr<v8_inspector::V8Inspector> inspector_;
  v8::Global<v8::Context> embedder_context_;
  int embedder_group_ = 0;
  bool paused_ = false;
  bool quit_ = false;
};

}  // namespace content

#endif  // CONTENT_RENDERER_DEVTOOLS_RENDERER_INSPECTOR_H_
