// The Network domain's side of the agent: the view's loads as the
// renderer's loader reports them, and the bodies kept for
// Network.getResponseBody.

#include <chrono>
#include <utility>

#include "base/values.h"
#include "blink/public/platform/web_url_request.h"
#include "content/common/resource_messages.h"
#include "content/public/renderer/render_view.h"
#include "content/renderer/devtools/devtools_agent.h"
#include "net/base/net_errors.h"
#include "net/http/http_response_headers.h"
#include "url/gurl.h"

namespace content {

namespace {

// Turns a view's load callbacks into Network events for its debugger sessions and keeps response
// bodies within a byte budget. RequestWillBeSent must come first: it hands out the id that the
// response, data and finish callbacks take, and it records the load under that id. The data
// callback appends to the recorded body, which can push older loads out of the record. The later
// callbacks therefore look the load up again and still report when it is gone. Ids appear in
// events as "R" plus the number, the same form FindLoad matches.
double MonotonicSeconds() {
  // The steady clock never steps back, so the gap between two events is a true duration; 1500 ms
  // on it reads as 1.5. Its zero point is arbitrary, which is why the request event also carries a
  // wall time.
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Both main-frame and iframe loads count as "Document". Request contexts without a case here, such
// as images, come out as "Other".
const char* LoadType(const blink::WebURLRequest& request) {
  switch (request.requestContext()) {
    case blink::WebURLRequest::RequestContextFrame:
    case blink::WebURLRequest::RequestContextIframe:
      return "Document";
    case blink::WebURLRequest::RequestContextScript:
      return "Script";
    case blink::WebURLRequest::RequestContextXMLHttpRequest:
      return "XHR";
    default:
      return "Other";
  }
}

// Shared by all views and only counted up, so an id names one load in the whole renderer and two
// views do not reuse each other's.
int g_last_request_id = 0;

}  // namespace

// Builds the text form of each key and compares it whole, so malformed input such as "7" or "R07"
// simply finds nothing, while "R7" finds load 7. The pointer aims into loads_ and dies when
// KeepBody drops that load, so it should not be held across further loads.
const DevToolsAgent::Load* DevToolsAgent::FindLoad(
    const std::string& request_id) const {
  for (const auto& entry : loads_) {
    if ("R" + std::to_string(entry.first) == request_id)
      return &entry.second;
  }
  return nullptr;
}

// Adds a chunk to the load's body, then drops whole loads, oldest request first, until the total
// fits again. With bodies of 6, 6 and 5 MiB the total is 17 MiB, over the 16 MiB limit, so the
// first goes and 11 MiB stay. A single load that outgrows the limit ends up dropped itself.
void DevToolsAgent::KeepBody(int request_id, const std::string& data) {
  auto it = loads_.find(request_id);
  // A load that was dropped is not started again by its later chunks.
  if (it == loads_.end() || data.size() > kMaxKeptBodyBytes)
    return;
  it->second.body += data;
  kept_bytes_ += data.size();
  // The oldest bodies go first; a load still running keeps its place.
  while (kept_bytes_ > kMaxKeptBodyBytes && !load_order_.empty()) {
    auto oldest = loads_.find(load_order_.front());
    load_order_.pop_front();
    if (oldest == loads_.end())
      continue;
    // The size has to be subtracted before the erase, because the body is what tells how much is
    // given back.
    kept_bytes_ -= oldest->second.body.size();
    loads_.erase(oldest);
  }
}

// static
int DevToolsAgent::RequestWillBeSent(int routing_id,
                                     const blink::WebURLRequest& request) {
  DevToolsAgent* agent = ForView(routing_id);
  if (!agent || !agent->NetworkEnabled())
    return 0;
  // Incremented before use, so the first id is 1 and 0 stays free to mean that nobody listens.
  const int id = ++g_last_request_id;
  // The subscript creates the record, and the id goes into load_order_ as well. KeepBody finds
  // what to drop only through that list, so the two must be filled together.
  agent->loads_[id].type = LoadType(request);
  agent->load_order_.push_back(id);
  auto headers = std::make_unique<base::DictionaryValue>();
  for (const auto& header : request.httpHeaderFields())
    headers->SetString(header.first, header.second);
  auto info = std::make_unique<base::DictionaryValue>();
  info->SetString("url", GURL(request.url()).spec());
  // A request that names no method is shown as a GET.
  info->SetString("method", request.httpMethod().isEmpty()
                                ? std::string("GET")
                                : request.httpMethod().utf8());
  info->Set("headers", std::move(headers));
  info->SetString("initialPriority", "High");
  info->SetString("referrerPolicy", "strict-origin-when-cross-origin");
  auto params = std::make_unique<base::DictionaryValue>();
  params->SetString("requestId", "R" + std::to_string(id));
  // Not the browser's document loader id: the debugger does not take this
  // load for the navigation the browser reports.
  params->SetString("loaderId", "R" + std::to_string(id) + ".loader");
  params->SetString("documentURL", agent->render_view()->GetURL().spec());
  params->Set("request", std::move(info));
  params->SetDouble("timestamp", MonotonicSeconds());
  // Unlike the timestamp above it, this is calendar time in seconds since the epoch, which lets a
  // client place the steady timestamps on a real date.
  params->SetDouble("wallTime",
                    std::chrono::duration<double>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count());
  auto initiator = std::make_unique<base::DictionaryValue>();
  initiator->SetString("type", "other");
  params->Set("initiator", std::move(initiator));
  params->SetBoolean("redirectHasExtraInfo", false);
  params->SetString("type", agent->loads_[id].type);
  params->SetString("frameId", std::to_string(routing_id));
  agent->SendNetworkEvent("Network.requestWillBeSent", std::move(params));
  return id;
}

// static
void DevToolsAgent::ResponseReceived(int routing_id,
                                     int request_id,
                                     const ResourceResponseHead& head,
                                     const GURL& url) {
  DevToolsAgent* agent = ForView(routing_id);
  // Id 0 is what RequestWillBeSent returned when no session had Network enabled, so such a load
  // stays silent to its end.
  if (!request_id || !agent)
    return;
  auto load = agent->loads_.find(request_id);
  auto headers = std::make_unique<base::DictionaryValue>();
  // A negative code means the load had no HTTP status; it is shown as a plain 200 "OK". A real
  // code such as 404 passes through, with its text taken from the raw headers if there are any.
  int status = head.http_status_code < 0 ? 200 : head.http_status_code;
  std::string status_text = head.http_status_code < 0 ? "OK" : "";
  if (!head.raw_headers.empty()) {
    scoped_refptr<net::HttpResponseHeaders> parsed(
        new net::HttpResponseHeaders(head.raw_headers));
    status_text = parsed->GetStatusText();
    // The iterator starts null and carries the position from one EnumerateHeaderLines call to the
    // next, so it must not be reset inside the loop.
    void* iter = nullptr;
    std::string name, value;
    while (parsed->EnumerateHeaderLines(&iter, &name, &value))
      headers->SetString(name, value);
  }
  auto response = std::make_unique<base::DictionaryValue>();
  response->SetString("url",
                      head.url.is_valid() ? head.url.spec() : url.spec());
  response->SetInteger("status", status);
  response->SetString("statusText", status_text);
  response->Set("headers", std::move(headers));
  response->SetString("mimeType", head.mime_type);
  response->SetBoolean("connectionReused", false);
  response->SetInteger("connectionId", 0);
  response->SetDouble("encodedDataLength", 0);
  response->SetString("securityState", "neutral");
  response->SetBoolean("fromDiskCache", false);
  response->SetBoolean("fromServiceWorker", false);
  auto params = std::make_unique<base::DictionaryValue>();
  params->SetString("requestId", "R" + std::to_string(request_id));
  params->SetString("loaderId", "R" + std::to_string(request_id) + ".loader");
  params->SetDouble("timestamp", MonotonicSeconds());
  // The record may have been dropped to make room for other bodies, and its type went with it.
  params->SetString("type",
                    load == agent->loads_.end() ? "Other" : load->second.type);
  params->Set("response", std::move(response));
  params->SetBoolean("hasExtraInfo", false);
  params->SetString("frameId", std::to_string(routing_id));
  agent->SendNetworkEvent("Network.responseReceived", std::move(params));
}

// static
void DevToolsAgent::DataReceived(int routing_id,
                                 int request_id,
                                 const std::string& data) {
  DevToolsAgent* agent = ForView(routing_id);
  // An empty chunk adds nothing to the body and makes no event.
  if (!request_id || !agent || data.empty())
    return;
  agent->KeepBody(request_id, data);
  auto params = std::make_unique<base::DictionaryValue>();
  params->SetString("requestId", "R" + std::to_string(request_id));
  params->SetDouble("timestamp", MonotonicSeconds());
  params->SetInteger("dataLength", static_cast<int>(data.size()));
  params->SetInteger("encodedDataLength", static_cast<int>(data.size()));
  agent->SendNetworkEvent("Network.dataReceived", std::move(params));
}

// static
void DevToolsAgent::LoadingFinished(int routing_id,
                                    int request_id,
                                    int error_code,
                                    int64_t total_bytes) {
  DevToolsAgent* agent = ForView(routing_id);
  if (!request_id || !agent)
    return;
  // The load may be missing here if its body was dropped; the finish is reported all the same, so
  // the client does not see the request hang.
  auto load = agent->loads_.find(request_id);
  if (load != agent->loads_.end())
    load->second.finished = true;
  auto params = std::make_unique<base::DictionaryValue>();
  params->SetString("requestId", "R" + std::to_string(request_id));
  params->SetDouble("timestamp", MonotonicSeconds());
  // Zero is success and ends in loadingFinished with the byte total. Other codes end in
  // loadingFailed, so a load gets one of the two events per call.
  if (error_code == 0) {
    params->SetDouble("encodedDataLength", static_cast<double>(total_bytes));
    agent->SendNetworkEvent("Network.loadingFinished", std::move(params));
    return;
  }
  params->SetString("type",
                    load == agent->loads_.end() ? "Other" : load->second.type);
  params->SetString("errorText", net::ErrorToString(error_code));
  // An aborted load is marked as canceled, which sets it apart from a network failure.
  params->SetBoolean("canceled", error_code == net::ERR_ABORTED);
  agent->SendNetworkEvent("Network.loadingFailed", std::move(params));
}

}  // namespace content
