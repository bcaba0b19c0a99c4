// The engine's main function of each child process role. A role whose main
// is not linked into this build answers an error exit code.

#ifndef CONTENT_APP_PROCESS_TYPE_MAINS_H_
#define CONTENT_APP_PROCESS_TYPE_MAINS_H_

#include <string>

namespace content {

struct MainFunctionParams;

using ProcessTypeMainFunction = int (*)(const MainFunctionParams&);

// Registers the main of |process_type|; called by the role's own library at
// static initialisation so that linking it is enough.
void RegisterProcessTypeMain(const std::string& process_type,
                             ProcessTypeMainFunction main_function);
ProcessTypeMainFunction GetProcessTypeMain(const std::string& process_type);

int BrowserMain(const MainFunctionParams& parameters);

// Registers the engine's own renderer and utility mains for roles that
// have none yet. ContentMain calls it; it also keeps them linked.
void RegisterBuiltInProcessTypeMains();

}  // namespace content

#endif  // CONTENT_APP_PROCESS_TYPE_MAINS_H_
