// Told of pages a document asks to prerender (<link rel="prerender">).
// The engine prerenders nothing itself; the client decides what to do.

#ifndef BLINK_PUBLIC_WEB_WEB_PRERENDERER_CLIENT_H_
#define BLINK_PUBLIC_WEB_WEB_PRERENDERER_CLIENT_H_

#include "url/gurl.h"

namespace blink {

class WebPrerendererClient {
 public:
  // A prerender of |url| is about to be added by a document of the view.
  virtual void willAddPrerender(const GURL& url) = 0;

 protected:
  virtual ~WebPrerendererClient() = default;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_PRERENDERER_CLIENT_H_
