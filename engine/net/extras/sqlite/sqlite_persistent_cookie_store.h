// Copyright (c) The qv authors.
// Keeps cookies in an SQLite file. Writes are queued on the client thread
// and committed in batches on the background runner (after 30 seconds, at
// 512 pending operations, on Flush() and when the store is destroyed). A
// batch that cannot be committed (a full disk, an I/O error) is rolled back
// and kept, in order before newer changes, and tried again 5 seconds later
// and at every later commit.
// A file that cannot be opened or read is logged, renamed aside to
// "<name>.bad" (replacing an older one) and the store starts empty; the
// user's data is never deleted silently.

#ifndef NET_EXTRAS_SQLITE_SQLITE_PERSISTENT_COOKIE_STORE_H_
#define NET_EXTRAS_SQLITE_SQLITE_PERSISTENT_COOKIE_STORE_H_

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/sequenced_task_runner.h"
#include "net/cookies/cookie_monster.h"

namespace net {

class CookieCryptoDelegate;

class SQLitePersistentCookieStore
    : public CookieMonster::PersistentCookieStore {
 public:
  // |crypto_delegate| must be null (values are stored as they are).
  SQLitePersistentCookieStore(
      const base::FilePath& path,
      const scoped_refptr<base::SequencedTaskRunner>& client_task_runner,
      const scoped_refptr<base::SequencedTaskRunner>& background_task_runner,
      bool restore_old_session_cookies,
      CookieCryptoDelegate* crypto_delegate);

  void Load(const LoadedCallback& loaded_callback) override;
  void LoadCookiesForKey(const std::string& key,
                         const LoadedCallback& callback) override;
  void AddCookie(const CanonicalCookie& cc) override;
  void UpdateCookieAccessTime(const CanonicalCookie& cc) override;
  void DeleteCookie(const CanonicalCookie& cc) override;
  void SetForceKeepSessionState() override;
  void Flush(const base::Closure& callback) override;

 private:
  class Backend;
  ~SQLitePersistentCookieStore() override;

  scoped_refptr<Backend> backend_;
};

}  // namespace net

#endif  // NET_EXTRAS_SQLITE_SQLITE_PERSISTENT_COOKIE_STORE_H_
