// Copyright (c) The qv authors.

#include "net/url_request/url_request_job.h"

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "net/base/io_buffer.h"
#include "net/base/network_delegate.h"
#include "net/http/http_response_headers.h"
#include "net/http/http_response_info.h"
#include "net/url_request/url_request.h"

namespace net {

// Carries one request through its response head, redirects, body reads and completion, with
// virtual hooks supplying the data. NotifyHeadersComplete() chooses between a redirect, an auth
// challenge and a started response; Read() then gets bytes at once or through a later
// NotifyReadComplete(). A failure goes through NotifyDone(), which records it on the request and
// posts CompleteNotifyDone() to tell the delegate. DetachRequest() clears the raw request_
// pointer, so it has to be tested again after a call that can run delegate code, and done_ lets
// the job finish just once.
URLRequestJob::URLRequestJob(URLRequest* request,
                             NetworkDelegate* network_delegate)
    : request_(request),
      network_delegate_(network_delegate),
      weak_factory_(this) {}

URLRequestJob::~URLRequestJob() = default;

void URLRequestJob::Kill() {
  // Drops a completion posted earlier. This has to come before NotifyCanceled(), whose own task is
  // bound to a new weak pointer and would otherwise be dropped as well.
  weak_factory_.InvalidateWeakPtrs();
  NotifyCanceled();
}

void URLRequestJob::DetachRequest() {
  // Cleared before the hook runs, so a subclass already sees a null request() inside
  // OnDetachRequest().
  request_ = nullptr;
  OnDetachRequest();
}

bool URLRequestJob::Read(IOBuffer* buf, int buf_size, int* bytes_read) {
  *bytes_read = 0;
  if (done_ || !request_)
    return false;
  if (read_pending_) {
    LOG(ERROR) << "A second read while one is pending";
    return false;
  }
  int n = 0;
  bool rv = ReadRawData(buf, buf_size, &n);
  // False means either waiting or failed, and only the request's status tells which. A subclass
  // therefore has to set IO_PENDING before it returns false, or the read ends the job with
  // ERR_FAILED.
  if (!rv) {
    if (GetStatus().is_io_pending()) {
      read_pending_ = true;
    } else if (request_ && request_->status().is_success()) {
      // A job that failed without saying why.
      NotifyDone(URLRequestStatus(URLRequestStatus::FAILED, ERR_FAILED));
    }
    return false;
  }
  // The count comes from a subclass. For a 4096-byte buffer, 5000 or -1 ends the job with
  // ERR_FAILED instead of being passed to the caller.
  if (n < 0 || n > buf_size) {
    NotifyDone(URLRequestStatus(URLRequestStatus::FAILED, ERR_FAILED));
    return false;
  }
  *bytes_read = n;
  if (n > 0 && network_delegate_ && request_)
    network_delegate_->NotifyRawBytesRead(*request_, n);
  if (n == 0)
    MarkDoneAtEndOfBody();
  return true;
}

bool URLRequestJob::ReadRawData(IOBuffer* buf, int buf_size, int* bytes_read) {
  *bytes_read = 0;
  return true;
}

bool URLRequestJob::GetMimeType(std::string* mime_type) const {
  return false;
}

bool URLRequestJob::GetCharset(std::string* charset) {
  return false;
}

void URLRequestJob::GetResponseInfo(HttpResponseInfo* info) {}

int URLRequestJob::GetResponseCode() const {
  return -1;
}

bool URLRequestJob::IsRedirectResponse(GURL* location, int* http_status_code) {
  if (!request_)
    return false;
  // Location may be relative, so it is resolved against the current URL: from /a/b, the value "c"
  // leads to /a/c. Both outputs are written only when the answer is true.
  HttpResponseHeaders* headers = request_->response_headers();
  std::string value;
  if (!headers || !headers->IsRedirect(&value))
    return false;
  *location = request_->url().Resolve(value);
  *http_status_code = headers->response_code();
  return true;
}

bool URLRequestJob::IsSafeRedirect(const GURL& location) {
  return true;
}

bool URLRequestJob::CopyFragmentOnRedirect(const GURL& location) const {
  return true;
}

bool URLRequestJob::NeedsAuth() {
  return false;
}

void URLRequestJob::GetAuthChallengeInfo(
    scoped_refptr<AuthChallengeInfo>* result) {
  *result = nullptr;
}

void URLRequestJob::SetAuth(const AuthCredentials& credentials) {
  LOG(WARNING) << "SetAuth on a job without authentication";
}

void URLRequestJob::CancelAuth() {
  LOG(WARNING) << "CancelAuth on a job without authentication";
}

void URLRequestJob::ContinueWithCertificate(X509Certificate* client_cert) {}

void URLRequestJob::ContinueDespiteLastError() {}

void URLRequestJob::FollowDeferredRedirect() {
  if (!request_ || deferred_redirect_info_.status_code == -1)
    return;
  // The redirect is taken out of the member first, so the request acts on a private copy while the
  // job no longer holds it as waiting.
  RedirectInfo info = deferred_redirect_info_;
  deferred_redirect_info_ = RedirectInfo();
  // Redirect() may release the request's reference to this job, which NotifyDone() below still
  // needs.
  scoped_refptr<URLRequestJob> self(this);
  int rv = request_->Redirect(info);
  if (rv != OK)
    NotifyDone(URLRequestStatus(URLRequestStatus::FAILED, rv));
}

void URLRequestJob::NotifyHeadersComplete() {
  // has_handled_response_ blocks a second head once the response has started. Redirects and auth
  // challenges leave it false, so a head that follows an answered challenge still gets through.
  if (!request_ || !request_->has_delegate() || done_ || has_handled_response_)
    return;
  // The delegate may drop the request (and with it this job) below.
  scoped_refptr<URLRequestJob> self(this);
  if (GetStatus().is_io_pending())
    SetStatus(URLRequestStatus());
  // Has to precede the redirect check, because the base IsRedirectResponse() reads the headers
  // from the request.
  request_->NotifyHeadersComplete();
  if (!request_)
    return;

  GURL new_location;
  int http_status_code;
  if (IsRedirectResponse(&new_location, &http_status_code)) {
    if (!new_location.is_valid()) {
      NotifyDone(URLRequestStatus(URLRequestStatus::FAILED, ERR_INVALID_URL));
      return;
    }
    if (!IsSafeRedirect(new_location)) {
      NotifyDone(
          URLRequestStatus(URLRequestStatus::FAILED, ERR_UNSAFE_REDIRECT));
      return;
    }
    // A redirect without a fragment keeps the original's.
    if (!new_location.has_ref() && request_->url().has_ref() &&
        CopyFragmentOnRedirect(new_location)) {
      // For example, /x#top redirected to /y continues as /y#top.
      GURL::Replacements replacements;
      std::string ref = request_->url().ref();
      replacements.SetRefStr(ref);
      new_location = new_location.ReplaceComponents(replacements);
    }
    RedirectInfo info;
    info.status_code = http_status_code;
    info.new_method =
        RedirectInfo::ComputeMethod(request_->method(), http_status_code);
    info.new_url = new_location;
    // A request that is its own first party, such as a top-level page, takes the new URL as first
    // party; one made on behalf of another page keeps that page.
    info.new_first_party_for_cookies =
        request_->first_party_for_cookies() == request_->url()
            ? new_location
            : request_->first_party_for_cookies();
    // The referrer is dropped when leaving a secure page for a plain one.
    info.new_referrer =
        request_->url().SchemeIsSecure() && !new_location.SchemeIsSecure()
            ? std::string()
            : request_->referrer();
    // Stored before the delegate is asked, because FollowDeferredRedirect() reads it from here,
    // whether it runs right below or much later after a deferral.
    deferred_redirect_info_ = info;
    bool defer = false;
    request_->NotifyReceivedRedirect(info, &defer);
    // The delegate may have canceled or dropped the request during the notice; the redirect is
    // then not followed.
    if (!request_ || !request_->status().is_success())
      return;
    if (!defer)
      FollowDeferredRedirect();
    return;
  }

  // A job that needs auth but offers no challenge falls through, and its response is delivered
  // like an ordinary one.
  if (NeedsAuth()) {
    scoped_refptr<AuthChallengeInfo> auth_info;
    GetAuthChallengeInfo(&auth_info);
    if (auth_info) {
      request_->NotifyAuthRequired(auth_info.get());
      return;
    }
  }

  // Set before the notice, so that a failure from here on is reported as a failed read and not as
  // a second response start.
  has_handled_response_ = true;
  request_->NotifyResponseStarted();
}

void URLRequestJob::NotifyDone(const URLRequestStatus& status) {
  if (done_)
    return;
  done_ = true;
  if (request_) {
    // The first failure wins. is_success() also covers IO_PENDING, so a waiting request takes the
    // new error, while one already CANCELED keeps that status when a FAILED arrives.
    if (!status.is_success() && request_->status().is_success())
      request_->set_status(status);
    else if (request_->status().is_io_pending())
      request_->set_status(URLRequestStatus());
  }
  // Later, so that the delegate is never re-entered from inside a call.
  base::MessageLoop::current()->PostTask(
      FROM_HERE, base::Bind(&URLRequestJob::CompleteNotifyDone,
                            weak_factory_.GetWeakPtr()));
}

void URLRequestJob::MarkDoneAtEndOfBody() {
  if (done_)
    return;
  if (request_ && request_->status().is_io_pending())
    request_->set_status(URLRequestStatus());
  // The request has already failed, so the delegate must still hear of it. Passing a success
  // status leaves the recorded error alone and just posts the completion.
  if (!request_ || !request_->status().is_success()) {
    NotifyDone(URLRequestStatus());
    return;
  }
  // No read is pending (the one that met the end is being reported) and the
  // request reports its completion on return, after which a cancel changes
  // nothing: the task NotifyDone() posts would find nothing to do.
  done_ = true;
}

void URLRequestJob::CompleteNotifyDone() {
  if (!request_ || !request_->has_delegate())
    return;
  if (request_->status().is_success()) {
    // A read that was waiting when the job ended normally gets its 0.
    if (read_pending_) {
      read_pending_ = false;
      request_->NotifyReadCompleted(0);
    }
    return;
  }
  read_pending_ = false;
  // The error itself is in the request's status; this only picks the notice that carries it.
  // Before the response has started that is NotifyResponseStarted(), afterwards a read result of
  // -1.
  if (has_handled_response_) {
    request_->NotifyReadCompleted(-1);
  } else {
    has_handled_response_ = true;
    request_->NotifyResponseStarted();
  }
}

void URLRequestJob::NotifyStartError(const URLRequestStatus& status) {
  NotifyDone(status);
}

void URLRequestJob::NotifyCanceled() {
  if (!done_)
    NotifyDone(URLRequestStatus(URLRequestStatus::CANCELED, ERR_ABORTED));
}

void URLRequestJob::NotifyReadComplete(int bytes_read) {
  if (!request_ || !request_->has_delegate() || done_)
    return;
  // Cleared before the delegate is told, so that it can call Read() again from within its
  // callback.
  read_pending_ = false;
  if (GetStatus().is_io_pending())
    SetStatus(URLRequestStatus());
  scoped_refptr<URLRequestJob> self(this);
  if (bytes_read > 0 && network_delegate_)
    network_delegate_->NotifyRawBytesRead(*request_, bytes_read);
  // The negative value itself is not passed on: -7 becomes ERR_FAILED, unless the request already
  // holds a failure. A subclass with a precise error should hand it to NotifyDone().
  if (bytes_read < 0) {
    NotifyDone(URLRequestStatus(URLRequestStatus::FAILED, ERR_FAILED));
    return;  // CompleteNotifyDone reports the error.
  }
  if (bytes_read == 0)
    MarkDoneAtEndOfBody();
  // Comes last, once status and done_ are settled, since the delegate may start another read or
  // drop the request here.
  if (request_)
    request_->NotifyReadCompleted(bytes_read);
}

void URLRequestJob::NotifyCertificateRequested(
    SSLCertRequestInfo* cert_request_info) {
  if (request_)
    request_->NotifyCertificateRequested(cert_request_info);
}

void URLRequestJob::NotifySSLCertificateError(const SSLInfo& ssl_info,
                                              bool fatal) {
  if (request_)
    request_->NotifySSLCertificateError(ssl_info, fatal);
}

bool URLRequestJob::CanGetCookies(const CookieList& cookie_list) const {
  return request_ && request_->CanGetCookies(cookie_list);
}

bool URLRequestJob::CanSetCookie(const std::string& cookie_line,
                                 CookieOptions* options) const {
  return request_ && request_->CanSetCookie(cookie_line, options);
}

// Once detached, the answer is neither success nor pending, so callers testing for IO_PENDING take
// the failure path.
const URLRequestStatus URLRequestJob::GetStatus() {
  if (request_)
    return request_->status();
  return URLRequestStatus(URLRequestStatus::FAILED, ERR_ABORTED);
}

// IO_PENDING counts as success in is_success(), so a canceled request cannot be put back to
// waiting either.
void URLRequestJob::SetStatus(const URLRequestStatus& status) {
  if (!request_)
    return;
  // A canceled or failed request stays so.
  if (!request_->status().is_success() && status.is_success())
    return;
  request_->set_status(status);
}

}  // namespace net
