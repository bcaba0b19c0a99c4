// Copyright (c) The qv authors.
// parseDocument / parseFragment: gumbo's tree as the flat ops array the
// document builder takes (docs/page_engine_dom.md, "Parser").

#include <string>
#include <vector>

#include "blink/bindings/natives.h"
#include "blink/bindings/v8_binding.h"
#include "blink/core/html/html_tree_ops.h"
#include "v8-container.h"
#include "v8-primitive.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

enum Op { kStart = 1, kEnd = 2, kText = 3, kComment = 4, kDoctype = 5 };

// Collects the ops as V8 values; one array is made at the end. Names repeat
// a lot, so they are internalized once per parse.
class V8OpsSink : public HTMLTreeOpsSink {
 public:
  explicit V8OpsSink(v8::Isolate* isolate) : isolate_(isolate) {}

  void StartElement(HTMLNamespace ns,
                    const std::string& local_name,
                    const Attributes& attributes,
                    int line) override {
    ops_.push_back(Number(kStart));
    ops_.push_back(Number(static_cast<int>(ns)));
    ops_.push_back(Name(local_name));
    ops_.push_back(Number(static_cast<int>(attributes.size())));
    for (const auto& attribute : attributes) {
      ops_.push_back(Name(attribute.first));
      ops_.push_back(V8String(isolate_, attribute.second));
    }
    if (ns == HTMLNamespace::kHTML && local_name == "script")
      script_lines_.push_back(Number(line));
  }
  void EndElement() override { ops_.push_back(Number(kEnd)); }
  void Text(const std::string& text) override {
    ops_.push_back(Number(kText));
    ops_.push_back(V8String(isolate_, text));
  }
  void Comment(const std::string& data) override {
    ops_.push_back(Number(kComment));
    ops_.push_back(V8String(isolate_, data));
  }
  void Doctype(const std::string& name,
               const std::string& public_id,
               const std::string& system_id) override {
    ops_.push_back(Number(kDoctype));
    ops_.push_back(V8String(isolate_, name));
    ops_.push_back(V8String(isolate_, public_id));
    ops_.push_back(V8String(isolate_, system_id));
  }

  v8::Local<v8::Array> Finish(v8::Local<v8::Context> context) {
    v8::Local<v8::Array> ops =
        v8::Array::New(isolate_, ops_.data(), ops_.size());
    // The source line of each <script>, in order: for the line numbers of
    // errors in inline scripts.
    // (A data property: a page's setters on Array.prototype play no part.)
    ops->CreateDataProperty(
           context, V8String(isolate_, "scriptLines"),
           v8::Array::New(isolate_, script_lines_.data(), script_lines_.size()))
        .FromMaybe(false);
    return ops;
  }

 private:
  v8::Local<v8::Value> Number(int value) {
    return v8::Integer::New(isolate_, value);
  }
  v8::Local<v8::Value> Name(const std::string& name) {
    return v8::String::NewFromUtf8(isolate_, name.data(),
                                   v8::NewStringType::kInternalized,
                                   static_cast<int>(name.size()))
        .ToLocalChecked();
  }

  v8::Isolate* isolate_;
  std::vector<v8::Local<v8::Value>> ops_;
  std::vector<v8::Local<v8::Value>> script_lines_;
};

bool StringArg(const Args& args, int index, std::string* out) {
  if (args.Length() <= index || args[index]->IsNullOrUndefined()) {
    out->clear();
    return true;
  }
  return ToStdString(args.GetIsolate()->GetCurrentContext(), args[index], out);
}

void ParseDocument(const Args& args) {
  std::string html;
  if (!StringArg(args, 0, &html))
    return;
  v8::Isolate* isolate = args.GetIsolate();
  V8OpsSink sink(isolate);
  ParseHTMLDocumentToOps(html, &sink);
  args.GetReturnValue().Set(sink.Finish(isolate->GetCurrentContext()));
}

void ParseFragment(const Args& args) {
  std::string html, context_name;
  if (!StringArg(args, 0, &html) || !StringArg(args, 1, &context_name))
    return;
  v8::Isolate* isolate = args.GetIsolate();
  // Optional third argument: the context element's namespace (0 HTML, 1
  // SVG, 2 MathML).
  int context_namespace = 0;
  if (args.Length() > 2 && args[2]->IsInt32())
    context_namespace = args[2].As<v8::Int32>()->Value();
  V8OpsSink sink(isolate);
  ParseHTMLFragmentToOps(html, context_name, &sink, context_namespace);
  args.GetReturnValue().Set(sink.Finish(isolate->GetCurrentContext()));
}

}  // namespace

v8::Local<v8::Array> ParseDocumentOps(v8::Local<v8::Context> context,
                                      const std::string& html) {
  V8OpsSink sink(context->GetIsolate());
  ParseHTMLDocumentToOps(html, &sink);
  return sink.Finish(context);
}

void InstallParserNatives(v8::Local<v8::Context> context,
                          v8::Local<v8::Object> native) {
  SetNative(context, native, "parseDocument", ParseDocument, 1);
  SetNative(context, native, "parseFragment", ParseFragment, 2);
}

}  // namespace blink
