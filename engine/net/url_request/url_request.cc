// Copyright (c) The qv authors.

#include "net/url_request/url_request.h"

#include <atomic>

#include "base/bind.h"
#include "base/logging.h"
#include "net/base/io_buffer.h"
#include "net/base/load_flags.h"
#include "net/base/net_errors.h"
#include "net/url_request/url_request_context.h"
#include "net/url_request/url_request_error_job.h"
#include "net/url_request/url_request_http_job.h"
#include "net/url_request/url_request_job.h"
#include "net/url_request/url_request_job_factory.h"
#include "net/url_request/url_request_redirect_job.h"

namespace net {

namespace {
// Drives one load from Start() to a single completion notice. Start() consults the network
// delegate, BeforeRequestComplete() chooses a job, StartJob() hands it the request's settings, and
// the job reports back through the Notify methods. A redirect drops the job and runs the same path
// again with a longer URL chain. Cancellation and completion meet in status_, is_pending_ and
// has_notified_completion_, so the order in which these change matters. The counter below gives
// requests their identifiers, starting at 1.
std::atomic<uint64_t> g_next_identifier{1};
}  // namespace

void URLRequest::Delegate::OnAuthRequired(URLRequest* request,
                                          AuthChallengeInfo* auth_info) {
  request->CancelAuth();
}

void URLRequest::Delegate::OnCertificateRequested(
    URLRequest* request,
    SSLCertRequestInfo* cert_request_info) {
  request->Cancel();
}

void URLRequest::Delegate::OnSSLCertificateError(URLRequest* request,
                                                 const SSLInfo& ssl_info,
                                                 bool fatal) {
  request->Cancel();
}

URLRequest::URLRequest(const GURL& url,
                       RequestPriority priority,
                       Delegate* delegate,
                       const URLRequestContext* context)
    : context_(context),
      network_delegate_(context ? context->network_delegate() : nullptr),
      delegate_(delegate),
      priority_(priority),
      identifier_(g_next_identifier.fetch_add(1)),
      weak_factory_(this) {
  // The chain is never empty from here on, which original_url() and url() rely on when they take
  // its front and back.
  url_chain_.push_back(url);
}

URLRequest::~URLRequest() {
  // Canceling first lets an unfinished load report its completion before the network delegate
  // hears of the destruction. The job goes last; it is reference counted and may outlive the
  // request, so it has to be detached.
  Cancel();
  if (network_delegate_)
    network_delegate_->NotifyURLRequestDestroyed(this);
  if (job_)
    OrphanJob();
}

void URLRequest::set_method(const std::string& method) {
  if (is_pending_) {
    LOG(ERROR) << "set_method on a started request";
    return;
  }
  method_ = method;
}

void URLRequest::SetReferrer(const std::string& referrer) {
  GURL referrer_url(referrer);
  // Credentials and the fragment never leave in a referrer.
  if (referrer_url.is_valid() &&
      (referrer_url.has_username() || referrer_url.has_password() ||
       referrer_url.has_ref())) {
    GURL::Replacements replacements;
    replacements.ClearUsername();
    replacements.ClearPassword();
    replacements.ClearRef();
    referrer_ = referrer_url.ReplaceComponents(replacements).spec();
  } else {
    referrer_ = referrer;
  }
}

void URLRequest::SetExtraRequestHeaders(const HttpRequestHeaders& headers) {
  extra_request_headers_ = headers;
}

void URLRequest::SetExtraRequestHeaderByName(const std::string& name,
                                             const std::string& value,
                                             bool overwrite) {
  if (overwrite)
    extra_request_headers_.SetHeader(name, value);
  else
    extra_request_headers_.SetHeaderIfMissing(name, value);
}

void URLRequest::RemoveRequestHeaderByName(const std::string& name) {
  extra_request_headers_.RemoveHeader(name);
}

void URLRequest::set_upload(const std::string& bytes) {
  has_upload_ = true;
  upload_ = bytes;
}

int64_t URLRequest::GetExpectedContentSize() const {
  return job_ ? job_->expected_content_size() : -1;
}

int URLRequest::GetResponseCode() const {
  // Headers already copied into response_info_ win; the job is asked only while there are none,
  // and -1 means there is no job either.
  if (response_info_.headers)
    return response_info_.headers->response_code();
  return job_ ? job_->GetResponseCode() : -1;
}

void URLRequest::GetMimeType(std::string* mime_type) const {
  // Cleared first so that without a job the caller gets an empty string, not its old contents.
  mime_type->clear();
  if (job_)
    job_->GetMimeType(mime_type);
}

void URLRequest::GetCharset(std::string* charset) const {
  charset->clear();
  if (job_)
    job_->GetCharset(charset);
}

bool URLRequest::GetResponseHeaderByName(const std::string& name,
                                         std::string* value) const {
  if (!response_info_.headers)
    return false;
  return response_info_.headers->GetNormalizedHeader(name, value);
}

void URLRequest::Start() {
  if (is_pending_) {
    LOG(ERROR) << "URLRequest started twice: " << url().possibly_invalid_spec();
    return;
  }
  if (!context_) {
    status_ = URLRequestStatus(URLRequestStatus::FAILED, ERR_INVALID_ARGUMENT);
    return;
  }
  response_info_.request_time = base::Time::Now();
  is_pending_ = true;
  has_notified_completion_ = false;
  if (network_delegate_) {
    delegate_redirect_url_ = GURL();
    // The answer may come later, so the URL is written to a member, which outlives this call, and
    // the callback holds a weak pointer, which turns it into a no-op once the request is
    // destroyed. Only ERR_IO_PENDING promises a callback; any other result is handled at once.
    int error = network_delegate_->NotifyBeforeURLRequest(
        this,
        base::Bind(&URLRequest::BeforeRequestComplete,
                   weak_factory_.GetWeakPtr()),
        &delegate_redirect_url_);
    if (error == ERR_IO_PENDING)
      return;
    BeforeRequestComplete(error);
    return;
  }
  StartJob(CreateJob());
}

void URLRequest::BeforeRequestComplete(int error) {
  if (!status_.is_success())
    return;  // Canceled while the network delegate thought.
  if (error != OK) {
    // The refusal is run as a job, so it reaches the delegate by the same route as a load that
    // fails.
    StartJob(new URLRequestErrorJob(this, network_delegate_, error));
  } else if (!delegate_redirect_url_.is_empty()) {
    GURL new_url = delegate_redirect_url_;
    delegate_redirect_url_ = GURL();
    // A 307 keeps the method, so a POST redirected by the network delegate stays a POST.
    StartJob(new URLRequestRedirectJob(
        this, network_delegate_, new_url,
        URLRequestRedirectJob::REDIRECT_307_TEMPORARY_REDIRECT, "Delegate"));
  } else {
    StartJob(CreateJob());
  }
}

URLRequestJob* URLRequest::CreateJob() {
  if (!url().is_valid())
    return new URLRequestErrorJob(this, network_delegate_, ERR_INVALID_URL);
  // The factory is asked first and can therefore take over http and https; the built-in HTTP job
  // is only the fallback for these two. Any other scheme nobody claims gets an error job.
  const URLRequestJobFactory* factory = context_->job_factory();
  std::string scheme = url().scheme();
  URLRequestJob* job = nullptr;
  if (factory)
    job = factory->MaybeCreateJobWithProtocolHandler(scheme, this,
                                                     network_delegate_);
  if (!job && (scheme == "http" || scheme == "https"))
    job = URLRequestHttpJob::Factory(this, network_delegate_, scheme);
  if (!job)
    job =
        new URLRequestErrorJob(this, network_delegate_, ERR_UNKNOWN_URL_SCHEME);
  return job;
}

void URLRequest::StartJob(URLRequestJob* job) {
  // job_ takes its reference before anything else touches the new job. Headers, priority and body
  // must be in place, and the old status cleared, before job_->Start(), which may begin to report
  // back. The body is passed as a pointer to upload_, not as a copy.
  job_ = job;
  job_->SetExtraRequestHeaders(extra_request_headers_);
  job_->SetPriority(priority_);
  if (has_upload_)
    job_->SetUpload(&upload_);
  is_pending_ = true;
  is_redirecting_ = false;
  response_info_.was_cached = false;
  status_ = URLRequestStatus();
  job_->Start();
}

void URLRequest::OrphanJob() {
  // The local reference keeps the job alive through Kill() and DetachRequest(), whatever happens
  // to job_ meanwhile. Callers must make sure that job_ is set.
  scoped_refptr<URLRequestJob> job = job_;
  job->Kill();
  job->DetachRequest();
  job_ = nullptr;
}

void URLRequest::PrepareToRestart() {
  OrphanJob();
  response_info_ = HttpResponseInfo();
  response_info_.request_time = base::Time::Now();
  status_ = URLRequestStatus();
  // Start() refuses to run while this is true, so a redirect could not restart the request without
  // the reset.
  is_pending_ = false;
  auth_info_ = nullptr;
}

void URLRequest::Cancel() {
  DoCancel(ERR_ABORTED, SSLInfo());
}

void URLRequest::CancelWithError(int error) {
  DoCancel(error, SSLInfo());
}

void URLRequest::CancelWithSSLError(int error, const SSLInfo& ssl_info) {
  DoCancel(error, ssl_info);
}

void URLRequest::DoCancel(int error, const SSLInfo& ssl_info) {
  // Net errors are negative, so 0 or a positive value cannot describe a failure and is replaced.
  // CancelWithError(0) thus ends as CANCELED with ERR_ABORTED, while ERR_INVALID_URL ends as
  // FAILED.
  if (error >= 0)
    error = ERR_ABORTED;
  // A finished or failed request keeps its status.
  if (!status_.is_success())
    return;
  // Nothing was started, so there is nothing to stop and the request can still be started later.
  if (!is_pending_ && !job_)
    return;
  if (job_ && job_->is_done() &&
      status_.status() == URLRequestStatus::SUCCESS && has_notified_completion_)
    return;
  // The status is set before the job is killed and completion is announced, so both already see
  // the cancellation.
  status_ = URLRequestStatus(error == ERR_ABORTED ? URLRequestStatus::CANCELED
                                                  : URLRequestStatus::FAILED,
                             error);
  // A plain cancel passes an empty SSLInfo, which must not wipe the certificate details already
  // recorded.
  if (ssl_info.is_valid())
    response_info_.ssl_info = ssl_info;
  if (is_pending_ && job_)
    job_->Kill();
  NotifyRequestCompleted();
}

bool URLRequest::Read(IOBuffer* dest, int dest_size, int* bytes_read) {
  *bytes_read = 0;
  if (!job_ || !dest || dest_size < 0) {
    LOG(ERROR) << "URLRequest::Read without a job or buffer";
    return false;
  }
  if (!status_.is_success())
    return false;
  if (job_->is_done())
    return true;  // Nothing left.
  if (dest_size == 0)
    return true;
  bool rv = job_->Read(dest, dest_size, bytes_read);
  // Only a read that ends at once is completed here; one that finishes later is completed by
  // NotifyReadCompleted().
  if (rv && *bytes_read <= 0 && status_.is_success())
    NotifyRequestCompleted();
  return rv;
}

void URLRequest::FollowDeferredRedirect() {
  if (job_)
    job_->FollowDeferredRedirect();
}

void URLRequest::SetAuth(const AuthCredentials& credentials) {
  // An answer that comes when the job is not waiting for credentials is dropped.
  if (job_ && job_->NeedsAuth())
    job_->SetAuth(credentials);
}

void URLRequest::CancelAuth() {
  if (job_ && job_->NeedsAuth())
    job_->CancelAuth();
}

void URLRequest::ContinueWithCertificate(X509Certificate* client_cert) {
  if (job_)
    job_->ContinueWithCertificate(client_cert);
}

void URLRequest::ContinueDespiteLastError() {
  if (job_)
    job_->ContinueDespiteLastError();
}

URLRequest::UserData* URLRequest::GetUserData(const void* key) const {
  auto it = user_data_.find(key);
  return it == user_data_.end() ? nullptr : it->second.get();
}

void URLRequest::SetUserData(const void* key, UserData* data) {
  user_data_[key].reset(data);
}

void URLRequest::NotifyReceivedRedirect(const RedirectInfo& redirect_info,
                                        bool* defer) {
  // Stays true while a deferred redirect waits; StartJob() or completion clears it.
  is_redirecting_ = true;
  if (delegate_)
    delegate_->OnReceivedRedirect(this, redirect_info, defer);
}

int URLRequest::Redirect(const RedirectInfo& redirect_info) {
  // The limit starts at 20 and drops by one per followed redirect, so the 20th still passes and
  // the 21st fails. Both checks run before any state changes, leaving the request as it was on
  // error.
  if (redirect_limit_ <= 0)
    return ERR_TOO_MANY_REDIRECTS;
  if (!redirect_info.new_url.is_valid())
    return ERR_INVALID_URL;
  // Whether the target is allowed was the job's call (IsSafeRedirect());
  // network jobs ask the job factory's IsSafeRedirectTarget() there.
  if (network_delegate_)
    network_delegate_->NotifyBeforeRedirect(this, redirect_info.new_url);

  // Runs before the body is cleared below, because the old job was given a pointer to upload_.
  PrepareToRestart();
  if (redirect_info.new_method != method_) {
    // A switch to GET drops the body and the headers that describe it.
    if (redirect_info.new_method == "GET") {
      has_upload_ = false;
      upload_.clear();
      extra_request_headers_.RemoveHeader(HttpRequestHeaders::kContentLength);
      extra_request_headers_.RemoveHeader(HttpRequestHeaders::kContentType);
      extra_request_headers_.RemoveHeader(HttpRequestHeaders::kOrigin);
    }
    method_ = redirect_info.new_method;
  }
  referrer_ = redirect_info.new_referrer;
  first_party_for_cookies_ = redirect_info.new_first_party_for_cookies;
  // Must precede Start(), which loads the last URL of the chain.
  url_chain_.push_back(redirect_info.new_url);
  --redirect_limit_;
  Start();
  return OK;
}

void URLRequest::NotifyAuthRequired(AuthChallengeInfo* auth_info) {
  // Holding a reference keeps the challenge available if the network delegate answers later.
  auth_info_ = auth_info;
  NetworkDelegate::AuthRequiredResponse rv =
      NetworkDelegate::AUTH_REQUIRED_RESPONSE_NO_ACTION;
  if (network_delegate_) {
    rv = network_delegate_->NotifyAuthRequired(
        this, *auth_info,
        base::Bind(&URLRequest::NotifyAuthRequiredComplete,
                   weak_factory_.GetWeakPtr()),
        &auth_credentials_);
  }
  if (rv != NetworkDelegate::AUTH_REQUIRED_RESPONSE_IO_PENDING)
    NotifyAuthRequiredComplete(rv);
}

void URLRequest::NotifyAuthRequiredComplete(
    NetworkDelegate::AuthRequiredResponse result) {
  switch (result) {
    case NetworkDelegate::AUTH_REQUIRED_RESPONSE_NO_ACTION:
      // The network delegate has no opinion, so the request's own delegate decides; its default
      // implementation cancels the authentication.
      if (delegate_)
        delegate_->OnAuthRequired(this, auth_info_.get());
      break;
    case NetworkDelegate::AUTH_REQUIRED_RESPONSE_SET_AUTH:
      SetAuth(auth_credentials_);
      break;
    case NetworkDelegate::AUTH_REQUIRED_RESPONSE_CANCEL_AUTH:
      CancelAuth();
      break;
    case NetworkDelegate::AUTH_REQUIRED_RESPONSE_IO_PENDING:
      break;
  }
}

void URLRequest::NotifyCertificateRequested(
    SSLCertRequestInfo* cert_request_info) {
  if (delegate_)
    delegate_->OnCertificateRequested(this, cert_request_info);
}

void URLRequest::NotifySSLCertificateError(const SSLInfo& ssl_info,
                                           bool fatal) {
  if (delegate_)
    delegate_->OnSSLCertificateError(this, ssl_info, fatal);
}

void URLRequest::NotifyHeadersComplete() {
  if (!job_)
    return;
  // GetResponseInfo() may overwrite the whole structure, so the time noted at the start is saved
  // and put back if the job supplied none.
  base::Time request_time = response_info_.request_time;
  job_->GetResponseInfo(&response_info_);
  if (response_info_.request_time.is_null())
    response_info_.request_time = request_time;
  if (response_info_.response_time.is_null())
    response_info_.response_time = base::Time::Now();
}

void URLRequest::NotifyResponseStarted() {
  if (!has_notified_completion_ && status_.is_success() && network_delegate_)
    network_delegate_->NotifyResponseStarted(this);
  // A request that failed before its headers gets no reads, so it is completed here. After a
  // cancel the notice has already gone out and both branches are skipped, yet the delegate is
  // still called.
  if (!has_notified_completion_ && !status_.is_success())
    NotifyRequestCompleted();
  if (delegate_)
    delegate_->OnResponseStarted(this);
  // |this| may be gone here.
}

void URLRequest::NotifyReadCompleted(int bytes_read) {
  // A count of 4096 is just passed on; 0 (the end) or -1 (an error) also completes the request.
  if (bytes_read <= 0)
    NotifyRequestCompleted();
  if (delegate_)
    delegate_->OnReadCompleted(this, bytes_read);
  // |this| may be gone here.
}

void URLRequest::NotifyRequestCompleted() {
  // Several paths can end a load, for example a cancel followed by a last OnReadCompleted(-1).
  // This check lets only the first notify the network delegate; Start() rearms it.
  if (has_notified_completion_)
    return;
  is_pending_ = false;
  is_redirecting_ = false;
  has_notified_completion_ = true;
  // The flag is false when the request ended before it had a job, such as a cancel while the
  // network delegate was still deciding.
  if (network_delegate_)
    network_delegate_->NotifyCompleted(this, job_ != nullptr);
}

bool URLRequest::CanGetCookies(const CookieList& cookie_list) const {
  // The load flag wins and the network delegate is not even asked; without a delegate, cookies are
  // allowed.
  if (load_flags_ & LOAD_DO_NOT_SEND_COOKIES)
    return false;
  if (network_delegate_)
    return network_delegate_->CanGetCookies(*this, cookie_list);
  return true;
}

bool URLRequest::CanSetCookie(const std::string& cookie_line,
                              CookieOptions* options) const {
  if (load_flags_ & LOAD_DO_NOT_SAVE_COOKIES)
    return false;
  if (network_delegate_)
    return network_delegate_->CanSetCookie(*this, cookie_line, options);
  return true;
}

}  // namespace net
