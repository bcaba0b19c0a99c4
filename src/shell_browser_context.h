// The system's browser context: the application's data folder and the
// per-context engine services. Two exist per run, normal and off the
// record, on the same data folder.

#ifndef QV_SRC_SHELL_BROWSER_CONTEXT_H_
#define QV_SRC_SHELL_BROWSER_CONTEXT_H_

#include <memory>

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "content/public/browser/browser_context.h"
#include "net/cert/x509_certificate.h"
#include "src/net/shell_url_request_context_getter.h"

namespace base {
class ListValue;
}

namespace qv {
class Package;
class QvFormDatabaseService;
}

namespace content {

class ShellDownloadManagerDelegate;
class ShellResourceContext;

class ShellBrowserContext : public BrowserContext {
 public:
  ShellBrowserContext(bool off_the_record, qv::Package* package);
  ~ShellBrowserContext() override;

  // BrowserContext:
  base::FilePath GetPath() const override;
  bool IsOffTheRecord() const override;
  net::URLRequestContextGetter* GetRequestContext() override;
  ResourceContext* GetResourceContext() override;
  bool ShouldCreateNewRenderer() const override;
  // Made on the first call and given the context's download manager.
  DownloadManagerDelegate* GetDownloadManagerDelegate() override;

  // Makes the context's network request context getter (once; a later
  // call replaces it), taking |protocol_handlers| and |request_interceptors|.
  // UI thread.
  net::URLRequestContextGetter* CreateRequestContext(
      qv::ProtocolHandlerMap* protocol_handlers,
      qv::URLRequestInterceptorList request_interceptors);
  // There are no per-partition contexts: the interceptors are dropped.
  net::URLRequestContextGetter* CreateRequestContextForStoragePartition(
      const base::FilePath& partition_path,
      bool in_memory,
      qv::ProtocolHandlerMap* protocol_handlers,
      qv::URLRequestInterceptorList request_interceptors);

  // The certificates of the manifest's "additional_trust_anchors" list;
  // entries that are not strings or hold no certificate are logged and
  // skipped.
  static net::CertificateList LoadTrustAnchors(const base::ListValue& list);

  // While set, new pages never go into a running renderer process.
  bool new_renderer() const { return new_renderer_; }
  void set_new_renderer(bool new_renderer) { new_renderer_ = new_renderer; }

  bool ignore_certificate_errors() const { return ignore_certificate_errors_; }
  qv::Package* package() const { return package_; }

  // Why the computed data folder could not be made (empty when it exists,
  // or when "data-path" gives the folder).
  const std::string& data_folder_error() const { return data_folder_error_; }

  // The folder name under the user-data base for the manifest's |name|:
  // separators become "_", and a name too long for one folder name keeps
  // a prefix and gains a hash of the whole name, the same every run.
  static std::string DataFolderName(const std::string& name);

  // The autocomplete database in the data folder: made (again) by
  // CreateFormDatabaseService; null before, and in off-the-record contexts.
  void CreateFormDatabaseService();
  qv::QvFormDatabaseService* form_database_service() const {
    return web_data_service_.get();
  }

 private:
  void InitWhileIOAllowed();

  bool new_renderer_ = false;
  const bool off_the_record_;
  bool ignore_certificate_errors_ = false;
  qv::Package* package_;
  base::FilePath path_;
  std::string data_folder_error_;
  std::unique_ptr<ShellResourceContext> resource_context_;
  scoped_refptr<ShellDownloadManagerDelegate> download_manager_delegate_;
  scoped_refptr<ShellURLRequestContextGetter> url_request_getter_;
  std::unique_ptr<qv::QvFormDatabaseService> web_data_service_;
};

}  // namespace content

#endif  // QV_SRC_SHELL_BROWSER_CONTEXT_H_
