// Makes a V8 start-up snapshot for the manifest's "snapshot": runs a
// script in a fresh context with the V8 that qv embeds and writes the heap
// as a blob. Every context of a renderer started with the snapshot (the
// Node context and every page) begins with what the script left on its
// global object. The blob fits only the V8 that made it.
//
//   qv_mksnapshot <script.js> <snapshot.bin>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <uv.h>

#include "node.h"
#include "v8.h"

namespace {

bool RunScript(v8::Isolate* isolate,
               v8::Local<v8::Context> context,
               const std::string& name,
               const std::string& source) {
  v8::TryCatch catcher(isolate);
  v8::Local<v8::String> text;
  v8::Local<v8::String> origin_name;
  if (!v8::String::NewFromUtf8(isolate, source.data(),
                               v8::NewStringType::kNormal,
                               static_cast<int>(source.size()))
           .ToLocal(&text) ||
      !v8::String::NewFromUtf8(isolate, name.c_str()).ToLocal(&origin_name)) {
    return false;
  }
  v8::ScriptOrigin origin(isolate, origin_name);
  v8::Local<v8::Script> script;
  if (v8::Script::Compile(context, text, &origin).ToLocal(&script) &&
      !script->Run(context).IsEmpty()) {
    return true;
  }
  v8::String::Utf8Value error(isolate, catcher.Exception());
  std::fprintf(stderr, "%s: %s\n", name.c_str(),
               *error ? *error : "the script failed");
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <script.js> <snapshot.bin>\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string source((std::istreambuf_iterator<char>(in)),
                           std::istreambuf_iterator<char>());

  std::unique_ptr<node::MultiIsolatePlatform> platform =
      node::MultiIsolatePlatform::Create(1);
  v8::V8::InitializePlatform(platform.get());
  v8::V8::Initialize();
  v8::StartupData blob = {nullptr, 0};
  {
    // Node's platform serves only isolates it knows.
    v8::Isolate* isolate = v8::Isolate::Allocate();
    platform->RegisterIsolate(isolate, uv_default_loop());
    v8::SnapshotCreator creator(isolate, nullptr, nullptr);
    bool ok = false;
    {
      v8::HandleScope handles(isolate);
      v8::Local<v8::Context> context = v8::Context::New(isolate);
      {
        v8::Context::Scope scope(context);
        ok = RunScript(isolate, context, argv[1], source);
      }
      if (ok)
        creator.SetDefaultContext(context);
    }
    if (ok) {
      blob =
          creator.CreateBlob(v8::SnapshotCreator::FunctionCodeHandling::kClear);
    }
    platform->UnregisterIsolate(isolate);
    if (!ok)
      return 1;
  }
  if (!blob.data || blob.raw_size <= 0) {
    std::fprintf(stderr, "V8 made no snapshot\n");
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(blob.data, blob.raw_size);
  delete[] blob.data;
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
