// Histograms a plug-in records through the UMA interface, for the plug-ins
// and histogram names allowed to.

#ifndef QV_SRC_RENDERER_PEPPER_PEPPER_UMA_HOST_H_
#define QV_SRC_RENDERER_PEPPER_PEPPER_UMA_HOST_H_

#include <cstdint>
#include <set>
#include <string>

#include "ppapi/host/resource_host.h"
#include "url/gurl.h"

namespace content {
class RendererPpapiHost;
}

namespace qv {

class PepperUMAHost : public ppapi::host::ResourceHost {
 public:
  // The upper-case hexadecimal SHA-1 of the one histogram prefix (the name
  // up to its first '.') allowed to every plug-in: "QvPlugin".
  static const char kAllowedHistogramPrefix[];
  static const char kAllowedPluginBaseName[];

  PepperUMAHost(content::RendererPpapiHost* host, PP_Instance instance);
  ~PepperUMAHost() override;

  // ppapi::host::ResourceHost:
  int32_t OnResourceMessageReceived(const IPC::Message& call,
                                    IPC::Message* reply) override;

 private:
  bool IsHistogramAllowed(const std::string& histogram) const;

  int32_t OnHistogramCustomTimes(const std::string& name,
                                 int64_t sample,
                                 int64_t min,
                                 int64_t max,
                                 uint32_t bucket_count);
  int32_t OnHistogramCustomCounts(const std::string& name,
                                  int32_t sample,
                                  int32_t min,
                                  int32_t max,
                                  uint32_t bucket_count);
  int32_t OnHistogramEnumeration(const std::string& name,
                                 int32_t sample,
                                 int32_t boundary_value);
  int32_t OnIsCrashReportingEnabled();

  const GURL document_url_;
  const bool is_plugin_in_process_;
  const std::string plugin_base_name_;
  std::set<std::string> allowed_histogram_prefixes_;
  std::set<std::string> allowed_plugin_base_names_;
};

}  // namespace qv

#endif  // QV_SRC_RENDERER_PEPPER_PEPPER_UMA_HOST_H_
