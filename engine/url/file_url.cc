// Copyright (c) The qv authors.

#include "url/file_url.h"

#include <string>

#include "url/gurl.h"
#include "url/url_canon.h"

namespace net {

// Decodes exactly once: "/a//b%20c" gives "/a/b c", while "%2541" gives the text "%41". A
// malformed escape such as "%zz" is kept literally.
bool FileURLToFilePath(const GURL& url, base::FilePath* file_path) {
  *file_path = base::FilePath();
  if (!url.is_valid() || !url.SchemeIsFile())
    return false;
  std::string path = url.path();
  if (path.empty())
    return false;

  std::string decoded;
  decoded.reserve(path.size());
  const char* text = path.data();
  int len = static_cast<int>(path.size());
  for (int i = 0; i < len; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '%' && url::DecodeEscaped(text, &i, len, &c)) {
      // An encoded separator or NUL would change what the path names.
      if (c == '/' || c == '\0')
        return false;
    }
    // Encoded slashes were refused above, so a '/' here was written plainly and can be collapsed.
    if (c == '/' && !decoded.empty() && decoded.back() == '/')
      continue;
    decoded.push_back(static_cast<char>(c));
  }
  *file_path = base::FilePath(decoded);
  return true;
}

GURL FilePathToFileURL(const base::FilePath& path) {
  const std::string& value = path.value();
  if (value.empty() || value[0] != '/')
    return GURL();
  std::string spec = "file://";
  for (char ch : value) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F || c == '%' || c == ';' || c == '#' ||
        c == '?' || c == '\\')
      url::AppendEscapedChar(c, &spec);
    else
      spec.push_back(ch);
  }
  return GURL(spec);
}

}  // namespace net
