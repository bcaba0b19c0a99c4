/*
 * Passes submitted fields to the client's database and turns each suggestion query into at most
 * one pending database request, whose values reach the callback given at construction with the
 * query's own id. With no database or an empty name, that callback hears an empty list at once,
 * before the query method returns.
 */
#include "components/autofill/core/browser/autocomplete_history_manager.h"

#include "components/autofill/core/browser/autofill_client.h"
#include "components/autofill/core/browser/form_database.h"

namespace autofill {

AutocompleteHistoryManager::AutocompleteHistoryManager(
    AutofillClient* client,
    SuggestionsCallback on_suggestions)
    : client_(client), on_suggestions_(std::move(on_suggestions)) {}

AutocompleteHistoryManager::~AutocompleteHistoryManager() {
  // The pending callback holds a raw |this|, so it must not outlive the object.
  CancelPendingQuery();
}

void AutocompleteHistoryManager::OnFormSubmitted(
    const std::vector<FormFieldData>& fields) {
  if (FormDatabase* database = client_->GetDatabase()) {
    if (!fields.empty())
      database->AddFormFields(fields);
  }
}

void AutocompleteHistoryManager::OnGetAutocompleteSuggestions(
    int query_id,
    const std::string& name,
    const std::string& prefix) {
  CancelPendingQuery();
  FormDatabase* database = client_->GetDatabase();
  if (!database || name.empty()) {
    OnValues(query_id, {});
    return;
  }
  pending_handle_ = database->GetFormValuesForElementName(
      name, prefix, kMaxSuggestions,
      [this, query_id](const std::vector<std::string>& values) {
        // Cleared before the callback runs, which may start a new query: that query must neither
        // cancel an answered request nor lose its own handle.
        pending_handle_ = 0;
        OnValues(query_id, values);
      });
}

void AutocompleteHistoryManager::CancelPendingQuery() {
  if (!pending_handle_)
    return;
  if (FormDatabase* database = client_->GetDatabase())
    database->CancelRequest(pending_handle_);
  pending_handle_ = 0;
}

void AutocompleteHistoryManager::OnValues(
    int query_id,
    const std::vector<std::string>& values) {
  on_suggestions_(query_id, values);
}

}  // namespace autofill
