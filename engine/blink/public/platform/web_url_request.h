// Copyright (c) The qv authors.
// WebURLRequest: what a frame asks its loader for: a URL, a method, headers,
// an optional body and the id of the frame that asks (set by the embedder in
// WebFrameClient::willSendRequest to route the load).

#ifndef BLINK_PUBLIC_PLATFORM_WEB_URL_REQUEST_H_
#define BLINK_PUBLIC_PLATFORM_WEB_URL_REQUEST_H_

#include <map>
#include <string>

#include "blink/public/platform/web_string.h"
#include "blink/public/platform/web_url.h"

namespace blink {

class WebURLRequest {
 public:
  enum RequestContext {
    RequestContextUnspecified = 0,
    RequestContextFrame,
    RequestContextIframe,
    RequestContextScript,
    RequestContextXMLHttpRequest,
  };

  WebURLRequest() = default;
  explicit WebURLRequest(const WebURL& url) : url_(url) {}

  const WebURL& url() const { return url_; }
  void setURL(const WebURL& url) { url_ = url; }
  const WebString& httpMethod() const { return method_; }
  void setHTTPMethod(const WebString& method) { method_ = method; }
  const std::string& httpBody() const { return body_; }
  void setHTTPBody(const std::string& body) { body_ = body; }
  // Header names compare case-insensitively; they are kept lower-case.
  WebString httpHeaderField(const WebString& name) const;
  void setHTTPHeaderField(const WebString& name, const WebString& value);
  const std::map<std::string, std::string>& httpHeaderFields() const {
    return headers_;
  }
  const WebURL& firstPartyForCookies() const { return first_party_; }
  void setFirstPartyForCookies(const WebURL& url) { first_party_ = url; }
  int requestorID() const { return requestor_id_; }
  void setRequestorID(int id) { requestor_id_ = id; }
  RequestContext requestContext() const { return context_; }
  void setRequestContext(RequestContext context) { context_ = context; }
  // False: no cookies or HTTP authentication go out, and none are stored
  // from the answer (fetch's credentials 'omit', cross-origin requests
  // without withCredentials).
  bool allowStoredCredentials() const { return allow_credentials_; }
  void setAllowStoredCredentials(bool allow) { allow_credentials_ = allow; }

 private:
  WebURL url_;
  WebString method_ = "GET";
  std::string body_;
  std::map<std::string, std::string> headers_;
  WebURL first_party_;
  bool allow_credentials_ = true;
  int requestor_id_ = 0;
  RequestContext context_ = RequestContextUnspecified;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_PLATFORM_WEB_URL_REQUEST_H_
