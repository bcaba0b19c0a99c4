// The capture devices of the machine (the desktop's microphones and
// cameras). UI thread.

#ifndef CONTENT_PUBLIC_BROWSER_MEDIA_CAPTURE_DEVICES_H_
#define CONTENT_PUBLIC_BROWSER_MEDIA_CAPTURE_DEVICES_H_

#include "content/public/common/media_stream_request.h"

namespace content {

class MediaCaptureDevices {
 public:
  static MediaCaptureDevices* GetInstance();
  const MediaStreamDevices& GetAudioCaptureDevices();
  const MediaStreamDevices& GetVideoCaptureDevices();

 private:
  MediaCaptureDevices();
  void Refresh();
  MediaStreamDevices audio_;
  MediaStreamDevices video_;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_MEDIA_CAPTURE_DEVICES_H_
