// Copyright (c) The qv authors.

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "base/bind.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "base/synchronization/waitable_event.h"
#include "base/threading/thread.h"
#include "gtest/gtest.h"
#include "net/base/net_errors.h"
#include "net/cookies/canonical_cookie.h"
#include "net/cookies/cookie_monster.h"
#include "net/cookies/static_cookie_policy.h"
#include "net/extras/sqlite/sqlite_persistent_cookie_store.h"
#include "url/gurl.h"
#include "url/url_util.h"

namespace net {
namespace {

// Tests cookies from parsing a line to keeping them on disk. Most tests drive a CookieMonster
// through GetCookies and SetCookie, which turn its callbacks into return values by running the
// current thread's loop, so a fixture has to own a message loop. Monsters without a store answer
// at once; those with a SQLite store load on a background thread and are opened and closed within
// one test to imitate a restart. Change notices are collected as short strings by a delegate, and
// the remaining tests check CanonicalCookie and StaticCookiePolicy without a monster.
class RecordingDelegate : public CookieMonsterDelegate {
 public:
  void OnCookieChanged(const CanonicalCookie& cookie,
                       bool removed,
                       ChangeCause cause) override {
    // An entry joins name, sign and cause number, so comparing the vector checks all three along
    // with the order of the notices.
    changes.push_back(cookie.Name() + (removed ? "-" : "+") +
                      std::to_string(cause));
  }
  std::vector<std::string> changes;

 private:
  // The delegate is reference counted; a private destructor keeps tests from putting one on the
  // stack or deleting it directly.
  ~RecordingDelegate() override = default;
};

// Synchronous helpers: the monster answers at once once loaded, and the
// tests pump the loop for stores that load in the background.
std::string GetCookies(CookieMonster* cm,
                       const GURL& url,
                       bool include_httponly = true) {
  CookieOptions options;
  if (include_httponly)
    options.set_include_httponly();
  // An empty line is a valid answer, so a marker, not emptiness, tells that the callback has not
  // run yet.
  std::string result = "<pending>";
  base::RunLoop run_loop;
  cm->GetCookiesWithOptionsAsync(
      url, options,
      base::Bind(
          [](std::string* out, base::Closure quit, const std::string& line) {
            *out = line;
            // The callback writes to locals of this function through unretained pointers, so the
            // function must not return before it has run. The Run below ends only through this
            // quit.
            quit.Run();
          },
          base::Unretained(&result), run_loop.QuitClosure()));
  if (result == "<pending>")
    run_loop.Run();
  return result;
}

bool SetCookie(CookieMonster* cm,
               const GURL& url,
               const std::string& line,
               bool from_script = false) {
  CookieOptions options;
  if (!from_script)
    options.set_include_httponly();
  // Three states: -1 while no answer has come, then 0 for a refused cookie or 1 for a stored one.
  int result = -1;
  base::RunLoop run_loop;
  cm->SetCookieWithOptionsAsync(
      url, line, options,
      base::Bind(
          [](int* out, base::Closure quit, bool ok) {
            *out = ok;
            quit.Run();
          },
          base::Unretained(&result), run_loop.QuitClosure()));
  if (result == -1)
    run_loop.Run();
  return result == 1;
}

class CookieMonsterTest : public testing::Test {
 protected:
  base::MessageLoopForIO loop_;
};

TEST_F(CookieMonsterTest, MatchesDomainPathAndFlags) {
  scoped_refptr<CookieMonster> cm(new CookieMonster(nullptr, nullptr));
  GURL url("http://www.example.com/dir/page.html");
  EXPECT_TRUE(SetCookie(cm.get(), url, "a=1"));
  EXPECT_TRUE(SetCookie(cm.get(), url, "b=2; path=/dir/sub"));
  EXPECT_TRUE(SetCookie(cm.get(), url, "c=3; domain=.example.com; path=/"));
  EXPECT_TRUE(SetCookie(cm.get(), url, "h=4; HttpOnly"));
  EXPECT_TRUE(SetCookie(cm.get(), GURL("https://www.example.com/"),
                        "s=5; secure; path=/"));
  // Refused: a domain that does not cover the host, a bare top level.
  EXPECT_FALSE(SetCookie(cm.get(), url, "x=1; domain=other.com"));
  EXPECT_FALSE(SetCookie(cm.get(), url, "x=1; domain=com"));
  // A script may not set an HttpOnly cookie.
  EXPECT_FALSE(SetCookie(cm.get(), url, "y=1; HttpOnly", true));

  // Longer paths come first, then older cookies. "a" and "h" got the default path "/dir" from the
  // URL and precede "c" with "/"; "b" needs "/dir/sub", and "s" is left out because the URL is not
  // https.
  EXPECT_EQ("a=1; h=4; c=3", GetCookies(cm.get(), url));
  EXPECT_EQ("a=1; c=3", GetCookies(cm.get(), url, false));
  EXPECT_EQ("b=2; a=1; h=4; c=3",
            GetCookies(cm.get(), GURL("http://www.example.com/dir/sub/x")));
  EXPECT_EQ("c=3", GetCookies(cm.get(), GURL("http://example.com/")));
  EXPECT_EQ("c=3; s=5", GetCookies(cm.get(), GURL("https://www.example.com/")));
  // "/dir" does not path-match "/dirx".
  EXPECT_EQ("c=3", GetCookies(cm.get(), GURL("http://www.example.com/dirx")));
}

TEST_F(CookieMonsterTest, CookieableSchemes) {
  scoped_refptr<CookieMonster> cm(new CookieMonster(nullptr, nullptr));
  // Must come before the app URLs are parsed, since only a standard scheme gives them a host. The
  // registration is global to the process and outlasts this test.
  url::AddStandardScheme("app");
  GURL app("app://anyhost/index.html");
  GURL file("file:///home/u/index.html");
  // Being a standard scheme is not enough: until the list below is set, the monster refuses "app".
  EXPECT_FALSE(SetCookie(cm.get(), app, "a=1"));
  const char* const kSchemes[] = {"http", "https", "ws", "wss", "app", "file"};
  // The list replaces the default one, so http and the others are named again. The 6 must match
  // the length of the array.
  cm->SetCookieableSchemes(kSchemes, 6);
  EXPECT_TRUE(SetCookie(cm.get(), app, "a=1; path=/"));
  EXPECT_TRUE(SetCookie(cm.get(), file, "f=2; path=/"));
  // "app" cookies belong to the URL's host, "file" ones to the empty host.
  EXPECT_EQ("a=1", GetCookies(cm.get(), GURL("app://anyhost/other")));
  EXPECT_EQ("", GetCookies(cm.get(), GURL("app://otherhost/other")));
  EXPECT_EQ("f=2", GetCookies(cm.get(), GURL("file:///elsewhere")));
  EXPECT_FALSE(SetCookie(cm.get(), GURL("qv:blank"), "q=1"));
}

TEST_F(CookieMonsterTest, ChangeNoticesInOrder) {
  scoped_refptr<RecordingDelegate> delegate(new RecordingDelegate);
  // The test keeps its own reference to the delegate so that it can read the changes at the end.
  scoped_refptr<CookieMonster> cm(new CookieMonster(nullptr, delegate.get()));
  GURL url("http://a.test/");
  ASSERT_TRUE(SetCookie(cm.get(), url, "n=1"));
  ASSERT_TRUE(SetCookie(cm.get(), url, "n=2"));
  // A max-age of 0 expires the cookie at once: the old "n" is removed with its own cause and no
  // "n+" follows, while the overwrite before it gave a removal and then an addition.
  ASSERT_TRUE(SetCookie(cm.get(), url, "n=3; max-age=0"));
  ASSERT_TRUE(SetCookie(cm.get(), url, "m=1"));
  // The expectation below reads the notices without running the loop. That works because a monster
  // without a store acts during the call.
  cm->DeleteCookieAsync(url, "m", base::Closure());
  typedef CookieMonsterDelegate D;
  std::vector<std::string> expected = {
      "n+" + std::to_string(D::CHANGE_COOKIE_EXPLICIT),
      "n-" + std::to_string(D::CHANGE_COOKIE_OVERWRITE),
      "n+" + std::to_string(D::CHANGE_COOKIE_EXPLICIT),
      "n-" + std::to_string(D::CHANGE_COOKIE_EXPIRED_OVERWRITE),
      "m+" + std::to_string(D::CHANGE_COOKIE_EXPLICIT),
      "m-" + std::to_string(D::CHANGE_COOKIE_EXPLICIT),
  };
  EXPECT_EQ(expected, delegate->changes);
  EXPECT_EQ("", GetCookies(cm.get(), url));
}

TEST_F(CookieMonsterTest, EvictsPerDomainOldestFirst) {
  scoped_refptr<RecordingDelegate> delegate(new RecordingDelegate);
  scoped_refptr<CookieMonster> cm(new CookieMonster(nullptr, delegate.get()));
  GURL url("http://many.test/");
  // The bound is inclusive, so one cookie more than the maximum is set and the last one triggers
  // the purge. Evicting kDomainPurgeCookies + 1 of them leaves kDomainMaxCookies -
  // kDomainPurgeCookies.
  for (size_t i = 0; i <= CookieMonster::kDomainMaxCookies; ++i)
    ASSERT_TRUE(SetCookie(cm.get(), url, "c" + std::to_string(i) + "=v"));
  CookieList all;
  cm->GetAllCookiesAsync(
      base::Bind([](CookieList* out, const CookieList& list) { *out = list; },
                 base::Unretained(&all)));
  EXPECT_EQ(
      CookieMonster::kDomainMaxCookies - CookieMonster::kDomainPurgeCookies,
      all.size());
  std::string line = GetCookies(cm.get(), url);
  // The search cannot hit "c10=v" by mistake, because the "c" has to stand directly before the 0.
  EXPECT_EQ(std::string::npos, line.find("c0=v"));
  EXPECT_NE(std::string::npos, line.find("c180=v"));
  size_t evicted = 0;
  for (const std::string& change : delegate->changes) {
    // The cookie names hold no "-", so a match comes from the sign of a removal.
    if (change.find("-" + std::to_string(
                              CookieMonsterDelegate::CHANGE_COOKIE_EVICTED)) !=
        std::string::npos)
      ++evicted;
  }
  EXPECT_EQ(CookieMonster::kDomainPurgeCookies + 1, evicted);
}

// A store whose load never answers (the process quits first) holds the
// only reference to the monster, through the load callback; the calls
// queued behind the load must not keep it alive on their own.
class NeverLoadingStore : public CookieMonster::PersistentCookieStore {
 public:
  NeverLoadingStore() = default;
  // Keeping the callback without running it leaves the load pending and holds whatever references
  // are bound in it.
  void Load(const LoadedCallback& callback) override { loading_ = callback; }
  void LoadCookiesForKey(const std::string& key,
                         const LoadedCallback& callback) override {
    loading_ = callback;
  }
  void AddCookie(const CanonicalCookie& cc) override {}
  void UpdateCookieAccessTime(const CanonicalCookie& cc) override {}
  void DeleteCookie(const CanonicalCookie& cc) override {}
  void SetForceKeepSessionState() override {}
  void Flush(const base::Closure& callback) override {}
  // What a quitting loop does with the task that would have answered.
  void DropLoad() {
    // The member is emptied while the local copy still holds the callback. The monster is thus
    // released when the local goes away at the end, and by then the store no longer refers to it.
    LoadedCallback dropped = loading_;
    loading_ = LoadedCallback();
  }

 private:
  ~NeverLoadingStore() override = default;
  LoadedCallback loading_;
};

TEST_F(CookieMonsterTest, QueuedCallsDoNotKeepTheMonsterAlive) {
  scoped_refptr<NeverLoadingStore> store(new NeverLoadingStore());
  {
    scoped_refptr<CookieMonster> cm(new CookieMonster(store.get(), nullptr));
    // Both calls arrive before any load has finished, so they have to wait in the monster's queue.
    // If a queued call held a reference to the monster, the monster would own itself and the last
    // check would fail.
    cm->GetAllCookiesForURLAsync(
        GURL("http://a.test/"),
        base::Bind([](const std::vector<CanonicalCookie>&) {}));
    cm->SetCookieWithOptionsAsync(GURL("http://a.test/"), "k=v",
                                  CookieOptions(), base::Bind([](bool) {}));
  }
  // The load's callback holds the monster, and the monster the store.
  EXPECT_FALSE(store->HasOneRef());
  store->DropLoad();
  // The monster went with the callback and let go of the store.
  EXPECT_TRUE(store->HasOneRef());
}

TEST(CanonicalCookieTest, ParsesAttributes) {
  GURL url("http://h.test/a/b");
  base::Time now = base::Time::Now();
  std::unique_ptr<CanonicalCookie> cc(CanonicalCookie::Create(
      url, "k = v ; Max-Age=60; Secure; HttpOnly; Priority=HIGH", now,
      CookieOptions()));
  // Scripts cannot make HttpOnly cookies.
  EXPECT_FALSE(cc);
  CookieOptions options;
  options.set_include_httponly();
  cc.reset(CanonicalCookie::Create(
      url, "k = v ; Max-Age=60; Secure; HttpOnly; Priority=HIGH", now,
      options));
  ASSERT_TRUE(cc);
  EXPECT_EQ("k", cc->Name());
  EXPECT_EQ("v", cc->Value());
  EXPECT_EQ("h.test", cc->Domain());
  // No Path was given, so it comes from the URL: "/a/b" up to its last slash is "/a".
  EXPECT_EQ("/a", cc->Path());
  EXPECT_TRUE(cc->IsSecure());
  EXPECT_TRUE(cc->IsHttpOnly());
  EXPECT_EQ(COOKIE_PRIORITY_HIGH, cc->Priority());
  EXPECT_EQ(60, (cc->ExpiryDate() - now).InSeconds());
  EXPECT_TRUE(cc->IsOnPath("/a/"));
  // A shared prefix is not enough; the path has to go on with a slash, as in "/a/".
  EXPECT_FALSE(cc->IsOnPath("/ab"));
  // A date in the past still gives a cookie, one that is already expired, rather than a refusal.
  cc.reset(CanonicalCookie::Create(
      url, "e=1; expires=Thu, 01 Jan 1970 00:00:01 GMT", now, options));
  ASSERT_TRUE(cc);
  EXPECT_TRUE(cc->IsExpired(now));
  EXPECT_FALSE(CanonicalCookie::Create(url, "", now, options));
  // The value is one control character; the length 3 counts "a", "=" and that byte.
  EXPECT_FALSE(
      CanonicalCookie::Create(url, std::string("a=\x01", 3), now, options));
  EXPECT_FALSE(CanonicalCookie::Create(url, "a=" + std::string(5000, 'x'), now,
                                       options));
}

TEST(CanonicalCookieTest, CookiesMadeFromPartsHaveTheLineBounds) {
  GURL url("http://h.test/a/b");
  base::Time now = base::Time::Now();
  // Name and value are bounded by their sum: 1 + 4095 = 4096 is made, while 1 + 4096 and 4000 + 97
  // both give 4097 and are refused. A path may have 1024 characters with its slash, but not 1025.
  struct Case {
    std::string name, value, domain, path;
    bool made;
  } cases[] = {
      {"n", std::string(4095, 'v'), "", "", true},
      {"n", std::string(4096, 'v'), "", "", false},
      {std::string(4000, 'n'), std::string(97, 'v'), "", "", false},
      {"n", "v", "", "/" + std::string(1023, 'p'), true},
      {"n", "v", "", "/" + std::string(1024, 'p'), false},
      {"n", "v", std::string(1025, 'h'), "", false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CanonicalCookie> cc(CanonicalCookie::Create(
        url, c.name, c.value, c.domain, c.path, now, base::Time(), false, false,
        COOKIE_PRIORITY_DEFAULT));
    // The message prints sizes, since the strings themselves run to thousands of characters.
    EXPECT_EQ(c.made, cc != nullptr)
        << c.name.size() << "+" << c.value.size() << " domain "
        << c.domain.size() << " path " << c.path.size();
  }
}

TEST(StaticCookiePolicyTest, Types) {
  GURL page("http://www.site.test/");
  GURL same_site("http://img.site.test/x");
  GURL other("http://tracker.test/p");
  StaticCookiePolicy allow(StaticCookiePolicy::ALLOW_ALL_COOKIES);
  StaticCookiePolicy third(StaticCookiePolicy::BLOCK_ALL_THIRD_PARTY_COOKIES);
  StaticCookiePolicy none(StaticCookiePolicy::BLOCK_ALL_COOKIES);
  EXPECT_EQ(OK, allow.CanGetCookies(other, page));
  // The img and www hosts differ but share site.test, which makes the request first-party;
  // tracker.test does not.
  EXPECT_EQ(OK, third.CanGetCookies(same_site, page));
  EXPECT_EQ(ERR_ACCESS_DENIED, third.CanSetCookie(other, page));
  EXPECT_EQ(ERR_ACCESS_DENIED, none.CanGetCookies(page, page));
}

class SQLiteCookieStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.CreateUniqueTempDir());
    // The thread has to run before Open() hands its task runner to the store.
    ASSERT_TRUE(background_.Start());
    path_ = temp_.path().Append("cookies");
  }

  scoped_refptr<CookieMonster> Open() {
    scoped_refptr<SQLitePersistentCookieStore> store(
        new SQLitePersistentCookieStore(path_, loop_.task_runner(),
                                        background_.task_runner(), true,
                                        nullptr));
    scoped_refptr<CookieMonster> cm(new CookieMonster(store.get(), nullptr));
    // Without this, session cookies would stay in memory and "session=1" would not survive the
    // restart below.
    cm->SetPersistSessionCookies(true);
    return cm;
  }

  // Takes a pointer so that the caller's own reference is cleared. That must be the last one, or
  // the monster and its store stay open and the file is not ready for the next Open().
  void Close(scoped_refptr<CookieMonster>* cm) {
    base::RunLoop run_loop;
    (*cm)->FlushStore(run_loop.QuitClosure());
    run_loop.Run();
    *cm = nullptr;
    // Let the store's close run on the background thread.
    base::WaitableEvent done(false, false);
    // Tasks on this thread run in the order posted, so once the event is signaled the close posted
    // before it has finished. The event lives on the stack, which is fine because Wait() blocks
    // until then.
    background_.task_runner()->PostTask(
        FROM_HERE, base::Bind([](base::WaitableEvent* e) { e->Signal(); },
                              base::Unretained(&done)));
    done.Wait();
  }

  // Members are destroyed in reverse order: the background thread is joined before the directory
  // is deleted, and the loop goes last.
  base::MessageLoopForIO loop_;
  base::ScopedTempDir temp_;
  base::Thread background_{"cookie_bg"};
  base::FilePath path_;
};

TEST_F(SQLiteCookieStoreTest, SessionAndPersistentCookiesSurviveRestart) {
  GURL url("http://keep.test/");
  scoped_refptr<CookieMonster> cm = Open();
  ASSERT_TRUE(SetCookie(cm.get(), url, "session=1"));
  ASSERT_TRUE(SetCookie(cm.get(), url, "persist=2; max-age=3600"));
  ASSERT_TRUE(SetCookie(cm.get(), url, "gone=3"));
  cm->DeleteCookieAsync(url, "gone", base::Closure());
  Close(&cm);
  ASSERT_TRUE(base::PathExists(path_));
  int mode = 0;
  ASSERT_TRUE(base::GetPosixFilePermissions(path_, &mode));
  // The file holds cookie values, so its owner alone may read or write it.
  EXPECT_EQ(0600, mode & 0777);

  cm = Open();
  EXPECT_EQ("session=1; persist=2", GetCookies(cm.get(), url));
  Close(&cm);
}

TEST_F(SQLiteCookieStoreTest, CorruptFileIsMovedAsideNotDeleted) {
  // A run of "Z" lacks the header of a SQLite file, so the store cannot open it as a database.
  std::string garbage(4096, 'Z');
  ASSERT_TRUE(base::WriteFile(path_, garbage));
  scoped_refptr<CookieMonster> cm = Open();
  GURL url("http://fresh.test/");
  EXPECT_EQ("", GetCookies(cm.get(), url));
  ASSERT_TRUE(SetCookie(cm.get(), url, "a=1"));
  Close(&cm);
  std::string kept;
  ASSERT_TRUE(
      base::ReadFileToString(base::FilePath(path_.value() + ".bad"), &kept));
  EXPECT_EQ(garbage, kept);
  // Reading the cookie back after a second open shows that a working database took the place of
  // the bad file.
  cm = Open();
  EXPECT_EQ("a=1", GetCookies(cm.get(), url));
  Close(&cm);
}

// Cookie rows in the file as another reader sees it now.
int StoredRows(const base::FilePath& path) {
  sqlite3* db = nullptr;
  // Stays -1 if the file cannot be opened or queried, which keeps a failure apart from an empty
  // table.
  int rows = -1;
  if (sqlite3_open_v2(path.value().c_str(), &db, SQLITE_OPEN_READONLY,
                      nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM cookies", -1, &stmt,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      rows = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  // SQLite can hand out a connection even when opening fails, so it is closed on both paths;
  // closing null does nothing.
  sqlite3_close(db);
  return rows;
}

TEST_F(SQLiteCookieStoreTest, FailedCommitKeepsItsChangesUntilTheDiskHasRoom) {
  scoped_refptr<CookieMonster> cm = Open();
  ASSERT_TRUE(
      SetCookie(cm.get(), GURL("http://first.test/"), "a=1; max-age=3600"));
  Close(&cm);
  ASSERT_EQ(1, StoredRows(path_));

  // The file may not grow: as on a full disk, the commit fails.
  struct stat info;
  ASSERT_EQ(0, stat(path_.value().c_str(), &info));
  struct rlimit old_limit;
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old_limit));
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that the store can handle.
  auto old_handler = signal(SIGXFSZ, SIG_IGN);
  // Just the soft limit is lowered; the hard limit stays, so the process may raise it again later.
  struct rlimit full = old_limit;
  full.rlim_cur = static_cast<rlim_t>(info.st_size);
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &full));

  cm = Open();
  const std::string value(2000, 'v');
  // Sixty values of 2000 bytes make 120000 bytes, meant to need more room than the file of one
  // cookie has. Setting them still succeeds, because the monster holds them in memory.
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(SetCookie(cm.get(),
                          GURL("http://h" + std::to_string(i) + ".test/"),
                          "big=" + value + "; max-age=3600"));
  }
  base::RunLoop flushed;
  cm->FlushStore(flushed.QuitClosure());
  // The flush has to report back even though its commit failed, or this would not return.
  flushed.Run();
  // Still the single old row: the failed commit left no part of the sixty behind.
  EXPECT_EQ(1, StoredRows(path_));

  // Room again: the kept changes are written by the next commit.
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &old_limit));
  // The handler comes back after the limit is lifted; in the other order a write in between could
  // end the process.
  signal(SIGXFSZ, old_handler);
  Close(&cm);
  // The flush in Close() wrote the kept changes: 1 old row + 60 new ones.
  EXPECT_EQ(61, StoredRows(path_));
  cm = Open();
  // A plain comparison keeps two strings of over 2000 characters out of the output if they differ.
  EXPECT_TRUE("big=" + value == GetCookies(cm.get(), GURL("http://h59.test/")));
  Close(&cm);
}

}  // namespace
}  // namespace net
