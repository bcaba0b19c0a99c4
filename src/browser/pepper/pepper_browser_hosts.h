// The browser's hosts of plug-in resources: the broker, Flash's browser
// side, the Flash clipboard and the isolated file system. UI thread.

#ifndef QV_SRC_BROWSER_PEPPER_PEPPER_BROWSER_HOSTS_H_
#define QV_SRC_BROWSER_PEPPER_PEPPER_BROWSER_HOSTS_H_

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ppapi/host/resource_host.h"
#include "url/gurl.h"

namespace content {
class BrowserPpapiHost;
}

namespace qv {

// Whether the plug-in may start its broker: always yes.
class PepperBrokerMessageFilter : public ppapi::host::ResourceHost {
 public:
  PepperBrokerMessageFilter(PP_Instance instance,
                            content::BrowserPpapiHost* host);
  int32_t OnResourceMessageReceived(const IPC::Message& call,
                                    IPC::Message* reply) override;

 private:
  GURL document_url_;
  int render_process_id_ = 0;
  int render_frame_id_ = 0;
};

class PepperFlashBrowserHost : public ppapi::host::ResourceHost {
 public:
  PepperFlashBrowserHost(PP_Instance instance, content::BrowserPpapiHost* host);
  int32_t OnResourceMessageReceived(const IPC::Message& call,
                                    IPC::Message* reply) override;

  // The local time zone's offset from UTC at |time| (seconds since the
  // epoch), in seconds; false when it cannot be read.
  static bool LocalTimeZoneOffset(double time, double* offset);

 private:
  int render_process_id_ = 0;
};

class PepperFlashClipboardMessageFilter : public ppapi::host::ResourceHost {
 public:
  // Formats: 0 invalid, 1 plain text, 2 HTML, 3 RTF; custom formats by
  // name from 4, at most kMaxCustomFormats of them.
  enum Format : uint32_t { kInvalid = 0, kPlainText, kHTML, kRTF };
  static constexpr uint32_t kFirstCustomFormat = 4;
  static constexpr uint32_t kMaxCustomFormats = 10;
  static constexpr size_t kMaxItemBytes = 1000000;
  // Where custom items live on the clipboard (one record for all).
  static const char kPepperCustomDataFormat[];

  PepperFlashClipboardMessageFilter();
  int32_t OnResourceMessageReceived(const IPC::Message& call,
                                    IPC::Message* reply) override;

 private:
  int32_t OnRegisterCustomFormat(const std::string& name, IPC::Message* reply);
  int32_t OnIsFormatAvailable(uint32_t type, uint32_t format);
  int32_t OnReadData(uint32_t type, uint32_t format, IPC::Message* reply);
  int32_t OnWriteData(uint32_t type,
                      const std::vector<uint32_t>& formats,
                      const std::vector<std::string>& data);
  int32_t OnGetSequenceNumber(uint32_t type, IPC::Message* reply);

  // Custom format id to name.
  std::map<uint32_t, std::string> custom_formats_;
};

class PepperIsolatedFileSystemMessageFilter : public ppapi::host::ResourceHost {
 public:
  static constexpr int32_t kPluginPrivateType = 2;

  // Null when the instance's renderer is not known.
  static std::unique_ptr<PepperIsolatedFileSystemMessageFilter> Create(
      PP_Instance instance,
      content::BrowserPpapiHost* host);
  int32_t OnResourceMessageReceived(const IPC::Message& call,
                                    IPC::Message* reply) override;

 private:
  PepperIsolatedFileSystemMessageFilter(int render_process_id,
                                        const std::string& plugin_name,
                                        uint32_t permissions);

  const int render_process_id_;
  const std::string plugin_name_;
  const uint32_t permissions_;
};

}  // namespace qv

#endif  // QV_SRC_BROWSER_PEPPER_PEPPER_BROWSER_HOSTS_H_
