#include "content/renderer/renderer_web_cookie_jar.h"

#include <unistd.h>

#include <string>

#include "base/logging.h"

#include "content/common/cookie_messages.h"
#include "content/public/common/result_codes.h"
#include "content/public/renderer/render_thread.h"

namespace content {

RendererWebCookieJar::RendererWebCookieJar(IPC::Sender* sender, int routing_id)
    : sender_(sender), routing_id_(routing_id) {}

IPC::Sender* RendererWebCookieJar::GetSender() {
  return sender_ ? sender_ : RenderThread::Get();
}

void RendererWebCookieJar::setCookie(
    const blink::WebURL& url,
    const blink::WebURL& first_party_for_cookies,
    const blink::WebString& cookie) {
  IPC::Sender* sender = GetSender();
  if (sender &&
      !sender->Send(new ViewHostMsg_SetCookie(
          routing_id_, url, first_party_for_cookies, cookie.utf8()))) {
    // The browser closed this renderer's channel, so the cookie was not
    // written; the page's script must not run on as though it had been.
    // Nothing is left for this renderer to do: it ends now.
    LOG(ERROR) << "A cookie could not be written: the browser is gone";
    _exit(RESULT_CODE_NORMAL_EXIT);
  }
}

blink::WebString RendererWebCookieJar::cookies(
    const blink::WebURL& url,
    const blink::WebURL& first_party_for_cookies) {
  std::string cookies;
  IPC::Sender* sender = GetSender();
  if (!sender || !sender->Send(new ViewHostMsg_GetCookies(
                     routing_id_, url, first_party_for_cookies, &cookies))) {
    cookies.clear();
  }
  return blink::WebString::fromUTF8(cookies);
}

}  // namespace content
