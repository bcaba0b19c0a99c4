// Copyright (c) The qv authors.
// Evaluates a proxy auto-config script. Every call answers through its
// callback on the calling thread, never from inside the call.

#ifndef NET_PROXY_PROXY_RESOLVER_H_
#define NET_PROXY_PROXY_RESOLVER_H_

#include <string>

#include "base/callback.h"
#include "base/memory/scoped_ptr.h"
#include "url/gurl.h"

namespace net {

class ProxyResolver {
 public:
  typedef base::Callback<void(int)> LoadCallback;
  // A net error, or OK and the script's answer ("PROXY a:1; DIRECT").
  typedef base::Callback<void(int, const std::string&)> ResultCallback;

  virtual ~ProxyResolver() = default;
  // Runs |script| once; OK when it defines FindProxyForURL.
  virtual void SetPacScript(const std::string& script,
                            const LoadCallback& callback) = 0;
  virtual void GetProxyForURL(const GURL& url,
                              const ResultCallback& callback) = 0;
};

class ProxyResolverFactory {
 public:
  virtual ~ProxyResolverFactory() = default;
  virtual scoped_ptr<ProxyResolver> CreateProxyResolver() = 0;
};

}  // namespace net

#endif  // NET_PROXY_PROXY_RESOLVER_H_
