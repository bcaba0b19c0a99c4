// Switches the engine itself reads or writes.

#ifndef CONTENT_PUBLIC_COMMON_CONTENT_SWITCHES_H_
#define CONTENT_PUBLIC_COMMON_CONTENT_SWITCHES_H_

namespace switches {

extern const char kProcessType[];
extern const char kRendererProcess[];
extern const char kUtilityProcess[];
// The library a pepper plug-in process loads.
extern const char kPpapiPluginPath[];
extern const char kGpuProcess[];
extern const char kPpapiPluginProcess[];
extern const char kZygoteProcess[];

extern const char kAllowFileAccessFromFiles[];
extern const char kAudioBufferSize[];
extern const char kEnableExperimentalWebPlatformFeatures[];
extern const char kJavaScriptFlags[];
extern const char kNoSandbox[];
extern const char kProcessPerTab[];

extern const char kBrowserSubprocessPath[];
extern const char kDisableGpu[];
extern const char kEnableLogging[];
extern const char kLang[];
extern const char kLoggingLevel[];
extern const char kNodeJs[];
extern const char kUserAgent[];
extern const char kV[];
extern const char kVModule[];
extern const char kUserDataDir[];
extern const char kWaitForDebuggerChildren[];

// The switches a child process gets from the browser's own command line,
// copied with their values before the browser client adds its own.
extern const char* const kSwitchesCopiedToRenderer[];
extern const int kNumSwitchesCopiedToRenderer;
extern const char* const kSwitchesCopiedToUtility[];
extern const int kNumSwitchesCopiedToUtility;

}  // namespace switches

#endif  // CONTENT_PUBLIC_COMMON_CONTENT_SWITCHES_H_
