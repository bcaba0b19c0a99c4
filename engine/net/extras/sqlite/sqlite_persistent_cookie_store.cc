// Copyright (c) The qv authors.

#include "net/extras/sqlite/sqlite_persistent_cookie_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <vector>

#include "base/bind.h"
#include "base/files/file_util.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/synchronization/lock.h"
#include "url/gurl.h"

namespace net {

namespace {

// Stores cookies in an SQLite table through a reference-counted backend shared by two task
// runners. Changes are appended to a queue under a lock, and a task on the background runner later
// takes the whole queue and writes it in one transaction. Loading opens and checks the file on
// that same runner, then posts the cookies back to the client runner. The database is opened only
// by a load, so Load() has to come before changes can reach the file. Destroying the store posts a
// last commit, after which the database is closed.
const int kCommitDelaySeconds = 30;
// A commit that failed (a full disk, an I/O error) keeps its operations and
// is tried again after this long.
const int kCommitRetrySeconds = 5;
// Queue() compares for equality, so a backlog that grows past 512 does not post a commit for each
// further change.
const size_t kCommitAfterBatchSize = 512;
const int kCurrentVersion = 7;

// creation_utc is the key that identifies a cookie: access updates and deletes find their row by
// it alone. The script runs at each open, hence the IF NOT EXISTS clauses.
const char kCreateTable[] =
    "CREATE TABLE IF NOT EXISTS cookies ("
    "creation_utc INTEGER NOT NULL UNIQUE PRIMARY KEY,"
    "host_key TEXT NOT NULL,"
    "name TEXT NOT NULL,"
    "value TEXT NOT NULL,"
    "path TEXT NOT NULL,"
    "expires_utc INTEGER NOT NULL,"
    "secure INTEGER NOT NULL,"
    "httponly INTEGER NOT NULL,"
    "last_access_utc INTEGER NOT NULL,"
    "has_expires INTEGER NOT NULL DEFAULT 1,"
    "persistent INTEGER NOT NULL DEFAULT 1,"
    "priority INTEGER NOT NULL DEFAULT 1);"
    "CREATE INDEX IF NOT EXISTS domain ON cookies(host_key);"
    "CREATE TABLE IF NOT EXISTS meta(key LONGVARCHAR NOT NULL UNIQUE "
    "PRIMARY KEY, value LONGVARCHAR);";

}  // namespace

// Tasks bound to this object hold a reference to it, so it outlives the store until the last
// posted task, delayed ones included, has run or been discarded.
class SQLitePersistentCookieStore::Backend
    : public base::RefCountedThreadSafe<Backend> {
 public:
  Backend(const base::FilePath& path,
          const scoped_refptr<base::SequencedTaskRunner>& client,
          const scoped_refptr<base::SequencedTaskRunner>& background)
      : path_(path), client_(client), background_(background) {}

  void Load(const LoadedCallback& callback) {
    background_->PostTask(
        FROM_HERE, base::Bind(&Backend::LoadOnBackground, this, callback));
  }

  // Only the change that makes the queue non-empty starts the 30 second timer. With an empty
  // queue, change 1 posts the delayed commit, changes 2 to 511 post nothing and change 512 posts
  // an immediate one. The delayed task still runs later and commits whatever has gathered by then,
  // or returns at once if there is nothing.
  void Queue(int op, const CanonicalCookie& cc) {
    size_t size;
    {
      // The size is read under the same lock as the append; read later, it could miss the exact
      // values 1 and 512 that trigger a commit.
      base::AutoLock lock(lock_);
      pending_.push_back({op, cc});
      size = pending_.size();
    }
    if (size == 1) {
      background_->PostDelayedTask(
          FROM_HERE, base::Bind(&Backend::Commit, this),
          base::TimeDelta::FromSeconds(kCommitDelaySeconds));
    } else if (size == kCommitAfterBatchSize) {
      background_->PostTask(FROM_HERE, base::Bind(&Backend::Commit, this));
    }
  }

  // The callback tells that a commit was attempted, not that it succeeded: it is posted to the
  // client runner even if the batch was put back for a retry. A null callback just forces the
  // commit.
  void Flush(const base::Closure& callback) {
    scoped_refptr<base::SequencedTaskRunner> client = client_;
    background_->PostTask(
        FROM_HERE, base::Bind(
                       [](scoped_refptr<Backend> self,
                          scoped_refptr<base::SequencedTaskRunner> client,
                          base::Closure callback) {
                         self->Commit();
                         if (!callback.is_null())
                           client->PostTask(FROM_HERE, callback);
                       },
                       scoped_refptr<Backend>(this), client, callback));
  }

  // The runner is sequenced, so a load or flush posted earlier finishes before the database is
  // closed.
  void Close() {
    background_->PostTask(FROM_HERE,
                          base::Bind(&Backend::CloseOnBackground, this));
  }

  enum { ADD, UPDATE_ACCESS, DELETE };

 private:
  friend class base::RefCountedThreadSafe<Backend>;
  struct PendingOp {
    int op;
    CanonicalCookie cookie;
  };

  // Closes the database if CloseOnBackground() never got to run; otherwise db_ is already null
  // here.
  ~Backend() {
    if (db_)
      sqlite3_close(db_);
  }

  bool Exec(const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
      LOG(ERROR) << "Cookie database error: " << (error ? error : "?");
      // The message is allocated by SQLite and must be released with its own function, which
      // accepts null.
      sqlite3_free(error);
      return false;
    }
    return true;
  }

  // Opens the file and makes sure the tables exist. |busy| is set when
  // another process holds the file.
  bool OpenAndCheck(bool* busy) {
    *busy = false;
    if (sqlite3_open_v2(path_.value().c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
      LOG(ERROR) << "Cannot open the cookie file " << path_.value() << ": "
                 << (db_ ? sqlite3_errmsg(db_) : "?");
      // SQLite usually hands out a handle even when opening fails. It is needed for the error text
      // above and must still be closed.
      CloseDb();
      return false;
    }
    // Values are stored unencrypted, so only the file's owner may read or write it.
    chmod(path_.value().c_str(), 0600);
    // Lets a statement wait up to one second for another process's lock before it reports
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 1000);
    sqlite3_stmt* stmt = nullptr;
    // Opening does not read the file yet, so a lock or a file that is no database shows up here. A
    // sound file gives a single row, "ok"; otherwise the rows describe the problems.
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
    bool ok = rc == SQLITE_OK;
    if (ok) {
      rc = sqlite3_step(stmt);
      ok = rc == SQLITE_ROW && std::string(reinterpret_cast<const char*>(
                                   sqlite3_column_text(stmt, 0))) == "ok";
    }
    // Must come before CloseDb(): sqlite3_close() refuses to close a handle that still has an
    // unfinalized statement.
    sqlite3_finalize(stmt);
    // A lock is reported apart from damage so that the caller leaves a file in use by another
    // process where it is.
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      *busy = true;
      CloseDb();
      return false;
    }
    if (!ok || !Exec(kCreateTable)) {
      CloseDb();
      return false;
    }
    // OR IGNORE leaves the version already recorded in an existing file unchanged.
    Exec(("INSERT OR IGNORE INTO meta(key, value) VALUES('version', '" +
          std::to_string(kCurrentVersion) + "')")
             .c_str());
    return true;
  }

  void CloseDb() {
    if (db_)
      sqlite3_close(db_);
    db_ = nullptr;
  }

  // The callback is posted in every outcome, with an empty list when nothing could be read, so the
  // client is not left waiting.
  void LoadOnBackground(const LoadedCallback& callback) {
    std::vector<CanonicalCookie*> cookies;
    bool busy = false;
    if (!OpenAndCheck(&busy)) {
      if (busy) {
        LOG(ERROR) << "The cookie file is locked by another process; cookies "
                      "of this session are kept in memory only";
      } else if (base::PathExists(path_)) {
        base::FilePath bad(path_.value() + ".bad");
        LOG(ERROR) << "The cookie file is damaged; moved aside to "
                   << bad.value() << " and starting with no cookies";
        base::DeleteFile(bad, false);
        base::Move(path_, bad);
        // A rollback journal left under the old name would be taken for the new file's own and
        // replayed into it.
        base::DeleteFile(base::FilePath(path_.value() + "-journal"), false);
        if (!OpenAndCheck(&busy))
          LOG(ERROR) << "Cannot create a new cookie file";
      }
    }
    // Tests the handle and not the first result, because the second OpenAndCheck() may have opened
    // a fresh file.
    if (db_) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(
              db_,
              "SELECT creation_utc, host_key, name, value, path, expires_utc, "
              "secure, httponly, last_access_utc, has_expires, persistent, "
              "priority FROM cookies",
              -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
          auto text = [stmt](int col) {
            // A NULL column gives a null pointer, from which a std::string must not be built.
            const unsigned char* t = sqlite3_column_text(stmt, col);
            return t ? std::string(reinterpret_cast<const char*>(t))
                     : std::string();
          };
          // Without an expiry the cookie gets a null time, whatever expires_utc holds.
          bool has_expires = sqlite3_column_int(stmt, 9) != 0;
          base::Time expiry =
              has_expires
                  ? base::Time::FromInternalValue(sqlite3_column_int64(stmt, 5))
                  : base::Time();
          int priority = sqlite3_column_int(stmt, 11);
          // The number comes from the file, so it is checked against the enum's range before the
          // cast below.
          if (priority < COOKIE_PRIORITY_LOW || priority > COOKIE_PRIORITY_HIGH)
            priority = COOKIE_PRIORITY_DEFAULT;
          // The constructor takes name, value, domain, path, while the query yields the host
          // first; hence columns 2, 3, 1, 4. The table has no source URL, so that argument is
          // empty.
          cookies.push_back(new CanonicalCookie(
              GURL(), text(2), text(3), text(1), text(4),
              base::Time::FromInternalValue(sqlite3_column_int64(stmt, 0)),
              expiry,
              base::Time::FromInternalValue(sqlite3_column_int64(stmt, 8)),
              sqlite3_column_int(stmt, 6) != 0,
              sqlite3_column_int(stmt, 7) != 0,
              static_cast<CookiePriority>(priority)));
        }
      }
      sqlite3_finalize(stmt);
    }
    // The callback owns the cookies; if it never runs they leak rather
    // than being freed on the wrong thread.
    client_->PostTask(FROM_HERE, base::Bind(
                                     [](LoadedCallback callback,
                                        std::vector<CanonicalCookie*> cookies) {
                                       callback.Run(cookies);
                                     },
                                     callback, cookies));
  }

  // Failures that may pass (space freed, the lock released): the batch is
  // kept and tried again.
  static bool IsTransient(int rc) {
    // The low byte of an extended result code is its primary code: SQLITE_IOERR_WRITE is 778, and
    // 778 & 0xff is 10, SQLITE_IOERR.
    const int primary = rc & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR ||
           primary == SQLITE_BUSY || primary == SQLITE_LOCKED ||
           primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY ||
           primary == SQLITE_NOMEM;
  }

  // Writes the pending operations in one transaction. When it cannot be
  // committed, nothing of it is kept in the file and the operations go back
  // in front of newer ones, to be tried again: a write the page was told
  // had succeeded is never dropped while the store lives.
  void Commit() {
    std::vector<PendingOp> ops;
    {
      base::AutoLock lock(lock_);
      // Taking the whole queue by swap keeps the lock short: the client thread can go on queueing
      // while the disk is written.
      ops.swap(pending_);
    }
    // With no open database, as when another process held the file, the batch just taken is
    // discarded.
    if (ops.empty() || !db_)
      return;
    sqlite3_stmt* add = nullptr;
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_prepare_v2(db_,
                       "INSERT OR REPLACE INTO cookies (creation_utc, "
                       "host_key, name, value, path, expires_utc, secure, "
                       "httponly, last_access_utc, has_expires, persistent, "
                       "priority) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &add, nullptr);
    sqlite3_prepare_v2(
        db_, "UPDATE cookies SET last_access_utc=? WHERE creation_utc=?", -1,
        &update, nullptr);
    sqlite3_prepare_v2(db_, "DELETE FROM cookies WHERE creation_utc=?", -1,
                       &del, nullptr);
    bool committed = false;
    if (!add || !update || !del) {
      LOG(ERROR) << "Cannot prepare cookie statements: " << sqlite3_errmsg(db_);
    } else if (Exec("BEGIN TRANSACTION")) {
      bool failed = false;
      for (const PendingOp& op : ops) {
        const CanonicalCookie& cc = op.cookie;
        sqlite3_stmt* stmt = op.op == ADD             ? add
                             : op.op == UPDATE_ACCESS ? update
                                                      : del;
        // The statements are reused for the whole batch, and SQLite rejects new bindings on one
        // that has been stepped but not reset.
        sqlite3_reset(stmt);
        if (op.op == ADD) {
          sqlite3_bind_int64(add, 1, cc.CreationDate().ToInternalValue());
          // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on how
          // long the cookie's string lives.
          sqlite3_bind_text(add, 2, cc.Domain().c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_text(add, 3, cc.Name().c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_text(add, 4, cc.Value().c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_text(add, 5, cc.Path().c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_int64(add, 6, cc.ExpiryDate().ToInternalValue());
          sqlite3_bind_int(add, 7, cc.IsSecure());
          sqlite3_bind_int(add, 8, cc.IsHttpOnly());
          sqlite3_bind_int64(add, 9, cc.LastAccessDate().ToInternalValue());
          sqlite3_bind_int(add, 10, cc.IsPersistent());
          sqlite3_bind_int(add, 11, cc.IsPersistent());
          sqlite3_bind_int(add, 12, cc.Priority());
        } else if (op.op == UPDATE_ACCESS) {
          sqlite3_bind_int64(update, 1, cc.LastAccessDate().ToInternalValue());
          sqlite3_bind_int64(update, 2, cc.CreationDate().ToInternalValue());
        } else {
          sqlite3_bind_int64(del, 1, cc.CreationDate().ToInternalValue());
        }
        const int rc = sqlite3_step(stmt);
        // An update or delete that matches no row also ends in SQLITE_DONE and counts as written.
        if (rc == SQLITE_DONE)
          continue;
        LOG(ERROR) << "Cookie write failed: " << sqlite3_errmsg(db_);
        if (IsTransient(rc)) {
          // Stops the loop so that the whole batch is rolled back and replayed, including the
          // changes that had already succeeded.
          failed = true;
          break;
        }
        // Anything else would fail every time: that one change is dropped.
      }
      committed = !failed && Exec("COMMIT");
      // A failed COMMIT may already have rolled back by itself.
      if (!committed && !sqlite3_get_autocommit(db_))
        Exec("ROLLBACK");
    }
    sqlite3_finalize(add);
    sqlite3_finalize(update);
    sqlite3_finalize(del);
    if (committed)
      return;
    size_t kept;
    {
      base::AutoLock lock(lock_);
      // Order matters because an add and a later delete may concern the same cookie. If A and B
      // failed while C was being queued, the queue becomes A, B, C.
      pending_.insert(pending_.begin(), ops.begin(), ops.end());
      kept = pending_.size();
    }
    LOG(ERROR) << "Cookie changes not saved; " << kept
               << " are kept and tried again in " << kCommitRetrySeconds
               << " s";
    // At most one retry is outstanding. It is needed because the queue is no longer empty, so new
    // changes do not start the 30 second timer.
    if (!closing_ && !retry_scheduled_) {
      retry_scheduled_ = true;
      background_->PostDelayedTask(
          FROM_HERE, base::Bind(&Backend::RetryCommit, this),
          base::TimeDelta::FromSeconds(kCommitRetrySeconds));
    }
  }

  void RetryCommit() {
    // Cleared before the commit so that another failure can schedule the next retry.
    retry_scheduled_ = false;
    Commit();
  }

  void CloseOnBackground() {
    // Set before the last commit, so a failure there posts no retry; what remains is counted,
    // logged and dropped.
    closing_ = true;
    Commit();
    size_t lost;
    {
      base::AutoLock lock(lock_);
      lost = pending_.size();
      pending_.clear();
    }
    if (lost)
      LOG(ERROR) << lost << " cookie changes could not be saved at the end";
    CloseDb();
  }

  const base::FilePath path_;
  scoped_refptr<base::SequencedTaskRunner> client_;
  scoped_refptr<base::SequencedTaskRunner> background_;
  sqlite3* db_ = nullptr;  // Used on the background runner only.
  // Background runner only: a retry is posted; the store is closing.
  bool retry_scheduled_ = false;
  bool closing_ = false;
  // Guards pending_, which is filled on the client side and emptied on the background runner.
  base::Lock lock_;
  std::vector<PendingOp> pending_;
};

SQLitePersistentCookieStore::SQLitePersistentCookieStore(
    const base::FilePath& path,
    const scoped_refptr<base::SequencedTaskRunner>& client_task_runner,
    const scoped_refptr<base::SequencedTaskRunner>& background_task_runner,
    bool restore_old_session_cookies,
    CookieCryptoDelegate* crypto_delegate)
    : backend_(new Backend(path, client_task_runner, background_task_runner)) {
  // Session cookies are always restored here: the store's users persist
  // them deliberately.
}

SQLitePersistentCookieStore::~SQLitePersistentCookieStore() {
  backend_->Close();
}

void SQLitePersistentCookieStore::Load(const LoadedCallback& loaded_callback) {
  backend_->Load(loaded_callback);
}

void SQLitePersistentCookieStore::LoadCookiesForKey(
    const std::string& key,
    const LoadedCallback& callback) {
  // Everything is loaded at once.
  backend_->Load(callback);
}

void SQLitePersistentCookieStore::AddCookie(const CanonicalCookie& cc) {
  backend_->Queue(Backend::ADD, cc);
}

void SQLitePersistentCookieStore::UpdateCookieAccessTime(
    const CanonicalCookie& cc) {
  // Only the access and creation times of the cookie end up in the statement.
  backend_->Queue(Backend::UPDATE_ACCESS, cc);
}

void SQLitePersistentCookieStore::DeleteCookie(const CanonicalCookie& cc) {
  backend_->Queue(Backend::DELETE, cc);
}

// Nothing to do: session cookies are kept in any case.
void SQLitePersistentCookieStore::SetForceKeepSessionState() {}

void SQLitePersistentCookieStore::Flush(const base::Closure& callback) {
  backend_->Flush(callback);
}

}  // namespace net
