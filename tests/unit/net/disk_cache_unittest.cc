// Copyright (c) The qv authors.

#include <string>

#include "base/bind.h"
#include "base/files/file_enumerator.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "base/synchronization/waitable_event.h"
#include "base/threading/thread.h"
#include "gtest/gtest.h"
#include "net/base/io_buffer.h"
#include "net/base/net_errors.h"
#include "net/disk_cache/disk_cache.h"
#include "net/http/http_cache.h"
#include "net/http/http_request_info.h"
#include "net/http/http_transaction.h"

namespace disk_cache {
namespace {

// Waits for one completion callback.
class Waiter {
 public:
  net::CompletionCallback callback() {
    // The callback holds a raw pointer, so a Waiter must outlive the operation it is handed to.
    return base::Bind(&Waiter::Done, base::Unretained(this));
  }
  int Wait(int rv) {
    if (rv != net::ERR_IO_PENDING)
      return rv;
    // Done() may already have run, for example while another Waiter was running the message loop,
    // and then there is nothing left to wait for.
    if (!done_)
      run_loop_.Run();
    return result_;
  }

 private:
  void Done(int result) {
    result_ = result;
    done_ = true;
    run_loop_.Quit();
  }
  base::RunLoop run_loop_;
  bool done_ = false;
  int result_ = 0;
};

// Members are destroyed in reverse order: the cache thread is stopped before the temporary folder
// is removed, and the message loop goes last, so it still exists while the others shut down.
class DiskCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.CreateUniqueTempDir());
    ASSERT_TRUE(cache_thread_.Start());
    path_ = temp_.path().Append("Cache");
  }

  scoped_ptr<Backend> Create(int max_bytes) {
    scoped_ptr<Backend> backend;
    Waiter w;
    EXPECT_EQ(net::OK, w.Wait(CreateCacheBackend(
                           net::DISK_CACHE, net::CACHE_BACKEND_DEFAULT, path_,
                           max_bytes, true, cache_thread_.task_runner(),
                           nullptr, &backend, w.callback())));
    return backend;
  }

  // Stores body in stream 1 and returns once the cache thread has worked through the writes, so a
  // caller may look at the files or the size right afterwards. A failed ASSERT_EQ leaves this
  // helper, not the calling test.
  void Put(Backend* backend, const std::string& key, const std::string& body) {
    Entry* entry = nullptr;
    Waiter w;
    ASSERT_EQ(net::OK, w.Wait(backend->CreateEntry(key, &entry, w.callback())));
    scoped_refptr<net::StringIOBuffer> buf(new net::StringIOBuffer(body));
    EXPECT_EQ(buf->size(), entry->WriteData(1, 0, buf.get(), buf->size(),
                                            net::CompletionCallback(), true));
    entry->Close();
    Sync();
  }

  // Any failure to open counts as a miss. Otherwise up to 1 MiB of stream 1 is returned, cut to
  // the n bytes actually read.
  std::string Get(Backend* backend, const std::string& key) {
    Entry* entry = nullptr;
    Waiter w;
    if (w.Wait(backend->OpenEntry(key, &entry, w.callback())) != net::OK)
      return "<miss>";
    scoped_refptr<net::IOBuffer> buf(new net::IOBuffer(1 << 20));
    int n =
        entry->ReadData(1, 0, buf.get(), 1 << 20, net::CompletionCallback());
    entry->Close();
    return std::string(buf->data(), n);
  }

  // Lets the cache thread finish queued writes.
  void Sync() {
    base::RunLoop run_loop;
    // Tasks on the thread run in order, so the reply to this empty one comes after everything
    // queued earlier. Work queued later is not waited for.
    cache_thread_.task_runner()->PostTaskAndReply(FROM_HERE, base::Bind([] {}),
                                                  run_loop.QuitClosure());
    run_loop.Run();
  }

  int FilesInFolder() {
    int count = 0;
    base::FileEnumerator e(path_, false, base::FileEnumerator::FILES);
    for (base::FilePath p = e.Next(); !p.empty(); p = e.Next())
      ++count;
    return count;
  }

  base::MessageLoopForIO loop_;
  base::ScopedTempDir temp_;
  base::Thread cache_thread_{"cache"};
  base::FilePath path_;
};

TEST_F(DiskCacheTest, StoresAndReopensAfterRestart) {
  scoped_ptr<Backend> backend = Create(0);
  Put(backend.get(), "http://a/", "alpha");
  Put(backend.get(), "http://b/", "beta");
  EXPECT_EQ(2, backend->GetEntryCount());
  EXPECT_EQ("alpha", Get(backend.get(), "http://a/"));
  EXPECT_EQ("<miss>", Get(backend.get(), "http://c/"));
  // The first backend has to be gone, and its remaining work on the cache thread done, before a
  // second one opens the same folder; what that one reports then comes from disk.
  backend.reset();
  Sync();

  backend = Create(0);
  EXPECT_EQ(2, backend->GetEntryCount());
  EXPECT_EQ("beta", Get(backend.get(), "http://b/"));
}

TEST_F(DiskCacheTest, EvictsLeastRecentlyUsedPastTheCap) {
  // An entry may take an eighth of the cache: 8 KiB of 64 KiB.
  const int kMax = 64 * 1024;
  scoped_ptr<Backend> backend = Create(kMax);
  std::string body(6000, 'x');
  // Twenty bodies of 6000 bytes make 120000, while 65536 has room for ten at most. No entry is
  // read back in between, so the order of use is the order of writing: k0 goes early and k19
  // stays.
  for (int i = 0; i < 20; ++i)
    Put(backend.get(), "k" + std::to_string(i), body);
  EXPECT_LE(backend->GetSizeInBytes(), kMax);
  EXPECT_LT(backend->GetEntryCount(), 20);
  EXPECT_EQ(body, Get(backend.get(), "k19"));
  EXPECT_EQ("<miss>", Get(backend.get(), "k0"));
  // Too big for this cache: not kept.
  Put(backend.get(), "huge", std::string(kMax / 4, 'y'));
  // 16384 bytes exceed the 8192 allowed. Put() still expects the write to report its full size;
  // the refusal shows up as a miss on the next open.
  EXPECT_EQ("<miss>", Get(backend.get(), "huge"));
}

TEST_F(DiskCacheTest, DoomAllEmptiesTheFolderAndAlwaysCallsBack) {
  scoped_ptr<Backend> backend = Create(0);
  Waiter empty;
  EXPECT_EQ(net::OK, empty.Wait(backend->DoomAllEntries(empty.callback())));
  Put(backend.get(), "one", "1");
  Put(backend.get(), "two", "2");
  EXPECT_EQ(2, FilesInFolder());
  Waiter w;
  // rv is kept so that the pending state can be checked before waiting. With entries present the
  // answer must come through the callback, and by then the files must be gone: no Sync() stands in
  // between.
  int rv = backend->DoomAllEntries(w.callback());
  EXPECT_EQ(net::ERR_IO_PENDING, rv);
  EXPECT_EQ(net::OK, w.Wait(rv));
  EXPECT_EQ(0, backend->GetEntryCount());
  EXPECT_EQ(0, FilesInFolder());
  EXPECT_EQ("<miss>", Get(backend.get(), "one"));
}

TEST_F(DiskCacheTest, DamagedFilesAreMisses) {
  scoped_ptr<Backend> backend = Create(0);
  Put(backend.get(), "key", "value");
  // The one entry has one file, so the first name found is the right one. Put() has already
  // synced, so no queued write can replace the garbage.
  base::FileEnumerator e(path_, false, base::FileEnumerator::FILES);
  base::FilePath file = e.Next();
  ASSERT_FALSE(file.empty());
  ASSERT_TRUE(base::WriteFile(file, "QVC1garbage"));
  EXPECT_EQ("<miss>", Get(backend.get(), "key"));
  Sync();
  EXPECT_EQ(0, FilesInFolder());
}

TEST_F(DiskCacheTest, HttpCacheBackendIsSharedAndAnswersOnce) {
  net::HttpCache cache(static_cast<net::HttpTransactionFactory*>(nullptr),
                       nullptr,
                       new net::HttpCache::DefaultBackend(
                           net::DISK_CACHE, net::CACHE_BACKEND_DEFAULT, path_,
                           10 * 1024 * 1024, cache_thread_.task_runner()));
  Backend* first = nullptr;
  Backend* second = nullptr;
  Waiter w1, w2;
  // The second request arrives while the backend is still being made. Both must wait for that one
  // creation and get the same pointer, each through its own callback.
  EXPECT_EQ(net::ERR_IO_PENDING, cache.GetBackend(&first, w1.callback()));
  EXPECT_EQ(net::ERR_IO_PENDING, cache.GetBackend(&second, w2.callback()));
  EXPECT_EQ(net::OK, w1.Wait(net::ERR_IO_PENDING));
  EXPECT_EQ(net::OK, w2.Wait(net::ERR_IO_PENDING));
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  Backend* third = nullptr;
  EXPECT_EQ(net::OK, cache.GetBackend(&third, net::CompletionCallback()));
  EXPECT_EQ(first, third);
}

// Holds the cache thread until released, so that replies are still on the
// way while the test tears their askers down.
class CacheThreadGate {
 public:
  // The event is manual-reset and starts unsignaled, so the posted task blocks the thread, and
  // whatever is queued behind it, until Release().
  explicit CacheThreadGate(base::Thread* thread)
      : released_(new base::WaitableEvent(true, false)) {
    // The waiting task owns the event: it may still be waking when the
    // gate is gone.
    thread->task_runner()->PostTask(FROM_HERE,
                                    base::Bind(
                                        [](base::WaitableEvent* event) {
                                          event->Wait();
                                          delete event;
                                        },
                                        base::Unretained(released_)));
  }
  ~CacheThreadGate() { Release(); }
  void Release() {
    // After Signal() the task may delete the event at once, so the pointer is dropped. That also
    // makes the destructor's call harmless after an explicit Release().
    if (released_)
      released_->Signal();
    released_ = nullptr;
  }

 private:
  base::WaitableEvent* released_;
};

// Transactions and caches that go away while the cache thread still works
// for them: no answer may reach freed memory (ASan runs this), and a
// transaction that outlives its cache fails cleanly.
TEST_F(DiskCacheTest, AnswersNeverReachAskersThatAreGone) {
  const GURL url("http://a.test/page");
  net::HttpRequestInfo request;
  request.url = url;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::unique_ptr<net::HttpCache> cache(new net::HttpCache(
        static_cast<net::HttpTransactionFactory*>(nullptr), nullptr,
        new net::HttpCache::DefaultBackend(
            net::DISK_CACHE, net::CACHE_BACKEND_DEFAULT, path_,
            10 * 1024 * 1024, cache_thread_.task_runner())));
    scoped_ptr<net::HttpTransaction> early;
    ASSERT_EQ(net::OK, cache->CreateTransaction(net::DEFAULT_PRIORITY, &early));
    // Asks for the backend while it is being made, then leaves.
    EXPECT_EQ(
        net::ERR_IO_PENDING,
        early->Start(&request, net::CompletionCallback(), net::BoundNetLog()));
    early.reset();
    Backend* backend = nullptr;
    Waiter ready;
    ASSERT_EQ(net::OK,
              ready.Wait(cache->GetBackend(&backend, ready.callback())));
    Put(backend, net::HttpCache::GenerateCacheKey(url), "stored");

    // Opens an entry (found on disk), then leaves before the answer.
    scoped_ptr<net::HttpTransaction> opening;
    ASSERT_EQ(net::OK,
              cache->CreateTransaction(net::DEFAULT_PRIORITY, &opening));
    {
      CacheThreadGate gate(&cache_thread_);
      EXPECT_EQ(net::ERR_IO_PENDING,
                opening->Start(&request, net::CompletionCallback(),
                               net::BoundNetLog()));
      // Runs what is ready on this thread. The cache thread is blocked, so its answer cannot
      // arrive before opening is destroyed.
      base::RunLoop().RunUntilIdle();
      opening.reset();
      // Must come before Sync(), whose task would otherwise sit behind the gate and never reply.
      gate.Release();
      Sync();
    }
    {
      // Declared first and so destroyed last: the thread is let go when orphan, its waiter and the
      // cache no longer exist.
      CacheThreadGate gate(&cache_thread_);
      // Entries opened and written, and a doom, all in flight as the
      // cache goes.
      Entry* created = nullptr;
      EXPECT_EQ(
          net::ERR_IO_PENDING,
          backend->CreateEntry("other", &created, net::CompletionCallback()));
      base::RunLoop().RunUntilIdle();
      ASSERT_TRUE(created);
      scoped_refptr<net::StringIOBuffer> buf(new net::StringIOBuffer("x"));
      created->WriteData(1, 0, buf.get(), buf->size(),
                         net::CompletionCallback(), true);
      EXPECT_EQ(net::ERR_IO_PENDING,
                backend->DoomEntry("other", net::CompletionCallback()));
      // Starts while its cache is there, resumes after it is gone.
      scoped_ptr<net::HttpTransaction> orphan;
      ASSERT_EQ(net::OK,
                cache->CreateTransaction(net::DEFAULT_PRIORITY, &orphan));
      Waiter orphan_done;
      int rv =
          orphan->Start(&request, orphan_done.callback(), net::BoundNetLog());
      // Destroys the backend as well, so the backend pointer must not be used from here on. The
      // entry is still open and is closed by its holder below.
      cache.reset();
      EXPECT_EQ(net::ERR_ABORTED, orphan_done.Wait(rv));
      created->Close();
    }
    // Drains the released work and then its replies, so that a late answer would strike within the
    // round that caused it.
    Sync();
    base::RunLoop().RunUntilIdle();
  }
}

}  // namespace
}  // namespace disk_cache
