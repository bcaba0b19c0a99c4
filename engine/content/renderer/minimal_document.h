// A local document: the bytes of a "file:", "data:" or "about:blank" URL
// (read in the renderer, as the frames' loader does for those schemes) and
// the text of its <title>.

#ifndef CONTENT_RENDERER_MINIMAL_DOCUMENT_H_
#define CONTENT_RENDERER_MINIMAL_DOCUMENT_H_

#include <stddef.h>

#include <string>

#include "base/strings/string16.h"

class GURL;

namespace content {

struct MinimalDocument {
  // Net error codes the load reports.
  static constexpr int kOk = 0;
  static constexpr int kErrFileNotFound = -6;
  static constexpr int kErrFileTooBig = -8;
  static constexpr int kErrInvalidURL = -300;
  static constexpr int kErrUnknownURLScheme = -302;

  // Larger documents are refused.
  static constexpr size_t kMaxDocumentBytes = 64 * 1024 * 1024;

  // Loads |url|; on failure |error| is set and the document is empty.
  static MinimalDocument Load(const GURL& url);
  // Whether Load() reads |url| itself ("file" and "data"); other URLs are
  // the browser's to load.
  static bool IsLocalURL(const GURL& url);

  // The text of the first <title> element: tags inside it removed, the
  // character references &amp; &lt; &gt; &quot; &#39; &#N; &#xN; decoded,
  // runs of white space collapsed to one blank, and trimmed.
  static base::string16 ExtractTitle(const std::string& html);

  // The payload of a "data:" URL; false when the URL is malformed.
  static bool DecodeDataURL(const std::string& spec,
                            std::string* mime_type,
                            std::string* data);

  int error = kOk;
  std::string mime_type;
  std::string content;
  base::string16 title;
};

}  // namespace content

#endif  // CONTENT_RENDERER_MINIMAL_DOCUMENT_H_
