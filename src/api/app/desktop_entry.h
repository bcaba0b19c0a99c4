// Desktop shortcuts as XDG desktop entries: the launcher file that desktop
// environments read from $XDG_DATA_HOME/applications (default
// ~/.local/share/applications). The entry starts the running executable and
// carries the application id as StartupWMClass, so that the desktop groups
// the windows under the shortcut.

#ifndef QV_SRC_API_APP_DESKTOP_ENTRY_H_
#define QV_SRC_API_APP_DESKTOP_ENTRY_H_

#include <string>

#include "base/files/file_path.h"

namespace qvapi {

// The folder desktop entries go into.
base::FilePath GetDesktopEntryFolder();

// Where the shortcut for |requested| goes: an empty request means
// "<app_id>.desktop" in the entry folder; a relative name is taken in that
// folder; ".desktop" is added unless the name already ends with it. Empty
// (refused) for names that climb out with "..".
base::FilePath ResolveDesktopEntryPath(const std::string& requested,
                                       const std::string& app_id);

// Creates the entry at |path|, or, when a file is already there, updates its
// Exec, StartupWMClass and X-Qv-AppId keys and keeps everything else. Fails
// when the folder is missing or |path| is a link or a folder.
bool WriteDesktopEntry(const base::FilePath& path,
                       const base::FilePath& target,
                       const std::string& app_id,
                       const std::string& name);

// The Exec value that runs |target| with no arguments: quoted and escaped
// as the desktop entry format requires.
std::string QuoteDesktopEntryExec(const std::string& target);

}  // namespace qvapi

#endif  // QV_SRC_API_APP_DESKTOP_ENTRY_H_
