// Copyright (c) The qv authors.
// The renderer's platform for the page engine, with the system's two Node
// queries: Node runs in every renderer, with the arguments the browser put
// on the renderer's command line ("node-main", "snapshot").

#ifndef ENGINE_CHANGES_CONTENT_RENDERER_BLINK_PLATFORM_IMPL_H_
#define ENGINE_CHANGES_CONTENT_RENDERER_BLINK_PLATFORM_IMPL_H_

#include <stdint.h>

#include <string>

#include "blink/public/platform/platform.h"

namespace base {
class CommandLine;
}

namespace content {

class RendererBlinkPlatformImpl : public blink::Platform {
 public:
  // Makes the main-thread isolate (through Node); may answer null.
  using IsolateFactory = v8::Isolate* (*)();
  // The web-storage quota in bytes; 0 or less keeps the engine's default.
  using QuotaGetter = int (*)();

  RendererBlinkPlatformImpl(IsolateFactory isolate_factory,
                            QuotaGetter quota_getter);
  ~RendererBlinkPlatformImpl() override;
  RendererBlinkPlatformImpl(const RendererBlinkPlatformImpl&) = delete;
  RendererBlinkPlatformImpl& operator=(const RendererBlinkPlatformImpl&) =
      delete;

  // blink::Platform:
  v8::Isolate* CreateMainThreadIsolate() override;
  uint32_t domStorageQuota() override;
  blink::WebString userAgent() override;
  // The process's answer: renderers never change it, so true here even
  // when the browser runs with "disable-transparency".
  bool IsTransparencyAllowed() override;
  // Asks the browser (a synchronous message); none when it cannot answer.
  std::string pluginListJSON(bool refresh) override;
  bool SupportsNode() override;
  // argv is {"node"}, or {"node", <"node-main" as ASCII>} when the switch
  // is there (a value that is not plain ASCII gives ""). The vector is
  // static and the platform keeps it; an earlier copy of argument 1 is
  // released first. |snapshot_path| becomes the "snapshot" switch's path
  // in UTF-8, and is left alone without the switch.
  void GetNodeArguments(int* argc,
                        char*** argv,
                        std::string* snapshot_path) override;

  // The same, from |command_line| (the process's command line above).
  static void GetNodeArgumentsFrom(const base::CommandLine& command_line,
                                   int* argc,
                                   char*** argv,
                                   std::string* snapshot_path);

 private:
  const IsolateFactory isolate_factory_;
  const QuotaGetter quota_getter_;
};

}  // namespace content

#endif  // ENGINE_CHANGES_CONTENT_RENDERER_BLINK_PLATFORM_IMPL_H_
