// The renderer's plug-in instances: asks the browser for each, passes the
// plug-in's news to the element, and answers the plug-in's resource calls
// with the frame's hosts (made on a frame's first instance of a plug-in
// and offered to the frame's observers). Main thread.

#ifndef CONTENT_RENDERER_PEPPER_PEPPER_INSTANCES_H_
#define CONTENT_RENDERER_PEPPER_PEPPER_INSTANCES_H_

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/public/renderer/render_process_observer.h"
#include "url/gurl.h"

namespace blink {
class WebPepperInstanceClient;
}

namespace content {

class RenderFrameImpl;
class RendererPpapiHost;

class PepperInstances : public RenderProcessObserver {
 public:
  static PepperInstances* Get();

  // A handle for |client|'s instance; 0 when nothing can be asked.
  int Create(RenderFrameImpl* frame,
             const std::string& mime_type,
             const std::string& document_url,
             const std::vector<std::string>& attributes,
             blink::WebPepperInstanceClient* client);
  void PostMessage(int handle, const std::string& message);
  void Destroy(int handle);
  // The frame goes: its instances and hosts too.
  void FrameGone(RenderFrameImpl* frame);

  // RenderProcessObserver:
  bool OnControlMessageReceived(const IPC::Message& message) override;

 private:
  struct Entry {
    RenderFrameImpl* frame;
    blink::WebPepperInstanceClient* client;
    GURL document_url;
    int instance = 0;  // 0 until the browser made it.
    RendererPpapiHost* host = nullptr;
  };

  PepperInstances();
  ~PepperInstances() override;

  Entry* ByInstance(int instance, int* handle);
  RendererPpapiHost* HostFor(RenderFrameImpl* frame,
                             const std::string& name,
                             const std::string& path,
                             uint32_t permissions);

  void OnInstanceCreated(int request_id,
                         int instance,
                         const std::string& name,
                         const std::string& path,
                         uint32_t permissions);
  void OnMessage(int instance, const std::string& message);
  void OnInstanceCrashed(int instance);
  void OnResourceCall(int instance,
                      int sequence,
                      const std::string& create,
                      const std::string& call);

  bool registered_ = false;
  int next_handle_ = 1;
  std::map<int, Entry> entries_;
  // (frame, plug-in path) to that plug-in's hosts for the frame.
  std::map<std::pair<RenderFrameImpl*, std::string>,
           std::unique_ptr<RendererPpapiHost>>
      hosts_;
};

}  // namespace content

#endif  // CONTENT_RENDERER_PEPPER_PEPPER_INSTANCES_H_
