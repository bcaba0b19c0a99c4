// Copyright (c) The qv authors.
// Downloads a PAC script through a request context: http(s), file and data
// URLs, never through a proxy, at most kMaxBytes and within kTimeoutSeconds.

#ifndef NET_PROXY_PROXY_SCRIPT_FETCHER_H_
#define NET_PROXY_PROXY_SCRIPT_FETCHER_H_

#include <string>

#include "base/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_ptr.h"
#include "base/memory/weak_ptr.h"
#include "net/url_request/url_request.h"
#include "url/gurl.h"

namespace net {

class IOBuffer;
class URLRequestContext;

class ProxyScriptFetcher {
 public:
  // A net error, or OK and the script text.
  typedef base::Callback<void(int, const std::string&)> FetchCallback;
  virtual ~ProxyScriptFetcher() = default;
  // Starts a download; one at a time (a new one cancels the old). The
  // callback is never run from inside Fetch().
  virtual void Fetch(const GURL& url, const FetchCallback& callback) = 0;
  virtual void Cancel() = 0;
};

class ProxyScriptFetcherImpl : public ProxyScriptFetcher,
                               public URLRequest::Delegate {
 public:
  static const size_t kMaxBytes = 1024 * 1024;
  static const int kTimeoutSeconds = 30;

  // |context| must outlive the fetcher.
  explicit ProxyScriptFetcherImpl(URLRequestContext* context);
  ~ProxyScriptFetcherImpl() override;

  void Fetch(const GURL& url, const FetchCallback& callback) override;
  void Cancel() override;
  void set_timeout_for_testing(int ms) { timeout_ms_ = ms; }

  // URLRequest::Delegate:
  void OnResponseStarted(URLRequest* request) override;
  void OnReadCompleted(URLRequest* request, int bytes_read) override;

 private:
  void ReadMore();
  // False when the download is over (finished or failed).
  bool OnBytes(int bytes_read);
  void Finish(int error);
  void OnTimeout();

  URLRequestContext* context_;
  scoped_ptr<URLRequest> request_;
  scoped_refptr<IOBuffer> buf_;
  std::string data_;
  FetchCallback callback_;
  int timeout_ms_ = kTimeoutSeconds * 1000;
  base::WeakPtrFactory<ProxyScriptFetcherImpl> weak_factory_;
};

}  // namespace net

#endif  // NET_PROXY_PROXY_SCRIPT_FETCHER_H_
