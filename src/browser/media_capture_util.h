// Capture-device requests of the built-in app's contents: the devices the
// request names, when the app's manifest holds the matching permission
// ("audioCapture", "videoCapture"); and the grant of the "file" scheme to
// an app contents' renderer. UI thread.

#ifndef QV_SRC_BROWSER_MEDIA_CAPTURE_UTIL_H_
#define QV_SRC_BROWSER_MEDIA_CAPTURE_UTIL_H_

#include "content/public/common/media_stream_request.h"

namespace base {
class DictionaryValue;
}

namespace content {
class WebContents;
}

namespace extensions {

class Extension;

namespace media_capture_util {

// Answers |callback| with (devices, result, no user-interface object): the
// device with the requested id (else the first) of each type asked for
// and allowed; MEDIA_DEVICE_OK when the list holds one, else
// MEDIA_DEVICE_INVALID_STATE.
void GrantMediaStreamRequest(content::WebContents* web_contents,
                             const content::MediaStreamRequest& request,
                             const content::MediaResponseCallback& callback,
                             const Extension* extension);

// Whether |extension| may capture |type|; a missing permission is logged.
bool VerifyMediaAccessPermission(content::MediaStreamType type,
                                 const Extension* extension);

}  // namespace media_capture_util

// Lets the renderer of an app window's |web_contents| read "file" URLs,
// unless the window's |options| set "qvdisable".
void GrantFileSchemeToAppContents(content::WebContents* web_contents,
                                  const base::DictionaryValue* options);

}  // namespace extensions

#endif  // QV_SRC_BROWSER_MEDIA_CAPTURE_UTIL_H_
