#include "src/api/object_registry.h"

#include <utility>

#include "base/logging.h"

namespace qvapi {

namespace {

int g_next_object_id = 1;

}  // namespace

constexpr int ObjectRegistry::kBrowserProcess;

// static
ObjectRegistry* ObjectRegistry::Get() {
  // Never destroyed: objects may still be deleted from exit-time code.
  static ObjectRegistry* g_object_registry = new ObjectRegistry();
  return g_object_registry;
}

ObjectRegistry::ObjectRegistry() = default;
ObjectRegistry::~ObjectRegistry() = default;

int ObjectRegistry::AllocateId() {
  return g_next_object_id++;
}

bool ObjectRegistry::IsIssued(int id) const {
  return id > 0 && id < g_next_object_id;
}

bool ObjectRegistry::Add(std::unique_ptr<Base> object, int process_id) {
  const int id = object->id();
  if (!IsIssued(id)) {
    LOG(ERROR) << "Refused object id " << id << " of type "
               << object->GetTypeName() << ": not an allocated id";
    return false;
  }
  if (entries_.count(id)) {
    LOG(ERROR) << "Refused object id " << id << " of type "
               << object->GetTypeName() << ": the id is in use";
    return false;
  }
  Entry& entry = entries_[id];
  entry.object = std::move(object);
  entry.processes.insert(process_id);
  return true;
}

void ObjectRegistry::AllowProcess(int id, int process_id) {
  auto it = entries_.find(id);
  if (it != entries_.end())
    it->second.processes.insert(process_id);
}

bool ObjectRegistry::Remove(int id) {
  auto it = entries_.find(id);
  if (it == entries_.end())
    return false;
  // Out of the map first: the object's destructor may look the registry up.
  std::unique_ptr<Base> object = std::move(it->second.object);
  entries_.erase(it);
  object.reset();
  return true;
}

void ObjectRegistry::Clear() {
  std::map<int, Entry> entries;
  entries.swap(entries_);
  entries.clear();
}

Base* ObjectRegistry::Lookup(int id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second.object.get();
}

bool ObjectRegistry::CanAccess(int id, int process_id) const {
  auto it = entries_.find(id);
  return it != entries_.end() && it->second.processes.count(process_id);
}

bool ObjectRegistry::CheckAccess(int id, int process_id) const {
  auto it = entries_.find(id);
  if (it == entries_.end()) {
    LOG(ERROR) << "No API object with id " << id;
    return false;
  }
  if (!it->second.processes.count(process_id)) {
    LOG(ERROR) << "API object " << id << " does not belong to renderer "
               << process_id;
    return false;
  }
  return true;
}

void ObjectRegistry::LogWrongType(int id, const std::string& expected) const {
  Base* object = Lookup(id);
  LOG(ERROR) << "API object " << id << " is a "
             << (object ? object->GetTypeName() : "nothing") << ", not a "
             << expected;
}

Base* ObjectRegistry::LookupForProcess(int id,
                                       int process_id,
                                       const std::string& type_name) {
  if (!CheckAccess(id, process_id))
    return nullptr;
  Base* object = Lookup(id);
  if (type_name != object->GetTypeName()) {
    LogWrongType(id, type_name);
    return nullptr;
  }
  return object;
}

void ObjectRegistry::ResetForTesting() {
  Clear();
  g_next_object_id = 1;
}

}  // namespace qvapi
