/*
 * Fixes the exact text of the names looked up on the command line and in package.json. Code uses
 * the constants, so changing a string here changes what users and app authors have to write, and
 * existing command lines or manifests stop matching. The table at the end gathers the switches
 * that a process adds to itself.
 */
#include "src/shell_switches.h"

namespace switches {

// Constants at namespace scope are private to their file by default; the extern declarations in
// the included header are what make these visible to others.
const char kDataPath[] = "data-path";
const char kNoToolbar[] = "no-toolbar";
const char kUrl[] = "url";
const char kWorkingDirectory[] = "working-directory";
const char kNodeMain[] = "node-main";
const char kSnapshot[] = "snapshot";
const char kDomStorageQuota[] = "ds-quota";

const char kmMain[] = "main";
const char kmName[] = "name";
const char kmWebkit[] = "webkit";
const char kmWindow[] = "window";
const char kmChromiumArgs[] = "chromium-args";
const char kmJsFlags[] = "js-flags";
const char kmSingleInstance[] = "single-instance";

const char kmTitle[] = "title";
const char kmToolbar[] = "toolbar";
const char kmIcon[] = "icon";
const char kmFrame[] = "frame";
const char kmShow[] = "show";
const char kmPosition[] = "position";
const char kmX[] = "x";
const char kmY[] = "y";
const char kmWidth[] = "width";
const char kmHeight[] = "height";
// Spelling is not uniform among the keys: these use underscores, "always-on-top" uses hyphens.
// Each must be matched as written.
const char kmMinWidth[] = "min_width";
const char kmMinHeight[] = "min_height";
const char kmMaxWidth[] = "max_width";
const char kmMaxHeight[] = "max_height";
const char kmResizable[] = "resizable";
const char kmFullscreen[] = "fullscreen";
const char kmShowInTaskbar[] = "show_in_taskbar";
const char kmKiosk[] = "kiosk";
const char kmAlwaysOnTop[] = "always-on-top";
const char kmVisibleOnAllWorkspaces[] = "visible-on-all-workspaces";
const char kmTransparent[] = "transparent";
const char kDisableTransparency[] = "disable-transparency";

const char kmJava[] = "java";
const char kmPlugin[] = "plugin";

const char kmUserAgent[] = "user-agent";
const char kmRemotePages[] = "node-remote";
const char kmNewInstance[] = "new-instance";
const char kmInjectJSDocStart[] = "inject-js-start";
const char kmInjectJSDocEnd[] = "inject-js-end";
const char kmInjectCSS[] = "inject-css";

const char kmBgScript[] = "bg-script";
const char kNodejs[] = "nodejs";
const char kmExtension[] = "extension";
const char kmDomStorageQuota[] = "dom_storage_quota";
const char kmAdditionalTrustAnchors[] = "additional_trust_anchors";
const char kIgnoreCertificateErrors[] = "ignore-certificate-errors";
const char kForceCpuDraw[] = "force-cpu-draw";
const char kRemoteDebuggingPort[] = "remote-debugging-port";
const char kPpapiFlashPath[] = "ppapi-flash-path";
const char kPpapiFlashVersion[] = "ppapi-flash-version";
const char kAuthServerWhitelist[] = "auth-server-whitelist";
const char kAuthNegotiateDelegateWhitelist[] =
    "auth-negotiate-delegate-whitelist";
const char kGSSAPILibraryName[] = "gssapi-library-name";
const char kAuthSchemes[] = "auth-schemes";
const char kExtensionProcess[] = "extension-process";
const char kProxyPacUrl[] = "proxy-pac-url";

// Holds pointers to the names, without the leading dashes. There is no null entry at the end, so a
// loop must stop at the count below.
const char* const kSelfAppendedSwitches[] = {
    kNoSandbox,
    kProcessPerTab,
    kEnableExperimentalWebPlatformFeatures,
    kAllowFileAccessFromFiles,
};
// The header declares the table without a size, so the count can only be taken here: with 8-byte
// pointers, 32 / 8 = 4.
const size_t kSelfAppendedSwitchesCount =
    sizeof(kSelfAppendedSwitches) / sizeof(kSelfAppendedSwitches[0]);

}  // namespace switches
