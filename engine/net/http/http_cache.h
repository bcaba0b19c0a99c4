// Copyright (c) The qv authors.
// An HTTP transaction factory that keeps GET responses in a disk cache in
// front of the network layer. Stored: 200 answers to GET without a body,
// unless the response says no-store or Vary: *, and only when the whole
// body was read. Served without the network while fresh (max-age, then
// Expires minus Date, then a tenth of the age since Last-Modified); a
// stale entry with an ETag or Last-Modified is revalidated and a 304
// serves the stored body. no-cache (in the response or LOAD_VALIDATE_CACHE)
// forces revalidation; LOAD_BYPASS_CACHE and LOAD_DISABLE_CACHE skip the
// cache; LOAD_ONLY_FROM_CACHE fails with ERR_CACHE_MISS on a miss.

#ifndef NET_HTTP_HTTP_CACHE_H_
#define NET_HTTP_HTTP_CACHE_H_

#include <list>
#include <string>

#include "base/files/file_path.h"
#include "base/memory/scoped_ptr.h"
#include "base/memory/weak_ptr.h"
#include "base/single_thread_task_runner.h"
#include "net/base/cache_type.h"
#include "net/base/completion_callback.h"
#include "net/http/http_network_session.h"
#include "net/http/http_transaction_factory.h"

class GURL;

namespace disk_cache {
class Backend;
}

namespace net {

class NetLog;

class HttpCache : public HttpTransactionFactory {
 public:
  class BackendFactory {
   public:
    virtual ~BackendFactory() = default;
    virtual int CreateBackend(NetLog* net_log,
                              scoped_ptr<disk_cache::Backend>* backend,
                              const CompletionCallback& callback) = 0;
  };

  // A disk backend in |path| of at most |max_bytes|, working on |thread|.
  class DefaultBackend : public BackendFactory {
   public:
    DefaultBackend(CacheType type,
                   BackendType backend_type,
                   const base::FilePath& path,
                   int max_bytes,
                   const scoped_refptr<base::SingleThreadTaskRunner>& thread);
    ~DefaultBackend() override;
    static BackendFactory* InMemory(int max_bytes);
    int CreateBackend(NetLog* net_log,
                      scoped_ptr<disk_cache::Backend>* backend,
                      const CompletionCallback& callback) override;

   private:
    CacheType type_;
    BackendType backend_type_;
    base::FilePath path_;
    int max_bytes_;
    scoped_refptr<base::SingleThreadTaskRunner> thread_;
  };

  // A new network session from |params|; takes |backend_factory|.
  HttpCache(const HttpNetworkSession::Params& params,
            BackendFactory* backend_factory);
  HttpCache(HttpNetworkSession* session, BackendFactory* backend_factory);
  // Over any transaction factory (taken).
  HttpCache(HttpTransactionFactory* network_layer,
            NetLog* net_log,
            BackendFactory* backend_factory);
  ~HttpCache() override;

  // OK with |*backend| set when ready; otherwise ERR_IO_PENDING and
  // |callback| runs (with OK, |*backend| set, or an error) once made.
  int GetBackend(disk_cache::Backend** backend,
                 const CompletionCallback& callback);
  // Null until made.
  disk_cache::Backend* GetCurrentBackend() const { return backend_.get(); }
  HttpTransactionFactory* network_layer() { return network_layer_.get(); }

  // HttpTransactionFactory:
  int CreateTransaction(RequestPriority priority,
                        scoped_ptr<HttpTransaction>* trans) override;
  HttpCache* GetCache() override;
  HttpNetworkSession* GetSession() override;

  static std::string GenerateCacheKey(const GURL& url);

 private:
  class Transaction;
  struct PendingBackend {
    disk_cache::Backend** backend;
    CompletionCallback callback;
  };

  void OnBackendCreated(int result);

  scoped_ptr<BackendFactory> backend_factory_;
  scoped_ptr<HttpTransactionFactory> network_layer_;
  scoped_ptr<disk_cache::Backend> backend_;
  scoped_ptr<disk_cache::Backend> backend_in_progress_;
  bool creating_backend_ = false;
  int backend_error_ = 0;
  std::list<PendingBackend> pending_;
  base::WeakPtrFactory<HttpCache> weak_factory_;
};

}  // namespace net

#endif  // NET_HTTP_HTTP_CACHE_H_
