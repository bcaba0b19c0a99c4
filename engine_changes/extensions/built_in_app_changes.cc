#include "engine_changes/extensions/built_in_app_changes.h"

#include "extensions/common/extension.h"
#include "extensions/common/extension_overrides.h"

namespace extensions {

const char kBuiltInAppId[] = "quorvel";

bool IsBuiltInApp(const Extension* extension) {
  return extension && extension->id() == kBuiltInAppId;
}

bool BuiltInAppProcessMapContextType(const Extension* extension,
                                     int process_id,
                                     ContextType* type) {
  if (!IsBuiltInApp(extension))
    return false;
  *type = ContextType::BLESSED_EXTENSION;
  return true;
}

bool BuiltInAppDispatcherContextType(const Extension* extension,
                                     ContextType* type) {
  if (!IsBuiltInApp(extension))
    return false;
  *type = ContextType::BLESSED_EXTENSION;
  return true;
}

bool ShouldInsertAppStylesheets(const Extension* extension) {
  return !IsBuiltInApp(extension);
}

void InstallBuiltInAppChanges() {
  ExtensionOverrides overrides;
  overrides.process_map_context_type = &BuiltInAppProcessMapContextType;
  overrides.dispatcher_context_type = &BuiltInAppDispatcherContextType;
  overrides.should_insert_app_stylesheets = &ShouldInsertAppStylesheets;
  SetExtensionOverrides(overrides);
}

}  // namespace extensions
