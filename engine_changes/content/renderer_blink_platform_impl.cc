// Copyright (c) The qv authors.

#include "engine_changes/content/renderer_blink_platform_impl.h"

#include <string.h>

#include "base/command_line.h"
#include "base/files/file_path.h"
#include "content/common/view_messages.h"
#include "content/public/common/content_client.h"
#include "content/public/common/user_agent.h"
#include "views/win/hwnd_message_handler.h"
#include "content/public/renderer/render_thread.h"

namespace content {

namespace {

const char kNodeMainSwitch[] = "node-main";
const char kSnapshotSwitch[] = "snapshot";
const char kUserAgentSwitch[] = "user-agent";

// Node's argument vector: slot 0 "node" for the process's life, slot 1 a
// heap copy of the main module, and a terminating null.
char g_node_name[] = "node";
char* g_node_argv[3] = {g_node_name, nullptr, nullptr};

}  // namespace

RendererBlinkPlatformImpl::RendererBlinkPlatformImpl(
    IsolateFactory isolate_factory,
    QuotaGetter quota_getter)
    : isolate_factory_(isolate_factory), quota_getter_(quota_getter) {}

RendererBlinkPlatformImpl::~RendererBlinkPlatformImpl() = default;

v8::Isolate* RendererBlinkPlatformImpl::CreateMainThreadIsolate() {
  return isolate_factory_ ? isolate_factory_() : nullptr;
}

uint32_t RendererBlinkPlatformImpl::domStorageQuota() {
  const int quota = quota_getter_ ? quota_getter_() : 0;
  if (quota > 0)
    return static_cast<uint32_t>(quota);
  return blink::Platform::domStorageQuota();
}

blink::WebString RendererBlinkPlatformImpl::userAgent() {
  // The browser names the app's agent on the command line; frames without
  // an override of their own show it.
  const base::CommandLine& command_line =
      *base::CommandLine::ForCurrentProcess();
  if (command_line.HasSwitch(kUserAgentSwitch)) {
    const std::string agent =
        command_line.GetSwitchValueASCII(kUserAgentSwitch);
    if (!agent.empty() && IsValidUserAgent(agent))
      return blink::WebString::fromUTF8(agent);
  }
  ContentClient* client = GetContentClient();
  return client ? blink::WebString::fromUTF8(client->GetUserAgent())
                : blink::Platform::userAgent();
}

bool RendererBlinkPlatformImpl::IsTransparencyAllowed() {
  return views::IsTransparencyAllowed();
}

std::string RendererBlinkPlatformImpl::pluginListJSON(bool refresh) {
  std::string json;
  RenderThread* thread = RenderThread::Get();
  if (!thread || !thread->Send(new ViewHostMsg_GetPlugins(refresh, &json)))
    return "[]";
  return json.empty() ? "[]" : json;
}

bool RendererBlinkPlatformImpl::SupportsNode() {
  return true;
}

void RendererBlinkPlatformImpl::GetNodeArguments(int* argc,
                                                 char*** argv,
                                                 std::string* snapshot_path) {
  GetNodeArgumentsFrom(*base::CommandLine::ForCurrentProcess(), argc, argv,
                       snapshot_path);
}

// static
void RendererBlinkPlatformImpl::GetNodeArgumentsFrom(
    const base::CommandLine& command_line,
    int* argc,
    char*** argv,
    std::string* snapshot_path) {
  *argc = 1;
  *argv = g_node_argv;
  if (command_line.HasSwitch(kNodeMainSwitch)) {
    *argc = 2;
    const std::string main = command_line.GetSwitchValueASCII(kNodeMainSwitch);
    delete[] g_node_argv[1];
    g_node_argv[1] = new char[main.size() + 1];
    memcpy(g_node_argv[1], main.c_str(), main.size() + 1);
  }
  if (command_line.HasSwitch(kSnapshotSwitch) && snapshot_path) {
    *snapshot_path =
        command_line.GetSwitchValuePath(kSnapshotSwitch).AsUTF8Unsafe();
  }
}

}  // namespace content
