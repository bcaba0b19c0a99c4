#include "extensions/browser/process_map.h"

#include "content/public/browser/child_process_security_policy.h"
#include "extensions/common/extension.h"
#include "extensions/common/extension_overrides.h"

namespace extensions {

ProcessMap::ProcessMap() = default;
ProcessMap::~ProcessMap() = default;

// static
ProcessMap* ProcessMap::Get(content::BrowserContext* context) {
  return static_cast<ProcessMap*>(
      ProcessMapFactory::GetInstance()->GetServiceForBrowserContext(context,
                                                                    true));
}

bool ProcessMap::Insert(const std::string& extension_id, int process_id) {
  return items_.emplace(extension_id, process_id).second;
}

bool ProcessMap::Remove(const std::string& extension_id, int process_id) {
  return items_.erase(std::make_pair(extension_id, process_id)) > 0;
}

int ProcessMap::RemoveAllFromProcess(int process_id) {
  int removed = 0;
  for (auto it = items_.begin(); it != items_.end();) {
    if (it->second == process_id) {
      it = items_.erase(it);
      ++removed;
    } else {
      ++it;
    }
  }
  return removed;
}

bool ProcessMap::Contains(const std::string& extension_id,
                          int process_id) const {
  return items_.count(std::make_pair(extension_id, process_id)) > 0;
}

bool ProcessMap::Contains(int process_id) const {
  for (const auto& item : items_) {
    if (item.second == process_id)
      return true;
  }
  return false;
}

ContextType ProcessMap::GetMostLikelyContextType(const Extension* extension,
                                                 int process_id) const {
  if (content::ChildProcessSecurityPolicy::GetInstance()->HasWebUIBindings(
          process_id))
    return ContextType::WEBUI;
  if (!extension)
    return ContextType::WEB_PAGE;
  ContextType type = ContextType::UNSPECIFIED;
  const ExtensionOverrides& overrides = GetExtensionOverrides();
  if (overrides.process_map_context_type &&
      overrides.process_map_context_type(extension, process_id, &type))
    return type;
  if (Contains(extension->id(), process_id))
    return ContextType::BLESSED_EXTENSION;
  return extension->is_app() ? ContextType::BLESSED_WEB_PAGE
                             : ContextType::UNBLESSED_EXTENSION;
}

// static
ProcessMapFactory* ProcessMapFactory::GetInstance() {
  static auto* factory = new ProcessMapFactory();
  return factory;
}

ProcessMapFactory::ProcessMapFactory()
    : BrowserContextKeyedServiceFactory("ProcessMap") {}

std::unique_ptr<KeyedService> ProcessMapFactory::BuildServiceInstanceFor(
    content::BrowserContext* context) const {
  return std::make_unique<ProcessMap>();
}

}  // namespace extensions
