#include "content/renderer/renderer_main.h"

#include <stdlib.h>

#include <memory>
#include <string>

#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "blink/bindings/internal_bootstrap.h"
#include "content/child/child_process.h"
#include "content/public/common/main_function_params.h"
#include "content/public/renderer/renderer_main_loop.h"
#include "content/renderer/render_thread_impl.h"

namespace content {

namespace {
base::MessageLoop::Type g_main_loop_type = base::MessageLoop::TYPE_DEFAULT;
}  // namespace

void SetRendererMainLoopType(base::MessageLoop::Type type) {
  g_main_loop_type = type;
}

base::MessageLoop::Type GetRendererMainLoopType() {
  return g_main_loop_type;
}

int RendererMain(const MainFunctionParams& parameters) {
  if (!ChildThreadImpl::HasChannelDescriptor()) {
    LOG(ERROR) << "A renderer needs its IPC socket at descriptor 3; it is "
                  "started by the browser process";
    return 1;
  }
  // The page engine's scripts compile from code caches kept for the user,
  // so that a renderer does not parse them all again at every start.
  const char* cache_home = getenv("XDG_CACHE_HOME");
  const char* home = getenv("HOME");
  if (cache_home && *cache_home == '/')
    blink::SetInternalScriptCacheFolder(std::string(cache_home) + "/qv");
  else if (home && *home == '/')
    blink::SetInternalScriptCacheFolder(std::string(home) + "/.cache/qv");
  base::MessageLoop main_message_loop(g_main_loop_type);
  main_message_loop.set_thread_name("CrRendererMain");
  {
    ChildProcess child_process;
    std::unique_ptr<RenderThreadImpl> render_thread(new RenderThreadImpl());
    if (!render_thread->Init()) {
      LOG(ERROR) << "The renderer cannot connect to the browser";
      return 1;
    }
    // Until the browser goes away or tells the renderer to end.
    base::RunLoop().Run();
    render_thread.reset();
  }
  return 0;
}

}  // namespace content
