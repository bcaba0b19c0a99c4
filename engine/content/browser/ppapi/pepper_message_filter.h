// A renderer's pepper instance messages: received on the IO thread, handled
// on the UI thread by the plug-in process hosts.

#ifndef CONTENT_BROWSER_PPAPI_PEPPER_MESSAGE_FILTER_H_
#define CONTENT_BROWSER_PPAPI_PEPPER_MESSAGE_FILTER_H_

#include <string>
#include <vector>

#include "content/public/browser/browser_message_filter.h"

namespace content {

// Connects one renderer's channel to the static functions of PpapiPluginProcessHost. It holds no
// instance state of its own; the handlers only add the renderer's process id to what the message
// carries.
class PepperMessageFilter : public BrowserMessageFilter {
 public:
  explicit PepperMessageFilter(int render_process_id);

  // BrowserMessageFilter:
  void OverrideThreadForMessage(const IPC::Message& message,
                                BrowserThread::ID* thread) override;
  bool OnMessageReceived(const IPC::Message& message) override;
  void OnChannelClosing() override;

 private:
  // Private, so the filter cannot be deleted directly or live on the stack; its release belongs to
  // the base class.
  ~PepperMessageFilter() override;

  void OnCreateInstance(int request_id,
                        int view_routing_id,
                        const std::string& mime_type,
                        const std::string& document_url,
                        const std::vector<std::string>& attributes);
  void OnDestroyInstance(int instance);
  void OnPostMessage(int instance, const std::string& message);
  // instance and sequence together tell the plug-in which of its resource calls is answered.
  void OnResourceReply(int instance,
                       int sequence,
                       int32_t result,
                       const std::string& reply);
};

}  // namespace content

#endif  // CONTENT_BROWSER_PPAPI_PEPPER_MESSAGE_FILTER_H_
