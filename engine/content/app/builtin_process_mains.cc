#include "content/app/process_type_mains.h"

#include "content/public/common/content_switches.h"
#include "content/ppapi_plugin/ppapi_plugin_main.h"
#include "content/renderer/renderer_main.h"
#include "content/utility/utility_main.h"

namespace content {

void RegisterBuiltInProcessTypeMains() {
  // An embedder's own registration of a role wins.
  if (!GetProcessTypeMain(switches::kRendererProcess))
    RegisterProcessTypeMain(switches::kRendererProcess, &RendererMain);
  if (!GetProcessTypeMain(switches::kUtilityProcess))
    RegisterProcessTypeMain(switches::kUtilityProcess, &UtilityMain);
  if (!GetProcessTypeMain(switches::kPpapiPluginProcess))
    RegisterProcessTypeMain(switches::kPpapiPluginProcess, &PpapiPluginMain);
}

}  // namespace content
