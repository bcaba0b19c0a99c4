// The event-tracing log provider. There is no event tracing here: the
// provider only remembers which GUID registered, so that start-up can be
// checked.

#ifndef BASE_WIN_LOG_EVENT_PROVIDER_H_
#define BASE_WIN_LOG_EVENT_PROVIDER_H_

#include "base/win/windows_types.h"

namespace logging {

class LogEventProvider {
 public:
  static void Initialize(const GUID& provider_name);
  static void Uninitialize();

  // The GUID of the last Initialize(), or null when none is registered.
  static const GUID* registered_provider();
};

}  // namespace logging

#endif  // BASE_WIN_LOG_EVENT_PROVIDER_H_
