/*
 * Tests which capture devices a request receives, given the app's permissions and the devices the
 * desktop lists. Each case builds an app with AppWith(), sends a request through
 * GrantMediaStreamRequest and lets Record() copy the reply into an Answer. The desktop and the
 * ExtensionsClient pointer are shared global state, so they are set up at the start and reset at
 * the end. The last part removes the microphones and asks again.
 */
#include "src/browser/media_capture_util.h"

#include <string>
#include <vector>

#include "base/bind.h"
#include "base/values.h"
#include "extensions/common/extension.h"
#include "gtest/gtest.h"
#include "src/common/shell_extensions_client.h"
#include "ui/desktop/desktop.h"

namespace extensions {
namespace {

// The flag tells a callback that ran from one that did not, since an empty id list is also a valid
// reply.
struct Answer {
  std::vector<std::string> ids;
  int result = -1;
  bool called = false;
};

// The Answer pointer is bound ahead of the callback's own arguments, so the Answer must outlive
// the callback. Ids are appended, which is why each request gets a fresh Answer.
void Record(Answer* answer,
            const content::MediaStreamDevices& devices,
            content::MediaStreamRequestResult result,
            content::MediaStreamUI* ui) {
  EXPECT_FALSE(ui);
  answer->called = true;
  answer->result = result;
  for (const content::MediaStreamDevice& device : devices)
    answer->ids.push_back(device.id);
}

// Builds the smallest manifest that Create accepts plus the given permissions. Callers pass get()
// on the returned temporary, which keeps the app alive until the end of that full call expression.
scoped_refptr<const Extension> AppWith(
    const std::vector<std::string>& permissions) {
  base::DictionaryValue manifest;
  manifest.SetString("name", "quorvel");
  manifest.SetString("version", "1");
  manifest.SetInteger("manifest_version", 2);
  auto list = std::make_unique<base::ListValue>();
  for (const std::string& permission : permissions)
    list->AppendString(permission);
  manifest.Set("permissions", std::move(list));
  std::string error;
  scoped_refptr<const Extension> app =
      Extension::Create(base::FilePath("/opt/app"), Manifest::INTERNAL,
                        manifest, Extension::NO_FLAGS, &error);
  EXPECT_TRUE(app) << error;
  return app;
}

TEST(MediaCaptureUtilTest, DevicesThePermissionsAllow) {
  ShellExtensionsClient client;
  ExtensionsClient::Set(&client);
  // Starts from the default devices, which the expected ids rely on; the USB microphone is then
  // added to them.
  ui::Desktop::ResetForTesting();
  ui::Desktop::Get()->AddMediaDevice({"usb-mic", "USB", false});
  struct Case {
    std::vector<std::string> permissions;
    bool audio;
    bool video;
    const char* audio_id;
    std::vector<std::string> expected;
  } cases[] = {
      {{"audioCapture"}, true, false, "", {"default-microphone"}},
      {{"audioCapture"}, true, false, "usb-mic", {"usb-mic"}},
      {{"audioCapture"}, true, false, "missing", {}},
      {{}, true, false, "", {}},
      {{"audioCapture"}, true, true, "", {"default-microphone"}},
      {{"audioCapture", "videoCapture"},
       true,
       true,
       "",
       {"default-microphone", "default-camera"}},
      {{"videoCapture"}, false, true, "", {"default-camera"}},
  };
  for (const Case& c : cases) {
    content::MediaStreamRequest request;
    request.audio_type = c.audio ? content::MEDIA_DEVICE_AUDIO_CAPTURE
                                 : content::MEDIA_NO_SERVICE;
    request.video_type = c.video ? content::MEDIA_DEVICE_VIDEO_CAPTURE
                                 : content::MEDIA_NO_SERVICE;
    request.requested_audio_device_id = c.audio_id;
    Answer answer;
    media_capture_util::GrantMediaStreamRequest(nullptr, request,
                                                base::Bind(&Record, &answer),
                                                AppWith(c.permissions).get());
    // Checked right after the call, so the callback must run before GrantMediaStreamRequest
    // returns.
    ASSERT_TRUE(answer.called);
    EXPECT_EQ(answer.ids, c.expected) << c.audio_id;
    // One granted device is enough for OK: asking for audio and video with only "audioCapture"
    // gives the microphone alone and still succeeds. The unknown id "missing" gets no fallback to
    // the default microphone, so its list is empty and the result is an invalid state.
    EXPECT_EQ(answer.result, c.expected.empty()
                                 ? content::MEDIA_DEVICE_INVALID_STATE
                                 : content::MEDIA_DEVICE_OK);
  }
  // No microphone at all.
  ui::Desktop::Get()->RemoveMediaDevice("default-microphone");
  // With both microphones gone, the permission alone cannot satisfy the request.
  ui::Desktop::Get()->RemoveMediaDevice("usb-mic");
  content::MediaStreamRequest request;
  request.audio_type = content::MEDIA_DEVICE_AUDIO_CAPTURE;
  Answer answer;
  media_capture_util::GrantMediaStreamRequest(nullptr, request,
                                              base::Bind(&Record, &answer),
                                              AppWith({"audioCapture"}).get());
  EXPECT_EQ(answer.result, content::MEDIA_DEVICE_INVALID_STATE);
  ui::Desktop::ResetForTesting();
  ExtensionsClient::Set(nullptr);
}

}  // namespace
}  // namespace extensions
