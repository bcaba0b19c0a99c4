#include "extensions/browser/info_map.h"

namespace extensions {

InfoMap::InfoMap() = default;
InfoMap::~InfoMap() = default;

void InfoMap::AddExtension(const Extension* extension) {
  if (!extension)
    return;
  base::AutoLock lock(lock_);
  extensions_[extension->id()] = extension;
}

void InfoMap::RemoveExtension(const std::string& id) {
  base::AutoLock lock(lock_);
  extensions_.erase(id);
}

scoped_refptr<const Extension> InfoMap::GetExtension(
    const std::string& id) const {
  base::AutoLock lock(lock_);
  auto it = extensions_.find(id);
  return it == extensions_.end() ? nullptr : it->second;
}

std::map<std::string, scoped_refptr<const Extension>> InfoMap::extensions()
    const {
  base::AutoLock lock(lock_);
  return extensions_;
}

}  // namespace extensions
