/*
 * Keeps each origin's web storage items in memory and mirrors them to a SQLite file, with one
 * shared context per data folder. A change is made in the origin's blink::StorageArea, queued in
 * pending_ and told to the observers under lock_; a task on the context's own thread then writes
 * the queue in one transaction. When the file cannot be used, db_ stays null and everything works
 * from memory. lock_ guards the areas, database, queue and observers, while thread_lock_ guards
 * the thread. thread_lock_ may be taken while lock_ is held, but not the other way round. FlushAll
 * writes what is still queued and ends the threads.
 */
#include "content/browser/dom_storage/dom_storage_context_impl.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "base/bind.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/threading/thread.h"
#include "blink/core/storage/storage_area.h"

namespace content {

namespace {

constexpr uint32_t kDefaultQuota = 10 * 1024 * 1024;
// 0 means that no quota was set, and Quota() then gives the default of 10485760. SetQuota(0)
// therefore brings the default back.
std::atomic<uint32_t> g_quota{0};

uint32_t Quota() {
  uint32_t quota = g_quota.load();
  return quota ? quota : kDefaultQuota;
}

// Guards the map that Contexts() returns; hold it for every use of that map. Both objects are
// allocated and never deleted, so they still work while other statics are destroyed at exit.
std::mutex& ContextsLock() {
  static auto* lock = new std::mutex();
  return *lock;
}

std::map<std::string, DOMStorageContextImpl*>& Contexts() {
  static auto* contexts = new std::map<std::string, DOMStorageContextImpl*>();
  return *contexts;
}

}  // namespace

// static
DOMStorageContextImpl* DOMStorageContextImpl::ForPath(
    const base::FilePath& path) {
  std::lock_guard<std::mutex> hold(ContextsLock());
  // A reference to the map's slot. The first request for a path creates a null slot and fills it,
  // and later ones find the same context. The key is the path's text, so two spellings of one
  // folder would give two contexts.
  DOMStorageContextImpl*& context = Contexts()[path.value()];
  if (!context)
    context = new DOMStorageContextImpl(path);
  return context;
}

// static
void DOMStorageContextImpl::SetQuota(uint32_t quota) {
  // AreaLocked reads the quota when it makes an area, so areas that exist already keep the one
  // they were made with.
  g_quota = quota;
}

DOMStorageContextImpl::DOMStorageContextImpl(const base::FilePath& path)
    : path_(path) {}

// Starts the thread at the first call. Returns null after Flush, so that no new thread starts
// then, and callers must cope with null: Queue commits at once and CommitLocked goes without a
// retry.
scoped_refptr<base::SingleThreadTaskRunner>
DOMStorageContextImpl::task_runner() {
  std::lock_guard<std::mutex> hold(thread_lock_);
  if (flushed_)
    return nullptr;
  if (!thread_) {
    thread_ = std::make_unique<base::Thread>("DOMStorage");
    if (!thread_->Start())
      LOG(ERROR) << "The web storage thread did not start";
  }
  // A thread that failed to start stays in thread_, so starting it is not tried again and callers
  // get null.
  return thread_->IsRunning() ? thread_->task_runner() : nullptr;
}

DOMStorageContextImpl::~DOMStorageContextImpl() {
  if (db_)
    sqlite3_close(db_);
}

void DOMStorageContextImpl::OpenDatabase(const base::FilePath& path) {
  base::FilePath folder = path.Append("Local Storage");
  db_path_ = folder.Append("localstorage.db").value();
  // The data folder is the application's to make; only the storage folder
  // inside it is made here.
  if (!base::DirectoryExists(path) || !base::CreateDirectory(folder)) {
    LOG(ERROR) << "Cannot make " << folder.value()
               << "; web storage is kept in memory for this run";
    return;
  }
  // SQLite can hand back a handle even when opening fails, so the failure path goes through
  // CloseDatabase, which closes it and sets db_ to null.
  if (sqlite3_open_v2(
          db_path_.c_str(), &db_,
          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
          nullptr) != SQLITE_OK) {
    CloseDatabase("it cannot be opened");
    return;
  }
  // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db_, 2000);
  // SQLite opens a write-protected file read-only and still reports success, even when asked for
  // read and write. Without this test the first failure would come at a later write.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    CloseDatabase("it is read-only");
    return;
  }
  // WAL with NORMAL sync: a commit is in the file once it returns, so it
  // survives the process being killed; checking the file catches a corrupt
  // one before it is trusted.
  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") ||
      !Exec("CREATE TABLE IF NOT EXISTS ItemTable (origin TEXT NOT NULL, "
            "key BLOB NOT NULL, value BLOB NOT NULL, "
            "PRIMARY KEY (origin, key))")) {
    CloseDatabase("it is not a storage database or cannot be written");
    return;
  }
  // quick_check gives a single row "ok" for a sound file and describes the problems otherwise. A
  // null column text is read as an empty string, which counts as not ok.
  sqlite3_stmt* check = nullptr;
  bool ok =
      sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(check) == SQLITE_ROW &&
      std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                      ?: "") == "ok";
  // Must come before CloseDatabase: sqlite3_close refuses to close a connection that still has an
  // open statement.
  sqlite3_finalize(check);
  if (!ok)
    CloseDatabase("it is corrupt");
}

void DOMStorageContextImpl::CloseDatabase(const std::string& why) {
  LOG(ERROR) << "The web storage file " << db_path_ << " is not used: " << why
             << "; web storage is kept in memory for this run";
  if (db_)
    sqlite3_close(db_);
  // A null db_ is the mark for memory only, tested by Queue, CommitLocked, Write and AreaLocked.
  db_ = nullptr;
}

bool DOMStorageContextImpl::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK)
    return true;
  LOG(ERROR) << "Web storage: " << (error ? error : "error") << " in " << sql;
  // The message is allocated by SQLite and has to be freed by it; freeing null does nothing.
  sqlite3_free(error);
  return false;
}

// Runs one change. A null key or value means that the statement has no such parameter: the clear
// passes null for both.
bool DOMStorageContextImpl::Write(const char* sql,
                                  const std::string& origin,
                                  const std::string* key,
                                  const std::string* value) {
  if (!db_)
    return true;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(statement, 1, origin.data(), origin.size(),
                    SQLITE_TRANSIENT);
  // data() of an empty std::string is not null, so an empty key is bound as a blob of length zero
  // and not as NULL, which the column would refuse.
  if (key)
    sqlite3_bind_blob(statement, 2, key->data(), key->size(), SQLITE_TRANSIENT);
  if (value)
    sqlite3_bind_blob(statement, 3, value->data(), value->size(),
                      SQLITE_TRANSIENT);
  int rc = sqlite3_step(statement);
  sqlite3_finalize(statement);
  // A statement that returns no rows ends in SQLITE_DONE, also when a DELETE matched nothing, so
  // removing a row that is not in the file is no error.
  if (rc != SQLITE_DONE) {
    LOG(ERROR) << "Web storage: a change to " << origin
               << " was not written: " << sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

// The caller holds lock_. An origin is read from the file once, at its first use; from then on
// memory is what counts and the file follows it.
blink::StorageArea* DOMStorageContextImpl::AreaLocked(
    const std::string& origin) {
  if (!opened_) {
    // Opened at the first use, so an app that never stores makes no file.
    opened_ = true;
    if (!path_.empty())
      OpenDatabase(path_);
  }
  std::unique_ptr<blink::StorageArea>& area = areas_[origin];
  if (area)
    return area.get();
  area = std::make_unique<blink::StorageArea>(Quota());
  if (!db_)
    return area.get();
  std::map<std::string, std::string> items;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_,
                         "SELECT key, value FROM ItemTable WHERE origin = ?",
                         -1, &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, origin.data(), origin.size(),
                      SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      // SQLite returns null for a blob of length zero, hence the empty string as a stand-by. The
      // length is passed explicitly, so zero bytes inside a key or value are kept.
      std::string key(
          static_cast<const char*>(sqlite3_column_blob(statement, 0)) ?: "",
          sqlite3_column_bytes(statement, 0));
      std::string value(
          static_cast<const char*>(sqlite3_column_blob(statement, 1)) ?: "",
          sqlite3_column_bytes(statement, 1));
      items.emplace(std::move(key), std::move(value));
    }
  }
  sqlite3_finalize(statement);
  // Nothing is queued or told to observers here, since these items came from the file.
  area->Reset(std::move(items));
  return area.get();
}

void DOMStorageContextImpl::AddObserver(Observer* observer) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  observers_.insert(observer);
}

void DOMStorageContextImpl::RemoveObserver(Observer* observer) {
  // Notify runs under the same lock, so a removal from another thread waits for a notification in
  // progress, and the observer is not called after this returns.
  std::lock_guard<std::recursive_mutex> hold(lock_);
  observers_.erase(observer);
}

std::map<std::string, std::string> DOMStorageContextImpl::LoadArea(
    const std::string& origin) {
  // The result is a copy, so the caller can use it after the lock is released.
  std::lock_guard<std::recursive_mutex> hold(lock_);
  blink::StorageArea* area = AreaLocked(origin);
  std::map<std::string, std::string> items;
  for (const std::string& key : area->Keys())
    area->GetItem(key, &items[key]);
  return items;
}

DOMStorageContextImpl::Result DOMStorageContextImpl::SetItem(
    int child_id,
    const std::string& origin,
    const std::string& key,
    const std::string& value,
    const std::string& page_url,
    bool* had_old,
    std::string* old_value) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  blink::StorageArea* area = AreaLocked(origin);
  *had_old = area->GetItem(key, old_value);
  // Tested before anything changes, so a refused item leaves memory, queue and observers as they
  // were. The old value is already filled in by then.
  if (!area->Fits(key, value))
    return Result::kQuotaExceeded;
  // Setting "a" to "1" when it is "1" already returns kOk without a write or a notification.
  if (*had_old && *old_value == value)
    return Result::kOk;
  area->SetItem(key, value);
  Queue(PendingWrite{PendingWrite::kSet, origin, key, value});
  // The second argument names the change for observers: 0 is set, 1 is remove, 2 is clear.
  Notify(child_id, 0, origin, key, *had_old, *old_value, value, page_url);
  return Result::kOk;
}

bool DOMStorageContextImpl::RemoveItem(int child_id,
                                       const std::string& origin,
                                       const std::string& key,
                                       const std::string& page_url,
                                       std::string* old_value) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  blink::StorageArea* area = AreaLocked(origin);
  // A missing key returns false, with nothing queued and no one told.
  if (!area->GetItem(key, old_value))
    return false;
  area->RemoveItem(key);
  Queue(PendingWrite{PendingWrite::kRemove, origin, key, std::string()});
  Notify(child_id, 1, origin, key, true, *old_value, std::string(), page_url);
  return true;
}

bool DOMStorageContextImpl::Clear(int child_id,
                                  const std::string& origin,
                                  const std::string& page_url) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  blink::StorageArea* area = AreaLocked(origin);
  // Clearing an empty area is no change and is treated the same way.
  if (area->length() == 0)
    return false;
  area->Clear();
  Queue(
      PendingWrite{PendingWrite::kClear, origin, std::string(), std::string()});
  Notify(child_id, 2, origin, std::string(), false, std::string(),
         std::string(), page_url);
  return true;
}

void DOMStorageContextImpl::Queue(PendingWrite write) {
  // Without a file nothing would ever empty the queue, so nothing is put in it.
  if (!db_)
    return;
  pending_.push_back(std::move(write));
  if (commit_scheduled_)
    return;
  // The commit runs after the requests already queued on the sequence, so
  // a burst of changes goes to the file in one transaction.
  scoped_refptr<base::SingleThreadTaskRunner> runner = task_runner();
  if (runner &&
      runner->PostTask(FROM_HERE, base::Bind(&DOMStorageContextImpl::Commit,
                                             base::Unretained(this)))) {
    // Setting this after posting is early enough: Commit needs lock_, which is held here, so it
    // cannot run and reset the flag first.
    commit_scheduled_ = true;
  } else {
    CommitLocked();
  }
}

void DOMStorageContextImpl::Commit() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // Reset before the commit, because CommitLocked schedules a retry only when no task is pending.
  commit_scheduled_ = false;
  CommitLocked();
}

bool DOMStorageContextImpl::CommitLocked() {
  if (!db_ || pending_.empty())
    return true;
  // IMMEDIATE takes the write lock at the start, so a busy file shows up before any row is
  // changed. The writes then run in queue order: set a, clear, set b must leave only b.
  bool ok = Exec("BEGIN IMMEDIATE");
  for (size_t i = 0; ok && i < pending_.size(); ++i) {
    const PendingWrite& write = pending_[i];
    switch (write.kind) {
      case PendingWrite::kSet:
        ok = Write(
            "INSERT OR REPLACE INTO ItemTable (origin, key, value) "
            "VALUES (?, ?, ?)",
            write.origin, &write.key, &write.value);
        break;
      case PendingWrite::kRemove:
        ok = Write("DELETE FROM ItemTable WHERE origin = ? AND key = ?",
                   write.origin, &write.key, nullptr);
        break;
      case PendingWrite::kClear:
        ok = Write("DELETE FROM ItemTable WHERE origin = ?", write.origin,
                   nullptr, nullptr);
        break;
    }
  }
  if (ok)
    ok = Exec("COMMIT");
  if (ok) {
    // Emptied only after COMMIT succeeded. A failed batch stays whole, and the retry runs it from
    // the start after the rollback.
    pending_.clear();
    if (retry_delay_ms_) {
      LOG(INFO) << "Web storage is written to " << db_path_ << " again";
      retry_delay_ms_ = 0;
    }
    return true;
  }
  Exec("ROLLBACK");
  // The changes stay in memory and in the queue; the file takes them once
  // it can (a full disk that frees up), or at the last flush.
  retry_delay_ms_ =
      retry_delay_ms_ ? std::min(retry_delay_ms_ * 2, 30000) : 500;
  // The wait doubles with each failure up to the cap: 500, 1000, 2000, 4000, 8000, 16000, then
  // 30000 ms. A success sets it back to 0.
  LOG(ERROR) << "Web storage: " << pending_.size()
             << " changes could not be written to " << db_path_
             << "; trying again in " << retry_delay_ms_ << " ms";
  scoped_refptr<base::SingleThreadTaskRunner> runner = task_runner();
  // Keeps one task outstanding at a time. While a retry waits, Queue only appends, and the new
  // changes go out with that retry.
  if (runner && !commit_scheduled_ &&
      runner->PostDelayedTask(
          FROM_HERE,
          base::Bind(&DOMStorageContextImpl::Commit, base::Unretained(this)),
          base::TimeDelta::FromMilliseconds(retry_delay_ms_))) {
    commit_scheduled_ = true;
  }
  return false;
}

void DOMStorageContextImpl::Flush() {
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (!CommitLocked()) {
      LOG(ERROR) << "Web storage: " << pending_.size()
                 << " changes are lost: " << db_path_ << " cannot be written";
    }
  }
  std::unique_ptr<base::Thread> thread;
  {
    std::lock_guard<std::mutex> hold(thread_lock_);
    flushed_ = true;
    // The thread is moved out under its lock but stopped after the lock is released. Stop waits
    // for queued tasks, and those may need lock_ or thread_lock_, so holding either would block
    // forever.
    thread = std::move(thread_);
  }
  // Requests still queued run before the thread ends; their changes are
  // committed by a last flush.
  if (thread && thread->IsRunning()) {
    thread->Stop();
    std::lock_guard<std::recursive_mutex> hold(lock_);
    CommitLocked();
  }
}

// static
void DOMStorageContextImpl::FlushAll() {
  // The pointers are copied so that ContextsLock is free during the flushes, which can take a
  // while; ForPath can still be called meanwhile.
  std::vector<DOMStorageContextImpl*> contexts;
  {
    std::lock_guard<std::mutex> hold(ContextsLock());
    for (auto& entry : Contexts())
      contexts.push_back(entry.second);
  }
  for (DOMStorageContextImpl* context : contexts)
    context->Flush();
}

void DOMStorageContextImpl::Notify(int child_id,
                                   int mutation,
                                   const std::string& origin,
                                   const std::string& key,
                                   bool had_old,
                                   const std::string& old_value,
                                   const std::string& new_value,
                                   const std::string& page_url) {
  // Under the lock, so every renderer hears the changes in commit order.
  for (Observer* observer : observers_) {
    // child_id is passed on and the sender is not filtered out here, so an observer that wants to
    // skip the process that made the change has to compare it.
    observer->OnStorageChanged(child_id, mutation, origin, key, had_old,
                               old_value, new_value, page_url);
  }
}

}  // namespace content
