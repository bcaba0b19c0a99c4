/*
 * Keeps the table of a plug-in process's live instances, mapping each to its renderer, frame and
 * document URL. PpapiPluginProcessHost adds and deletes the entries, and the lookups answer from
 * them, failing for an instance that is not in the table.
 */
#include "content/public/browser/browser_ppapi_host.h"

namespace content {

BrowserPpapiHost::BrowserPpapiHost(const base::FilePath& plugin_path,
                                   uint32_t permissions)
    : plugin_path_(plugin_path), permissions_(permissions) {}

BrowserPpapiHost::~BrowserPpapiHost() = default;

bool BrowserPpapiHost::IsValidInstance(PP_Instance instance) const {
  return instances_.count(instance) != 0;
}

bool BrowserPpapiHost::GetRenderFrameIDsForInstance(
    PP_Instance instance,
    int* render_process_id,
    int* render_frame_id) const {
  // The out parameters are written only when the instance is found.
  auto it = instances_.find(instance);
  if (it == instances_.end())
    return false;
  *render_process_id = it->second.render_process_id;
  *render_frame_id = it->second.render_frame_id;
  return true;
}

GURL BrowserPpapiHost::GetDocumentURLForInstance(PP_Instance instance) const {
  auto it = instances_.find(instance);
  return it == instances_.end() ? GURL() : it->second.document_url;
}

void BrowserPpapiHost::AddInstance(PP_Instance instance,
                                   int render_process_id,
                                   int render_frame_id,
                                   const GURL& document_url) {
  instances_[instance] = {render_process_id, render_frame_id, document_url};
}

void BrowserPpapiHost::DeleteInstance(PP_Instance instance) {
  // Erased first, so IsValidInstance() is already false when InstanceDeleted() runs.
  instances_.erase(instance);
  InstanceDeleted(instance);
}

}  // namespace content
