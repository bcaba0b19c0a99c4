/*
 * Keeps a table from each plugin instance of one host to its document's URL, filled by
 * AddInstance() and emptied by DeleteInstance(), which the two lookups read.
 */
#include "content/public/renderer/renderer_ppapi_host.h"

namespace content {

RendererPpapiHost::RendererPpapiHost(RenderFrame* render_frame,
                                     const std::string& plugin_name,
                                     const base::FilePath& plugin_path,
                                     uint32_t permissions)
    : render_frame_(render_frame),
      plugin_name_(plugin_name),
      plugin_path_(plugin_path),
      permissions_(permissions) {}

RendererPpapiHost::~RendererPpapiHost() = default;

bool RendererPpapiHost::IsValidInstance(PP_Instance instance) const {
  return instances_.count(instance) != 0;
}

GURL RendererPpapiHost::GetDocumentURL(PP_Instance instance) const {
  auto it = instances_.find(instance);
  // An unknown instance gives an empty URL rather than an error.
  return it == instances_.end() ? GURL() : it->second;
}

void RendererPpapiHost::AddInstance(PP_Instance instance,
                                    const GURL& document_url) {
  instances_[instance] = document_url;
}

void RendererPpapiHost::DeleteInstance(PP_Instance instance) {
  instances_.erase(instance);
  // Runs after the erase, so IsValidInstance() is already false for |instance| here.
  InstanceDeleted(instance);
}

}  // namespace content
