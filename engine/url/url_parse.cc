// Copyright (c) The qv authors.

#include "url/url_parse.h"

namespace url {

namespace {

bool IsSlash(char c) {
  return c == '/' || c == '\\';
}

int CountSlashes(const char* url, int begin, int url_len) {
  int count = 0;
  while (begin + count < url_len && IsSlash(url[begin + count]))
    ++count;
  return count;
}

// Splits [begin, url_len) into path, query and ref. The ref starts at the
// first '#', the query at the first '?' before it.
void ParsePathQueryRef(const char* url,
                       int begin,
                       int url_len,
                       Parsed* parsed) {
  int ref_sep = -1;
  int query_sep = -1;
  for (int i = begin; i < url_len; ++i) {
    if (url[i] == '#') {
      ref_sep = i;
      break;
    }
    if (url[i] == '?' && query_sep < 0)
      query_sep = i;
  }
  int path_end = url_len;
  if (ref_sep >= 0) {
    parsed->ref = MakeRange(ref_sep + 1, url_len);
    path_end = ref_sep;
  } else {
    parsed->ref.reset();
  }
  if (query_sep >= 0) {
    parsed->query = MakeRange(query_sep + 1, path_end);
    path_end = query_sep;
  } else {
    parsed->query.reset();
  }
  if (path_end > begin)
    parsed->path = MakeRange(begin, path_end);
  else
    parsed->path.reset();
}

// host[:port], where an IPv6 literal in brackets may hold colons.
void ParseServerInfo(const char* url,
                     int begin,
                     int end,
                     Component* host,
                     Component* port) {
  int search_from = begin;
  if (begin < end && url[begin] == '[') {
    for (int i = begin; i < end; ++i) {
      if (url[i] == ']') {
        search_from = i;
        break;
      }
    }
  }
  int colon = -1;
  for (int i = end - 1; i >= search_from; --i) {
    if (url[i] == ':') {
      colon = i;
      break;
    }
  }
  if (colon >= 0) {
    *host = MakeRange(begin, colon);
    *port = MakeRange(colon + 1, end);
  } else {
    *host = MakeRange(begin, end);
    port->reset();
  }
}

void ParseAuthority(const char* url, int begin, int end, Parsed* parsed) {
  int at = -1;
  for (int i = end - 1; i >= begin; --i) {
    if (url[i] == '@') {
      at = i;
      break;
    }
  }
  if (at >= 0) {
    int colon = -1;
    for (int i = begin; i < at; ++i) {
      if (url[i] == ':') {
        colon = i;
        break;
      }
    }
    if (colon >= 0) {
      parsed->username = MakeRange(begin, colon);
      parsed->password = MakeRange(colon + 1, at);
    } else {
      parsed->username = MakeRange(begin, at);
      parsed->password.reset();
    }
    begin = at + 1;
  } else {
    parsed->username.reset();
    parsed->password.reset();
  }
  ParseServerInfo(url, begin, end, &parsed->host, &parsed->port);
}

int FindAuthorityEnd(const char* url, int begin, int url_len) {
  for (int i = begin; i < url_len; ++i) {
    char c = url[i];
    if (IsSlash(c) || c == '?' || c == '#')
      return i;
  }
  return url_len;
}

// Sets the scheme and answers the index just after its colon (0 without one).
int ParseSchemePart(const char* url, int url_len, Parsed* parsed) {
  *parsed = Parsed();
  if (!ExtractScheme(url, url_len, &parsed->scheme)) {
    parsed->scheme.reset();
    return 0;
  }
  return parsed->scheme.end() + 1;
}

}  // namespace

int Parsed::Length() const {
  if (ref.is_valid())
    return ref.end();
  if (query.is_valid())
    return query.end();
  if (path.is_valid())
    return path.end();
  if (port.is_valid())
    return port.end();
  if (host.is_valid())
    return host.end();
  if (password.is_valid())
    return password.end();
  if (username.is_valid())
    return username.end();
  if (scheme.is_valid())
    return scheme.end() + 1;  // The colon.
  return 0;
}

Component Parsed::GetContent() const {
  int begin = scheme.is_valid() ? scheme.end() + 1 : 0;
  int len = Length() - begin;
  return len > 0 ? Component(begin, len) : Component();
}

bool ExtractScheme(const char* url, int url_len, Component* scheme) {
  int begin = 0;
  while (begin < url_len && static_cast<unsigned char>(url[begin]) <= 0x20)
    ++begin;
  for (int i = begin; i < url_len; ++i) {
    if (url[i] == ':') {
      *scheme = MakeRange(begin, i);
      return true;
    }
  }
  return false;
}

void ParseStandardURL(const char* url, int url_len, Parsed* parsed) {
  int after_scheme = ParseSchemePart(url, url_len, parsed);
  int authority_begin = after_scheme + CountSlashes(url, after_scheme, url_len);
  int authority_end = FindAuthorityEnd(url, authority_begin, url_len);
  ParseAuthority(url, authority_begin, authority_end, parsed);
  ParsePathQueryRef(url, authority_end, url_len, parsed);
}

void ParseFileURL(const char* url, int url_len, Parsed* parsed) {
  int after_scheme = ParseSchemePart(url, url_len, parsed);
  int slashes = CountSlashes(url, after_scheme, url_len);
  int path_begin = after_scheme;
  if (slashes >= 2) {
    int host_begin = after_scheme + 2;
    int host_end =
        slashes == 2 ? FindAuthorityEnd(url, host_begin, url_len) : host_begin;
    parsed->host = MakeRange(host_begin, host_end);
    path_begin = host_end;
  }
  ParsePathQueryRef(url, path_begin, url_len, parsed);
}

void ParsePathURL(const char* url, int url_len, Parsed* parsed) {
  int after_scheme = ParseSchemePart(url, url_len, parsed);
  ParsePathQueryRef(url, after_scheme, url_len, parsed);
}

int ParsePort(const char* url, const Component& port) {
  if (!port.is_nonempty())
    return PORT_UNSPECIFIED;
  int value = 0;
  for (int i = port.begin; i < port.end(); ++i) {
    char c = url[i];
    if (c < '0' || c > '9')
      return PORT_INVALID;
    value = value * 10 + (c - '0');
    if (value > 65535)
      return PORT_INVALID;
  }
  return value;
}

void ExtractFileName(const char* url,
                     const Component& path,
                     Component* file_name) {
  if (!path.is_nonempty()) {
    file_name->reset();
    return;
  }
  int end = path.end();
  for (int i = path.end() - 1; i >= path.begin; --i) {
    if (url[i] == ';')
      end = i;
    if (url[i] == '/') {
      *file_name = MakeRange(i + 1, end);
      return;
    }
  }
  *file_name = MakeRange(path.begin, end);
}

}  // namespace url
