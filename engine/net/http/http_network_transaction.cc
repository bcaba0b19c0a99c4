// Copyright (c) The qv authors.

#include "net/http/http_network_transaction.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <string.h>

#include <algorithm>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/strings/string_util.h"
#include "base/strings/utf_string_conversions.h"
#include "net/base/io_buffer.h"
#include "net/base/load_flags.h"
#include "net/base/net_errors.h"
#include "net/base/network_delegate.h"
#include "net/cert/cert_trust_anchor_provider.h"
#include "net/cert/cert_verifier.h"
#include "net/http/http_auth_handler_factory.h"
#include "net/http/http_request_info.h"
#include "net/http/http_response_headers.h"
#include "net/http/http_util.h"
#include "net/proxy/proxy_service.h"

namespace net {

namespace {

// Body bytes buffered before the transfer pauses.
const size_t kMaxBufferedBody = 256 * 1024;
// Response headers larger than this are refused.
const size_t kMaxHeaderBytes = 256 * 1024;

// Runs one request as a libcurl transfer. StartTransfer() builds an easy handle from the request,
// the proxy choice and the credentials; curl then calls back with header lines and body bytes,
// which gather in response_ and body_. Those callbacks and OnTransferDone() record state and post
// DoNotify(), which completes the waiting start or read. One operation waits at a time, described
// by pending_ and callback_. Restarts and proxy fallback go through StartTransfer() again, which
// first drops the earlier transfer's state. Read() is accepted only once the final headers are in.
bool IsHopHeader(const std::string& name) {
  static const char* const kDropped[] = {"content-length", "host",
                                         "connection",     "transfer-encoding",
                                         "expect",         "keep-alive"};
  for (const char* d : kDropped) {
    if (base::EqualsCaseInsensitiveASCII(name, d))
      return true;
  }
  return false;
}

}  // namespace

HttpNetworkTransaction::HttpNetworkTransaction(HttpNetworkSession* session)
    : session_(session), weak_factory_(this) {
  verify_peer_ = !session->params().ignore_certificate_errors;
}

// The transfer must go first: curl holds |this| as callback data and would call into a dead
// object. session_ is still alive here, so its multi handle can be reached.
HttpNetworkTransaction::~HttpNetworkTransaction() {
  ResetTransfer();
  server_credentials_.Zap();
  proxy_credentials_.Zap();
}

// |verify_result| counts only for CURLE_PEER_FAILED_VERIFICATION. An expired certificate gives
// X509_V_ERR_CERT_HAS_EXPIRED and so ERR_CERT_DATE_INVALID; a verify result not listed, such as a
// self-signed certificate, ends as ERR_CERT_AUTHORITY_INVALID.
int HttpNetworkTransaction::CurlCodeToNetError(CURLcode code,
                                               long verify_result) {
  switch (code) {
    case CURLE_OK:
      return OK;
    case CURLE_COULDNT_RESOLVE_HOST:
      return ERR_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_RESOLVE_PROXY:
    // With a proxy in use this code means that the proxy was not reached; OnTransferDone() then
    // replaces the result with ERR_PROXY_CONNECTION_FAILED.
    case CURLE_COULDNT_CONNECT:
      return code == CURLE_COULDNT_RESOLVE_PROXY ? ERR_PROXY_CONNECTION_FAILED
                                                 : ERR_CONNECTION_REFUSED;
    case CURLE_OPERATION_TIMEDOUT:
      return ERR_TIMED_OUT;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      return ERR_CONNECTION_RESET;
    case CURLE_GOT_NOTHING:
      return ERR_EMPTY_RESPONSE;
    case CURLE_PARTIAL_FILE:
      return ERR_CONNECTION_CLOSED;
    case CURLE_PEER_FAILED_VERIFICATION:
      switch (verify_result) {
        case X509_V_ERR_HOSTNAME_MISMATCH:
          return ERR_CERT_COMMON_NAME_INVALID;
        case X509_V_ERR_CERT_HAS_EXPIRED:
        case X509_V_ERR_CERT_NOT_YET_VALID:
          return ERR_CERT_DATE_INVALID;
        case X509_V_ERR_CERT_REVOKED:
          return ERR_CERT_REVOKED;
        default:
          return ERR_CERT_AUTHORITY_INVALID;
      }
    case CURLE_SSL_CONNECT_ERROR:
      return ERR_SSL_PROTOCOL_ERROR;
    case CURLE_SSL_CERTPROBLEM:
      return ERR_SSL_CLIENT_AUTH_CERT_NEEDED;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_HTTP2:
      return ERR_INVALID_RESPONSE;
    case CURLE_BAD_CONTENT_ENCODING:
      return ERR_CONTENT_DECODING_FAILED;
    case CURLE_URL_MALFORMAT:
      return ERR_INVALID_URL;
    case CURLE_OUT_OF_MEMORY:
      return ERR_OUT_OF_MEMORY;
    case CURLE_ABORTED_BY_CALLBACK:
    // HeaderCallback() returning 0 surfaces as a write error. When it did so because of
    // forced_error_, OnTransferDone() puts that error in place of this one.
    case CURLE_WRITE_ERROR:
      return ERR_RESPONSE_HEADERS_TOO_BIG;
    default:
      return ERR_FAILED;
  }
}

// |request_info| is kept as a bare pointer and read again by restarts and proxy retries, so it
// must outlive them. An error found at once is returned and |callback| is not run; after
// ERR_IO_PENDING the result comes through |callback|.
int HttpNetworkTransaction::Start(const HttpRequestInfo* request_info,
                                  const CompletionCallback& callback,
                                  const BoundNetLog& net_log) {
  request_ = request_info;
  callback_ = callback;
  if (request_info->load_flags & LOAD_IGNORE_ALL_CERT_ERRORS)
    verify_peer_ = false;
  ProxyService* proxy_service = session_->params().proxy_service;
  if (!proxy_service) {
    return StartTransfer();
  }
  int rv = proxy_service->ResolveProxy(
      request_->url, request_->load_flags, &proxy_info_,
      base::Bind(&HttpNetworkTransaction::OnProxyResolved,
                 weak_factory_.GetWeakPtr()));
  if (rv == ERR_IO_PENDING) {
    // Marks the start as waiting while the proxy is being resolved. The weak pointer drops the
    // answer if the transaction is deleted meanwhile.
    pending_ = START;
    return ERR_IO_PENDING;
  }
  return StartTransfer();
}

// Start() has already returned ERR_IO_PENDING by now, so an immediate failure of StartTransfer()
// must reach the caller through FinishStart() and the callback.
void HttpNetworkTransaction::OnProxyResolved(int result,
                                             const ProxyInfo& info) {
  proxy_info_ = info;
  FinishStart(StartTransfer());
}

void HttpNetworkTransaction::FinishStart(int result) {
  // The transfer is running: callback_ stays in place for DoNotify() to run later.
  if (result == ERR_IO_PENDING)
    return;
  pending_ = NONE;
  // Moved to a local and cleared first, because the callback may start another operation, which
  // sets callback_ anew, or delete this object.
  CompletionCallback callback = callback_;
  callback_.Reset();
  if (!callback.is_null())
    callback.Run(result);
}

int HttpNetworkTransaction::RestartIgnoringLastError(
    const CompletionCallback& callback) {
  // ResetTransfer() leaves this flag alone, so it also holds for later restarts of this
  // transaction, such as one with credentials.
  verify_peer_ = false;
  callback_ = callback;
  return StartTransfer();
}

int HttpNetworkTransaction::RestartWithAuth(
    const AuthCredentials& credentials,
    const CompletionCallback& callback) {
  // The answer is for the challenge just shown: the proxy's after a 407.
  bool for_proxy =
      response_.headers && response_.headers->response_code() == 407;
  // The response code has to be read before StartTransfer(), which clears response_. The two sets
  // of credentials are kept apart, so a 407 answered first and a 401 answered next leave both in
  // force for the following transfer.
  if (for_proxy) {
    proxy_credentials_ = credentials;
    has_proxy_credentials_ = true;
  } else {
    server_credentials_ = credentials;
    has_server_credentials_ = true;
  }
  callback_ = callback;
  return StartTransfer();
}

// Clears what belongs to one transfer. The proxy list, credentials, verify_peer_, pending_ and
// callback_ are left as they are, since a restart or a proxy retry goes on with them.
void HttpNetworkTransaction::ResetTransfer() {
  if (easy_) {
    // libcurl wants an easy handle taken off its multi handle before it is cleaned up.
    session_->curl_multi()->RemoveHandle(easy_);
    curl_easy_cleanup(easy_);
    easy_ = nullptr;
  }
  // curl does not copy the header list, so it may be freed only after the handle that uses it is
  // gone.
  if (header_list_) {
    curl_slist_free_all(header_list_);
    header_list_ = nullptr;
  }
  status_block_.clear();
  headers_done_ = done_ = paused_ = holding_ = false;
  forced_error_ = OK;
  held_headers_ = nullptr;
  held_body_.clear();
  error_ = OK;
  body_.clear();
  body_offset_ = 0;
  response_ = HttpResponseInfo();
}

// Returns ERR_IO_PENDING once the handle is on the multi handle, otherwise an error; it does not
// run the callback itself. After an early return, easy_ and header_list_ stay owned here until the
// next ResetTransfer().
int HttpNetworkTransaction::StartTransfer() {
  ResetTransfer();
  if (!request_ || !request_->url.is_valid() ||
      !(request_->url.SchemeIs("http") || request_->url.SchemeIs("https")))
    return ERR_INVALID_URL;
  easy_ = curl_easy_init();
  if (!easy_)
    return ERR_OUT_OF_MEMORY;
  const HttpNetworkSession::Params& params = session_->params();
  response_.request_time = base::Time::Now();

  curl_easy_setopt(easy_, CURLOPT_URL, request_->url.spec().c_str());
  curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
  // Keeps curl from using signals for its timeouts, which would be unsound in a process with
  // several threads.
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION,
                   &HttpNetworkTransaction::HeaderCallback);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION,
                   &HttpNetworkTransaction::WriteCallback);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT,
                   static_cast<long>(params.connect_timeout_seconds));
  // Together with the next option this is the stall timeout: with the default of 60, a transfer
  // slower than 1 byte per second for 60 seconds ends with CURLE_OPERATION_TIMEDOUT, while a slow
  // but moving one goes on.
  curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME,
                   static_cast<long>(params.stall_timeout_seconds));
  // Without this, a proxy's "200" answer to CONNECT would reach OnHeaderLine() and be taken for
  // the server's final response.
  curl_easy_setopt(easy_, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);

  // Method and body.
  const std::string& method = request_->method;
  // A plain custom request named HEAD would leave curl waiting for a body that does not come;
  // NOBODY sends HEAD and expects none.
  if (method == "HEAD") {
    curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
  } else if (request_->upload || method == "POST" || method == "PUT") {
    const std::string empty;
    const std::string& body = request_->upload ? *request_->upload : empty;
    // The size must be set before COPYPOSTFIELDS, which copies that many bytes; otherwise curl
    // would use strlen() and cut a body at its first zero byte. A POST or PUT without upload data
    // gets size 0 and an empty body.
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, body.c_str());
    // Setting post fields makes curl send POST, so another method with a body, such as PUT, needs
    // its name put in by hand.
    if (method != "POST")
      curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
  } else if (method != "GET") {
    curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
  }

  // Headers as the job built them; curl adds Host and Content-Length.
  HttpRequestHeaders::Iterator it(request_->extra_headers);
  bool has_accept = false;
  while (it.GetNext()) {
    if (IsHopHeader(it.name()))
      continue;
    if (base::EqualsCaseInsensitiveASCII(it.name(), "accept"))
      has_accept = true;
    std::string line = it.name() + ": " + it.value();
    header_list_ = curl_slist_append(header_list_, line.c_str());
  }
  if (!has_accept)
    header_list_ = curl_slist_append(header_list_, "Accept: */*");
  // A name with no value removes the header: curl would otherwise send "Expect: 100-continue" for
  // larger uploads and wait for the interim answer.
  header_list_ = curl_slist_append(header_list_, "Expect:");
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, header_list_);

  // Proxy: always explicit, so that curl never reads the environment.
  const ProxyServer& proxy = proxy_info_.proxy_server();
  // An empty proxy string turns proxies off in curl, environment variables included; leaving the
  // option unset would not.
  std::string proxy_uri = proxy_info_.is_direct() ? "" : proxy.ToURI();
  curl_easy_setopt(easy_, CURLOPT_PROXY, proxy_uri.c_str());
  if (!proxy_info_.is_direct()) {
    response_.proxy_server = proxy.host_port_pair();
    // A TLS proxy is checked like a server.
    curl_easy_setopt(easy_, CURLOPT_PROXY_SSL_VERIFYPEER,
                     verify_peer_ ? 1L : 0L);
    curl_easy_setopt(easy_, CURLOPT_PROXY_SSL_VERIFYHOST,
                     verify_peer_ ? 2L : 0L);
  }

  // TLS: the system roots plus the context's extra anchors.
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, verify_peer_ ? 1L : 0L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, verify_peer_ ? 2L : 0L);
  curl_easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION,
                   &HttpNetworkTransaction::SslContextCallback);
  curl_easy_setopt(easy_, CURLOPT_SSL_CTX_DATA, this);

  // Authentication curl carries out: credentials given after a 401/407,
  // Negotiate with the process's own credentials where the whitelist
  // allows it.
  bool send_auth = !(request_->load_flags & LOAD_DO_NOT_SEND_AUTH_DATA);
  long server_schemes = send_auth ? AuthSchemes(false, request_->url) : 0;
  server_auth_active_ = server_schemes != 0;
  // Credentials were given but no enabled scheme can use them. Failing here avoids sending the
  // request without them and getting the same challenge again.
  if (has_server_credentials_ && send_auth && server_schemes == 0)
    return ERR_UNSUPPORTED_AUTH_SCHEME;
  if (server_auth_active_) {
    curl_easy_setopt(easy_, CURLOPT_HTTPAUTH, server_schemes);
    if (has_server_credentials_) {
      // The local strings may go out of scope before the transfer runs, as curl copies string
      // options.
      std::string user = base::UTF16ToUTF8(server_credentials_.username());
      std::string pass = base::UTF16ToUTF8(server_credentials_.password());
      curl_easy_setopt(easy_, CURLOPT_USERNAME, user.c_str());
      curl_easy_setopt(easy_, CURLOPT_PASSWORD, pass.c_str());
    } else {
      // Negotiate alone: the Kerberos ticket cache, no user name.
      curl_easy_setopt(easy_, CURLOPT_USERPWD, ":");
    }
    URLSecurityManager* manager =
        params.http_auth_handler_factory
            ? params.http_auth_handler_factory->url_security_manager()
            : nullptr;
    if ((server_schemes & CURLAUTH_NEGOTIATE) && manager &&
        manager->CanDelegate(request_->url))
      curl_easy_setopt(easy_, CURLOPT_GSSAPI_DELEGATION,
                       CURLGSSAPI_DELEGATION_FLAG);
  }
  proxy_auth_active_ = false;
  if (!proxy_info_.is_direct()) {
    GURL proxy_origin("http://" + proxy.host_port_pair().ToString() + "/");
    long proxy_schemes = AuthSchemes(true, proxy_origin);
    if (has_proxy_credentials_ && proxy_schemes == 0)
      return ERR_UNSUPPORTED_AUTH_SCHEME;
    proxy_auth_active_ = proxy_schemes != 0;
    if (proxy_auth_active_) {
      curl_easy_setopt(easy_, CURLOPT_PROXYAUTH, proxy_schemes);
      if (has_proxy_credentials_) {
        std::string user = base::UTF16ToUTF8(proxy_credentials_.username());
        std::string pass = base::UTF16ToUTF8(proxy_credentials_.password());
        curl_easy_setopt(easy_, CURLOPT_PROXYUSERNAME, user.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROXYPASSWORD, pass.c_str());
      } else {
        curl_easy_setopt(easy_, CURLOPT_PROXYUSERPWD, ":");
      }
    }
  }

  // From here on the work goes on in curl's callbacks and ends in OnTransferDone().
  if (!session_->curl_multi()->AddHandle(easy_, this))
    return ERR_FAILED;
  pending_ = START;
  return ERR_IO_PENDING;
}

// The result is a bit mask. With credentials and a factory that supports basic and digest only, it
// is CURLAUTH_BASIC | CURLAUTH_DIGEST and curl picks one after seeing the challenge. Without a
// factory those same two are offered, but NTLM and Negotiate are not. Negotiate and the password
// schemes never appear together, as they need opposite values of has_credentials.
long HttpNetworkTransaction::AuthSchemes(bool proxy, const GURL& origin) const {
  HttpAuthHandlerFactory* factory =
      session_->params().http_auth_handler_factory;
  bool has_credentials =
      proxy ? has_proxy_credentials_ : has_server_credentials_;
  long schemes = 0;
  if (has_credentials) {
    if (!factory || factory->IsSchemeSupported("basic"))
      schemes |= CURLAUTH_BASIC;
    if (!factory || factory->IsSchemeSupported("digest"))
      schemes |= CURLAUTH_DIGEST;
    if (factory && factory->IsSchemeSupported("ntlm"))
      schemes |= CURLAUTH_NTLM;
  }
  // Negotiate only with the process's own credentials, and only for
  // servers the whitelist names; the user's password is never used for it.
  URLSecurityManager* manager =
      factory ? factory->url_security_manager() : nullptr;
  if (!has_credentials && factory && manager &&
      factory->IsSchemeSupported("negotiate") &&
      manager->CanUseDefaultCredentials(origin))
    schemes |= CURLAUTH_NEGOTIATE;
  return schemes;
}

bool HttpNetworkTransaction::NeedsMissingNegotiate(
    const HttpResponseHeaders& headers,
    bool proxy) const {
  HttpAuthHandlerFactory* factory =
      session_->params().http_auth_handler_factory;
  URLSecurityManager* manager =
      factory ? factory->url_security_manager() : nullptr;
  // Goes on only if Negotiate is allowed by configuration yet not supported; in other cases the
  // challenge is handled the usual way.
  if (!factory || !manager || !factory->IsSchemeAllowed("negotiate") ||
      factory->IsSchemeSupported("negotiate"))
    return false;
  GURL origin = proxy
                    ? GURL("http://" + response_.proxy_server.ToString() + "/")
                    : request_->url;
  if (!manager->CanUseDefaultCredentials(origin))
    return false;
  // Only when Negotiate is all the server offers.
  void* iter = nullptr;
  std::string challenge;
  bool negotiate = false;
  while (headers.EnumerateHeader(
      &iter, proxy ? "Proxy-Authenticate" : "WWW-Authenticate", &challenge)) {
    // Takes the first word: "Negotiate abc" gives "negotiate". Without a space find() returns npos
    // and the whole value is the scheme.
    std::string scheme =
        base::ToLowerASCII(challenge.substr(0, challenge.find(' ')));
    if (scheme == "negotiate")
      negotiate = true;
    else if (factory->IsSchemeSupported(scheme))
      return false;
  }
  return negotiate;
}

bool HttpNetworkTransaction::IsProxyConnectFailure(CURLcode code) const {
  // Once final headers are in, the proxy has done its work and a later failure is not its fault;
  // trying another proxy could also repeat a response already shown.
  if (proxy_info_.is_direct() || headers_done_)
    return false;
  switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_PROXY:
      return true;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SSL_CONNECT_ERROR:
      // Only when nothing came back at all (the proxy itself failed).
      return status_block_.empty() && !held_headers_;
    default:
      return false;
  }
}

// Runs as a posted task. pending_ stays START between the failure and this call, so the caller
// sees one long start, and its callback runs only if the new transfer cannot begin.
void HttpNetworkTransaction::RetryWithNextProxy() {
  if (pending_ != START)
    return;
  FinishStart(StartTransfer());
}

// Called by curl while it sets up a TLS context, before the handshake, so the extra anchors count
// in the verification that follows. Without a verifier or provider the store stays as curl made
// it.
int HttpNetworkTransaction::SslContextCallback(CURL* curl,
                                               void* ssl_ctx,
                                               void* user) {
  HttpNetworkTransaction* self = static_cast<HttpNetworkTransaction*>(user);
  CertVerifier* verifier = self->session_->params().cert_verifier;
  CertTrustAnchorProvider* provider =
      verifier ? verifier->trust_anchor_provider() : nullptr;
  if (!provider)
    return CURLE_OK;
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(ssl_ctx));
  for (const scoped_refptr<X509Certificate>& cert :
       provider->GetAdditionalTrustAnchors()) {
    // d2i_X509() moves the pointer it is given past the parsed bytes, hence a local one. It
    // returns null for data it cannot decode, and that certificate is skipped.
    const unsigned char* p =
        reinterpret_cast<const unsigned char*>(cert->der().data());
    X509* x509 = d2i_X509(nullptr, &p, static_cast<long>(cert->der().size()));
    if (x509) {
      X509_STORE_add_cert(store, x509);
      // The store takes its own reference, so the one from d2i_X509() has to be released here.
      X509_free(x509);
    }
  }
  return CURLE_OK;
}

size_t HttpNetworkTransaction::HeaderCallback(char* data,
                                              size_t size,
                                              size_t n,
                                              void* user) {
  HttpNetworkTransaction* self = static_cast<HttpNetworkTransaction*>(user);
  size_t len = size * n;
  // The line is counted before it is stored: with 262,000 bytes held, a line of 200 makes 262,200,
  // over the limit of 262,144, and the transfer ends.
  if (self->status_block_.size() + len > kMaxHeaderBytes)
    return 0;  // Aborts the transfer.
  self->OnHeaderLine(std::string(data, len));
  return self->forced_error_ == OK ? len : 0;
}

// Collects lines until the blank one, then decides what the block is: interim, a challenge curl
// may answer, or the final response. With digest, a 401 is held, curl sends the request again, and
// the "HTTP/1.1 200" line ends the holding so that the second block becomes the response.
void HttpNetworkTransaction::OnHeaderLine(const std::string& line) {
  if (base::StartsWith(line, "HTTP/", base::CompareCase::SENSITIVE)) {
    status_block_.clear();
    holding_ = false;  // A new round: the held answer was not final.
  }
  if (line != "\r\n" && line != "\n") {
    status_block_ += line;
    return;
  }
  // The end of one header block.
  scoped_refptr<HttpResponseHeaders> headers(
      new HttpResponseHeaders(HttpUtil::AssembleRawHeaders(status_block_)));
  int code = headers->response_code();
  if (code >= 100 && code < 200)
    return;  // Interim answer; the real one follows.
  // The first final block stays the response; anything later must not replace headers the caller
  // may already be using.
  if (headers_done_)
    return;
  if ((code == 401 && server_auth_active_) ||
      (code == 407 && proxy_auth_active_)) {
    // curl may answer this challenge itself (another round follows); the
    // answer is shown only when the transfer ends with it.
    held_headers_ = headers;
    held_body_.clear();
    holding_ = true;
    return;
  }
  held_headers_ = nullptr;
  held_body_.clear();
  if ((code == 401 || code == 407) &&
      NeedsMissingNegotiate(*headers, code == 407)) {
    LOG(ERROR) << request_->url.spec()
               << " asks for Negotiate, which this libcurl cannot do";
    // HeaderCallback() sees this and returns 0, which makes curl abort.
    forced_error_ = ERR_UNSUPPORTED_AUTH_SCHEME;
    return;
  }
  response_.headers = headers;
  response_.response_time = base::Time::Now();
  if (request_->url.SchemeIs("https") && !verify_peer_)
    response_.ssl_info.cert_status = 0;
  // Set before the notification, since DoNotify() reports a started response by this flag.
  headers_done_ = true;
  ScheduleNotify();
}

size_t HttpNetworkTransaction::WriteCallback(char* data,
                                             size_t size,
                                             size_t n,
                                             void* user) {
  return static_cast<HttpNetworkTransaction*>(user)->OnBody(data, size * n);
}

size_t HttpNetworkTransaction::OnBody(const char* data, size_t len) {
  if (holding_) {
    // An error page; what does not fit is dropped.
    held_body_.append(
        data, std::min(len, kMaxBufferedBody -
                                std::min(kMaxBufferedBody, held_body_.size())));
    return len;
  }
  if (!headers_done_)
    return len;
  // Checked before the append, so the buffer can pass the limit by one chunk: 255 KiB unread plus
  // 16 KiB gives 271 KiB, and the next call pauses. curl keeps the refused bytes and delivers them
  // again after the pause is lifted.
  if (body_.size() - body_offset_ >= kMaxBufferedBody) {
    paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  body_.append(data, len);
  ScheduleNotify();
  return len;
}

void HttpNetworkTransaction::OnTransferDone(CURLcode result) {
  long verify_result = 0;
  if (easy_)
    curl_easy_getinfo(easy_, CURLINFO_SSL_VERIFYRESULT, &verify_result);
  // Another proxy is tried only while the start is still waiting and the list has one left;
  // otherwise the failure is reported below.
  if (pending_ == START && IsProxyConnectFailure(result) &&
      proxy_info_.proxies().size() > 1) {
    ProxyServer bad = proxy_info_.proxy_server();
    int error = CurlCodeToNetError(result, verify_result);
    LOG(WARNING) << "Proxy " << bad.ToURI() << " failed ("
                 << ErrorToString(error) << "); trying the next one";
    if (NetworkDelegate* delegate = session_->params().network_delegate)
      delegate->NotifyProxyFallback(bad, error);
    // Must come before the retry runs, since StartTransfer() reads proxy_server() afresh.
    proxy_info_.Fallback();
    // Not from inside curl's callback: the handle is removed there.
    base::MessageLoop::current()->PostTask(
        FROM_HERE, base::Bind(&HttpNetworkTransaction::RetryWithNextProxy,
                              weak_factory_.GetWeakPtr()));
    return;
  }
  done_ = true;
  // Other results mean that the connection broke during the handshake; the held answer is then not
  // shown and the error is reported.
  if (!headers_done_ && held_headers_ &&
      (result == CURLE_OK || result == CURLE_LOGIN_DENIED ||
       result == CURLE_REMOTE_ACCESS_DENIED)) {
    // curl gave up on the challenge: the last 401/407 is the answer.
    response_.headers = held_headers_;
    response_.response_time = base::Time::Now();
    body_.swap(held_body_);
    body_offset_ = 0;
    held_headers_ = nullptr;
    holding_ = false;
    headers_done_ = true;
    result = CURLE_OK;
  }
  error_ = CurlCodeToNetError(result, verify_result);
  if (!proxy_info_.is_direct() && IsProxyConnectFailure(result))
    error_ = ERR_PROXY_CONNECTION_FAILED;
  if (forced_error_ != OK)
    error_ = forced_error_;
  // curl reported success, yet no final header block came.
  if (error_ == OK && !headers_done_)
    error_ = ERR_EMPTY_RESPONSE;
  // Filling ssl_info lets GetResponseInfo() return details of a certificate error even though
  // there are no headers.
  if (IsCertificateError(error_)) {
    response_.ssl_info.cert_error = error_;
    response_.ssl_info.cert_status = MapNetErrorToCertStatus(error_);
  }
  if (error_ != OK)
    VLOG(1) << "Transfer of " << request_->url.spec() << " ended with "
            << ErrorToString(error_) << " (" << curl_easy_strerror(result)
            << ")";
  ScheduleNotify();
}

// Called from inside curl's callbacks, so the caller's callback is posted, not run: it may delete
// this object or restart the transfer. One task serves several events, and with nothing pending
// none is needed, as Read() looks at the buffer itself.
void HttpNetworkTransaction::ScheduleNotify() {
  if (notify_posted_ || pending_ == NONE)
    return;
  notify_posted_ = true;
  base::MessageLoop::current()->PostTask(
      FROM_HERE, base::Bind(&HttpNetworkTransaction::DoNotify,
                            weak_factory_.GetWeakPtr()));
}

int HttpNetworkTransaction::CopyBody(IOBuffer* buf, int buf_len) {
  size_t available = body_.size() - body_offset_;
  size_t n = std::min(available, static_cast<size_t>(buf_len));
  memcpy(buf->data(), body_.data() + body_offset_, n);
  body_offset_ += n;
  if (body_offset_ == body_.size()) {
    body_.clear();
    body_offset_ = 0;
  } else if (body_offset_ >= kMaxBufferedBody) {
    // What was read goes: a reader that never drains the buffer whole must
    // not keep the whole body behind it.
    body_.erase(0, body_offset_);
    body_offset_ = 0;
  }
  // Resumes only below 128 KiB, half the limit, so that small reads near the limit don't pause and
  // resume the transfer over and over.
  if (paused_ && body_.size() - body_offset_ < kMaxBufferedBody / 2 && easy_ &&
      !done_) {
    // Cleared before the call, because curl may deliver the kept bytes from within
    // curl_easy_pause(), and OnBody() may then set it again.
    paused_ = false;
    curl_easy_pause(easy_, CURLPAUSE_CONT);
    session_->curl_multi()->Kick();
  }
  return static_cast<int>(n);
}

// A task can find nothing to report, for example when a restart cleared the state after it was
// posted; it then leaves the operation waiting.
void HttpNetworkTransaction::DoNotify() {
  notify_posted_ = false;
  int result;
  if (pending_ == START) {
    // Headers win over an error: if the transfer broke after them, the start succeeds and the
    // error comes from a read once the buffer is empty.
    if (headers_done_)
      result = OK;
    else if (done_)
      result = error_;
    else
      return;
  } else if (pending_ == READ) {
    if (body_.size() > body_offset_)
      result = CopyBody(read_buf_.get(), read_buf_len_);
    else if (done_)
      result = error_;
    else
      return;
    read_buf_ = nullptr;
  } else {
    return;
  }
  pending_ = NONE;
  // State is settled before the callback runs, and nothing is touched afterwards, as it may call
  // Read() or delete this object.
  CompletionCallback callback = callback_;
  callback_.Reset();
  callback.Run(result);
}

int HttpNetworkTransaction::Read(IOBuffer* buf,
                                 int buf_len,
                                 const CompletionCallback& callback) {
  if (!headers_done_ || pending_ != NONE || !buf || buf_len <= 0)
    return ERR_UNEXPECTED;
  if (body_.size() > body_offset_)
    return CopyBody(buf, buf_len);
  // Buffered bytes were handed out first. After a clean end this is OK, that is 0 bytes; otherwise
  // it is the transfer's error.
  if (done_)
    return error_;
  read_buf_ = buf;
  read_buf_len_ = buf_len;
  callback_ = callback;
  pending_ = READ;
  return ERR_IO_PENDING;
}

const HttpResponseInfo* HttpNetworkTransaction::GetResponseInfo() const {
  // The pointer is to a member that StartTransfer() resets, so what it shows does not survive a
  // restart.
  return (response_.headers || response_.ssl_info.is_valid()) ? &response_
                                                              : nullptr;
}

}  // namespace net
