#include "src/common/shell_content_client.h"

#include "base/command_line.h"
#include "base/strings/string_split.h"
#include "base/strings/string_util.h"
#include "content/public/common/pepper_plugin_info.h"
#include "content/public/common/user_agent.h"
#include "ipc/ipc_message.h"
#include "src/shell_switches.h"
#include "ui/base/resource/resource_bundle.h"

namespace content {

namespace {

const char kProductToken[] = "Chrome/41.0.2272.76";
const char kFlashPluginName[] = "Shockwave Flash";
const char kFlashMimeType[] = "application/x-shockwave-flash";
const char kFlashExtension[] = "swf";
const char kFutureSplashMimeType[] = "application/futuresplash";
const char kFutureSplashExtension[] = "spl";

// The system's page-to-browser messages that still reach the browser from
// a swapped-out view.
const uint32_t kSwappedOutMessages[] = {
    0x35002A,  // AllocateObject
    0x35002D,  // DeallocateObject
    0x350033,  // CallObjectMethod
    0x35003A,  // CallObjectMethodSync
    0x35003F,  // CallStaticMethod
    0x350045,  // CallStaticMethodSync
    0x35004E,  // GetShellId
    0x350054,  // CreateShell
    0x350058,  // UncaughtException
};

}  // namespace

const char* const kAppLocalSchemes[] = {"app", "qv", "chrome-extension",
                                        "chrome-extension-resource"};
const size_t kAppLocalSchemesCount =
    sizeof(kAppLocalSchemes) / sizeof(kAppLocalSchemes[0]);

ShellContentClient::ShellContentClient() = default;
ShellContentClient::~ShellContentClient() = default;

// static
PepperPluginInfo ShellContentClient::CreatePepperFlashInfo(
    const base::FilePath& path,
    const std::string& version) {
  PepperPluginInfo plugin;
  plugin.is_out_of_process = true;
  plugin.name = kFlashPluginName;
  plugin.path = path;
  plugin.permissions = PERMISSION_DEV | PERMISSION_PRIVATE |
                       PERMISSION_BYPASS_USER_GESTURE | PERMISSION_FLASH;

  std::vector<std::string> parts = base::SplitString(
      version, ".", base::KEEP_WHITESPACE, base::SPLIT_WANT_ALL);
  if (parts.empty())
    parts.push_back("11");
  else if (parts[0].empty())
    parts[0] = "11";
  if (parts.size() < 2)
    parts.push_back("2");
  if (parts.size() < 3)
    parts.push_back("999");
  if (parts.size() < 4)
    parts.push_back("999");

  plugin.description = plugin.name + " " + parts[0] + "." + parts[1] + " r" +
                       parts[2];
  plugin.version = base::JoinString(parts, ".");
  plugin.mime_types.push_back(
      WebPluginMimeType(kFlashMimeType, kFlashExtension, kFlashPluginName));
  plugin.mime_types.push_back(WebPluginMimeType(
      kFutureSplashMimeType, kFutureSplashExtension, "FutureSplash Player"));
  return plugin;
}

void ShellContentClient::AddPepperPlugins(
    std::vector<PepperPluginInfo>* plugins) {
  const base::CommandLine* command_line =
      base::CommandLine::ForCurrentProcess();
  const base::FilePath flash_path =
      command_line->GetSwitchValuePath(switches::kPpapiFlashPath);
  if (flash_path.empty())
    return;
  plugins->push_back(CreatePepperFlashInfo(
      flash_path,
      command_line->GetSwitchValueASCII(switches::kPpapiFlashVersion)));
}

void ShellContentClient::AddAdditionalSchemes(
    std::vector<std::string>* standard_schemes,
    std::vector<std::string>* savable_schemes) {
  standard_schemes->push_back("app");
  standard_schemes->push_back("chrome-extension");
  standard_schemes->push_back("chrome-extension-resource");
  savable_schemes->push_back("chrome-extension");
  savable_schemes->push_back("chrome-extension-resource");
}

bool ShellContentClient::CanSendWhileSwappedOut(const IPC::Message* message) {
  for (uint32_t type : kSwappedOutMessages) {
    if (message->type() == type)
      return true;
  }
  return false;
}

std::string ShellContentClient::GetProduct() const {
  return kProductToken;
}

std::string ShellContentClient::GetUserAgent() const {
  return BuildUserAgentFromProduct(kProductToken);
}

base::string16 ShellContentClient::GetLocalizedString(int message_id) const {
  if (!ui::ResourceBundle::HasSharedInstance())
    return base::string16();
  return ui::ResourceBundle::GetSharedInstance().GetLocalizedString(message_id);
}

base::StringPiece ShellContentClient::GetDataResource(
    int resource_id,
    ui::ScaleFactor scale_factor) const {
  if (!ui::ResourceBundle::HasSharedInstance())
    return base::StringPiece();
  return ui::ResourceBundle::GetSharedInstance().GetRawDataResourceForScale(
      resource_id, scale_factor);
}

base::RefCountedStaticMemory* ShellContentClient::GetDataResourceBytes(
    int resource_id) const {
  if (!ui::ResourceBundle::HasSharedInstance())
    return nullptr;
  scoped_refptr<base::RefCountedStaticMemory> bytes =
      ui::ResourceBundle::GetSharedInstance().LoadDataResourceBytes(
          resource_id);
  // The caller takes the reference.
  if (bytes)
    bytes->AddRef();
  return bytes.get();
}

gfx::Image& ShellContentClient::GetNativeImageNamed(int resource_id) const {
  return ui::ResourceBundle::GetSharedInstance().GetNativeImageNamed(
      resource_id);
}

}  // namespace content
