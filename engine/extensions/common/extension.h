// An extension (an app here) made from its manifest dictionary: its id,
// root folder, location, the manifest's keys the framework uses, and its
// permissions. Immutable once made; shared across threads.

#ifndef EXTENSIONS_COMMON_EXTENSION_H_
#define EXTENSIONS_COMMON_EXTENSION_H_

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/values.h"
#include "url/gurl.h"
#include "url/url_pattern_set.h"

namespace extensions {

// The scheme of extensions' own resources.
extern const char kExtensionScheme[];
// The page that runs an extension's background scripts.
extern const char kGeneratedBackgroundPageFilename[];

struct Manifest {
  enum Location {
    INVALID_LOCATION = 0,
    INTERNAL = 1,
    EXTERNAL_PREF = 2,
    EXTERNAL_REGISTRY = 3,
    UNPACKED = 4,
    COMPONENT = 5,
  };
};

class Extension : public base::RefCountedThreadSafe<Extension> {
 public:
  enum InitFromValueFlags { NO_FLAGS = 0 };

  // Makes an extension rooted at |path| (absolute) from |manifest|. The id
  // is |explicit_id| when given, else the manifest's "name" made into an
  // id (lower case letters, digits, '_' and '-' kept, others '_'). On
  // failure |error| says why and the result is null.
  static scoped_refptr<Extension> Create(const base::FilePath& path,
                                         Manifest::Location location,
                                         const base::DictionaryValue& manifest,
                                         int flags,
                                         std::string* error);
  static scoped_refptr<Extension> Create(const base::FilePath& path,
                                         Manifest::Location location,
                                         const base::DictionaryValue& manifest,
                                         int flags,
                                         const std::string& explicit_id,
                                         std::string* error);

  // Whether |id| can name an extension (non-empty, at most 64 of
  // [a-z0-9_-]): it is a URL host.
  static bool IdIsValid(const std::string& id);

  const std::string& id() const { return id_; }
  const base::FilePath& path() const { return path_; }
  Manifest::Location location() const { return location_; }
  const std::string& name() const { return name_; }
  const std::string& version() const { return version_; }
  int manifest_version() const { return manifest_version_; }
  const base::DictionaryValue* manifest() const { return manifest_.get(); }
  // "chrome-extension://<id>/".
  const GURL& url() const { return url_; }
  GURL GetResourceURL(const std::string& relative_path) const;

  // The app's web extent ("app.urls").
  const URLPatternSet& web_extent() const { return web_extent_; }
  bool is_app() const { return is_app_; }
  const std::vector<std::string>& background_scripts() const {
    return background_scripts_;
  }
  bool has_background_page() const { return !background_scripts_.empty(); }
  GURL GetBackgroundURL() const;

  // API permissions by name ("webRequest", "audioCapture", ...), and the
  // hosts the "<all_urls>" or pattern permissions give.
  bool HasAPIPermission(const std::string& name) const;
  const std::set<std::string>& api_permissions() const {
    return api_permissions_;
  }
  const URLPatternSet& host_permissions() const { return host_permissions_; }
  // Permissions the manifest named that are not known; ignored.
  const std::vector<std::string>& install_warnings() const {
    return install_warnings_;
  }

  // Whether |url| is one of this extension's own resources or lies in its
  // web extent.
  bool IsOwnURL(const GURL& url) const;

 private:
  friend class base::RefCountedThreadSafe<Extension>;
  Extension();
  ~Extension();
  bool InitFromValue(const base::DictionaryValue& manifest, std::string* error);

  std::string id_;
  base::FilePath path_;
  Manifest::Location location_ = Manifest::INVALID_LOCATION;
  std::unique_ptr<base::DictionaryValue> manifest_;
  std::string name_;
  std::string version_;
  int manifest_version_ = 0;
  GURL url_;
  bool is_app_ = false;
  URLPatternSet web_extent_;
  std::vector<std::string> background_scripts_;
  std::set<std::string> api_permissions_;
  URLPatternSet host_permissions_;
  std::vector<std::string> install_warnings_;
};

}  // namespace extensions

#endif  // EXTENSIONS_COMMON_EXTENSION_H_
