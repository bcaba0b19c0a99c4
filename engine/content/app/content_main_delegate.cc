#include "content/public/app/content_main_delegate.h"

namespace content {

bool ContentMainDelegate::BasicStartupComplete(int* exit_code) {
  return false;
}

int ContentMainDelegate::RunProcess(
    const std::string& process_type,
    const MainFunctionParams& main_function_params) {
  return -1;
}

bool ContentMainDelegate::ShouldEnableTerminationOnHeapCorruption() {
  return true;
}

ContentBrowserClient* ContentMainDelegate::CreateContentBrowserClient() {
  return nullptr;
}

ContentPluginClient* ContentMainDelegate::CreateContentPluginClient() {
  return nullptr;
}

ContentRendererClient* ContentMainDelegate::CreateContentRendererClient() {
  return nullptr;
}

ContentUtilityClient* ContentMainDelegate::CreateContentUtilityClient() {
  return nullptr;
}

}  // namespace content
