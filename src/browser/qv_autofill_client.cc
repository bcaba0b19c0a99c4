#include "src/browser/qv_autofill_client.h"

#include <map>

#include "base/logging.h"
#include "components/autofill/content/browser/autofill_popup_controller_impl.h"
#include "components/autofill/content/browser/content_autofill_driver.h"
#include "content/public/browser/web_contents.h"
#include "src/browser/native_window.h"
#include "src/browser/qv_form_database_service.h"
#include "src/qv_shell.h"
#include "src/shell_browser_context.h"

namespace qv {

namespace {

std::map<content::WebContents*, QvAutofillClient*>& Clients() {
  static auto* clients = new std::map<content::WebContents*, QvAutofillClient*>;
  return *clients;
}

void NotImplemented(const char* what) {
  LOG(ERROR) << "NOT IMPLEMENTED: " << what;
}

}  // namespace

// static
void QvAutofillClient::CreateForWebContents(content::WebContents* contents) {
  if (!contents || Clients().count(contents))
    return;
  QvAutofillClient* client = new QvAutofillClient(contents);
  Clients()[contents] = client;
  autofill::ContentAutofillDriver::CreateForWebContentsAndDelegate(contents,
                                                                   client);
}

// static
QvAutofillClient* QvAutofillClient::FromWebContents(
    content::WebContents* contents) {
  auto it = Clients().find(contents);
  return it == Clients().end() ? nullptr : it->second;
}

QvAutofillClient::QvAutofillClient(content::WebContents* contents)
    : content::WebContentsObserver(contents), web_contents_(contents) {}

QvAutofillClient::~QvAutofillClient() {
  popup_controller_.reset();
  Clients().erase(web_contents_);
}

void QvAutofillClient::WebContentsDestroyed() {
  delete this;
}

autofill::FormDatabase* QvAutofillClient::GetDatabase() {
  auto* context = static_cast<content::ShellBrowserContext*>(
      web_contents_->GetBrowserContext());
  return context ? context->form_database_service() : nullptr;
}

void QvAutofillClient::ShowAutofillPopup(
    const gfx::Rect& element_bounds,
    autofill::TextDirection text_direction,
    const std::vector<std::string>& values,
    const std::vector<std::string>& labels,
    const std::vector<std::string>& icons,
    const std::vector<int>& identifiers,
    autofill::AutofillPopupDelegate* delegate) {
  content::RenderViewHost* host = web_contents_->GetRenderViewHost();
  content::Shell* shell =
      host ? content::Shell::FromRenderViewHost(host) : nullptr;
  NativeWindow* window = shell ? shell->window() : nullptr;
  const int window_id = window ? window->GetDesktopWindowId() : 0;
  if (!window_id)
    return;
  popup_controller_ = std::make_unique<autofill::AutofillPopupControllerImpl>(
      delegate, window_id, element_bounds, text_direction);
  popup_controller_->Show(values, labels, icons, identifiers);
}

void QvAutofillClient::UpdateAutofillPopupDataListValues(
    const std::vector<std::string>& values,
    const std::vector<std::string>& labels) {
  if (popup_controller_)
    popup_controller_->UpdateDataListValues(values, labels);
}

void QvAutofillClient::HideAutofillPopup() {
  if (popup_controller_) {
    popup_controller_->Hide();
    popup_controller_.reset();
  }
}

autofill::PersonalDataManager* QvAutofillClient::GetPersonalDataManager() {
  NotImplemented("GetPersonalDataManager");
  return nullptr;
}

void QvAutofillClient::ShowAutofillSettings() {
  NotImplemented("ShowAutofillSettings");
}

void QvAutofillClient::ConfirmSaveCreditCard() {
  NotImplemented("ConfirmSaveCreditCard");
}

void QvAutofillClient::ShowRequestAutocompleteDialog() {
  NotImplemented("ShowRequestAutocompleteDialog");
}

void QvAutofillClient::HideRequestAutocompleteDialog() {
  NotImplemented("HideRequestAutocompleteDialog");
}

bool QvAutofillClient::HasCreditCardScanFeature() {
  NotImplemented("HasCreditCardScanFeature");
  return false;
}

void QvAutofillClient::ScanCreditCard() {
  NotImplemented("ScanCreditCard");
}

void QvAutofillClient::ShowPasswordGenerationPopup() {
  NotImplemented("ShowPasswordGenerationPopup");
}

void QvAutofillClient::DetectAccountCreationForms() {
  NotImplemented("DetectAccountCreationForms");
}

void QvAutofillClient::DidFillOrPreviewField(
    const std::string& autofilled_value,
    const std::string& profile_full_name) {
  NotImplemented("DidFillOrPreviewField");
}

void QvAutofillClient::OnFirstUserGestureObserved() {
  NotImplemented("OnFirstUserGestureObserved");
}

}  // namespace qv
