// Form autocomplete between a frame and the browser, class AutofillMsgStart
// (62), routed to the frame. Fields travel as flat lists: name, value, name,
// value...

#ifndef COMPONENTS_AUTOFILL_CONTENT_COMMON_AUTOFILL_MESSAGES_H_
#define COMPONENTS_AUTOFILL_CONTENT_COMMON_AUTOFILL_MESSAGES_H_

#include <string>
#include <vector>

#include "ipc/ipc_gfx_param_traits.h"
#include "ipc/ipc_message_macros.h"
#include "ui/gfx/geometry/rect.h"

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START AutofillMsgStart

// Renderer to browser: a form was submitted with these text fields.
IPC_MESSAGE_ROUTED1_ID(AutofillHostMsg_FormSubmitted,
                       0x3E0001,
                       std::vector<std::string> /* name, value pairs */)

// Renderer to browser: the user typed |typed| into the field |name|, shown
// at |bounds| in the view; suggestions go to |query_id|.
IPC_MESSAGE_ROUTED4_ID(AutofillHostMsg_QueryFormFieldAutofill,
                       0x3E0002,
                       int /* query_id */,
                       std::string /* name */,
                       std::string /* typed */,
                       gfx::Rect /* bounds */)

// Renderer to browser: the field lost focus; the popup goes.
IPC_MESSAGE_ROUTED0_ID(AutofillHostMsg_HidePopup, 0x3E0003)

// Browser to renderer: the user accepted |value| for the field of
// |query_id|.
IPC_MESSAGE_ROUTED2_ID(AutofillMsg_FillFieldWithValue,
                       0x3E0064,
                       int /* query_id */,
                       std::string /* value */)

#endif  // COMPONENTS_AUTOFILL_CONTENT_COMMON_AUTOFILL_MESSAGES_H_
