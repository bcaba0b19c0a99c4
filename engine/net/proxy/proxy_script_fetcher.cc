// Copyright (c) The qv authors.

#include "net/proxy/proxy_script_fetcher.h"

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/time/time.h"
#include "net/base/io_buffer.h"
#include "net/base/load_flags.h"
#include "net/base/net_errors.h"
#include "net/url_request/url_request_context.h"

namespace net {

namespace {
const int kReadSize = 16 * 1024;
}  // namespace

ProxyScriptFetcherImpl::ProxyScriptFetcherImpl(URLRequestContext* context)
    : context_(context), weak_factory_(this) {}

ProxyScriptFetcherImpl::~ProxyScriptFetcherImpl() {
  Cancel();
}

void ProxyScriptFetcherImpl::Fetch(const GURL& url,
                                   const FetchCallback& callback) {
  Cancel();
  callback_ = callback;
  data_.clear();
  if (!url.is_valid() || !(url.SchemeIs("http") || url.SchemeIs("https") ||
                           url.SchemeIs("file") || url.SchemeIs("data"))) {
    base::MessageLoop::current()->PostTask(
        FROM_HERE,
        base::Bind(&ProxyScriptFetcherImpl::Finish, weak_factory_.GetWeakPtr(),
                   static_cast<int>(ERR_DISALLOWED_URL_SCHEME)));
    return;
  }
  request_ = context_->CreateRequest(url, DEFAULT_PRIORITY, this);
  // The script decides about proxies, so it never comes through one; it
  // carries no cookies and never asks the user for a login.
  request_->SetLoadFlags(LOAD_BYPASS_PROXY | LOAD_DO_NOT_SEND_COOKIES |
                         LOAD_DO_NOT_SAVE_COOKIES | LOAD_DO_NOT_SEND_AUTH_DATA |
                         LOAD_DO_NOT_PROMPT_FOR_LOGIN | LOAD_DISABLE_CACHE);
  buf_ = new IOBuffer(kReadSize);
  base::MessageLoop::current()->PostDelayedTask(
      FROM_HERE,
      base::Bind(&ProxyScriptFetcherImpl::OnTimeout,
                 weak_factory_.GetWeakPtr()),
      base::TimeDelta::FromMilliseconds(timeout_ms_));
  request_->Start();
}

void ProxyScriptFetcherImpl::Cancel() {
  weak_factory_.InvalidateWeakPtrs();
  request_.reset();
  buf_ = nullptr;
  callback_.Reset();
}

void ProxyScriptFetcherImpl::OnResponseStarted(URLRequest* request) {
  if (request != request_.get())
    return;
  if (!request->status().is_success()) {
    Finish(request->status().error() ? request->status().error() : ERR_FAILED);
    return;
  }
  int code = request->GetResponseCode();
  if (code != -1 && (code < 200 || code > 299)) {
    LOG(ERROR) << "The PAC script server answered " << code;
    Finish(ERR_PAC_SCRIPT_FAILED);
    return;
  }
  ReadMore();
}

void ProxyScriptFetcherImpl::OnReadCompleted(URLRequest* request,
                                             int bytes_read) {
  if (request != request_.get())
    return;
  if (OnBytes(bytes_read))
    ReadMore();
}

void ProxyScriptFetcherImpl::ReadMore() {
  while (request_) {
    int bytes_read = 0;
    if (!request_->Read(buf_.get(), kReadSize, &bytes_read)) {
      if (request_->status().is_io_pending())
        return;  // OnReadCompleted follows.
      bytes_read = -1;
    }
    if (!OnBytes(bytes_read))
      return;
  }
}

bool ProxyScriptFetcherImpl::OnBytes(int bytes_read) {
  if (!request_)
    return false;
  if (bytes_read < 0) {
    int error = request_->status().error();
    Finish(error != OK ? error : ERR_FAILED);
    return false;
  }
  if (bytes_read == 0) {
    Finish(OK);
    return false;
  }
  if (data_.size() + bytes_read > kMaxBytes) {
    LOG(ERROR) << "The PAC script is larger than " << kMaxBytes << " bytes";
    Finish(ERR_FILE_TOO_BIG);
    return false;
  }
  data_.append(buf_->data(), bytes_read);
  return true;
}

void ProxyScriptFetcherImpl::OnTimeout() {
  LOG(ERROR) << "The PAC script did not arrive within " << timeout_ms_ << " ms";
  request_.reset();  // Not inside one of its calls here.
  Finish(ERR_TIMED_OUT);
}

void ProxyScriptFetcherImpl::Finish(int error) {
  FetchCallback callback = callback_;
  std::string data;
  if (error == OK)
    data.swap(data_);
  data_.clear();
  // The request goes later: this may run inside one of its calls.
  if (request_)
    base::MessageLoop::current()->DeleteSoon(FROM_HERE, request_.release());
  weak_factory_.InvalidateWeakPtrs();
  callback_.Reset();
  buf_ = nullptr;
  if (!callback.is_null())
    callback.Run(error, data);
}

}  // namespace net
