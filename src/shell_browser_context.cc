#include "src/shell_browser_context.h"

#include <algorithm>
#include <string>

#include "base/base_paths.h"
#include "base/command_line.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/path_service.h"
#include "base/values.h"
#include "src/qv_package.h"
#include "src/shell_resource_context.h"
#include "src/shell_switches.h"

namespace content {

namespace {

const char kDefaultName[] = "quorvel";

// The manifest's name is one folder under the user-data base: separators
// cannot lead it elsewhere.
std::string DataFolderName(const std::string& name) {
  std::string folder = name;
  std::replace(folder.begin(), folder.end(), '/', '_');
  std::replace(folder.begin(), folder.end(), '\0', '_');
  if (folder.empty() || folder == "." || folder == "..")
    return kDefaultName;
  return folder;
}

}  // namespace

ShellBrowserContext::ShellBrowserContext(bool off_the_record,
                                         qv::Package* package)
    : off_the_record_(off_the_record),
      package_(package),
      resource_context_(new ShellResourceContext()) {
  InitWhileIOAllowed();
}

ShellBrowserContext::~ShellBrowserContext() = default;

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
  if (!base::PathExists(path_))
    base::CreateDirectory(path_, 0700);
}

base::FilePath ShellBrowserContext::GetPath() const {
  return path_;
}

bool ShellBrowserContext::IsOffTheRecord() const {
  return off_the_record_;
}

net::URLRequestContextGetter* ShellBrowserContext::GetRequestContext() {
  // The network context is made by the network layer; none yet.
  return nullptr;
}

ResourceContext* ShellBrowserContext::GetResourceContext() {
  return resource_context_.get();
}

bool ShellBrowserContext::ShouldCreateNewRenderer() const {
  return new_renderer_;
}

}  // namespace content
