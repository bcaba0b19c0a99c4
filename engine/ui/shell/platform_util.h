// Asks the OS shell to open URLs and files. Every request is recorded in
// the desktop model; it is also carried out with xdg-open when a graphical
// session exists and no journal is being written (so test runs never open
// anything on the machine).

#ifndef UI_SHELL_PLATFORM_UTIL_H_
#define UI_SHELL_PLATFORM_UTIL_H_

#include <string>
#include <utility>

#include "base/files/file_path.h"

namespace platform_util {

// Opens |url| with the user's default handler (browser, mail client...).
void OpenExternal(const std::string& url);
// Any URL type with spec() (GURL).
template <typename Url, typename = decltype(std::declval<const Url&>().spec())>
void OpenExternal(const Url& url) {
  OpenExternal(url.spec());
}

// Opens the file or folder with its default application.
void OpenItem(const base::FilePath& full_path);

// Opens the folder that holds |full_path|.
void ShowItemInFolder(const base::FilePath& full_path);

// Whether requests are carried out (not only recorded) in this process.
bool ShouldLaunchShellCommands();

}  // namespace platform_util

#endif  // UI_SHELL_PLATFORM_UTIL_H_
