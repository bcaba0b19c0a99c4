// Names shared by the command line and package.json: where a name is both a
// switch and a manifest key, the one constant serves both.

#ifndef QV_SRC_SHELL_SWITCHES_H_
#define QV_SRC_SHELL_SWITCHES_H_

#include <cstddef>

// The engine's own switches ("type", "js-flags", "no-sandbox", ...).
#include "content/public/common/content_switches.h"

namespace switches {

// Switches.
extern const char kDataPath[];
extern const char kNoToolbar[];
extern const char kUrl[];
extern const char kWorkingDirectory[];
extern const char kNodeMain[];
extern const char kSnapshot[];
extern const char kDomStorageQuota[];  // "ds-quota", megabytes.

// Top-level manifest keys.
extern const char kmMain[];
extern const char kmName[];
extern const char kmWebkit[];
extern const char kmWindow[];
extern const char kmChromiumArgs[];
extern const char kmJsFlags[];
extern const char kmSingleInstance[];

// Keys of the "window" dictionary.
extern const char kmTitle[];
extern const char kmToolbar[];
extern const char kmIcon[];
extern const char kmFrame[];
extern const char kmShow[];
extern const char kmPosition[];
extern const char kmX[];
extern const char kmY[];
extern const char kmWidth[];
extern const char kmHeight[];
extern const char kmMinWidth[];
extern const char kmMinHeight[];
extern const char kmMaxWidth[];
extern const char kmMaxHeight[];
extern const char kmResizable[];
extern const char kmFullscreen[];
extern const char kmShowInTaskbar[];
extern const char kmKiosk[];
extern const char kmAlwaysOnTop[];
extern const char kmVisibleOnAllWorkspaces[];
extern const char kmTransparent[];
extern const char kDisableTransparency[];

// Keys of the "webkit" dictionary.
extern const char kmJava[];
extern const char kmPlugin[];

extern const char kmUserAgent[];
extern const char kmRemotePages[];  // "node-remote"
extern const char kmNewInstance[];
extern const char kmInjectJSDocStart[];
extern const char kmInjectJSDocEnd[];
extern const char kmInjectCSS[];

// Further names read outside the table above.
extern const char kmBgScript[];
extern const char kNodejs[];
extern const char kmExtension[];
extern const char kmDomStorageQuota[];  // "dom_storage_quota"
extern const char kmAdditionalTrustAnchors[];
extern const char kIgnoreCertificateErrors[];
extern const char kForceCpuDraw[];
extern const char kRemoteDebuggingPort[];
extern const char kPpapiFlashPath[];
extern const char kPpapiFlashVersion[];
extern const char kAuthServerWhitelist[];
extern const char kAuthNegotiateDelegateWhitelist[];
extern const char kGSSAPILibraryName[];
extern const char kAuthSchemes[];
extern const char kExtensionProcess[];
// A proxy auto-config script URL that overrides the system settings.
extern const char kProxyPacUrl[];

// The switches every process appends to its own command line, stripped again
// from a second launch's command line before it is handed over.
extern const char* const kSelfAppendedSwitches[];
extern const size_t kSelfAppendedSwitchesCount;

}  // namespace switches

#endif  // QV_SRC_SHELL_SWITCHES_H_
