// A renderer's plug-in list questions, on the IO thread.

#ifndef CONTENT_BROWSER_RENDERER_HOST_PLUGIN_MESSAGE_FILTER_H_
#define CONTENT_BROWSER_RENDERER_HOST_PLUGIN_MESSAGE_FILTER_H_

#include <string>

#include "content/public/browser/browser_message_filter.h"

namespace content {

class ResourceContext;

class PluginMessageFilter : public BrowserMessageFilter {
 public:
  // |resource_context| (not owned, may be null: no plug-ins) lives until
  // the IO thread ends.
  PluginMessageFilter(int child_id, ResourceContext* resource_context);

  // BrowserMessageFilter:
  bool OnMessageReceived(const IPC::Message& message) override;

 private:
  ~PluginMessageFilter() override;

  void OnGetPlugins(bool refresh, std::string* plugins);

  ResourceContext* const resource_context_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_RENDERER_HOST_PLUGIN_MESSAGE_FILTER_H_
