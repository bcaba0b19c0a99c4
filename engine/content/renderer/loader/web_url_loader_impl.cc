#include "content/renderer/loader/web_url_loader_impl.h"

#include <atomic>

#include "base/strings/string_split.h"
#include "content/common/resource_messages.h"
#include "ipc/ipc_sender.h"
#include "net/base/net_errors.h"
#include "net/http/http_response_headers.h"

namespace content {

namespace {

std::atomic<int> g_next_request_id{1};

std::string FlattenHeaders(const blink::WebURLRequest& request) {
  std::string headers;
  for (const auto& header : request.httpHeaderFields()) {
    headers += header.first + ": " + header.second + "\r\n";
  }
  return headers;
}

void FillResponse(const ResourceResponseHead& head,
                  blink::WebURLResponse* response) {
  response->setURL(head.url);
  response->setHTTPStatusCode(head.http_status_code);
  response->setMIMEType(blink::WebString::fromUTF8(head.mime_type));
  if (head.raw_headers.empty())
    return;
  scoped_refptr<net::HttpResponseHeaders> headers(
      new net::HttpResponseHeaders(head.raw_headers));
  response->setHTTPStatusText(
      blink::WebString::fromUTF8(headers->GetStatusText()));
  void* iter = nullptr;
  std::string name, value;
  while (headers->EnumerateHeaderLines(&iter, &name, &value)) {
    response->addHTTPHeaderField(blink::WebString::fromUTF8(name),
                                 blink::WebString::fromUTF8(value));
  }
}

}  // namespace

WebURLLoaderImpl::WebURLLoaderImpl(IPC::Sender* sender, int routing_id)
    : sender_(sender), routing_id_(routing_id) {}

WebURLLoaderImpl::~WebURLLoaderImpl() = default;

void WebURLLoaderImpl::loadSynchronously(const blink::WebURLRequest& request,
                                         blink::WebURLResponse& response,
                                         blink::WebURLError& error,
                                         std::string& data) {
  ResourceHostMsg_Request params;
  params.method =
      request.httpMethod().isEmpty() ? "GET" : request.httpMethod().utf8();
  params.url = request.url();
  params.first_party_for_cookies = request.firstPartyForCookies();
  params.headers = FlattenHeaders(request);
  params.upload = request.httpBody();
  params.is_main_frame =
      request.requestContext() == blink::WebURLRequest::RequestContextFrame;
  params.has_user_gesture = has_user_gesture_;
  params.from_node_frame = from_node_frame_;

  SyncLoadResult result;
  result.error_code = net::ERR_FAILED;
  const int request_id = g_next_request_id++;
  if (!sender_ || !sender_->Send(new ResourceHostMsg_SyncLoad(
                      routing_id_, request_id, params, &result))) {
    result.error_code = net::ERR_FAILED;
  }

  FillResponse(result.head, &response);
  if (result.error_code != net::OK) {
    error.reason = result.error_code;
    error.domain = blink::WebString::fromUTF8("net");
    error.localizedDescription =
        blink::WebString::fromUTF8(net::ErrorToString(result.error_code));
    error.unreachableURL = request.url();
    return;
  }
  data.swap(result.data);
}

}  // namespace content
