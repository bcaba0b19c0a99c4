// Copyright (c) The qv authors.
// WebSecurityPolicy: process-wide scheme sets consulted by origin checks.

#ifndef BLINK_PUBLIC_WEB_WEB_SECURITY_POLICY_H_
#define BLINK_PUBLIC_WEB_WEB_SECURITY_POLICY_H_

#include "blink/public/platform/web_string.h"

namespace blink {

class WebSecurityPolicy {
 public:
  // Cross-origin requests to URLs of |scheme| are allowed to go out under
  // CORS (the response must then allow the requesting origin).
  static void registerURLSchemeAsCORSEnabled(const WebString& scheme);
  static bool shouldTreatURLSchemeAsCORSEnabled(const WebString& scheme);
  // Forgets every registration (tests).
  static void resetForTesting();

 private:
  WebSecurityPolicy() = delete;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_SECURITY_POLICY_H_
