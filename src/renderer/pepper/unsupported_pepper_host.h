// A host of the engine's for a plug-in feature this system has no code
// for (Flash's and the PDF viewer's own resources): each call answers
// PP_ERROR_NOTSUPPORTED, logged once per host.

#ifndef QV_SRC_RENDERER_PEPPER_UNSUPPORTED_PEPPER_HOST_H_
#define QV_SRC_RENDERER_PEPPER_UNSUPPORTED_PEPPER_HOST_H_

#include <string>

#include "base/logging.h"
#include "ppapi/host/resource_host.h"

namespace qv {

class UnsupportedPepperHost : public ppapi::host::ResourceHost {
 public:
  explicit UnsupportedPepperHost(const char* kind) : kind_(kind) {}

  const std::string& kind() const { return kind_; }

  int32_t OnResourceMessageReceived(const IPC::Message& call,
                                    IPC::Message* reply) override {
    if (!logged_) {
      logged_ = true;
      LOG(WARNING) << "The plug-in's " << kind_ << " calls are not supported";
    }
    return PP_ERROR_NOTSUPPORTED;
  }

 private:
  const std::string kind_;
  bool logged_ = false;
};

}  // namespace qv

#endif  // QV_SRC_RENDERER_PEPPER_UNSUPPORTED_PEPPER_HOST_H_
