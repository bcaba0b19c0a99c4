// Gives each plug-in's hosts in a frame the system's host factory.

#ifndef QV_SRC_RENDERER_PEPPER_PEPPER_HELPER_H_
#define QV_SRC_RENDERER_PEPPER_PEPPER_HELPER_H_

#include "content/public/renderer/render_frame_observer.h"

namespace qv {

class PepperHelper : public content::RenderFrameObserver {
 public:
  explicit PepperHelper(content::RenderFrame* render_frame);

  // content::RenderFrameObserver:
  void DidCreatePepperPlugin(content::RendererPpapiHost* host) override;

 private:
  ~PepperHelper() override;
};

}  // namespace qv

#endif  // QV_SRC_RENDERER_PEPPER_PEPPER_HELPER_H_
