// Autocomplete for one frame: stores what the user submits and looks up
// what to offer as they type, through the client's database. UI thread.

#ifndef COMPONENTS_AUTOFILL_CORE_BROWSER_AUTOCOMPLETE_HISTORY_MANAGER_H_
#define COMPONENTS_AUTOFILL_CORE_BROWSER_AUTOCOMPLETE_HISTORY_MANAGER_H_

#include <functional>
#include <string>
#include <vector>

#include "components/autofill/core/browser/autofill_table.h"

namespace autofill {

class AutofillClient;

class AutocompleteHistoryManager {
 public:
  // The most suggestions one query offers.
  static constexpr int kMaxSuggestions = 6;
  using SuggestionsCallback =
      std::function<void(int query_id, const std::vector<std::string>&)>;

  AutocompleteHistoryManager(AutofillClient* client,
                             SuggestionsCallback on_suggestions);
  ~AutocompleteHistoryManager();

  void OnFormSubmitted(const std::vector<FormFieldData>& fields);
  // Asks for the values of |name| starting with |prefix|; a newer query
  // cancels the one still pending.
  void OnGetAutocompleteSuggestions(int query_id,
                                    const std::string& name,
                                    const std::string& prefix);
  void CancelPendingQuery();

 private:
  void OnValues(int query_id, const std::vector<std::string>& values);

  AutofillClient* client_;
  SuggestionsCallback on_suggestions_;
  int pending_handle_ = 0;
};

}  // namespace autofill

#endif  // COMPONENTS_AUTOFILL_CORE_BROWSER_AUTOCOMPLETE_HISTORY_MANAGER_H_
