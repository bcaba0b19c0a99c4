// Copyright (c) The qv authors.

#ifndef NET_URL_REQUEST_STATIC_HTTP_USER_AGENT_SETTINGS_H_
#define NET_URL_REQUEST_STATIC_HTTP_USER_AGENT_SETTINGS_H_

#include <string>

#include "net/http/http_user_agent_settings.h"

namespace net {

// Fixed values given at construction.
class StaticHttpUserAgentSettings : public HttpUserAgentSettings {
 public:
  // Answers the user agent questions of HttpUserAgentSettings from two strings copied in at
  // construction, whatever request is being served.
  StaticHttpUserAgentSettings(const std::string& accept_language,
                              const std::string& user_agent)
      : accept_language_(accept_language), user_agent_(user_agent) {}

  std::string GetAcceptLanguage() const override { return accept_language_; }
  std::string GetUserAgent() const override { return user_agent_; }

 private:
  // Both strings are const, so the getters give the same answer for the object's whole life;
  // another value needs a new object.
  const std::string accept_language_;
  const std::string user_agent_;
};

}  // namespace net

#endif  // NET_URL_REQUEST_STATIC_HTTP_USER_AGENT_SETTINGS_H_
