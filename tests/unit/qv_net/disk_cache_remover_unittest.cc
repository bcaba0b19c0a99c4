// Removing the HTTP disk cache: the call returns once "Cache" is empty,
// also when called twice, and also when there is no cache to empty.

#include <gtest/gtest.h>

#include <string>

#include "base/files/file_enumerator.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "net/base/io_buffer.h"
#include "net/disk_cache/disk_cache.h"
#include "net/http/http_cache.h"
#include "net/http/http_transaction_factory.h"
#include "src/browser/net_disk_cache_remover.h"
#include "src/net/shell_url_request_context_getter.h"
#include "tests/unit/qv_net/net_test_support.h"

namespace qv {
namespace {

// Counts files at any depth below the folder, but not the folders themselves. The enumerator
// signals its end with an empty path, so a missing folder counts as 0.
int CountFiles(const base::FilePath& dir) {
  int count = 0;
  base::FileEnumerator files(dir, true, base::FileEnumerator::FILES);
  for (base::FilePath path = files.Next(); !path.empty(); path = files.Next())
    ++count;
  return count;
}

// A backend that answers every request at once, without its callback, as
// the engine's convention allows.
class ImmediateBackend : public disk_cache::Backend {
 public:
  explicit ImmediateBackend(int* dooms) : dooms_(dooms) {}
  net::CacheType GetCacheType() const override { return net::DISK_CACHE; }
  int32_t GetEntryCount() const override { return 0; }
  int OpenEntry(const std::string& key,
                disk_cache::Entry** entry,
                const net::CompletionCallback& callback) override {
    return net::ERR_CACHE_MISS;
  }
  int CreateEntry(const std::string& key,
                  disk_cache::Entry** entry,
                  const net::CompletionCallback& callback) override {
    return net::ERR_FAILED;
  }
  int DoomEntry(const std::string& key,
                const net::CompletionCallback& callback) override {
    return net::OK;
  }
  int DoomAllEntries(const net::CompletionCallback& callback) override {
    // Counts the call and reports success without running the callback. A caller that waits for
    // the callback whatever the return value would hang here.
    ++*dooms_;
    return net::OK;
  }
  int64_t GetSizeInBytes() const override { return 0; }

 private:
  // Borrowed from the test, whose counter must outlive the cache that owns this backend.
  int* dooms_;
};

class ImmediateBackendFactory : public net::HttpCache::BackendFactory {
 public:
  explicit ImmediateBackendFactory(int* dooms) : dooms_(dooms) {}
  int CreateBackend(net::NetLog* net_log,
                    scoped_ptr<disk_cache::Backend>* backend,
                    const net::CompletionCallback& callback) override {
    // The backend is handed over within the call, and the result is not "pending", so creating it
    // also completes without the callback.
    backend->reset(new ImmediateBackend(dooms_));
    return net::OK;
  }

 private:
  int* dooms_;
};

class DiskCacheRemoverTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.CreateUniqueTempDir());
    getter_ = new content::ShellURLRequestContextGetter(
        false, dir_.path(), dir_.path(),
        content::BrowserThread::GetMessageLoopProxyForThread(
            content::BrowserThread::IO),
        content::BrowserThread::GetMessageLoopProxyForThread(
            content::BrowserThread::FILE),
        nullptr, nullptr, URLRequestInterceptorList(), "basic", "", "", "");
  }

  // The context goes first, then the flush lets the work caused by its release finish before the
  // threads and the temporary folder are destroyed.
  void TearDown() override {
    getter_ = nullptr;
    threads_.Flush();
  }

  // Runs |op| on IO; it answers through the callback it is given.
  void RunCacheOp(
      const std::function<int(const net::CompletionCallback&)>& op) {
    // Once the operation has started, this is read and written on the IO thread alone. The waiting
    // loop below fetches its value through RunOnIO, so no lock is needed.
    bool done = false;
    test::NetThreads::RunOnIO([&] {
      net::CompletionCallback callback =
          base::Bind([](bool* done, int result) { *done = true; }, &done);
      int rv = op(callback);
      // An operation that finishes at once returns its result and does not run the callback, so it
      // has to be marked as done here, or the wait would not end.
      if (rv != net::ERR_IO_PENDING)
        done = true;
    });
    ASSERT_TRUE(threads_.RunUntil([&] {
      bool finished = false;
      test::NetThreads::RunOnIO([&] { finished = done; });
      return finished;
    }));
  }

  // Asks the cache for its backend, which is created on first use. The cache keeps ownership. The
  // result is written to a local, which works because RunCacheOp waits for the answer before this
  // returns.
  disk_cache::Backend* Backend() {
    disk_cache::Backend* backend = nullptr;
    RunCacheOp([&](const net::CompletionCallback& callback) {
      return getter_->GetURLRequestContext()
          ->http_transaction_factory()
          ->GetCache()
          ->GetBackend(&backend, callback);
    });
    return backend;
  }

  // Creates one entry with a 5-byte body, going through the backend directly so that no server is
  // needed.
  void AddEntry(const std::string& key) {
    disk_cache::Backend* backend = Backend();
    ASSERT_TRUE(backend);
    disk_cache::Entry* entry = nullptr;
    RunCacheOp([&](const net::CompletionCallback& callback) {
      return backend->CreateEntry(key, &entry, callback);
    });
    ASSERT_TRUE(entry);
    test::NetThreads::RunOnIO([&] {
      scoped_refptr<net::IOBuffer> body(new net::IOBuffer(5));
      memcpy(body->data(), "bytes", 5);
      entry->WriteData(1, 0, body.get(), 5, net::CompletionCallback(), true);
      entry->Close();
    });
    // Writing and closing can leave work behind on other threads. The flush lets it finish, so
    // that a test can count files on disk afterwards.
    threads_.Flush();
  }

  int32_t EntryCount() {
    disk_cache::Backend* backend = Backend();
    int32_t count = -1;
    test::NetThreads::RunOnIO([&] { count = backend->GetEntryCount(); });
    return count;
  }

  // Members are destroyed in reverse order: the context, then the folder, then the threads.
  test::NetThreads threads_;
  base::ScopedTempDir dir_;
  scoped_refptr<content::ShellURLRequestContextGetter> getter_;
};

TEST_F(DiskCacheRemoverTest, EmptiesTheCacheFolder) {
  AddEntry("http://example.com/a");
  AddEntry("http://example.com/b");
  const base::FilePath cache = dir_.path().Append("Cache");
  ASSERT_TRUE(base::DirectoryExists(cache));
  ASSERT_EQ(2, EntryCount());
  // Two entries make two files. Checking this first gives the zero below a meaning.
  ASSERT_EQ(2, CountFiles(cache));

  RemoveHttpDiskCache(getter_.get(), getter_.get());
  // No flush comes before this, so the call itself must have waited until the entries were gone.
  EXPECT_EQ(0, EntryCount());
  // Deleting the files may lag behind the entry count, so pending tasks are run before looking at
  // the disk.
  threads_.Flush();
  EXPECT_EQ(0, CountFiles(cache));

  // Again, on an empty cache.
  RemoveHttpDiskCache(getter_.get(), getter_.get());
  EXPECT_EQ(0, EntryCount());
}

TEST_F(DiskCacheRemoverTest, ReturnsBeforeTheBackendExists) {
  // The first use of the context happens inside the call.
  RemoveHttpDiskCache(getter_.get(), getter_.get());
  EXPECT_EQ(0, EntryCount());
}

TEST_F(DiskCacheRemoverTest, ReturnsWithoutACache) {
  scoped_refptr<test::TestContextGetter> bare = new test::TestContextGetter(
      [](net::URLRequestContext*, net::URLRequestContextStorage*) {});
  // This context has no transaction factory, hence no cache, and the second getter is null.
  // Neither may be waited for; returning at all is the success.
  RemoveHttpDiskCache(bare.get(), nullptr);
  bare = nullptr;
}

TEST_F(DiskCacheRemoverTest, ReturnsWhenTheBackendAnswersAtOnce) {
  int dooms = 0;
  std::unique_ptr<net::HttpCache> cache;
  scoped_refptr<test::TestContextGetter> immediate =
      new test::TestContextGetter(
          [&](net::URLRequestContext* context, net::URLRequestContextStorage*) {
            // The null network layer is enough because nothing is fetched; the cache is there just
            // to reach the backend.
            cache.reset(new net::HttpCache(
                static_cast<net::HttpTransactionFactory*>(nullptr), nullptr,
                new ImmediateBackendFactory(&dooms)));
            // The context stores a bare pointer, and the cache stays with the test.
            context->set_http_transaction_factory(cache.get());
          });
  // A hang here is caught by the test's time limit.
  RemoveHttpDiskCache(immediate.get(), immediate.get());
  RemoveHttpDiskCache(immediate.get(), immediate.get());
  // Each call empties the cache once for each getter it is given, even when both are the same: 2
  // calls with 2 getters make 4.
  EXPECT_EQ(4, dooms);
  // The order matters: the context points to the cache, so it is released and the flush lets its
  // deletion run before the cache is destroyed. That happens on the IO thread, where the cache was
  // used.
  immediate = nullptr;
  threads_.Flush();
  test::NetThreads::RunOnIO([&] { cache.reset(); });
}

}  // namespace
}  // namespace qv
