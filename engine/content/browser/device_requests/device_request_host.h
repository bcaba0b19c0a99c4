// The browser's side of a view's device and service requests
// (DeviceRequestHostMsg_*). Services and their dictionaries:
//
// "media" (getUserMedia): params {audio, video (booleans), audioDeviceId,
//   videoDeviceId}; the contents' delegate decides
//   (RequestMediaAccessPermission). Reply (final): {ok: true, devices:
//   [{kind: "audio"|"video", id, label}]} or {ok: false, result}.
// "geolocation": params {watch}; the browser client decides
//   (AllowGeolocation), the geolocation provider answers. Replies
//   {position: {latitude, longitude, accuracy, timestamp}} or {error: 1
//   (denied) | 2 (unavailable), message}; final unless a watch.
// "speech": params {lang, continuous, interimResults}; the
//   speech-recognition manager and its delegate. Replies {event: "start"},
//   {event: "result", transcript, confidence}, {event: "error", error},
//   {event: "end"} (final).
//
// UI thread; lives as long as its view host.

#ifndef CONTENT_BROWSER_DEVICE_REQUESTS_DEVICE_REQUEST_HOST_H_
#define CONTENT_BROWSER_DEVICE_REQUESTS_DEVICE_REQUEST_HOST_H_

#include <map>
#include <string>

#include "base/memory/weak_ptr.h"
#include "base/values.h"
#include "content/browser/geolocation/geolocation_provider.h"
#include "content/public/browser/speech_recognition_manager.h"
#include "content/public/common/media_stream_request.h"
#include "url/gurl.h"

namespace content {

class RenderViewHostImpl;

class DeviceRequestHost : public SpeechRecognitionEventListener {
 public:
  explicit DeviceRequestHost(RenderViewHostImpl* render_view_host);
  ~DeviceRequestHost() override;
  DeviceRequestHost(const DeviceRequestHost&) = delete;
  DeviceRequestHost& operator=(const DeviceRequestHost&) = delete;

  // False when the request is malformed (a bad message).
  bool Start(int request_id,
             const std::string& service,
             const GURL& origin,
             const base::DictionaryValue& params);
  void Cancel(int request_id);

  // Requests alive at a time, per view.
  static constexpr size_t kMaxRequests = 64;

  // SpeechRecognitionEventListener:
  void OnRecognitionStart(int session_id) override;
  void OnRecognitionResult(int session_id,
                           const std::string& transcript,
                           double confidence) override;
  void OnRecognitionError(int session_id, const std::string& error) override;
  void OnRecognitionEnd(int session_id) override;

 private:
  struct Request {
    std::string service;
    int geolocation_callback = 0;
    bool watch = false;
    int speech_session = 0;
  };

  void Reply(int request_id,
             std::unique_ptr<base::DictionaryValue> reply,
             bool final);
  void StartMedia(int request_id,
                  const GURL& origin,
                  const base::DictionaryValue& params);
  void OnMediaAnswer(int request_id,
                     const MediaStreamDevices& devices,
                     MediaStreamRequestResult result,
                     MediaStreamUI* ui);
  void StartGeolocation(int request_id,
                        const GURL& origin,
                        const base::DictionaryValue& params);
  void OnPosition(int request_id, const Geoposition& position);
  void StartSpeech(int request_id, const base::DictionaryValue& params);
  int RequestOfSession(int session_id) const;
  void End(int request_id);

  RenderViewHostImpl* render_view_host_;
  std::map<int, Request> requests_;
  base::WeakPtrFactory<DeviceRequestHost> weak_factory_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_DEVICE_REQUESTS_DEVICE_REQUEST_HOST_H_
