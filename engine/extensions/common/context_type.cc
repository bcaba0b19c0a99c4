/*
 * Gives the constant text for a context type, which the dispatcher writes to its log.
 */
#include "extensions/common/context_type.h"

namespace extensions {

const char* ContextTypeName(ContextType type) {
  switch (type) {
    case ContextType::BLESSED_EXTENSION:
      return "BLESSED_EXTENSION";
    case ContextType::UNBLESSED_EXTENSION:
      return "UNBLESSED_EXTENSION";
    case ContextType::CONTENT_SCRIPT:
      return "CONTENT_SCRIPT";
    case ContextType::WEB_PAGE:
      return "WEB_PAGE";
    case ContextType::BLESSED_WEB_PAGE:
      return "BLESSED_WEB_PAGE";
    case ContextType::WEBUI:
      return "WEBUI";
    case ContextType::UNSPECIFIED:
      break;
  }
  // Reached by UNSPECIFIED and by a number outside the enum, so the result is never null.
  return "UNSPECIFIED";
}

}  // namespace extensions
