/*
 * Peeks at each extension request a renderer sends and, when it is a readable events.addListener
 * call, gives the event name to the web request event router.
 */
#include "extensions/browser/api/web_request/web_request_listener_filter.h"

#include <string>
#include <tuple>

#include "extensions/browser/api/web_request/web_request_event_router.h"
#include "extensions/common/extension_messages.h"

namespace extensions {

// BrowserMessageFilter offers a filter only the message classes named here.
WebRequestListenerFilter::WebRequestListenerFilter()
    : content::BrowserMessageFilter(ExtensionMsgStart) {}

WebRequestListenerFilter::~WebRequestListenerFilter() = default;

bool WebRequestListenerFilter::OnMessageReceived(const IPC::Message& message) {
  if (message.type() != ExtensionHostMsg_Request::ID)
    return false;
  std::tuple<ExtensionHostMsg_Request_Params> params;
  std::string event_name;
  // A request that does not read is the UI thread's to refuse.
  if (ExtensionHostMsg_Request::Read(&message, &params) &&
      std::get<0>(params).name == "events.addListener" &&
      std::get<0>(params).arguments.GetString(0, &event_name)) {
    // Read has to succeed first because it fills the tuple the other two tests look at; a first
    // argument that is not a string stops here.
    ExtensionWebRequestEventRouter::GetInstance()->OnListenerRequested(
        event_name);
  }
  return false;
}

}  // namespace extensions
