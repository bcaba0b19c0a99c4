// Copyright (c) The qv authors.

#include "net/http/http_cache.h"

#include <stdlib.h>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/strings/string_number_conversions.h"
#include "net/base/io_buffer.h"
#include "net/base/load_flags.h"
#include "net/base/net_errors.h"
#include "net/disk_cache/disk_cache.h"
#include "net/http/http_network_layer.h"
#include "net/http/http_request_info.h"
#include "net/http/http_response_headers.h"
#include "net/http/http_response_info.h"
#include "net/http/http_transaction.h"
#include "net/http/http_util.h"

namespace net {

namespace {

// Stream 0: "<request time>\n<response time>\n<raw headers>".
std::string SerializeHead(const HttpResponseInfo& info) {
  return base::Int64ToString(info.request_time.ToInternalValue()) + "\n" +
         base::Int64ToString(info.response_time.ToInternalValue()) + "\n" +
         info.headers->raw_headers();
}

bool ParseHead(const std::string& head, HttpResponseInfo* info) {
  size_t a = head.find('\n');
  size_t b = a == std::string::npos ? a : head.find('\n', a + 1);
  int64_t request_time, response_time;
  if (b == std::string::npos ||
      !base::StringToInt64(head.substr(0, a), &request_time) ||
      !base::StringToInt64(head.substr(a + 1, b - a - 1), &response_time))
    return false;
  info->request_time = base::Time::FromInternalValue(request_time);
  info->response_time = base::Time::FromInternalValue(response_time);
  info->headers = new HttpResponseHeaders(head.substr(b + 1));
  return true;
}

base::TimeDelta FreshnessLifetime(const HttpResponseHeaders& headers) {
  if (headers.HasHeaderValue("cache-control", "no-cache") ||
      headers.HasHeaderValue("cache-control", "must-revalidate") ||
      headers.HasHeaderValue("pragma", "no-cache"))
    return base::TimeDelta();
  base::TimeDelta max_age;
  if (headers.GetMaxAgeValue(&max_age))
    return max_age;
  base::Time date, expires, last_modified;
  bool has_date = headers.GetDateValue(&date);
  if (headers.GetExpiresValue(&expires))
    return has_date && expires > date ? expires - date : base::TimeDelta();
  if (has_date && headers.GetLastModifiedValue(&last_modified) &&
      last_modified < date)
    return (date - last_modified) / 10;
  return base::TimeDelta();
}

bool IsCacheable(const HttpRequestInfo& request,
                 const HttpResponseHeaders& headers) {
  if (headers.response_code() != 200)
    return false;
  if (headers.HasHeaderValue("cache-control", "no-store") ||
      headers.HasHeaderValue("vary", "*"))
    return false;
  return true;
}

bool HasValidators(const HttpResponseHeaders& headers) {
  return headers.HasHeader("etag") || headers.HasHeader("last-modified");
}

}  // namespace

class HttpCache::Transaction : public HttpTransaction {
 public:
  explicit Transaction(HttpCache* cache)
      : cache_(cache->weak_factory_.GetWeakPtr()), weak_factory_(this) {}

  ~Transaction() override {
    if (entry_)
      entry_->Close();
  }

  int Start(const HttpRequestInfo* request_info,
            const CompletionCallback& callback,
            const BoundNetLog& net_log) override {
    request_ = request_info;
    network_request_ = *request_info;
    callback_ = callback;
    use_cache_ =
        cache_ && request_->method == "GET" && !request_->upload &&
        !(request_->load_flags & (LOAD_DISABLE_CACHE | LOAD_BYPASS_CACHE));
    if (!use_cache_)
      return StartNetwork();
    // The answer's slot goes with the callback: the cache writes it when
    // the backend is ready, and this transaction may be gone by then.
    disk_cache::Backend** slot = new disk_cache::Backend*(nullptr);
    base::Callback<void(int)> done =
        base::Bind(&Transaction::DidGetBackend, weak_factory_.GetWeakPtr(),
                   base::Owned(slot));
    int rv = cache_->GetBackend(slot, done);
    if (rv != ERR_IO_PENDING)
      PostResult(base::Bind(done, rv));
    return ERR_IO_PENDING;
  }

  int RestartIgnoringLastError(const CompletionCallback& callback) override {
    if (!network_)
      return ERR_UNEXPECTED;
    callback_ = callback;
    return WrapNetworkStart(network_->RestartIgnoringLastError(base::Bind(
        &Transaction::OnNetworkStarted, weak_factory_.GetWeakPtr())));
  }

  int RestartWithAuth(const AuthCredentials& credentials,
                      const CompletionCallback& callback) override {
    if (!network_)
      return ERR_UNEXPECTED;
    callback_ = callback;
    return WrapNetworkStart(network_->RestartWithAuth(
        credentials, base::Bind(&Transaction::OnNetworkStarted,
                                weak_factory_.GetWeakPtr())));
  }

  int Read(IOBuffer* buf,
           int buf_len,
           const CompletionCallback& callback) override {
    if (reading_from_cache_) {
      int n = entry_->ReadData(1, cache_offset_, buf, buf_len,
                               CompletionCallback());
      if (n > 0)
        cache_offset_ += n;
      return n;
    }
    if (!network_)
      return ERR_UNEXPECTED;
    read_buf_ = buf;
    read_callback_ = callback;
    int rv = network_->Read(
        buf, buf_len,
        base::Bind(&Transaction::OnNetworkRead, weak_factory_.GetWeakPtr()));
    if (rv != ERR_IO_PENDING)
      DidNetworkRead(rv);
    return rv;
  }

  const HttpResponseInfo* GetResponseInfo() const override {
    if (reading_from_cache_)
      return &response_;
    return network_ ? network_->GetResponseInfo() : nullptr;
  }

  void StopCaching() override { storing_ = false; }

 private:
  void PostResult(const base::Closure& task) {
    base::MessageLoop::current()->PostTask(FROM_HERE, task);
  }

  void Complete(int result) {
    CompletionCallback callback = callback_;
    callback_.Reset();
    if (!callback.is_null())
      callback.Run(result);
  }

  static void DidGetBackend(base::WeakPtr<Transaction> self,
                            disk_cache::Backend** slot,
                            int result) {
    if (self)
      self->OnBackendReady(result, *slot);
  }

  void OnBackendReady(int result, disk_cache::Backend* backend) {
    // The backend belongs to the cache: with the cache gone, so is it.
    backend_ = cache_ ? backend : nullptr;
    if (result != OK || !backend_) {
      use_cache_ = false;
      WrapNetworkStartAsync(StartNetwork());
      return;
    }
    // As for the backend: the entry's slot lives with the callback, which
    // closes an entry that nobody is left to take.
    disk_cache::Entry** slot = new disk_cache::Entry*(nullptr);
    base::Callback<void(int)> done =
        base::Bind(&Transaction::DidOpenEntry, weak_factory_.GetWeakPtr(),
                   base::Owned(slot));
    int rv = backend_->OpenEntry(HttpCache::GenerateCacheKey(request_->url),
                                 slot, done);
    if (rv != ERR_IO_PENDING)
      done.Run(rv);
  }

  static void DidOpenEntry(base::WeakPtr<Transaction> self,
                           disk_cache::Entry** slot,
                           int result) {
    disk_cache::Entry* entry = result == OK ? *slot : nullptr;
    *slot = nullptr;
    if (!self) {
      if (entry)
        entry->Close();
      return;
    }
    self->entry_ = entry;
    self->OnOpened(result);
  }

  void OnOpened(int result) {
    if (result == OK && entry_) {
      std::string head(entry_->GetDataSize(0), '\0');
      scoped_refptr<IOBuffer> buf(new IOBuffer(static_cast<int>(head.size())));
      entry_->ReadData(0, 0, buf.get(), static_cast<int>(head.size()),
                       CompletionCallback());
      head.assign(buf->data(), head.size());
      if (ParseHead(head, &response_)) {
        base::TimeDelta age = base::Time::Now() - response_.response_time;
        bool must_validate =
            (request_->load_flags & LOAD_VALIDATE_CACHE) ||
            request_->extra_headers.HasHeader("If-None-Match") ||
            HeaderSays(request_->extra_headers, "Cache-Control", "no-cache") ||
            HeaderSays(request_->extra_headers, "Pragma", "no-cache");
        if ((!must_validate && age < FreshnessLifetime(*response_.headers)) ||
            (request_->load_flags & LOAD_ONLY_FROM_CACHE)) {
          response_.was_cached = true;
          reading_from_cache_ = true;
          Complete(OK);
          return;
        }
        if (HasValidators(*response_.headers)) {
          std::string value;
          if (response_.headers->GetNormalizedHeader("etag", &value))
            network_request_.extra_headers.SetHeader("If-None-Match", value);
          if (response_.headers->GetNormalizedHeader("last-modified", &value))
            network_request_.extra_headers.SetHeader("If-Modified-Since",
                                                     value);
          validating_ = true;
          WrapNetworkStartAsync(StartNetwork());
          return;
        }
      }
      entry_->Doom();
      entry_->Close();
      entry_ = nullptr;
    } else if (request_->load_flags & LOAD_ONLY_FROM_CACHE) {
      Complete(ERR_CACHE_MISS);
      return;
    }
    WrapNetworkStartAsync(StartNetwork());
  }

  static bool HeaderSays(const HttpRequestHeaders& headers,
                         const char* name,
                         const char* value) {
    std::string v;
    return headers.GetHeader(name, &v) && v.find(value) != std::string::npos;
  }

  int StartNetwork() {
    if (!cache_)
      return ERR_ABORTED;
    int rv =
        cache_->network_layer()->CreateTransaction(DEFAULT_PRIORITY, &network_);
    if (rv != OK)
      return rv;
    return network_->Start(
        &network_request_,
        base::Bind(&Transaction::OnNetworkStarted, weak_factory_.GetWeakPtr()),
        BoundNetLog());
  }

  int WrapNetworkStart(int rv) {
    if (rv == ERR_IO_PENDING)
      return rv;
    PostResult(base::Bind(&Transaction::OnNetworkStarted,
                          weak_factory_.GetWeakPtr(), rv));
    return ERR_IO_PENDING;
  }

  void WrapNetworkStartAsync(int rv) {
    if (rv != ERR_IO_PENDING)
      OnNetworkStarted(rv);
  }

  void OnNetworkStarted(int result) {
    const HttpResponseInfo* info =
        network_ ? network_->GetResponseInfo() : nullptr;
    if (result != OK || !info || !info->headers) {
      Complete(result == OK ? ERR_EMPTY_RESPONSE : result);
      return;
    }
    if (validating_ && entry_ && info->headers->response_code() == 304) {
      // Still valid: refresh the stored head and serve the stored body.
      response_.headers->Update(*info->headers);
      response_.response_time = info->response_time;
      response_.request_time = info->request_time;
      response_.was_cached = true;
      response_.network_accessed = true;
      std::string head = SerializeHead(response_);
      scoped_refptr<StringIOBuffer> buf(new StringIOBuffer(head));
      entry_->WriteData(0, 0, buf.get(), buf->size(), CompletionCallback(),
                        true);
      reading_from_cache_ = true;
      network_.reset();
      Complete(OK);
      return;
    }
    if (entry_) {
      entry_->Doom();
      entry_->Close();
      entry_ = nullptr;
    }
    storing_ = use_cache_ && backend_ && IsCacheable(*request_, *info->headers);
    stored_head_ = storing_ ? SerializeHead(*info) : std::string();
    Complete(OK);
  }

  void OnNetworkRead(int result) {
    DidNetworkRead(result);
    CompletionCallback callback = read_callback_;
    read_callback_.Reset();
    if (!callback.is_null())
      callback.Run(result);
  }

  void DidNetworkRead(int result) {
    if (!storing_)
      return;
    if (result < 0) {
      storing_ = false;
      return;
    }
    if (result > 0) {
      body_.append(read_buf_->data(), result);
      if (body_.size() > static_cast<size_t>(disk_cache::kDefaultCacheSize)) {
        storing_ = false;  // Far too big for any cache here.
        std::string().swap(body_);
      }
      return;
    }
    // The whole body is in: store it.
    storing_ = false;
    if (!cache_ || !backend_)
      return;
    std::string key = HttpCache::GenerateCacheKey(request_->url);
    disk_cache::Entry** slot = new disk_cache::Entry*(nullptr);
    std::string head = stored_head_;
    std::string body;
    body.swap(body_);
    int rv = backend_->CreateEntry(
        key, slot,
        base::Bind(
            [](disk_cache::Entry** slot, std::string head, std::string body,
               int rv) {
              if (rv == OK && *slot) {
                scoped_refptr<StringIOBuffer> h(new StringIOBuffer(head));
                scoped_refptr<StringIOBuffer> b(new StringIOBuffer(body));
                (*slot)->WriteData(0, 0, h.get(), h->size(),
                                   CompletionCallback(), true);
                (*slot)->WriteData(1, 0, b.get(), b->size(),
                                   CompletionCallback(), true);
                (*slot)->Close();
              }
            },
            base::Owned(slot), head, body));
    DCHECK_EQ(ERR_IO_PENDING, rv);
  }

  base::WeakPtr<HttpCache> cache_;
  const HttpRequestInfo* request_ = nullptr;
  HttpRequestInfo network_request_;
  CompletionCallback callback_;
  CompletionCallback read_callback_;
  scoped_refptr<IOBuffer> read_buf_;
  disk_cache::Backend* backend_ = nullptr;
  disk_cache::Entry* entry_ = nullptr;
  scoped_ptr<HttpTransaction> network_;
  HttpResponseInfo response_;
  bool use_cache_ = false;
  bool validating_ = false;
  bool reading_from_cache_ = false;
  bool storing_ = false;
  int cache_offset_ = 0;
  std::string stored_head_;
  std::string body_;
  base::WeakPtrFactory<Transaction> weak_factory_;
};

HttpCache::DefaultBackend::DefaultBackend(
    CacheType type,
    BackendType backend_type,
    const base::FilePath& path,
    int max_bytes,
    const scoped_refptr<base::SingleThreadTaskRunner>& thread)
    : type_(type),
      backend_type_(backend_type),
      path_(path),
      max_bytes_(max_bytes),
      thread_(thread) {}

HttpCache::DefaultBackend::~DefaultBackend() = default;

HttpCache::BackendFactory* HttpCache::DefaultBackend::InMemory(int max_bytes) {
  return new DefaultBackend(MEMORY_CACHE, CACHE_BACKEND_DEFAULT,
                            base::FilePath(), max_bytes,
                            base::MessageLoop::current()->task_runner());
}

int HttpCache::DefaultBackend::CreateBackend(
    NetLog* net_log,
    scoped_ptr<disk_cache::Backend>* backend,
    const CompletionCallback& callback) {
  return disk_cache::CreateCacheBackend(type_, backend_type_, path_, max_bytes_,
                                        true, thread_, net_log, backend,
                                        callback);
}

HttpCache::HttpCache(const HttpNetworkSession::Params& params,
                     BackendFactory* backend_factory)
    : HttpCache(new HttpNetworkLayer(new HttpNetworkSession(params)),
                nullptr,
                backend_factory) {}

HttpCache::HttpCache(HttpNetworkSession* session,
                     BackendFactory* backend_factory)
    : HttpCache(new HttpNetworkLayer(session), nullptr, backend_factory) {}

HttpCache::HttpCache(HttpTransactionFactory* network_layer,
                     NetLog* net_log,
                     BackendFactory* backend_factory)
    : backend_factory_(backend_factory),
      network_layer_(network_layer),
      weak_factory_(this) {}

HttpCache::~HttpCache() {
  // Waiters learn that no backend comes.
  std::list<PendingBackend> pending;
  pending.swap(pending_);
  for (PendingBackend& p : pending) {
    if (!p.callback.is_null())
      p.callback.Run(ERR_ABORTED);
  }
}

std::string HttpCache::GenerateCacheKey(const GURL& url) {
  GURL::Replacements replacements;
  replacements.ClearRef();
  replacements.ClearUsername();
  replacements.ClearPassword();
  return url.ReplaceComponents(replacements).spec();
}

int HttpCache::GetBackend(disk_cache::Backend** backend,
                          const CompletionCallback& callback) {
  if (backend_) {
    *backend = backend_.get();
    return OK;
  }
  if (!backend_factory_ && !creating_backend_) {
    *backend = nullptr;
    return backend_error_ ? backend_error_ : ERR_FAILED;
  }
  pending_.push_back({backend, callback});
  if (!creating_backend_) {
    creating_backend_ = true;
    scoped_ptr<BackendFactory> factory = std::move(backend_factory_);
    int rv = factory->CreateBackend(
        nullptr, &backend_in_progress_,
        base::Bind(&HttpCache::OnBackendCreated, weak_factory_.GetWeakPtr()));
    if (rv != ERR_IO_PENDING) {
      base::MessageLoop::current()->PostTask(
          FROM_HERE, base::Bind(&HttpCache::OnBackendCreated,
                                weak_factory_.GetWeakPtr(), rv));
    }
  }
  return ERR_IO_PENDING;
}

void HttpCache::OnBackendCreated(int result) {
  creating_backend_ = false;
  // Published only once ready, so that nobody uses it while it loads.
  backend_ = std::move(backend_in_progress_);
  if (result != OK) {
    LOG(WARNING) << "The HTTP cache is not available: "
                 << ErrorToString(result);
    backend_.reset();
    backend_error_ = result;
  }
  std::list<PendingBackend> pending;
  pending.swap(pending_);
  for (PendingBackend& p : pending) {
    *p.backend = backend_.get();
    if (!p.callback.is_null())
      p.callback.Run(backend_ ? OK : result);
  }
}

int HttpCache::CreateTransaction(RequestPriority priority,
                                 scoped_ptr<HttpTransaction>* trans) {
  trans->reset(new Transaction(this));
  return OK;
}

HttpCache* HttpCache::GetCache() {
  return this;
}

HttpNetworkSession* HttpCache::GetSession() {
  return network_layer_ ? network_layer_->GetSession() : nullptr;
}

}  // namespace net
