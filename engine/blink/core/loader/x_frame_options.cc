// Copyright (c) The qv authors.
// X-Frame-Options: a frame inside another refuses a response that says it
// may not be shown there ("DENY" anywhere, "SAMEORIGIN" under an ancestor of
// another origin). Under a top frame that runs Node (the application's own
// page) no response is refused.

#include <string>

#include "base/strings/string_util.h"
#include "blink/platform/security_origin.h"
#include "blink/public/platform/web_url_response.h"
#include "blink/public/web/web_console_message.h"
#include "blink/web/web_local_frame_impl.h"

namespace blink {

namespace {

std::string Trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos)
    return std::string();
  const size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// The header's one disposition: "deny", "sameorigin", "allowall", "" when
// absent, or "invalid" (several different values, or an unknown one).
std::string Disposition(const std::string& header) {
  std::string result;
  size_t start = 0;
  while (start <= header.size()) {
    size_t comma = header.find(',', start);
    if (comma == std::string::npos)
      comma = header.size();
    const std::string value =
        base::ToLowerASCII(Trim(header.substr(start, comma - start)));
    start = comma + 1;
    if (value.empty())
      continue;
    if (value != "deny" && value != "sameorigin" && value != "allowall")
      return "invalid";
    if (!result.empty() && result != value)
      return "invalid";
    result = value;
  }
  return result;
}

}  // namespace

bool WebLocalFrameImpl::ShouldInterruptLoad(DocumentLoader* loader,
                                            const WebURLResponse& response) {
  if (!parent_impl())
    return false;
  const std::string header = response.httpHeaderField("x-frame-options").utf8();
  const std::string disposition = Disposition(header);
  if (disposition.empty() || disposition == "allowall")
    return false;
  const std::string url = GURL(response.url()).spec();
  if (disposition == "invalid") {
    AddConsoleMessage(WebConsoleMessage::LevelError,
                      "Invalid 'X-Frame-Options' header encountered when "
                      "loading '" +
                          url + "': '" + header +
                          "' is not a recognized directive. The header will "
                          "be ignored.",
                      std::string(), 0);
    return false;
  }
  // The application's own top page may show any page inside it.
  if (top_impl()->IsNodeJS())
    return false;
  if (disposition == "sameorigin") {
    scoped_refptr<SecurityOrigin> origin =
        SecurityOrigin::Create(response.url());
    bool same = true;
    for (WebLocalFrameImpl* up = parent_impl(); up && same;
         up = up->parent_impl()) {
      SecurityOrigin* ancestor = up->GetSecurityOrigin();
      same = ancestor && ancestor->IsSameSchemeHostPort(origin.get());
    }
    if (same)
      return false;
  }
  AddConsoleMessage(WebConsoleMessage::LevelError,
                    "Refused to display '" + url +
                        "' in a frame because it "
                        "set 'X-Frame-Options' to '" +
                        disposition + "'.",
                    std::string(), 0);
  return true;
}

}  // namespace blink
