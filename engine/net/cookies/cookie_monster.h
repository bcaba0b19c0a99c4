// Copyright (c) The qv authors.
// The in-memory cookie jar, optionally backed by a persistent store that
// is loaded before the first operation completes (operations that arrive
// earlier wait, in order). Limits as the engine: 180 cookies per domain
// key (purged down to 150) and 3300 in all (purged down to 3000), expired
// and least recently used ones first. Only URLs of cookieable schemes
// ("http", "https", "ws", "wss" by default) get cookies. Single-threaded:
// use it on the thread that made it.

#ifndef NET_COOKIES_COOKIE_MONSTER_H_
#define NET_COOKIES_COOKIE_MONSTER_H_

#include <stddef.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/memory/ref_counted.h"
#include "base/time/time.h"
#include "net/cookies/cookie_monster_delegate.h"
#include "net/cookies/cookie_store.h"

namespace net {

class CookieMonster : public CookieStore {
 public:
  static const size_t kDomainMaxCookies = 180;
  static const size_t kDomainPurgeCookies = 30;
  static const size_t kMaxCookies = 3300;
  static const size_t kPurgeCookies = 300;

  class PersistentCookieStore
      : public base::RefCountedThreadSafe<PersistentCookieStore> {
   public:
    // The callback gets ownership of the cookies.
    typedef base::Callback<void(const std::vector<CanonicalCookie*>&)>
        LoadedCallback;

    // Runs |loaded_callback| on the caller's thread with every stored
    // cookie (an empty list when the store could not be read).
    virtual void Load(const LoadedCallback& loaded_callback) = 0;
    // Same, for the cookies of one domain key; may load everything.
    virtual void LoadCookiesForKey(const std::string& key,
                                   const LoadedCallback& loaded_callback) = 0;
    virtual void AddCookie(const CanonicalCookie& cc) = 0;
    virtual void UpdateCookieAccessTime(const CanonicalCookie& cc) = 0;
    virtual void DeleteCookie(const CanonicalCookie& cc) = 0;
    // Keep session cookies on disk when the store closes.
    virtual void SetForceKeepSessionState() = 0;
    // Writes pending changes; |callback| (may be null) runs afterwards on
    // the caller's thread.
    virtual void Flush(const base::Closure& callback) = 0;

   protected:
    friend class base::RefCountedThreadSafe<PersistentCookieStore>;
    PersistentCookieStore() = default;
    virtual ~PersistentCookieStore() = default;
  };

  typedef base::Callback<void(int num_deleted)> DeleteCallback;
  typedef base::Callback<void(bool success)> DeleteCookieCallback;

  // Either may be null.
  CookieMonster(PersistentCookieStore* store, CookieMonsterDelegate* delegate);

  // Replaces the cookieable schemes; call before the first use.
  void SetCookieableSchemes(const char* const schemes[], size_t num_schemes);
  bool IsCookieableScheme(const std::string& scheme) const;
  // Write session cookies (no expiry) to the persistent store too.
  void SetPersistSessionCookies(bool persist_session_cookies);

  // CookieStore:
  void SetCookieWithOptionsAsync(const GURL& url,
                                 const std::string& cookie_line,
                                 const CookieOptions& options,
                                 const SetCookiesCallback& callback) override;
  void GetCookiesWithOptionsAsync(const GURL& url,
                                  const CookieOptions& options,
                                  const GetCookiesCallback& callback) override;
  void GetAllCookiesForURLAsync(const GURL& url,
                                const GetCookieListCallback& callback) override;
  void DeleteCookieAsync(const GURL& url,
                         const std::string& cookie_name,
                         const base::Closure& callback) override;
  void DeleteAllCreatedBetweenAsync(const base::Time& delete_begin,
                                    const base::Time& delete_end,
                                    const DeleteCallback& callback) override;
  void DeleteSessionCookiesAsync(const DeleteCallback& callback) override;
  CookieMonster* GetCookieMonster() override { return this; }

  void SetCookieWithDetailsAsync(const GURL& url,
                                 const std::string& name,
                                 const std::string& value,
                                 const std::string& domain,
                                 const std::string& path,
                                 const base::Time& expiration_time,
                                 bool secure,
                                 bool http_only,
                                 CookiePriority priority,
                                 const SetCookiesCallback& callback);
  // Every cookie, sorted by domain key then path length.
  void GetAllCookiesAsync(const GetCookieListCallback& callback);
  // Deletes the stored cookie equal to |cookie| (same name, domain, path
  // and creation time).
  void DeleteCanonicalCookieAsync(const CanonicalCookie& cookie,
                                  const DeleteCookieCallback& callback);
  void DeleteAllAsync(const DeleteCallback& callback);
  void FlushStore(const base::Closure& callback);

 private:
  typedef std::multimap<std::string, std::unique_ptr<CanonicalCookie>>
      CookieMap;

  ~CookieMonster() override;

  // Runs |task| now when loaded, else after loading.
  void DoOrQueue(const base::Closure& task);
  void OnLoaded(const std::vector<CanonicalCookie*>& cookies);

  bool SetCanonicalCookie(std::unique_ptr<CanonicalCookie> cc,
                          const CookieOptions& options);
  // Deletes cookies equivalent to |cc|; false when one is HttpOnly and the
  // caller may not touch HttpOnly cookies.
  bool DeleteEquivalent(const std::string& key,
                        const CanonicalCookie& cc,
                        bool skip_httponly,
                        bool already_expired);
  void InternalDelete(CookieMap::iterator it,
                      bool sync_to_store,
                      CookieMonsterDelegate::ChangeCause cause);
  void InternalInsert(const std::string& key,
                      std::unique_ptr<CanonicalCookie> cc,
                      bool sync_to_store);
  std::vector<CanonicalCookie*> FindCookiesForURL(const GURL& url,
                                                  const CookieOptions& options,
                                                  const base::Time& now);
  void GarbageCollect(const base::Time& now, const std::string& key);
  void EvictOldest(const std::vector<CookieMap::iterator>& candidates,
                   size_t count);
  bool ShouldPersist(const CanonicalCookie& cc) const;

  void DoSetCookie(const GURL& url,
                   const std::string& cookie_line,
                   const CookieOptions& options,
                   const SetCookiesCallback& callback);
  void DoGetCookies(const GURL& url,
                    const CookieOptions& options,
                    const GetCookiesCallback& callback);
  void DoGetAllForURL(const GURL& url, const GetCookieListCallback& callback);
  void DoDeleteCookie(const GURL& url,
                      const std::string& name,
                      const base::Closure& callback);
  void DoDeleteBetween(const base::Time& begin,
                       const base::Time& end,
                       bool session_only,
                       const DeleteCallback& callback);
  void DoSetWithDetails(std::shared_ptr<CanonicalCookie> cc,
                        const SetCookiesCallback& callback);
  void DoGetAll(const GetCookieListCallback& callback);
  void DoDeleteCanonical(const CanonicalCookie& cookie,
                         const DeleteCookieCallback& callback);

  static std::string KeyForHost(const std::string& host);

  CookieMap cookies_;
  scoped_refptr<PersistentCookieStore> store_;
  scoped_refptr<CookieMonsterDelegate> delegate_;
  std::vector<std::string> cookieable_schemes_;
  bool persist_session_cookies_ = false;
  bool loaded_ = false;
  bool loading_ = false;
  std::deque<base::Closure> queued_;
  base::Time last_creation_;
};

}  // namespace net

#endif  // NET_COOKIES_COOKIE_MONSTER_H_
