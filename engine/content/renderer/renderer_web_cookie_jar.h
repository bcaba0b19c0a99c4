// The cookie jar of a renderer's frames: document.cookie asks the browser's
// cookie store with sync messages on the frame's route, so every page of
// an app shares one store and a read sees the write before it.

#ifndef CONTENT_RENDERER_RENDERER_WEB_COOKIE_JAR_H_
#define CONTENT_RENDERER_RENDERER_WEB_COOKIE_JAR_H_

#include "blink/public/web/web_cookie_jar.h"

namespace IPC {
class Sender;
}

namespace content {

class RendererWebCookieJar : public blink::WebCookieJar {
 public:
  // |sender| (not owned) outlives the jar; null: the render thread's, taken
  // at each call (none: no cookies).
  RendererWebCookieJar(IPC::Sender* sender, int routing_id);
  RendererWebCookieJar(const RendererWebCookieJar&) = delete;
  RendererWebCookieJar& operator=(const RendererWebCookieJar&) = delete;

  // blink::WebCookieJar:
  void setCookie(const blink::WebURL& url,
                 const blink::WebURL& first_party_for_cookies,
                 const blink::WebString& cookie) override;
  blink::WebString cookies(
      const blink::WebURL& url,
      const blink::WebURL& first_party_for_cookies) override;

 private:
  IPC::Sender* GetSender();

  IPC::Sender* const sender_;
  const int routing_id_;
};

}  // namespace content

#endif  // CONTENT_RENDERER_RENDERER_WEB_COOKIE_JAR_H_
