// Copyright (c) The qv authors.

#include "url/url_util.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "url/url_canon.h"
#include "url/url_constants.h"

namespace url {

namespace {

// Canonicalises URL text and builds new URLs from existing ones. Canonicalize() cleans the input,
// reads the scheme and hands the text to the parser and canonicaliser for that kind of URL.
// ResolveRelative() and ReplaceComponents() assemble a text from the parts of a URL and pass it
// through Canonicalize() again, so their results follow the same rules. The standard schemes are
// in a process-wide list behind one lock; AddStandardScheme() changes it, so the same text can be
// treated differently before and after such a call.
std::mutex& SchemesLock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

// Callers must hold SchemesLock() while they use the returned reference. The list is never freed,
// so it stays usable while static objects are destroyed at exit.
std::vector<std::string>& StandardSchemes() {
  static std::vector<std::string>* schemes = new std::vector<std::string>{
      kHttpScheme,   kHttpsScheme, kFileScheme, kFtpScheme,
      kGopherScheme, kWsScheme,    kWssScheme,  kFileSystemScheme};
  return *schemes;
}

std::string ToLowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool IsSlash(char c) {
  return c == '/' || c == '\\';
}

// Trims blanks and control characters at both ends and drops tabs and line
// breaks inside, which often sneak in when URLs are copied from text.
std::string CleanInput(const std::string& spec) {
  size_t begin = 0;
  size_t end = spec.size();
  // The cast matters where char is signed: bytes from 0x80 up would be negative and be trimmed as
  // if they were blanks.
  while (begin < end && static_cast<unsigned char>(spec[begin]) <= 0x20)
    ++begin;
  while (end > begin && static_cast<unsigned char>(spec[end - 1]) <= 0x20)
    --end;
  std::string clean;
  clean.reserve(end - begin);
  for (size_t i = begin; i < end; ++i) {
    char c = spec[i];
    if (c != '\t' && c != '\n' && c != '\r')
      clean.push_back(c);
  }
  return clean;
}

// Gives the same empty string for a missing and for an empty component; Replaced() reports the
// difference through |present|.
std::string ComponentText(const std::string& spec, const Component& part) {
  if (!part.is_nonempty())
    return std::string();
  return spec.substr(part.begin, part.len);
}

// "filesystem:" wraps a hierarchical URL: filesystem:http://host/type/path.
// The inner URL is canonicalised and the whole kept as the path.
bool CanonicalizeFileSystemURL(const std::string& clean,
                               const Component& scheme,
                               std::string* output,
                               Parsed* parsed) {
  std::string inner_spec;
  Parsed inner_parsed;
  bool ok =
      Canonicalize(clean.substr(scheme.end() + 1), &inner_spec, &inner_parsed);
  std::string inner_scheme =
      inner_parsed.scheme.is_valid()
          ? ComponentText(inner_spec, inner_parsed.scheme)
          : std::string();
  // A wrapped URL must itself be standard and may not be another "filesystem:" URL. The output is
  // written even on failure.
  ok = ok && IsStandard(inner_scheme) && inner_scheme != kFileSystemScheme;
  *parsed = Parsed();
  output->assign(kFileSystemScheme);
  parsed->scheme = Component(0, static_cast<int>(output->size()));
  output->push_back(':');
  parsed->path = Component(static_cast<int>(output->size()),
                           static_cast<int>(inner_spec.size()));
  output->append(inner_spec);
  return ok;
}

// Whether relative references resolve against URLs of this scheme.
bool IsHierarchical(const std::string& lower_scheme) {
  // "filesystem" is in the standard list, but its URLs keep everything in the path, so there is no
  // host or directory to resolve against.
  return IsStandard(lower_scheme) && lower_scheme != kFileSystemScheme;
}

// |chars| ends at its NUL. Callers do not list '%', so escapes already in the text are kept as
// they are.
std::string EscapeChars(const std::string& text, const char* chars) {
  std::string out;
  for (char c : text) {
    bool escape = false;
    for (const char* p = chars; *p; ++p)
      escape |= (c == *p);
    if (escape)
      AppendEscapedChar(static_cast<unsigned char>(c), &out);
    else
      out.push_back(c);
  }
  return out;
}

// The value of one component after the replacements: |*present| says whether
// it exists at all.
std::string Replaced(const std::string& spec,
                     const Component& original,
                     const Replacements::Field& field,
                     bool* present) {
  if (field.overridden) {
    *present = field.present;
    return field.value;
  }
  *present = original.is_valid();
  return ComponentText(spec, original);
}

}  // namespace

void AddStandardScheme(const char* new_scheme) {
  if (!new_scheme || !*new_scheme)
    return;
  // Stored in lower case because IsStandard() lowers its argument and then compares exactly.
  std::string scheme = ToLowerAscii(new_scheme);
  std::lock_guard<std::mutex> hold(SchemesLock());
  std::vector<std::string>& schemes = StandardSchemes();
  if (std::find(schemes.begin(), schemes.end(), scheme) == schemes.end())
    schemes.push_back(scheme);
}

bool IsStandard(const std::string& scheme) {
  if (scheme.empty())
    return false;
  std::string lower = ToLowerAscii(scheme);
  // Takes the lock itself, and std::mutex is not recursive, so this must not be called with
  // SchemesLock() held.
  std::lock_guard<std::mutex> hold(SchemesLock());
  const std::vector<std::string>& schemes = StandardSchemes();
  return std::find(schemes.begin(), schemes.end(), lower) != schemes.end();
}

bool IsStandard(const char* spec, const Component& scheme) {
  if (!scheme.is_nonempty())
    return false;
  return IsStandard(std::string(spec + scheme.begin, scheme.len));
}

// Expects lower case. Schemes not named here, including those added by AddStandardScheme(), have
// no default port.
int DefaultPortForScheme(const std::string& lower_scheme) {
  if (lower_scheme == kHttpScheme || lower_scheme == kWsScheme)
    return 80;
  if (lower_scheme == kHttpsScheme || lower_scheme == kWssScheme)
    return 443;
  if (lower_scheme == kFtpScheme)
    return 21;
  if (lower_scheme == kGopherScheme)
    return 70;
  return PORT_UNSPECIFIED;
}

bool Canonicalize(const std::string& spec,
                  std::string* output,
                  Parsed* output_parsed) {
  // Copied before |output| is cleared, so |spec| and |output| may be the same string. |text|
  // points into this copy, which must stay unchanged while it is in use.
  std::string clean = CleanInput(spec);
  output->clear();
  *output_parsed = Parsed();
  const char* text = clean.data();
  int len = static_cast<int>(clean.size());

  Component scheme;
  if (!ExtractScheme(text, len, &scheme) || !IsValidSchemeText(text, scheme)) {
    *output = clean;  // Kept for possibly_invalid_spec().
    return false;
  }
  std::string lower = ToLowerAscii(clean.substr(scheme.begin, scheme.len));

  Parsed parsed;
  // "file" and "filesystem" are also in the standard list, so both must be handled before the
  // IsStandard() test below.
  if (lower == kFileScheme) {
    ParseFileURL(text, len, &parsed);
    return CanonicalizeFileURL(text, parsed, output, output_parsed);
  }
  if (lower == kFileSystemScheme)
    return CanonicalizeFileSystemURL(clean, scheme, output, output_parsed);
  if (IsStandard(lower)) {
    ParseStandardURL(text, len, &parsed);
    return CanonicalizeStandardURL(text, parsed, DefaultPortForScheme(lower),
                                   output, output_parsed);
  }
  ParsePathURL(text, len, &parsed);
  return CanonicalizePathURL(text, parsed, output, output_parsed);
}

bool ResolveRelative(const std::string& base_spec,
                     const Parsed& base_parsed,
                     bool base_is_valid,
                     const std::string& relative,
                     std::string* output,
                     Parsed* output_parsed) {
  std::string rel = CleanInput(relative);
  // |output| is still filled in, but with an invalid base the answer is false even when the
  // reference is a good absolute URL.
  if (!base_is_valid || !base_parsed.scheme.is_nonempty()) {
    // Only absolute URLs make sense without a usable base.
    return Canonicalize(rel, output, output_parsed) && base_is_valid;
  }
  std::string base_scheme =
      base_spec.substr(base_parsed.scheme.begin, base_parsed.scheme.len);
  bool hierarchical = IsHierarchical(base_scheme);

  Component rel_scheme;
  if (ExtractScheme(rel.data(), static_cast<int>(rel.size()), &rel_scheme) &&
      IsValidSchemeText(rel.data(), rel_scheme)) {
    std::string lower = ToLowerAscii(rel.substr(0, rel_scheme.len));
    if (lower != base_scheme || !hierarchical)
      return Canonicalize(rel, output, output_parsed);
    // "http:path" against an http base is relative to it.
    rel = rel.substr(rel_scheme.end() + 1);
  }

  std::string joined;
  if (!hierarchical) {
    // Opaque URLs only take a new fragment.
    if (rel.empty() || rel[0] != '#') {
      Canonicalize(rel, output, output_parsed);
      return false;
    }
    // ref.begin - 1 is the position of the '#'. For base "data:x#a" ref.begin is 7, so "data:x" is
    // kept and "#b" gives "data:x#b".
    int keep = base_parsed.ref.is_valid() ? base_parsed.ref.begin - 1
                                          : static_cast<int>(base_spec.size());
    joined = base_spec.substr(0, keep) + rel;
    return Canonicalize(joined, output, output_parsed);
  }

  int path_begin = base_parsed.path.is_valid() ? base_parsed.path.begin
                                               : base_parsed.Length();
  int path_end =
      base_parsed.path.is_valid() ? base_parsed.path.end() : path_begin;
  if (rel.empty()) {
    // An empty reference means the base itself without its fragment.
    int keep = base_parsed.ref.is_valid() ? base_parsed.ref.begin - 1
                                          : static_cast<int>(base_spec.size());
    joined = base_spec.substr(0, keep);
  } else if (rel.size() >= 2 && IsSlash(rel[0]) && IsSlash(rel[1])) {
    joined = base_scheme + ":" + rel;
  } else if (IsSlash(rel[0])) {
    joined = base_spec.substr(0, path_begin) + rel;
  } else if (rel[0] == '?') {
    joined = base_spec.substr(0, path_end) + rel;
  } else if (rel[0] == '#') {
    int keep =
        base_parsed.query.is_valid() ? base_parsed.query.end() : path_end;
    joined = base_spec.substr(0, keep) + rel;
  } else {
    // Everything after the last '/' is replaced: with base path "/a/b" the directory is "/a/", and
    // "c" becomes "/a/c".
    std::string base_path = base_spec.substr(path_begin, path_end - path_begin);
    size_t last_slash = base_path.rfind('/');
    std::string directory = last_slash == std::string::npos
                                ? std::string("/")
                                : base_path.substr(0, last_slash + 1);
    joined = base_spec.substr(0, path_begin) + directory + rel;
  }
  return Canonicalize(joined, output, output_parsed);
}

bool ReplaceComponents(const std::string& spec,
                       const Parsed& parsed,
                       const Replacements& replacements,
                       std::string* output,
                       Parsed* output_parsed) {
  bool has_scheme, has_user, has_pass, has_host, has_port, has_path, has_query,
      has_ref;
  std::string scheme =
      Replaced(spec, parsed.scheme, replacements.scheme(), &has_scheme);
  std::string user =
      Replaced(spec, parsed.username, replacements.username(), &has_user);
  std::string pass =
      Replaced(spec, parsed.password, replacements.password(), &has_pass);
  std::string host =
      Replaced(spec, parsed.host, replacements.host(), &has_host);
  std::string port =
      Replaced(spec, parsed.port, replacements.port(), &has_port);
  std::string path =
      Replaced(spec, parsed.path, replacements.path(), &has_path);
  std::string query =
      Replaced(spec, parsed.query, replacements.query(), &has_query);
  std::string ref = Replaced(spec, parsed.ref, replacements.ref(), &has_ref);

  std::string lower = ToLowerAscii(scheme);
  // The scheme after replacement decides the layout, so changing the scheme can add or drop the
  // "//". A host such as "a/b" would be split into host "a" and path "/b", which the checks below
  // turn into a failure.
  bool standard = IsHierarchical(lower);
  // Texts that would change how the result splits make it invalid instead.
  bool ok = !scheme.empty() &&
            host.find_first_of("/\\?#@") == std::string::npos &&
            port.find_first_not_of("0123456789") == std::string::npos;
  // File URLs may have an empty host; the other hierarchical ones may not.
  if (standard && lower != kFileScheme && host.empty())
    ok = false;

  std::string text = scheme + ":";
  if (standard || (has_host && !host.empty())) {
    text += "//";
    if (!user.empty() || !pass.empty()) {
      // The first ':' ends the username, so a ':' inside it is escaped, while one in the password
      // can stay: user "a:b" with password "c:d" gives "a%3Ab:c:d@".
      text += EscapeChars(user, ":@/\\?#");
      if (!pass.empty())
        text += ":" + EscapeChars(pass, "@/\\?#");
      text += "@";
    }
    text += host;
    if (has_port && !port.empty())
      text += ":" + port;
    // Without this '/', host "h" and path "x" would run together as the host "hx".
    if (has_path && !path.empty() && !IsSlash(path[0]))
      text += "/";
  }
  // A '?' or '#' in the path would start the query or the fragment when the text is parsed again.
  // A query needs only '#' escaped, and the fragment comes last, so nothing can end it early.
  if (has_path)
    text += EscapeChars(path, "?#");
  if (has_query)
    text += "?" + EscapeChars(query, "#");
  if (has_ref)
    text += "#" + ref;
  // Runs even when |ok| is already false, so |output| still gets a text.
  bool canonical_ok = Canonicalize(text, output, output_parsed);
  return ok && canonical_ok;
}

}  // namespace url
