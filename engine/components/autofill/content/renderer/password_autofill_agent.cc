/*
 * Attaches an observer to one render frame and adds no behaviour to the base class.
 */
#include "components/autofill/content/renderer/password_autofill_agent.h"

namespace autofill {

PasswordAutofillAgent::PasswordAutofillAgent(content::RenderFrame* render_frame)
    : content::RenderFrameObserver(render_frame) {}

PasswordAutofillAgent::~PasswordAutofillAgent() = default;

}  // namespace autofill
