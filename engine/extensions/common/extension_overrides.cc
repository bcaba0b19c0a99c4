/*
 * Keeps one set of hooks per process. Setting replaces the whole struct, so hooks left null become
 * unset.
 */
#include "extensions/common/extension_overrides.h"

namespace extensions {

namespace {
ExtensionOverrides& Overrides() {
  static ExtensionOverrides overrides;
  return overrides;
}
}  // namespace

void SetExtensionOverrides(const ExtensionOverrides& overrides) {
  Overrides() = overrides;
}

const ExtensionOverrides& GetExtensionOverrides() {
  return Overrides();
}

}  // namespace extensions
