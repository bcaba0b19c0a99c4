// Copyright (c) The qv authors.

#ifndef NET_HTTP_HTTP_USER_AGENT_SETTINGS_H_
#define NET_HTTP_HTTP_USER_AGENT_SETTINGS_H_

#include <string>

namespace net {

// What a context sends as Accept-Language and User-Agent.
class HttpUserAgentSettings {
 public:
  HttpUserAgentSettings() = default;
  virtual ~HttpUserAgentSettings() = default;
  HttpUserAgentSettings(const HttpUserAgentSettings&) = delete;
  HttpUserAgentSettings& operator=(const HttpUserAgentSettings&) = delete;

  virtual std::string GetAcceptLanguage() const = 0;
  virtual std::string GetUserAgent() const = 0;
};

}  // namespace net

#endif  // NET_HTTP_HTTP_USER_AGENT_SETTINGS_H_
