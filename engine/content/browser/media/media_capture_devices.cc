/*
 * Lists the desktop's microphones and cameras, asking again on each call and keeping no list of
 * its own between changes.
 */
#include "content/public/browser/media_capture_devices.h"

#include "ui/desktop/desktop.h"

namespace content {

// static
MediaCaptureDevices* MediaCaptureDevices::GetInstance() {
  static auto* devices = new MediaCaptureDevices();
  return devices;
}

MediaCaptureDevices::MediaCaptureDevices() = default;

void MediaCaptureDevices::Refresh() {
  // Emptied first, or each call would add the same devices again.
  audio_.clear();
  video_.clear();
  for (const ui::Desktop::MediaDevice& device :
       ui::Desktop::Get()->media_devices()) {
    if (device.video)
      video_.emplace_back(MEDIA_DEVICE_VIDEO_CAPTURE, device.id, device.name);
    else
      audio_.emplace_back(MEDIA_DEVICE_AUDIO_CAPTURE, device.id, device.name);
  }
}

// Either getter refills both lists, so copy the result if it must outlast the next call.
const MediaStreamDevices& MediaCaptureDevices::GetAudioCaptureDevices() {
  Refresh();
  return audio_;
}

const MediaStreamDevices& MediaCaptureDevices::GetVideoCaptureDevices() {
  Refresh();
  return video_;
}

}  // namespace content
