/*
 * Carries autocomplete traffic between the page engine's frame and the browser. The constructor
 * registers the agent as the frame's autofill client; from then on the engine's callbacks go out
 * as routed messages, and the browser's fill message becomes a call into the frame. The engine
 * supplies the query id with each edit and gets it back with the accepted value, so the agent
 * keeps no record of queries.
 */
#include "components/autofill/content/renderer/autofill_agent.h"

#include "blink/public/web/web_local_frame.h"
#include "components/autofill/content/common/autofill_messages.h"
#include "content/public/renderer/render_frame.h"

namespace autofill {

AutofillAgent::AutofillAgent(content::RenderFrame* render_frame,
                             PasswordAutofillAgent* password_autofill_agent,
                             PasswordGenerationAgent* password_generation_agent)
    : content::RenderFrameObserver(render_frame),
      password_autofill_agent_(password_autofill_agent),
      password_generation_agent_(password_generation_agent) {
  if (blink::WebLocalFrame* frame = render_frame->GetWebFrame())
    frame->setAutofillClient(this);
}

AutofillAgent::~AutofillAgent() = default;

void AutofillAgent::OnDestruct() {
  content::RenderFrame* frame = render_frame();
  // The frame still has this agent as its client, so it is unregistered before the delete; a later
  // callback would otherwise reach a destroyed object.
  if (blink::WebLocalFrame* web_frame = frame ? frame->GetWebFrame() : nullptr)
    web_frame->setAutofillClient(nullptr);
  delete this;
}

bool AutofillAgent::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(AutofillAgent, message)
  IPC_MESSAGE_HANDLER(AutofillMsg_FillFieldWithValue, OnFillFieldWithValue)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void AutofillAgent::formSubmitted(
    const std::vector<blink::WebAutofillField>& fields) {
  // Names and values alternate, the layout ContentAutofillDriver::OnFormSubmitted unpacks in
  // pairs: 2 fields become 4 strings.
  std::vector<std::string> flat;
  for (const blink::WebAutofillField& field : fields) {
    flat.push_back(field.name);
    flat.push_back(field.value);
  }
  Send(new AutofillHostMsg_FormSubmitted(routing_id(), flat));
}

void AutofillAgent::textFieldDidChange(int query_id,
                                       const std::string& name,
                                       const std::string& typed,
                                       int x,
                                       int y,
                                       int width,
                                       int height) {
  Send(new AutofillHostMsg_QueryFormFieldAutofill(
      routing_id(), query_id, name, typed, gfx::Rect(x, y, width, height)));
}

void AutofillAgent::textFieldDidEndEditing() {
  // In the browser this also cancels the pending query, not just the popup.
  Send(new AutofillHostMsg_HidePopup(routing_id()));
}

void AutofillAgent::OnFillFieldWithValue(int query_id,
                                         const std::string& value) {
  content::RenderFrame* frame = render_frame();
  // Looked up for each message, and the value is dropped when there is no web frame.
  if (blink::WebLocalFrame* web_frame = frame ? frame->GetWebFrame() : nullptr)
    web_frame->fillAutofillField(query_id, value);
}

}  // namespace autofill
