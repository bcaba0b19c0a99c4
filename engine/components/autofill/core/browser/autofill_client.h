// What the engine's autofill needs of its embedder, per web contents: the
// database and the suggestion popup. Address and card profiles, their
// dialogs, card scanning and password generation are the embedder's to
// offer or refuse.

#ifndef COMPONENTS_AUTOFILL_CORE_BROWSER_AUTOFILL_CLIENT_H_
#define COMPONENTS_AUTOFILL_CORE_BROWSER_AUTOFILL_CLIENT_H_

#include <string>
#include <vector>

#include "ui/gfx/geometry/rect.h"

namespace autofill {

class AutofillPopupDelegate;
class FormDatabase;
class PersonalDataManager;

enum class TextDirection { kUnknown, kLeftToRight, kRightToLeft };

class AutofillClient {
 public:
  virtual ~AutofillClient() = default;

  // Null when the embedder keeps no autocomplete database.
  virtual FormDatabase* GetDatabase() = 0;
  // Shows (or updates) the popup below or above |element_bounds| (in the
  // view) with one row per value.
  virtual void ShowAutofillPopup(const gfx::Rect& element_bounds,
                                 TextDirection text_direction,
                                 const std::vector<std::string>& values,
                                 const std::vector<std::string>& labels,
                                 const std::vector<std::string>& icons,
                                 const std::vector<int>& identifiers,
                                 AutofillPopupDelegate* delegate) = 0;
  virtual void UpdateAutofillPopupDataListValues(
      const std::vector<std::string>& values,
      const std::vector<std::string>& labels) = 0;
  virtual void HideAutofillPopup() = 0;

  virtual PersonalDataManager* GetPersonalDataManager() = 0;
  virtual void ShowAutofillSettings() = 0;
  virtual void ConfirmSaveCreditCard() = 0;
  virtual void ShowRequestAutocompleteDialog() = 0;
  virtual void HideRequestAutocompleteDialog() = 0;
  virtual bool HasCreditCardScanFeature() = 0;
  virtual void ScanCreditCard() = 0;
  virtual void ShowPasswordGenerationPopup() = 0;
  virtual void DetectAccountCreationForms() = 0;
  virtual void DidFillOrPreviewField(const std::string& autofilled_value,
                                     const std::string& profile_full_name) = 0;
  virtual void OnFirstUserGestureObserved() = 0;
};

}  // namespace autofill

#endif  // COMPONENTS_AUTOFILL_CORE_BROWSER_AUTOFILL_CLIENT_H_
