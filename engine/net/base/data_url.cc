// Copyright (c) The qv authors.

#include "net/base/data_url.h"

#include "base/base64.h"
#include "base/strings/escape.h"
#include "base/strings/string_split.h"
#include "base/strings/string_util.h"
#include "url/gurl.h"

namespace net {

// Splits a data: URL at its first comma into metadata and payload, fills the MIME type and charset
// from the metadata, then decodes the payload. A URL refused by the first check leaves the outputs
// untouched. One without a comma leaves them empty. Bad base64 fails last, when the type and
// charset are already set, so callers must go by the return value.
bool DataURL::Parse(const GURL& url,
                    std::string* mime_type,
                    std::string* charset,
                    std::string* data) {
  if (!url.is_valid() || !url.SchemeIs("data"))
    return false;
  mime_type->clear();
  charset->clear();
  data->clear();
  // The part after "data:", up to a fragment.
  std::string content = url.possibly_invalid_spec();
  size_t colon = content.find(':');
  content = content.substr(colon + 1);
  size_t hash = content.find('#');
  if (hash != std::string::npos)
    content.erase(hash);
  size_t comma = content.find(',');
  if (comma == std::string::npos)
    return false;
  // Empty pieces are kept so that index 0 is the type slot even when no type is given: ";base64"
  // splits into "" and "base64". Dropping the empty piece would make "base64" the type.
  std::vector<std::string> meta =
      base::SplitString(content.substr(0, comma), ";", base::TRIM_WHITESPACE,
                        base::SPLIT_WANT_ALL);
  bool base64 = false;
  for (size_t i = 0; i < meta.size(); ++i) {
    if (i == 0) {
      *mime_type = base::ToLowerASCII(meta[0]);
      continue;
    }
    if (base::EqualsCaseInsensitiveASCII(meta[i], "base64")) {
      base64 = true;
    } else if (base::StartsWith(
                   meta[i], "charset=", base::CompareCase::INSENSITIVE_ASCII)) {
      *charset = meta[i].substr(8);
    }
  }
  // A type needs text on both sides of its slash, so "text", "/html" and "text/" all become
  // "text/plain".
  if (mime_type->empty() || mime_type->find('/') == std::string::npos ||
      mime_type->find('/') == 0 || mime_type->back() == '/') {
    *mime_type = "text/plain";
  }
  // A charset given without a type survives: ";charset=utf-8" yields "text/plain" with "utf-8".
  // "text/html" without a charset keeps an empty one.
  if (charset->empty() && *mime_type == "text/plain")
    *charset = "US-ASCII";

  // Percent-decoding comes before the base64 step so that escaped padding such as "QQ%3D%3D"
  // reaches the decoder as "QQ==".
  std::string payload = base::UnescapeURLComponent(
      content.substr(comma + 1), base::UnescapeRule::SPACES |
                                     base::UnescapeRule::URL_SPECIAL_CHARS |
                                     base::UnescapeRule::CONTROL_CHARS);
  if (!base64) {
    *data = payload;
    return true;
  }
  std::string clean;
  for (char c : payload) {
    if (!base::IsAsciiWhitespace(c))
      clean += c;
  }
  // Padding may be left out.
  while (clean.size() % 4 != 0)
    clean += '=';
  return base::Base64Decode(clean, data);
}

}  // namespace net
