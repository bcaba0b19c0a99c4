#include "base/win/log_event_provider.h"

namespace logging {

namespace {
bool g_registered = false;
GUID g_provider = {};
}  // namespace

void LogEventProvider::Initialize(const GUID& provider_name) {
  g_provider = provider_name;
  g_registered = true;
}

void LogEventProvider::Uninitialize() {
  g_registered = false;
}

const GUID* LogEventProvider::registered_provider() {
  return g_registered ? &g_provider : nullptr;
}

}  // namespace logging
