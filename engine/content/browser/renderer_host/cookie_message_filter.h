// document.cookie of one renderer, on the IO thread: answers the cookie
// messages from the request context's cookie store once it has answered.
// A URL the renderer may not request gets no cookies and sets none.

#ifndef CONTENT_BROWSER_RENDERER_HOST_COOKIE_MESSAGE_FILTER_H_
#define CONTENT_BROWSER_RENDERER_HOST_COOKIE_MESSAGE_FILTER_H_

#include <string>

#include "content/public/browser/browser_message_filter.h"

class GURL;

namespace net {
class CookieStore;
}

namespace content {

class ResourceContext;

class CookieMessageFilter : public BrowserMessageFilter {
 public:
  // |resource_context| (not owned, may be null: no cookies) lives until the
  // IO thread ends.
  CookieMessageFilter(int child_id, ResourceContext* resource_context);

  // BrowserMessageFilter:
  bool OnMessageReceived(const IPC::Message& message) override;

 private:
  ~CookieMessageFilter() override;

  void OnGetCookies(const GURL& url,
                    const GURL& first_party_for_cookies,
                    IPC::Message* reply);
  void OnSetCookie(const GURL& url,
                   const GURL& first_party_for_cookies,
                   const std::string& cookie,
                   IPC::Message* reply);
  void SendGetCookiesReply(IPC::Message* reply, const std::string& cookies);
  void SendSetCookieReply(IPC::Message* reply, bool success);

  // Null when the renderer may not touch |url|'s cookies or there is no
  // store.
  net::CookieStore* StoreFor(const GURL& url, const char* what);

  const int child_id_;
  ResourceContext* const resource_context_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_RENDERER_HOST_COOKIE_MESSAGE_FILTER_H_
