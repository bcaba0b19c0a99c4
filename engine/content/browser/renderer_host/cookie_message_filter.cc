#include "content/browser/renderer_host/cookie_message_filter.h"

#include "base/bind.h"
#include "base/logging.h"
#include "content/browser/child_process_security_policy_impl.h"
#include "content/common/cookie_messages.h"
#include "content/public/browser/resource_context.h"
#include "net/cookies/cookie_options.h"
#include "net/cookies/cookie_store.h"
#include "net/url_request/url_request_context.h"
#include "url/gurl.h"

namespace content {

CookieMessageFilter::CookieMessageFilter(int child_id,
                                         ResourceContext* resource_context)
    : BrowserMessageFilter(ViewMsgStart),
      child_id_(child_id),
      resource_context_(resource_context) {
  set_render_process_id(child_id);
}

CookieMessageFilter::~CookieMessageFilter() = default;

bool CookieMessageFilter::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(CookieMessageFilter, message)
  IPC_MESSAGE_HANDLER_DELAY_REPLY(ViewHostMsg_GetCookies, OnGetCookies)
  IPC_MESSAGE_HANDLER_DELAY_REPLY(ViewHostMsg_SetCookie, OnSetCookie)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

net::CookieStore* CookieMessageFilter::StoreFor(const GURL& url,
                                                const char* what) {
  ChildProcessSecurityPolicyImpl* policy =
      ChildProcessSecurityPolicyImpl::GetInstance();
  if (!url.is_valid() || !policy->CanRequestURL(child_id_, url) ||
      !policy->CanAccessCookiesForOrigin(child_id_, url)) {
    LOG(ERROR) << "Renderer " << child_id_ << " may not " << what
               << " the cookies of " << url.possibly_invalid_spec()
               << "; refused";
    return nullptr;
  }
  net::URLRequestContext* context =
      ResourceContext::LiveRequestContext(resource_context_);
  return context ? context->cookie_store() : nullptr;
}

void CookieMessageFilter::OnGetCookies(const GURL& url,
                                       const GURL& first_party_for_cookies,
                                       IPC::Message* reply) {
  net::CookieStore* store = StoreFor(url, "read");
  if (!store) {
    SendGetCookiesReply(reply, std::string());
    return;
  }
  // The default options leave HttpOnly cookies out: the reader is a script.
  store->GetCookiesWithOptionsAsync(
      url, net::CookieOptions(),
      base::Bind(&CookieMessageFilter::SendGetCookiesReply,
                 scoped_refptr<CookieMessageFilter>(this), reply));
}

void CookieMessageFilter::OnSetCookie(const GURL& url,
                                      const GURL& first_party_for_cookies,
                                      const std::string& cookie,
                                      IPC::Message* reply) {
  net::CookieStore* store = StoreFor(url, "set");
  if (!store) {
    // Not stored, and not a cookie the store merely ignored: the renderer
    // must not believe it was written (its child is going away, or it
    // asked for a URL it may not use).
    reply->set_reply_error();
    Send(reply);
    return;
  }
  // A script cannot write an HttpOnly cookie (nor replace one).
  store->SetCookieWithOptionsAsync(
      url, cookie, net::CookieOptions(),
      base::Bind(&CookieMessageFilter::SendSetCookieReply,
                 scoped_refptr<CookieMessageFilter>(this), reply));
}

void CookieMessageFilter::SendGetCookiesReply(IPC::Message* reply,
                                              const std::string& cookies) {
  ViewHostMsg_GetCookies::WriteReplyParams(reply, cookies);
  Send(reply);
}

void CookieMessageFilter::SendSetCookieReply(IPC::Message* reply,
                                             bool success) {
  Send(reply);
}

}  // namespace content
