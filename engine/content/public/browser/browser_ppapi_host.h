// The browser's hosts of one plug-in process, and what they may know of
// its instances. UI thread.

#ifndef CONTENT_PUBLIC_BROWSER_BROWSER_PPAPI_HOST_H_
#define CONTENT_PUBLIC_BROWSER_BROWSER_PPAPI_HOST_H_

#include <cstdint>
#include <map>

#include "base/files/file_path.h"
#include "ppapi/c/ppapi.h"
#include "ppapi/host/ppapi_host.h"
#include "url/gurl.h"

namespace content {

class BrowserPpapiHost : public ppapi::host::PpapiHost {
 public:
  BrowserPpapiHost(const base::FilePath& plugin_path, uint32_t permissions);
  ~BrowserPpapiHost() override;

  const base::FilePath& GetPluginPath() const { return plugin_path_; }
  // The plug-in's pepper permission bits (PepperPermissions).
  uint32_t GetPermissions() const { return permissions_; }

  bool IsValidInstance(PP_Instance instance) const;
  // The renderer process and view of |instance|; false when unknown.
  bool GetRenderFrameIDsForInstance(PP_Instance instance,
                                    int* render_process_id,
                                    int* render_frame_id) const;
  GURL GetDocumentURLForInstance(PP_Instance instance) const;

  void AddInstance(PP_Instance instance,
                   int render_process_id,
                   int render_frame_id,
                   const GURL& document_url);
  void DeleteInstance(PP_Instance instance);

 private:
  struct InstanceData {
    int render_process_id;
    int render_frame_id;
    GURL document_url;
  };

  const base::FilePath plugin_path_;
  const uint32_t permissions_;
  std::map<PP_Instance, InstanceData> instances_;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_BROWSER_PPAPI_HOST_H_
