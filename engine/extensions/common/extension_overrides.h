// Seams where the embedder changes how the framework treats particular
// extensions. Unset hooks leave the framework's own answers.

#ifndef EXTENSIONS_COMMON_EXTENSION_OVERRIDES_H_
#define EXTENSIONS_COMMON_EXTENSION_OVERRIDES_H_

#include "extensions/common/context_type.h"

namespace extensions {

class Extension;

struct ExtensionOverrides {
  // The browser's process map, after its own first answers (a web
  // interface process; no extension): true with |type| set decides.
  bool (*process_map_context_type)(const Extension* extension,
                                   int process_id,
                                   ContextType* type) = nullptr;
  // The renderer's dispatcher classifying a new context of |extension|,
  // after the content-script and sandboxed-page answers.
  bool (*dispatcher_context_type)(const Extension* extension,
                                  ContextType* type) = nullptr;
  // Whether the default app stylesheets go into the documents of
  // |extension| (true when unset).
  bool (*should_insert_app_stylesheets)(const Extension* extension) = nullptr;
};

void SetExtensionOverrides(const ExtensionOverrides& overrides);
const ExtensionOverrides& GetExtensionOverrides();

}  // namespace extensions

#endif  // EXTENSIONS_COMMON_EXTENSION_OVERRIDES_H_
