/*
 * Adds a RendererPepperHostFactory to each plug-in's host when the frame reports the new plug-in,
 * handing over ownership of the factory and keeping no state of its own.
 */
#include "src/renderer/pepper/pepper_helper.h"

#include <memory>

#include "content/public/renderer/renderer_ppapi_host.h"
#include "src/renderer/pepper/renderer_pepper_host_factory.h"

namespace qv {

PepperHelper::PepperHelper(content::RenderFrame* render_frame)
    : content::RenderFrameObserver(render_frame) {}

PepperHelper::~PepperHelper() = default;

void PepperHelper::DidCreatePepperPlugin(content::RendererPpapiHost* host) {
  host->AddHostFactoryFilter(std::make_unique<RendererPepperHostFactory>(host));
}

}  // namespace qv
