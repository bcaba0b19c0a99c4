/*
 * Turns a local URL into bytes, a MIME type and a title without asking the browser. Load() picks
 * the path by scheme: "data:" goes through DecodeDataURL(), a file URL becomes a path that is read
 * with a size limit, and schemes it does not handle end in an error code. Content of type
 * "text/html" then passes to ExtractTitle(), which drops tags, decodes character references and
 * collapses white space, in that order. The helpers work on bytes and keep no state between calls.
 */
#include "content/renderer/minimal_document.h"

#include <ctype.h>

#include "base/base64.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/strings/utf_string_conversions.h"
#include "url/file_url.h"
#include "url/gurl.h"

namespace content {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// A "%" without two hex digits after it is kept as it stands, so malformed input never fails:
// "100%" stays "100%", while "%41" becomes "A" (4 * 16 + 1 = 65).
std::string PercentDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int high = HexValue(text[i + 1]);
      int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// Keeps the length, which ExtractTitle() relies on: offsets found in the lowered copy index the
// original text.
std::string ToLowerASCII(std::string text) {
  for (char& c : text)
    c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

// Writes one code point as one to four UTF-8 bytes. U+00E9, for example, takes the two-byte
// branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void AppendCodePoint(uint32_t code_point, std::string* out) {
  // Zero, surrogates and values beyond Unicode become U+FFFD, the replacement character, so
  // something is appended whatever number comes in.
  if (code_point == 0 || code_point > 0x10FFFF ||
      (code_point >= 0xD800 && code_point <= 0xDFFF))
    code_point = 0xFFFD;
  if (code_point < 0x80) {
    out->push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out->push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

// Decodes the character references a title commonly holds.
std::string DecodeEntities(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out.push_back(text[i]);
      continue;
    }
    size_t end = text.find(';', i);
    // A name may have at most nine characters; past that, or without a ";", the "&" is plain text.
    // This keeps a lone ampersand from pairing with a distant semicolon.
    if (end == std::string::npos || end - i > 10) {
      out.push_back('&');
      continue;
    }
    const std::string name = text.substr(i + 1, end - i - 1);
    std::string replacement;
    if (name == "amp") {
      replacement = "&";
    } else if (name == "lt") {
      replacement = "<";
    } else if (name == "gt") {
      replacement = ">";
    } else if (name == "quot") {
      replacement = "\"";
    } else if (name == "apos" || name == "#39") {
      replacement = "'";
    } else if (name == "nbsp") {
      replacement = " ";
    } else if (name.size() > 1 && name[0] == '#') {
      bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string digits = name.substr(hex ? 2 : 1);
      uint32_t value = 0;
      bool valid = !digits.empty();
      for (char c : digits) {
        int d = hex ? HexValue(c)
                    : (isdigit(static_cast<unsigned char>(c)) ? c - '0' : -1);
        if (d < 0) {
          valid = false;
          break;
        }
        value = value * (hex ? 16 : 10) + d;
        // Clamping in each round keeps the value from wrapping: the largest next step is 0x110000
        // * 16 + 15, well within 32 bits, and it is clamped again.
        if (value > 0x10FFFF)
          value = 0x110000;  // Out of range: replaced below.
      }
      if (valid)
        AppendCodePoint(value, &replacement);
    }
    // Empty means an unknown or malformed reference. Just the "&" is written and the index stays
    // put, so the next rounds copy the rest as text: "&foo;" stays "&foo;".
    if (replacement.empty()) {
      out.push_back('&');
      continue;
    }
    out += replacement;
    i = end;
  }
  return out;
}

}  // namespace

// static
bool MinimalDocument::DecodeDataURL(const std::string& spec,
                                    std::string* mime_type,
                                    std::string* data) {
  if (ToLowerASCII(spec.substr(0, 5)) != "data:")
    return false;
  const size_t comma = spec.find(',');
  if (comma == std::string::npos)
    return false;
  std::string header = spec.substr(5, comma - 5);
  std::string payload = spec.substr(comma + 1);
  // The fragment is cut before percent-decoding, so an encoded "%23" stays in the data as "#"
  // while a bare "#" ends it.
  const size_t hash = payload.find('#');
  if (hash != std::string::npos)
    payload.resize(hash);
  bool base64 = false;
  std::string lower_header = ToLowerASCII(header);
  const std::string kBase64 = ";base64";
  if (lower_header.size() >= kBase64.size() &&
      lower_header.compare(lower_header.size() - kBase64.size(), kBase64.size(),
                           kBase64) == 0) {
    base64 = true;
    lower_header.resize(lower_header.size() - kBase64.size());
  }
  // Parameters such as a charset are dropped. For "data:;base64,SGk%3D" nothing is left of the
  // header, so the type becomes "text/plain"; "%3D" is decoded to "=" before the base64 step,
  // which gives "Hi".
  const size_t semicolon = lower_header.find(';');
  *mime_type = lower_header.substr(0, semicolon);
  if (mime_type->empty())
    *mime_type = "text/plain";
  std::string decoded = PercentDecode(payload);
  if (!base64) {
    *data = decoded;
    return true;
  }
  // Base64 payloads may carry blanks; they do not count.
  std::string compact;
  for (char c : decoded) {
    if (!isspace(static_cast<unsigned char>(c)))
      compact.push_back(c);
  }
  return base::Base64Decode(compact, data);
}

// static
base::string16 MinimalDocument::ExtractTitle(const std::string& html) {
  const std::string lower = ToLowerASCII(html);
  size_t open = lower.find("<title");
  while (open != std::string::npos) {
    // "<titlex" is another element.
    const char next = open + 6 < lower.size() ? lower[open + 6] : '\0';
    if (next == '>' || isspace(static_cast<unsigned char>(next)) || next == '/')
      break;
    open = lower.find("<title", open + 6);
  }
  if (open == std::string::npos)
    return base::string16();
  const size_t start = lower.find('>', open);
  if (start == std::string::npos)
    return base::string16();
  size_t end = lower.find("</title", start);
  if (end == std::string::npos)
    end = lower.size();
  std::string raw = html.substr(start + 1, end - start - 1);
  // Markup inside a title is text in HTML, but "<" rarely appears there;
  // drop what looks like tags.
  std::string text;
  // Tags go before references are decoded, so "&lt;b&gt;" survives as the text "<b>" instead of
  // being removed as markup.
  bool in_tag = false;
  for (char c : raw) {
    if (c == '<') {
      in_tag = true;
    } else if (c == '>' && in_tag) {
      in_tag = false;
    } else if (!in_tag) {
      text.push_back(c);
    }
  }
  text = DecodeEntities(text);
  std::string collapsed;
  // A blank is only remembered, and written once another character follows. Leading white space
  // finds nothing collected and trailing white space has no successor, so both vanish: "  a   b "
  // becomes "a b".
  bool blank = false;
  for (char c : text) {
    if (isspace(static_cast<unsigned char>(c))) {
      blank = !collapsed.empty();
      continue;
    }
    if (blank)
      collapsed.push_back(' ');
    blank = false;
    collapsed.push_back(c);
  }
  return base::UTF8ToUTF16(collapsed);
}

// static
MinimalDocument MinimalDocument::Load(const GURL& url) {
  MinimalDocument document;
  if (!url.is_valid()) {
    document.error = kErrInvalidURL;
    return document;
  }
  if (url.spec() == "about:blank") {
    document.mime_type = "text/html";
    return document;
  }
  if (url.SchemeIs("data")) {
    if (!DecodeDataURL(url.spec(), &document.mime_type, &document.content)) {
      document.error = kErrInvalidURL;
      return document;
    }
  } else if (url.SchemeIsFile()) {
    base::FilePath path;
    if (!net::FileURLToFilePath(url, &path)) {
      document.error = kErrInvalidURL;
      return document;
    }
    if (!base::ReadFileToStringWithMaxSize(path, &document.content,
                                           kMaxDocumentBytes)) {
      document.error = base::PathExists(path) && !base::DirectoryExists(path)
                           ? kErrFileTooBig
                           : kErrFileNotFound;
      // A failed read may leave part of the file behind, but a failed load has to come with empty
      // content.
      document.content.clear();
      return document;
    }
    const std::string extension = ToLowerASCII(path.Extension());
    document.mime_type =
        (extension == ".html" || extension == ".htm" || extension == ".xhtml")
            ? "text/html"
            : "text/plain";
  } else {
    document.error = kErrUnknownURLScheme;
    return document;
  }
  // The exact comparison works because DecodeDataURL() lowers the type: "TEXT/HTML" in a URL
  // matches as well.
  if (document.mime_type == "text/html")
    document.title = ExtractTitle(document.content);
  return document;
}

// static
bool MinimalDocument::IsLocalURL(const GURL& url) {
  return url.SchemeIsFile() || url.SchemeIs("data");
}

}  // namespace content
