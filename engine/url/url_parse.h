// Copyright (c) The qv authors.
// Splitting of URL text into its components (scheme, username, password,
// host, port, path, query, ref). Parsing never fails: it only says where each
// part lies, and canonicalisation (url_canon.h) decides validity.

#ifndef URL_URL_PARSE_H_
#define URL_URL_PARSE_H_

namespace url {

// A range of characters in a URL text. |len| == -1 means the component is
// absent, which differs from present-but-empty (len == 0): "http://a:/" has an
// empty port, "http://a/" has none.
struct Component {
  Component() : begin(0), len(-1) {}
  Component(int b, int l) : begin(b), len(l) {}

  int end() const { return begin + len; }
  bool is_valid() const { return len != -1; }
  bool is_nonempty() const { return len > 0; }
  void reset() {
    begin = 0;
    len = -1;
  }
  bool operator==(const Component& other) const {
    return begin == other.begin && len == other.len;
  }
  bool operator!=(const Component& other) const { return !(*this == other); }

  int begin;
  int len;
};

// A component from |begin| up to (not including) |end|.
inline Component MakeRange(int begin, int end) {
  return Component(begin, end - begin);
}

// The location of every component of one URL text.
struct Parsed {
  enum ComponentType {
    SCHEME,
    USERNAME,
    PASSWORD,
    HOST,
    PORT,
    PATH,
    QUERY,
    REF,
  };

  // Length of the URL text these components describe: the end of the last
  // present component.
  int Length() const;

  // Everything after the scheme and its colon (the whole text when there is
  // no scheme).
  Component GetContent() const;

  Component scheme;
  Component username;
  Component password;
  Component host;
  Component port;
  Component path;
  Component query;
  Component ref;
};

// Port values answered by ParsePort() besides 0..65535.
enum SpecialPort { PORT_UNSPECIFIED = -1, PORT_INVALID = -2 };

// Finds the scheme: the text before the first ':' after leading blanks and
// control characters. Returns false when there is no ':'. The characters are
// not checked here.
bool ExtractScheme(const char* url, int url_len, Component* scheme);

// Parsers for the three URL shapes. |url| must already be trimmed of leading
// and trailing blanks (the canonicaliser does that).
//   standard: scheme://user:pass@host:port/path?query#ref; any run of '/' or
//             '\' after the scheme introduces the authority.
//   file:     file://host/path or file:///path; fewer than two slashes mean
//             no host.
//   path:     scheme:path?query#ref with no authority (qv:version, data:...).
void ParseStandardURL(const char* url, int url_len, Parsed* parsed);
void ParseFileURL(const char* url, int url_len, Parsed* parsed);
void ParsePathURL(const char* url, int url_len, Parsed* parsed);

// Reads a port component: PORT_UNSPECIFIED when absent or empty, PORT_INVALID
// when it holds anything but digits or exceeds 65535.
int ParsePort(const char* url, const Component& port);

// The last segment of |path| (after the final '/'), without ";params".
void ExtractFileName(const char* url,
                     const Component& path,
                     Component* file_name);

}  // namespace url

#endif  // URL_URL_PARSE_H_
