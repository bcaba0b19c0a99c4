// The renderer's half of autocomplete for one frame: the page engine's
// autofill client, passing submitted forms and typed text to the browser
// and the accepted value back to the field.

#ifndef COMPONENTS_AUTOFILL_CONTENT_RENDERER_AUTOFILL_AGENT_H_
#define COMPONENTS_AUTOFILL_CONTENT_RENDERER_AUTOFILL_AGENT_H_

#include <string>
#include <vector>

#include "blink/public/web/web_autofill_client.h"
#include "content/public/renderer/render_frame_observer.h"

namespace autofill {

class PasswordAutofillAgent;
class PasswordGenerationAgent;

class AutofillAgent : public content::RenderFrameObserver,
                      public blink::WebAutofillClient {
 public:
  // Owned by |render_frame|, like the two password agents it is given.
  AutofillAgent(content::RenderFrame* render_frame,
                PasswordAutofillAgent* password_autofill_agent,
                PasswordGenerationAgent* password_generation_agent);

  // content::RenderFrameObserver:
  bool OnMessageReceived(const IPC::Message& message) override;
  void OnDestruct() override;

  // blink::WebAutofillClient:
  void formSubmitted(
      const std::vector<blink::WebAutofillField>& fields) override;
  void textFieldDidChange(int query_id,
                          const std::string& name,
                          const std::string& typed,
                          int x,
                          int y,
                          int width,
                          int height) override;
  void textFieldDidEndEditing() override;

 private:
  ~AutofillAgent() override;

  void OnFillFieldWithValue(int query_id, const std::string& value);

  PasswordAutofillAgent* password_autofill_agent_;
  PasswordGenerationAgent* password_generation_agent_;
};

}  // namespace autofill

#endif  // COMPONENTS_AUTOFILL_CONTENT_RENDERER_AUTOFILL_AGENT_H_
