// Copyright (c) The qv authors.
// WebSecurityPolicy: process-wide scheme sets consulted by origin checks.

#ifndef BLINK_PUBLIC_WEB_WEB_SECURITY_POLICY_H_
#define BLINK_PUBLIC_WEB_WEB_SECURITY_POLICY_H_

#include "blink/public/platform/web_string.h"
#include "blink/public/platform/web_url.h"

namespace blink {

class WebSecurityPolicy {
 public:
  // Cross-origin requests to URLs of |scheme| are allowed to go out under
  // CORS (the response must then allow the requesting origin).
  static void registerURLSchemeAsCORSEnabled(const WebString& scheme);
  static bool shouldTreatURLSchemeAsCORSEnabled(const WebString& scheme);
  // URLs of a local scheme ("file" from the start) may be loaded, navigated
  // to or opened only by documents of a local scheme, or whose origin has
  // universal access (see content's navigation policy, which enforces it).
  static void registerURLSchemeAsLocal(const WebString& scheme);
  static bool shouldTreatURLSchemeAsLocal(const WebString& scheme);

  // Documents of |source_origin| may request URLs of |destination_protocol|
  // on |destination_host| (and its subdomains when
  // |allow_destination_subdomains|) as if they were of the same origin: no
  // CORS check. The list is this renderer process's. Removing takes out the
  // entry with the same four values.
  static void addOriginAccessWhitelistEntry(
      const WebURL& source_origin,
      const WebString& destination_protocol,
      const WebString& destination_host,
      bool allow_destination_subdomains);
  static void removeOriginAccessWhitelistEntry(
      const WebURL& source_origin,
      const WebString& destination_protocol,
      const WebString& destination_host,
      bool allow_destination_subdomains);
  static void resetOriginAccessWhitelists();

  // Forgets every registration (tests).
  static void resetForTesting();

 private:
  WebSecurityPolicy() = delete;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_SECURITY_POLICY_H_
