/*
 * Decides which capture devices an app's page gets and lets an app's renderer use file URLs.
 * GrantMediaStreamRequest() treats audio and video separately: each needs a device-capture type,
 * the manifest permission and a matching device, and what passes goes into one list for the
 * callback. The file grant stands on its own and shares no state with the rest.
 */
#include "src/browser/media_capture_util.h"

#include "base/logging.h"
#include "base/values.h"
#include "content/public/browser/child_process_security_policy.h"
#include "content/public/browser/media_capture_devices.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/browser/web_contents.h"
#include "extensions/common/extension.h"

namespace extensions {

namespace media_capture_util {

namespace {

// The device |requested_id| names, else the first; null when none.
const content::MediaStreamDevice* FindDevice(
    const content::MediaStreamDevices& devices,
    const std::string& requested_id) {
  if (devices.empty())
    return nullptr;
  // An empty id states no preference. The result points into |devices|, so it is valid only as
  // long as that list.
  if (requested_id.empty())
    return &devices.front();
  for (const content::MediaStreamDevice& device : devices) {
    if (device.id == requested_id)
      return &device;
  }
  // An id that matches nothing gives null; it does not fall back to the first device.
  return nullptr;
}

}  // namespace

// Each device type has its own permission, and a null extension holds neither. Any other type is
// refused without a log entry.
bool VerifyMediaAccessPermission(content::MediaStreamType type,
                                 const Extension* extension) {
  if (type == content::MEDIA_DEVICE_AUDIO_CAPTURE) {
    if (extension && extension->HasAPIPermission("audioCapture"))
      return true;
    LOG(ERROR)
        << "Audio capture request but no audioCapture permission in manifest.";
    return false;
  }
  if (type == content::MEDIA_DEVICE_VIDEO_CAPTURE) {
    if (extension && extension->HasAPIPermission("videoCapture"))
      return true;
    LOG(ERROR)
        << "Video capture request but no videoCapture permission in manifest.";
    return false;
  }
  return false;
}

void GrantMediaStreamRequest(content::WebContents* web_contents,
                             const content::MediaStreamRequest& request,
                             const content::MediaResponseCallback& callback,
                             const Extension* extension) {
  content::MediaStreamDevices devices;
  content::MediaCaptureDevices* capture =
      content::MediaCaptureDevices::GetInstance();
  if (request.audio_type == content::MEDIA_DEVICE_AUDIO_CAPTURE &&
      VerifyMediaAccessPermission(request.audio_type, extension)) {
    if (const content::MediaStreamDevice* device =
            FindDevice(capture->GetAudioCaptureDevices(),
                       request.requested_audio_device_id))
      devices.push_back(*device);
  }
  if (request.video_type == content::MEDIA_DEVICE_VIDEO_CAPTURE &&
      VerifyMediaAccessPermission(request.video_type, extension)) {
    if (const content::MediaStreamDevice* device =
            FindDevice(capture->GetVideoCaptureDevices(),
                       request.requested_video_device_id))
      devices.push_back(*device);
  }
  // The callback also runs when nothing was granted. If both kinds are asked for and only audio is
  // allowed, the list holds the audio device alone and the result is still MEDIA_DEVICE_OK.
  callback.Run(devices,
               devices.empty() ? content::MEDIA_DEVICE_INVALID_STATE
                               : content::MEDIA_DEVICE_OK,
               nullptr);
}

}  // namespace media_capture_util

void GrantFileSchemeToAppContents(content::WebContents* web_contents,
                                  const base::DictionaryValue* options) {
  bool disabled = false;
  // A missing or non-boolean "qvdisable" leaves |disabled| false, so only an explicit true stops
  // the grant.
  if (options && options->GetBoolean("qvdisable", &disabled) && disabled)
    return;
  content::RenderProcessHost* process =
      web_contents ? web_contents->GetRenderProcessHost() : nullptr;
  if (!process)
    return;
  // The grant is tied to the process id, so it covers whatever that renderer process hosts, not
  // just these contents.
  content::ChildProcessSecurityPolicy::GetInstance()->GrantScheme(
      process->GetID(), "file");
}

}  // namespace extensions
