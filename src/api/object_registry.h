// Every browser-side API object of the process, keyed by object id, and the
// one id counter that all renderers share (ids start at 1 and are never
// reused). The registry owns its objects: removing an entry deletes the
// object.
//
// Each entry remembers which renderer processes may address it: the process
// whose page made it, plus any process the browser granted (the opener of a
// window it created). Requests from a page name ids the page chose, so every
// lookup on a page's behalf checks the id, the asking process and the
// expected type; a mismatch is logged and answers null, never a blind cast.
// UI thread only; nothing is locked.

#ifndef QV_SRC_API_OBJECT_REGISTRY_H_
#define QV_SRC_API_OBJECT_REGISTRY_H_

#include <map>
#include <memory>
#include <set>
#include <string>

#include "src/api/base/base.h"

namespace qvapi {

class ObjectRegistry {
 public:
  // A process id that no renderer has; objects the browser made for itself.
  static constexpr int kBrowserProcess = -1;

  static ObjectRegistry* Get();

  // The next object id (g_next_object_id), then counts up.
  int AllocateId();
  // Whether |id| was handed out by AllocateId.
  bool IsIssued(int id) const;

  // Enters |object| under its id, addressable from |process_id|. Refused
  // (logged; the object is deleted) when the id was never issued or is
  // already taken, so a page can neither displace another page's object nor
  // claim an id the counter will hand out later.
  bool Add(std::unique_ptr<Base> object, int process_id);
  // Lets |process_id| address the object |id| too.
  void AllowProcess(int id, int process_id);

  // Deletes the object; false when there is none.
  bool Remove(int id);
  // Deletes every object.
  void Clear();

  // The object, without checks (for the browser's own callers).
  Base* Lookup(int id) const;
  bool CanAccess(int id, int process_id) const;

  // The object |id| when |process_id| may address it and it is of type
  // |type_name|; otherwise logs why and answers null.
  Base* LookupForProcess(int id, int process_id, const std::string& type_name);

  // Typed form for ids a page passes as arguments (a menu id, a shortcut
  // id): null, logged, unless the object exists, is visible to |process_id|
  // and is a T.
  template <class T>
  T* LookupTypedForProcess(int id, int process_id) {
    if (!CheckAccess(id, process_id))
      return nullptr;
    T* typed = dynamic_cast<T*>(Lookup(id));
    if (!typed)
      LogWrongType(id, T::kTypeName);
    return typed;
  }

  size_t size() const { return entries_.size(); }

  // Empties the registry and restarts the counter at 1.
  void ResetForTesting();

 private:
  struct Entry {
    std::unique_ptr<Base> object;
    std::set<int> processes;
  };

  ObjectRegistry();
  ~ObjectRegistry();

  bool CheckAccess(int id, int process_id) const;
  void LogWrongType(int id, const std::string& expected) const;

  std::map<int, Entry> entries_;
};

}  // namespace qvapi

#endif  // QV_SRC_API_OBJECT_REGISTRY_H_
