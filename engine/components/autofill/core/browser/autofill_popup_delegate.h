// What the suggestion popup tells the one who showed it.

#ifndef COMPONENTS_AUTOFILL_CORE_BROWSER_AUTOFILL_POPUP_DELEGATE_H_
#define COMPONENTS_AUTOFILL_CORE_BROWSER_AUTOFILL_POPUP_DELEGATE_H_

#include <string>

namespace autofill {

class AutofillPopupDelegate {
 public:
  virtual void OnPopupShown() = 0;
  virtual void OnPopupHidden() = 0;
  // The user picked the row with |value| and |identifier|.
  virtual void DidAcceptSuggestion(const std::string& value,
                                   int identifier) = 0;

 protected:
  virtual ~AutofillPopupDelegate() = default;
};

}  // namespace autofill

#endif  // COMPONENTS_AUTOFILL_CORE_BROWSER_AUTOFILL_POPUP_DELEGATE_H_
