// The application package of the browser process: where the application is,
// its manifest completed with defaults, and the first window's URL. A broken
// package never stops the start; its first error becomes an error page.

#ifndef QV_SRC_QV_PACKAGE_H_
#define QV_SRC_QV_PACKAGE_H_

#include <memory>
#include <string>

#include "base/files/file_path.h"
#include "base/files/scoped_temp_dir.h"

class GURL;

namespace base {
class DictionaryValue;
}

namespace gfx {
class Image;
}

namespace qv {

class Package {
 public:
  // Locates and reads the package. Cannot fail.
  Package();
  ~Package();
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  GURL GetStartupURL();
  std::string GetName();
  bool GetUseNode();
  bool GetUseExtension();
  // The "window" dictionary, or null when absent or not a dictionary.
  base::DictionaryValue* GetWindowManifest();
  // Loads a PNG icon, relative paths taken against the package root. The
  // image is left unchanged unless a non-empty bitmap was decoded.
  bool GetImage(const base::FilePath& icon_path, gfx::Image* image);

  base::FilePath path() const { return path_; }
  base::DictionaryValue* root() { return root_.get(); }
  const std::string& package_string() const { return package_string_; }
  const std::string& error_page_url() const { return error_page_url_; }
  // Whether the package is one of the built-in candidates (appended to the
  // executable or beside it) rather than the first argument.
  bool self_extract() const { return self_extract_; }

  // The executable's path; the command line's program when the system
  // cannot tell.
  static base::FilePath GetSelfPath();

 private:
  bool InitFromPath();
  void InitWithDefault();
  bool ExtractPath();
  bool ExtractPackage(const base::FilePath& zip_file,
                      base::FilePath* where_to_extract);
  void ReadChromiumArgs();
  void ReadJsFlags();
  void ResolveMainURL(const base::FilePath& root_path);
  void ReportError(const std::string& title, const std::string& content);

  base::FilePath path_;
  bool self_extract_ = true;
  std::unique_ptr<base::DictionaryValue> root_;
  std::string package_string_;
  std::string error_page_url_;
  base::ScopedTempDir temp_dir_;
};

}  // namespace qv

#endif  // QV_SRC_QV_PACKAGE_H_
