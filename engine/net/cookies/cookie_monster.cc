// Copyright (c) The qv authors.

#include "net/cookies/cookie_monster.h"

#include <algorithm>

#include "base/bind.h"
#include "base/logging.h"
#include "base/strings/string_util.h"
#include "url/gurl.h"

namespace net {

namespace {

// Keeps cookies in a multimap keyed by lowercased domain and mirrors changes to an optional store
// and delegate. The public Async methods bind a matching Do method and hand it to DoOrQueue, which
// runs it at once or holds it until the store has been read. Setting a cookie removes its
// equivalent, inserts the new one and then applies the size limits. Reads gather candidates by
// host and parent domain, dropping expired cookies as they meet them. Once loading is over,
// removals go through InternalDelete, so that map, store and delegate stay in step.
const char* const kDefaultCookieableSchemes[] = {"http", "https", "ws", "wss"};

// A cookie read is written back to the store at most this often.
const int64_t kAccessUpdateThresholdSeconds = 60;

// Strict ordering for std::sort: "/docs" (5 characters) comes before "/" (1), and equal lengths
// fall back to creation time.
bool CookieSorter(const CanonicalCookie* a, const CanonicalCookie* b) {
  // Longer paths first, then older cookies first (RFC 6265 5.4).
  if (a->Path().size() != b->Path().size())
    return a->Path().size() > b->Path().size();
  return a->CreationDate() < b->CreationDate();
}

}  // namespace

// The class gives these values; the definitions here give them storage, which C++ before inline
// variables needs when a constant is bound to a reference.
const size_t CookieMonster::kDomainMaxCookies;
const size_t CookieMonster::kDomainPurgeCookies;
const size_t CookieMonster::kMaxCookies;
const size_t CookieMonster::kPurgeCookies;

// Without a store there is nothing to wait for, so loaded_ starts true and operations run
// immediately. With one, loading starts only when the first operation reaches DoOrQueue.
CookieMonster::CookieMonster(PersistentCookieStore* store,
                             CookieMonsterDelegate* delegate)
    : store_(store), delegate_(delegate), loaded_(store == nullptr) {
  SetCookieableSchemes(
      kDefaultCookieableSchemes,
      sizeof(kDefaultCookieableSchemes) / sizeof(kDefaultCookieableSchemes[0]));
}

CookieMonster::~CookieMonster() = default;

void CookieMonster::SetCookieableSchemes(const char* const schemes[],
                                         size_t num_schemes) {
  cookieable_schemes_.assign(schemes, schemes + num_schemes);
}

// The comparison is exact and case-sensitive, so schemes have to be listed in the lowercase form
// that GURL gives for a valid URL.
bool CookieMonster::IsCookieableScheme(const std::string& scheme) const {
  return std::find(cookieable_schemes_.begin(), cookieable_schemes_.end(),
                   scheme) != cookieable_schemes_.end();
}

// Affects later writes only: session cookies already in the map are not added to the store by this
// call. The store is told only when the setting is turned on.
void CookieMonster::SetPersistSessionCookies(bool persist_session_cookies) {
  persist_session_cookies_ = persist_session_cookies;
  if (store_ && persist_session_cookies)
    store_->SetForceKeepSessionState();
}

// Domain and host cookies share a key: ".Example.com" and "example.com" both give "example.com".
// Only one leading dot is dropped, and an empty host keeps the empty key.
std::string CookieMonster::KeyForHost(const std::string& host) {
  std::string key = base::ToLowerASCII(host);
  if (!key.empty() && key[0] == '.')
    key = key.substr(1);
  return key;
}

// Also serves as the null check for store_, so callers may use store_ whenever this returns true.
bool CookieMonster::ShouldPersist(const CanonicalCookie& cc) const {
  return store_ && (cc.IsPersistent() || persist_session_cookies_);
}

// Queued tasks hold the monster unretained: they live in queued_ and run
// only from OnLoaded, so a reference of theirs would only make a cycle that
// keeps the monster (and its store) forever when the load never answers.
void CookieMonster::DoOrQueue(const base::Closure& task) {
  // Once loaded, the task runs inside the caller's own call, so a callback can fire before the
  // Async method returns.
  if (loaded_) {
    task.Run();
    return;
  }
  // The task is queued before Load is called, so that it is already there if the store answers
  // synchronously.
  queued_.push_back(task);
  // Only the first waiting operation starts the load; later ones just join the queue.
  if (!loading_) {
    loading_ = true;
    // Binding |this| directly makes the callback hold a reference, which keeps the monster alive
    // while the load is pending and while OnLoaded runs.
    store_->Load(base::Bind(&CookieMonster::OnLoaded, this));
  }
}

// Fills the map directly, without OnCookieChanged calls for the loaded cookies. The size limits
// are not applied here either; they take effect with the next successful set.
void CookieMonster::OnLoaded(const std::vector<CanonicalCookie*>& cookies) {
  base::Time now = base::Time::Now();
  for (CanonicalCookie* raw : cookies) {
    // Ownership is taken first, so the cookie is freed on the paths that do not move it into the
    // map.
    std::unique_ptr<CanonicalCookie> cc(raw);
    if (cc->IsExpired(now)) {
      // Expired while the program was not running: drop it from disk too.
      store_->DeleteCookie(*cc);
      continue;
    }
    std::string key = KeyForHost(cc->Domain());
    // A duplicate in the file (same name, domain, path): keep the newest.
    bool replaced = false;
    auto range = cookies_.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
      if (it->second->IsEquivalent(*cc)) {
        // With equal creation times the cookie already in the map stays.
        if (it->second->CreationDate() < cc->CreationDate()) {
          store_->DeleteCookie(*it->second);
          it->second = std::move(cc);
        } else {
          store_->DeleteCookie(*cc);
        }
        replaced = true;
        break;
      }
    }
    if (!replaced)
      cookies_.emplace(key, std::move(cc));
  }
  // Set before the delegate and the queued tasks run, so that operations they start execute
  // directly instead of being queued and triggering another load.
  loaded_ = true;
  loading_ = false;
  if (delegate_)
    delegate_->OnLoaded();
  while (!queued_.empty()) {
    // The task is copied and popped before it runs, so the queue no longer holds it if its
    // callback calls back into the monster.
    base::Closure task = queued_.front();
    queued_.pop_front();
    task.Run();
  }
}

// Expects that no equivalent cookie is left under |key|; SetCanonicalCookie sees to that through
// DeleteEquivalent.
void CookieMonster::InternalInsert(const std::string& key,
                                   std::unique_ptr<CanonicalCookie> cc,
                                   bool sync_to_store) {
  if (sync_to_store && ShouldPersist(*cc))
    store_->AddCookie(*cc);
  // The raw pointer is kept because |cc| is empty after the move, while the delegate still needs
  // the cookie now owned by the map.
  CanonicalCookie* raw = cc.get();
  cookies_.emplace(key, std::move(cc));
  if (delegate_)
    delegate_->OnCookieChanged(*raw, false,
                               CookieMonsterDelegate::CHANGE_COOKIE_EXPLICIT);
}

// Invalidates |it| and no other iterator, so loops must step past an entry before deleting it, or
// stop afterwards.
void CookieMonster::InternalDelete(CookieMap::iterator it,
                                   bool sync_to_store,
                                   CookieMonsterDelegate::ChangeCause cause) {
  // Ownership leaves the map before the erase, so the cookie still exists when the store and the
  // delegate are told. The delegate is called when the map no longer holds it.
  std::unique_ptr<CanonicalCookie> cc = std::move(it->second);
  cookies_.erase(it);
  if (sync_to_store && ShouldPersist(*cc))
    store_->DeleteCookie(*cc);
  if (delegate_)
    delegate_->OnCookieChanged(*cc, true, cause);
}

// |key| must be KeyForHost of the cookie's domain, or the equivalent is not found. Finding none
// counts as success. A refusal leaves the map unchanged, so the caller can simply give up.
bool CookieMonster::DeleteEquivalent(const std::string& key,
                                     const CanonicalCookie& cc,
                                     bool skip_httponly,
                                     bool already_expired) {
  auto range = cookies_.equal_range(key);
  for (auto it = range.first; it != range.second; ++it) {
    if (!it->second->IsEquivalent(cc))
      continue;
    if (skip_httponly && it->second->IsHttpOnly())
      return false;  // A script may not replace an HttpOnly cookie.
    // The cause tells a real replacement from a removal made by an incoming cookie that has
    // already expired.
    InternalDelete(it, true,
                   already_expired
                       ? CookieMonsterDelegate::CHANGE_COOKIE_EXPIRED_OVERWRITE
                       : CookieMonsterDelegate::CHANGE_COOKIE_OVERWRITE);
    return true;  // Equivalent cookies are unique.
  }
  return true;
}

// A cookie that arrives expired acts as a deletion: its equivalent is removed, nothing is
// inserted, and the result is still true. False means that an HttpOnly cookie blocked the change.
bool CookieMonster::SetCanonicalCookie(std::unique_ptr<CanonicalCookie> cc,
                                       const CookieOptions& options) {
  base::Time now = base::Time::Now();
  // Key and expiry are worked out before |cc| is moved away by the insert.
  std::string key = KeyForHost(cc->Domain());
  bool expired = cc->IsExpired(now);
  if (!DeleteEquivalent(key, *cc, options.exclude_httponly(), expired))
    return false;
  if (!expired)
    InternalInsert(key, std::move(cc), true);
  GarbageCollect(now, key);
  return true;
}

void CookieMonster::GarbageCollect(const base::Time& now,
                                   const std::string& key) {
  // Iterators are collected before anything is deleted. Erasing from a multimap leaves iterators
  // to other entries valid, so the remaining ones can still be used for eviction.
  auto collect = [&](CookieMap::iterator begin, CookieMap::iterator end,
                     size_t max, size_t purge) {
    std::vector<CookieMap::iterator> all;
    for (auto it = begin; it != end; ++it)
      all.push_back(it);
    if (all.size() <= max)
      return;
    // Expired cookies go first.
    std::vector<CookieMap::iterator> live;
    size_t removed = 0;
    for (auto it : all) {
      if (it->second->IsExpired(now)) {
        InternalDelete(it, true, CookieMonsterDelegate::CHANGE_COOKIE_EXPIRED);
        ++removed;
      } else {
        live.push_back(it);
      }
    }
    // Live cookies are evicted only if dropping the expired ones was not enough. With 181 live
    // cookies under one key, 181 - (180 - 30) = 31 go and 150 stay. Purging below the limit avoids
    // an eviction on every following insert.
    if (live.size() > max)
      EvictOldest(live, live.size() - (max - purge));
  };
  auto range = cookies_.equal_range(key);
  collect(range.first, range.second, kDomainMaxCookies, kDomainPurgeCookies);
  // The whole map is checked after the domain, so cookies just removed there no longer count. With
  // 3301 live cookies left, 301 are evicted and 3000 remain.
  collect(cookies_.begin(), cookies_.end(), kMaxCookies, kPurgeCookies);
}

// Candidates must be distinct, valid iterators into cookies_. Creation time breaks ties between
// equal access times, and a |count| above the number of candidates removes them all.
void CookieMonster::EvictOldest(
    const std::vector<CookieMap::iterator>& candidates,
    size_t count) {
  std::vector<CookieMap::iterator> sorted = candidates;
  std::sort(sorted.begin(), sorted.end(),
            [](CookieMap::iterator a, CookieMap::iterator b) {
              if (a->second->LastAccessDate() != b->second->LastAccessDate())
                return a->second->LastAccessDate() <
                       b->second->LastAccessDate();
              return a->second->CreationDate() < b->second->CreationDate();
            });
  for (size_t i = 0; i < count && i < sorted.size(); ++i)
    InternalDelete(sorted[i], true,
                   CookieMonsterDelegate::CHANGE_COOKIE_EVICTED);
}

// Returns pointers to cookies that the map still owns; they are valid only until those cookies are
// deleted. Expired cookies met on the way are removed, so even a read can change the store and
// notify the delegate.
std::vector<CanonicalCookie*> CookieMonster::FindCookiesForURL(
    const GURL& url,
    const CookieOptions& options,
    const base::Time& now) {
  std::vector<CanonicalCookie*> found;
  // The host and each of its parent domains, and "" for hostless URLs.
  std::vector<std::string> keys;
  std::string host = KeyForHost(url.host());
  keys.push_back(host);
  for (size_t dot = host.find('.'); dot != std::string::npos;
       dot = host.find('.', dot + 1))
    keys.push_back(host.substr(dot + 1));
  for (const std::string& key : keys) {
    auto range = cookies_.equal_range(key);
    for (auto it = range.first; it != range.second;) {
      // The loop moves on first, because deleting an expired cookie invalidates the iterator to
      // it.
      auto current = it++;
      if (current->second->IsExpired(now)) {
        InternalDelete(current, true,
                       CookieMonsterDelegate::CHANGE_COOKIE_EXPIRED);
        continue;
      }
      // The key only narrows the search. Host and domain cookies can share one, so this check
      // decides whether the cookie really applies to the URL.
      if (current->second->IncludeForRequestURL(url, options))
        found.push_back(current->second.get());
    }
  }
  std::sort(found.begin(), found.end(), CookieSorter);
  return found;
}

void CookieMonster::SetCookieWithOptionsAsync(
    const GURL& url,
    const std::string& cookie_line,
    const CookieOptions& options,
    const SetCookiesCallback& callback) {
  DoOrQueue(base::Bind(&CookieMonster::DoSetCookie, base::Unretained(this), url,
                       cookie_line, options, callback));
}

// An unsuitable URL and a line that Create rejects both end in the callback with false, so the
// caller always gets an answer if it passed a callback.
void CookieMonster::DoSetCookie(const GURL& url,
                                const std::string& cookie_line,
                                const CookieOptions& options,
                                const SetCookiesCallback& callback) {
  bool ok = false;
  if (url.is_valid() && IsCookieableScheme(url.scheme())) {
    base::Time now = base::Time::Now();
    // Creation times are kept unique so that cookies sort stably.
    if (now <= last_creation_)
      now = last_creation_ + base::TimeDelta::FromMicroseconds(1);
    // If two calls read the same clock value T, the second cookie gets T plus one microsecond. The
    // same happens when the clock steps back.
    last_creation_ = now;
    std::unique_ptr<CanonicalCookie> cc(
        CanonicalCookie::Create(url, cookie_line, now, options));
    if (cc)
      ok = SetCanonicalCookie(std::move(cc), options);
  }
  if (!callback.is_null())
    callback.Run(ok);
}

void CookieMonster::SetCookieWithDetailsAsync(
    const GURL& url,
    const std::string& name,
    const std::string& value,
    const std::string& domain,
    const std::string& path,
    const base::Time& expiration_time,
    bool secure,
    bool http_only,
    CookiePriority priority,
    const SetCookiesCallback& callback) {
  // The cookie is built and checked now, but stored when the task runs. A shared_ptr is used
  // because a copyable closure cannot hold a unique_ptr; a null one carries the failure to
  // DoSetWithDetails.
  std::shared_ptr<CanonicalCookie> cc;
  if (url.is_valid() && IsCookieableScheme(url.scheme())) {
    cc.reset(CanonicalCookie::Create(url, name, value, domain, path,
                                     base::Time::Now(), expiration_time, secure,
                                     http_only, priority));
  }
  DoOrQueue(base::Bind(&CookieMonster::DoSetWithDetails, base::Unretained(this),
                       cc, callback));
}

void CookieMonster::DoSetWithDetails(std::shared_ptr<CanonicalCookie> cc,
                                     const SetCookiesCallback& callback) {
  bool ok = false;
  if (cc) {
    // The task may have waited for the load, so the creation and access times set earlier are
    // replaced by the time of the actual insert.
    base::Time now = base::Time::Now();
    if (now <= last_creation_)
      now = last_creation_ + base::TimeDelta::FromMicroseconds(1);
    last_creation_ = now;
    cc->SetCreationDate(now);
    cc->SetLastAccessDate(now);
    CookieOptions options;
    // Lets this path replace an existing HttpOnly cookie, which DeleteEquivalent would otherwise
    // refuse.
    options.set_include_httponly();
    // SetCanonicalCookie needs sole ownership, which a shared_ptr cannot give up, hence the copy.
    ok = SetCanonicalCookie(
        std::unique_ptr<CanonicalCookie>(new CanonicalCookie(*cc)), options);
  }
  if (!callback.is_null())
    callback.Run(ok);
}

void CookieMonster::GetCookiesWithOptionsAsync(
    const GURL& url,
    const CookieOptions& options,
    const GetCookiesCallback& callback) {
  DoOrQueue(base::Bind(&CookieMonster::DoGetCookies, base::Unretained(this),
                       url, options, callback));
}

// Builds the request line, such as "a=1; b=2", in CookieSorter's order. A cookie without a name
// adds only its value, with no "=". An unsuitable URL gives an empty line.
void CookieMonster::DoGetCookies(const GURL& url,
                                 const CookieOptions& options,
                                 const GetCookiesCallback& callback) {
  std::string line;
  if (url.is_valid() && IsCookieableScheme(url.scheme())) {
    base::Time now = base::Time::Now();
    for (CanonicalCookie* cc : FindCookiesForURL(url, options, now)) {
      if (!line.empty())
        line += "; ";
      if (!cc->Name().empty())
        line += cc->Name() + "=";
      line += cc->Value();
      // The time in memory is held back together with the stored one: a cookie read again after 59
      // seconds keeps its old access time, after 60 it gets a new one. Eviction order is therefore
      // only that precise.
      if ((now - cc->LastAccessDate()).InSeconds() >=
          kAccessUpdateThresholdSeconds) {
        cc->SetLastAccessDate(now);
        if (ShouldPersist(*cc))
          store_->UpdateCookieAccessTime(*cc);
      }
    }
  }
  if (!callback.is_null())
    callback.Run(line);
}

void CookieMonster::GetAllCookiesForURLAsync(
    const GURL& url,
    const GetCookieListCallback& callback) {
  DoOrQueue(base::Bind(&CookieMonster::DoGetAllForURL, base::Unretained(this),
                       url, callback));
}

// Returns copies, HttpOnly cookies included, and leaves access times alone, so listing cookies
// does not protect them from eviction.
void CookieMonster::DoGetAllForURL(const GURL& url,
                                   const GetCookieListCallback& callback) {
  CookieList list;
  if (url.is_valid() && IsCookieableScheme(url.scheme())) {
    CookieOptions options;
    options.set_include_httponly();
    for (CanonicalCookie* cc :
         FindCookiesForURL(url, options, base::Time::Now()))
      list.push_back(*cc);
  }
  if (!callback.is_null())
    callback.Run(list);
}

void CookieMonster::GetAllCookiesAsync(const GetCookieListCallback& callback) {
  DoOrQueue(
      base::Bind(&CookieMonster::DoGetAll, base::Unretained(this), callback));
}

void CookieMonster::DoGetAll(const GetCookieListCallback& callback) {
  base::Time now = base::Time::Now();
  CookieList list;
  for (auto it = cookies_.begin(); it != cookies_.end();) {
    auto current = it++;
    if (current->second->IsExpired(now)) {
      InternalDelete(current, true,
                     CookieMonsterDelegate::CHANGE_COOKIE_EXPIRED);
      continue;
    }
    list.push_back(*current->second);
  }
  // Path length decides first across all domains, then age. Being stable, the sort leaves complete
  // ties in the map's key order.
  std::stable_sort(list.begin(), list.end(),
                   [](const CanonicalCookie& a, const CanonicalCookie& b) {
                     return CookieSorter(&a, &b);
                   });
  if (!callback.is_null())
    callback.Run(list);
}

void CookieMonster::DeleteCookieAsync(const GURL& url,
                                      const std::string& cookie_name,
                                      const base::Closure& callback) {
  DoOrQueue(base::Bind(&CookieMonster::DoDeleteCookie, base::Unretained(this),
                       url, cookie_name, callback));
}

// Deletes every cookie of that name that applies to the URL, HttpOnly ones included, so several
// paths or domains may lose one.
void CookieMonster::DoDeleteCookie(const GURL& url,
                                   const std::string& name,
                                   const base::Closure& callback) {
  if (url.is_valid() && IsCookieableScheme(url.scheme())) {
    CookieOptions options;
    options.set_include_httponly();
    std::vector<CanonicalCookie*> matching =
        FindCookiesForURL(url, options, base::Time::Now());
    for (CanonicalCookie* cc : matching) {
      if (cc->Name() != name)
        continue;
      // InternalDelete needs an iterator but the search returned pointers, so the entry is found
      // by address. The loop must stop after the deletion, which invalidates |it|.
      for (auto it = cookies_.begin(); it != cookies_.end(); ++it) {
        if (it->second.get() == cc) {
          InternalDelete(it, true,
                         CookieMonsterDelegate::CHANGE_COOKIE_EXPLICIT);
          break;
        }
      }
    }
  }
  if (!callback.is_null())
    callback.Run();
}

void CookieMonster::DeleteCanonicalCookieAsync(
    const CanonicalCookie& cookie,
    const DeleteCookieCallback& callback) {
  DoOrQueue(base::Bind(&CookieMonster::DoDeleteCanonical,
                       base::Unretained(this), cookie, callback));
}

// The creation time must match too, so a caller holding an old copy does not delete a cookie that
// has since replaced it.
void CookieMonster::DoDeleteCanonical(const CanonicalCookie& cookie,
                                      const DeleteCookieCallback& callback) {
  bool deleted = false;
  auto range = cookies_.equal_range(KeyForHost(cookie.Domain()));
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second->IsEquivalent(cookie) &&
        it->second->CreationDate() == cookie.CreationDate()) {
      InternalDelete(it, true, CookieMonsterDelegate::CHANGE_COOKIE_EXPLICIT);
      deleted = true;
      break;
    }
  }
  if (!callback.is_null())
    callback.Run(deleted);
}

// Two null times mean no bounds: DoDeleteBetween treats a null end as open, and ordinary creation
// dates are not below a null begin.
void CookieMonster::DeleteAllAsync(const DeleteCallback& callback) {
  DoOrQueue(base::Bind(&CookieMonster::DoDeleteBetween, base::Unretained(this),
                       base::Time(), base::Time(), false, callback));
}

void CookieMonster::DeleteAllCreatedBetweenAsync(
    const base::Time& delete_begin,
    const base::Time& delete_end,
    const DeleteCallback& callback) {
  DoOrQueue(base::Bind(&CookieMonster::DoDeleteBetween, base::Unretained(this),
                       delete_begin, delete_end, false, callback));
}

void CookieMonster::DeleteSessionCookiesAsync(const DeleteCallback& callback) {
  DoOrQueue(base::Bind(&CookieMonster::DoDeleteBetween, base::Unretained(this),
                       base::Time(), base::Time(), true, callback));
}

// The range includes |begin| but not |end|: for 10:00 to 11:00, a cookie made at 10:00 goes and
// one made at 11:00 stays. The callback gets the number deleted.
void CookieMonster::DoDeleteBetween(const base::Time& begin,
                                    const base::Time& end,
                                    bool session_only,
                                    const DeleteCallback& callback) {
  int count = 0;
  for (auto it = cookies_.begin(); it != cookies_.end();) {
    auto current = it++;
    // Refers into the map entry, so it must not be read after InternalDelete.
    const CanonicalCookie& cc = *current->second;
    if (session_only && cc.IsPersistent())
      continue;
    if (cc.CreationDate() < begin)
      continue;
    if (!end.is_null() && cc.CreationDate() >= end)
      continue;
    InternalDelete(current, true,
                   CookieMonsterDelegate::CHANGE_COOKIE_EXPLICIT);
    ++count;
  }
  if (!callback.is_null())
    callback.Run(count);
}

// Does not go through DoOrQueue: with no store, or before loading is complete, the callback runs
// at once without starting a load or waiting for queued operations.
void CookieMonster::FlushStore(const base::Closure& callback) {
  if (store_ && loaded_) {
    store_->Flush(callback);
  } else if (!callback.is_null()) {
    callback.Run();
  }
}

}  // namespace net
