#include "content/public/common/content_switches.h"

namespace switches {

const char kProcessType[] = "type";
const char kRendererProcess[] = "renderer";
const char kUtilityProcess[] = "utility";
const char kPpapiPluginPath[] = "ppapi-plugin-path";
const char kGpuProcess[] = "gpu-process";
const char kPpapiPluginProcess[] = "ppapi";
const char kZygoteProcess[] = "zygote";

const char kAllowFileAccessFromFiles[] = "allow-file-access-from-files";
const char kAudioBufferSize[] = "audio-buffer-size";
const char kEnableExperimentalWebPlatformFeatures[] =
    "enable-experimental-web-platform-features";
const char kJavaScriptFlags[] = "js-flags";
const char kNoSandbox[] = "no-sandbox";
const char kProcessPerTab[] = "process-per-tab";

// A different executable for child processes (tests); default: this one.
const char kBrowserSubprocessPath[] = "browser-subprocess-path";
const char kDisableGpu[] = "disable-gpu";
const char kEnableLogging[] = "enable-logging";
const char kLang[] = "lang";
const char kLoggingLevel[] = "log-level";
// Set by the browser client on renderers whose pages may get Node. Such a
// process may ask for universal access for a Node frame; it has none at
// launch.
const char kNodeJs[] = "nodejs";
const char kUserAgent[] = "user-agent";
const char kV[] = "v";
const char kVModule[] = "vmodule";
const char kUserDataDir[] = "user-data-dir";
const char kWaitForDebuggerChildren[] = "wait-for-debugger-children";

const char* const kSwitchesCopiedToRenderer[] = {
    kAllowFileAccessFromFiles,
    kAudioBufferSize,
    kDisableGpu,
    kEnableExperimentalWebPlatformFeatures,
    kEnableLogging,
    kJavaScriptFlags,
    kLang,
    kLoggingLevel,
    kNoSandbox,
    kProcessPerTab,
    kUserDataDir,
    kV,
    kVModule,
};
const int kNumSwitchesCopiedToRenderer =
    sizeof(kSwitchesCopiedToRenderer) / sizeof(kSwitchesCopiedToRenderer[0]);

const char* const kSwitchesCopiedToUtility[] = {
    kAllowFileAccessFromFiles,
    kEnableLogging,
    kLang,
    kLoggingLevel,
    kNoSandbox,
    kProcessPerTab,
    kV,
    kVModule,
};
const int kNumSwitchesCopiedToUtility =
    sizeof(kSwitchesCopiedToUtility) / sizeof(kSwitchesCopiedToUtility[0]);

}  // namespace switches
