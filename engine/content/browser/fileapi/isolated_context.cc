/*
 * Keeps a process-wide table from random ids to a file system's type and root name. Registering
 * creates the id and GetFileSystemType() looks it up, both under lock_. Entries are not removed,
 * so an id stays valid as long as the process runs.
 */
#include "content/public/browser/isolated_context.h"

#include <map>
#include <mutex>
#include <utility>

#include "base/rand_util.h"
#include "base/strings/string_number_conversions.h"

namespace content {

namespace {

class IsolatedContextImpl : public IsolatedContext {
 public:
  std::string RegisterFileSystemForVirtualPath(
      IsolatedFileSystemType type,
      const std::string& root_name) override {
    std::lock_guard<std::mutex> hold(lock_);
    std::string id;
    // Sixteen random bytes give 32 hex digits. An id already taken is drawn again, since storing
    // under it would overwrite its entry.
    do {
      char bytes[16];
      base::RandBytes(bytes, sizeof(bytes));
      id = base::HexEncode(bytes, sizeof(bytes));
    } while (file_systems_.count(id));
    file_systems_[id] = {type, root_name};
    return id;
  }

  bool GetFileSystemType(const std::string& filesystem_id,
                         IsolatedFileSystemType* type,
                         std::string* root_name) override {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = file_systems_.find(filesystem_id);
    // The outputs stay untouched for an unknown id.
    if (it == file_systems_.end())
      return false;
    *type = it->second.first;
    *root_name = it->second.second;
    return true;
  }

 private:
  std::mutex lock_;
  std::map<std::string, std::pair<IsolatedFileSystemType, std::string>>
      file_systems_;
};

}  // namespace

// static
IsolatedContext* IsolatedContext::GetInstance() {
  // Never deleted, so it remains usable while the process exits.
  static IsolatedContextImpl* context = new IsolatedContextImpl;
  return context;
}

}  // namespace content
