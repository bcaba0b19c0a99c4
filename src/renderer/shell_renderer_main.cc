// Copyright (c) The qv authors.
// The renderer role's main: the libuv pump for the main thread's loop and
// Node's per-process start-up, then the engine's renderer main.

#include <string.h>

#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "content/public/common/content_switches.h"
#include "content/public/common/main_function_params.h"
#include "content/public/renderer/renderer_main_loop.h"
#include "content/renderer/renderer_main.h"
#include "src/renderer/message_pump_uv.h"
#include "src/renderer/renderer_node_process.h"
#include "src/renderer/shell_content_renderer_client.h"

namespace content {

namespace {

// libuv may reuse the argument strings' memory for the process title, and
// takes it to be one block; so it gets its own contiguous, lasting copy
// (held by a global until the process ends, so it stays reachable).
char** ContiguousArgv(const base::CommandLine& command_line, int* argc) {
  static char** kept_argv = nullptr;
  const std::vector<std::string> args = command_line.argv();
  size_t bytes = 0;
  for (const std::string& arg : args)
    bytes += arg.size() + 1;
  char* block = new char[bytes > 0 ? bytes : 1];
  char** argv = new char*[args.size() + 1];
  char* at = block;
  for (size_t i = 0; i < args.size(); ++i) {
    memcpy(at, args[i].c_str(), args[i].size() + 1);
    argv[i] = at;
    at += args[i].size() + 1;
  }
  argv[args.size()] = nullptr;
  *argc = static_cast<int>(args.size());
  kept_argv = argv;
  return argv;
}

}  // namespace

int ShellRendererMain(const MainFunctionParams& parameters) {
  qv::RegisterMessagePumpUV();
  SetRendererMainLoopType(base::MessageLoop::TYPE_NODE);

  int argc = 0;
  char** argv = ContiguousArgv(parameters.command_line, &argc);
  std::string error;
  const std::string js_flags =
      parameters.command_line.GetSwitchValueASCII(switches::kJavaScriptFlags);
  if (!qv::RendererNodeProcess::Initialize(argc, argv, js_flags, &error))
    LOG(ERROR) << error << "; pages in this renderer run without script";
  return RendererMain(parameters);
}

}  // namespace content
