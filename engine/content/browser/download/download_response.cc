/*
 * Decides from a response's headers whether it is saved or shown: an attachment is saved whatever
 * its type, and anything else is saved only if its type cannot be shown.
 */
#include "content/browser/download/download_response.h"

#include "base/strings/string_util.h"
#include "net/http/http_content_disposition.h"

namespace content {

namespace {

// Compared whole against a lowercased type, so entries must be lower case.
const char* const kShownTypes[] = {
    "application/xhtml+xml",  "application/xml",
    "application/javascript", "application/x-javascript",
    "application/ecmascript", "application/json",
};

}  // namespace

bool CanShowMimeType(const std::string& mime_type) {
  std::string type =
      base::ToLowerASCII(base::TrimWhitespaceASCII(mime_type, base::TRIM_ALL));
  if (type.empty())
    return true;
  // For example, "image/png" passes by its prefix and "application/rss+xml" by its suffix, while
  // "application/pdf" matches neither these nor the table.
  if (base::StartsWith(type, "text/", base::CompareCase::SENSITIVE) ||
      base::StartsWith(type, "image/", base::CompareCase::SENSITIVE) ||
      base::EndsWith(type, "+xml", base::CompareCase::SENSITIVE)) {
    return true;
  }
  for (const char* shown : kShownTypes) {
    if (type == shown)
      return true;
  }
  return false;
}

bool IsDownloadResponse(const std::string& mime_type,
                        const std::string& content_disposition) {
  if (!content_disposition.empty() &&
      net::HttpContentDisposition(content_disposition, std::string())
          .is_attachment()) {
    return true;
  }
  return !CanShowMimeType(mime_type);
}

}  // namespace content
