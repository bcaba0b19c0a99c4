// Empties the HTTP disk cache of a browser context ("Cache" in its data
// folder) and returns once it is empty. Blocks the calling (UI) thread on
// work done on the IO thread, which never waits for the UI thread.

#ifndef QV_SRC_BROWSER_NET_DISK_CACHE_REMOVER_H_
#define QV_SRC_BROWSER_NET_DISK_CACHE_REMOVER_H_

namespace content {
class BrowserContext;
}

namespace net {
class URLRequestContextGetter;
}

namespace qv {

// The caches of |context|'s request context and media request context for
// |render_process_id| (the same one in this system, emptied twice). UI
// thread.
void RemoveHttpDiskCache(content::BrowserContext* context,
                         int render_process_id);

// The same for two given getters, emptied one after the other. Any thread
// but the getters' network thread.
void RemoveHttpDiskCache(net::URLRequestContextGetter* first,
                         net::URLRequestContextGetter* second);

}  // namespace qv

#endif  // QV_SRC_BROWSER_NET_DISK_CACHE_REMOVER_H_
