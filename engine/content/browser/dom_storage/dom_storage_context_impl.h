// The browser's localStorage: one area per origin, shared by every
// renderer, kept in the SQLite file "Local Storage/localstorage.db" of the
// data folder (one table for all origins). A change is the browser's as
// soon as its request is taken (so a renderer killed after it sent one
// loses nothing); the changes that arrive together are committed to the
// file in one transaction right after, and the rest at the last flush
// (FlushAll, at the browser's orderly end). A commit the disk refuses keeps
// the changes in memory and is tried again, later ones included. A file
// that cannot be opened, is corrupt or is read-only leaves storage in
// memory for the run (logged). Thread-safe; renderers' requests and the
// commits run on the context's own sequence (task_runner()), in the order
// they arrived, so that the file's writes keep the IO thread free.

#ifndef CONTENT_BROWSER_DOM_STORAGE_DOM_STORAGE_CONTEXT_IMPL_H_
#define CONTENT_BROWSER_DOM_STORAGE_DOM_STORAGE_CONTEXT_IMPL_H_

#include <stdint.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/single_thread_task_runner.h"

namespace base {
class Thread;
}

struct sqlite3;

namespace blink {
class StorageArea;
}

namespace content {

class DOMStorageContextImpl {
 public:
  enum class Result { kOk = 0, kQuotaExceeded = 1, kFailed = 2 };

  // Told of every change (from any renderer) with the renderer it came
  // from.
  class Observer {
   public:
    virtual void OnStorageChanged(int source_child_id,
                                  int mutation,
                                  const std::string& origin,
                                  const std::string& key,
                                  bool had_old,
                                  const std::string& old_value,
                                  const std::string& new_value,
                                  const std::string& page_url) = 0;

   protected:
    virtual ~Observer() = default;
  };

  // The context of the data folder |path| (made the first time; an empty
  // path keeps everything in memory). Lives until the process ends.
  static DOMStorageContextImpl* ForPath(const base::FilePath& path);

  // Commits what is pending in every context and ends their threads; later
  // requests run where they are made. The browser calls it once its IO
  // thread is gone.
  static void FlushAll();

  // The byte quota of one area (0: the default 10 MiB).
  static void SetQuota(uint32_t quota);

  // The sequence storage requests run on (started on first use); null when
  // it cannot start, and then callers run them where they are.
  scoped_refptr<base::SingleThreadTaskRunner> task_runner();

  void AddObserver(Observer* observer);
  void RemoveObserver(Observer* observer);

  std::map<std::string, std::string> LoadArea(const std::string& origin);
  Result SetItem(int child_id,
                 const std::string& origin,
                 const std::string& key,
                 const std::string& value,
                 const std::string& page_url,
                 bool* had_old,
                 std::string* old_value);
  bool RemoveItem(int child_id,
                  const std::string& origin,
                  const std::string& key,
                  const std::string& page_url,
                  std::string* old_value);
  bool Clear(int child_id,
             const std::string& origin,
             const std::string& page_url);

 private:
  struct PendingWrite {
    enum Kind { kSet, kRemove, kClear } kind;
    std::string origin;
    std::string key;
    std::string value;
  };

  explicit DOMStorageContextImpl(const base::FilePath& path);
  void Queue(PendingWrite write);
  void Commit();
  // True when nothing is left to write.
  bool CommitLocked();
  void Flush();
  ~DOMStorageContextImpl();

  void OpenDatabase(const base::FilePath& path);
  void CloseDatabase(const std::string& why);
  blink::StorageArea* AreaLocked(const std::string& origin);
  bool Exec(const char* sql);
  bool Write(const char* sql,
             const std::string& origin,
             const std::string* key,
             const std::string* value);
  void Notify(int child_id,
              int mutation,
              const std::string& origin,
              const std::string& key,
              bool had_old,
              const std::string& old_value,
              const std::string& new_value,
              const std::string& page_url);

  std::recursive_mutex lock_;
  std::mutex thread_lock_;
  std::unique_ptr<base::Thread> thread_;
  bool flushed_ = false;
  std::vector<PendingWrite> pending_;
  bool commit_scheduled_ = false;
  int retry_delay_ms_ = 0;
  const base::FilePath path_;
  bool opened_ = false;
  sqlite3* db_ = nullptr;
  std::string db_path_;
  std::map<std::string, std::unique_ptr<blink::StorageArea>> areas_;
  std::set<Observer*> observers_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_DOM_STORAGE_DOM_STORAGE_CONTEXT_IMPL_H_
