// Stands between autocomplete's answers and the popup for one frame: shows
// the suggestions of the newest query and fills the field with the row the
// user accepts.

#ifndef COMPONENTS_AUTOFILL_CONTENT_BROWSER_AUTOFILL_EXTERNAL_DELEGATE_H_
#define COMPONENTS_AUTOFILL_CONTENT_BROWSER_AUTOFILL_EXTERNAL_DELEGATE_H_

#include <string>
#include <vector>

#include "components/autofill/core/browser/autofill_popup_delegate.h"
#include "ui/gfx/geometry/rect.h"

namespace autofill {

class AutofillClient;
class ContentAutofillDriver;

class AutofillExternalDelegate : public AutofillPopupDelegate {
 public:
  AutofillExternalDelegate(AutofillClient* client,
                           ContentAutofillDriver* driver);
  ~AutofillExternalDelegate() override;

  // A query began for the field at |bounds|.
  void OnQuery(int query_id, const gfx::Rect& bounds);
  void OnSuggestionsReturned(int query_id,
                             const std::vector<std::string>& values);

  // AutofillPopupDelegate:
  void OnPopupShown() override;
  void OnPopupHidden() override;
  void DidAcceptSuggestion(const std::string& value, int identifier) override;

  bool popup_shown() const { return popup_shown_; }

 private:
  AutofillClient* client_;
  ContentAutofillDriver* driver_;
  int query_id_ = 0;
  gfx::Rect bounds_;
  bool popup_shown_ = false;
};

}  // namespace autofill

#endif  // COMPONENTS_AUTOFILL_CONTENT_BROWSER_AUTOFILL_EXTERNAL_DELEGATE_H_
