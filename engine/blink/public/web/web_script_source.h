// Copyright (c) The qv authors.

#ifndef BLINK_PUBLIC_WEB_WEB_SCRIPT_SOURCE_H_
#define BLINK_PUBLIC_WEB_WEB_SCRIPT_SOURCE_H_

#include "blink/public/platform/web_string.h"
#include "blink/public/platform/web_url.h"

namespace blink {

// Script text bundled with a URL and a start line, which default to WebURL() and 1.
struct WebScriptSource {
  // Not explicit, so a bare WebString converts where a WebScriptSource is expected.
  WebScriptSource(const WebString& code) : code(code) {}  // NOLINT
  WebScriptSource(const WebString& code, const WebURL& url)
      : code(code), url(url) {}
  WebScriptSource(const WebString& code, const WebURL& url, int start_line)
      : code(code), url(url), startLine(start_line) {}

  WebString code;
  WebURL url;
  int startLine = 1;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_SCRIPT_SOURCE_H_
