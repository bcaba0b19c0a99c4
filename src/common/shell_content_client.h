// The system's content client, installed in every process.

#ifndef QV_SRC_COMMON_SHELL_CONTENT_CLIENT_H_
#define QV_SRC_COMMON_SHELL_CONTENT_CLIENT_H_

#include <string>
#include <vector>

#include "content/public/common/content_client.h"

namespace content {

class ShellContentClient : public ContentClient {
 public:
  ShellContentClient();
  ~ShellContentClient() override;

  void AddAdditionalSchemes(std::vector<std::string>* standard_schemes,
                            std::vector<std::string>* savable_schemes) override;
  std::string GetProduct() const override;
};

}  // namespace content

#endif  // QV_SRC_COMMON_SHELL_CONTENT_CLIENT_H_
