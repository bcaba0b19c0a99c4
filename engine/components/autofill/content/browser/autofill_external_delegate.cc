/*
 * Pairs each batch of suggestions with the query it answers. OnQuery stores the newest id and
 * field bounds, OnSuggestionsReturned drops a batch with another id and otherwise shows or hides
 * the popup through the client, and DidAcceptSuggestion sends the chosen value to the driver under
 * the stored id.
 */
#include "components/autofill/content/browser/autofill_external_delegate.h"

#include "components/autofill/content/browser/content_autofill_driver.h"
#include "components/autofill/core/browser/autofill_client.h"

namespace autofill {

AutofillExternalDelegate::AutofillExternalDelegate(
    AutofillClient* client,
    ContentAutofillDriver* driver)
    : client_(client), driver_(driver) {}

AutofillExternalDelegate::~AutofillExternalDelegate() = default;

void AutofillExternalDelegate::OnQuery(int query_id, const gfx::Rect& bounds) {
  query_id_ = query_id;
  bounds_ = bounds;
}

void AutofillExternalDelegate::OnSuggestionsReturned(
    int query_id,
    const std::vector<std::string>& values) {
  if (query_id != query_id_)
    return;  // The user went on typing.
  if (values.empty()) {
    client_->HideAutofillPopup();
    return;
  }
  // The client gets labels, icons and identifiers as long as the values, all blank or zero.
  // DidAcceptSuggestion works from the value alone, so the identifier carries nothing back.
  std::vector<int> identifiers(values.size(), 0);
  client_->ShowAutofillPopup(bounds_, TextDirection::kLeftToRight, values,
                             std::vector<std::string>(values.size()),
                             std::vector<std::string>(values.size()),
                             identifiers, this);
}

void AutofillExternalDelegate::OnPopupShown() {
  popup_shown_ = true;
}

void AutofillExternalDelegate::OnPopupHidden() {
  popup_shown_ = false;
}

void AutofillExternalDelegate::DidAcceptSuggestion(const std::string& value,
                                                   int identifier) {
  driver_->RendererShouldFillFieldWithValue(query_id_, value);
  client_->HideAutofillPopup();
}

}  // namespace autofill
