/*
 * Runs autocomplete storage on a database thread for callers on the UI thread. Each request is
 * posted as a task that holds a reference to the service, asks Database::table() for the open
 * table and, for a lookup, posts the values back to the UI runner. Init() only records the path;
 * the first request after it opens the file and triggers |done|. Init() has to come before the
 * requests that need it: without it, after Close() or after a failed open, table() is null, so
 * writes are dropped and lookups answer with no values.
 */
#include "components/autofill/core/browser/webdata/autofill_web_data_service.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"

namespace autofill {

// The open database; every member runs on the database thread.
class AutofillWebDataService::Database {
 public:
  ~Database() { Close(); }

  // The file opens with the first request that needs it, not at start:
  // SQLite's pages stay out of an app that never fills a form.
  void OpenOnFirstUse(const base::FilePath& path,
                      std::function<void()> opened,
                      std::function<void()> failed) {
    path_ = path;
    opened_ = std::move(opened);
    failed_ = std::move(failed);
    pending_ = true;
  }

  bool Open(const base::FilePath& path) {
    if (OpenAndCheck(path))
      return true;
    // A file that is not a usable database (corrupt, another format) is
    // replaced: what it held is lost, forms go on.
    LOG(WARNING) << "autocomplete database " << path.value()
                 << " cannot be used; starting a new one";
    Close();
    unlink(path.value().c_str());
    // A journal or WAL left beside the new file could be taken by SQLite as belonging to it.
    unlink((path.value() + "-journal").c_str());
    unlink((path.value() + "-wal").c_str());
    unlink((path.value() + "-shm").c_str());
    return OpenAndCheck(path);
  }

  void Close() {
    pending_ = false;  // Nothing opens after a close.
    table_.reset();
    if (db_)
      sqlite3_close(db_);
    db_ = nullptr;
  }

  AutofillTable* table() {
    if (pending_) {
      // Cleared before the attempt: a failed open is not tried again by later requests, and just
      // one of the two callbacks runs.
      pending_ = false;
      if (Open(path_)) {
        opened_();
      } else {
        // Init() can fail after |table_| is set. Close() resets it, so that the return below gives
        // null and not a table that cannot be used.
        Close();
        failed_();
      }
    }
    return table_.get();
  }

 private:
  bool OpenAndCheck(const base::FilePath& path) {
    // Made owner-only before SQLite opens it; its journals take the same
    // mode.
    int fd = open(path.value().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
      return false;
    // The mode given to open() counts only for a file it creates; this narrows one that already
    // existed.
    fchmod(fd, 0600);
    close(fd);
    // A failed open can still leave a handle in |db_|. This return and the failures below leave
    // the cleanup to Close(), which Open() and table() call.
    if (sqlite3_open_v2(path.value().c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
      return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_stmt* check = nullptr;
    // A sound file gives a single row "ok"; damage gives a row that describes it, and a file in
    // another format fails to prepare or step.
    bool ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check,
                                 nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(
                  sqlite3_column_text(check, 0))) == "ok";
    // Finalized on failure too: sqlite3_close() refuses a connection that still has an open
    // statement.
    sqlite3_finalize(check);
    if (!ok)
      return false;
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    table_ = std::make_unique<AutofillTable>(db_);
    return table_->Init();
  }

  sqlite3* db_ = nullptr;
  std::unique_ptr<AutofillTable> table_;
  base::FilePath path_;
  bool pending_ = false;
  std::function<void()> opened_;
  std::function<void()> failed_;
};

AutofillWebDataService::AutofillWebDataService(
    scoped_refptr<base::SingleThreadTaskRunner> ui_runner,
    scoped_refptr<base::SingleThreadTaskRunner> db_runner)
    : ui_runner_(std::move(ui_runner)),
      db_runner_(std::move(db_runner)),
      database_(new Database) {}

AutofillWebDataService::~AutofillWebDataService() {
  // The last reference may go on either thread; the database closes on its
  // own (or here, when that thread no longer runs).
  Database* database = database_;
  if (!db_runner_->PostTask(FROM_HERE,
                            base::Bind([database]() { delete database; }))) {
    delete database;
  }
}

void AutofillWebDataService::Init(const base::FilePath& path,
                                  InitCallback done) {
  scoped_refptr<AutofillWebDataService> self(this);
  db_runner_->PostTask(
      FROM_HERE, base::Bind([self, path, done]() {
        // Not |self|: the database would keep its owner.
        scoped_refptr<base::SingleThreadTaskRunner> ui = self->ui_runner_;
        auto tell = [ui, done](bool ok) {
          ui->PostTask(FROM_HERE, base::Bind([done, ok]() { done(ok); }));
        };
        // |done| stays silent until a request arrives, and for good if Close() comes first.
        self->database_->OpenOnFirstUse(
            path, [tell]() { tell(true); }, [tell]() { tell(false); });
      }));
}

// Requests posted earlier still run before the close, as the runner keeps the posting order.
void AutofillWebDataService::ShutdownOnUIThread() {
  scoped_refptr<AutofillWebDataService> self(this);
  db_runner_->PostTask(FROM_HERE,
                       base::Bind([self]() { self->database_->Close(); }));
}

void AutofillWebDataService::AddFormFields(
    const std::vector<FormFieldData>& fields) {
  scoped_refptr<AutofillWebDataService> self(this);
  db_runner_->PostTask(FROM_HERE, base::Bind([self, fields]() {
                         if (AutofillTable* table = self->database_->table())
                           table->AddFormFieldValues(
                               fields, static_cast<int64_t>(time(nullptr)));
                       }));
}

AutofillWebDataService::Handle
AutofillWebDataService::GetFormValuesForElementName(const std::string& name,
                                                    const std::string& prefix,
                                                    int limit,
                                                    ValuesCallback callback) {
  // Handles start at 1 and are counted without a lock, so requests must come from one thread.
  const Handle handle = next_handle_++;
  scoped_refptr<AutofillWebDataService> self(this);
  db_runner_->PostTask(
      FROM_HERE, base::Bind([self, handle, name, prefix, limit, callback]() {
        std::vector<std::string> values;
        if (AutofillTable* table = self->database_->table())
          values = table->GetFormValuesForElementName(name, prefix, limit);
        // Without a table the values are empty, but the answer is posted all the same, with the
        // handle that tells the caller which request it belongs to.
        self->ui_runner_->PostTask(FROM_HERE,
                                   base::Bind([callback, handle, values]() {
                                     callback(handle, values);
                                   }));
      }));
  return handle;
}

void AutofillWebDataService::RemoveFormValueForElementName(
    const std::string& name,
    const std::string& value) {
  scoped_refptr<AutofillWebDataService> self(this);
  db_runner_->PostTask(FROM_HERE, base::Bind([self, name, value]() {
                         if (AutofillTable* table = self->database_->table())
                           table->RemoveFormElement(name, value);
                       }));
}

}  // namespace autofill
