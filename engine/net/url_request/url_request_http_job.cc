// Copyright (c) The qv authors.

#include "net/url_request/url_request_http_job.h"

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/strings/string_util.h"
#include "net/base/io_buffer.h"
#include "net/base/load_flags.h"
#include "net/base/net_errors.h"
#include "net/base/network_delegate.h"
#include "net/cookies/cookie_store.h"
#include "net/http/http_auth_handler_factory.h"
#include "net/http/http_response_headers.h"
#include "net/http/http_transaction.h"
#include "net/http/http_transaction_factory.h"
#include "net/url_request/url_request.h"
#include "net/url_request/url_request_context.h"
#include "net/url_request/url_request_error_job.h"
#include "net/url_request/url_request_job_factory.h"

namespace net {

// Drives one HTTP exchange as a chain of steps that may each finish later: Start fills
// request_info_, cookies are looked up, the network delegate may edit or hold the headers, then
// the transaction starts. OnStartCompleted is the meeting point for the first start and for
// restarts after credentials or an accepted certificate error. From there a response goes past the
// delegate and cookie storage to the request, and ReadRawData then pulls the body. Callbacks into
// the job are bound to weak pointers, so Kill can cut the chain at any step.
URLRequestJob* URLRequestHttpJob::Factory(URLRequest* request,
                                          NetworkDelegate* network_delegate,
                                          const std::string& scheme) {
  if (!request->context() || !request->context()->http_transaction_factory())
    return new URLRequestErrorJob(request, network_delegate,
                                  ERR_UNKNOWN_URL_SCHEME);
  return new URLRequestHttpJob(request, network_delegate);
}

URLRequestHttpJob::URLRequestHttpJob(URLRequest* request,
                                     NetworkDelegate* network_delegate)
    : URLRequestJob(request, network_delegate), weak_factory_(this) {}

URLRequestHttpJob::~URLRequestHttpJob() = default;

// Copies the body into the job, so the caller's string need not outlive the call; request_info_
// then points at that copy. The pointer must not be null.
void URLRequestHttpJob::SetUpload(const std::string* upload) {
  upload_ = *upload;
  request_info_.upload = &upload_;
}

// Merges into the headers collected so far. To win over the context's defaults, these must be in
// place before Start, which fills User-Agent and Accept-Language only where they are missing.
void URLRequestHttpJob::SetExtraRequestHeaders(
    const HttpRequestHeaders& headers) {
  request_info_.extra_headers.MergeFrom(headers);
}

// The URL and load flags must be copied before the last call, because the cookie step reads both
// from request_info_. A non-empty referrer replaces a Referer set earlier, unlike the two defaults
// below it.
void URLRequestHttpJob::Start() {
  URLRequest* r = request();
  request_info_.url = r->url();
  request_info_.method = r->method();
  request_info_.load_flags = r->load_flags();
  if (!r->referrer().empty())
    request_info_.extra_headers.SetHeader(HttpRequestHeaders::kReferer,
                                          r->referrer());
  const URLRequestContext* context = r->context();
  std::string user_agent = context->GetUserAgent(r->url());
  if (!user_agent.empty())
    request_info_.extra_headers.SetHeaderIfMissing(
        HttpRequestHeaders::kUserAgent, user_agent);
  std::string accept_language = context->GetAcceptLanguage();
  if (!accept_language.empty())
    request_info_.extra_headers.SetHeaderIfMissing(
        HttpRequestHeaders::kAcceptLanguage, accept_language);
  AddCookieHeaderAndStart();
}

void URLRequestHttpJob::Kill() {
  // Invalidated first, so that cookie, delegate, transaction and posted callbacks still under way
  // find no job once the transaction is gone.
  weak_factory_.InvalidateWeakPtrs();
  transaction_.reset();
  URLRequestJob::Kill();
}

// Asks the store twice: first for the cookie list, which CanGetCookies judges, then for the
// finished header line. With no store, no cookies, a refusal or LOAD_DO_NOT_SEND_COOKIES, the
// request still goes out, just without cookies from the store.
void URLRequestHttpJob::AddCookieHeaderAndStart() {
  CookieStore* store = request()->context()->cookie_store();
  if (!store || (request_info_.load_flags & LOAD_DO_NOT_SEND_COOKIES)) {
    StartTransaction();
    return;
  }
  base::WeakPtr<URLRequestHttpJob> weak = weak_factory_.GetWeakPtr();
  store->GetAllCookiesForURLAsync(
      request_info_.url,
      base::Bind(
          [](base::WeakPtr<URLRequestHttpJob> job, const CookieList& list) {
            // A lambda gets no automatic cancellation from a bound weak pointer, so it has to test
            // the job itself. The method bound further down is dropped by Bind when the job is
            // gone.
            if (!job)
              return;
            if (list.empty() || !job->CanGetCookies(list)) {
              job->StartTransaction();
              return;
            }
            CookieOptions options;
            // HttpOnly cookies are hidden from scripts, not from servers, so they belong in the
            // request header.
            options.set_include_httponly();
            job->request()
                ->context()
                ->cookie_store()
                ->GetCookiesWithOptionsAsync(
                    job->request_info_.url, options,
                    base::Bind(&URLRequestHttpJob::OnCookiesLoaded, job));
          },
          weak));
}

// An empty line leaves any Cookie header from the extra headers as it is; a non-empty one replaces
// it.
void URLRequestHttpJob::OnCookiesLoaded(const std::string& cookie_line) {
  if (!cookie_line.empty())
    request_info_.extra_headers.SetHeader(HttpRequestHeaders::kCookie,
                                          cookie_line);
  StartTransaction();
}

// The delegate gets a pointer to the live headers and may change them. With ERR_IO_PENDING the job
// waits until the delegate runs the callback; any other result continues at once through the same
// method.
void URLRequestHttpJob::StartTransaction() {
  if (network_delegate()) {
    int rv = network_delegate()->NotifyBeforeSendHeaders(
        request(),
        base::Bind(&URLRequestHttpJob::MaybeStartTransactionInternal,
                   weak_factory_.GetWeakPtr()),
        &request_info_.extra_headers);
    if (rv == ERR_IO_PENDING)
      return;
    MaybeStartTransactionInternal(rv);
    return;
  }
  MaybeStartTransactionInternal(OK);
}

void URLRequestHttpJob::MaybeStartTransactionInternal(int result) {
  if (result != OK) {
    NotifyStartError(URLRequestStatus(URLRequestStatus::FAILED, result));
    return;
  }
  // Reported only after the delegate has agreed, so these are the headers including its edits.
  if (network_delegate())
    network_delegate()->NotifySendHeaders(request(),
                                          request_info_.extra_headers);
  int rv = request()->context()->http_transaction_factory()->CreateTransaction(
      request()->priority(), &transaction_);
  // A failed creation skips the start and shares the posted report below, so OnStartCompleted can
  // run with no transaction.
  if (rv == OK) {
    rv = transaction_->Start(&request_info_,
                             base::Bind(&URLRequestHttpJob::OnStartCompleted,
                                        weak_factory_.GetWeakPtr()),
                             BoundNetLog());
  }
  if (rv == ERR_IO_PENDING)
    return;
  // Report asynchronously, as the engine's jobs do.
  base::MessageLoop::current()->PostTask(
      FROM_HERE, base::Bind(&URLRequestHttpJob::OnStartCompleted,
                            weak_factory_.GetWeakPtr(), rv));
}

// Runs after the first start and again after SetAuth or ContinueDespiteLastError, so the delegate
// sees the headers of each response, a 401 as well as the page that follows it.
void URLRequestHttpJob::OnStartCompleted(int result) {
  if (!request())
    return;
  if (result == OK) {
    if (network_delegate()) {
      const HttpResponseInfo* info = transaction_->GetResponseInfo();
      // Besides its verdict, the delegate may supply replacement headers, which GetResponseInfo
      // hands out, and one redirect target that IsSafeRedirect then accepts whatever its scheme.
      int rv = network_delegate()->NotifyHeadersReceived(
          request(),
          base::Bind(&URLRequestHttpJob::OnHeadersReceivedCallback,
                     weak_factory_.GetWeakPtr()),
          info ? info->headers.get() : nullptr, &override_response_headers_,
          &allowed_unsafe_redirect_url_);
      if (rv == ERR_IO_PENDING)
        return;
      OnHeadersReceivedCallback(rv);
      return;
    }
    SaveCookiesAndNotifyHeadersComplete();
    return;
  }
  // A certificate error does not end the job: the transaction is kept so that
  // ContinueDespiteLastError can resume it. Without a transaction there is nothing to resume, and
  // the error is reported as a plain failure.
  if (IsCertificateError(result) && transaction_) {
    const HttpResponseInfo* info = transaction_->GetResponseInfo();
    SSLInfo ssl_info = info ? info->ssl_info : SSLInfo();
    ssl_info.cert_error = result;
    // Adds the bit for this error to the status bits already there instead of replacing them.
    ssl_info.cert_status |= MapNetErrorToCertStatus(result);
    // No host here is pinned or HSTS-listed, so errors can be overridden.
    NotifySSLCertificateError(ssl_info, false);
    return;
  }
  NotifyStartError(URLRequestStatus(URLRequestStatus::FAILED, result));
}

void URLRequestHttpJob::OnHeadersReceivedCallback(int result) {
  if (result != OK) {
    NotifyStartError(URLRequestStatus(URLRequestStatus::FAILED, result));
    return;
  }
  SaveCookiesAndNotifyHeadersComplete();
}

// Hands cookies to the store before the request hears of the headers, so they are already queued
// when it reacts, for instance by following a redirect. The writes are not waited for.
void URLRequestHttpJob::SaveCookiesAndNotifyHeadersComplete() {
  const HttpResponseInfo* info = response_info();
  CookieStore* store = request()->context()->cookie_store();
  if (info && info->headers && store &&
      !(request_info_.load_flags & LOAD_DO_NOT_SAVE_COOKIES)) {
    void* iter = nullptr;
    std::string line;
    while (info->headers->EnumerateHeader(&iter, "Set-Cookie", &line)) {
      // Made afresh for each cookie, since CanSetCookie gets a pointer to the options and could
      // otherwise carry a change over to the next one.
      CookieOptions options;
      options.set_include_httponly();
      if (CanSetCookie(line, &options))
        store->SetCookieWithOptionsAsync(request_info_.url, line, options,
                                         CookieStore::SetCookiesCallback());
    }
  }
  NotifyHeadersComplete();
}

// Reports the headers again without going through cookie storage; CancelAuth posts it.
void URLRequestHttpJob::NotifyHeadersCompleteAgain() {
  NotifyHeadersComplete();
}

// Null until a transaction exists and again after Kill, so callers have to test it.
const HttpResponseInfo* URLRequestHttpJob::response_info() const {
  return transaction_ ? transaction_->GetResponseInfo() : nullptr;
}

// Leaves |info| untouched when there is no response. Replacement headers go into the caller's copy
// only; the transaction keeps its own.
void URLRequestHttpJob::GetResponseInfo(HttpResponseInfo* info) {
  const HttpResponseInfo* response = response_info();
  if (!response)
    return;
  *info = *response;
  if (override_response_headers_)
    info->headers = override_response_headers_;
}

int URLRequestHttpJob::GetResponseCode() const {
  const HttpResponseInfo* info = response_info();
  return info && info->headers ? info->headers->response_code() : -1;
}

bool URLRequestHttpJob::GetMimeType(std::string* mime_type) const {
  const HttpResponseInfo* info = response_info();
  return info && info->headers && info->headers->GetMimeType(mime_type);
}

bool URLRequestHttpJob::GetCharset(std::string* charset) {
  const HttpResponseInfo* info = response_info();
  return info && info->headers && info->headers->GetCharset(charset);
}

// Web and WebSocket schemes pass directly. Any other scheme is left to the job factory, and is
// refused when there is none.
bool URLRequestHttpJob::IsSafeRedirect(const GURL& location) {
  if (location == allowed_unsafe_redirect_url_)
    return true;
  if (!(location.SchemeIs("http") || location.SchemeIs("https") ||
        location.SchemeIs("ws") || location.SchemeIs("wss"))) {
    const URLRequestJobFactory* factory =
        request() ? request()->context()->job_factory() : nullptr;
    return factory && factory->IsSafeRedirectTarget(location);
  }
  return true;
}

// Takes the first challenge with a supported scheme, in header order, not the strongest. |result|
// is written only on success.
bool URLRequestHttpJob::ParseChallenge(
    scoped_refptr<AuthChallengeInfo>* result) const {
  const HttpResponseInfo* info = response_info();
  if (!info || !info->headers)
    return false;
  int code = info->headers->response_code();
  if (code != 401 && code != 407)
    return false;
  HttpAuthHandlerFactory* factory =
      request()->context()->http_auth_handler_factory();
  const char* header = code == 407 ? "Proxy-Authenticate" : "WWW-Authenticate";
  void* iter = nullptr;
  std::string challenge;
  while (info->headers->EnumerateHeader(&iter, header, &challenge)) {
    // A challenge without parameters has no space; find then gives npos and substr keeps the whole
    // text as the scheme.
    size_t sp = challenge.find(' ');
    std::string scheme = base::ToLowerASCII(challenge.substr(0, sp));
    // Negotiate uses the process's own credentials, tried by the
    // transaction for whitelisted servers; the user is never asked for it.
    bool supported = scheme != "negotiate" &&
                     (factory ? factory->IsSchemeSupported(scheme)
                              : (scheme == "basic" || scheme == "digest"));
    if (!supported)
      continue;
    scoped_refptr<AuthChallengeInfo> auth(new AuthChallengeInfo);
    auth->is_proxy = code == 407;
    auth->scheme = scheme;
    auth->challenger = auth->is_proxy && !info->proxy_server.IsEmpty()
                           ? info->proxy_server
                           : HostPortPair::FromURL(request()->url());
    // Lowercasing keeps the length, so the position found in the copy also fits the original, from
    // which the realm is cut with its case intact.
    size_t realm = base::ToLowerASCII(challenge).find("realm=");
    if (realm != std::string::npos) {
      std::string value = challenge.substr(realm + 6);
      if (!value.empty() && value[0] == '"') {
        // For realm="a b", the value starts at the opening quote and the closing one is at 4, so 3
        // characters from index 1 give: a b. Without a closing quote the rest of the line is
        // taken.
        size_t end = value.find('"', 1);
        value = value.substr(
            1, end == std::string::npos ? std::string::npos : end - 1);
      } else {
        value = value.substr(0, value.find_first_of(", "));
      }
      auth->realm = value;
    }
    *result = auth;
    return true;
  }
  return false;
}

// False after CancelAuth, which is what lets the 401 or 407 body through as an ordinary response.
bool URLRequestHttpJob::NeedsAuth() {
  if (auth_canceled_ || (request_info_.load_flags & LOAD_DO_NOT_SEND_AUTH_DATA))
    return false;
  scoped_refptr<AuthChallengeInfo> unused;
  return ParseChallenge(&unused);
}

void URLRequestHttpJob::GetAuthChallengeInfo(
    scoped_refptr<AuthChallengeInfo>* result) {
  *result = nullptr;
  ParseChallenge(result);
}

// Drops the replacement headers first, as they belong to the challenged response and would
// otherwise mask those of the answer to the restart.
void URLRequestHttpJob::SetAuth(const AuthCredentials& credentials) {
  if (!transaction_)
    return;
  override_response_headers_ = nullptr;
  int rv = transaction_->RestartWithAuth(
      credentials, base::Bind(&URLRequestHttpJob::OnStartCompleted,
                              weak_factory_.GetWeakPtr()));
  if (rv != ERR_IO_PENDING)
    base::MessageLoop::current()->PostTask(
        FROM_HERE, base::Bind(&URLRequestHttpJob::OnStartCompleted,
                              weak_factory_.GetWeakPtr(), rv));
}

void URLRequestHttpJob::CancelAuth() {
  // Show the 401/407 page itself.
  // Cookies of this response were stored when it first arrived.
  auth_canceled_ = true;
  // Posted, so the request is not called back from inside its own CancelAuth call.
  base::MessageLoop::current()->PostTask(
      FROM_HERE, base::Bind(&URLRequestHttpJob::NotifyHeadersCompleteAgain,
                            weak_factory_.GetWeakPtr()));
}

void URLRequestHttpJob::ContinueDespiteLastError() {
  if (!transaction_)
    return;
  int rv = transaction_->RestartIgnoringLastError(base::Bind(
      &URLRequestHttpJob::OnStartCompleted, weak_factory_.GetWeakPtr()));
  if (rv != ERR_IO_PENDING)
    base::MessageLoop::current()->PostTask(
        FROM_HERE, base::Bind(&URLRequestHttpJob::OnStartCompleted,
                              weak_factory_.GetWeakPtr(), rv));
}

// True means the result is in |bytes_read|, with 0 as the end of the body. False means either
// pending or failed, and the status tells which. Without a transaction the body reads as ended.
bool URLRequestHttpJob::ReadRawData(IOBuffer* buf,
                                    int buf_size,
                                    int* bytes_read) {
  if (!transaction_) {
    *bytes_read = 0;
    return true;
  }
  int rv = transaction_->Read(buf, buf_size,
                              base::Bind(&URLRequestHttpJob::OnReadCompleted,
                                         weak_factory_.GetWeakPtr()));
  if (rv >= 0) {
    *bytes_read = rv;
    return true;
  }
  if (rv == ERR_IO_PENDING) {
    // Holds a reference so the buffer stays alive while the transaction writes into it.
    read_buf_ = buf;
    SetStatus(URLRequestStatus(URLRequestStatus::IO_PENDING, 0));
    return false;
  }
  NotifyDone(URLRequestStatus(URLRequestStatus::FAILED, rv));
  return false;
}

void URLRequestHttpJob::OnReadCompleted(int result) {
  // Released before notifying, because the notification may lead to another read that stores its
  // own buffer here.
  read_buf_ = nullptr;
  if (result < 0) {
    NotifyDone(URLRequestStatus(URLRequestStatus::FAILED, result));
    return;
  }
  NotifyReadComplete(result);
}

}  // namespace net
