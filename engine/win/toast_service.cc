/*
 * Provides toast support checks, templates and a notifier on top of the desktop model. A caller
 * fills in a template, wraps it in a Toast, sets an event handler and passes it to
 * ToastNotifier::Show, which registers the toast as the desktop's client. The notifier's reference
 * lasts until the toast is clicked, dismissed, fails or is hidden, and a nonzero desktop_id_ marks
 * that time.
 */
#include "win/toast_service.h"

#include <utility>

#include "win/service_config.h"
#include "win/windows_version.h"

namespace win {

namespace {

bool HasWinRt() {
  return base::win::GetVersion() >= base::win::VERSION_WIN8;
}

// The text of a toast's first two text elements, or "".
std::string TextAt(const ToastXml& xml, size_t index) {
  return index < xml.texts.size() ? xml.texts[index] : std::string();
}

}  // namespace

bool LoadSystemLibrary(const std::string& name) {
  if (name == kWinRtStringLibrary)
    return HasWinRt() && ServiceConfig::Get().has_winrt_string_library;
  return false;
}

HRESULT GetActivationFactory(const std::string& class_id) {
  // Without WinRT or its string library no class is registered, so the configured factory result
  // matters only after this check.
  if (!HasWinRt() || !ServiceConfig::Get().has_winrt_string_library)
    return REGDB_E_CLASSNOTREG;
  if (class_id != kToastNotificationManagerClass &&
      class_id != kToastNotificationClass)
    return REGDB_E_CLASSNOTREG;
  return ServiceConfig::Get().toast_activation_factory;
}

HRESULT GetTemplateContent(ToastTemplateType type, ToastXml* xml) {
  if (!xml || (type != ToastImageAndText03 && type != ToastText03))
    return E_INVALIDARG;
  *xml = ToastXml();
  xml->type = type;
  // Both text elements exist from the start, empty, so callers can assign texts[0] and texts[1]
  // directly.
  xml->texts.resize(2);
  xml->has_image_element = type == ToastImageAndText03;
  return S_OK;
}

Toast::Toast(const ToastXml& xml) : xml_(xml) {}

Toast::~Toast() = default;

void Toast::SetEventHandler(scoped_refptr<ToastEventHandler> handler) {
  handler_ = std::move(handler);
}

void Toast::OnToastClicked(int toast_id) {
  // Keeps the toast alive to the end of the method, even if the handler and the Release below drop
  // the other references.
  scoped_refptr<Toast> keep(this);
  // Cleared before the handler runs: a Hide from inside it then finds nothing on screen and does
  // not release the notifier's reference a second time.
  desktop_id_ = 0;
  if (handler_)
    handler_->OnActivated();
  Release();  // The notifier's reference.
}

void Toast::OnToastDismissed(int toast_id) {
  scoped_refptr<Toast> keep(this);
  desktop_id_ = 0;
  if (handler_)
    handler_->OnDismissed();
  Release();
}

void Toast::OnToastFailed(int toast_id, int32_t error) {
  scoped_refptr<Toast> keep(this);
  desktop_id_ = 0;
  if (handler_)
    handler_->OnFailed(error);
  Release();
}

ToastNotifier::ToastNotifier(const std::string& app_id) : app_id_(app_id) {}

ToastNotifier::~ToastNotifier() = default;

HRESULT ToastNotifier::Show(Toast* toast) {
  if (!toast)
    return E_INVALIDARG;
  HRESULT hr = ServiceConfig::Get().toast_show;
  if (FAILED(hr))
    return hr;
  // A toast already on screen is not shown again and takes no second reference, since only one
  // Release will follow.
  if (toast->desktop_id_)
    return S_OK;
  // Taken before the desktop gets the toast as its client, so the pointer it holds stays valid.
  toast->AddRef();
  const ToastXml& xml = toast->xml();
  toast->desktop_id_ = ui::Desktop::Get()->ShowToast(
      toast, TextAt(xml, 0), TextAt(xml, 1), app_id_,
      xml.has_image_element ? xml.image_src : std::string(),
      xml.has_audio && xml.audio_silent);
  return S_OK;
}

HRESULT ToastNotifier::Hide(Toast* toast) {
  if (!toast)
    return E_INVALIDARG;
  HRESULT hr = ServiceConfig::Get().toast_hide;
  if (FAILED(hr))
    return hr;
  // Hiding a toast that was not shown, or has already ended, succeeds without touching the
  // reference count.
  if (!toast->desktop_id_)
    return S_OK;
  ui::Desktop::Get()->HideToast(toast->desktop_id_);
  toast->desktop_id_ = 0;
  toast->Release();
  return S_OK;
}

}  // namespace win
