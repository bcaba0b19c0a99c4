// Password generation for one frame's sign-up forms. Not offered by the
// system: the agent watches the frame and generates nothing.

#ifndef COMPONENTS_AUTOFILL_CONTENT_RENDERER_PASSWORD_GENERATION_AGENT_H_
#define COMPONENTS_AUTOFILL_CONTENT_RENDERER_PASSWORD_GENERATION_AGENT_H_

#include "content/public/renderer/render_frame_observer.h"

namespace autofill {

class PasswordGenerationAgent : public content::RenderFrameObserver {
 public:
  explicit PasswordGenerationAgent(content::RenderFrame* render_frame);

 private:
  ~PasswordGenerationAgent() override;
};

}  // namespace autofill

#endif  // COMPONENTS_AUTOFILL_CONTENT_RENDERER_PASSWORD_GENERATION_AGENT_H_
