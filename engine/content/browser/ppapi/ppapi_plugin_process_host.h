// One pepper plug-in's process, shared by every instance of that plug-in:
// started on the first instance, it relays between the instances'
// renderers and the plug-in. A resource call goes to the browser's hosts
// when one is made for it, else on to the instance's renderer. When the
// process ends, every instance's renderer hears it crashed. UI thread.

#ifndef CONTENT_BROWSER_PPAPI_PPAPI_PLUGIN_PROCESS_HOST_H_
#define CONTENT_BROWSER_PPAPI_PPAPI_PLUGIN_PROCESS_HOST_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/browser/child_process_launcher.h"
#include "content/public/browser/browser_ppapi_host.h"
#include "content/public/common/web_plugin_info.h"
#include "ipc/ipc_listener.h"

namespace IPC {
class ChannelProxy;
}

namespace content {

class PpapiPluginProcessHost : public IPC::Listener,
                               public ChildProcessLauncher::Client {
 public:
  // The renderer |render_process_id| asks for an instance of the plug-in of
  // |mime_type| for its view |view_routing_id|; the answer
  // (PepperMsg_InstanceCreated) goes back to it.
  static void CreateInstance(int render_process_id,
                             int request_id,
                             int view_routing_id,
                             const std::string& mime_type,
                             const GURL& document_url,
                             const std::vector<std::string>& attributes);
  static void PostMessageToPlugin(int render_process_id,
                                  int instance,
                                  const std::string& message);
  static void DestroyInstance(int render_process_id, int instance);
  static void ResourceReplyFromRenderer(int render_process_id,
                                        int instance,
                                        int sequence,
                                        int32_t result,
                                        const std::string& reply);
  // The renderer went: its instances go.
  static void RenderProcessGone(int render_process_id);

  // Deleted soon after its process goes.
  ~PpapiPluginProcessHost() override;

  // IPC::Listener:
  bool OnMessageReceived(const IPC::Message& message) override;
  void OnChannelError() override;

  // ChildProcessLauncher::Client:
  void OnProcessLaunched() override;
  void OnProcessLaunchFailed() override;
  void OnProcessExited(base::TerminationStatus status, int exit_code) override;

 private:
  struct Instance {
    int render_process_id;
    int view_routing_id;
    int request_id;
    bool created;
  };

  explicit PpapiPluginProcessHost(const WebPluginInfo& plugin);

  // The process of |instance| when it is |render_process_id|'s, with the
  // instance's record; null otherwise.
  static PpapiPluginProcessHost* HostOfRenderersInstance(int render_process_id,
                                                         int instance,
                                                         Instance** data);

  bool Start();
  void AddInstance(int instance,
                   const Instance& data,
                   const std::vector<std::string>& attributes,
                   const GURL& document_url);
  void Send(IPC::Message* message);
  // The process went (or never started): every instance hears it.
  void Gone();

  void OnInstanceCreated(int instance, bool ok);
  void OnPostMessage(int instance, const std::string& message);
  void OnResourceCall(int instance,
                      int sequence,
                      const std::string& create,
                      const std::string& call);

  const WebPluginInfo plugin_;
  BrowserPpapiHost host_;
  std::unique_ptr<IPC::ChannelProxy> channel_;
  std::unique_ptr<ChildProcessLauncher> launcher_;
  std::map<int, Instance> instances_;
  bool gone_ = false;
};

}  // namespace content

#endif  // CONTENT_BROWSER_PPAPI_PPAPI_PLUGIN_PROCESS_HOST_H_
