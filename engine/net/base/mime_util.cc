// Copyright (c) The qv authors.

#include "net/base/mime_util.h"

#include "base/strings/string_util.h"

namespace net {

namespace {

// Answers lookups in both directions between file extensions and MIME types by scanning one
// constant table. Extension lookups return the first match after lowering the case, while type
// lookups compare exactly and depend on the order of the rows.
struct MimeEntry {
  const char* extension;
  const char* mime_type;
};

// Keep extensions and types in lower case, or the lookups will miss them. The first row of a type
// decides its preferred extension: "text/html" gives "html", not "htm", so new aliases belong
// below the usual form.
const MimeEntry kMimeTypes[] = {
    {"html", "text/html"},
    {"htm", "text/html"},
    {"shtml", "text/html"},
    {"xhtml", "application/xhtml+xml"},
    {"css", "text/css"},
    {"js", "application/javascript"},
    {"mjs", "application/javascript"},
    {"json", "application/json"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"svg", "image/svg+xml"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"bmp", "image/bmp"},
    {"txt", "text/plain"},
    {"text", "text/plain"},
    {"xml", "text/xml"},
    {"pdf", "application/pdf"},
    {"wasm", "application/wasm"},
    {"mp3", "audio/mpeg"},
    {"wav", "audio/wav"},
    {"mp4", "video/mp4"},
    {"ogg", "audio/ogg"},
    {"webm", "video/webm"},
    {"woff", "application/font-woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"otf", "font/otf"},
    {"zip", "application/zip"},
};

}  // namespace

bool GetMimeTypeFromExtension(const base::FilePath::StringType& ext,
                              std::string* mime_type) {
  std::string lower;
  lower.reserve(ext.size());
  // Only A to Z are folded, independent of the locale; other bytes pass unchanged.
  for (char c : ext)
    lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (const MimeEntry& entry : kMimeTypes) {
    if (lower == entry.extension) {
      *mime_type = entry.mime_type;
      return true;
    }
  }
  return false;
}

bool GetPreferredExtensionForMimeType(const std::string& mime_type,
                                      base::FilePath::StringType* extension) {
  // The first entry of a type is its usual extension.
  for (const MimeEntry& entry : kMimeTypes) {
    if (mime_type == entry.mime_type) {
      *extension = entry.extension;
      return true;
    }
  }
  // |extension| is left untouched when no row matches.
  return false;
}

bool GetMimeTypeFromFile(const base::FilePath& file_path,
                         std::string* mime_type) {
  // The final extension comes with its dot, which substr(1) drops below; the empty check must come
  // first, since substr(1) on an empty string throws.
  base::FilePath::StringType ext = file_path.FinalExtension();
  if (ext.empty())
    return false;
  return GetMimeTypeFromExtension(ext.substr(1), mime_type);
}

void GetExtensionsForMimeType(
    const std::string& mime_type,
    std::vector<base::FilePath::StringType>* extensions) {
  const bool wildcard = mime_type.size() > 2 &&
                        mime_type.compare(mime_type.size() - 2, 2, "/*") == 0;
  const std::string prefix =
      wildcard ? mime_type.substr(0, mime_type.size() - 1) : std::string();
  // Matches are appended without clearing the vector, so a caller can collect several types in one
  // list, and repeated calls add duplicates.
  for (const MimeEntry& entry : kMimeTypes) {
    const std::string type = entry.mime_type;
    if (wildcard ? type.compare(0, prefix.size(), prefix) == 0
                 : type == mime_type)
      extensions->push_back(entry.extension);
  }
}

}  // namespace net
