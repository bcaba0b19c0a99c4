// Copyright (c) The qv authors.

#include "net/url_request/url_request_context.h"

#include "net/cookies/cookie_store.h"
#include "net/http/http_user_agent_settings.h"
#include "net/ssl/ssl_config_service.h"

namespace net {

// Creates requests tied to this context and answers their questions about user agent settings.
// Each request keeps a plain pointer to the context, so the context must outlive every request it
// creates.
URLRequestContext::URLRequestContext() = default;
URLRequestContext::~URLRequestContext() = default;

scoped_ptr<URLRequest> URLRequestContext::CreateRequest(
    const GURL& url,
    RequestPriority priority,
    URLRequest::Delegate* delegate) const {
  return scoped_ptr<URLRequest>(new URLRequest(url, priority, delegate, this));
}

void URLRequestContext::set_ssl_config_service(SSLConfigService* s) {
  ssl_config_service_ = s;
}

void URLRequestContext::set_cookie_store(CookieStore* cookie_store) {
  cookie_store_ = cookie_store;
}

std::string URLRequestContext::GetAcceptLanguage() const {
  // Without a settings object the answer is an empty string, not an error.
  return http_user_agent_settings_
             ? http_user_agent_settings_->GetAcceptLanguage()
             : std::string();
}

std::string URLRequestContext::GetUserAgent(const GURL& url) const {
  // The URL plays no part: all sites get the same user agent.
  return http_user_agent_settings_ ? http_user_agent_settings_->GetUserAgent()
                                   : std::string();
}

}  // namespace net
