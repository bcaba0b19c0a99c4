/*
 * Builds the list of plug-ins the browser can run from two sources: those the content client
 * registers at Init(), and libraries found in extra folders, each with a JSON description beside
 * it. GetPlugins() joins both lists, reading the folders only while folders_read_ is false, and
 * the lookups by MIME type and path go through it. A separate set records the registered resource
 * contexts. lock_ guards all of this state; it is not recursive, so the methods that hold it do
 * not call each other.
 */
#include "content/browser/plugin_service_impl.h"

#include <algorithm>
#include <memory>

#include "base/files/file_enumerator.h"
#include "base/files/file_util.h"
#include "base/json/json_reader.h"
#include "base/logging.h"
#include "base/values.h"
#include "content/public/browser/browser_context.h"
#include "content/public/common/content_client.h"

namespace content {

namespace {

constexpr size_t kMaxDescriptionBytes = 64 * 1024;

// One folder plug-in from its description file; false when it does not
// describe one.
bool ReadDescription(const base::FilePath& library,
                     const base::FilePath& description,
                     WebPluginInfo* plugin) {
  std::string text;
  // The read fails for a file over 64 KiB (65536 bytes) as it does for a missing one.
  if (!base::ReadFileToStringWithMaxSize(description, &text,
                                         kMaxDescriptionBytes)) {
    return false;
  }
  std::unique_ptr<base::Value> value = base::JSONReader::Read(text);
  base::DictionaryValue* root = nullptr;
  base::ListValue* types = nullptr;
  // The name and the MIME type list are required; the description and version read below may be
  // missing.
  if (!value || !value->GetAsDictionary(&root) ||
      !root->GetString("name", &plugin->name) || plugin->name.empty() ||
      !root->GetList("mime_types", &types)) {
    return false;
  }
  root->GetString("description", &plugin->desc);
  root->GetString("version", &plugin->version);
  plugin->path = library;
  plugin->type = WebPluginInfo::PLUGIN_TYPE_PEPPER_OUT_OF_PROCESS;
  // Folder plug-ins get no pepper permissions.
  plugin->pepper_permissions = PERMISSION_NONE;
  // PpapiPluginProcessHost::CreateInstance() reads this flag and limits such plug-ins to
  // local-scheme documents and renderers with universal permissions.
  plugin->is_app_plugin = true;
  for (size_t i = 0; i < types->GetSize(); ++i) {
    base::DictionaryValue* entry = nullptr;
    WebPluginMimeType type;
    // A malformed entry is skipped and the others still count.
    if (!types->GetDictionary(i, &entry) ||
        !entry->GetString("type", &type.mime_type) || type.mime_type.empty()) {
      continue;
    }
    entry->GetString("description", &type.description);
    base::ListValue* extensions = nullptr;
    if (entry->GetList("extensions", &extensions)) {
      for (size_t e = 0; e < extensions->GetSize(); ++e) {
        std::string extension;
        if (extensions->GetString(e, &extension))
          type.file_extensions.push_back(extension);
      }
    }
    plugin->mime_types.push_back(type);
  }
  // Without a type no lookup by MIME type could find the plug-in, so it is rejected.
  return !plugin->mime_types.empty();
}

}  // namespace

// static
PluginService* PluginService::GetInstance() {
  return PluginServiceImpl::GetInstance();
}

// static
PluginServiceImpl* PluginServiceImpl::GetInstance() {
  // Never deleted, so it stays usable while the process shuts down.
  static PluginServiceImpl* instance = new PluginServiceImpl;
  return instance;
}

PluginServiceImpl::PluginServiceImpl() = default;
PluginServiceImpl::~PluginServiceImpl() = default;

// static
std::vector<WebPluginInfo> PluginServiceImpl::ReadPluginFolder(
    const base::FilePath& folder) {
  std::vector<base::FilePath> libraries;
  base::FileEnumerator files(folder, false, base::FileEnumerator::FILES,
                             FILE_PATH_LITERAL("*.so"));
  for (base::FilePath path = files.Next(); !path.empty(); path = files.Next())
    libraries.push_back(path);
  // The enumerator promises no order. Sorting makes it predictable which plug-ins fall under the
  // limit and which one comes first for a shared MIME type.
  std::sort(libraries.begin(), libraries.end());
  std::vector<WebPluginInfo> plugins;
  for (const base::FilePath& library : libraries) {
    // Counts accepted plug-ins, not libraries: 70 libraries of which 10 have no usable description
    // give 60 plug-ins and no warning.
    if (plugins.size() == kMaxPluginsPerFolder) {
      LOG(WARNING) << "Only the first " << kMaxPluginsPerFolder
                   << " plug-ins of " << folder.value() << " are used";
      break;
    }
    WebPluginInfo plugin;
    if (ReadDescription(library, library.ReplaceExtension(".json"), &plugin))
      plugins.push_back(plugin);
    else
      LOG(WARNING) << "No usable plug-in description for " << library.value();
  }
  return plugins;
}

void PluginServiceImpl::Init() {
  std::lock_guard<std::mutex> hold(lock_);
  if (initialized_)
    return;
  // Set even when there is no content client yet; a later Init() would then add nothing, so the
  // client has to be set first.
  initialized_ = true;
  std::vector<PepperPluginInfo> pepper;
  // AddPepperPlugins() runs with lock_ held and must not call back into this service's locking
  // methods.
  if (ContentClient* client = GetContentClient())
    client->AddPepperPlugins(&pepper);
  for (const PepperPluginInfo& plugin : pepper)
    registered_.push_back(WebPluginInfo::FromPepper(plugin));
}

void PluginServiceImpl::AddExtraPluginDir(const base::FilePath& path) {
  std::lock_guard<std::mutex> hold(lock_);
  if (std::find(extra_dirs_.begin(), extra_dirs_.end(), path) !=
      extra_dirs_.end()) {
    return;
  }
  extra_dirs_.push_back(path);
  folders_read_ = false;
}

std::vector<WebPluginInfo> PluginServiceImpl::GetPlugins() {
  std::lock_guard<std::mutex> hold(lock_);
  if (!folders_read_) {
    folders_read_ = true;
    folder_plugins_.clear();
    for (const base::FilePath& folder : extra_dirs_) {
      std::vector<WebPluginInfo> found = ReadPluginFolder(folder);
      folder_plugins_.insert(folder_plugins_.end(), found.begin(), found.end());
    }
  }
  // Registered plug-ins come first and therefore win over folder ones when both handle a type. The
  // caller gets a copy that later changes do not touch.
  std::vector<WebPluginInfo> plugins = registered_;
  plugins.insert(plugins.end(), folder_plugins_.begin(), folder_plugins_.end());
  return plugins;
}

bool PluginServiceImpl::GetPluginInfoByMimeType(const std::string& mime_type,
                                                WebPluginInfo* info) {
  for (const WebPluginInfo& plugin : GetPlugins()) {
    if (plugin.HandlesMimeType(mime_type)) {
      *info = plugin;
      return true;
    }
  }
  return false;
}

bool PluginServiceImpl::IsPluginPath(const base::FilePath& path) {
  for (const WebPluginInfo& plugin : GetPlugins()) {
    if (plugin.path == path)
      return true;
  }
  return false;
}

void PluginServiceImpl::RegisterBrowserContext(BrowserContext* context) {
  std::lock_guard<std::mutex> hold(lock_);
  // Only the pointer is kept, so the context has to be unregistered before its resource context is
  // destroyed.
  if (context && context->GetResourceContext())
    contexts_.insert(context->GetResourceContext());
}

void PluginServiceImpl::UnregisterBrowserContext(BrowserContext* context) {
  std::lock_guard<std::mutex> hold(lock_);
  if (context)
    contexts_.erase(context->GetResourceContext());
}

bool PluginServiceImpl::IsContextRegistered(ResourceContext* context) {
  std::lock_guard<std::mutex> hold(lock_);
  return context && contexts_.count(context);
}

void PluginServiceImpl::RefreshPlugins() {
  std::lock_guard<std::mutex> hold(lock_);
  folders_read_ = false;
}

void PluginServiceImpl::ResetForTesting() {
  std::lock_guard<std::mutex> hold(lock_);
  initialized_ = false;
  registered_.clear();
  extra_dirs_.clear();
  folder_plugins_.clear();
  // With no folders left there is nothing to read; the next AddExtraPluginDir() sets this to false
  // again.
  folders_read_ = true;
  contexts_.clear();
}

}  // namespace content
