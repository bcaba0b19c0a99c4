// Copyright (c) The qv authors.

#include "src/renderer/renderer_node_process.h"

#include <uv.h>

#include <fstream>

#include "base/logging.h"
#include "engine_changes/node/root_certificates.h"

namespace qv {

namespace {

// Worker threads of the V8 platform, as the plain Node run has.
constexpr int kPlatformWorkerThreads = 4;

RendererNodeProcess* g_process = nullptr;
bool g_tried = false;
std::string* g_first_error = nullptr;

}  // namespace

// static
RendererNodeProcess* RendererNodeProcess::Get() {
  return g_process;
}

// static
bool RendererNodeProcess::Initialize(int argc,
                                     char** argv,
                                     const std::string& js_flags,
                                     std::string* error) {
  if (g_tried) {
    if (!g_process && error && g_first_error)
      *error = *g_first_error;
    return g_process != nullptr;
  }
  g_tried = true;
  if (argc < 1 || !argv || !argv[0]) {
    g_first_error = new std::string("Node needs at least one argument");
    if (error)
      *error = *g_first_error;
    return false;
  }
  argv = uv_setup_args(argc, argv);

  // Node sees only "node": the engine's switches are not Node options, and
  // the main module travels separately (GetNodeArguments).
  // The root certificates are parsed beside the rest of the start-up.
  HoldBackExtraCaCerts();
  std::unique_ptr<node::InitializationResult> result =
      node::InitializeOncePerProcess(
          {"node"},
          {node::ProcessInitializationFlags::kNoInitializeV8,
           node::ProcessInitializationFlags::kNoInitializeNodeV8Platform,
           node::ProcessInitializationFlags::kDisableNodeOptionsEnv,
           node::ProcessInitializationFlags::kNoPrintHelpOrVersionOutput});
  const bool started = !result->early_return() && result->exit_code() == 0;
  StartLoadingRootCertificates(started);
  if (!started) {
    std::string text = "Node could not start (exit code " +
                       std::to_string(result->exit_code()) + ")";
    for (const std::string& line : result->errors())
      text += ": " + line;
    g_first_error = new std::string(text);
    if (error)
      *error = text;
    return false;
  }

  auto* process = new RendererNodeProcess();
  process->platform_ =
      node::MultiIsolatePlatform::Create(kPlatformWorkerThreads);
  // Before V8 starts, so that flags read once (heap sizes, --expose-gc's
  // extension, the compiler tiers) take effect in every context. V8 reports
  // flags it does not know on standard error and goes on.
  if (!js_flags.empty()) {
    VLOG(1) << "V8 flags: " << js_flags;
    v8::V8::SetFlagsFromString(js_flags.c_str(), js_flags.size());
  }
  v8::V8::InitializePlatform(process->platform_.get());
  v8::V8::Initialize();
  g_process = process;
  return true;
}

bool RendererNodeProcess::UseSnapshot(const std::string& path,
                                      std::string* error) {
  // Far past any real heap; a bigger file is not one.
  constexpr int64_t kMaxSnapshotBytes = 512 << 20;
  if (isolate_data_) {
    *error = "the isolate exists already";
    return false;
  }
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size <= 0 || size > kMaxSnapshotBytes) {
    *error = size < 0 ? "it cannot be read" : "its size is not a snapshot's";
    return false;
  }
  std::vector<char> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(bytes.data(), size)) {
    *error = "it cannot be read";
    return false;
  }
  v8::StartupData blob = {bytes.data(), static_cast<int>(size)};
  if (!blob.IsValid()) {
    *error = "V8 refuses it (not a snapshot of this V8)";
    return false;
  }
  snapshot_bytes_ = std::move(bytes);
  snapshot_ = {snapshot_bytes_.data(), static_cast<int>(size)};
  return true;
}

v8::Isolate* RendererNodeProcess::NewIsolate() {
  if (isolate_data_) {
    LOG(ERROR) << "A renderer has one Node isolate";
    return nullptr;
  }
  allocator_ = node::ArrayBufferAllocator::Create();
  v8::Isolate::CreateParams params;
  params.array_buffer_allocator = allocator_.get();
  if (snapshot_.data)
    params.snapshot_blob = &snapshot_;
  v8::Isolate* isolate = v8::Isolate::Allocate();
  if (!isolate)
    return nullptr;
  platform_->RegisterIsolate(isolate, uv_default_loop());
  v8::Isolate::Initialize(isolate, params);

  // Node's own message listener is left out: the engine's handler passes
  // errors on.
  node::IsolateSettings settings;
  settings.flags &= ~static_cast<uint64_t>(
      node::IsolateSettingsFlags::MESSAGE_LISTENER_WITH_ERROR_LEVEL);
  node::SetIsolateUpForNode(isolate, settings);

  locker_ = std::make_unique<v8::Locker>(isolate);
  isolate_data_ = node::CreateIsolateData(isolate, uv_default_loop(),
                                          platform_.get(), allocator_.get());
  return isolate;
}

}  // namespace qv
