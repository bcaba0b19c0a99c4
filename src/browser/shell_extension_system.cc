#include "src/browser/shell_extension_system.h"

#include "base/bind.h"
#include "base/logging.h"
#include "base/values.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/notification_details.h"
#include "content/public/browser/notification_service.h"
#include "content/public/browser/notification_source.h"
#include "engine_changes/extensions/built_in_app_changes.h"
#include "extensions/browser/app_launch.h"
#include "extensions/browser/extension_registry.h"
#include "extensions/browser/info_map.h"
#include "extensions/browser/notification_types.h"
#include "extensions/browser/process_manager.h"
#include "extensions/common/extension.h"
#include "src/shell_switches.h"

namespace extensions {

namespace {

const char kBackgroundScript[] = "qvapp/background.js";

std::unique_ptr<base::ListValue> StringList(
    std::initializer_list<const char*> items) {
  auto list = std::make_unique<base::ListValue>();
  for (const char* item : items)
    list->AppendString(item);
  return list;
}

void AddExtensionOnIO(scoped_refptr<InfoMap> info_map,
                      scoped_refptr<const Extension> extension) {
  info_map->AddExtension(extension.get());
}

}  // namespace

ShellExtensionSystem::ShellExtensionSystem(
    content::BrowserContext* browser_context)
    : browser_context_(browser_context) {}

ShellExtensionSystem::~ShellExtensionSystem() = default;

// static
std::unique_ptr<base::DictionaryValue>
ShellExtensionSystem::BuildBuiltInAppManifest(
    const base::DictionaryValue* package_manifest) {
  auto manifest = std::make_unique<base::DictionaryValue>();
  manifest->SetString("name", kBuiltInAppId);
  manifest->SetString("version", "1");
  manifest->SetInteger("manifest_version", 2);
  manifest->Set("app.urls", StringList({"qv:*", "file://*", "app://*"}));
  auto scripts = StringList({kBackgroundScript});
  std::string bg_script;
  if (package_manifest &&
      package_manifest->GetString(switches::kmBgScript, &bg_script))
    scripts->AppendString(bg_script);
  manifest->Set("app.background.scripts", std::move(scripts));
  auto permissions =
      StringList({"webview", "webRequest", "webRequestBlocking", "<all_urls>"});
  // Capture devices only when the package asks for them.
  const base::ListValue* package_permissions = nullptr;
  if (package_manifest &&
      package_manifest->GetList("permissions", &package_permissions)) {
    for (size_t i = 0; i < package_permissions->GetSize(); ++i) {
      std::string permission;
      if (package_permissions->GetString(i, &permission) &&
          (permission == "audioCapture" || permission == "videoCapture"))
        permissions->AppendString(permission);
    }
  }
  manifest->Set("permissions", std::move(permissions));
  return manifest;
}

bool ShellExtensionSystem::LoadBuiltInApp(
    const base::FilePath& root,
    const base::DictionaryValue* package_manifest) {
  std::unique_ptr<base::DictionaryValue> manifest =
      BuildBuiltInAppManifest(package_manifest);
  std::string error;
  scoped_refptr<const Extension> extension = Extension::Create(
      root, Manifest::INTERNAL, *manifest, Extension::NO_FLAGS, &error);
  if (!extension) {
    LOG(ERROR) << "Loading internal extension " << root.AsUTF8Unsafe()
               << " failed with: " << error;
    return false;
  }
  built_in_app_ = extension;
  ExtensionRegistry::Get(browser_context_)->AddEnabled(extension);
  RegisterExtensionWithRequestContexts(extension.get());
  content::NotificationService::Current()->Notify(
      NOTIFICATION_EXTENSION_LOADED,
      content::Source<content::BrowserContext>(browser_context_),
      content::Details<const Extension>(extension.get()));
  return true;
}

void ShellExtensionSystem::FinishInitialization() {
  ready_ = true;
  content::NotificationService::Current()->Notify(
      NOTIFICATION_EXTENSIONS_READY,
      content::Source<content::BrowserContext>(browser_context_),
      content::NotificationService::NoDetails());
}

void ShellExtensionSystem::LaunchApp(const std::string& extension_id) {
  const Extension* extension = ExtensionRegistry::Get(browser_context_)
                                   ->GetEnabledExtension(extension_id);
  if (!extension) {
    LOG(ERROR) << "No app " << extension_id << " to launch";
    return;
  }
  LaunchPlatformApp(browser_context_, extension, SOURCE_UNTRACKED);
}

void ShellExtensionSystem::RegisterExtensionWithRequestContexts(
    const Extension* extension) {
  // Synchronously when there is no IO thread yet (tests).
  if (!content::BrowserThread::PostTask(
          content::BrowserThread::IO, FROM_HERE,
          base::Bind(&AddExtensionOnIO, scoped_refptr<InfoMap>(info_map()),
                     scoped_refptr<const Extension>(extension)))) {
    info_map()->AddExtension(extension);
  }
}

void ShellExtensionSystem::InitForRegularProfile(bool extensions_enabled) {
  if (!info_map_)
    info_map_ = new InfoMap();
  if (!process_manager_)
    process_manager_ = std::make_unique<ProcessManager>(browser_context_);
}

InfoMap* ShellExtensionSystem::info_map() {
  if (!info_map_)
    info_map_ = new InfoMap();
  return info_map_.get();
}

ProcessManager* ShellExtensionSystem::process_manager() {
  return process_manager_.get();
}

void ShellExtensionSystem::Shutdown() {
  process_manager_.reset();
}

// static
ShellExtensionSystemFactory* ShellExtensionSystemFactory::GetInstance() {
  static auto* factory = new ShellExtensionSystemFactory();
  return factory;
}

ShellExtensionSystemFactory::ShellExtensionSystemFactory()
    : BrowserContextKeyedServiceFactory("ShellExtensionSystem") {}

std::unique_ptr<KeyedService>
ShellExtensionSystemFactory::BuildServiceInstanceFor(
    content::BrowserContext* context) const {
  return std::make_unique<ShellExtensionSystem>(context);
}

}  // namespace extensions
