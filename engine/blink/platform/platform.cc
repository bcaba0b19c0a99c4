// Copyright (c) The qv authors.

#include "blink/public/platform/platform.h"

#include "base/task/thread_task_runner_handle.h"

namespace blink {

namespace {
// Holds the process's one platform pointer and supplies the defaults an embedder gets for whatever
// it does not override: no isolate, no loader, an empty plug-in list. The pointer is not owned;
// installing another platform just replaces it.
Platform* g_platform = nullptr;
}  // namespace

// static
void Platform::initialize(Platform* platform) {
  g_platform = platform;
}

// static
Platform* Platform::current() {
  return g_platform;
}

scoped_refptr<base::SingleThreadTaskRunner> Platform::mainThreadTaskRunner() {
  // Get() needs a runner set on this thread, so check first; callers must handle null.
  if (!base::ThreadTaskRunnerHandle::IsSet())
    return nullptr;
  return base::ThreadTaskRunnerHandle::Get();
}

v8::Isolate* Platform::CreateMainThreadIsolate() {
  return nullptr;
}

WebURLLoader* Platform::createURLLoader() {
  return nullptr;
}

std::string Platform::pluginListJSON(bool refresh) {
  return "[]";
}

uint32_t Platform::domStorageQuota() {
  // 10485760 bytes, which at two bytes per code unit is 5242880 units of keys and values together.
  return 10 * 1024 * 1024;
}

WebString Platform::userAgent() {
  return WebString::fromUTF8(
      "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko)");
}

bool Platform::IsTransparencyAllowed() {
  return false;
}

bool Platform::SupportsNode() {
  return false;
}

// The default leaves all three outputs as the caller set them.
void Platform::GetNodeArguments(int* argc,
                                char*** argv,
                                std::string* snapshot_path) {}

}  // namespace blink
