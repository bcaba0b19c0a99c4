#include "src/shell_browser_context.h"

#include "extensions/browser/extension_protocols.h"
#include "extensions/browser/extension_system.h"
#include "extensions/browser/info_map.h"
#include "extensions/common/extension.h"

#include <errno.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <utility>

#include "base/base_paths.h"
#include "base/bind.h"
#include "base/command_line.h"
#include "base/files/file_util.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/message_loop/message_loop_proxy.h"
#include "base/path_service.h"
#include "base/sha1.h"
#include "base/strings/string_number_conversions.h"
#include "base/values.h"
#include "content/browser/loader/resource_dispatcher_host_impl.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/download_manager.h"
#include "src/browser/qv_form_database_service.h"
#include "src/browser/shell_download_manager_delegate.h"
#include "src/qv_package.h"
#include "src/shell_resource_context.h"
#include "src/shell_switches.h"

namespace content {

namespace {

const char kDefaultName[] = "quorvel";

// The requests of the context's network context end before it goes; then
// the resource context that was used here is deleted.
void ShutdownOnIO(ShellResourceContext* resource_context) {
  if (ResourceDispatcherHostImpl* host = ResourceDispatcherHostImpl::Get())
    host->CancelAllRequests();
  delete resource_context;
}
const char kDefaultAuthSchemes[] = "basic,digest,ntlm,negotiate";

// Folder names longer than this (in bytes) are shortened; file systems
// allow 255 bytes in one name.
constexpr size_t kMaxDataFolderName = 128;
// What a shortened name keeps of the original before "-" and the hash.
constexpr size_t kShortenedPrefix = 80;

}  // namespace

// static
std::string ShellBrowserContext::DataFolderName(const std::string& name) {
  // The manifest's name is one folder under the user-data base: separators
  // cannot lead it elsewhere.
  std::string folder = name;
  std::replace(folder.begin(), folder.end(), '/', '_');
  std::replace(folder.begin(), folder.end(), '\0', '_');
  if (folder.empty() || folder == "." || folder == "..")
    return kDefaultName;
  if (folder.size() <= kMaxDataFolderName)
    return folder;
  // Cut between characters, never inside a UTF-8 sequence.
  size_t cut = kShortenedPrefix;
  while (cut > 0 && (static_cast<unsigned char>(folder[cut]) & 0xc0) == 0x80)
    --cut;
  const std::string hash = base::SHA1HashString(name);
  return folder.substr(0, cut) + "-" +
         base::HexEncode(hash.data(), hash.size()).substr(0, 16);
}

ShellBrowserContext::ShellBrowserContext(bool off_the_record,
                                         qv::Package* package)
    : off_the_record_(off_the_record),
      package_(package),
      resource_context_(new ShellResourceContext()) {
  InitWhileIOAllowed();
}

void ShellBrowserContext::CreateFormDatabaseService() {
  web_data_service_.reset();
  if (off_the_record_ || path_.empty())
    return;
  web_data_service_ = std::make_unique<qv::QvFormDatabaseService>(path_);
}

ShellBrowserContext::~ShellBrowserContext() {
  web_data_service_.reset();
  // The resource context is used on the IO thread; it dies there. Without
  // a running IO thread nothing can use it any more.
  ShellResourceContext* resource_context = resource_context_.release();
  if (!BrowserThread::PostTask(BrowserThread::IO, FROM_HERE,
                               base::Bind(&ShutdownOnIO, resource_context))) {
    delete resource_context;
  }
  if (download_manager_delegate_) {
    // The manager forgets the delegate before the delegate goes.
    BrowserContext::GetDownloadManager(this)->Shutdown();
    download_manager_delegate_ = nullptr;
  }
  url_request_getter_ = nullptr;
  path_.clear();
}

void ShellBrowserContext::InitWhileIOAllowed() {
  const base::CommandLine* command_line =
      base::CommandLine::ForCurrentProcess();
  if (command_line->HasSwitch(switches::kIgnoreCertificateErrors))
    ignore_certificate_errors_ = true;

  if (command_line->HasSwitch(switches::kDataPath)) {
    // Used exactly as given: neither made absolute nor created.
    path_ = command_line->GetSwitchValuePath(switches::kDataPath);
    return;
  }

  std::string name;
  if (!package_ || !package_->root() ||
      !package_->root()->GetString(switches::kmName, &name)) {
    name = kDefaultName;
  }
  CHECK(base::PathService::Get(base::DIR_LOCAL_APP_DATA, &path_));
  path_ = path_.Append(DataFolderName(name));
  // The data folder holds cookies and the cache: only its owner reads it.
  if (!base::DirectoryExists(path_) && !base::CreateDirectory(path_, 0700)) {
    const int error = errno;
    data_folder_error_ =
        "Cannot create the data folder " + path_.value() + ": " +
        (base::PathExists(path_) ? std::string("it is not a folder")
                                 : std::string(strerror(error)));
  }
}

base::FilePath ShellBrowserContext::GetPath() const {
  return path_;
}

bool ShellBrowserContext::IsOffTheRecord() const {
  return off_the_record_;
}

net::URLRequestContextGetter* ShellBrowserContext::GetRequestContext() {
  // The engine has no storage partitions: the first request for the
  // context makes it, with no extra handlers.
  if (!url_request_getter_) {
    // The extensions' own scheme, once the extension system exists.
    qv::ProtocolHandlerMap handlers;
    scoped_refptr<extensions::InfoMap> info_map;
    if (extensions::ExtensionSystem* system =
            extensions::ExtensionSystem::Get(this)) {
      info_map = system->info_map();
      handlers[extensions::kExtensionScheme] =
          extensions::CreateExtensionProtocolHandler(info_map);
    }
    CreateRequestContext(&handlers, qv::URLRequestInterceptorList());
    if (info_map)
      url_request_getter_->SetExtensionInfoMap(info_map);
  }
  return url_request_getter_.get();
}

net::URLRequestContextGetter* ShellBrowserContext::CreateRequestContext(
    qv::ProtocolHandlerMap* protocol_handlers,
    qv::URLRequestInterceptorList request_interceptors) {
  const base::CommandLine* command_line =
      base::CommandLine::ForCurrentProcess();
  std::string auth_server_whitelist =
      command_line->GetSwitchValueASCII(switches::kAuthServerWhitelist);
  std::string auth_delegate_whitelist = command_line->GetSwitchValueASCII(
      switches::kAuthNegotiateDelegateWhitelist);
  std::string gssapi_library_name =
      command_line->GetSwitchValueASCII(switches::kGSSAPILibraryName);
  std::string auth_schemes =
      command_line->GetSwitchValueASCII(switches::kAuthSchemes);
  if (auth_schemes.empty())
    auth_schemes = kDefaultAuthSchemes;

  base::FilePath root_path;
  if (package_)
    root_path = package_->path();
  url_request_getter_ = new ShellURLRequestContextGetter(
      ignore_certificate_errors_, path_, root_path,
      BrowserThread::GetMessageLoopProxyForThread(BrowserThread::IO),
      BrowserThread::GetMessageLoopProxyForThread(BrowserThread::FILE),
      protocol_handlers, this, std::move(request_interceptors), auth_schemes,
      auth_server_whitelist, auth_delegate_whitelist, gssapi_library_name);

  const base::ListValue* anchors = nullptr;
  if (package_ && package_->root() &&
      package_->root()->GetList(switches::kmAdditionalTrustAnchors, &anchors) &&
      anchors->GetSize() > 0) {
    net::CertificateList certificates = LoadTrustAnchors(*anchors);
    if (!certificates.empty()) {
      LOG(INFO) << "Added " << certificates.size()
                << " certificates to trust anchors.";
      url_request_getter_->SetAdditionalTrustAnchors(certificates);
    }
  }

  resource_context_->set_url_request_context_getter(url_request_getter_.get());
  return url_request_getter_.get();
}

net::URLRequestContextGetter*
ShellBrowserContext::CreateRequestContextForStoragePartition(
    const base::FilePath& partition_path,
    bool in_memory,
    qv::ProtocolHandlerMap* protocol_handlers,
    qv::URLRequestInterceptorList request_interceptors) {
  return nullptr;
}

// static
net::CertificateList ShellBrowserContext::LoadTrustAnchors(
    const base::ListValue& list) {
  net::CertificateList certificates;
  for (size_t i = 0; i < list.GetSize(); ++i) {
    std::string text;
    if (!list.GetString(i, &text)) {
      LOG(WARNING) << "Could not get string from entry " << i;
      continue;
    }
    net::CertificateList loaded =
        net::X509Certificate::CreateCertificateListFromBytes(
            text.data(), text.size(), net::X509Certificate::FORMAT_AUTO);
    if (!text.empty() && loaded.empty()) {
      LOG(WARNING) << "Could not load certificate from entry " << i;
      continue;
    }
    certificates.insert(certificates.end(), loaded.begin(), loaded.end());
  }
  return certificates;
}

ResourceContext* ShellBrowserContext::GetResourceContext() {
  return resource_context_.get();
}

DownloadManagerDelegate* ShellBrowserContext::GetDownloadManagerDelegate() {
  if (!download_manager_delegate_) {
    download_manager_delegate_ = new ShellDownloadManagerDelegate();
    download_manager_delegate_->SetDownloadManager(
        BrowserContext::GetDownloadManager(this));
  }
  return download_manager_delegate_.get();
}

bool ShellBrowserContext::ShouldCreateNewRenderer() const {
  return new_renderer_;
}

}  // namespace content
