// The type of the renderer main thread's loop. The engine's default is a
// plain loop; an embedder that registers a pump for MessageLoop::TYPE_NODE
// chooses that type here before ContentMain runs.

#ifndef CONTENT_PUBLIC_RENDERER_RENDERER_MAIN_LOOP_H_
#define CONTENT_PUBLIC_RENDERER_RENDERER_MAIN_LOOP_H_

#include "base/message_loop/message_loop.h"

namespace content {

void SetRendererMainLoopType(base::MessageLoop::Type type);
base::MessageLoop::Type GetRendererMainLoopType();

}  // namespace content

#endif  // CONTENT_PUBLIC_RENDERER_RENDERER_MAIN_LOOP_H_
