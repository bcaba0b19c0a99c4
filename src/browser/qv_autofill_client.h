// The autofill client of a shell window's contents: hands autocomplete the
// browser context's form database and shows the suggestion popup in the
// window. The engine's other autofill features are not offered. Goes with
// its contents. UI thread.

#ifndef QV_SRC_BROWSER_QV_AUTOFILL_CLIENT_H_
#define QV_SRC_BROWSER_QV_AUTOFILL_CLIENT_H_

#include <memory>
#include <string>
#include <vector>

#include "components/autofill/core/browser/autofill_client.h"
#include "content/public/browser/web_contents_observer.h"

namespace autofill {
class AutofillPopupControllerImpl;
}

namespace content {
class WebContents;
}

namespace qv {

class QvAutofillClient : public autofill::AutofillClient,
                         public content::WebContentsObserver {
 public:
  // Attaches a client (and the engine's autofill driver) to |contents|,
  // once.
  static void CreateForWebContents(content::WebContents* contents);
  static QvAutofillClient* FromWebContents(content::WebContents* contents);

  // autofill::AutofillClient:
  autofill::FormDatabase* GetDatabase() override;
  void ShowAutofillPopup(const gfx::Rect& element_bounds,
                         autofill::TextDirection text_direction,
                         const std::vector<std::string>& values,
                         const std::vector<std::string>& labels,
                         const std::vector<std::string>& icons,
                         const std::vector<int>& identifiers,
                         autofill::AutofillPopupDelegate* delegate) override;
  void UpdateAutofillPopupDataListValues(
      const std::vector<std::string>& values,
      const std::vector<std::string>& labels) override;
  void HideAutofillPopup() override;
  autofill::PersonalDataManager* GetPersonalDataManager() override;
  void ShowAutofillSettings() override;
  void ConfirmSaveCreditCard() override;
  void ShowRequestAutocompleteDialog() override;
  void HideRequestAutocompleteDialog() override;
  bool HasCreditCardScanFeature() override;
  void ScanCreditCard() override;
  void ShowPasswordGenerationPopup() override;
  void DetectAccountCreationForms() override;
  void DidFillOrPreviewField(const std::string& autofilled_value,
                             const std::string& profile_full_name) override;
  void OnFirstUserGestureObserved() override;

  // content::WebContentsObserver:
  void WebContentsDestroyed() override;

 private:
  explicit QvAutofillClient(content::WebContents* contents);
  ~QvAutofillClient() override;

  content::WebContents* web_contents_;
  // Null while no popup shows.
  std::unique_ptr<autofill::AutofillPopupControllerImpl> popup_controller_;
};

}  // namespace qv

#endif  // QV_SRC_BROWSER_QV_AUTOFILL_CLIENT_H_
