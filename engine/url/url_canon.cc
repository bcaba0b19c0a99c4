// Copyright (c) The qv authors.

#include "url/url_canon.h"

#include <string.h>

namespace url {

namespace {

const char kHexUpper[] = "0123456789ABCDEF";

// Answers -1 for anything that is not a hex digit, which DecodeEscaped() relies on to refuse
// malformed escapes.
int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

bool IsAsciiAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

char ToLowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Bytes kept as they are in a user name or password; '%' keeps existing
// escapes. ':' is kept in passwords only, where it cannot split anything.
bool IsUserInfoChar(char c, bool is_password) {
  if (IsAsciiAlpha(c) || IsAsciiDigit(c))
    return true;
  if (c == ':')
    return is_password;
  // strchr() also finds the terminating NUL of its list, so a NUL byte has to be excluded
  // separately.
  return strchr("-._~!$&'()*+,;=%", c) != nullptr && c != '\0';
}

// Bytes allowed in a host name after decoding.
bool IsHostChar(char c) {
  if (IsAsciiAlpha(c) || IsAsciiDigit(c))
    return true;
  return c != '\0' && strchr("-._~!$&'()*+,;=", c) != nullptr;
}

bool NeedsQueryEscape(unsigned char c) {
  // A bare '#' must be escaped because it would start the ref when the text is parsed again. '%'
  // is not listed, so existing escapes survive without being escaped twice.
  return c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '#';
}

bool NeedsRefEscape(unsigned char c) {
  return c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '`';
}

// Path URLs are kept as written apart from control and non-ASCII bytes.
bool NeedsPathURLEscape(unsigned char c) {
  return c < 0x20 || c >= 0x7F;
}

// Works byte by byte, so each byte of a UTF-8 sequence gets its own escape: C3 A9 becomes
// "%C3%A9". The cast to unsigned matters because the predicates compare with 0x7F, and a signed
// char would make high bytes negative.
template <typename Predicate>
void AppendEscaped(const char* spec,
                   const Component& part,
                   Predicate needs_escape,
                   std::string* output) {
  for (int i = part.begin; i < part.end(); ++i) {
    unsigned char c = static_cast<unsigned char>(spec[i]);
    if (needs_escape(c))
      AppendEscapedChar(c, output);
    else
      output->push_back(static_cast<char>(c));
  }
}

// Copies a component raw (used to keep invalid parts readable).
void AppendRaw(const char* spec, const Component& part, std::string* output) {
  AppendEscaped(spec, part, NeedsPathURLEscape, output);
}

}  // namespace

void AppendEscapedChar(unsigned char c, std::string* output) {
  output->push_back('%');
  output->push_back(kHexUpper[c >> 4]);
  output->push_back(kHexUpper[c & 0xF]);
}

// On success |*index| is left on the second hex digit, so a caller's loop increment moves past the
// escape. With "%2F", index 0 and end 3, |*out| becomes 2 * 16 + 15 = 47 ('/') and the index 2. On
// failure neither is changed, and the caller still holds the '%'. Both digits must lie before
// |end|.
bool DecodeEscaped(const char* spec, int* index, int end, unsigned char* out) {
  if (*index + 2 >= end || spec[*index] != '%')
    return false;
  int high = HexValue(spec[*index + 1]);
  int low = HexValue(spec[*index + 2]);
  if (high < 0 || low < 0)
    return false;
  *out = static_cast<unsigned char>(high * 16 + low);
  *index += 2;
  return true;
}

bool IsValidSchemeText(const char* spec, const Component& scheme) {
  if (!scheme.is_nonempty() || !IsAsciiAlpha(spec[scheme.begin]))
    return false;
  for (int i = scheme.begin; i < scheme.end(); ++i) {
    char c = spec[i];
    if (!IsAsciiAlpha(c) && !IsAsciiDigit(c) && c != '+' && c != '-' &&
        c != '.')
      return false;
  }
  return true;
}

// Writes the scheme even when it is invalid, so the rest of the URL can follow and stay readable;
// only the result tells. The recorded range stops before the ':'. Offsets count from the start of
// |output|, which may already hold text.
bool CanonicalizeScheme(const char* spec,
                        const Component& scheme,
                        std::string* output,
                        Component* out_scheme) {
  int begin = static_cast<int>(output->size());
  bool ok = IsValidSchemeText(spec, scheme);
  if (scheme.is_valid()) {
    for (int i = scheme.begin; i < scheme.end(); ++i) {
      unsigned char c = static_cast<unsigned char>(spec[i]);
      if (c <= 0x20 || c >= 0x7F || c == '%')
        AppendEscapedChar(c, output);
      else
        output->push_back(ToLowerAscii(static_cast<char>(c)));
    }
  }
  *out_scheme = MakeRange(begin, static_cast<int>(output->size()));
  output->push_back(':');
  return ok;
}

// Cannot fail, since unsuitable bytes are escaped. An empty password loses its ':' ("u:@" becomes
// "u@"), and if both parts are empty even the '@' goes. With a password alone, the user name is
// recorded as an empty range before the ':'. A ':' in a user name becomes "%3A", so parsing the
// result splits it at the same place.
bool CanonicalizeUserInfo(const char* spec,
                          const Component& username,
                          const Component& password,
                          std::string* output,
                          Component* out_username,
                          Component* out_password) {
  if (!username.is_nonempty() && !password.is_nonempty()) {
    out_username->reset();
    out_password->reset();
    return true;
  }
  int begin = static_cast<int>(output->size());
  AppendEscaped(
      spec, username, [](unsigned char c) { return !IsUserInfoChar(c, false); },
      output);
  *out_username = MakeRange(begin, static_cast<int>(output->size()));
  if (password.is_nonempty()) {
    output->push_back(':');
    begin = static_cast<int>(output->size());
    AppendEscaped(
        spec, password,
        [](unsigned char c) { return !IsUserInfoChar(c, true); }, output);
    *out_password = MakeRange(begin, static_cast<int>(output->size()));
  } else {
    out_password->reset();
  }
  output->push_back('@');
  return true;
}

// Decodes and lower-cases first and checks afterwards, so an escape is judged by the byte it
// stands for: "%41.com" becomes "a.com", while "a%2Fb" is refused because '/' is no host
// character.
bool CanonicalizeHost(const char* spec,
                      const Component& host,
                      std::string* output,
                      Component* out_host) {
  int begin = static_cast<int>(output->size());
  // An empty host succeeds here since file URLs allow it; CanonicalizeStandardURL() refuses it by
  // its length.
  if (!host.is_nonempty()) {
    *out_host = Component(begin, 0);
    return true;
  }

  std::string decoded;
  bool ok = true;
  for (int i = host.begin; i < host.end(); ++i) {
    unsigned char c = static_cast<unsigned char>(spec[i]);
    if (c == '%' && !DecodeEscaped(spec, &i, host.end(), &c))
      ok = false;  // A stray '%' cannot be part of a host.
    if (c >= 0x80)
      ok = false;  // Would need IDN conversion, which is not supported.
    decoded.push_back(ToLowerAscii(static_cast<char>(c)));
  }

  // The host is not empty, so |decoded| has a first character. IPv6 literals must be handled
  // before the character check, which would refuse their brackets and colons.
  if (ok && decoded[0] == '[') {
    std::string address;
    if (decoded.size() > 2 && decoded.back() == ']' &&
        CanonicalizeIPv6(decoded.substr(1, decoded.size() - 2), &address) ==
            IPV6) {
      output->append("[" + address + "]");
      *out_host = MakeRange(begin, static_cast<int>(output->size()));
      return true;
    }
    ok = false;
  }

  if (ok) {
    for (char c : decoded) {
      if (!IsHostChar(c)) {
        ok = false;
        break;
      }
    }
  }

  // A name that is no IPv4 address comes back as NEUTRAL and is kept as decoded. Any family other
  // than these two makes the host invalid.
  if (ok) {
    std::string address;
    HostFamily family = CanonicalizeIPv4(decoded, &address);
    if (family == IPV4)
      output->append(address);
    else if (family == NEUTRAL)
      output->append(decoded);
    else
      ok = false;
  }

  // No failing branch above has written to |output|, so the host appears once. The original text
  // is used rather than |decoded|, keeping the user's spelling.
  if (!ok)
    AppendRaw(spec, host, output);
  *out_host = MakeRange(begin, static_cast<int>(output->size()));
  return ok;
}

// Leaves out a port equal to the default, so both spellings of a URL become the same text and
// compare equal. An invalid port is still copied for readability, but the result is false.
bool CanonicalizePort(const char* spec,
                      const Component& port,
                      int default_port,
                      std::string* output,
                      Component* out_port) {
  int value = ParsePort(spec, port);
  if (value == PORT_UNSPECIFIED || value == default_port) {
    out_port->reset();
    return true;
  }
  output->push_back(':');
  int begin = static_cast<int>(output->size());
  if (value == PORT_INVALID)
    AppendRaw(spec, port, output);
  else
    output->append(std::to_string(value));
  *out_port = MakeRange(begin, static_cast<int>(output->size()));
  return value != PORT_INVALID;
}

// An empty query keeps its '?' and gets a range of length 0, which differs from an absent query,
// for which nothing is written.
void CanonicalizeQuery(const char* spec,
                       const Component& query,
                       std::string* output,
                       Component* out_query) {
  if (!query.is_valid()) {
    out_query->reset();
    return;
  }
  output->push_back('?');
  int begin = static_cast<int>(output->size());
  AppendEscaped(spec, query, NeedsQueryEscape, output);
  *out_query = MakeRange(begin, static_cast<int>(output->size()));
}

void CanonicalizeRef(const char* spec,
                     const Component& ref,
                     std::string* output,
                     Component* out_ref) {
  if (!ref.is_valid()) {
    out_ref->reset();
    return;
  }
  output->push_back('#');
  int begin = static_cast<int>(output->size());
  AppendEscaped(spec, ref, NeedsRefEscape, output);
  *out_ref = MakeRange(begin, static_cast<int>(output->size()));
}

// Each step appends to |output| and records where its part landed, so the calls must follow the
// order of parts in a URL. "&=" evaluates its right side even after a failure, unlike "&&", so an
// invalid URL still gets complete text and ranges.
bool CanonicalizeStandardURL(const char* spec,
                             const Parsed& parsed,
                             int default_port,
                             std::string* output,
                             Parsed* new_parsed) {
  bool ok =
      CanonicalizeScheme(spec, parsed.scheme, output, &new_parsed->scheme);
  output->append("//");
  ok &= CanonicalizeUserInfo(spec, parsed.username, parsed.password, output,
                             &new_parsed->username, &new_parsed->password);
  ok &= CanonicalizeHost(spec, parsed.host, output, &new_parsed->host);
  if (new_parsed->host.len == 0)
    ok = false;  // Hierarchical URLs other than "file" need a host.
  ok &= CanonicalizePort(spec, parsed.port, default_port, output,
                         &new_parsed->port);
  ok &= CanonicalizePath(spec, parsed.path, output, &new_parsed->path);
  CanonicalizeQuery(spec, parsed.query, output, &new_parsed->query);
  CanonicalizeRef(spec, parsed.ref, output, &new_parsed->ref);
  return ok;
}

// User info and port are dropped without making the URL invalid, and an empty host is accepted.
bool CanonicalizeFileURL(const char* spec,
                         const Parsed& parsed,
                         std::string* output,
                         Parsed* new_parsed) {
  bool ok =
      CanonicalizeScheme(spec, parsed.scheme, output, &new_parsed->scheme);
  output->append("//");
  new_parsed->username.reset();
  new_parsed->password.reset();
  new_parsed->port.reset();
  ok &= CanonicalizeHost(spec, parsed.host, output, &new_parsed->host);
  // "localhost" names this machine, as no host does.
  if (ok && output->compare(new_parsed->host.begin, new_parsed->host.len,
                            "localhost") == 0) {
    output->resize(new_parsed->host.begin);
    new_parsed->host.len = 0;
  }
  ok &= CanonicalizePath(spec, parsed.path, output, &new_parsed->path);
  CanonicalizeQuery(spec, parsed.query, output, &new_parsed->query);
  CanonicalizeRef(spec, parsed.ref, output, &new_parsed->ref);
  return ok;
}

// Adds no "//" and does not run CanonicalizePath(), so dot segments and blanks stay as written.
bool CanonicalizePathURL(const char* spec,
                         const Parsed& parsed,
                         std::string* output,
                         Parsed* new_parsed) {
  bool ok =
      CanonicalizeScheme(spec, parsed.scheme, output, &new_parsed->scheme);
  new_parsed->username.reset();
  new_parsed->password.reset();
  new_parsed->host.reset();
  new_parsed->port.reset();
  Component* outs[] = {&new_parsed->path, &new_parsed->query, &new_parsed->ref};
  const Component* ins[] = {&parsed.path, &parsed.query, &parsed.ref};
  const char separators[] = {'\0', '?', '#'};
  // The three parts differ only in their separator; the NUL marks the path, which has none. For
  // "about:blank#x" the path takes offsets 6 to 11, '#' stands at 11 and the ref begins at 12.
  for (int i = 0; i < 3; ++i) {
    if (!ins[i]->is_valid()) {
      outs[i]->reset();
      continue;
    }
    if (separators[i])
      output->push_back(separators[i]);
    int begin = static_cast<int>(output->size());
    AppendEscaped(spec, *ins[i], NeedsPathURLEscape, output);
    *outs[i] = MakeRange(begin, static_cast<int>(output->size()));
  }
  return ok;
}

}  // namespace url
