// The three places where the extension framework treats the built-in app
// (id "quorvel") specially: the browser's process map and the renderer's
// dispatcher always count its contexts as blessed extension contexts, and
// its documents never get the default app stylesheets.

#ifndef ENGINE_CHANGES_EXTENSIONS_BUILT_IN_APP_CHANGES_H_
#define ENGINE_CHANGES_EXTENSIONS_BUILT_IN_APP_CHANGES_H_

#include "extensions/common/context_type.h"

namespace extensions {

class Extension;

// The built-in app's id, which is also its name.
extern const char kBuiltInAppId[];

bool IsBuiltInApp(const Extension* extension);

bool BuiltInAppProcessMapContextType(const Extension* extension,
                                     int process_id,
                                     ContextType* type);
bool BuiltInAppDispatcherContextType(const Extension* extension,
                                     ContextType* type);
bool ShouldInsertAppStylesheets(const Extension* extension);

// Installs the three changes (once per process, browser and renderer).
void InstallBuiltInAppChanges();

}  // namespace extensions

#endif  // ENGINE_CHANGES_EXTENSIONS_BUILT_IN_APP_CHANGES_H_
