// The renderer's hosts of one plug-in for one frame, and what they may
// know of its instances. Main thread.

#ifndef CONTENT_PUBLIC_RENDERER_RENDERER_PPAPI_HOST_H_
#define CONTENT_PUBLIC_RENDERER_RENDERER_PPAPI_HOST_H_

#include <cstdint>
#include <map>
#include <string>

#include "base/files/file_path.h"
#include "ppapi/c/ppapi.h"
#include "ppapi/host/ppapi_host.h"
#include "url/gurl.h"

namespace content {

class RenderFrame;

class RendererPpapiHost : public ppapi::host::PpapiHost {
 public:
  RendererPpapiHost(RenderFrame* render_frame,
                    const std::string& plugin_name,
                    const base::FilePath& plugin_path,
                    uint32_t permissions);
  ~RendererPpapiHost() override;

  RenderFrame* render_frame() const { return render_frame_; }
  bool IsValidInstance(PP_Instance instance) const;
  GURL GetDocumentURL(PP_Instance instance) const;
  // Plug-ins run in their own process here.
  bool IsRunningInProcess() const { return false; }
  const base::FilePath& GetPluginPath() const { return plugin_path_; }
  const std::string& GetPluginName() const { return plugin_name_; }
  // The plug-in's pepper permission bits (PepperPermissions).
  uint32_t GetPermissions() const { return permissions_; }

  void AddInstance(PP_Instance instance, const GURL& document_url);
  void DeleteInstance(PP_Instance instance);

 private:
  RenderFrame* render_frame_;
  const std::string plugin_name_;
  const base::FilePath plugin_path_;
  const uint32_t permissions_;
  std::map<PP_Instance, GURL> instances_;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_RENDERER_RENDERER_PPAPI_HOST_H_
