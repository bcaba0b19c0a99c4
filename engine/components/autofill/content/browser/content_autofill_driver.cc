/*
 * Connects the autofill messages of a web contents with the autocomplete history and the popup. A
 * query is recorded in the delegate and then put to the history manager, whose callback hands the
 * suggestions to the delegate; an accepted value returns to the renderer under its query id.
 * Drivers sit in a map keyed by contents, and each leaves it when its contents is destroyed.
 * Navigation and the loss of the renderer process cancel the pending query and hide the popup.
 */
#include "components/autofill/content/browser/content_autofill_driver.h"

#include <map>

#include "components/autofill/content/common/autofill_messages.h"
#include "components/autofill/core/browser/autofill_client.h"
#include "content/public/browser/render_frame_host.h"
#include "content/public/browser/web_contents.h"

namespace autofill {

namespace {

// What one form or one query may carry; more is a renderer's mistake.
constexpr size_t kMaxSubmittedFields = 256;
constexpr size_t kMaxTextLength = 1024;

// Allocated on first use and never freed, so no destructor runs for it at exit.
std::map<content::WebContents*, ContentAutofillDriver*>& Drivers() {
  static auto* drivers =
      new std::map<content::WebContents*, ContentAutofillDriver*>;
  return *drivers;
}

}  // namespace

// static
void ContentAutofillDriver::CreateForWebContentsAndDelegate(
    content::WebContents* contents,
    AutofillClient* client) {
  // A second call for the same contents keeps the existing driver and ignores the new client.
  if (!contents || Drivers().count(contents))
    return;
  Drivers()[contents] = new ContentAutofillDriver(contents, client);
}

// static
ContentAutofillDriver* ContentAutofillDriver::FromWebContents(
    content::WebContents* contents) {
  auto it = Drivers().find(contents);
  return it == Drivers().end() ? nullptr : it->second;
}

// The callback uses delegate_, which is declared before history_ and so is built before it and
// destroyed after it.
ContentAutofillDriver::ContentAutofillDriver(content::WebContents* contents,
                                             AutofillClient* client)
    : content::WebContentsObserver(contents),
      client_(client),
      delegate_(client, this),
      history_(client,
               [this](int query_id, const std::vector<std::string>& values) {
                 delegate_.OnSuggestionsReturned(query_id, values);
               }) {}

ContentAutofillDriver::~ContentAutofillDriver() {
  // Searches by driver instead of by key, so removal does not depend on what web_contents()
  // returns during destruction.
  for (auto it = Drivers().begin(); it != Drivers().end(); ++it) {
    if (it->second == this) {
      Drivers().erase(it);
      break;
    }
  }
}

bool ContentAutofillDriver::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(ContentAutofillDriver, message)
  IPC_MESSAGE_HANDLER(AutofillHostMsg_FormSubmitted, OnFormSubmitted)
  IPC_MESSAGE_HANDLER(AutofillHostMsg_QueryFormFieldAutofill,
                      OnQueryFormFieldAutofill)
  IPC_MESSAGE_HANDLER(AutofillHostMsg_HidePopup, OnHidePopup)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void ContentAutofillDriver::OnFormSubmitted(
    const std::vector<std::string>& pairs) {
  std::vector<FormFieldData> fields;
  // Takes two strings at a time; a last name without a value is dropped, so 5 strings give 2
  // fields. Fields past the limit are ignored.
  for (size_t i = 0;
       i + 1 < pairs.size() && fields.size() < kMaxSubmittedFields; i += 2)
    fields.push_back(FormFieldData{pairs[i], pairs[i + 1]});
  history_.OnFormSubmitted(fields);
}

void ContentAutofillDriver::OnQueryFormFieldAutofill(int query_id,
                                                     const std::string& name,
                                                     const std::string& typed,
                                                     const gfx::Rect& bounds) {
  // Dropped before OnQuery, so the delegate keeps its earlier id and bounds. The limit counts
  // bytes: 1024 passes, 1025 does not.
  if (name.size() > kMaxTextLength || typed.size() > kMaxTextLength)
    return;
  // The delegate must know the id first; if the history manager answered within its call, the
  // suggestions would otherwise be dropped as stale.
  delegate_.OnQuery(query_id, bounds);
  history_.OnGetAutocompleteSuggestions(query_id, name, typed);
}

void ContentAutofillDriver::OnHidePopup() {
  // Cancelled before hiding, so that a late answer does not bring the popup back.
  history_.CancelPendingQuery();
  client_->HideAutofillPopup();
}

void ContentAutofillDriver::RendererShouldFillFieldWithValue(
    int query_id,
    const std::string& value) {
  content::RenderFrameHost* frame =
      web_contents() ? web_contents()->GetMainFrame() : nullptr;
  // A value accepted once the frame's renderer is gone has no field to go to and is dropped.
  if (!frame || !frame->IsRenderFrameLive())
    return;
  frame->Send(new AutofillMsg_FillFieldWithValue(frame->GetRoutingID(),
                                                 query_id, value));
}

void ContentAutofillDriver::DidNavigateMainFrame() {
  OnHidePopup();
}

void ContentAutofillDriver::RenderProcessGone(base::TerminationStatus) {
  OnHidePopup();
}

void ContentAutofillDriver::WebContentsDestroyed() {
  history_.CancelPendingQuery();
  // Must stay last: the members, history_ and delegate_ among them, are gone after it.
  delete this;
}

}  // namespace autofill
