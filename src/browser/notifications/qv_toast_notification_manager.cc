#include "src/browser/notifications/qv_toast_notification_manager.h"

#include <stdlib.h>
#include <unistd.h>

#include <vector>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "content/public/browser/browser_thread.h"
#include "src/browser/notifications/toast_event_handler.h"
#include "src/qv_package.h"
#include "src/qv_shell.h"
#include "ui/gfx/codec/png_codec.h"
#include "ui/gfx/skia/sk_bitmap.h"
#include "url/file_url.h"

namespace qv {

namespace {

// The platform's limit for an image source (MAX_PATH).
constexpr size_t kMaxImageSource = 260;

enum CachedAnswer { kNotTested, kUsable, kNotUsable };

bool g_toasts_off = false;
CachedAnswer g_toast_support = kNotTested;
CachedAnswer g_string_library = kNotTested;

std::string ApplicationId() {
  Package* package = content::Shell::GetPackage();
  if (!package || !package->root())
    return std::string();
  std::string app_id;
  if (package->root()->GetString("app-id", &app_id))
    return app_id;
  return package->GetName();
}

// A new temporary file named "NTF..." in the system's temporary folder.
bool WriteTemporaryPng(const SkBitmap& icon, base::FilePath* path) {
  std::vector<unsigned char> png;
  if (!gfx::PNGCodec::EncodeBGRASkBitmap(icon, false, &png))
    return false;
  base::FilePath dir;
  if (!base::GetTempDir(&dir))
    return false;
  std::string name = dir.Append("NTFXXXXXX").value();
  int fd = mkstemp(&name[0]);
  if (fd < 0)
    return false;
  close(fd);
  *path = base::FilePath(name);
  std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
  return base::WriteFile(*path, bytes);
}

}  // namespace

QvToastNotificationManager::QvToastNotificationManager() = default;

QvToastNotificationManager::~QvToastNotificationManager() = default;

// static
bool QvToastNotificationManager::IsToastSupported() {
  if (g_toasts_off)
    return false;
  if (g_toast_support != kNotTested)
    return g_toast_support == kUsable;
  if (g_string_library == kNotTested) {
    g_string_library =
        win::LoadSystemLibrary(win::kWinRtStringLibrary) ? kUsable : kNotUsable;
  }
  if (g_string_library != kUsable)
    return false;
  g_toast_support =
      SUCCEEDED(win::GetActivationFactory(win::kToastNotificationManagerClass))
          ? kUsable
          : kNotUsable;
  return g_toast_support == kUsable;
}

// static
void QvToastNotificationManager::SetToastsOff() {
  g_toasts_off = true;
}

// static
void QvToastNotificationManager::ResetForTesting() {
  g_toasts_off = false;
  g_toast_support = kNotTested;
  g_string_library = kNotTested;
}

bool QvToastNotificationManager::Initialize() {
  DCHECK(content::BrowserThread::CurrentlyOn(content::BrowserThread::UI));
  has_statics_ =
      SUCCEEDED(win::GetActivationFactory(win::kToastNotificationManagerClass));
  if (!has_statics_)
    return false;
  notifier_ = std::make_unique<win::ToastNotifier>(ApplicationId());
  return true;
}

// static
bool QvToastNotificationManager::GetImageSource(const GURL& icon_url,
                                                const SkBitmap& icon,
                                                std::string* source) {
  source->clear();
  if (icon_url.SchemeIsFile() && !icon.isNull()) {
    *source = icon_url.spec();
  } else if (!icon.drawsNothing()) {
    base::FilePath path;
    if (!WriteTemporaryPng(icon, &path)) {
      LOG(ERROR) << "Cannot write the notification's icon";
      return false;
    }
    // A file URL of the path: an absolute POSIX path already begins with
    // the slash that "file:///" would add again.
    *source = net::FilePathToFileURL(path).spec();
  }
  // A cut-off path would name another file.
  return source->size() <= kMaxImageSource;
}

bool QvToastNotificationManager::BuildContent(
    const content::PlatformNotificationData& data,
    const SkBitmap& icon,
    win::ToastXml* xml) {
  std::string image_source;
  if (!GetImageSource(data.icon, icon, &image_source))
    return false;
  win::ToastTemplateType type =
      image_source.empty() ? win::ToastText03 : win::ToastImageAndText03;
  if (FAILED(win::GetTemplateContent(type, xml)))
    return false;
  if (xml->texts.size() < 2)
    return false;  // E_INVALIDARG: the template cannot hold title and body.
  xml->texts[0] = base::UTF16ToUTF8(data.title);
  xml->texts[1] = base::UTF16ToUTF8(data.body);
  if (!image_source.empty())
    xml->image_src = image_source;
  xml->has_audio = true;
  xml->audio_silent = true;
  return true;
}

bool QvToastNotificationManager::AddDesktopNotification(
    const content::PlatformNotificationData& notification_data,
    int render_process_id,
    int notification_id,
    const SkBitmap& icon) {
  if (!has_statics_ && !Initialize())
    return false;
  win::ToastXml xml;
  if (!BuildContent(notification_data, icon, &xml))
    return false;
  if (FAILED(win::GetActivationFactory(win::kToastNotificationClass)))
    return false;
  scoped_refptr<win::Toast> toast(new win::Toast(xml));
  // An earlier toast under the same id is released.
  notifications_[notification_id] = toast;
  toast->SetEventHandler(
      scoped_refptr<win::ToastEventHandler>(new ToastEventHandler(
          render_process_id, notification_id, notification_data, icon)));
  if (FAILED(notifier_->Show(toast.get()))) {
    notifications_.erase(notification_id);
    return false;
  }
  DesktopNotificationPostDisplay(render_process_id, notification_id);
  return true;
}

bool QvToastNotificationManager::Cancel(int notification_id) {
  auto it = notifications_.find(notification_id);
  if (it == notifications_.end())
    return false;
  scoped_refptr<win::Toast> toast = it->second;
  notifications_.erase(it);
  return SUCCEEDED(notifier_->Hide(toast.get()));
}

bool QvToastNotificationManager::IsShown(int notification_id) const {
  return notifications_.count(notification_id) > 0;
}

void QvToastNotificationManager::OnToastFailed(int notification_id) {
  notifications_.erase(notification_id);
}

}  // namespace qv
