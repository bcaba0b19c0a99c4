// Copyright (c) The qv authors.
// Hands out a URLRequestContext on its network thread. Reference counted
// across threads; the last release deletes the getter on the network task
// runner (where the context lives).

#ifndef NET_URL_REQUEST_URL_REQUEST_CONTEXT_GETTER_H_
#define NET_URL_REQUEST_URL_REQUEST_CONTEXT_GETTER_H_

#include "base/memory/ref_counted.h"
#include "base/single_thread_task_runner.h"

namespace net {

class URLRequestContext;
class URLRequestContextGetter;

struct URLRequestContextGetterTraits {
  static void Destruct(const URLRequestContextGetter* context_getter);
};

class URLRequestContextGetter
    : public base::RefCountedThreadSafe<URLRequestContextGetter,
                                        URLRequestContextGetterTraits> {
 public:
  URLRequestContextGetter(const URLRequestContextGetter&) = delete;
  URLRequestContextGetter& operator=(const URLRequestContextGetter&) = delete;

  // Call on the network thread.
  virtual URLRequestContext* GetURLRequestContext() = 0;
  virtual scoped_refptr<base::SingleThreadTaskRunner> GetNetworkTaskRunner()
      const = 0;

 protected:
  friend class base::RefCountedThreadSafe<URLRequestContextGetter,
                                          URLRequestContextGetterTraits>;
  friend struct URLRequestContextGetterTraits;
  URLRequestContextGetter();
  virtual ~URLRequestContextGetter();

 private:
  void OnDestruct() const;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_CONTEXT_GETTER_H_
