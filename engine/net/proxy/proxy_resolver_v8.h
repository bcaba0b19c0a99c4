// Copyright (c) The qv authors.
// Evaluates PAC scripts in a V8 isolate of its own, on a thread of its own
// (a script may loop or block on DNS; the network thread never waits for
// it). Each run of the script (loading it, each FindProxyForURL call) has a
// time limit after which a watchdog terminates it.

#ifndef NET_PROXY_PROXY_RESOLVER_V8_H_
#define NET_PROXY_PROXY_RESOLVER_V8_H_

#include <map>
#include <string>

#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "base/threading/thread.h"
#include "net/proxy/proxy_resolver.h"

namespace net {

class ProxyResolverV8 : public ProxyResolver {
 public:
  static const int kDefaultTimeLimitMs = 5000;

  explicit ProxyResolverV8(int time_limit_ms = kDefaultTimeLimitMs);
  // Waits for a running evaluation to stop (it is terminated); answers
  // still owed arrive as ERR_ABORTED.
  ~ProxyResolverV8() override;

  void SetPacScript(const std::string& script,
                    const LoadCallback& callback) override;
  void GetProxyForURL(const GURL& url, const ResultCallback& callback) override;

  // V8 and its platform for this process, made once. The browser process
  // has no V8 of its own otherwise (Node runs in the renderers).
  static void EnsureV8Initialized();

  // The PAC thread's half (the isolate and its helpers).
  class Core;

 private:
  void OnLoaded(int id, int result);
  void OnResult(int id, int result, const std::string& pac);

  scoped_refptr<Core> core_;
  base::Thread thread_;
  int next_id_ = 0;
  std::map<int, LoadCallback> load_callbacks_;
  std::map<int, ResultCallback> result_callbacks_;
  base::WeakPtrFactory<ProxyResolverV8> weak_factory_;
};

class ProxyResolverFactoryV8 : public ProxyResolverFactory {
 public:
  explicit ProxyResolverFactoryV8(
      int time_limit_ms = ProxyResolverV8::kDefaultTimeLimitMs)
      : time_limit_ms_(time_limit_ms) {}
  scoped_ptr<ProxyResolver> CreateProxyResolver() override;

 private:
  int time_limit_ms_;
};

}  // namespace net

#endif  // NET_PROXY_PROXY_RESOLVER_V8_H_
