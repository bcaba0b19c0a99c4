// Copyright (c) The qv authors.
// Paths of hierarchical URLs.

#include <string>
#include <vector>

#include "url/url_canon.h"

namespace url {

namespace {

enum DotKind { NOT_DOTS, ONE_DOT, TWO_DOTS };

bool IsSlash(char c) {
  return c == '/' || c == '\\';
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
}

bool NeedsPathEscape(unsigned char c) {
  return c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' ||
         c == '`' || c == '{' || c == '}' || c == '?' || c == '#';
}

// "." and ".." segments, where each dot may be written "%2e" or "%2E".
DotKind ClassifySegment(const char* spec, int begin, int end) {
  int dots = 0;
  for (int i = begin; i < end;) {
    if (spec[i] == '.') {
      ++i;
    } else if (end - i >= 3 && spec[i] == '%' && spec[i + 1] == '2' &&
               (spec[i + 2] == 'e' || spec[i + 2] == 'E')) {
      i += 3;
    } else {
      return NOT_DOTS;
    }
    if (++dots > 2)
      return NOT_DOTS;
  }
  if (dots == 1)
    return ONE_DOT;
  if (dots == 2)
    return TWO_DOTS;
  return NOT_DOTS;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
         (c >= 'A' && c <= 'F');
}

void AppendSegment(const char* spec, int begin, int end, std::string* output) {
  // A '%' that starts no escape is kept, unless what follows it in the
  // output (a decoded character) would make it one: the canonical form must
  // read back as itself, so such a '%' is escaped ("%25").
  std::vector<size_t> stray_percents;
  for (int i = begin; i < end; ++i) {
    unsigned char c = static_cast<unsigned char>(spec[i]);
    if (c == '%') {
      unsigned char decoded;
      int at = i;
      if (DecodeEscaped(spec, &at, end, &decoded)) {
        i = at;
        if (IsUnreserved(decoded))
          output->push_back(static_cast<char>(decoded));
        else
          AppendEscapedChar(decoded, output);  // Keeps "%2F" encoded.
        continue;
      }
      stray_percents.push_back(output->size());
      output->push_back('%');
      continue;
    }
    if (NeedsPathEscape(c))
      AppendEscapedChar(c, output);
    else
      output->push_back(static_cast<char>(c));
  }
  for (auto it = stray_percents.rbegin(); it != stray_percents.rend(); ++it) {
    const size_t at = *it;
    if (at + 2 < output->size() && IsHexDigit((*output)[at + 1]) &&
        IsHexDigit((*output)[at + 2])) {
      output->insert(at + 1, "25");
    }
  }
}

}  // namespace

bool CanonicalizePath(const char* spec,
                      const Component& path,
                      std::string* output,
                      Component* out_path) {
  size_t path_begin = output->size();
  int begin = path.is_valid() ? path.begin : 0;
  int end = path.is_valid() ? path.end() : 0;
  // A path that does not start with a slash gets one: every segment below is
  // then preceded by a separator.
  int segment_begin = (begin < end && IsSlash(spec[begin])) ? begin + 1 : begin;
  while (true) {
    int segment_end = segment_begin;
    while (segment_end < end && !IsSlash(spec[segment_end]))
      ++segment_end;
    bool last = segment_end >= end;
    switch (ClassifySegment(spec, segment_begin, segment_end)) {
      case ONE_DOT:
        if (last)
          output->push_back('/');
        break;
      case TWO_DOTS: {
        size_t slash = output->rfind('/');
        if (slash != std::string::npos && slash >= path_begin)
          output->resize(slash);
        if (last)
          output->push_back('/');
        break;
      }
      case NOT_DOTS:
        output->push_back('/');
        AppendSegment(spec, segment_begin, segment_end, output);
        break;
    }
    if (last)
      break;
    segment_begin = segment_end + 1;
  }
  *out_path =
      MakeRange(static_cast<int>(path_begin), static_cast<int>(output->size()));
  return true;
}

}  // namespace url
