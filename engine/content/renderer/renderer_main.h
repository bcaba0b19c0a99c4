#ifndef CONTENT_RENDERER_RENDERER_MAIN_H_
#define CONTENT_RENDERER_RENDERER_MAIN_H_

namespace content {

struct MainFunctionParams;

// The renderer process's main: its loop (see SetRendererMainLoopType), the
// IO thread, the render thread on descriptor 3. Returns when the browser
// closes the channel or asks the process to end.
int RendererMain(const MainFunctionParams& parameters);

}  // namespace content

#endif  // CONTENT_RENDERER_RENDERER_MAIN_H_
