/*
 * Serves a page's requests for media devices, geolocation and speech recognition, and sends the
 * answers back to its render view. Start checks a request, records it in requests_ under the
 * page's id and hands it to the matching service. Answers come back through callbacks that look
 * the id up again and drop what is no longer recorded, so a late answer after Cancel does no harm.
 * Replies marked final remove the record before they are sent. Media gets one final reply, while a
 * geolocation watch and a speech session may send many.
 */
#include "content/browser/device_requests/device_request_host.h"

#include "base/bind.h"
#include "base/logging.h"
#include "content/browser/renderer_host/render_view_host_impl.h"
#include "content/common/device_request_messages.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/browser/web_contents.h"
#include "content/public/browser/web_contents_delegate.h"
#include "content/public/common/content_client.h"

namespace content {

namespace {

// Upper limits for strings that come from the page. A device id of exactly 256 characters still
// passes; 257 make Start return false.
constexpr size_t kMaxDeviceIdLength = 256;
constexpr size_t kMaxLanguageLength = 64;

std::unique_ptr<base::DictionaryValue> Event(const char* name) {
  auto reply = std::make_unique<base::DictionaryValue>();
  reply->SetString("event", name);
  return reply;
}

}  // namespace

DeviceRequestHost::DeviceRequestHost(RenderViewHostImpl* render_view_host)
    : render_view_host_(render_view_host), weak_factory_(this) {}

DeviceRequestHost::~DeviceRequestHost() {
  // The map is emptied first, so if stopping a session calls back into this object, the lookup
  // finds no request and nothing is sent from a half-destroyed host.
  std::map<int, Request> requests;
  requests.swap(requests_);
  for (const auto& entry : requests) {
    if (entry.second.geolocation_callback) {
      GeolocationProvider::GetInstance()->RemoveLocationUpdateCallback(
          entry.second.geolocation_callback);
    }
    if (entry.second.speech_session) {
      SpeechRecognitionManager::GetInstance()->AbortSession(
          entry.second.speech_session);
    }
  }
}

// False means a malformed request: nothing was recorded and no reply is sent. True means the page
// gets its answers by message, even when that answer is a refusal. Ids start at 1 because
// RequestOfSession uses 0 for "none".
bool DeviceRequestHost::Start(int request_id,
                              const std::string& service,
                              const GURL& origin,
                              const base::DictionaryValue& params) {
  if (request_id <= 0 || requests_.count(request_id))
    return false;
  if (requests_.size() >= kMaxRequests) {
    // Too many at once: this one is refused, the page goes on.
    auto reply = std::make_unique<base::DictionaryValue>();
    reply->SetBoolean("ok", false);
    reply->SetInteger("error", 2);
    reply->SetString("event", "error");
    reply->SetString("error", "too-many-requests");
    // This id was never recorded, so the End() inside Reply finds nothing to remove and the
    // running requests are left alone.
    Reply(request_id, std::move(reply), true);
    return true;
  }
  Request request;
  request.service = service;
  if (service == "media") {
    std::string audio_id, video_id;
    params.GetString("audioDeviceId", &audio_id);
    params.GetString("videoDeviceId", &video_id);
    if (audio_id.size() > kMaxDeviceIdLength ||
        video_id.size() > kMaxDeviceIdLength)
      return false;
    // Recorded before StartMedia, which may answer before it returns; OnMediaAnswer would ignore
    // an id it does not find.
    requests_[request_id] = request;
    StartMedia(request_id, origin, params);
    return true;
  }
  if (service == "geolocation") {
    requests_[request_id] = request;
    StartGeolocation(request_id, origin, params);
    return true;
  }
  if (service == "speech") {
    std::string lang;
    params.GetString("lang", &lang);
    if (lang.size() > kMaxLanguageLength)
      return false;
    requests_[request_id] = request;
    StartSpeech(request_id, params);
    return true;
  }
  return false;
}

void DeviceRequestHost::Cancel(int request_id) {
  auto it = requests_.find(request_id);
  if (it == requests_.end())
    return;
  // Copied and erased before the services are stopped, so a callback made while stopping no longer
  // finds the request. The page gets no reply to a cancelled request.
  Request request = it->second;
  requests_.erase(it);
  if (request.geolocation_callback) {
    GeolocationProvider::GetInstance()->RemoveLocationUpdateCallback(
        request.geolocation_callback);
  }
  if (request.speech_session)
    SpeechRecognitionManager::GetInstance()->AbortSession(
        request.speech_session);
}

void DeviceRequestHost::Reply(int request_id,
                              std::unique_ptr<base::DictionaryValue> reply,
                              bool final) {
  // The record goes before the message, so the id is free again by the time the page hears of the
  // end. Iterators to this request are invalid after a final reply.
  if (final)
    End(request_id);
  render_view_host_->Send(new DeviceRequestMsg_Reply(
      render_view_host_->GetRoutingID(), request_id, *reply, final));
}

// Unlike Cancel, this does not abort a speech session: the final reply of a recorded speech
// request is sent when its session has already ended.
void DeviceRequestHost::End(int request_id) {
  auto it = requests_.find(request_id);
  if (it == requests_.end())
    return;
  if (it->second.geolocation_callback) {
    GeolocationProvider::GetInstance()->RemoveLocationUpdateCallback(
        it->second.geolocation_callback);
  }
  requests_.erase(it);
}

void DeviceRequestHost::StartMedia(int request_id,
                                   const GURL& origin,
                                   const base::DictionaryValue& params) {
  bool audio = false, video = false;
  params.GetBoolean("audio", &audio);
  params.GetBoolean("video", &video);
  MediaStreamRequest request;
  request.render_process_id = render_view_host_->GetProcess()->GetID();
  request.render_view_id = render_view_host_->GetRoutingID();
  request.security_origin = origin;
  // A kind the page did not ask for is marked MEDIA_NO_SERVICE.
  request.audio_type = audio ? MEDIA_DEVICE_AUDIO_CAPTURE : MEDIA_NO_SERVICE;
  request.video_type = video ? MEDIA_DEVICE_VIDEO_CAPTURE : MEDIA_NO_SERVICE;
  params.GetString("audioDeviceId", &request.requested_audio_device_id);
  params.GetString("videoDeviceId", &request.requested_video_device_id);
  // Bound to a weak pointer because the answer to a permission question may come after this host
  // is gone; the call is then dropped.
  MediaResponseCallback callback =
      base::Bind(&DeviceRequestHost::OnMediaAnswer, weak_factory_.GetWeakPtr(),
                 request_id);
  WebContents* contents = WebContents::FromRenderViewHost(render_view_host_);
  WebContentsDelegate* delegate = contents ? contents->GetDelegate() : nullptr;
  // The refusals below run the same callback as a real answer, so the reply is built in one place.
  // Asking for neither audio nor video is an invalid state.
  if (!audio && !video) {
    callback.Run(MediaStreamDevices(), MEDIA_DEVICE_INVALID_STATE, nullptr);
    return;
  }
  // Without a delegate there is nobody to ask for permission, so the request counts as denied.
  if (!delegate) {
    callback.Run(MediaStreamDevices(), MEDIA_DEVICE_PERMISSION_DENIED, nullptr);
    return;
  }
  delegate->RequestMediaAccessPermission(contents, request, callback);
}

void DeviceRequestHost::OnMediaAnswer(int request_id,
                                      const MediaStreamDevices& devices,
                                      MediaStreamRequestResult result,
                                      MediaStreamUI* ui) {
  // The callback owns |ui| and frees it before the lookup, so it is released for a cancelled
  // request too. Deleting null is harmless.
  delete ui;
  if (!requests_.count(request_id))
    return;
  auto reply = std::make_unique<base::DictionaryValue>();
  if (result != MEDIA_DEVICE_OK || devices.empty()) {
    reply->SetBoolean("ok", false);
    // Success without a device is reported as an invalid state; otherwise the page would get "ok"
    // false together with a result that says OK.
    reply->SetInteger("result", result == MEDIA_DEVICE_OK
                                    ? MEDIA_DEVICE_INVALID_STATE
                                    : result);
    Reply(request_id, std::move(reply), true);
    return;
  }
  auto list = std::make_unique<base::ListValue>();
  for (const MediaStreamDevice& device : devices) {
    auto item = std::make_unique<base::DictionaryValue>();
    // Any type other than video capture is named "audio".
    item->SetString(
        "kind", device.type == MEDIA_DEVICE_VIDEO_CAPTURE ? "video" : "audio");
    item->SetString("id", device.id);
    item->SetString("label", device.name);
    list->Append(std::move(item));
  }
  reply->SetBoolean("ok", true);
  reply->Set("devices", std::move(list));
  Reply(request_id, std::move(reply), true);
}

void DeviceRequestHost::StartGeolocation(int request_id,
                                         const GURL& origin,
                                         const base::DictionaryValue& params) {
  bool watch = false;
  params.GetBoolean("watch", &watch);
  // Start has already made the entry, so this changes it and adds none. It is set before the
  // provider is asked, because OnPosition decides by it whether the request goes on.
  requests_[request_id].watch = watch;
  WebContents* contents = WebContents::FromRenderViewHost(render_view_host_);
  ContentBrowserClient* client =
      GetContentClient() ? GetContentClient()->browser() : nullptr;
  // Permission needs an embedder client that says yes; a missing client or missing contents counts
  // as a refusal.
  if (!client || !contents || !client->AllowGeolocation(contents, origin)) {
    auto reply = std::make_unique<base::DictionaryValue>();
    reply->SetInteger("error", 1);
    reply->SetString("message", "User denied Geolocation");
    Reply(request_id, std::move(reply), true);
    return;
  }
  // Kept so that End, Cancel and the destructor can unregister the callback; until then the
  // provider may go on reporting positions.
  requests_[request_id].geolocation_callback =
      GeolocationProvider::GetInstance()->AddLocationUpdateCallback(
          base::Bind(&DeviceRequestHost::OnPosition, weak_factory_.GetWeakPtr(),
                     request_id));
}

void DeviceRequestHost::OnPosition(int request_id,
                                   const Geoposition& position) {
  // A position may still arrive for a request that has ended or was cancelled; it is ignored.
  auto it = requests_.find(request_id);
  if (it == requests_.end())
    return;
  auto reply = std::make_unique<base::DictionaryValue>();
  if (!position.valid) {
    reply->SetInteger("error", 2);
    reply->SetString("message", "Position unavailable");
    // A watch waits for a position; a single request is answered.
    if (it->second.watch) {
      render_view_host_->Send(new DeviceRequestMsg_Reply(
          render_view_host_->GetRoutingID(), request_id, *reply, false));
      return;
    }
    Reply(request_id, std::move(reply), true);
    return;
  }
  auto coords = std::make_unique<base::DictionaryValue>();
  coords->SetDouble("latitude", position.latitude);
  coords->SetDouble("longitude", position.longitude);
  coords->SetDouble("accuracy", position.accuracy);
  coords->SetDouble("timestamp", position.timestamp);
  reply->Set("position", std::move(coords));
  // One request ends with its first position; a watch stays recorded until Cancel or the
  // destructor. The flag is read before Reply runs, since a final reply erases the entry |it|
  // points to.
  Reply(request_id, std::move(reply), !it->second.watch);
}

void DeviceRequestHost::StartSpeech(int request_id,
                                    const base::DictionaryValue& params) {
  SpeechRecognitionSessionConfig config;
  // A parameter the page left out keeps the default of the config.
  params.GetString("lang", &config.language);
  params.GetBoolean("continuous", &config.continuous);
  params.GetBoolean("interimResults", &config.interim_results);
  config.initial_context.render_process_id =
      render_view_host_->GetProcess()->GetID();
  config.initial_context.render_view_id = render_view_host_->GetRoutingID();
  SpeechRecognitionManager* manager = SpeechRecognitionManager::GetInstance();
  const int session = manager->CreateSession(config, this);
  // Stored between creating and starting the session, because OnRecognitionStart finds its request
  // by this id and may be called as soon as the session starts.
  requests_[request_id].speech_session = session;
  manager->StartSession(session);
}

// The session's events carry only the session id, so the request is found by a search;
// kMaxRequests keeps it short. Callers take 0 as "no longer wanted" and send nothing.
int DeviceRequestHost::RequestOfSession(int session_id) const {
  for (const auto& entry : requests_) {
    if (entry.second.speech_session == session_id)
      return entry.first;
  }
  return 0;
}

void DeviceRequestHost::OnRecognitionStart(int session_id) {
  if (int request_id = RequestOfSession(session_id))
    Reply(request_id, Event("start"), false);
}

void DeviceRequestHost::OnRecognitionResult(int session_id,
                                            const std::string& transcript,
                                            double confidence) {
  int request_id = RequestOfSession(session_id);
  if (!request_id)
    return;
  auto reply = Event("result");
  reply->SetString("transcript", transcript);
  reply->SetDouble("confidence", confidence);
  // Not final: a session may deliver further results, and its request closes with "end".
  Reply(request_id, std::move(reply), false);
}

void DeviceRequestHost::OnRecognitionError(int session_id,
                                           const std::string& error) {
  int request_id = RequestOfSession(session_id);
  if (!request_id)
    return;
  auto reply = Event("error");
  reply->SetString("error", error);
  // An error does not close the request either; it stays recorded until OnRecognitionEnd sends the
  // final "end".
  Reply(request_id, std::move(reply), false);
}

void DeviceRequestHost::OnRecognitionEnd(int session_id) {
  if (int request_id = RequestOfSession(session_id)) {
    // The session is over, so its id is cleared before the final reply and no lookup or cleanup
    // can reach for it again.
    requests_[request_id].speech_session = 0;
    Reply(request_id, Event("end"), true);
  }
}

}  // namespace content
