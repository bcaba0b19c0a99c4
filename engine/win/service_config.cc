/*
 * Keeps one process-wide configuration, created on first use and never destroyed; a reset assigns
 * over it, so references already handed out stay valid.
 */
#include "win/service_config.h"

#include "win/windows_version.h"

namespace win {

// static
ServiceConfig& ServiceConfig::Get() {
  static ServiceConfig* config = new ServiceConfig();
  return *config;
}

// static
void ServiceConfig::Reset() {
  Get() = ServiceConfig();
  base::win::SetVersionForTesting(base::win::VERSION_WIN7);
}

}  // namespace win
