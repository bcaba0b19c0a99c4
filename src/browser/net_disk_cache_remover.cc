#include "src/browser/net_disk_cache_remover.h"

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/memory/ref_counted.h"
#include "base/synchronization/waitable_event.h"
#include "content/public/browser/browser_context.h"
#include "content/public/browser/browser_thread.h"
#include "net/base/net_errors.h"
#include "net/disk_cache/disk_cache.h"
#include "net/http/http_cache.h"
#include "net/http/http_transaction_factory.h"
#include "net/url_request/url_request_context.h"
#include "net/url_request/url_request_context_getter.h"

namespace qv {

namespace {

// Signals its event at most once, however often a backend answers (by
// return value and callback both); later calls never touch the event, which
// its owner may have destroyed by then.
class OneShotSignal : public base::RefCountedThreadSafe<OneShotSignal> {
 public:
  explicit OneShotSignal(base::WaitableEvent* event) : event_(event) {}

  void Signal() {
    if (!event_)
      return;
    base::WaitableEvent* event = event_;
    event_ = nullptr;
    event->Signal();
  }

  void OnResult(int result) { Signal(); }

 private:
  friend class base::RefCountedThreadSafe<OneShotSignal>;
  ~OneShotSignal() = default;

  base::WaitableEvent* event_;
};

void OnBackendReady(disk_cache::Backend** backend,
                    scoped_refptr<OneShotSignal> signal,
                    int result) {
  if (!*backend) {
    signal->Signal();
    return;
  }
  int rv =
      (*backend)->DoomAllEntries(base::Bind(&OneShotSignal::OnResult, signal));
  // An answer now means no callback by the engine's convention.
  if (rv != net::ERR_IO_PENDING)
    signal->Signal();
}

// IO thread.
void ClearCache(net::URLRequestContextGetter* getter,
                base::WaitableEvent* event) {
  scoped_refptr<OneShotSignal> signal = new OneShotSignal(event);
  net::URLRequestContext* context =
      getter ? getter->GetURLRequestContext() : nullptr;
  net::HttpTransactionFactory* factory =
      context ? context->http_transaction_factory() : nullptr;
  net::HttpCache* cache = factory ? factory->GetCache() : nullptr;
  if (!cache) {
    signal->Signal();
    return;
  }
  disk_cache::Backend** backend = new disk_cache::Backend*(nullptr);
  net::CompletionCallback callback =
      base::Bind(&OnBackendReady, base::Owned(backend), signal);
  int rv = cache->GetBackend(backend, callback);
  if (rv != net::ERR_IO_PENDING)
    callback.Run(rv);
}

void ClearBoth(scoped_refptr<net::URLRequestContextGetter> first,
               base::WaitableEvent* first_event,
               scoped_refptr<net::URLRequestContextGetter> second,
               base::WaitableEvent* second_event) {
  ClearCache(first.get(), first_event);
  ClearCache(second.get(), second_event);
}

}  // namespace

void RemoveHttpDiskCache(net::URLRequestContextGetter* first,
                         net::URLRequestContextGetter* second) {
  base::WaitableEvent first_event(false, false);
  base::WaitableEvent second_event(false, false);
  bool posted = content::BrowserThread::PostTask(
      content::BrowserThread::IO,
      tracked_objects::Location("qv::RemoveHttpDiskCache", __FILE__, __LINE__),
      base::Bind(&ClearBoth, scoped_refptr<net::URLRequestContextGetter>(first),
                 base::Unretained(&first_event),
                 scoped_refptr<net::URLRequestContextGetter>(second),
                 base::Unretained(&second_event)));
  if (!posted) {
    // No IO thread: nothing can be removed, and nothing would ever answer.
    LOG(WARNING) << "The IO thread is not running; the cache stays";
    return;
  }
  first_event.Wait();
  second_event.Wait();
}

void RemoveHttpDiskCache(content::BrowserContext* context,
                         int render_process_id) {
  DCHECK_CURRENTLY_ON(content::BrowserThread::UI);
  RemoveHttpDiskCache(
      context->GetRequestContextForRenderProcess(render_process_id),
      // The engine's context has no per-process media context; this is the
      // one it offers, the same request context again.
      context->GetMediaRequestContext());
}

}  // namespace qv
