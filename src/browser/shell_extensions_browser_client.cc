#include "src/browser/shell_extensions_browser_client.h"

#include <stdio.h>

#include "base/command_line.h"
#include "base/logging.h"
#include "content/public/browser/web_contents.h"
#include "content/public/common/content_switches.h"
#include "engine_changes/extensions/built_in_app_changes.h"
#include "extensions/common/extension.h"
#include "src/api/app/app.h"
#include "src/api/dispatcher_host.h"
#include "src/browser/media_capture_util.h"
#include "src/browser/shell_extension_system.h"
#include "src/qv_package.h"
#include "src/qv_resources.h"
#include "src/shell_switches.h"
#include "src/qv_shell.h"
#include "ui/base/resource/resource_bundle.h"

#include "src/shell_browser_main.h"

namespace extensions {

const char ShellExtensionsBrowserClient::kBackgroundScriptPath[] =
    "qvapp/background.js";

ShellExtensionsBrowserClient::ShellExtensionsBrowserClient(
    content::BrowserContext* context)
    : browser_context_(context) {}

ShellExtensionsBrowserClient::~ShellExtensionsBrowserClient() = default;

bool ShellExtensionsBrowserClient::IsShuttingDown() {
  return shutting_down_;
}

bool ShellExtensionsBrowserClient::IsValidContext(
    content::BrowserContext* context) {
  return context && !shutting_down_;
}

content::BrowserContext* ShellExtensionsBrowserClient::GetOriginalContext(
    content::BrowserContext* context) {
  // Off-the-record pages run the extensions of the normal context.
  return browser_context_;
}

bool ShellExtensionsBrowserClient::HasOffTheRecordContext(
    content::BrowserContext* context) {
  return false;
}

BrowserContextKeyedServiceFactory*
ShellExtensionsBrowserClient::GetExtensionSystemFactory() {
  return ShellExtensionSystemFactory::GetInstance();
}

bool ShellExtensionsBrowserClient::IsBackgroundPageWanted(
    const Extension* extension) {
  if (!IsBuiltInApp(extension))
    return true;
  qv::Package* package = content::Shell::GetPackage();
  std::string bg_script;
  return package && package->root() &&
         package->root()->GetString(switches::kmBgScript, &bg_script);
}

bool ShellExtensionsBrowserClient::LoadExtensionResource(
    const Extension* extension,
    const std::string& relative_path,
    std::string* data) {
  if (!IsBuiltInApp(extension) || relative_path != kBackgroundScriptPath ||
      !ui::ResourceBundle::HasSharedInstance())
    return false;
  base::StringPiece bytes =
      ui::ResourceBundle::GetSharedInstance().GetRawDataResource(
          IDR_QVAPP_BACKGROUND_JS);
  if (bytes.empty())
    return false;
  data->assign(bytes.data(), bytes.size());
  return true;
}

void ShellExtensionsBrowserClient::InitAppContents(
    content::WebContents* web_contents,
    const Extension* extension) {
  // The app's pages use qv.gui like a window's, and read its files.
  qvapi::DispatcherHost::AttachToWebContents(web_contents);
  GrantFileSchemeToAppContents(web_contents, nullptr);
}

void ShellExtensionsBrowserClient::RequestMediaAccessPermission(
    content::WebContents* web_contents,
    const content::MediaStreamRequest& request,
    const content::MediaResponseCallback& callback,
    const Extension* extension) {
  media_capture_util::GrantMediaStreamRequest(web_contents, request, callback,
                                              extension);
}

void ShellExtensionsBrowserClient::ReportBackgroundPageError(
    const Extension* extension,
    const std::string& message) {
  LOG(ERROR) << message;
  // Without a window this may be the only sign of the app.
  if (!base::CommandLine::ForCurrentProcess()->HasSwitch(
          ::switches::kEnableLogging))
    fprintf(stderr, "%s\n", message.c_str());
}

void ShellExtensionsBrowserClient::OnBackgroundHostGone(
    const Extension* extension,
    int exit_code) {
  if (shutting_down_)
    return;
  // The background page was all that ran: its end is the app's.
  g_exit_code = exit_code;
  if (content::Shell::windows().empty())
    qvapi::App::Quit(nullptr);
}

}  // namespace extensions
