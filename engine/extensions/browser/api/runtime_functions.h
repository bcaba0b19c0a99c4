// The framework's own extension functions: listeners of events
// ("events.addListener", "events.removeListener") and
// "runtime.getPlatformInfo".

#ifndef EXTENSIONS_BROWSER_API_RUNTIME_FUNCTIONS_H_
#define EXTENSIONS_BROWSER_API_RUNTIME_FUNCTIONS_H_

namespace extensions {

class ExtensionFunctionRegistry;

void RegisterRuntimeFunctions(ExtensionFunctionRegistry* registry);

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_API_RUNTIME_FUNCTIONS_H_
