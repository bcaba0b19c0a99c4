// The WinRT toast service, as far as notification code uses it: the string
// library and activation factories that tell whether toasts exist, the
// toast templates (text elements, an image element, audio), and a notifier
// that shows a toast on the desktop model and reports its events. Toasts
// exist from Windows 8 on (win::ServiceConfig can take them away).

#ifndef WIN_TOAST_SERVICE_H_
#define WIN_TOAST_SERVICE_H_

#include <string>
#include <vector>

#include "base/memory/ref_counted.h"
#include "ui/desktop/desktop.h"
#include "win/win_types.h"

namespace win {

inline constexpr char kWinRtStringLibrary[] =
    "API-MS-WIN-CORE-WINRT-STRING-L1-1-0.DLL";
inline constexpr char kToastNotificationManagerClass[] =
    "Windows.UI.Notifications.ToastNotificationManager";
inline constexpr char kToastNotificationClass[] =
    "Windows.UI.Notifications.ToastNotification";
// HRESULT_FROM_WIN32(ERROR_NOT_FOUND).
inline constexpr HRESULT kElementNotFound = static_cast<HRESULT>(0x80070490);

// LoadLibrary of a system library by name; false when it does not exist.
bool LoadSystemLibrary(const std::string& name);
// RoGetActivationFactory of a runtime class.
HRESULT GetActivationFactory(const std::string& class_id);

enum ToastTemplateType {
  ToastImageAndText03 = 2,
  ToastText03 = 6,
};

// A toast's content: the template's text elements (in order), its image
// element's source when the template has one, and the audio element.
struct ToastXml {
  ToastTemplateType type = ToastText03;
  std::vector<std::string> texts;
  bool has_image_element = false;
  std::string image_src;
  bool has_audio = false;
  bool audio_silent = false;
};

// ToastNotificationManagerStatics::GetTemplateContent.
HRESULT GetTemplateContent(ToastTemplateType type, ToastXml* xml);

// Hears one toast's events (the platform holds a counted reference).
class ToastEventHandler : public base::RefCounted<ToastEventHandler> {
 public:
  virtual HRESULT OnActivated() = 0;
  virtual HRESULT OnDismissed() = 0;
  virtual HRESULT OnFailed(HRESULT error) = 0;

 protected:
  friend class base::RefCounted<ToastEventHandler>;
  virtual ~ToastEventHandler() = default;
};

class Toast : public base::RefCounted<Toast>, public ui::Desktop::ToastClient {
 public:
  explicit Toast(const ToastXml& xml);

  Toast(const Toast&) = delete;
  Toast& operator=(const Toast&) = delete;

  const ToastXml& xml() const { return xml_; }
  void SetEventHandler(scoped_refptr<ToastEventHandler> handler);

 private:
  friend class base::RefCounted<Toast>;
  friend class ToastNotifier;
  ~Toast() override;

  // ui::Desktop::ToastClient:
  void OnToastClicked(int toast_id) override;
  void OnToastDismissed(int toast_id) override;
  void OnToastFailed(int toast_id, int32_t error) override;

  ToastXml xml_;
  scoped_refptr<ToastEventHandler> handler_;
  int desktop_id_ = 0;
};

class ToastNotifier {
 public:
  explicit ToastNotifier(const std::string& app_id);
  ~ToastNotifier();

  ToastNotifier(const ToastNotifier&) = delete;
  ToastNotifier& operator=(const ToastNotifier&) = delete;

  const std::string& app_id() const { return app_id_; }
  // The notifier keeps |toast| while it is on the screen.
  HRESULT Show(Toast* toast);
  HRESULT Hide(Toast* toast);

 private:
  std::string app_id_;
};

}  // namespace win

#endif  // WIN_TOAST_SERVICE_H_
