/*
 * Adapts the page engine's URL loader to ResourceDispatcher, translating requests, responses and
 * errors between the two sides and reporting the steps to DevTools. A synchronous load runs in one
 * call and keeps its state in locals. An asynchronous one registers the loader as the dispatcher's
 * peer and passes what it hears to |client_|. A nonzero |request_id_| marks such a load as
 * running, and both cancel() and OnCompletedRequest reset it before they call out. One loader runs
 * at most one asynchronous load at a time, since a new one cancels the last.
 */
#include "content/renderer/loader/web_url_loader_impl.h"

#include "net/base/load_flags.h"

#include "content/common/resource_messages.h"
#include "content/renderer/devtools/devtools_agent.h"
#include "content/renderer/render_thread_impl.h"
#include "net/base/load_flags.h"
#include "net/base/net_errors.h"
#include "net/http/http_response_headers.h"

namespace content {

namespace {

// Each field becomes one line ended by CRLF, such as "Accept: text/html\r\n". No blank line
// follows the last, and a request without fields gives an empty string.
std::string FlattenHeaders(const blink::WebURLRequest& request) {
  std::string headers;
  for (const auto& header : request.httpHeaderFields()) {
    headers += header.first + ": " + header.second + "\r\n";
  }
  return headers;
}

// Null when there is no current RenderThreadImpl. The loader then has no dispatcher, and its loads
// fail instead of reaching the browser.
ResourceDispatcher* ThreadDispatcher() {
  RenderThreadImpl* thread = RenderThreadImpl::current();
  return thread ? thread->resource_dispatcher() : nullptr;
}

// The domain "net" tells the reader of the error that |reason| is a net error code.
blink::WebURLError MakeError(int error_code, const GURL& url) {
  blink::WebURLError error;
  error.reason = error_code;
  error.domain = blink::WebString::fromUTF8("net");
  error.localizedDescription =
      blink::WebString::fromUTF8(net::ErrorToString(error_code));
  error.unreachableURL = url;
  return error;
}

}  // namespace

WebURLLoaderImpl::WebURLLoaderImpl(ResourceDispatcher* dispatcher,
                                   int routing_id)
    : dispatcher_(dispatcher ? dispatcher : ThreadDispatcher()),
      routing_id_(routing_id) {}

WebURLLoaderImpl::WebURLLoaderImpl(int routing_id)
    : WebURLLoaderImpl(nullptr, routing_id) {}

// The dispatcher holds a bare pointer to this loader as a peer, so a running request must be
// withdrawn before the object goes.
WebURLLoaderImpl::~WebURLLoaderImpl() {
  cancel();
}

// static
ResourceHostMsg_Request WebURLLoaderImpl::MakeRequest(
    const blink::WebURLRequest& request) {
  ResourceHostMsg_Request params;
  params.method =
      request.httpMethod().isEmpty() ? "GET" : request.httpMethod().utf8();
  params.url = request.url();
  params.first_party_for_cookies = request.firstPartyForCookies();
  params.headers = FlattenHeaders(request);
  params.upload = request.httpBody();
  params.is_main_frame =
      request.requestContext() == blink::WebURLRequest::RequestContextFrame;
  // Without stored credentials cookies are neither sent nor saved, and no auth data goes out. The
  // flags are added to those already set in |params|.
  if (!request.allowStoredCredentials()) {
    params.load_flags |= net::LOAD_DO_NOT_SEND_COOKIES |
                         net::LOAD_DO_NOT_SAVE_COOKIES |
                         net::LOAD_DO_NOT_SEND_AUTH_DATA;
  }
  return params;
}

ResourceHostMsg_Request WebURLLoaderImpl::MakeNavigationRequest(
    const blink::WebURLRequest& request) const {
  // MakeRequest is static and sees only the request; what is known per loader, the user gesture
  // and the Node frame, is added here. Both kinds of load use this, not only navigations.
  ResourceHostMsg_Request params = MakeRequest(request);
  params.has_user_gesture = has_user_gesture_;
  params.from_node_frame = from_node_frame_;
  return params;
}

// static
void WebURLLoaderImpl::FillResponse(const ResourceResponseHead& head,
                                    blink::WebURLResponse* response) {
  response->setURL(head.url);
  response->setHTTPStatusCode(head.http_status_code);
  response->setMIMEType(blink::WebString::fromUTF8(head.mime_type));
  response->setExpectedContentLength(head.content_length);
  if (head.raw_headers.empty()) {
    // A response of a scheme without headers ("file", say) that arrived at
    // all is a success, and pages read it as "200 OK".
    if (head.http_status_code < 0) {
      response->setHTTPStatusCode(200);
      response->setHTTPStatusText(blink::WebString::fromUTF8("OK"));
    }
    return;
  }
  // The status code was taken from |head| above; the raw headers supply the status text and the
  // fields.
  scoped_refptr<net::HttpResponseHeaders> headers(
      new net::HttpResponseHeaders(head.raw_headers));
  response->setHTTPStatusText(
      blink::WebString::fromUTF8(headers->GetStatusText()));
  void* iter = nullptr;
  std::string name, value;
  // |iter| must start null and is moved on by each call. A name that occurs on several lines comes
  // up once per line, so every value is added.
  while (headers->EnumerateHeaderLines(&iter, &name, &value)) {
    response->addHTTPHeaderField(blink::WebString::fromUTF8(name),
                                 blink::WebString::fromUTF8(value));
  }
}

void WebURLLoaderImpl::loadSynchronously(const blink::WebURLRequest& request,
                                         blink::WebURLResponse& response,
                                         blink::WebURLError& error,
                                         std::string& data) {
  SyncLoadResult result;
  // Stands as the result when there is no dispatcher to ask.
  result.error_code = net::ERR_FAILED;
  // Kept in a local, so a synchronous load leaves the |devtools_id_| of a running asynchronous one
  // alone.
  const int devtools_id =
      DevToolsAgent::RequestWillBeSent(routing_id_, request);
  scoped_refptr<base::SharedBody> shared;
  if (dispatcher_) {
    // The dispatcher is offered a place for a shared region only if the caller set one up;
    // otherwise the body comes back as text.
    dispatcher_->LoadSync(routing_id_, MakeNavigationRequest(request), &result,
                          shared_body_out() ? &shared : nullptr);
  }
  FillResponse(result.head, &response);
  int64_t size = static_cast<int64_t>(result.data.size());
  if (result.error_code == net::OK) {
    DevToolsAgent::ResponseReceived(routing_id_, devtools_id, result.head,
                                    request.url());
    if (shared) {
      // |result.data| is empty when the body came shared, so its size must be taken from the
      // region.
      size = static_cast<int64_t>(shared->size());
      // The copy exists only for DevTools, and a large body is not copied when the load has no
      // DevTools id.
      if (devtools_id) {
        DevToolsAgent::DataReceived(
            routing_id_, devtools_id,
            std::string(shared->data(), shared->size()));
      }
    } else {
      DevToolsAgent::DataReceived(routing_id_, devtools_id, result.data);
    }
  }
  DevToolsAgent::LoadingFinished(routing_id_, devtools_id, result.error_code,
                                 size);
  if (result.error_code != net::OK) {
    error = MakeError(result.error_code, request.url());
    return;
  }
  // |shared| can be set only if shared_body_out() was not null above, so the dereference needs no
  // check of its own. The caller then finds |data| untouched and the body in the region.
  if (shared)
    *shared_body_out() = std::move(shared);
  else
    data.swap(result.data);
}

void WebURLLoaderImpl::loadAsynchronously(const blink::WebURLRequest& request,
                                          blink::WebURLLoaderClient* client) {
  // Ends a load still running, so its late messages cannot reach the new client.
  cancel();
  if (!dispatcher_) {
    // No browser to ask: the default answers (with the failure) from a task.
    WebURLLoader::loadAsynchronously(request, client);
    return;
  }
  client_ = client;
  url_ = request.url();
  total_bytes_ = 0;
  devtools_id_ = DevToolsAgent::RequestWillBeSent(routing_id_, request);
  // StartAsync reports a failed send from a task, not from inside the call, so |request_id_| is
  // set before OnCompletedRequest can clear it.
  request_id_ = dispatcher_->StartAsync(routing_id_,
                                        MakeNavigationRequest(request), this);
}

void WebURLLoaderImpl::cancel() {
  // The base class is cancelled too, because loadAsynchronously hands it the load when there is no
  // dispatcher.
  WebURLLoader::cancel();
  client_ = nullptr;
  if (!request_id_)
    return;
  // Copied and cleared first, so a second cancel(), from the destructor for instance, stops at the
  // check above.
  const int request_id = request_id_;
  request_id_ = 0;
  // Reported here because OnCompletedRequest does not come after a cancel. The bytes received so
  // far are given.
  DevToolsAgent::LoadingFinished(routing_id_, devtools_id_, net::ERR_ABORTED,
                                 total_bytes_);
  devtools_id_ = 0;
  if (dispatcher_)
    dispatcher_->Cancel(request_id);
}

void WebURLLoaderImpl::OnReceivedRedirect(const GURL& new_url,
                                          int status_code) {
  // Kept up to date because later DevTools reports, errors and responses without a URL of their
  // own use |url_|. It is set before the client is called, since the client may cancel.
  url_ = new_url;
  if (client_)
    client_->willFollowRedirect(this, new_url, status_code);
}

void WebURLLoaderImpl::OnReceivedResponse(const ResourceResponseHead& head) {
  DevToolsAgent::ResponseReceived(routing_id_, devtools_id_, head, url_);
  if (!client_)
    return;
  blink::WebURLResponse response;
  FillResponse(head, &response);
  // A head without a valid URL gets the address last requested or redirected to.
  if (!response.url().is_valid())
    response.setURL(url_);
  client_->didReceiveResponse(this, response);
}

void WebURLLoaderImpl::OnReceivedData(const std::string& data) {
  // Counted before the client is called. The total goes to DevTools and to didFinishLoading at the
  // end.
  total_bytes_ += static_cast<int64_t>(data.size());
  DevToolsAgent::DataReceived(routing_id_, devtools_id_, data);
  // An empty piece is not passed on. The length is given twice because the body bytes are reported
  // with no separate encoded size.
  if (client_ && !data.empty()) {
    client_->didReceiveData(this, data.data(), static_cast<int>(data.size()),
                            static_cast<int>(data.size()));
  }
}

void WebURLLoaderImpl::OnReceivedSharedData(
    scoped_refptr<base::SharedBody> body) {
  total_bytes_ += static_cast<int64_t>(body->size());
  // As in loadSynchronously, the region is turned into a string only if DevTools follows this
  // load.
  if (devtools_id_) {
    DevToolsAgent::DataReceived(routing_id_, devtools_id_,
                                std::string(body->data(), body->size()));
  }
  // The region is moved to the client without a copy; |body| must not be used after this.
  if (client_)
    client_->didReceiveSharedData(this, std::move(body));
}

void WebURLLoaderImpl::OnCompletedRequest(int error_code) {
  // Cleared first: the dispatcher has already dropped the request, so a cancel() made by the
  // client must not report or cancel it again.
  request_id_ = 0;
  DevToolsAgent::LoadingFinished(routing_id_, devtools_id_, error_code,
                                 total_bytes_);
  devtools_id_ = 0;
  // The client is taken out of the member before its last call. It may start a new load on this
  // loader or delete it from there, so no member is touched once that call returns.
  blink::WebURLLoaderClient* client = client_;
  client_ = nullptr;
  if (!client)
    return;
  if (error_code != net::OK)
    client->didFail(this, MakeError(error_code, url_));
  else
    client->didFinishLoading(this, total_bytes_);
}

}  // namespace content
