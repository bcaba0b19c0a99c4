// Copyright (c) The qv authors.

#include "net/url_request/url_request_redirect_job.h"

#include "base/bind.h"
#include "base/location.h"
#include "base/message_loop/message_loop.h"
#include "base/strings/string_number_conversions.h"
#include "net/http/http_response_info.h"
#include "net/http/http_util.h"

namespace net {

// Answers a request with a made-up redirect head and no network access. Start() posts
// StartAsync(), which builds the headers and calls NotifyHeadersComplete(); the base class then
// asks IsRedirectResponse() for the destination and follows it. The target comes straight from the
// constructor's arguments, not from parsing the Location text.
URLRequestRedirectJob::URLRequestRedirectJob(URLRequest* request,
                                             NetworkDelegate* network_delegate,
                                             const GURL& redirect_destination,
                                             ResponseCode response_code,
                                             const std::string& redirect_reason)
    : URLRequestJob(request, network_delegate),
      redirect_destination_(redirect_destination),
      response_code_(response_code),
      redirect_reason_(redirect_reason),
      weak_factory_(this) {}

URLRequestRedirectJob::~URLRequestRedirectJob() = default;

void URLRequestRedirectJob::Start() {
  base::MessageLoop::current()->PostTask(
      FROM_HERE, base::Bind(&URLRequestRedirectJob::StartAsync,
                            weak_factory_.GetWeakPtr()));
}

void URLRequestRedirectJob::Kill() {
  // This factory is separate from the base class's and guards only the posted StartAsync().
  // Invalidating it keeps a killed job from still announcing its redirect.
  weak_factory_.InvalidateWeakPtrs();
  URLRequestJob::Kill();
}

void URLRequestRedirectJob::StartAsync() {
  // With REDIRECT_302_FOUND the status line reads "HTTP/1.1 302 Found".
  std::string text =
      "HTTP/1.1 " + base::IntToString(response_code_) + " " +
      (response_code_ == REDIRECT_302_FOUND ? "Found" : "Temporary Redirect") +
      "\r\nLocation: " + redirect_destination_.spec() +
      "\r\nNon-Authoritative-Reason: " + redirect_reason_ + "\r\n\r\n";
  // Has to be set before the notice below, during which GetResponseInfo() hands these headers out.
  fake_headers_ = new HttpResponseHeaders(HttpUtil::AssembleRawHeaders(text));
  NotifyHeadersComplete();
}

void URLRequestRedirectJob::GetResponseInfo(HttpResponseInfo* info) {
  info->headers = fake_headers_;
}

bool URLRequestRedirectJob::IsRedirectResponse(GURL* location,
                                               int* http_status_code) {
  *location = redirect_destination_;
  *http_status_code = response_code_;
  return true;
}

// A request for /x#top sent to /y therefore goes to /y, without "#top".
bool URLRequestRedirectJob::CopyFragmentOnRedirect(const GURL& location) const {
  // The destination is exact.
  return false;
}

int URLRequestRedirectJob::GetResponseCode() const {
  return response_code_;
}

}  // namespace net
