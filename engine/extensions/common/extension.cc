/*
 * Builds an Extension out of a manifest dictionary, or refuses it with a text that says why.
 * Create checks the folder and location, lets InitFromValue read the keys, then settles the id and
 * derives the root URL from it. InitFromValue fills members as it goes, and on failure Create
 * drops the half-filled object instead of returning it. The URL and permission queries afterwards
 * only read those members.
 */
#include "extensions/common/extension.h"

#include "base/strings/string_number_conversions.h"
#include "base/strings/string_split.h"
#include "extensions/common/extensions_client.h"
#include "url/url_pattern.h"

namespace extensions {

const char kExtensionScheme[] = "chrome-extension";
const char kGeneratedBackgroundPageFilename[] =
    "_generated_background_page.html";

namespace {

const char kName[] = "name";
const char kVersion[] = "version";
const char kManifestVersion[] = "manifest_version";
const char kApp[] = "app";
// The dictionary lookups follow dots as a path: this is the "urls" key inside the "app"
// dictionary.
const char kAppUrls[] = "app.urls";
const char kBackgroundScripts[] = "app.background.scripts";
const char kPermissions[] = "permissions";
const char kAllUrls[] = "<all_urls>";

const size_t kMaxIdLength = 64;

// "1.0.3" and "0" pass. "1..2" fails because SPLIT_WANT_ALL keeps the empty part, "01" fails for
// its leading zero, and "70000" for its range. The limit of five characters also keeps the number
// well within an int.
bool IsValidVersion(const std::string& version) {
  std::vector<std::string> parts = base::SplitString(
      version, ".", base::KEEP_WHITESPACE, base::SPLIT_WANT_ALL);
  if (parts.empty() || parts.size() > 4)
    return false;
  for (const std::string& part : parts) {
    int number = 0;
    if (part.empty() || part.size() > 5 || !base::StringToInt(part, &number) ||
        number < 0 || number > 65535 || (part.size() > 1 && part[0] == '0'))
      return false;
  }
  return true;
}

// "My App 2" becomes "my_app_2". The walk is by bytes, so a letter that takes two bytes in UTF-8
// becomes two underscores, and different names can give the same id.
std::string IdFromName(const std::string& name) {
  std::string id;
  for (char c : name) {
    char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    bool keep = (lower >= 'a' && lower <= 'z') ||
                (lower >= '0' && lower <= '9') || lower == '_' || lower == '-';
    id.push_back(keep ? lower : '_');
    if (id.size() == kMaxIdLength)
      break;
  }
  return id;
}

// A background script must name a file inside the extension's folder.
bool IsRelativePathInside(const std::string& name) {
  // Beyond a leading slash, this refuses backslashes, which separate folders on Windows, and an
  // embedded NUL, which would end the path early as a C string. ReferencesParent then catches ".."
  // components, as in "js/../../x.js".
  if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return false;
  return !base::FilePath::FromUTF8Unsafe(name).ReferencesParent();
}

// The schemes a pattern may name, both in "app.urls" and as a host in "permissions".
const int kExtentSchemes = URLPattern::SCHEME_HTTP | URLPattern::SCHEME_HTTPS |
                           URLPattern::SCHEME_FILE | URLPattern::SCHEME_QV |
                           URLPattern::SCHEME_APP |
                           URLPattern::SCHEME_EXTENSION;

}  // namespace

Extension::Extension() = default;
Extension::~Extension() = default;

// static
bool Extension::IdIsValid(const std::string& id) {
  if (id.empty() || id.size() > kMaxIdLength)
    return false;
  // Capitals are refused because GURL lower-cases the host of a standard URL, and IsOwnURL
  // compares that host with the id exactly.
  for (char c : id) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '-'))
      return false;
  }
  return true;
}

// static
scoped_refptr<Extension> Extension::Create(
    const base::FilePath& path,
    Manifest::Location location,
    const base::DictionaryValue& manifest,
    int flags,
    std::string* error) {
  return Create(path, location, manifest, flags, std::string(), error);
}

// static
scoped_refptr<Extension> Extension::Create(
    const base::FilePath& path,
    Manifest::Location location,
    const base::DictionaryValue& manifest,
    int flags,
    const std::string& explicit_id,
    std::string* error) {
  // Callers may pass a null |error|; this local text then takes the messages, so the code below
  // writes without checking.
  std::string unused;
  if (!error)
    error = &unused;
  error->clear();
  if (!path.IsAbsolute()) {
    *error = "The extension's folder must be an absolute path.";
    return nullptr;
  }
  // The renderer casts the location from an integer in a message, so a number outside the enum can
  // arrive here.
  if (location <= Manifest::INVALID_LOCATION ||
      location > Manifest::COMPONENT) {
    *error = "The extension's location is not valid.";
    return nullptr;
  }
  scoped_refptr<Extension> extension(new Extension());
  extension->path_ = path;
  extension->location_ = location;
  if (!extension->InitFromValue(manifest, error))
    return nullptr;
  // This has to follow InitFromValue, which reads the name. A non-empty name gives a valid id by
  // construction, so the check below can fail only for an explicit one.
  extension->id_ =
      explicit_id.empty() ? IdFromName(extension->name_) : explicit_id;
  if (!IdIsValid(extension->id_)) {
    *error = "The extension's id \"" + extension->id_ + "\" is not valid.";
    return nullptr;
  }
  extension->url_ =
      GURL(std::string(kExtensionScheme) + "://" + extension->id_ + "/");
  return extension;
}

bool Extension::InitFromValue(const base::DictionaryValue& manifest,
                              std::string* error) {
  // A private copy, so manifest() stays valid after the caller's dictionary is gone.
  manifest_ = manifest.DeepCopy();
  if (!manifest.GetString(kName, &name_) || name_.empty()) {
    *error = "The manifest needs a \"name\" text.";
    return false;
  }
  if (!manifest.GetString(kVersion, &version_) || !IsValidVersion(version_)) {
    *error =
        "The manifest's \"version\" must be one to four dot-separated "
        "numbers from 0 to 65535.";
    return false;
  }
  if (!manifest.GetInteger(kManifestVersion, &manifest_version_) ||
      manifest_version_ < 1 || manifest_version_ > 2) {
    *error = "The manifest's \"manifest_version\" must be the number 1 or 2.";
    return false;
  }

  // The key alone decides, whatever its value. If that is not a dictionary, the dotted lookups
  // below find nothing and the extension is an app without extent or scripts.
  is_app_ = manifest.HasKey(kApp);
  const base::Value* value = nullptr;
  if (manifest.Get(kAppUrls, &value)) {
    const base::ListValue* urls = nullptr;
    if (!value->GetAsList(&urls)) {
      *error = "The manifest's \"app.urls\" must be a list of URL patterns.";
      return false;
    }
    for (size_t i = 0; i < urls->GetSize(); ++i) {
      std::string text;
      URLPattern pattern(kExtentSchemes);
      if (!urls->GetString(i, &text)) {
        *error = "Entry " + base::IntToString(static_cast<int>(i)) +
                 " of \"app.urls\" is not a text.";
        return false;
      }
      // An extent pattern without a path ("file://*", "app://*") covers
      // every path.
      std::string completed = text;
      const size_t separator = completed.find("://");
      if (separator != std::string::npos &&
          completed.find('/', separator + 3) == std::string::npos)
        completed += "/*";
      URLPattern::ParseResult result = pattern.Parse(completed);
      if (result != URLPattern::PARSE_SUCCESS) {
        *error = "Entry " + base::IntToString(static_cast<int>(i)) +
                 " of \"app.urls\", \"" + text + "\", is not a URL pattern: " +
                 URLPattern::GetParseResultString(result);
        return false;
      }
      web_extent_.AddPattern(pattern);
    }
  }
  if (manifest.Get(kBackgroundScripts, &value)) {
    const base::ListValue* scripts = nullptr;
    if (!value->GetAsList(&scripts)) {
      *error =
          "The manifest's \"app.background.scripts\" must be a list of "
          "script names.";
      return false;
    }
    for (size_t i = 0; i < scripts->GetSize(); ++i) {
      std::string script;
      if (!scripts->GetString(i, &script) || !IsRelativePathInside(script)) {
        *error = "Entry " + base::IntToString(static_cast<int>(i)) +
                 " of \"app.background.scripts\" does not name a file "
                 "inside the extension.";
        return false;
      }
      background_scripts_.push_back(script);
    }
  }
  if (manifest.Get(kPermissions, &value)) {
    const base::ListValue* permissions = nullptr;
    if (!value->GetAsList(&permissions)) {
      *error = "The manifest's \"permissions\" must be a list of texts.";
      return false;
    }
    // Without a client the check below is skipped and unknown names are kept as API permissions.
    ExtensionsClient* client = ExtensionsClient::Get();
    for (size_t i = 0; i < permissions->GetSize(); ++i) {
      std::string permission;
      if (!permissions->GetString(i, &permission)) {
        *error = "Entry " + base::IntToString(static_cast<int>(i)) +
                 " of \"permissions\" is not a text.";
        return false;
      }
      // Handled first: this text has no ':' and would otherwise be looked up as an API name. It
      // also covers more schemes than kExtentSchemes allows.
      if (permission == kAllUrls) {
        URLPattern all(URLPattern::SCHEME_ALL);
        all.SetMatchAllURLs(true);
        host_permissions_.AddPattern(all);
        continue;
      }
      URLPattern host(kExtentSchemes);
      if (permission.find(':') != std::string::npos &&
          host.Parse(permission) == URLPattern::PARSE_SUCCESS) {
        host_permissions_.AddPattern(host);
        continue;
      }
      if (client && !client->IsKnownAPIPermission(permission)) {
        install_warnings_.push_back("Permission '" + permission +
                                    "' is unknown.");
        continue;
      }
      // A set, so a permission named twice counts once.
      api_permissions_.insert(permission);
    }
  }
  return true;
}

GURL Extension::GetResourceURL(const std::string& relative_path) const {
  // "/a.html" and "a.html" give the same URL. Left in place, two leading slashes would make
  // Resolve read the next part as a host.
  std::string path = relative_path;
  while (!path.empty() && path[0] == '/')
    path.erase(0, 1);
  return url_.Resolve(path);
}

GURL Extension::GetBackgroundURL() const {
  return has_background_page()
             ? GetResourceURL(kGeneratedBackgroundPageFilename)
             : GURL();
}

bool Extension::HasAPIPermission(const std::string& name) const {
  return api_permissions_.count(name) > 0;
}

bool Extension::IsOwnURL(const GURL& url) const {
  // For the extension scheme the host alone decides; the web extent is not consulted, even if one
  // of its patterns names that scheme.
  if (url.SchemeIs(kExtensionScheme))
    return url.host() == id_;
  return web_extent_.MatchesURL(url);
}

}  // namespace extensions
