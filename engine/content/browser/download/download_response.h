// Whether a main-frame response is saved instead of shown.

#ifndef CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_RESPONSE_H_
#define CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_RESPONSE_H_

#include <string>

namespace content {

// The page engine shows documents (HTML, XML, text, script and JSON
// sources) and images; a response without a MIME type is shown too.
bool CanShowMimeType(const std::string& mime_type);

// An attachment (Content-Disposition), or a type the page engine cannot
// show.
bool IsDownloadResponse(const std::string& mime_type,
                        const std::string& content_disposition);

}  // namespace content

#endif  // CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_RESPONSE_H_
