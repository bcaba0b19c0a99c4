// Copyright (c) The qv authors.

#include "net/base/filename_util.h"

#include "base/strings/escape.h"
#include "base/strings/string_util.h"
#include "base/strings/utf_string_conversions.h"
#include "net/base/mime_util.h"
#include "net/http/http_content_disposition.h"
#include "url/gurl.h"

namespace net {

namespace {

// Picks a download's file name by trying the sources in a fixed order, cleaning each one and
// moving on when nothing is left of it. The cleaning runs before each emptiness test, so a
// candidate made only of dots or blanks counts as missing. The MIME table is asked last, and only
// for a name that has no extension.
const char kFallbackName[] = "download";

// An empty result means the URL offers no name, which sends GenerateFileName on to its default.
std::string NameFromURL(const GURL& url) {
  if (!url.is_valid() || url.SchemeIs("data") || url.SchemeIs("about") ||
      url.SchemeIs("javascript")) {
    return std::string();
  }
  std::string name = base::UTF16ToUTF8(base::UnescapeAndDecodeUTF8URLComponent(
      url.ExtractFileName(),
      base::UnescapeRule::SPACES |
          base::UnescapeRule::URL_SPECIAL_CHARS_EXCEPT_PATH_SEPARATORS));
  return name;
}

// One file name: no folders, nothing a file system refuses or a shell
// trips over, no leading dot (hidden files) or trailing dot and blank.
std::string SanitizeName(const std::string& name) {
  std::string out;
  // The bytes are read as unsigned because a negative char would pass the c < 0x20 test, turning
  // UTF-8 bytes above 0x7F into '_'.
  for (unsigned char c : name) {
    bool bad = c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' ||
               c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
               c == '|';
    out += bad ? '_' : static_cast<char>(c);
  }
  // Trimming follows the replacement: "../a" becomes ".._a" and then "_a", while ".." becomes
  // empty and is passed over.
  return std::string(base::TrimString(out, " \t.", base::TRIM_ALL));
}

}  // namespace

base::FilePath GenerateFileName(const GURL& url,
                                const std::string& content_disposition,
                                const std::string& referrer_charset,
                                const std::string& suggested_name,
                                const std::string& mime_type,
                                const std::string& default_name) {
  std::string name;
  if (!content_disposition.empty()) {
    name = SanitizeName(
        HttpContentDisposition(content_disposition, referrer_charset)
            .filename());
  }
  if (name.empty())
    name = SanitizeName(suggested_name);
  if (name.empty())
    name = SanitizeName(NameFromURL(url));
  if (name.empty())
    name = SanitizeName(default_name);
  if (name.empty())
    name = kFallbackName;

  base::FilePath path(name);
  // "report" with type "Application/PDF" becomes "report.pdf"; the type is lowered first because
  // the table lookup compares exactly. A name that already has an extension keeps it, even if the
  // type disagrees.
  if (path.Extension().empty()) {
    std::string extension;
    if (GetPreferredExtensionForMimeType(base::ToLowerASCII(mime_type),
                                         &extension)) {
      path = path.AddExtension(extension);
    }
  }
  return path;
}

}  // namespace net
