/*
 * Registers a frame observer that overrides none of the base class's callbacks, so it only exists
 * alongside its frame.
 */
#include "components/autofill/content/renderer/password_generation_agent.h"

namespace autofill {

PasswordGenerationAgent::PasswordGenerationAgent(
    content::RenderFrame* render_frame)
    : content::RenderFrameObserver(render_frame) {}

PasswordGenerationAgent::~PasswordGenerationAgent() = default;

}  // namespace autofill
