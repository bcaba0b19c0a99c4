#include "src/common/shell_content_client.h"

namespace content {

namespace {
const char kProductToken[] = "Chrome/41.0.2272.76";
}  // namespace

ShellContentClient::ShellContentClient() = default;
ShellContentClient::~ShellContentClient() = default;

void ShellContentClient::AddAdditionalSchemes(
    std::vector<std::string>* standard_schemes,
    std::vector<std::string>* savable_schemes) {
  standard_schemes->push_back("app");
  standard_schemes->push_back("chrome-extension");
  standard_schemes->push_back("chrome-extension-resource");
  savable_schemes->push_back("chrome-extension");
  savable_schemes->push_back("chrome-extension-resource");
}

std::string ShellContentClient::GetProduct() const {
  return kProductToken;
}

}  // namespace content
