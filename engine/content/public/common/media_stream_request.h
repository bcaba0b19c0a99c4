// A page's request for capture devices (getUserMedia) and the answer the
// embedder gives through its callback.

#ifndef CONTENT_PUBLIC_COMMON_MEDIA_STREAM_REQUEST_H_
#define CONTENT_PUBLIC_COMMON_MEDIA_STREAM_REQUEST_H_

#include <string>
#include <vector>

#include "base/callback.h"
#include "url/gurl.h"

namespace content {

enum MediaStreamType {
  MEDIA_NO_SERVICE = 0,
  MEDIA_DEVICE_AUDIO_CAPTURE = 1,
  MEDIA_DEVICE_VIDEO_CAPTURE = 2,
};

enum MediaStreamRequestResult {
  MEDIA_DEVICE_OK = 0,
  MEDIA_DEVICE_PERMISSION_DENIED = 1,
  MEDIA_DEVICE_PERMISSION_DISMISSED = 2,
  MEDIA_DEVICE_INVALID_STATE = 3,
  MEDIA_DEVICE_NO_HARDWARE = 4,
};

struct MediaStreamDevice {
  MediaStreamDevice() = default;
  MediaStreamDevice(MediaStreamType type,
                    const std::string& id,
                    const std::string& name)
      : type(type), id(id), name(name) {}
  MediaStreamType type = MEDIA_NO_SERVICE;
  std::string id;
  std::string name;
};

using MediaStreamDevices = std::vector<MediaStreamDevice>;

struct MediaStreamRequest {
  int render_process_id = 0;
  int render_view_id = 0;
  GURL security_origin;
  MediaStreamType audio_type = MEDIA_NO_SERVICE;
  MediaStreamType video_type = MEDIA_NO_SERVICE;
  // Empty: any device of the type.
  std::string requested_audio_device_id;
  std::string requested_video_device_id;
};

// The engine shows no capture indicator; the answer's user-interface
// object is always null.
class MediaStreamUI {
 public:
  virtual ~MediaStreamUI() {}
};

using MediaResponseCallback =
    base::Callback<void(const MediaStreamDevices& devices,
                        MediaStreamRequestResult result,
                        MediaStreamUI* ui)>;

}  // namespace content

#endif  // CONTENT_PUBLIC_COMMON_MEDIA_STREAM_REQUEST_H_
